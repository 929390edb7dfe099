/*
 * Opens the input devices through DirectInput 8 and passes their data on as axis, button and pov
 * calls. The constructor enumerates the hardware: each device that opens is kept as a zDI8Device
 * in diDevices, and keyboards and mice also get a zInputDevice in inputDevices that points back to
 * it. Trigger then binds the devices to a changed window, reads each one's data and hands it to
 * the matching input device, between BeginFrame and EndFrame. The window handle must stand in
 * /sys/env/hwnd before the first device is added.
 */
#include "input/zdi8server.h"

#include "input/zdi8device.h"
#include "input/zkeyboarddevice.h"
#include "input/zrelmousedevice.h"
#include "kernel/zassert.h"
#include "kernel/zenv.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "platform/input/input.h"

z_implement_class(zdi8server, zDI8Server, "zinputserver", nullptr)

namespace
{
// Non-exclusive leaves the devices usable by other programs; foreground means that they can be
// acquired only while our window is active. AddDevice and Trigger share these flags so that a new
// window gets the same treatment as the first.
const int coopFlags = platform::InputNonExclusive | platform::InputForeground | platform::InputNoWinKey;
// Both the buffer size asked of mice and joysticks and the length of the array in Trigger, so one
// read can take a full buffer.
const int bufferElements = 128;

struct ErrorName
{
    uint32_t code;
    const char* name;
};

// Holds one name for each code, though DirectInput gives several names to some values. 0x80070005,
// for example, is also the general access-denied error, so a logged name may be a sibling of the
// one meant.
const ErrorName errorNames[] = {
    {0x00000000, "DI_OK"},
    {0x00000001, "DI_BUFFEROVERFLOW"},
    {0x00000002, "DI_POLLEDDEVICE"},
    {0x00000003, "DI_DOWNLOADSKIPPED"},
    {0x00000004, "DI_EFFECTRESTARTED"},
    {0x00000008, "DI_TRUNCATED"},
    {0x0000000B, "DI_SETTINGSNOTSAVED"},
    {0x0000000C, "DI_TRUNCATEDANDRESTARTED"},
    {0x00000013, "DI_WRITEPROTECT"},
    {0x8000000A, "E_PENDING"},
    {0x80004001, "DIERR_UNSUPPORTED"},
    {0x80004002, "DIERR_NOINTERFACE"},
    {0x80004003, "E_POINTER"},
    {0x80004005, "DIERR_GENERIC"},
    {0x80040110, "DIERR_NOAGGREGATION"},
    {0x80040154, "DIERR_DEVICENOTREG"},
    {0x80040201, "DIERR_DEVICEFULL"},
    {0x80040202, "DIERR_MOREDATA"},
    {0x80040203, "DIERR_NOTDOWNLOADED"},
    {0x80040204, "DIERR_HASEFFECTS"},
    {0x80040205, "DIERR_NOTEXCLUSIVEACQUIRED"},
    {0x80040206, "DIERR_INCOMPLETEEFFECT"},
    {0x80040207, "DIERR_NOTBUFFERED"},
    {0x80040208, "DIERR_EFFECTPLAYING"},
    {0x80040209, "DIERR_UNPLUGGED"},
    {0x8004020A, "DIERR_REPORTFULL"},
    {0x8004020B, "DIERR_MAPFILEFAIL"},
    {0x80070002, "DIERR_NOTFOUND"},
    {0x80070005, "DIERR_HANDLEEXISTS"},
    {0x80070006, "E_HANDLE"},
    {0x8007000C, "DIERR_NOTACQUIRED"},
    {0x8007000E, "DIERR_OUTOFMEMORY"},
    {0x80070015, "DIERR_NOTINITIALIZED"},
    {0x8007001E, "DIERR_INPUTLOST"},
    {0x80070057, "DIERR_INVALIDPARAM"},
    {0x80070077, "DIERR_BADDRIVERVER"},
    {0x800700AA, "DIERR_ACQUIRED"},
    {0x8007047E, "DIERR_OLDDIRECTINPUTVERSION"},
    {0x80070481, "DIERR_BETADIRECTINPUTVERSION"},
    {0x800704DF, "DIERR_ALREADYINITIALIZED"},
};

// Follows the HRESULT rule: the top bit marks failure, which makes the signed value negative.
// 0x80004005 fails, while 1 is still a success with a remark.
bool Succeeded(int32_t r)
{
    return r >= 0;
}
}

//------------------------------------------------------------------------------
zDI8Server::zDI8Server() :
    refDevs("/sys/share/input/devs"),
    refHwnd("/sys/env/hwnd"),
    di8(nullptr),
    hwnd(0),
    numKeyboards(0),
    numMice(0)
{
    if (!this->InitDirectInput())
    {
        FatalError("zDI8Server: Could not initialize DirectInput8!\n");
    }
}

zDI8Server::~zDI8Server()
{
    this->ShutdownDirectInput();
}

// Gives "UNKNOWN" for a code not in the table, never null, so the result can go straight into a
// format string.
const char* zDI8Server::GetErrorName(int32_t result)
{
    for (const ErrorName& e : errorNames)
    {
        if (e.code == uint32_t(result))
        {
            return e.name;
        }
    }
    return "UNKNOWN";
}

//------------------------------------------------------------------------------
bool zDI8Server::InitDirectInput()
{
    const int32_t r = platform::CreateInputSystem(this->di8);
    if (!Succeeded(r))
    {
        LogPrintf("zDI8Server: DirectInput8Create() failed with '%s'!\n", GetErrorName(r));
        return false;
    }
    z_assert(this->di8);
    if (!this->InitDevices())
    {
        LogPrintf("zDI8Server: Failed to initialize DInput devices!\n");
        return false;
    }
    return true;
}

bool zDI8Server::InitDevices()
{
    z_assert(this->di8);
    // The step function fills diDevices during this call, and the loop below relies on the list
    // being complete.
    const int32_t r = platform::EnumInputDevices(this->di8, EnumDeviceStep, this);
    if (!Succeeded(r))
    {
        LogPrintf("zDI8Server: EnumDevices() failed with '%s'\n", GetErrorName(r));
        return false;
    }

    zRoot* devs = this->refDevs.get();
    for (zDI8Device* d = static_cast<zDI8Device*>(this->diDevices.GetHead()); d;
         d = static_cast<zDI8Device*>(d->GetSucc()))
    {
        zInputDevice* dev = nullptr;
        if (d->GetType() == zDI8Device::Keyboard)
        {
            // Keyboards and mice are numbered apart, each from 0 in the order of enumeration: two
            // mice become 0 and 1 whatever keyboards lie between them.
            dev = new zKeyboardDevice(zKernelServer::Instance(), this, this->numKeyboards++, 0, d->GetNumButtons(), 0);
        }
        else if (d->GetType() == zDI8Device::Mouse)
        {
            dev = new zRelMouseDevice(zKernelServer::Instance(), this, this->numMice++, d->GetNumAxes(),
                                      d->GetNumButtons(), 0);
        }
        if (dev)
        {
            // The link by which Trigger finds the input device that belongs to a piece of
            // hardware.
            dev->SetDIDevice(d);
            dev->Export(devs);
            this->inputDevices.AddTail(dev);
        }
    }
    return true;
}

bool zDI8Server::EnumDeviceStep(const platform::InputDeviceInstance& inst, void* user)
{
    // The result is dropped: a device that cannot be opened is logged in AddDevice, and the
    // enumeration still hears true and goes on to the next.
    static_cast<zDI8Server*>(user)->AddDevice(inst);
    return true;
}

// Opens one device and sets it up for reading. Until the zDI8Device exists, each failing path has
// to release diDev itself; from then on the zDI8Device owns it. Returns false only if the device
// could not be opened or asked for its capabilities.
bool zDI8Server::AddDevice(const platform::InputDeviceInstance& inst)
{
    platform::InputSystem* di8 = this->di8;
    z_assert(di8);
    int type = 0;
    platform::InputDataFormat format = platform::InputDataFormat::None;
    switch (inst.kind)
    {
        case platform::InputDeviceKind::Mouse:
            type = zDI8Device::Mouse;
            format = platform::InputDataFormat::Mouse;
            break;
        case platform::InputDeviceKind::Keyboard:
            type = zDI8Device::Keyboard;
            format = platform::InputDataFormat::Keyboard;
            break;
        case platform::InputDeviceKind::Joystick:
        case platform::InputDeviceKind::Gamepad:
            type = zDI8Device::Joystick;
            format = platform::InputDataFormat::Joystick;
            break;
    }

    platform::InputDevice* diDev = nullptr;
    int32_t r = platform::CreateInputDevice(di8, inst, diDev);
    if (!Succeeded(r))
    {
        LogPrintf("zDI8Server: Could not create device '%s': '%s'\n", inst.instanceName, GetErrorName(r));
        return false;
    }
    z_assert(diDev);
    platform::InputDeviceCaps caps;
    if (!Succeeded(platform::GetInputDeviceCaps(diDev, caps)))
    {
        LogPrintf("zDI8Server: GetCapabilities() failed!\n");
        platform::ReleaseInputDevice(diDev);
        return false;
    }
    zDI8Device* d = new zDI8Device(diDev, inst.instanceName, inst.productName, type, caps.axes, caps.buttons,
                                   caps.povs);
    this->diDevices.AddTail(d);

    const uint64_t hwnd = this->GetWindowHandle();
    // A failure here is only logged. The device stays in the list and is set up further.
    r = platform::SetInputCooperativeLevel(diDev, hwnd, coopFlags);
    if (!Succeeded(r))
    {
        LogPrintf("SetCooperativeLevel() failed on '%s' with '%s'\n", inst.instanceName, GetErrorName(r));
    }
    // Remembered so that Trigger can tell when the window has been replaced.
    this->hwnd = hwnd;

    // Format, buffer size and axis mode have to be set before the device is acquired, as
    // DirectInput refuses these changes on an acquired device.
    platform::SetInputDataFormat(diDev, format);
    if (type == zDI8Device::Mouse)
    {
        platform::SetInputBufferSize(diDev, bufferElements);
        // Relative mode makes the mouse report movement since the last report, whereas the
        // joystick below reports its position.
        platform::SetInputAxisMode(diDev, platform::InputAxisMode::Relative);
    }
    else if (type == zDI8Device::Joystick)
    {
        platform::SetInputBufferSize(diDev, bufferElements);
        platform::SetInputAxisMode(diDev, platform::InputAxisMode::Absolute);
        // DirectInput counts both in ten-thousandths of the way from the centre to the end of the
        // axis: the first 2.5 percent read as centred, and full deflection is reached at 99.99
        // percent.
        platform::SetInputDeadZone(diDev, 250);
        platform::SetInputSaturation(diDev, 9999);
    }
    // keyboards get no buffer: keys come from window messages
    platform::AcquireInputDevice(diDev);
    return true;
}

uint64_t zDI8Server::GetWindowHandle()
{
    // A missing variable and one without a handle both give 0, which the assert below catches.
    zEnv* env = this->refHwnd.check();
    const uint64_t hwnd = (env && env->HasHandle()) ? env->GetHandle() : 0;
    z_assert2(hwnd, "/sys/env/hwnd is NULL -- perhaps zWin32WindowHandler::OpenWindow() has not been called.");
    return hwnd;
}

// Lets go of the devices before the input system that created them. RemHead unlinks each node
// before it is deleted, because a node still in a list asserts in its destructor.
void zDI8Server::ShutdownDirectInput()
{
    z_assert(this->di8);
    while (zDI8Device* d = static_cast<zDI8Device*>(this->diDevices.RemHead()))
    {
        delete d;
    }
    while (zInputDevice* dev = static_cast<zInputDevice*>(this->inputDevices.RemHead()))
    {
        delete dev;
    }
    platform::DestroyInputSystem(this->di8);
    this->di8 = nullptr;
}

//------------------------------------------------------------------------------
void zDI8Server::Trigger()
{
    const uint64_t newHwnd = this->GetWindowHandle();
    // Devices are bound to a window, so a new window needs a new binding. DirectInput does not
    // change the cooperative level of an acquired device, hence the unacquire; the read loop below
    // acquires it again in this same call.
    if (newHwnd != this->hwnd)
    {
        this->hwnd = newHwnd;
        for (zDI8Device* d = static_cast<zDI8Device*>(this->diDevices.GetHead()); d;
             d = static_cast<zDI8Device*>(d->GetSucc()))
        {
            platform::InputDevice* diDev = d->GetDevice();
            z_assert(diDev);
            platform::UnacquireInputDevice(diDev);
            const int32_t r = platform::SetInputCooperativeLevel(diDev, newHwnd, coopFlags);
            if (!Succeeded(r))
            {
                LogPrintf("SetCooperativeLevel() failed on '%s' with '%s'\n", d->GetInstanceName().Get(),
                          GetErrorName(r));
            }
        }
    }

    for (zInputDevice* dev = static_cast<zInputDevice*>(this->inputDevices.GetHead()); dev;
         dev = static_cast<zInputDevice*>(dev->GetSucc()))
    {
        // All devices begin before any data is handed out and end after all of it, so a device can
        // gather the reports of a whole frame.
        dev->BeginFrame();
    }

    platform::InputDeviceData data[bufferElements];
    for (zDI8Device* d = static_cast<zDI8Device*>(this->diDevices.GetHead()); d;
         d = static_cast<zDI8Device*>(d->GetSucc()))
    {
        platform::InputDevice* diDev = d->GetDevice();
        // Acquiring on every call brings a device back after the window was inactive. InputFalse
        // means that it was acquired already; on other results the device is left out for this
        // frame.
        const int32_t r = platform::AcquireInputDevice(diDev);
        if (r != platform::InputOk && r != platform::InputFalse)
        {
            continue;
        }
        platform::PollInputDevice(diDev);
        // Goes in as the room in the array and comes back as the number of entries read.
        int count = bufferElements;
        if (!Succeeded(platform::GetInputDeviceData(diDev, data, count)))
        {
            continue;
        }
        for (zInputDevice* dev = static_cast<zInputDevice*>(this->inputDevices.GetHead()); dev;
             dev = static_cast<zInputDevice*>(dev->GetSucc()))
        {
            if (dev->GetDIDevice() != d)
            {
                continue;
            }
            for (int i = 0; i < count; i++)
            {
                const uint32_t ofs = data[i].offset;
                const int value = int(data[i].data);
                // DirectInput sets the high bit of the low byte while a button is down. It has
                // meaning for buttons only; axes and povs use value.
                const bool pressed = 0 != (data[i].data & 0x80);
                switch (d->GetType())
                {
                    case zDI8Device::Keyboard:
                        // The offset is the scan code, which starts at 1 for Escape, so Escape
                        // becomes button 0.
                        dev->OnButton(int(ofs) - 1, pressed);
                        break;
                    case zDI8Device::Mouse:
                        // Offsets into the DirectInput mouse state: three axes of four bytes, then
                        // eight buttons of one byte. Offset 8, the wheel, becomes axis 2, and
                        // offset 13 becomes button 1.
                        if (ofs == 0 || ofs == 4 || ofs == 8)
                        {
                            dev->OnAxis(int(ofs / 4), value);
                        }
                        else if (ofs >= 12 && ofs <= 19)
                        {
                            dev->OnButton(int(ofs) - 12, pressed);
                        }
                        break;
                    case zDI8Device::Joystick:
                        // Offsets into the DirectInput joystick state. X, Y and Z become axes 0 to
                        // 2 and the Z rotation at 20 becomes axis 3. Povs take four bytes each
                        // from 32, so 36 is pov 1; buttons take one byte each from 48, so 50 is
                        // button 2. Other offsets are dropped.
                        if (ofs == 0 || ofs == 4 || ofs == 8)
                        {
                            dev->OnAxis(int(ofs / 4), value);
                        }
                        else if (ofs == 20)
                        {
                            dev->OnAxis(3, value);
                        }
                        else if (ofs >= 32 && ofs <= 44 && (ofs % 4) == 0)
                        {
                            dev->OnPov(int(ofs - 32) / 4, value);
                        }
                        else if (ofs >= 48 && ofs <= 63)
                        {
                            dev->OnButton(int(ofs) - 48, pressed);
                        }
                        break;
                    default:
                        break;
                }
            }
        }
    }

    for (zInputDevice* dev = static_cast<zInputDevice*>(this->inputDevices.GetHead()); dev;
         dev = static_cast<zInputDevice*>(dev->GetSucc()))
    {
        dev->EndFrame();
    }

    // Comes last, when the devices have finished their frame and put out what events they had.
    zInputServer::Trigger();
}
