#include "input/zkeyboarddevice.h"

#include "kernel/zassert.h"

zKeyboardDevice::zKeyboardDevice(zKernelServer* ks, zDI8Server* is, int devId, int numAxes, int numButtons,
                                 int numPovs) :
    zInputDevice(ks, is, devId, numAxes, numButtons, numPovs)
{
    z_assert(0 == this->numAxes);
    z_assert(0 == this->numPovs);
}

void zKeyboardDevice::Export(zRoot* dir)
{
    z_assert(dir);
}

void zKeyboardDevice::OnButton(int btnNum, bool)
{
    z_assert((btnNum >= 0) && (btnNum < this->numButtons));
}
