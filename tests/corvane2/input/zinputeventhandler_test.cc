/*
 * Follows window events to the input events of keyboard and mouse. SDL events are pushed, the
 * window handler's pump passes them on, and the tests then compare the frame's snapshot or read
 * the states mapped to its channels. Order matters throughout: window events enter the list before
 * those the server adds in its own Trigger, and a state is read only after Frame. The last test
 * calls zInputEventHandler directly, with no input server present.
 */
#include "input/zinputeventhandler.h"

#include "corvane2/input/inputfixture.h"
#include "gfx2/zwindowevent.h"
#include "platform/input/input.h"
#include "platform/input/keys.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

namespace
{
using inputtest::Ev;
using inputtest::OfDevice;
using inputtest::WindowInputTest;

const int keyb0 = zInputEvent::Keyboard;
const int mouse0 = zInputEvent::Mouse;

TEST_F(WindowInputTest, AScriptedSequenceOfWindowEventsGivesTheInputEventsInOrder)
{
    Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    Text(" ");
    Key(SDL_KEYUP, SDL_SCANCODE_SPACE);
    Motion(40, 30, 40, 30);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 40, 30, 1);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 40, 30, 1);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 40, 30, 2);  // the second click of a double click
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 40, 30, 2);
    Wheel(1);
    Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);

    std::vector<Ev> all = this->Frame();
    std::vector<Ev> got;
    // The relative mouse adds its own events for the same movement and clicks; they are left out
    // so that the table lists only keyboard and mouse.
    for (const Ev& e : all)
    {
        if (e.dev == keyb0 || e.dev == mouse0)
        {
            got.push_back(e);
        }
    }
    const struct
    {
        // For keys the index is the engine's key code (space 13), for characters the character
        // value (space 32). The second press of a double click replaces ButtonDown, but its
        // release is an ordinary ButtonUp.
        int type, dev, index;
    } expected[] = {
        {zInputEvent::KeyDown, keyb0, 13},  {zInputEvent::Char, keyb0, 32},
        {zInputEvent::KeyUp, keyb0, 13},    {zInputEvent::MouseMove, mouse0, 0},
        {zInputEvent::ButtonDown, mouse0, 0}, {zInputEvent::ButtonUp, mouse0, 0},
        {zInputEvent::DoubleClick, mouse0, 0}, {zInputEvent::ButtonUp, mouse0, 0},
        {zInputEvent::KeyDown, keyb0, 4},   {zInputEvent::Char, keyb0, 8},  // backspace types its control character
    };
    // Stops the test on a length mismatch, since the loop below indexes both arrays by got.size().
    ASSERT_EQ(sizeof(expected) / sizeof(expected[0]), got.size());
    for (size_t i = 0; i < got.size(); i++)
    {
        SCOPED_TRACE(testing::Message() << "event " << i);
        EXPECT_EQ(expected[i].type, got[i].type);
        EXPECT_EQ(expected[i].dev, got[i].dev);
        EXPECT_EQ(expected[i].index, got[i].index);
        if (expected[i].dev == mouse0)
        {
            EXPECT_EQ(40, got[i].absX);
            EXPECT_EQ(30, got[i].absY);
            // The fixture's window is 400 by 300, so 40 / 400 and 30 / 300 both give 0.1.
            EXPECT_FLOAT_EQ(0.1f, got[i].relX);
            EXPECT_FLOAT_EQ(0.1f, got[i].relY);
        }
    }
    // the window events come first; the relative mouse's follow in the server's Trigger
    EXPECT_EQ(keyb0, all.front().dev);
    EXPECT_EQ(zInputEvent::RelMouse, all.back().dev);
}

TEST_F(WindowInputTest, ACharacterAbove127KeepsItsByteValue)
{
    Text("\xC3\xA9");  // e acute
    std::vector<Ev> got = OfDevice(this->Frame(), keyb0);
    // The two UTF-8 bytes make one character, 0xE9 = 233. Passed through a signed char it would
    // come out as -23.
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(zInputEvent::Char, got[0].type);
    EXPECT_EQ(233, got[0].index);
}

TEST_F(WindowInputTest, ADragThatEndsOutsideTheWindowEndsWithAButtonUpAndFreesTheMouse)
{
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 390, 290);
    // Only the pump runs, not Frame, so the capture can be checked in mid-drag while the button
    // event stays in the list. The next Frame therefore returns three events.
    this->wh->Trigger();
    EXPECT_TRUE(platform::IsMouseCaptured());
    Motion(-40, 330, -430, 40);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, -40, 330);
    std::vector<Ev> got = OfDevice(this->Frame(), mouse0);
    ASSERT_EQ(3u, got.size());
    EXPECT_EQ(zInputEvent::ButtonDown, got[0].type);
    EXPECT_EQ(zInputEvent::MouseMove, got[1].type);
    // Positions outside the window are not clamped: -40 / 400 = -0.1 and 330 / 300 = 1.1.
    EXPECT_LT(got[1].relX, 0.0f);
    EXPECT_GT(got[1].relY, 1.0f);
    EXPECT_EQ(zInputEvent::ButtonUp, got[2].type);
    EXPECT_EQ(0, got[2].index);
    EXPECT_FALSE(platform::IsMouseCaptured());
}

TEST_F(WindowInputTest, SwitchingToAnotherWindowReleasesAHeldBindingInTheNextFrame)
{
    this->is->BeginMap();
    this->is->Map("keyb0:w.pressed", "moveForward");
    this->is->EndMap();
    Key(SDL_KEYDOWN, SDL_SCANCODE_W);
    this->Frame();
    ASSERT_TRUE(this->is->GetButton("moveForward"));
    // No new key event is pushed, so this frame shows that a .pressed state holds by itself.
    this->Frame();
    ASSERT_TRUE(this->is->GetButton("moveForward"));

    // No key-up is ever pushed; the loss of focus alone has to release the binding.
    Focus(false);
    std::vector<Ev> got = this->Frame();
    EXPECT_FALSE(this->is->GetButton("moveForward"));
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(zInputEvent::FocusLost, got.front().type);
    Focus(true);
    EXPECT_EQ(zInputEvent::FocusGained, this->Frame().front().type);
}

TEST_F(WindowInputTest, EveryKeyOfTheKeyTableArrivesWithItsCodeAndChannelName)
{
    for (int code = platform::FirstKeyCode; code <= platform::LastKeyCode; code++)
    {
        const int sc = platform::KeyScancode(code);
        // A code without a scancode has no key that could be pushed.
        if (sc == 0)
        {
            continue;
        }
        SCOPED_TRACE(platform::KeyName(code));
        Key(SDL_KEYDOWN, SDL_Scancode(sc));
        std::vector<Ev> got = OfDevice(this->Frame(), keyb0);
        ASSERT_FALSE(got.empty());
        // Only the first event is compared, because some keys, such as backspace, also send a
        // character.
        EXPECT_EQ(zInputEvent::KeyDown, got[0].type);
        EXPECT_EQ(code, got[0].index);
        // The release gets its own frame, so the next key's first event is its own key-down.
        Key(SDL_KEYUP, SDL_Scancode(sc));
        this->Frame();
    }
}

TEST_F(WindowInputTest, AKeyBindingByNameFiresForTheKeysScancode)
{
    this->is->BeginMap();
    // Checks that the channel name is accepted, not just that the binding fires later.
    EXPECT_TRUE(this->is->Map("keyb0:space.down", "jump"));
    EXPECT_TRUE(this->is->Map("mouse0:btn1.pressed", "rmbPressed"));
    this->is->EndMap();
    Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10);
    this->Frame();
    EXPECT_TRUE(this->is->GetButton("jump"));
    EXPECT_TRUE(this->is->GetButton("rmbPressed"));
    this->Frame();
    // Neither key nor button was released, yet .down is over after one frame while .pressed lasts
    // until the button-up.
    EXPECT_FALSE(this->is->GetButton("jump"));
    EXPECT_TRUE(this->is->GetButton("rmbPressed"));
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 10);
    this->Frame();
    EXPECT_FALSE(this->is->GetButton("rmbPressed"));
}

using InputEventHandlerDeathTest = kerneltest::KernelTest;

TEST_F(InputEventHandlerDeathTest, AnEventWithoutAnInputServerIsAnAssertion)
{
    // The handler can be created without an input server; only handling an event needs the
    // server's singleton.
    zInputEventHandler* h = new zInputEventHandler;
    EXPECT_ENGINE_DEATH(h->OnEvent(zWindowEvent(zWindowEvent::KeyDown, 13)), "expression: Singleton");
    // The handler is given up through Release, not delete.
    h->Release();
}
}
