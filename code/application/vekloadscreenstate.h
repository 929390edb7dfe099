#pragma once
//------------------------------------------------------------------------------
//  Application::VekLoadScreenState: a menu screen with OK and cancel that
//  shows a loading picture as a state of its own. The game loads levels
//  behind its loading screen window (UI::LoadingScreenWindow) and uses no
//  state of this class; the factory knows it for content that does.
//  Main thread only.
//------------------------------------------------------------------------------
#include "application/vekokcancelstate.h"

namespace Application
{
class VekLoadScreenState : public VekOkCancelState
{
    FOUNDATION_DECLARE_CLASS(VekLoadScreenState);

public:
    VekLoadScreenState();
};
}
FOUNDATION_REGISTER_CLASS(Application::VekLoadScreenState);
