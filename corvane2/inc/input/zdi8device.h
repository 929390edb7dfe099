#pragma once
//------------------------------------------------------------------------------
//  zDI8Device: one attached input device as the platform's input layer gives
//  it, with its names, kind and counts. Owned by the DirectInput server's
//  device list; the platform device is released with it.
//------------------------------------------------------------------------------
#include "util/znode.h"
#include "util/zstring.h"

namespace platform
{
struct InputDevice;
}

class zDI8Device : public zNode
{
public:
    enum Type
    {
        Keyboard = 1,
        Mouse = 2,
        Joystick = 3,
    };

    // takes the platform device (owned from now on); the counts must not be negative
    zDI8Device(platform::InputDevice* dev, const char* instName, const char* prodName, int type, int numAxes,
               int numButtons, int numPovs);
    // unacquires and releases the platform device; must be out of its list
    ~zDI8Device();

    platform::InputDevice* GetDevice() const { return this->device; }
    const zString& GetInstanceName() const { return this->instanceName; }
    const zString& GetProductName() const { return this->productName; }
    int GetType() const { return this->type; }
    int GetNumAxes() const { return this->numAxes; }
    int GetNumButtons() const { return this->numButtons; }
    int GetNumPovs() const { return this->numPovs; }

private:
    platform::InputDevice* device;  // owned
    zString instanceName;
    zString productName;
    int type;
    int numAxes;
    int numButtons;
    int numPovs;
};
