#pragma once
//------------------------------------------------------------------------------
//  zDI8Server: the input server with the machine's input devices.
//
//  At construction it lists the attached keyboards, mice, joysticks and game
//  pads through the platform's input layer, sets each up for buffered,
//  non-exclusive foreground input on the window "/sys/env/hwnd" and wraps
//  keyboards and mice in engine input devices. Each Trigger reads every
//  device's buffered data and lets the engine devices turn it into events,
//  then does the input server's frame work. Only the relative mice produce
//  events; keys come from window messages, joysticks get no engine device.
//------------------------------------------------------------------------------
#include <cstdint>

#include "input/zinputserver.h"
#include "kernel/zref.h"
#include "util/zlist.h"

class zEnv;

namespace platform
{
struct InputSystem;
struct InputDeviceInstance;
}

class zDI8Server : public zInputServer
{
public:
    // the window must be open; no input layer at all is fatal
    zDI8Server();
    ~zDI8Server() override;

    // reads the devices, then the input server's frame work
    void Trigger() override;

    // the name of an input-layer result code; "UNKNOWN" for others
    static const char* GetErrorName(int32_t result);

    // the engine input devices, in creation order (zInputDevice nodes)
    const zList& GetInputDevices() const { return this->inputDevices; }

private:
    bool InitDirectInput();
    bool InitDevices();
    void ShutdownDirectInput();
    // one enumerated device: set up and listed, or logged and left out
    static bool EnumDeviceStep(const platform::InputDeviceInstance& inst, void* user);
    bool AddDevice(const platform::InputDeviceInstance& inst);
    // the handle in "/sys/env/hwnd"; asserted not null
    uint64_t GetWindowHandle();

    zAutoRef<zRoot> refDevs;   // "/sys/share/input/devs"
    zAutoRef<zEnv> refHwnd;    // "/sys/env/hwnd"
    platform::InputSystem* di8;  // owned
    zList diDevices;           // owned zDI8Devices, in enumeration order
    zList inputDevices;        // owned zInputDevices, in creation order
    uint64_t hwnd;             // the window the cooperative levels were set for
    int numKeyboards;
    int numMice;
};
