/*
 * Drives the main window through SDL's event queue and checks the WindowMessages that come out.
 * The WindowTest fixture makes a window and empties the queue; a test then pushes raw SDL events
 * or calls the platform's posting functions, and collects the result with Pump. The queue belongs
 * to the process and not to the window, so leftovers must be drained before a test pushes its own
 * events. The WindowLifetimeTest cases work without the fixture, because they check what holds
 * before a window exists and after it is destroyed.
 */
#include "platform/window/window.h"

#include "platform/sys/deviceprobe.h"
#include "platform/sys/messagebox.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
using platform::WindowMessage;
using platform::WindowMessageType;

class WindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        this->window = platform::CreateMainWindow("Brinholt test");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the window
        // without checking it again.
        ASSERT_NE(nullptr, this->window);
        this->Drain();
    }
    void TearDown() override { platform::DestroyMainWindow(this->window); }

    // what the window system itself queued (shown, moved, exposed) is not part of a test
    void Drain()
    {
        WindowMessage msg;
        while (platform::PeekWindowMessage(this->window, msg))
        {
        }
    }

    // Takes messages until the queue is empty and keeps their order. Requests that are carried out
    // while pumping take effect here too, as the raise test relies on.
    std::vector<WindowMessage> Pump()
    {
        std::vector<WindowMessage> out;
        WindowMessage msg;
        while (platform::PeekWindowMessage(this->window, msg))
        {
            out.push_back(msg);
        }
        return out;
    }

    static void PushKey(Uint32 type, SDL_Keycode key, Uint16 mod = 0)
    {
        SDL_Event ev;
        // Zeroing leaves the window id at 0, and the tests expect such events to arrive although
        // they name no window.
        SDL_zero(ev);
        ev.type = type;
        ev.key.keysym.sym = key;
        ev.key.keysym.mod = mod;
        ev.key.state = (type == SDL_KEYDOWN) ? SDL_PRESSED : SDL_RELEASED;
        // SDL_PushEvent gives 1 when the event was queued, 0 when a filter dropped it and a
        // negative value on error. The assertion leaves just this helper, so the calling test goes
        // on.
        ASSERT_EQ(1, SDL_PushEvent(&ev));
    }

    static void PushButton(Uint32 type, Uint8 button, Uint8 clicks, int x, int y)
    {
        SDL_Event ev;
        SDL_zero(ev);
        ev.type = type;
        ev.button.button = button;
        ev.button.clicks = clicks;
        ev.button.x = x;
        ev.button.y = y;
        ASSERT_EQ(1, SDL_PushEvent(&ev));
    }

    // An id of 0 names no particular window and must still arrive; a foreign id such as 4242 must
    // be dropped.
    static void PushWindowEvent(Uint8 event, Uint32 windowId = 0)
    {
        SDL_Event ev;
        SDL_zero(ev);
        ev.type = SDL_WINDOWEVENT;
        ev.window.event = event;
        ev.window.windowID = windowId;
        ASSERT_EQ(1, SDL_PushEvent(&ev));
    }

    platform::Window* window = nullptr;
};

TEST_F(WindowTest, KeysArriveAsVirtualKeyCodes)
{
    struct Row
    {
        SDL_Keycode key;
        int virtualKey;
    };
    // The numbers are Windows virtual key codes. Letters use their upper-case ASCII code, so
    // SDLK_a (0x61) has to become 0x41. SDLK_MUTE is expected as a message with code 0, not as no
    // message.
    const Row rows[] = {
        {SDLK_a, 'A'}, {SDLK_z, 'Z'}, {SDLK_0, '0'}, {SDLK_9, '9'}, {SDLK_F1, 0x70}, {SDLK_F24, 0x87},
        {SDLK_KP_0, 0x60}, {SDLK_KP_9, 0x69}, {SDLK_LEFT, 0x25}, {SDLK_HELP, 0x2F}, {SDLK_LSHIFT, 0x10},
        {SDLK_RCTRL, 0x11}, {SDLK_SEMICOLON, 0xBA}, {SDLK_EQUALS, 0xBB}, {SDLK_QUOTE, 0xDE},
        {SDLK_SCROLLLOCK, 0x91}, {SDLK_MUTE, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(SDL_GetKeyName(row.key));
        // Releases are used because a press can add a Char message, and the count below expects
        // one message.
        PushKey(SDL_KEYUP, row.key);
        std::vector<WindowMessage> msgs = this->Pump();
        ASSERT_EQ(1u, msgs.size());
        EXPECT_EQ(WindowMessageType::KeyUp, msgs[0].type);
        EXPECT_EQ(row.virtualKey, msgs[0].virtualKey);
    }
}

TEST_F(WindowTest, ReturnAndBackspaceAlsoTypeTheirControlCharacters)
{
    PushKey(SDL_KEYDOWN, SDLK_RETURN);
    PushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    std::vector<WindowMessage> msgs = this->Pump();
    // Two presses make four messages: a key's Char follows its KeyDown directly, before the next
    // key.
    ASSERT_EQ(4u, msgs.size());
    EXPECT_EQ(WindowMessageType::KeyDown, msgs[0].type);
    EXPECT_EQ(WindowMessageType::Char, msgs[1].type);
    EXPECT_EQ('\r', msgs[1].charCode);
    EXPECT_EQ(WindowMessageType::KeyDown, msgs[2].type);
    EXPECT_EQ('\b', msgs[3].charCode);
}

TEST_F(WindowTest, AltEnterIsTheFullscreenToggleAndNoKey)
{
    PushKey(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    std::vector<WindowMessage> msgs = this->Pump();
    // One message in all: neither the KeyDown nor the '\r' that a plain Return gives may come
    // through.
    ASSERT_EQ(1u, msgs.size());
    EXPECT_EQ(WindowMessageType::ToggleFullscreen, msgs[0].type);
}

TEST_F(WindowTest, TextArrivesAsSingleLatin1Bytes)
{
    const char* texts[] = {"a", "\xC3\xA9", "\xE2\x82\xAC"};   // 'a', e acute, the euro sign
    std::vector<char> got;
    for (const char* text : texts)
    {
        SDL_Event ev;
        SDL_zero(ev);
        ev.type = SDL_TEXTINPUT;
        // SDL text is UTF-8: the two bytes C3 A9 decode to U+00E9 and must come out as the single
        // byte 0xE9.
        SDL_strlcpy(ev.text.text, text, sizeof(ev.text.text));
        ASSERT_EQ(1, SDL_PushEvent(&ev));
    }
    for (const WindowMessage& msg : this->Pump())
    {
        EXPECT_EQ(WindowMessageType::Char, msg.type);
        got.push_back(msg.charCode);
    }
    // the euro sign has no single byte and gives nothing
    EXPECT_EQ((std::vector<char>{'a', char(0xE9)}), got);
}

TEST_F(WindowTest, EverySecondClickOfASeriesIsADoubleClick)
{
    // The clicks value is the place in the series: 1 and 3 give ButtonDown, 2 gives DoubleClick. A
    // release stays ButtonUp even at 2, and the X1 press yields nothing, so five events make four
    // messages.
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 10, 20);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2, 11, 21);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 3, 12, 22);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2, 13, 23);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 0, 0);
    std::vector<WindowMessage> msgs = this->Pump();
    ASSERT_EQ(4u, msgs.size());
    EXPECT_EQ(WindowMessageType::ButtonDown, msgs[0].type);
    EXPECT_EQ(0, msgs[0].button);
    EXPECT_EQ(10, msgs[0].x);
    EXPECT_EQ(20, msgs[0].y);
    EXPECT_EQ(WindowMessageType::DoubleClick, msgs[1].type);
    // Messages number the buttons left 0, right 1, middle 2, unlike SDL's left 1, middle 2, right
    // 3.
    EXPECT_EQ(1, msgs[1].button);
    EXPECT_EQ(WindowMessageType::ButtonDown, msgs[2].type);
    EXPECT_EQ(2, msgs[2].button);
    EXPECT_EQ(WindowMessageType::ButtonUp, msgs[3].type);
}

TEST_F(WindowTest, WheelNotchesAre120AndFlippedWheelsTurnAround)
{
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = SDL_MOUSEWHEEL;
    ev.wheel.y = 2;
    ASSERT_EQ(1, SDL_PushEvent(&ev));
    // The same event goes in again with its direction flipped, so 2 notches give 2 * 120 = 240 and
    // then -240.
    ev.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    ASSERT_EQ(1, SDL_PushEvent(&ev));
    std::vector<WindowMessage> msgs = this->Pump();
    ASSERT_EQ(2u, msgs.size());
    EXPECT_EQ(240, msgs[0].wheelDelta);
    EXPECT_EQ(-240, msgs[1].wheelDelta);
}

TEST_F(WindowTest, WindowStateChangesArriveAndOtherWindowsEventsDoNot)
{
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    // If this foreign close got through, the list would hold a second Close.
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE, 4242);
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    std::vector<WindowMessageType> got;
    for (const WindowMessage& msg : this->Pump())
    {
        got.push_back(msg.type);
    }
    EXPECT_EQ((std::vector<WindowMessageType>{WindowMessageType::Minimized, WindowMessageType::Restored,
                                              WindowMessageType::SetFocus, WindowMessageType::KillFocus,
                                              WindowMessageType::Paint, WindowMessageType::Close}),
              got);
}

TEST_F(WindowTest, PlacingSetsTheClientSizeAndTheTitleIsKept)
{
    platform::SetWindowTitle(this->window, "Brinholt placed");
    // The window starts minimised, as the raise test shows, so it is restored before it is placed.
    platform::RestoreWindow(this->window);
    platform::PlaceWindow(this->window, 5, 6, 320, 200, false);
    int w = 0;
    int h = 0;
    ASSERT_TRUE(platform::GetClientSize(this->window, w, h));
    EXPECT_EQ(320, w);
    EXPECT_EQ(200, h);
    EXPECT_STREQ("Brinholt placed", platform::GetWindowTitle(this->window));
}

TEST_F(WindowTest, ARaiseRequestReachesOnlyTheMainWindowOfThatTitle)
{
    EXPECT_FALSE(platform::RequestRaiseMainWindow("another program"));
    EXPECT_FALSE(platform::RequestRaiseMainWindow(nullptr));
    // Still minimised after the refused requests; without this check the last one could pass with
    // no raise at all.
    EXPECT_TRUE(platform::IsWindowMinimized(this->window));
    EXPECT_TRUE(platform::RequestRaiseMainWindow("Brinholt test"));
    // the pump carries the request out: the minimised window comes back
    this->Pump();
    EXPECT_FALSE(platform::IsWindowMinimized(this->window));
}

TEST_F(WindowTest, TheHandleLeadsBackToTheWindow)
{
    const uint64_t handle = platform::WindowToHandle(this->window);
    EXPECT_NE(0u, handle);
    EXPECT_EQ(this->window, platform::HandleToWindow(handle));
}

// A scripted play-through's hand: what it posts arrives as a player's mouse and keys would
TEST_F(WindowTest, PostedMouseAndKeysArriveAsThePlayersWould)
{
    ASSERT_TRUE(platform::PostMouseMove(300, 200));
    ASSERT_TRUE(platform::PostMouseButton(300, 200, 1, true));
    ASSERT_TRUE(platform::PostMouseButton(300, 200, 1, false));
    const int escape = platform::KeyCodeFromName("Escape");
    ASSERT_NE(0, escape);
    ASSERT_TRUE(platform::PostKey(escape, true));
    // J is just released, so it adds no Char; Escape's press does, which makes six messages from
    // five posts.
    ASSERT_TRUE(platform::PostKey(platform::KeyCodeFromName("J"), false));
    std::vector<WindowMessage> msgs = this->Pump();
    ASSERT_EQ(6u, msgs.size()) << "the move, the button down and up, Escape with its control character, J";
    EXPECT_EQ(WindowMessageType::MouseMove, msgs[0].type);
    EXPECT_EQ(300, msgs[0].x);
    EXPECT_EQ(200, msgs[0].y);
    EXPECT_EQ(WindowMessageType::ButtonDown, msgs[1].type);
    EXPECT_EQ(1, msgs[1].button) << "the right button";
    EXPECT_EQ(WindowMessageType::ButtonUp, msgs[2].type);
    EXPECT_EQ(WindowMessageType::KeyDown, msgs[3].type);
    EXPECT_EQ(0x1B, msgs[3].virtualKey);
    EXPECT_EQ(WindowMessageType::Char, msgs[4].type);
    EXPECT_EQ(WindowMessageType::KeyUp, msgs[5].type);
    EXPECT_EQ('J', msgs[5].virtualKey);
}

TEST_F(WindowTest, NoButtonOrKeyOfThatNameIsPosted)
{
    EXPECT_FALSE(platform::PostMouseButton(1, 1, 3, true));
    EXPECT_EQ(0, platform::KeyCodeFromName("NoSuchKey"));
    EXPECT_EQ(0, platform::KeyCodeFromName(""));
    EXPECT_EQ(0, platform::KeyCodeFromName(nullptr));
    EXPECT_FALSE(platform::PostKey(0, true));
    // The refused calls must also leave the queue empty, not just return false.
    EXPECT_TRUE(this->Pump().empty());
}

TEST_F(WindowTest, APostedCloseArrivesAsTheCloseButtonsDoes)
{
    ASSERT_TRUE(platform::PostWindowClose());
    std::vector<WindowMessage> msgs = this->Pump();
    ASSERT_EQ(1u, msgs.size());
    EXPECT_EQ(WindowMessageType::Close, msgs[0].type);
}

TEST(WindowLifetimeTest, NoCloseIsPostedWithoutAMainWindow)
{
    EXPECT_FALSE(platform::PostWindowClose());
}

// The video system (the display connection) a graphics probe started stays up until the main
// window holds its own, then lasts as long as the window: nothing between the two lets the
// display go. A hold that no window takes over is given up on request.
TEST(WindowLifetimeTest, TheGraphicsProbesVideoSystemLastsUntilTheMainWindowTakesItOver)
{
    // SDL counts the starts of a subsystem, so one left over from an earlier test would spoil the
    // checks for 0 below.
    ASSERT_EQ(0u, SDL_WasInit(SDL_INIT_VIDEO));
    ASSERT_TRUE(platform::ProbeGraphicsDevice());
    EXPECT_NE(0u, SDL_WasInit(SDL_INIT_VIDEO));
    // a second probe adds no hold of its own
    ASSERT_TRUE(platform::ProbeGraphicsDevice());
    platform::Window* window = platform::CreateMainWindow("Brinholt");
    ASSERT_NE(nullptr, window);
    platform::DestroyMainWindow(window);
    // One destroy ends the video system after two probes and a window, so the probe's hold was
    // handed over and not doubled.
    EXPECT_EQ(0u, SDL_WasInit(SDL_INIT_VIDEO));

    ASSERT_TRUE(platform::ProbeGraphicsDevice());
    platform::ReleaseGraphicsProbeHold();
    EXPECT_EQ(0u, SDL_WasInit(SDL_INIT_VIDEO));
}

TEST(WindowLifetimeTest, MessageBoxesMinimiseTheMainWindowOnlyWhileItExists)
{
    platform::Window* window = platform::CreateMainWindow("Brinholt");
    ASSERT_NE(nullptr, window);
    // A new window starts minimised; unless it is restored first, the check after
    // MinimizeMainWindow would prove nothing.
    platform::RestoreWindow(window);
    platform::PlaceWindow(window, 0, 0, 100, 100, false);
    platform::MinimizeMainWindow();
    EXPECT_TRUE(platform::IsWindowMinimized(window));
    platform::DestroyMainWindow(window);
    EXPECT_FALSE(platform::RequestRaiseMainWindow("Brinholt"));
    platform::MinimizeMainWindow();   // nothing left to minimise; must not touch the dead window
}
}
