/*
 * The single window handler of the program, with its open, minimized and quit flags and its list
 * of event handlers. Opening and closing change only the flags here. The list holds a reference to
 * each handler and delivers events in the order of registration. It must not change while a
 * delivery is running, which the asserts check.
 */
#include "gfx2/zwindowhandler.h"

#include "gfx2/zwindowevent.h"
#include "gfx2/zwindoweventhandler.h"
#include "kernel/zassert.h"

zWindowHandler* zWindowHandler::Singleton = nullptr;

//------------------------------------------------------------------------------
zWindowHandler::zWindowHandler() :
    windowOpen(false),
    windowMinimized(false),
    quitRequested(false),
    inNotifyEventHandlers(false),
    eventHandlers(0, 4)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

zWindowHandler::~zWindowHandler()
{
    z_assert(0 != Singleton);
    Singleton = nullptr;
    // A subclass has to close its window in its own destructor, because by now its CloseWindow can
    // no longer be reached from here.
    z_assert(!this->windowOpen);
}

zWindowHandler* zWindowHandler::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool zWindowHandler::OpenWindow()
{
    z_assert(!this->windowOpen);
    this->windowOpen = true;
    this->windowMinimized = true;
    return true;
}

void zWindowHandler::CloseWindow()
{
    this->windowOpen = false;
}

void zWindowHandler::AdjustWindowStyle()
{
    z_assert(this->windowOpen);
    z_assert(this->windowMinimized);
}

void zWindowHandler::RestoreWindow()
{
    z_assert(this->windowOpen);
}

void zWindowHandler::MinimizeWindow()
{
    z_assert(this->windowOpen);
}

bool zWindowHandler::Trigger()
{
    return true;
}

bool zWindowHandler::IsWindowOpen() const
{
    return this->windowOpen;
}

bool zWindowHandler::IsWindowMinimized() const
{
    return this->windowMinimized;
}

bool zWindowHandler::IsQuitRequested() const
{
    return this->quitRequested;
}

//------------------------------------------------------------------------------
void zWindowHandler::AddEventHandler(zWindowEventHandler* eventHandler)
{
    z_assert(0 != eventHandler);
    z_assert(InvalidIndex == this->eventHandlers.FindIndex(eventHandler));
    // NotifyEventHandlers walks the list by index. Removing the handler just visited, for
    // instance, would move the next one into its place, and that one would miss the event.
    z_assert(!this->inNotifyEventHandlers);
    eventHandler->AddRef();
    this->eventHandlers.Append(eventHandler);
    eventHandler->OnRegister();
}

void zWindowHandler::RemoveEventHandler(zWindowEventHandler* eventHandler)
{
    z_assert(0 != eventHandler);
    z_assert(!this->inNotifyEventHandlers);
    const int index = this->eventHandlers.FindIndex(eventHandler);
    z_assert(InvalidIndex != index);
    this->eventHandlers.Erase(index);
    eventHandler->OnUnregister();
    // the list's reference goes last, so the handler outlives OnUnregister
    eventHandler->Release();
}

void zWindowHandler::NotifyEventHandlers(const zWindowEvent& event)
{
    // An event raised from inside an OnEvent call is dropped, not queued, so no handler ever sees
    // it. This also keeps handlers from calling each other without end.
    if (this->inNotifyEventHandlers)
    {
        return;
    }
    this->inNotifyEventHandlers = true;
    for (int i = 0; i < this->eventHandlers.Size(); i++)
    {
        this->eventHandlers[i]->OnEvent(event);
    }
    this->inNotifyEventHandlers = false;
}
