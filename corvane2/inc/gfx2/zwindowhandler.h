#pragma once
//------------------------------------------------------------------------------
//  zWindowHandler: the one window the engine draws into, with its display
//  mode, state flags and the list of window-event handlers.
//
//  A singleton outside the object tree. This base keeps the flags only; the
//  platform window handler (zWin32WindowHandler) owns the real window. Window
//  messages reach the rest of the engine only as zWindowEvents delivered to
//  the registered handlers, during the message pump (Trigger).
//------------------------------------------------------------------------------
#include "gfx2/zdisplaymode2.h"
#include "util/zarray.h"

class zWindowEvent;
class zWindowEventHandler;

class zWindowHandler
{
public:
    zWindowHandler();
    // the window must be closed
    virtual ~zWindowHandler();
    static zWindowHandler* Instance();

    //--- the window -----------------------------------------------------------
    // creates the window minimised and without size; true on success
    virtual bool OpenWindow();
    virtual void CloseWindow();
    // sets the window's decoration for the display mode; the window must be minimised
    virtual void AdjustWindowStyle();
    // shows the window and places it for the display mode
    virtual void RestoreWindow();
    virtual void MinimizeWindow();
    // runs the message pump once; false once a close request was accepted
    virtual bool Trigger();
    virtual bool IsWindowOpen() const;
    virtual bool IsWindowMinimized() const;
    virtual bool IsQuitRequested() const;

    //--- display mode ---------------------------------------------------------
    void SetDisplayMode(const zDisplayMode2& mode) { this->displayMode = mode; }
    const zDisplayMode2& GetDisplayMode() const { return this->displayMode; }

    //--- window-event handlers ------------------------------------------------
    // takes a counted reference and calls OnRegister; not from inside OnEvent
    void AddEventHandler(zWindowEventHandler* eventHandler);
    // calls OnUnregister, then drops the list's reference; not from inside OnEvent
    void RemoveEventHandler(zWindowEventHandler* eventHandler);
    // delivers the event to every handler in registration order; an event raised while
    // another is being delivered is dropped
    void NotifyEventHandlers(const zWindowEvent& event);
    int GetNumEventHandlers() const { return this->eventHandlers.Size(); }

protected:
    static zWindowHandler* Singleton;

    zDisplayMode2 displayMode;
    bool windowOpen;
    bool windowMinimized;
    bool quitRequested;
    bool inNotifyEventHandlers;
    zArray<zWindowEventHandler*> eventHandlers;   // one counted reference each
};
