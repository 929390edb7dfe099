/*
 * Drives the SDL-backed window handler through a real window. Tests push SDL events, Trigger
 * drains the queue and turns them into engine events, and a recorder registered as an event
 * handler keeps them for inspection. The fixture opens the window, takes it out of its minimised
 * state and drains the start-up events before the recorder joins, so those events stay out of its
 * lists. Key translation is tested as a plain function without a window, and wrong call orders are
 * tested as assertions.
 */
#include "gfx2/zwin32windowhandler.h"

#include "corvane2/kernel/kernelfixture.h"
#include "gfx2/zwindowevent.h"
#include "gfx2/zwindoweventhandler.h"
#include "kernel/zenv.h"
#include "platform/sys/messagebox.h"
#include "platform/window/window.h"
#include "support/testenv.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Every event that reaches it, and the reactions in between, in one log.
struct Recorder : public zWindowEventHandler
{
    // Keeps a copy of the event, so tests can inspect it after Trigger has returned.
    void OnEvent(const zWindowEvent& e) override { this->events.push_back(e); this->log.push_back("event"); }
    std::vector<zWindowEvent> events;
    std::vector<std::string> log;
};

// A handler whose reactions are visible, standing in for a device-owning subclass.
class TestWindowHandler : public zWin32WindowHandler
{
public:
    // The answer decides whether a close event makes Trigger return false; the default here
    // refuses to close.
    bool OnCloseRequest() override { return this->acceptClose; }
    void OnToggleFullscreen() override
    {
        if (this->recorder)
        {
            this->recorder->log.push_back("toggle");
        }
    }
    void OnMouseMove(int x, int y) override { this->lastMove = std::to_string(x) + "," + std::to_string(y); }
    bool acceptClose = false;
    // Stays null until SetUp has drained the start-up events, hence the check in
    // OnToggleFullscreen.
    Recorder* recorder = nullptr;
    std::string lastMove;
};

class Win32WindowHandlerTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        // the window hands its events to the input server's handler
        this->ks->New("zinputserver", "/sys/servers/input");
        this->wh = new TestWindowHandler;
        zDisplayMode2 mode;
        mode.SetWindowTitle("Brinholt window");
        mode.SetWidth(400);
        mode.SetHeight(300);
        // Has to come before OpenWindow, which takes the window's size and title from the display
        // mode.
        this->wh->SetDisplayMode(mode);
        ASSERT_TRUE(this->wh->OpenWindow());
        // The style is adjusted while the window still counts as minimised; after RestoreWindow
        // this call would hit an assertion.
        this->wh->AdjustWindowStyle();
        this->wh->RestoreWindow();
        this->wh->Trigger();   // what the window system queued on its own
        this->rec = new Recorder;
        this->wh->recorder = this->rec;
        this->wh->AddEventHandler(this->rec);
    }
    void TearDown() override
    {
        // The handler list holds its own reference, so the recorder leaves the list before the
        // fixture gives up the creator's reference.
        this->wh->RemoveEventHandler(this->rec);
        this->rec->Release();
        // The window is closed before the delete, because zWindowHandler asserts when it is
        // destroyed while open.
        this->wh->CloseWindow();
        delete this->wh;
        KernelTest::TearDown();
    }

    // SDL copies the event into its queue and returns 1 when it was added, 0 when a filter dropped
    // it and a negative value on error. A failed ASSERT leaves this helper but does not end the
    // calling test.
    static void Push(SDL_Event ev) { ASSERT_EQ(1, SDL_PushEvent(&ev)); }
    static SDL_Event Key(Uint32 type, SDL_Keycode key, Uint16 mod = 0)
    {
        SDL_Event ev;
        // SDL_Event is a union, so it is cleared as a whole and the fields not set below are zero.
        SDL_zero(ev);
        ev.type = type;
        ev.key.keysym.sym = key;
        ev.key.keysym.mod = mod;
        return ev;
    }
    static SDL_Event WindowEvent(Uint8 event)
    {
        SDL_Event ev;
        SDL_zero(ev);
        ev.type = SDL_WINDOWEVENT;
        ev.window.event = event;
        return ev;
    }
    // the events of the given types that reached the recorder
    std::vector<zWindowEvent> Events(std::initializer_list<int> types)
    {
        std::vector<zWindowEvent> out;
        // Keeps the order of arrival, so tests can index the result whatever other events came in
        // between. A type listed twice would return its events twice, as the inner loop does not
        // stop at a match.
        for (const zWindowEvent& e : this->rec->events)
        {
            for (int t : types)
            {
                if (e.type == t)
                {
                    out.push_back(e);
                }
            }
        }
        return out;
    }

    TestWindowHandler* wh = nullptr;
    Recorder* rec = nullptr;
};

TEST_F(Win32WindowHandlerTest, TheWindowOpensAtTheDisplayModesSizeAndTitleAndIsPublished)
{
    int w = 0;
    int h = 0;
    ASSERT_TRUE(platform::GetClientSize(this->wh->GetHwnd(), w, h));
    EXPECT_EQ(400, w);
    EXPECT_EQ(300, h);
    EXPECT_STREQ("Brinholt window", platform::GetWindowTitle(this->wh->GetHwnd()));
    EXPECT_FALSE(this->wh->IsWindowMinimized());

    zEnv* env = static_cast<zEnv*>(this->ks->Lookup("/sys/env/hwnd"));
    ASSERT_NE(nullptr, env);
    // The environment variable holds the window in its handle form, so the window is converted
    // before the comparison.
    EXPECT_EQ(platform::WindowToHandle(this->wh->GetHwnd()), env->GetHandle());
}

TEST_F(Win32WindowHandlerTest, MinimisingAndRestoringFollowTheWindowAndTellTheHandlers)
{
    this->wh->MinimizeWindow();
    EXPECT_TRUE(this->wh->IsWindowMinimized());
    // Leaves the minimised state again, so that the pushed event is what has to set it.
    this->wh->RestoreWindow();
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    this->wh->Trigger();
    EXPECT_TRUE(this->wh->IsWindowMinimized());
    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    this->wh->Trigger();
    EXPECT_FALSE(this->wh->IsWindowMinimized());
    std::vector<zWindowEvent> got = Events({zWindowEvent::Minimized, zWindowEvent::Restored});
    // MinimizeWindow and RestoreWindow may have caused events of their own ahead of the pushed
    // ones, so the test accepts more than two and looks at the last two.
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(zWindowEvent::Minimized, got[got.size() - 2].type);
    EXPECT_EQ(zWindowEvent::Restored, got.back().type);
}

TEST_F(Win32WindowHandlerTest, ACloseRequestIsSwallowedUnlessTheHandlerAcceptsIt)
{
    Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(this->wh->Trigger());
    // A second call shows that the refused request left no quit state behind.
    EXPECT_TRUE(this->wh->Trigger());

    this->wh->acceptClose = true;
    Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_FALSE(this->wh->Trigger());
    EXPECT_TRUE(this->wh->IsQuitRequested());
    EXPECT_TRUE(this->wh->IsWindowOpen());   // open until CloseWindow
    // No new close event is pending, so this shows that the accepted request persists.
    EXPECT_FALSE(this->wh->Trigger());
}

TEST_F(Win32WindowHandlerTest, FocusChangesReachTheHandlers)
{
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    this->wh->Trigger();
    std::vector<zWindowEvent> got = Events({zWindowEvent::SetFocus, zWindowEvent::KillFocus});
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ(zWindowEvent::SetFocus, got[0].type);
    EXPECT_EQ(zWindowEvent::KillFocus, got[1].type);
}

TEST_F(Win32WindowHandlerTest, AltEnterTellsTheHandlersBeforeTheToggle)
{
    Push(Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_RALT));
    this->wh->Trigger();
    // KeyDown is in the filter to show that Alt+Enter does not also arrive as an ordinary key: one
    // event is expected, not two.
    std::vector<zWindowEvent> got = Events({zWindowEvent::ToggleFullscreen, zWindowEvent::KeyDown});
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(zWindowEvent::ToggleFullscreen, got[0].type);
    ASSERT_GE(this->rec->log.size(), 2u);
    EXPECT_EQ("event", this->rec->log[this->rec->log.size() - 2]);
    EXPECT_EQ("toggle", this->rec->log.back());
}

TEST_F(Win32WindowHandlerTest, KeysArriveWithEngineKeyCodesAndUntranslatedOnesWithZero)
{
    Push(Key(SDL_KEYDOWN, SDLK_0));
    Push(Key(SDL_KEYUP, SDLK_1));
    // The mute key has no engine code, but its press and release still have to arrive, with key
    // code 0.
    Push(Key(SDL_KEYDOWN, SDLK_MUTE));
    Push(Key(SDL_KEYUP, SDLK_MUTE));
    this->wh->Trigger();
    std::vector<zWindowEvent> got = Events({zWindowEvent::KeyDown, zWindowEvent::KeyUp});
    ASSERT_EQ(4u, got.size());
    EXPECT_EQ(zWindowEvent::KeyDown, got[0].type);
    // The engine's digit codes run from 1 to 9 and then 0, so the 1 key gives 29 and the 0 key
    // gives 38.
    EXPECT_EQ(38, got[0].keyCode);
    EXPECT_EQ(zWindowEvent::KeyUp, got[1].type);
    EXPECT_EQ(29, got[1].keyCode);
    EXPECT_EQ(0, got[2].keyCode);
    EXPECT_EQ(zWindowEvent::KeyUp, got[3].type);
    EXPECT_EQ(0, got[3].keyCode);
}

TEST_F(Win32WindowHandlerTest, TypedTextArrivesAsCharacters)
{
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = SDL_TEXTINPUT;
    SDL_strlcpy(ev.text.text, "k", sizeof(ev.text.text));
    Push(ev);
    // SDL sends no text input for backspace, so its character has to come from the key-down event.
    Push(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
    this->wh->Trigger();
    std::vector<zWindowEvent> got = Events({zWindowEvent::Char});
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ('k', got[0].charCode);
    EXPECT_EQ('\b', got[1].charCode);
}

TEST_F(Win32WindowHandlerTest, MouseEventsCarryAbsoluteAndRelativePositions)
{
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = SDL_MOUSEMOTION;
    ev.motion.x = 100;
    ev.motion.y = 150;
    Push(ev);
    SDL_zero(ev);
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.button = SDL_BUTTON_RIGHT;
    ev.button.clicks = 1;
    ev.button.x = 200;
    ev.button.y = 75;
    Push(ev);
    // The same structure is reused, so button and position carry over from the press.
    ev.type = SDL_MOUSEBUTTONUP;
    Push(ev);
    ev.type = SDL_MOUSEBUTTONDOWN;
    // A click count of 2 turns the press into a DoubleClick instead of a second ButtonDown, so the
    // four pushes give four events.
    ev.button.clicks = 2;
    Push(ev);
    this->wh->Trigger();

    std::vector<zWindowEvent> got = Events({zWindowEvent::MouseMove, zWindowEvent::ButtonDown,
                                            zWindowEvent::ButtonUp, zWindowEvent::DoubleClick});
    ASSERT_EQ(4u, got.size());
    EXPECT_EQ(zWindowEvent::MouseMove, got[0].type);
    EXPECT_EQ(100.0f, got[0].absMousePos.x);
    // Relative positions are the pixel position divided by the client size: 100 / 400 is 0.25 and
    // 150 / 300 is 0.5.
    EXPECT_FLOAT_EQ(0.25f, got[0].relMousePos.x);
    EXPECT_FLOAT_EQ(0.5f, got[0].relMousePos.y);
    // A move carries 3, the value for no button; the right button below arrives as 1.
    EXPECT_EQ(3, got[0].button);
    EXPECT_EQ("100,150", this->wh->lastMove);
    EXPECT_EQ(zWindowEvent::ButtonDown, got[1].type);
    EXPECT_EQ(1, got[1].button);
    EXPECT_FLOAT_EQ(0.5f, got[1].relMousePos.x);
    EXPECT_FLOAT_EQ(0.25f, got[1].relMousePos.y);
    EXPECT_EQ(zWindowEvent::ButtonUp, got[2].type);
    EXPECT_EQ(zWindowEvent::DoubleClick, got[3].type);
}

TEST_F(Win32WindowHandlerTest, AWheelWithoutDeltaRaisesNothing)
{
    // The sign picks the direction and the size is not turned into repeats: 1 gives one forward
    // event, -3 one backward event and 0 none.
    const int deltas[] = {1, 0, -3};
    for (int d : deltas)
    {
        SDL_Event ev;
        SDL_zero(ev);
        ev.type = SDL_MOUSEWHEEL;
        ev.wheel.y = d;
        Push(ev);
    }
    this->wh->Trigger();
    std::vector<zWindowEvent> got = Events({zWindowEvent::MouseWheelForward, zWindowEvent::MouseWheelBackward});
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ(zWindowEvent::MouseWheelForward, got[0].type);
    EXPECT_EQ(zWindowEvent::MouseWheelBackward, got[1].type);
}

TEST_F(Win32WindowHandlerTest, AClientAreaOnePixelWideDividesByOne)
{
    platform::PlaceWindow(this->wh->GetHwnd(), 0, 0, 1, 1, false);
    float rx = 0.0f;
    float ry = 0.0f;
    this->wh->ComputeRelMousePos(3.0f, 0.5f, rx, ry);
    // The result is not clamped to the client area: 3.0 / 1 stays 3.0.
    EXPECT_EQ(3.0f, rx);
    EXPECT_EQ(0.5f, ry);
}

TEST_F(Win32WindowHandlerTest, MessageBoxesMinimiseTheOpenWindow)
{
    // The call names no window, so the platform layer must already know the handler's window as
    // the main one.
    platform::MinimizeMainWindow();
    EXPECT_TRUE(platform::IsWindowMinimized(this->wh->GetHwnd()));
}

TEST(Win32WindowHandlerKeyTest, VirtualKeysTranslateToTheEngineKeyTable)
{
    struct Row
    {
        int vk;
        int code;
    };
    // The rows take the ends of the key ranges and their neighbours. 0x41 to 0x5A map to 39 to 64
    // and 0x70 to 0x87 map to 84 to 107, while 0x3A, 0x5E and 0x88 lie just outside a range and
    // give 0.
    const Row rows[] = {
        {0x01, 1}, {0x02, 2}, {0x03, 0}, {0x04, 3}, {0x08, 4}, {0x09, 5}, {0x0D, 6}, {0x10, 7}, {0x12, 9},
        {0x14, 11}, {0x1B, 12}, {0x20, 13}, {0x21, 14}, {0x2F, 28}, {0x30, 38}, {0x31, 29}, {0x39, 37},
        {0x3A, 0}, {0x41, 39}, {0x5A, 64}, {0x5B, 65}, {0x5D, 67}, {0x5E, 0}, {0x60, 68}, {0x69, 77},
        {0x6A, 78}, {0x6F, 83}, {0x70, 84}, {0x87, 107}, {0x88, 0}, {0x90, 108}, {0x91, 109}, {0xBA, 110},
        {0xBB, 120}, {0xBC, 117}, {0xBD, 118}, {0xBE, 119}, {0xBF, 111}, {0xC0, 112}, {0xDB, 113},
        {0xDE, 116}, {0xDF, 0}, {0xFF, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.vk);
        EXPECT_EQ(row.code, zWin32WindowHandler::TranslateKey(row.vk));
    }
}

using Win32WindowHandlerDeathTest = kerneltest::KernelTest;

TEST_F(Win32WindowHandlerDeathTest, ShowingAWindowThatIsNotOpenIsAnAssertion)
{
    EXPECT_ENGINE_DEATH(
        {
            zWin32WindowHandler wh;
            wh.RestoreWindow();
        },
        "this->hWnd");
    // RestoreWindow ends the minimised state that AdjustWindowStyle requires, which is why the
    // fixture calls them the other way round.
    EXPECT_ENGINE_DEATH(
        {
            zWin32WindowHandler wh;
            wh.OpenWindow();
            wh.RestoreWindow();
            wh.AdjustWindowStyle();
        },
        "this->windowMinimized");
}
}
