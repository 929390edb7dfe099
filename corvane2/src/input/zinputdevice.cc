/*
 * Common base of the input devices that zDI8Server feeds. The server calls the hooks, which do
 * nothing here, and a derived device overrides those it needs. For its output it has helpers that
 * queue events on the server and others that publish its channels as zenv variables. A store of
 * floats, sized once through SetNumValues, lets it keep values between calls.
 */
#include "input/zinputdevice.h"

#include "input/zdi8server.h"
#include "kernel/zassert.h"
#include "kernel/zenv.h"
#include "kernel/zkernelserver.h"

#include <cstdio>

namespace
{
// Takes a fresh event from the server, fills it and links it only when it is complete.
void PutEvent(zDI8Server* is, int type, int id, int index, float value)
{
    zInputEvent* ie = is->NewEvent();
    z_assert(ie);
    ie->SetType(type);
    ie->SetDeviceId(id);
    ie->SetIndex(index);
    ie->SetAxisValue(value);
    is->LinkEvent(ie);
}
}

zInputDevice::zInputDevice(zKernelServer* ks, zDI8Server* is, int devId, int numAxes, int numButtons,
                           int numPovs) :
    kernelServer(ks),
    inputServer(is),
    diDevice(nullptr),
    devId(devId),
    numAxes(numAxes),
    numButtons(numButtons),
    numPovs(numPovs),
    numValues(0),
    valueStore(nullptr)
{
    z_assert(this->kernelServer);
    z_assert(this->inputServer);
}

zInputDevice::~zInputDevice()
{
    delete[] this->valueStore;
    this->valueStore = nullptr;
    // the node's own destructor asserts that the device left its list
}

//------------------------------------------------------------------------------
void zInputDevice::Export(zRoot*)
{
}

void zInputDevice::BeginFrame()
{
}

void zInputDevice::OnAxis(int, int)
{
}

void zInputDevice::OnButton(int, bool)
{
}

void zInputDevice::OnPov(int, int)
{
}

void zInputDevice::EndFrame()
{
}

//------------------------------------------------------------------------------
void zInputDevice::ExportAxis(int id, const char* chnName, int axis)
{
    z_assert(chnName);
    char value[64];
    // Describes the event that drives the channel, in text such as "devid=0 type=N axis=1", N
    // being the number of the event type. Three ints of at most 11 characters and 18 characters of
    // text fit well into the 64 bytes.
    std::snprintf(value, sizeof(value), "devid=%d type=%d axis=%d", id, int(zInputEvent::AxisMove), axis);
    static_cast<zEnv*>(this->kernelServer->New("zenv", chnName))->SetS(value);
}

void zInputDevice::ExportButton(int id, const char* chnName, int button)
{
    z_assert(chnName);
    char value[64];
    // Names only the press; the release has an event type of its own.
    std::snprintf(value, sizeof(value), "devid=%d type=%d btn=%d", id, int(zInputEvent::ButtonDown), button);
    static_cast<zEnv*>(this->kernelServer->New("zenv", chnName))->SetS(value);
}

void zInputDevice::PutAxisEvent(int id, int axis, float value)
{
    PutEvent(this->inputServer, zInputEvent::AxisMove, id, axis, value);
}

void zInputDevice::PutButtonDownEvent(int id, int button)
{
    PutEvent(this->inputServer, zInputEvent::ButtonDown, id, button, 0.0f);
}

void zInputDevice::PutButtonUpEvent(int id, int button)
{
    PutEvent(this->inputServer, zInputEvent::ButtonUp, id, button, 0.0f);
}

// Makes button events out of an axis that works as a button, from its last and its new value. 0 to
// 0.5 sends a press, 0.5 to 0.8 sends nothing, and 0.8 to 0 sends the release, so holding the axis
// does not repeat the press.
void zInputDevice::PutButtonFromAxis(int id, int button, float oldValue, float newValue)
{
    if (newValue > 0.0f && oldValue == 0.0f)
    {
        this->PutButtonDownEvent(id, button);
    }
    else if (newValue <= 0.0f && oldValue > 0.0f)
    {
        this->PutButtonUpEvent(id, button);
    }
}

//------------------------------------------------------------------------------
void zInputDevice::SetNumValues(int s)
{
    z_assert(s > 0);
    // The store can be sized only once; a second call would leak the first array.
    z_assert(0 == this->valueStore);
    this->numValues = s;
    // The trailing brackets set all values to 0, which PutButtonFromAxis takes as not pressed.
    this->valueStore = new float[s]();
}

float zInputDevice::GetValue(int index) const
{
    // Before SetNumValues has run numValues is 0, so every index fails here.
    z_assert((index >= 0) && (index < this->numValues));
    z_assert(this->valueStore);
    return this->valueStore[index];
}

void zInputDevice::SetValue(int index, float value)
{
    z_assert((index >= 0) && (index < this->numValues));
    z_assert(this->valueStore);
    this->valueStore[index] = value;
}
