/*
 * Checks how zDI8Server turns mouse input into events of its relative mouse device: smoothed and
 * scaled axis values split by direction, and buttons made from movement, wheel and clicks. Most
 * tests push SDL events, run Frame and search the snapshot by device and index; the mapping test
 * reads slider and button states instead. The server smooths over several frames, so an expected
 * value depends on the movement pushed in earlier frames of the same test. The joystick fixture
 * adds a virtual device before the server exists, to show that it is ignored.
 */
#include "input/zdi8server.h"

#include "corvane2/input/inputfixture.h"
#include "input/zinputdevice.h"
#include "kernel/zenv.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using inputtest::Ev;
using inputtest::OfDevice;
using inputtest::WindowInputTest;

const int relMouse = zInputEvent::RelMouse;
// the mouse has 5 buttons: -x/+x buttons 5/6, -y/+y 7/8, -z/+z 9/10
const int plusXBtn = 6;
// A direction's button is 5 plus its axis index: +x is axis 1 and button 6, +z is axis 5 and
// button 10.
const int minusZBtn = 9;
const int plusZBtn = 10;

// the value of the axis event of that index, or -1
float AxisValue(const std::vector<Ev>& events, int index)
{
    // Each direction has its own channel with values from zero up, so -1 can only mean that no
    // such event came. If several match, the last one wins.
    float v = -1.0f;
    for (const Ev& e : events)
    {
        if (e.type == zInputEvent::AxisMove && e.index == index)
        {
            v = e.value;
        }
    }
    return v;
}

// Counting tells one press from none and also from a repeated one, which a plain search would
// miss.
int Count(const std::vector<Ev>& events, int type, int index)
{
    int n = 0;
    for (const Ev& e : events)
    {
        n += (e.type == type && e.index == index) ? 1 : 0;
    }
    return n;
}

TEST_F(WindowInputTest, TheMouseIsPublishedAsRelmouseZeroWithItsChannels)
{
    const struct
    {
        const char* channel;
        const char* value;
    } rows[] = {
        {"-x", "devid=2097152 type=4 axis=0"}, {"+x", "devid=2097152 type=4 axis=1"},
        {"-y", "devid=2097152 type=4 axis=2"}, {"+y", "devid=2097152 type=4 axis=3"},
        {"+z", "devid=2097152 type=4 axis=5"}, {"-xbtn", "devid=2097152 type=5 btn=5"},
        {"+zbtn", "devid=2097152 type=5 btn=10"}, {"btn0", "devid=2097152 type=5 btn=0"},
        {"btn4", "devid=2097152 type=5 btn=4"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.channel);
        const std::string path = std::string("/sys/share/input/devs/relmouse0/channels/") + row.channel;
        zEnv* env = static_cast<zEnv*>(this->ks->Lookup(path.c_str()));
        // The lookup gives null for an unknown path, so the test has to stop here before env is
        // read.
        ASSERT_NE(nullptr, env);
        EXPECT_STREQ(row.value, env->GetS());
    }
    // the keyboard publishes nothing of its own; joysticks get no device
    std::vector<std::string> devs;
    for (zRoot* d = this->ks->Lookup("/sys/share/input/devs")->GetHead(); d; d = d->GetSucc())
    {
        devs.push_back(d->GetName());
    }
    // Comparing the whole list also catches a device that should not be there.
    EXPECT_EQ((std::vector<std::string>{"keyb0", "mouse0", "relmouse0"}), devs);
}

TEST_F(WindowInputTest, RelativeMovementIsSmoothedScaledAndSplitIntoItsChannels)
{
    this->is->SetMouseFactor(2.0f);
    // A relative movement of 10 enters the filter as 1.0.
    Motion(10, 10, 10, 0);
    std::vector<Ev> first = OfDevice(this->Frame(), relMouse);
    EXPECT_FLOAT_EQ(0.2f * 2.0f, AxisValue(first, 1));  // (1.0 + four zeros) / 5, times the factor
    EXPECT_FLOAT_EQ(0.0f, AxisValue(first, 0));
    EXPECT_EQ(1, Count(first, zInputEvent::ButtonDown, plusXBtn));

    Motion(20, 10, 10, 0);
    std::vector<Ev> second = OfDevice(this->Frame(), relMouse);
    // The first movement is still in the history: (1.0 + 1.0) / 5 = 0.4, times the factor 2.
    EXPECT_FLOAT_EQ(0.4f * 2.0f, AxisValue(second, 1));
    // The button marks the change from rest to movement, so going on in the same direction presses
    // nothing again.
    EXPECT_EQ(0, Count(second, zInputEvent::ButtonDown, plusXBtn));

    // a resting frame: zero on every movement channel, the moving part's button released
    std::vector<Ev> rest = OfDevice(this->Frame(), relMouse);
    // The two earlier movements would still give a mean above zero, so these zeros show that the
    // axis stops at once instead of gliding out.
    for (int index = 0; index < 4; index++)
    {
        SCOPED_TRACE(index);
        EXPECT_FLOAT_EQ(0.0f, AxisValue(rest, index));
    }
    EXPECT_EQ(1, Count(rest, zInputEvent::ButtonUp, plusXBtn));
}

TEST_F(WindowInputTest, AnInvertedMouseFeedsDownwardMovementToMinusY)
{
    this->is->SetInvertMouse(true);
    Motion(10, 10, 0, 10);
    std::vector<Ev> got = OfDevice(this->Frame(), relMouse);
    // 1.0 / 5 = 0.2 with no factor set. Inversion moves the value from channel 3 (+y) to channel 2
    // (-y).
    EXPECT_FLOAT_EQ(0.2f, AxisValue(got, 2));
    EXPECT_FLOAT_EQ(0.0f, AxisValue(got, 3));
}

TEST_F(WindowInputTest, AWheelNotchIsAClickOfItsDirectionsButton)
{
    Wheel(1);
    std::vector<Ev> forward = OfDevice(this->Frame(), relMouse);
    // A wheel has no held state, so press and release both arrive within one frame.
    EXPECT_EQ(1, Count(forward, zInputEvent::ButtonDown, plusZBtn));
    EXPECT_EQ(1, Count(forward, zInputEvent::ButtonUp, plusZBtn));
    EXPECT_EQ(0, Count(forward, zInputEvent::ButtonDown, minusZBtn));

    Wheel(-1);
    std::vector<Ev> backward = OfDevice(this->Frame(), relMouse);
    EXPECT_EQ(1, Count(backward, zInputEvent::ButtonDown, minusZBtn));
    EXPECT_EQ(1, Count(backward, zInputEvent::ButtonUp, minusZBtn));
}

TEST_F(WindowInputTest, MouseButtonsAlsoArriveAsRelativeMouseButtons)
{
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5);
    std::vector<Ev> got = OfDevice(this->Frame(), relMouse);
    // SDL numbers the right button 3, while the device counts from 0 with the left one and calls
    // it 1.
    EXPECT_EQ(1, Count(got, zInputEvent::ButtonDown, 1));
}

TEST_F(WindowInputTest, TwoAxisBindingsOfOneStateGiveTheClampedSumOfTheirValues)
{
    this->is->BeginMap();
    // Both directions feed one state. Since each channel carries only the size of its movement,
    // the slider gives the amount of turning but not its side.
    this->is->Map("relmouse0:-x", "turn");
    this->is->Map("relmouse0:+x", "turn");
    this->is->Map("relmouse0:+zbtn.down", "ScrollUp");
    this->is->EndMap();
    Motion(10, 10, 10, 0);
    Wheel(1);
    this->Frame();
    // -x gives 0 and +x gives 0.2, so the sum is 0.2.
    EXPECT_FLOAT_EQ(0.2f, this->is->GetSlider("turn"));
    EXPECT_TRUE(this->is->GetButton("ScrollUp"));
    Motion(0, 10, -20, 0);
    this->Frame();
    // the filter's mean is (1 - 2) / 5: only the -x part moves
    EXPECT_FLOAT_EQ(0.2f, this->is->GetSlider("turn"));
    // The wheel click lasted one frame, and so does a .down binding.
    EXPECT_FALSE(this->is->GetButton("ScrollUp"));
}

TEST_F(WindowInputTest, ANewWindowHandleIsTakenUpWithoutLosingTheMouse)
{
    zEnv* hwnd = static_cast<zEnv*>(this->ks->Lookup("/sys/env/hwnd"));
    const uint64_t old = hwnd->GetHandle();
    // Any value other than the current handle will do. The frame after each change lets the server
    // notice it.
    hwnd->SetHandle(old + 1);
    this->Frame();
    hwnd->SetHandle(old);
    this->Frame();
    Motion(10, 10, 10, 0);
    // The usual first value, 1.0 / 5, shows that the mouse still reports after both changes.
    EXPECT_FLOAT_EQ(0.2f, AxisValue(OfDevice(this->Frame(), relMouse), 1));
}

TEST(zDI8ServerTest, ResultCodesHaveTheirNames)
{
    const struct
    {
        // Unsigned, because codes from 0x80000000 up do not fit an int32_t and would be narrowing
        // errors in the braces; the cast comes at the call.
        uint32_t code;
        const char* name;
    } rows[] = {{0x00000000, "DI_OK"}, {0x00000001, "DI_BUFFEROVERFLOW"}, {0x80040207, "DIERR_NOTBUFFERED"},
                {0x8007000C, "DIERR_NOTACQUIRED"}, {0x800704DF, "DIERR_ALREADYINITIALIZED"},
                {0x80070005, "DIERR_HANDLEEXISTS"}, {0x12345678, "UNKNOWN"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(row.name, zDI8Server::GetErrorName(int32_t(row.code)));
    }
}

class DI8JoystickTest : public WindowInputTest
{
protected:
    void SetUp() override
    {
        // The virtual joystick is attached before the base SetUp creates the server. Attached
        // later, it could not show that the server passes over a joystick already present.
        ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_JOYSTICK));
        // Two axes, four buttons and no hat. The result is the device index, or negative on
        // failure.
        this->index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 0);
        ASSERT_GE(this->index, 0);
        WindowInputTest::SetUp();
    }
    void TearDown() override
    {
        // The server's window goes first, then the joystick, then the subsystem it lives in.
        WindowInputTest::TearDown();
        SDL_JoystickDetachVirtual(this->index);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    int index = -1;
};

TEST_F(DI8JoystickTest, AJoystickGetsNoDeviceAndMakesNoEvents)
{
    EXPECT_EQ(nullptr, this->ks->Lookup("/sys/share/input/devs/joy0"));
    int devices = 0;
    for (zNode* d = this->is->GetInputDevices().GetHead(); d; d = d->GetSucc())
    {
        devices++;
    }
    EXPECT_EQ(2, devices);  // the keyboard and the mouse
    SDL_Joystick* joy = SDL_JoystickOpen(this->index);
    ASSERT_NE(nullptr, joy);
    // Both inputs are set before the frame, so an ignored joystick is really one that had
    // something to report.
    SDL_JoystickSetVirtualButton(joy, 0, 1);
    SDL_JoystickSetVirtualAxis(joy, 0, 20000);
    std::vector<Ev> got = this->Frame();
    SDL_JoystickClose(joy);
    EXPECT_TRUE(OfDevice(got, zInputEvent::Joystick).empty());
    // Stricter than the check above: with no window input pushed, the relative mouse is the only
    // device that may speak.
    for (const Ev& e : got)
    {
        EXPECT_TRUE(e.dev == relMouse) << "an event of device " << e.dev;
    }
}

using DI8ServerDeathTest = kerneltest::KernelTest;

// Built on KernelTest, not WindowInputTest, so no window handler has set a handle.
TEST_F(DI8ServerDeathTest, WithoutAnOpenWindowTheServerStops)
{
    EXPECT_ENGINE_DEATH(this->ks->New("zdi8server", "/sys/servers/input"),
                        "/sys/env/hwnd is NULL -- perhaps zWin32WindowHandler::OpenWindow\\(\\) has not been called.");
}
}
