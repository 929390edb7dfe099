/*
 * Registers UI::Event as a message class with its own message id.
 */
#include "ui/event.h"

FOUNDATION_IMPLEMENT_CLASS(UI::Event, "UI::Event", Message::Msg);
MESSAGE_IMPLEMENT_ID(UI::Event);

namespace UI
{
//------------------------------------------------------------------------------
Event::Event()
{
}
}
