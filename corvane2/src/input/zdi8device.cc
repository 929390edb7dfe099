/*
 * Owns one opened platform input device, keeps its names, type and numbers of axes, buttons and
 * povs, and gives it back when destroyed.
 */
#include "input/zdi8device.h"

#include "kernel/zassert.h"
#include "platform/input/input.h"

zDI8Device::zDI8Device(platform::InputDevice* dev, const char* instName, const char* prodName, int type,
                       int numAxes, int numButtons, int numPovs) :
    device(dev),
    instanceName(instName),
    productName(prodName),
    type(type),
    numAxes(numAxes),
    numButtons(numButtons),
    numPovs(numPovs)
{
    int num = numAxes;
    z_assert(num >= 0);
    num = numButtons;
    z_assert(num >= 0);
    num = numPovs;
    z_assert(num >= 0);
}

zDI8Device::~zDI8Device()
{
    if (this->device)
    {
        // The device is unacquired first, while the pointer is still valid; the release ends its
        // use.
        platform::UnacquireInputDevice(this->device);
        platform::ReleaseInputDevice(this->device);
        this->device = nullptr;
    }
}
