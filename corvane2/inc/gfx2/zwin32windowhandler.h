#pragma once
//------------------------------------------------------------------------------
//  zWin32WindowHandler: the real application window (platform/window), its
//  window procedure and message pump.
//
//  The window is created minimised and without size by OpenWindow and shown
//  by RestoreWindow. Its handle is published as "/sys/env/hwnd" for the rest
//  of the engine. Each message the pump takes becomes a zWindowEvent for the
//  registered handlers; the reactions that need a graphics device (cursor,
//  painting, fullscreen toggle, close request) are virtual and do nothing
//  here, so a close request is refused unless a subclass accepts it.
//------------------------------------------------------------------------------
#include "gfx2/zwindowhandler.h"

namespace platform
{
struct Window;
struct WindowMessage;
}

class zWin32WindowHandler : public zWindowHandler
{
public:
    zWin32WindowHandler();
    ~zWin32WindowHandler() override;

    //--- the window (see zWindowHandler) ----------------------------------------
    bool OpenWindow() override;
    void CloseWindow() override;
    void AdjustWindowStyle() override;
    void RestoreWindow() override;
    void MinimizeWindow() override;
    // takes every waiting message through WindowProc; !quitRequested
    bool Trigger() override;

    // the window; null until OpenWindow and after CloseWindow
    virtual platform::Window* GetHwnd() const;

    //--- reactions of a device-owning subclass ----------------------------------
    // before each mouse move: true when the cursor was set here
    virtual bool OnSetCursor();
    virtual void OnPaint();
    // after the ToggleFullscreen event went to the handlers
    virtual void OnToggleFullscreen();
    virtual void SetWindowMinimized(bool b);
    // true accepts the close request: the next Trigger returns false
    virtual bool OnCloseRequest();
    // absolute client-area position
    virtual void OnMouseMove(int x, int y);

    //--- messages -------------------------------------------------------------
    // one message of the window
    void WindowProc(const platform::WindowMessage& msg);
    // a Windows virtual-key code to the engine's key code; 0 for keys without one
    static int TranslateKey(int virtualKey);
    // the position divided by the client-area size (a side below 2 pixels counts as 1)
    void ComputeRelMousePos(float absX, float absY, float& relX, float& relY) const;

protected:
    platform::Window* hWnd;                 // owned; made by OpenWindow, destroyed by CloseWindow
    zWindowEventHandler* inputEventHandler; // the input server's handler, one counted reference
};
