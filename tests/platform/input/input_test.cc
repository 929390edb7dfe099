/*
 * Feeds the input devices with events pushed into SDL's queue and checks what the reads hand back.
 * A device must go through a fixed order before it can be read: create it, set cooperative level,
 * data format and buffer size, have the focus, acquire it. Open does the first four steps, Focus
 * fakes the window event, and Read fetches the buffered elements. The SDL queue is shared by the
 * whole process, so the fixture empties it before and after each test. The last test covers the
 * mouse capture, which needs no input system.
 */
#include "platform/input/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
using namespace platform;

// Must not be zero: a zero window is refused with InputBadHandle, as SetUpMistakesAreRefused
// checks.
const uint64_t someWindow = 0x1234;
const int coop = InputNonExclusive | InputForeground | InputNoWinKey;

class InputTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(InputOk, CreateInputSystem(this->system));
        // Pumping first brings waiting system events into the queue so that the flush removes them
        // too. A leftover focus or mouse event would otherwise mix with those a test pushes.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override
    {
        // Devices go before the system that created them.
        for (InputDevice* d : this->devices)
        {
            ReleaseInputDevice(d);
        }
        DestroyInputSystem(this->system);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    std::vector<InputDeviceInstance> List()
    {
        std::vector<InputDeviceInstance> out;
        EnumInputDevices(
            this->system,
            [](const InputDeviceInstance& inst, void* user) {
                // The callback captures nothing, so the list travels through the user pointer.
                // Returning true asks for the next device.
                static_cast<std::vector<InputDeviceInstance>*>(user)->push_back(inst);
                return true;
            },
            &out);
        return out;
    }
    // a device of that kind, set up for buffered foreground input
    InputDevice* Open(InputDeviceKind kind, InputDataFormat format, int bufferSize)
    {
        for (const InputDeviceInstance& inst : this->List())
        {
            if (inst.kind == kind)
            {
                InputDevice* dev = nullptr;
                // EXPECT and not ASSERT, because ASSERT returns without a value and this method
                // must return a device. A failed step is reported and the set-up goes on.
                EXPECT_EQ(InputOk, CreateInputDevice(this->system, inst, dev));
                // Noted before the remaining steps, so TearDown releases the device whatever they
                // return.
                this->devices.push_back(dev);
                EXPECT_EQ(InputOk, SetInputCooperativeLevel(dev, someWindow, coop));
                EXPECT_EQ(InputOk, SetInputDataFormat(dev, format));
                EXPECT_EQ(InputOk, SetInputBufferSize(dev, bufferSize));
                return dev;
            }
        }
        ADD_FAILURE() << "no such device";
        return nullptr;
    }
    // SDL copies the event into its queue, so callers may change and push the same struct again. A
    // result of 1 means it was queued; 0 means filtered out.
    static void Push(SDL_Event ev) { ASSERT_EQ(1, SDL_PushEvent(&ev)); }
    static void Focus(bool gained)
    {
        SDL_Event ev;
        SDL_zero(ev);
        ev.type = SDL_WINDOWEVENT;
        ev.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        Push(ev);
    }
    static std::vector<InputDeviceData> Read(InputDevice* dev, int32_t* result = nullptr)
    {
        InputDeviceData buf[128];
        int count = 128;
        // count goes in as the room in the buffer and comes back as the number of elements filled
        // in.
        const int32_t r = GetInputDeviceData(dev, buf, count);
        if (result)
        {
            *result = r;
        }
        return std::vector<InputDeviceData>(buf, buf + count);
    }

    InputSystem* system = nullptr;
    std::vector<InputDevice*> devices;
};

TEST_F(InputTest, TheKeyboardAndTheMouseAreListedFirst)
{
    std::vector<InputDeviceInstance> list = this->List();
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(InputDeviceKind::Keyboard, list[0].kind);
    EXPECT_STREQ("Keyboard", list[0].instanceName);
    EXPECT_EQ(InputDeviceKind::Mouse, list[1].kind);
    EXPECT_STREQ("Mouse", list[1].productName);

    InputDevice* mouse = nullptr;
    ASSERT_EQ(InputOk, CreateInputDevice(this->system, list[1], mouse));
    this->devices.push_back(mouse);
    InputDeviceCaps caps;
    ASSERT_EQ(InputOk, GetInputDeviceCaps(mouse, caps));
    // The wheel is the third axis, after x and y; the next test finds them at offsets 0, 4 and 8.
    EXPECT_EQ(3, caps.axes);
    EXPECT_EQ(5, caps.buttons);
    EXPECT_EQ(0, caps.povs);
}

TEST_F(InputTest, MouseDataArriveAsRelativeMovesWheelNotchesAndButtonsInOrder)
{
    InputDevice* mouse = this->Open(InputDeviceKind::Mouse, InputDataFormat::Mouse, 128);
    Focus(true);
    ASSERT_EQ(InputOk, AcquireInputDevice(mouse));
    // Acquiring a device twice is no error, but the result tells that nothing changed.
    EXPECT_EQ(InputFalse, AcquireInputDevice(mouse));

    SDL_Event ev;
    SDL_zero(ev);
    ev.type = SDL_MOUSEMOTION;
    ev.motion.xrel = 10;
    ev.motion.yrel = -3;
    Push(ev);
    // SDL_Event is a union, so without clearing, the numbers of the motion would show through as
    // fields of the wheel event.
    SDL_zero(ev);
    ev.type = SDL_MOUSEWHEEL;
    ev.wheel.y = -1;
    ev.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // a flipped wheel turned back is a forward notch
    Push(ev);
    SDL_zero(ev);
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.button = SDL_BUTTON_LEFT;
    Push(ev);
    // Only the type and the button change here, so the struct isn't cleared; both events use the
    // same union member.
    ev.type = SDL_MOUSEBUTTONUP;
    ev.button.button = SDL_BUTTON_RIGHT;
    Push(ev);

    int32_t r = 0;
    std::vector<InputDeviceData> got = Read(mouse, &r);
    EXPECT_EQ(InputOk, r);
    // Pairs of offset and data. The one motion gives two elements, x and then y, with -3 wrapped
    // to unsigned; one wheel notch is 120. Buttons follow from offset 12, one apart, with 0x80 for
    // down and 0 for up. The right button's release is reported although no press came before it.
    const uint32_t expected[][2] = {{0, 10}, {4, uint32_t(-3)}, {8, 120}, {12, 0x80}, {13, 0}};
    ASSERT_EQ(5u, got.size());
    for (size_t i = 0; i < got.size(); i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i][0], got[i].offset);
        EXPECT_EQ(expected[i][1], got[i].data);
        if (i > 0)
        {
            // The numbers rise by one per element, even within the pair that came from one motion.
            EXPECT_EQ(got[i - 1].sequence + 1, got[i].sequence);
        }
    }
    // The first read emptied the buffer.
    EXPECT_TRUE(Read(mouse).empty());
}

TEST_F(InputTest, AForegroundDeviceWaitsForTheFocusAndLosesItsDataWithIt)
{
    InputDevice* mouse = this->Open(InputDeviceKind::Mouse, InputDataFormat::Mouse, 128);
    Focus(false);
    // The refusal leaves the device unacquired, which the read then confirms.
    EXPECT_EQ(InputOtherAppHasFocus, AcquireInputDevice(mouse));
    int32_t r = 0;
    Read(mouse, &r);
    EXPECT_EQ(InputNotAcquired, r);

    Focus(true);
    ASSERT_EQ(InputOk, AcquireInputDevice(mouse));
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = SDL_MOUSEMOTION;
    ev.motion.xrel = 4;
    Push(ev);
    // Losing the focus takes the device away from its owner. One motion comes before the loss and
    // one after it, and neither may turn up later.
    Focus(false);
    Push(ev);
    Read(mouse, &r);
    EXPECT_EQ(InputNotAcquired, r);
    Focus(true);
    // InputOk and not InputFalse: the device really had been unacquired. Getting the focus back
    // isn't enough, it has to be acquired again.
    ASSERT_EQ(InputOk, AcquireInputDevice(mouse));
    EXPECT_TRUE(Read(mouse).empty());
}

TEST_F(InputTest, AKeyboardWithoutABufferCannotBeRead)
{
    // A buffer size of 0 doesn't hinder acquiring; only the buffered read is refused.
    InputDevice* keyb = this->Open(InputDeviceKind::Keyboard, InputDataFormat::Keyboard, 0);
    Focus(true);
    ASSERT_EQ(InputOk, AcquireInputDevice(keyb));
    int32_t r = 0;
    EXPECT_TRUE(Read(keyb, &r).empty());
    EXPECT_EQ(InputNotBuffered, r);
}

TEST_F(InputTest, ABufferedKeyboardGivesScancodesWithoutRepeats)
{
    InputDevice* keyb = this->Open(InputDeviceKind::Keyboard, InputDataFormat::Keyboard, 8);
    Focus(true);
    ASSERT_EQ(InputOk, AcquireInputDevice(keyb));
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.scancode = SDL_SCANCODE_SPACE;
    Push(ev);
    // Stands for a key held down. Three events go in, but only the press and the release come out.
    ev.key.repeat = 1;
    Push(ev);
    ev.type = SDL_KEYUP;
    ev.key.repeat = 0;
    Push(ev);
    std::vector<InputDeviceData> got = Read(keyb);
    ASSERT_EQ(2u, got.size());
    // For a keyboard the offset is the scancode itself.
    EXPECT_EQ(uint32_t(SDL_SCANCODE_SPACE), got[0].offset);
    EXPECT_EQ(0x80u, got[0].data);
    EXPECT_EQ(0u, got[1].data);
}

TEST_F(InputTest, AFullBufferKeepsTheOldestElementsAndTheReadSaysDataWereLost)
{
    // Room for two elements against three motions. yrel stays 0 and must give no element, or the y
    // of the first motion would take the second place.
    InputDevice* mouse = this->Open(InputDeviceKind::Mouse, InputDataFormat::Mouse, 2);
    Focus(true);
    ASSERT_EQ(InputOk, AcquireInputDevice(mouse));
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = SDL_MOUSEMOTION;
    for (int i = 1; i <= 3; i++)
    {
        ev.motion.xrel = i;
        Push(ev);
    }
    int32_t r = 0;
    std::vector<InputDeviceData> got = Read(mouse, &r);
    EXPECT_EQ(InputFalse, r);
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ(1u, got[0].data);
    EXPECT_EQ(2u, got[1].data);
    // The loss is told once: with no new events the next read is InputOk again.
    Read(mouse, &r);
    EXPECT_EQ(InputOk, r);
}

TEST_F(InputTest, SetUpMistakesAreRefused)
{
    // Each call below breaks one rule on an otherwise good device: a format of another kind,
    // foreground together with background, no window, a dead zone on a mouse, and a negative size.
    InputDevice* mouse = this->Open(InputDeviceKind::Mouse, InputDataFormat::Mouse, 8);
    EXPECT_EQ(InputInvalidParam, SetInputDataFormat(mouse, InputDataFormat::Keyboard));
    EXPECT_EQ(InputInvalidParam, SetInputCooperativeLevel(mouse, someWindow, InputForeground | InputBackground));
    EXPECT_EQ(InputBadHandle, SetInputCooperativeLevel(mouse, 0, coop));
    EXPECT_EQ(InputUnsupported, SetInputDeadZone(mouse, 250));
    EXPECT_EQ(InputInvalidParam, SetInputBufferSize(mouse, -1));
}

TEST_F(InputTest, AJoystickGivesAxesHatsAndButtonsAtTheirOffsets)
{
    // Two axes, four buttons and one hat, attached before listing the devices so that List can
    // find it.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 1);
    ASSERT_GE(index, 0) << SDL_GetError();
    InputDevice* joy = nullptr;
    for (const InputDeviceInstance& inst : this->List())
    {
        if (inst.kind == InputDeviceKind::Joystick || inst.kind == InputDeviceKind::Gamepad)
        {
            ASSERT_EQ(InputOk, CreateInputDevice(this->system, inst, joy));
            this->devices.push_back(joy);
        }
    }
    ASSERT_NE(nullptr, joy);
    InputDeviceCaps caps;
    GetInputDeviceCaps(joy, caps);
    EXPECT_EQ(2, caps.axes);
    EXPECT_EQ(4, caps.buttons);
    EXPECT_EQ(1, caps.povs);
    ASSERT_EQ(InputOk, SetInputCooperativeLevel(joy, someWindow, coop));
    ASSERT_EQ(InputOk, SetInputDataFormat(joy, InputDataFormat::Joystick));
    ASSERT_EQ(InputOk, SetInputBufferSize(joy, 16));
    // With a dead zone and a saturation set, a fully pushed axis must still reach the end of its
    // range and a resting one the middle.
    ASSERT_EQ(InputOk, SetInputDeadZone(joy, 250));
    ASSERT_EQ(InputOk, SetInputSaturation(joy, 9999));
    Focus(true);
    ASSERT_EQ(InputOk, AcquireInputDevice(joy));

    // The calls that move a virtual stick need an SDL handle, so the test opens its own beside the
    // device's.
    SDL_Joystick* sdlJoy = SDL_JoystickOpen(index);
    ASSERT_NE(nullptr, sdlJoy);
    SDL_JoystickSetVirtualAxis(sdlJoy, 1, 32767);
    SDL_JoystickSetVirtualHat(sdlJoy, 0, SDL_HAT_RIGHT);
    SDL_JoystickSetVirtualButton(sdlJoy, 2, 1);
    // SDL applies values set on a virtual joystick at its next update, so the poll belongs between
    // setting and reading.
    PollInputDevice(joy);
    std::vector<InputDeviceData> got = Read(joy);
    SDL_JoystickClose(sdlJoy);
    // Detached before the checks, so a failing ASSERT below can't leave the stick behind for later
    // tests.
    SDL_JoystickDetachVirtual(index);

    // the last element of each offset (opening may report the resting state first)
    std::map<uint32_t, uint32_t> last;
    for (const InputDeviceData& d : got)
    {
        last[d.offset] = d.data;
    }
    // count comes before the index, because last[4] on a missing key would insert a 0. Axis 1 sits
    // at offset 4 and its full push of 32767 becomes 65535; the hat sits at 32, where right is 90
    // degrees in hundredths; button 2 sits at 50.
    ASSERT_EQ(1u, last.count(4));
    EXPECT_EQ(65535u, last[4]);
    ASSERT_EQ(1u, last.count(32));
    EXPECT_EQ(9000u, last[32]);
    ASSERT_EQ(1u, last.count(50));
    EXPECT_EQ(0x80u, last[50]);
    // Axis 0 was never moved, so it may be missing, but if reported it must be centred.
    if (last.count(0))
    {
        EXPECT_EQ(32768u, last[0]);  // at rest: the middle of the range
    }
}

TEST(InputCaptureTest, TheMouseCaptureIsKeptUntilReleased)
{
    // The capture outlives a single call, so this relies on no earlier test leaving it set, and
    // the release below keeps that true for later ones.
    EXPECT_FALSE(IsMouseCaptured());
    CaptureMouse(someWindow);
    EXPECT_TRUE(IsMouseCaptured());
    ReleaseMouseCapture();
    EXPECT_FALSE(IsMouseCaptured());
}
}
