/*
 * Passes each UI event unchanged to the GUI state set through SetGuiStateHandler; the pointer
 * starts null, so binding must come before events.
 */
#include "application/guieventhandler.h"

#include "application/guistatehandler.h"
#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Application::GuiEventHandler, "Application::GuiEventHandler", UI::EventHandler);

namespace Application
{
GuiEventHandler::GuiEventHandler() :
    guiStateHandler(0)
{
}

void GuiEventHandler::HandleEvent(UI::Event* event)
{
    z_assert(0 != this->guiStateHandler);
    this->guiStateHandler->OnEvent(event);
}
}
