/*
 * Gives each event hook of a state an empty body, so a derived state overrides just the events it
 * needs and loses nothing by not calling the base version.
 */
#include "application/statehandler.h"

FOUNDATION_IMPLEMENT_CLASS(Application::StateHandler, "Application::StateHandler", Foundation::RefCounted);

namespace Application
{
StateHandler::StateHandler() = default;

StateHandler::~StateHandler() = default;

void StateHandler::OnAttachToApplication()
{
}

void StateHandler::OnRemoveFromApplication()
{
}

void StateHandler::OnStateEnter(const zString& /*prevState*/)
{
}

void StateHandler::OnStateLeave(const zString& /*nextState*/)
{
}

zString StateHandler::OnFrame()
{
    return zString();
}

void StateHandler::OnLoadBefore()
{
}

void StateHandler::OnLoadAfter()
{
}
}
