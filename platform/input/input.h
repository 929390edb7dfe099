#pragma once
//------------------------------------------------------------------------------
//  Input devices with buffered data: the keyboard, the mouse and every
//  attached joystick or game pad.
//
//  An input system lists the devices; a device made from a listing is set up
//  (cooperative level, data format, buffer size, axis mode, dead zone,
//  saturation), acquired, and then hands out the data elements it buffered
//  since the last read, oldest first. An element names what changed by its
//  offset in the device's data record and carries the new value:
//  - keyboard: offset = the key's scancode; data 0x80 pressed, 0 released
//    (no key repeats);
//  - mouse: offset 0 x, 4 y, 8 wheel (120 per notch, positive away from the
//    user), 12 + n button n (0 left, 1 right, 2 middle, 3 and 4 the side
//    buttons; data 0x80 pressed, 0 released). Relative axes carry the
//    movement since the previous element, absolute ones the position;
//  - joystick: offsets 0, 4, 8, 12, 16, 20, 24, 28 the axes in the joystick's
//    order, 32 + 4n hat n as hundredths of degrees clockwise from up
//    (0xFFFFFFFF centred), 48 + n button n. Axis positions run 0 to 65535,
//    with the dead zone and saturation (in ten-thousandths) applied.
//  A device buffers only while acquired; a foreground device is acquired
//  only while the application's window has the input focus, and loses
//  acquisition when the window loses it. A device without a buffer size
//  cannot be read. When the buffer is full, later elements are lost and the
//  next read says so.
//
//  Results are 32-bit codes: 0 success, 1 success with nothing done or data
//  lost (overflow), negative values failures (InputResult constants).
//  Main thread only; the one exception is that any thread may post events of
//  the windowing library, which the devices then see.
//------------------------------------------------------------------------------
#include <cstdint>

namespace platform
{
struct InputSystem;
struct InputDevice;

// results
constexpr int32_t InputOk = 0;
constexpr int32_t InputFalse = 1;                       // nothing to do; or: data were lost
constexpr int32_t InputUnsupported = int32_t(0x80004001);
constexpr int32_t InputGeneric = int32_t(0x80004005);
constexpr int32_t InputNotBuffered = int32_t(0x80040207);
constexpr int32_t InputNotFound = int32_t(0x80070002);
constexpr int32_t InputOtherAppHasFocus = int32_t(0x80070005);
constexpr int32_t InputBadHandle = int32_t(0x80070006);
constexpr int32_t InputNotAcquired = int32_t(0x8007000C);
constexpr int32_t InputInvalidParam = int32_t(0x80070057);

// cooperative-level flags
constexpr int InputExclusive = 0x01;
constexpr int InputNonExclusive = 0x02;
constexpr int InputForeground = 0x04;
constexpr int InputBackground = 0x08;
constexpr int InputNoWinKey = 0x10;

enum class InputDeviceKind
{
    Keyboard,
    Mouse,
    Joystick,
    Gamepad,
};

enum class InputDataFormat
{
    None,
    Keyboard,
    Mouse,
    Joystick,
};

enum class InputAxisMode
{
    Absolute,
    Relative,
};

struct InputDeviceInstance
{
    InputDeviceKind kind = InputDeviceKind::Keyboard;
    char instanceName[260] = {};
    char productName[260] = {};
    int32_t id = -1;  // which device; meaningful to CreateInputDevice only
};

struct InputDeviceCaps
{
    int axes = 0;
    int buttons = 0;
    int povs = 0;
};

struct InputDeviceData
{
    uint32_t offset = 0;
    uint32_t data = 0;
    uint32_t timeStamp = 0;  // milliseconds
    uint32_t sequence = 0;   // increases by one per element of the device
};

// A new input system in out; fails with InputGeneric (out null) when the library cannot start.
int32_t CreateInputSystem(InputSystem*& out);
// Every device made from it must have been released; null is ignored.
void DestroyInputSystem(InputSystem* system);

// Calls step once per attached device (keyboard, mouse, then joysticks) until it returns false.
int32_t EnumInputDevices(InputSystem* system, bool (*step)(const InputDeviceInstance& inst, void* user),
                         void* user);
// A device for a listed instance, in out; InputNotFound when it is no longer attached.
int32_t CreateInputDevice(InputSystem* system, const InputDeviceInstance& inst, InputDevice*& out);
// Unacquires and frees the device; null is ignored.
void ReleaseInputDevice(InputDevice* device);

int32_t GetInputDeviceCaps(InputDevice* device, InputDeviceCaps& caps);
// window: the window handle (platform/window WindowToHandle); a foreground device needs one
int32_t SetInputCooperativeLevel(InputDevice* device, uint64_t window, int flags);
// the format must suit the kind of device; not while acquired
int32_t SetInputDataFormat(InputDevice* device, InputDataFormat format);
// elements the buffer holds (0: not buffered); not while acquired
int32_t SetInputBufferSize(InputDevice* device, int elements);
int32_t SetInputAxisMode(InputDevice* device, InputAxisMode mode);
// ten-thousandths of an axis's half range, 0 to 10000; joysticks only
int32_t SetInputDeadZone(InputDevice* device, int deadZone);
int32_t SetInputSaturation(InputDevice* device, int saturation);

// InputOk, InputFalse when acquired already, InputOtherAppHasFocus for a foreground device
// while the window lacks the focus, InputInvalidParam without a data format
int32_t AcquireInputDevice(InputDevice* device);
// InputFalse when it was not acquired
int32_t UnacquireInputDevice(InputDevice* device);
// reads the joysticks' current state into the buffers
int32_t PollInputDevice(InputDevice* device);
// count: in the capacity of buffer, out the number of elements taken (oldest first).
// InputFalse when elements were lost to a full buffer since the last read.
int32_t GetInputDeviceData(InputDevice* device, InputDeviceData* buffer, int& count);

// The mouse stays with the window while a button is held, even outside it.
void CaptureMouse(uint64_t window);
void ReleaseMouseCapture();
bool IsMouseCaptured();
}
