/*
 * Adds only a class identity to VekOkCancelState, which handles its frames, Escape and the "Ok"
 * and "Cancel" events.
 */
#include "application/vekloadscreenstate.h"

FOUNDATION_IMPLEMENT_CLASS(Application::VekLoadScreenState, "Application::VekLoadScreenState",
                           Application::VekOkCancelState);

namespace Application
{
//------------------------------------------------------------------------------
VekLoadScreenState::VekLoadScreenState() = default;
}
