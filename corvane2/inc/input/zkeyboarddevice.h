#pragma once
//------------------------------------------------------------------------------
//  zKeyboardDevice: the keyboard as an input device. Keys reach the engine as
//  window messages, so this device publishes no channels and makes no events.
//------------------------------------------------------------------------------
#include "input/zinputdevice.h"

class zKeyboardDevice : public zInputDevice
{
public:
    // no axes and no POVs
    zKeyboardDevice(zKernelServer* ks, zDI8Server* is, int devId, int numAxes, int numButtons, int numPovs);

    void Export(zRoot* dir) override;
    void OnButton(int btnNum, bool pressed) override;
};
