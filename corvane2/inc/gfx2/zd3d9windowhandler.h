#pragma once
//------------------------------------------------------------------------------
//  zD3D9WindowHandler: the window's reactions that need the graphics device:
//  the cursor on every mouse move, painting, the Alt+Enter switch between
//  window and full screen, accepting a close request, the hardware cursor's
//  position in full screen, and placing the window on the monitor of the
//  adapter the device uses.
//
//  The graphics server embeds one and opens its window in its constructor.
//------------------------------------------------------------------------------
#include "gfx2/zwin32windowhandler.h"

class zD3D9Server;

class zD3D9WindowHandler : public zWin32WindowHandler
{
public:
    // server: the graphics server that embeds the handler; not owned
    explicit zD3D9WindowHandler(zD3D9Server* server);
    ~zD3D9WindowHandler() override;

    // shows the window and places it on the device adapter's monitor
    void RestoreWindow() override;
    bool OnSetCursor() override;
    void OnPaint() override;
    void OnToggleFullscreen() override;
    bool OnCloseRequest() override;
    void OnMouseMove(int x, int y) override;

    //--- the placement RestoreWindow chose (desktop pixels) ---
    int GetWindowX() const { return this->windowX; }
    int GetWindowY() const { return this->windowY; }
    int GetWindowWidth() const { return this->windowWidth; }
    int GetWindowHeight() const { return this->windowHeight; }

private:
    zD3D9Server* d3d9Server;  // not owned: the embedding server
    int windowX;
    int windowY;
    int windowWidth;
    int windowHeight;
};
