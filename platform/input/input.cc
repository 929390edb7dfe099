/*
 * Turns SDL events into per-device queues of input elements that the caller reads at its own pace.
 * CreateInputSystem installs WatchEvents as an SDL event watch; it runs as events are posted and
 * hands them to each acquired, buffered device, whose kind picks the translator that ends in
 * AppendEvent. The caller creates a device, sets its data format and buffer size, acquires it, and
 * then drains the queue through GetInputDeviceData. The system's mutex guards the device list and
 * the queues, since events may be posted from another thread. Losing acquisition, by request or by
 * loss of focus, discards what was not yet read.
 */
#include "platform/input/input.h"

#include <SDL.h>
#include <cmath>
#include <cstdio>
#include <deque>
#include <mutex>
#include <vector>

namespace platform
{
// One opened device, listed in its system from creation until ReleaseInputDevice. The watcher
// writes the queue, overflow flag and mouse positions, so they are touched under the system's
// lock.
struct InputDevice
{
    InputSystem* system = nullptr;
    InputDeviceKind kind = InputDeviceKind::Keyboard;
    // Stays -1 for the keyboard and the mouse; JoystickEvent compares it with the event's sender.
    SDL_JoystickID joystickId = -1;
    SDL_Joystick* joystick = nullptr;  // owned; open while the device lives
    InputDeviceCaps caps;
    InputDataFormat format = InputDataFormat::None;
    InputAxisMode axisMode = InputAxisMode::Absolute;
    int bufferSize = 0;
    uint64_t window = 0;
    int coopFlags = 0;
    // Dead zone and saturation are fractions of the half range in ten-thousandths; the defaults 0
    // and 10000 leave the axis unscaled.
    int deadZone = 0;
    int saturation = 10000;
    bool acquired = false;
    // Set when an element was dropped; cleared by the next successful read or by losing
    // acquisition.
    bool overflow = false;
    // Number of the last element queued; it keeps counting across acquisitions.
    uint32_t sequence = 0;
    std::deque<InputDeviceData> buffer;
    int mouseX = 0;  // positions of the absolute axis mode
    int mouseY = 0;
    int mouseZ = 0;
};

// Its address is the watcher's user pointer, so it must stay alive until the watch is removed.
struct InputSystem
{
    std::mutex lock;  // the device list and buffers: the watcher runs on the poster's thread
    std::vector<InputDevice*> devices;
    // Seeded once at creation, then kept up to date by the window events in WatchEvents.
    bool focused = false;
    bool joysticks = false;  // the joystick subsystem started
};

namespace
{
// The joystick limits keep the element offsets apart: 8 axes of 4 bytes fill 0 to 31, 4 hats fill
// 32 to 47, and 32 buttons fill 48 to 79.
enum
{
    KeyboardId = 0,
    MouseId = 1,
    FirstJoystickId = 2,  // + the joystick's instance id
    MaxJoystickAxes = 8,
    MaxJoystickPovs = 4,
    MaxJoystickButtons = 32,
    MouseButtons = 5,
    MouseAxes = 3,
    WheelDelta = 120,
};

bool captured = false;

// Queues one element; the caller holds the system's lock. A full queue keeps its old elements and
// drops the new one. With a buffer size of 2, three events leave two elements and set overflow.
void AppendEvent(InputDevice* dev, uint32_t offset, uint32_t data, uint32_t timeStamp)
{
    if (int(dev->buffer.size()) >= dev->bufferSize)
    {
        dev->overflow = true;
        return;
    }
    InputDeviceData d;
    d.offset = offset;
    d.data = data;
    d.timeStamp = timeStamp;
    // Counted only after the capacity check, so a dropped element leaves no gap in the numbers;
    // the overflow flag alone tells of the loss.
    d.sequence = ++dev->sequence;
    dev->buffer.push_back(d);
}

// Expects the lock to be held. Emptying the queue here means a later acquisition starts without
// stale elements, and that the buffer size, which changes only while unacquired, never falls below
// the queue's length.
void LoseAcquisition(InputDevice* dev)
{
    dev->acquired = false;
    dev->buffer.clear();
    dev->overflow = false;
}

// SDL numbers the middle button before the right one, while the element offsets want right as 1
// and middle as 2. Other buttons give -1, which the caller skips.
int MouseButton(Uint8 sdlButton)
{
    switch (sdlButton)
    {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

// One motion event can yield two elements, x then y, with the same time stamp but successive
// sequence numbers. Negative values travel as two's complement: a movement of -3 is stored as
// 0xFFFFFFFD.
void MouseEvent(InputDevice* dev, const SDL_Event& ev)
{
    const bool rel = (dev->axisMode == InputAxisMode::Relative);
    const uint32_t t = ev.common.timestamp;
    switch (ev.type)
    {
        case SDL_MOUSEMOTION:
            // The positions advance in both axis modes and even when the queue is full, so an
            // absolute element after an overflow or a mode change still carries the full sum.
            dev->mouseX += ev.motion.xrel;
            dev->mouseY += ev.motion.yrel;
            if (ev.motion.xrel != 0)
            {
                AppendEvent(dev, 0, uint32_t(rel ? ev.motion.xrel : dev->mouseX), t);
            }
            if (ev.motion.yrel != 0)
            {
                AppendEvent(dev, 4, uint32_t(rel ? ev.motion.yrel : dev->mouseY), t);
            }
            break;
        case SDL_MOUSEWHEEL:
        {
            int y = ev.wheel.y;
            // A flipped wheel reports the opposite sign, so it is turned back first: y of -1
            // becomes 1 and is queued as 120.
            if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            {
                y = -y;
            }
            if (y != 0)
            {
                dev->mouseZ += y * WheelDelta;
                AppendEvent(dev, 8, uint32_t(rel ? y * WheelDelta : dev->mouseZ), t);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        {
            const int b = MouseButton(ev.button.button);
            if (b >= 0)
            {
                AppendEvent(dev, uint32_t(12 + b), ev.type == SDL_MOUSEBUTTONDOWN ? 0x80u : 0u, t);
            }
            break;
        }
        default:
            break;
    }
}

void KeyboardEvent(InputDevice* dev, const SDL_Event& ev)
{
    if (ev.type != SDL_KEYDOWN && ev.type != SDL_KEYUP)
    {
        return;
    }
    const int sc = int(ev.key.keysym.scancode);
    // Drops auto-repeat and the unknown scancode 0, and keeps the offset below the button count
    // reported in the caps.
    if (ev.key.repeat || sc <= 0 || sc >= dev->caps.buttons)
    {
        return;
    }
    AppendEvent(dev, uint32_t(sc), ev.type == SDL_KEYDOWN ? 0x80u : 0u, ev.common.timestamp);
}

// Maps SDL's -32768..32767 to 0..65535, rescaling the part between dead zone and saturation to the
// full half range. With dead zone 2000 and saturation 9000, 16383 gives about 0.5, then (0.5 -
// 0.2) / 0.7 = 0.4286, and the result is 46810.
uint32_t JoystickAxis(const InputDevice* dev, Sint16 value)
{
    // The half step makes the range symmetric: -32768 becomes exactly -1 and 32767 exactly 1.
    const double n = (double(value) + 0.5) / 32767.5;
    double a = std::fabs(n);
    const double dz = dev->deadZone / 10000.0;
    const double sat = dev->saturation / 10000.0;
    if (a <= dz)
    {
        a = 0.0;
    }
    else if (a >= sat)
    {
        a = 1.0;
    }
    else
    {
        // Reached only when dz < a < sat, so the divisor is positive even if the dead zone was set
        // at or above the saturation.
        a = (a - dz) / (sat - dz);
    }
    // Inside the dead zone this is 32767.5, which rounds to 32768, the resting value.
    const double pos = 32767.5 + (n < 0.0 ? -a : a) * 32767.5;
    long v = std::lround(pos);
    if (v < 0)
    {
        v = 0;
    }
    if (v > 65535)
    {
        v = 65535;
    }
    return uint32_t(v);
}

uint32_t HatToPov(Uint8 hat)
{
    switch (hat)
    {
        case SDL_HAT_UP: return 0;
        case SDL_HAT_RIGHTUP: return 4500;
        case SDL_HAT_RIGHT: return 9000;
        case SDL_HAT_RIGHTDOWN: return 13500;
        case SDL_HAT_DOWN: return 18000;
        case SDL_HAT_LEFTDOWN: return 22500;
        case SDL_HAT_LEFT: return 27000;
        case SDL_HAT_LEFTUP: return 31500;
        default: return 0xFFFFFFFFu;
    }
}

// The watcher offers every joystick's events to each joystick device, hence the test of the
// sender's id. Controls beyond the clipped caps are ignored, as their offsets would run into the
// next group.
void JoystickEvent(InputDevice* dev, const SDL_Event& ev)
{
    const uint32_t t = ev.common.timestamp;
    switch (ev.type)
    {
        case SDL_JOYAXISMOTION:
            if (ev.jaxis.which == dev->joystickId && ev.jaxis.axis < dev->caps.axes)
            {
                AppendEvent(dev, uint32_t(4 * ev.jaxis.axis), JoystickAxis(dev, ev.jaxis.value), t);
            }
            break;
        case SDL_JOYHATMOTION:
            if (ev.jhat.which == dev->joystickId && ev.jhat.hat < dev->caps.povs)
            {
                AppendEvent(dev, uint32_t(32 + 4 * ev.jhat.hat), HatToPov(ev.jhat.value), t);
            }
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            if (ev.jbutton.which == dev->joystickId && ev.jbutton.button < dev->caps.buttons)
            {
                AppendEvent(dev, uint32_t(48 + ev.jbutton.button), ev.type == SDL_JOYBUTTONDOWN ? 0x80u : 0u, t);
            }
            break;
        default:
            break;
    }
}

// Runs on the thread that posts the event and takes the lock itself, so code here must not cause
// SDL events while holding that lock. SDL ignores the return value of a watch.
int SDLCALL WatchEvents(void* user, SDL_Event* ev)
{
    InputSystem* system = static_cast<InputSystem*>(user);
    std::lock_guard<std::mutex> guard(system->lock);
    if (ev->type == SDL_WINDOWEVENT)
    {
        if (ev->window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        {
            system->focused = true;
        }
        else if (ev->window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        {
            system->focused = false;
            for (InputDevice* dev : system->devices)
            {
                // Background devices keep their acquisition and their queue when focus goes away.
                if (dev->acquired && (dev->coopFlags & InputForeground))
                {
                    LoseAcquisition(dev);
                }
            }
        }
        return 0;
    }
    for (InputDevice* dev : system->devices)
    {
        if (!dev->acquired || dev->bufferSize <= 0)
        {
            continue;
        }
        switch (dev->kind)
        {
            case InputDeviceKind::Keyboard: KeyboardEvent(dev, *ev); break;
            case InputDeviceKind::Mouse: MouseEvent(dev, *ev); break;
            case InputDeviceKind::Joystick:
            case InputDeviceKind::Gamepad: JoystickEvent(dev, *ev); break;
        }
    }
    return 0;
}

// Taking the array by reference lets sizeof see all 260 bytes; longer names are cut to 259
// characters plus the terminator, and null becomes an empty name.
void CopyName(char (&dst)[260], const char* src)
{
    std::snprintf(dst, sizeof(dst), "%s", src ? src : "");
}

InputDataFormat FormatOf(InputDeviceKind kind)
{
    switch (kind)
    {
        case InputDeviceKind::Keyboard: return InputDataFormat::Keyboard;
        case InputDeviceKind::Mouse: return InputDataFormat::Mouse;
        default: return InputDataFormat::Joystick;
    }
}
}

//------------------------------------------------------------------------------
int32_t CreateInputSystem(InputSystem*& out)
{
    out = nullptr;
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
    {
        std::fprintf(stderr, "platform: cannot start the event system: %s\n", SDL_GetError());
        return InputGeneric;
    }
    InputSystem* system = new InputSystem;
    // without joystick support the keyboard and the mouse still work
    system->joysticks = (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0);
    if (system->joysticks)
    {
        SDL_JoystickEventState(SDL_ENABLE);
    }
    // The watcher sees only later focus changes, so a window that already has the focus must be
    // noticed here.
    system->focused = (nullptr != SDL_GetKeyboardFocus());
    // Added last because the watcher may run on another thread from this point on.
    SDL_AddEventWatch(WatchEvents, system);
    out = system;
    return InputOk;
}

void DestroyInputSystem(InputSystem* system)
{
    if (!system)
    {
        return;
    }
    // The watch goes first, as it holds the pointer that is deleted below.
    SDL_DelEventWatch(WatchEvents, system);
    if (system->joysticks)
    {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    }
    delete system;
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// The same record is refilled for each call, so step must copy what it wants to keep. Stopping
// early still counts as success.
int32_t EnumInputDevices(InputSystem* system, bool (*step)(const InputDeviceInstance& inst, void* user), void* user)
{
    if (!system || !step)
    {
        return InputInvalidParam;
    }
    InputDeviceInstance inst;
    inst.kind = InputDeviceKind::Keyboard;
    inst.id = KeyboardId;
    CopyName(inst.instanceName, "Keyboard");
    CopyName(inst.productName, "Keyboard");
    if (!step(inst, user))
    {
        return InputOk;
    }
    inst.kind = InputDeviceKind::Mouse;
    inst.id = MouseId;
    CopyName(inst.instanceName, "Mouse");
    CopyName(inst.productName, "Mouse");
    if (!step(inst, user))
    {
        return InputOk;
    }
    if (!system->joysticks)
    {
        return InputOk;
    }
    const int n = SDL_NumJoysticks();
    for (int i = 0; i < n; i++)
    {
        const char* name = SDL_JoystickNameForIndex(i);
        inst.kind = SDL_IsGameController(i) ? InputDeviceKind::Gamepad : InputDeviceKind::Joystick;
        inst.id = FirstJoystickId + SDL_JoystickGetDeviceInstanceID(i);
        CopyName(inst.instanceName, name ? name : "Joystick");
        CopyName(inst.productName, name ? name : "Joystick");
        if (!step(inst, user))
        {
            break;
        }
    }
    return InputOk;
}

int32_t CreateInputDevice(InputSystem* system, const InputDeviceInstance& inst, InputDevice*& out)
{
    out = nullptr;
    if (!system)
    {
        return InputInvalidParam;
    }
    InputDevice* dev = new InputDevice;
    dev->system = system;
    dev->kind = inst.kind;
    if (inst.id == KeyboardId)
    {
        dev->kind = InputDeviceKind::Keyboard;
        dev->caps.buttons = SDL_NUM_SCANCODES;
    }
    else if (inst.id == MouseId)
    {
        dev->kind = InputDeviceKind::Mouse;
        dev->axisMode = InputAxisMode::Relative;
        dev->caps.axes = MouseAxes;
        dev->caps.buttons = MouseButtons;
    }
    else
    {
        // SDL's device index can shift as joysticks come and go, so the index is looked up again
        // from the instance id in the listing.
        int index = -1;
        const int n = system->joysticks ? SDL_NumJoysticks() : 0;
        for (int i = 0; i < n && index < 0; i++)
        {
            if (FirstJoystickId + SDL_JoystickGetDeviceInstanceID(i) == inst.id)
            {
                index = i;
            }
        }
        dev->joystick = (index >= 0) ? SDL_JoystickOpen(index) : nullptr;
        if (!dev->joystick)
        {
            delete dev;
            return InputNotFound;
        }
        dev->joystickId = SDL_JoystickInstanceID(dev->joystick);
        dev->caps.axes = SDL_min(SDL_JoystickNumAxes(dev->joystick), int(MaxJoystickAxes));
        dev->caps.buttons = SDL_min(SDL_JoystickNumButtons(dev->joystick), int(MaxJoystickButtons));
        dev->caps.povs = SDL_min(SDL_JoystickNumHats(dev->joystick), int(MaxJoystickPovs));
    }
    // The device joins the list only once it is filled in, so the watcher never meets a half-built
    // one.
    std::lock_guard<std::mutex> guard(system->lock);
    system->devices.push_back(dev);
    out = dev;
    return InputOk;
}

void ReleaseInputDevice(InputDevice* device)
{
    if (!device)
    {
        return;
    }
    InputSystem* system = device->system;
    {
        // Unlisting under the lock comes before closing and deleting; afterwards the watcher can
        // no longer reach the device.
        std::lock_guard<std::mutex> guard(system->lock);
        for (size_t i = 0; i < system->devices.size(); i++)
        {
            if (system->devices[i] == device)
            {
                system->devices.erase(system->devices.begin() + long(i));
                break;
            }
        }
    }
    if (device->joystick)
    {
        SDL_JoystickClose(device->joystick);
    }
    delete device;
}

int32_t GetInputDeviceCaps(InputDevice* device, InputDeviceCaps& caps)
{
    if (!device)
    {
        return InputInvalidParam;
    }
    caps = device->caps;
    return InputOk;
}

int32_t SetInputCooperativeLevel(InputDevice* device, uint64_t window, int flags)
{
    if (!device)
    {
        return InputInvalidParam;
    }
    const bool fg = (flags & InputForeground) != 0;
    const bool bg = (flags & InputBackground) != 0;
    const bool ex = (flags & InputExclusive) != 0;
    const bool nex = (flags & InputNonExclusive) != 0;
    // Exactly one flag of each pair must be set: foreground with exclusive (0x05) passes, while
    // both or neither of a pair is refused.
    if (fg == bg || ex == nex)
    {
        return InputInvalidParam;
    }
    if (fg && 0 == window)
    {
        return InputBadHandle;
    }
    std::lock_guard<std::mutex> guard(device->system->lock);
    device->window = window;
    device->coopFlags = flags;
    return InputOk;
}

int32_t SetInputDataFormat(InputDevice* device, InputDataFormat format)
{
    // FormatOf never yields None, so a format once set can be replaced but not cleared.
    if (!device || format != FormatOf(device->kind))
    {
        return InputInvalidParam;
    }
    std::lock_guard<std::mutex> guard(device->system->lock);
    if (device->acquired)
    {
        return InputGeneric;
    }
    device->format = format;
    return InputOk;
}

int32_t SetInputBufferSize(InputDevice* device, int elements)
{
    if (!device || elements < 0)
    {
        return InputInvalidParam;
    }
    std::lock_guard<std::mutex> guard(device->system->lock);
    if (device->acquired)
    {
        return InputGeneric;
    }
    device->bufferSize = elements;
    return InputOk;
}

int32_t SetInputAxisMode(InputDevice* device, InputAxisMode mode)
{
    if (!device)
    {
        return InputInvalidParam;
    }
    std::lock_guard<std::mutex> guard(device->system->lock);
    device->axisMode = mode;
    return InputOk;
}

namespace
{
// a joystick's dead zone or saturation, in ten-thousandths
int32_t SetJoystickRange(InputDevice* device, int InputDevice::*field, int value)
{
    if (!device || value < 0 || value > 10000)
    {
        return InputInvalidParam;
    }
    if (device->kind != InputDeviceKind::Joystick && device->kind != InputDeviceKind::Gamepad)
    {
        return InputUnsupported;
    }
    std::lock_guard<std::mutex> guard(device->system->lock);
    device->*field = value;
    return InputOk;
}
}

int32_t SetInputDeadZone(InputDevice* device, int deadZone)
{
    return SetJoystickRange(device, &InputDevice::deadZone, deadZone);
}

int32_t SetInputSaturation(InputDevice* device, int saturation)
{
    return SetJoystickRange(device, &InputDevice::saturation, saturation);
}

int32_t AcquireInputDevice(InputDevice* device)
{
    if (!device)
    {
        return InputInvalidParam;
    }
    std::lock_guard<std::mutex> guard(device->system->lock);
    if (device->format == InputDataFormat::None)
    {
        return InputInvalidParam;
    }
    if (device->acquired)
    {
        return InputFalse;
    }
    // This applies only to devices with the foreground flag; one whose cooperative level was never
    // set has no flags and is acquired regardless of focus.
    if ((device->coopFlags & InputForeground) && !device->system->focused)
    {
        return InputOtherAppHasFocus;
    }
    device->acquired = true;
    return InputOk;
}

int32_t UnacquireInputDevice(InputDevice* device)
{
    if (!device)
    {
        return InputInvalidParam;
    }
    std::lock_guard<std::mutex> guard(device->system->lock);
    if (!device->acquired)
    {
        return InputFalse;
    }
    LoseAcquisition(device);
    return InputOk;
}

int32_t PollInputDevice(InputDevice* device)
{
    if (!device)
    {
        return InputInvalidParam;
    }
    // The lock is deliberately not held here: the update posts events, WatchEvents then locks the
    // same non-recursive mutex on this thread, and holding it would deadlock.
    if (device->joystick)
    {
        // the state changes come back through the event watch
        SDL_JoystickUpdate();
        return InputOk;
    }
    return InputFalse;
}

int32_t GetInputDeviceData(InputDevice* device, InputDeviceData* buffer, int& count)
{
    if (!device || !buffer || count < 0)
    {
        return InputInvalidParam;
    }
    std::lock_guard<std::mutex> guard(device->system->lock);
    if (device->bufferSize <= 0)
    {
        count = 0;
        return InputNotBuffered;
    }
    if (!device->acquired)
    {
        count = 0;
        return InputNotAcquired;
    }
    int n = 0;
    // Takes at most count elements and leaves the rest: with 5 queued and a count of 3, this read
    // returns 3 and the next one 2.
    while (n < count && !device->buffer.empty())
    {
        buffer[n++] = device->buffer.front();
        device->buffer.pop_front();
    }
    count = n;
    // A loss is reported once, together with whatever elements were read, and even when count is
    // 0.
    const bool lost = device->overflow;
    device->overflow = false;
    return lost ? InputFalse : InputOk;
}

void CaptureMouse(uint64_t)
{
    // Video drivers without capture (offscreen) refuse; the state is kept all the same.
    SDL_CaptureMouse(SDL_TRUE);
    captured = true;
}

void ReleaseMouseCapture()
{
    // Without a recorded capture SDL is not called, so extra releases do nothing.
    if (captured)
    {
        SDL_CaptureMouse(SDL_FALSE);
        captured = false;
    }
}

bool IsMouseCaptured()
{
    return captured;
}
}
