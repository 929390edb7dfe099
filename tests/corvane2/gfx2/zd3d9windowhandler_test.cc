/*
 * Drives the D3D9 server's window handler through the SDL event queue and checks what reaches the
 * event handlers, the window and the device. The fixture makes a server, opens its display and
 * drains the queue; the tests then push made-up SDL events or call OnSetCursor and OnPaint
 * directly. A test that needs another display mode closes the display, sets the mode and opens it
 * again, and goes on using the same window handler.
 */
#include "gfx2/zd3d9windowhandler.h"

#include "corvane2/kernel/kernelfixture.h"
#include "d3d9fixture.h"
#include "gfx2/zwindowevent.h"
#include "gfx2/zwindoweventhandler.h"
#include "platform/gfx/device.h"
#include "platform/gfx/system.h"
#include "platform/window/window.h"

#include <SDL.h>

namespace
{
using namespace d3d9test;

// what reached the handlers, and the server's display type when it did
struct Recorder : public zWindowEventHandler
{
    // The two vectors grow together, so an index into both describes the same event. The display
    // type has to be read here, during the call, because a toggle has replaced it by the time
    // Trigger returns.
    void OnEvent(const zWindowEvent& e) override
    {
        this->types.push_back(e.type);
        this->fullscreenAtEvent.push_back(zD3D9Server::Instance()->GetDisplayMode().GetType() ==
                                          zDisplayMode2::Fullscreen);
    }
    std::vector<int> types;
    std::vector<bool> fullscreenAtEvent;
};

class D3D9WindowHandlerTest : public D3D9ServerTest
{
protected:
    void SetUp() override
    {
        D3D9ServerTest::SetUp();
        kerneltest::CaptureOutput([&] { this->MakeServer(); });
        kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
        this->wh = &this->gfx->GetWindowHandler();
        // what the window system queued on its own is not part of a test
        this->wh->Trigger();
    }

    // SDL copies the event into its queue, so the argument may go away afterwards. It returns 1
    // when the event was queued, 0 when a filter dropped it and a negative number on error.
    static void Push(SDL_Event ev) { ASSERT_EQ(1, SDL_PushEvent(&ev)); }
    static SDL_Event WindowEvent(Uint8 event)
    {
        SDL_Event ev;
        // SDL_Event is a union; zeroing it first gives the fields not set here, such as the window
        // id, the value 0 instead of leftover stack contents.
        SDL_zero(ev);
        ev.type = SDL_WINDOWEVENT;
        ev.window.event = event;
        return ev;
    }

    zD3D9WindowHandler* wh = nullptr;
};

// The first Trigger runs on the drained queue and shows that the pump goes on without a close
// event, so the later false comes from the pushed one. Closing is a request here: the flag is set
// and the window stays.
TEST_F(D3D9WindowHandlerTest, AcceptingACloseRequestEndsThePumpButKeepsTheWindow)
{
    EXPECT_TRUE(this->gfx->Trigger());
    Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_FALSE(this->gfx->Trigger());
    EXPECT_TRUE(this->wh->IsWindowOpen());
    EXPECT_TRUE(this->wh->IsQuitRequested());
}

// a display mode type as a test name's part
std::string TypeName(zDisplayMode2::Type type)
{
    switch (type)
    {
    case zDisplayMode2::Windowed:
        return "Windowed";
    case zDisplayMode2::Fullscreen:
        return "Fullscreen";
    case zDisplayMode2::AlwaysOnTop:
        return "AlwaysOnTop";
    }
    return "Type" + std::to_string(int(type));
}

struct ToggleCase
{
    zDisplayMode2::Type from;
    zDisplayMode2::Type to;
};

class D3D9ToggleTest : public D3D9WindowHandlerTest, public testing::WithParamInterface<ToggleCase>
{
};

TEST_P(D3D9ToggleTest, AltEnterTellsTheHandlersThenReopensTheDisplayInTheOtherType)
{
    zDisplayMode2 mode = this->SmallMode();
    mode.SetType(GetParam().from);
    kerneltest::CaptureOutput([&] {
        this->gfx->CloseDisplay();
        this->gfx->SetDisplayMode(mode);
        ASSERT_TRUE(this->gfx->OpenDisplay());
    });
    // Reopening can queue window events of its own; they are drained before the recorder is added,
    // so that types[0] is the toggle.
    this->wh->Trigger();
    // On the heap because its life ends with Release. The test's own reference keeps it readable
    // after Trigger.
    Recorder* rec = new Recorder;
    this->wh->AddEventHandler(rec);
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = SDLK_RETURN;
    ev.key.keysym.mod = KMOD_LALT;
    Push(ev);
    kerneltest::CaptureOutput([&] { this->gfx->Trigger(); });
    ASSERT_FALSE(rec->types.empty());
    EXPECT_EQ(int(zWindowEvent::ToggleFullscreen), rec->types[0]);
    // the handlers hear of it while the old mode is still in place
    EXPECT_EQ(GetParam().from == zDisplayMode2::Fullscreen, bool(rec->fullscreenAtEvent[0]));
    EXPECT_EQ(GetParam().to, this->gfx->GetDisplayMode().GetType());
    EXPECT_TRUE(this->gfx->IsDisplayOpen());
    EXPECT_NE(nullptr, this->gfx->GetD3D9Device());
    this->wh->RemoveEventHandler(rec);
    rec->Release();
}

// Both types that are not fullscreen lead to Fullscreen, and Fullscreen leads to Windowed. The
// names come out like WindowedToFullscreen.
INSTANTIATE_TEST_SUITE_P(Types, D3D9ToggleTest,
                         testing::Values(ToggleCase{zDisplayMode2::Windowed, zDisplayMode2::Fullscreen},
                                         ToggleCase{zDisplayMode2::AlwaysOnTop, zDisplayMode2::Fullscreen},
                                         ToggleCase{zDisplayMode2::Fullscreen, zDisplayMode2::Windowed}),
                         [](const testing::TestParamInfo<ToggleCase>& info) {
                             return TypeName(info.param.from) + "To" + TypeName(info.param.to);
                         });

// a cursor visibility as a test name's part
std::string VisibilityName(zGfxServer2::CursorVisibility visibility)
{
    switch (visibility)
    {
    case zGfxServer2::None:
        return "None";
    case zGfxServer2::System:
        return "System";
    case zGfxServer2::Custom:
        return "Custom";
    case zGfxServer2::Gui:
        return "Gui";
    }
    return "Visibility" + std::to_string(int(visibility));
}

// What OnSetCursor returns and which cursor is on afterwards: hardwareShown is the device's,
// systemShown the window system's.
struct CursorCase
{
    zGfxServer2::CursorVisibility visibility;
    bool handled;
    bool hardwareShown;
    bool systemShown;
};

class D3D9CursorTest : public D3D9WindowHandlerTest, public testing::WithParamInterface<CursorCase>
{
};

TEST_P(D3D9CursorTest, EachMouseMoveSetsTheCursorOfTheVisibility)
{
    const CursorCase c = GetParam();
    this->gfx->SetCursorVisibility(c.visibility);
    EXPECT_EQ(c.handled, this->wh->OnSetCursor());
    platform::gfx::Device* device = this->gfx->GetD3D9Device();
    EXPECT_EQ(c.hardwareShown, device->IsCursorShown());
    EXPECT_EQ(c.systemShown, device->IsSystemCursorVisible());
}

// System is the one row where OnSetCursor returns false and the system cursor shows. None and Gui
// expect neither cursor, Custom the device's alone.
INSTANTIATE_TEST_SUITE_P(Visibilities, D3D9CursorTest,
                         testing::Values(CursorCase{zGfxServer2::None, true, false, false},
                                         CursorCase{zGfxServer2::Gui, true, false, false},
                                         CursorCase{zGfxServer2::System, false, false, true},
                                         CursorCase{zGfxServer2::Custom, true, true, false}),
                         [](const testing::TestParamInfo<CursorCase>& info) {
                             return VisibilityName(info.param.visibility);
                         });

TEST_F(D3D9WindowHandlerTest, PaintingPresentsAgainOnlyInAWindowOutsideDialogBoxMode)
{
    platform::gfx::Device* device = this->gfx->GetD3D9Device();
    // Presents are counted from just before the paint, so those made while opening the display do
    // not matter.
    const uint64_t before = device->GetNumPresents();
    this->wh->OnPaint();
    EXPECT_EQ(before + 1, device->GetNumPresents());

    zDisplayMode2 mode = this->SmallMode();
    mode.SetType(zDisplayMode2::Fullscreen);
    kerneltest::CaptureOutput([&] {
        this->gfx->CloseDisplay();
        this->gfx->SetDisplayMode(mode);
        ASSERT_TRUE(this->gfx->OpenDisplay());
    });
    // The display was closed in between, so the device and its count are taken again rather than
    // reused.
    device = this->gfx->GetD3D9Device();
    const uint64_t fullscreen = device->GetNumPresents();
    this->wh->OnPaint();
    EXPECT_EQ(fullscreen, device->GetNumPresents());
}

TEST_F(D3D9WindowHandlerTest, AWindowIsPlacedAtTheModesPositionAndRelativeSizeOnTheMonitor)
{
    zDisplayMode2 mode = this->SmallMode();
    mode.SetXPos(10);
    mode.SetYPos(20);
    mode.SetRelSize(0.5f);
    kerneltest::CaptureOutput([&] {
        this->gfx->CloseDisplay();
        this->gfx->SetDisplayMode(mode);
        ASSERT_TRUE(this->gfx->OpenDisplay());
    });
    platform::gfx::Rect monitor;
    // The mode's position counts from the monitor's corner: on a monitor whose left edge is at
    // 1920, an x of 10 is expected at 1930. The relative size scales width and height but not the
    // position.
    this->gfx->GetD3D9()->GetAdapterMonitorRect(0, monitor);
    EXPECT_EQ(10 + monitor.left, this->wh->GetWindowX());
    EXPECT_EQ(20 + monitor.top, this->wh->GetWindowY());
    EXPECT_EQ(Width / 2, this->wh->GetWindowWidth());
    EXPECT_EQ(Height / 2, this->wh->GetWindowHeight());
}
}
