/*
 * Sizes and places the display window for the current display mode, and answers window events
 * through the Direct3D 9 server and its device. RestoreWindow works out a client area from the
 * mode and the monitor of the server's adapter and keeps it in the window fields. OnMouseMove adds
 * the stored origin to mouse positions, so it relies on RestoreWindow having run. The cursor,
 * paint and mouse handlers fetch the device anew on each call and leave early or skip their work
 * when there is none.
 */
#include "gfx2/zd3d9windowhandler.h"

#include "gfx2/zd3d9server.h"
#include "kernel/zassert.h"
#include "platform/gfx/device.h"
#include "platform/gfx/system.h"
#include "platform/window/window.h"

//------------------------------------------------------------------------------
zD3D9WindowHandler::zD3D9WindowHandler(zD3D9Server* server) :
    d3d9Server(server),
    windowX(0),
    windowY(0),
    windowWidth(0),
    windowHeight(0)
{
    z_assert(this->d3d9Server);
}

zD3D9WindowHandler::~zD3D9WindowHandler()
{
}

//------------------------------------------------------------------------------
void zD3D9WindowHandler::RestoreWindow()
{
    // The window must already exist and be marked open; nothing here creates it.
    z_assert(this->hWnd);
    z_assert(this->windowOpen);
    platform::SetWindowTitle(this->hWnd, this->displayMode.GetWindowTitle());
    platform::RestoreWindow(this->hWnd);

    // the monitor of the adapter the device uses
    platform::gfx::Rect monitor;
    platform::gfx::System* d3d9 = this->d3d9Server->GetD3D9();
    if (d3d9)
    {
        d3d9->GetAdapterMonitorRect(this->d3d9Server->GetAdapter(), monitor);
    }
    const int monitorWidth = monitor.right - monitor.left;
    const int monitorHeight = monitor.bottom - monitor.top;
    const float relSize = this->displayMode.GetRelSize();
    const zDisplayMode2::Type type = this->displayMode.GetType();
    // the platform places client areas, so the sizes need no room for a frame
    if (type != zDisplayMode2::Fullscreen)
    {
        // The cast drops the fraction: a width of 1025 at relative size 0.5 becomes 512.
        this->windowWidth = int(relSize * float(this->displayMode.GetWidth()));
        this->windowHeight = int(relSize * float(this->displayMode.GetHeight()));
        // Mode positions count from the monitor's corner, so an x of 100 on a monitor starting at
        // 1920 lands at 2020.
        this->windowX = this->displayMode.GetXPos() + monitor.left;
        this->windowY = this->displayMode.GetYPos() + monitor.top;
    }
    else if (this->d3d9Server->GetAdapter() != 0 && this->displayMode.GetAdapter() == zDisplayMode2::Secondary)
    {
        // Full screen on a secondary adapter is scaled and centred: width 1280 at relative size
        // 1.0 on a monitor from 1920 to 3840 gives (1920 - 1280) / 2 + 1920 = 2240.
        this->windowWidth = int(relSize * float(this->displayMode.GetWidth()));
        this->windowHeight = int(relSize * float(this->displayMode.GetHeight()));
        this->windowX = (monitorWidth - this->windowWidth) / 2 + monitor.left;
        this->windowY = (monitorHeight - this->windowHeight) / 2 + monitor.top;
    }
    else
    {
        // The remaining full-screen case starts at the monitor's corner and does not apply the
        // relative size.
        this->windowX = monitor.left;
        this->windowY = monitor.top;
        this->windowWidth = this->displayMode.GetWidth();
        this->windowHeight = this->displayMode.GetHeight();
    }
    platform::PlaceWindow(this->hWnd, this->windowX, this->windowY, this->windowWidth, this->windowHeight,
                          type == zDisplayMode2::AlwaysOnTop);
    this->windowMinimized = false;
}

//------------------------------------------------------------------------------
bool zD3D9WindowHandler::OnSetCursor()
{
    z_assert(this->d3d9Server);
    platform::gfx::Device* device = this->d3d9Server->GetD3D9Device();
    if (!device)
    {
        return false;
    }
    switch (this->d3d9Server->GetCursorVisibility())
    {
        case zGfxServer2::None:
        case zGfxServer2::Gui:
            device->SetSystemCursorVisible(false);
            device->ShowCursor(false);
            return true;
        case zGfxServer2::System:
            // refusing the message leaves the window system's arrow in place
            device->ShowCursor(false);
            device->SetSystemCursorVisible(true);
            return false;
        case zGfxServer2::Custom:
            device->SetSystemCursorVisible(false);
            device->ShowCursor(true);
            return true;
    }
    // Reached only by a visibility value outside the four cases above.
    return false;
}

void zD3D9WindowHandler::OnPaint()
{
    z_assert(this->d3d9Server);
    platform::gfx::Device* device = this->d3d9Server->GetD3D9Device();
    if (this->displayMode.GetType() == zDisplayMode2::Fullscreen || !device || this->d3d9Server->InDialogBoxMode())
    {
        return;
    }
    device->Present();
}

void zD3D9WindowHandler::OnToggleFullscreen()
{
    z_assert(this->d3d9Server);
    zDisplayMode2 mode = this->displayMode;
    // Whatever is not Fullscreen turns into Fullscreen, but the way back leads to Windowed, so an
    // AlwaysOnTop window does not get its type back after two toggles.
    mode.SetType(mode.GetType() == zDisplayMode2::Fullscreen ? zDisplayMode2::Windowed : zDisplayMode2::Fullscreen);
    // The order matters: the display closes under the old mode and opens under the new one, so the
    // mode is not swapped beneath an open display.
    this->d3d9Server->CloseDisplay();
    this->d3d9Server->SetDisplayMode(mode);
    this->d3d9Server->OpenDisplay();
}

bool zD3D9WindowHandler::OnCloseRequest()
{
    z_assert(this->d3d9Server);
    return true;
}

void zD3D9WindowHandler::OnMouseMove(int x, int y)
{
    z_assert(this->d3d9Server);
    platform::gfx::Device* device = this->d3d9Server->GetD3D9Device();
    if (this->displayMode.GetType() == zDisplayMode2::Fullscreen && device)
    {
        // Adding the window origin turns window coordinates into screen ones: (10, 20) in a window
        // at (1920, 0) becomes (1930, 20).
        device->SetCursorPosition(x + this->windowX, y + this->windowY, 0);
    }
}
