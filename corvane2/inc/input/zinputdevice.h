#pragma once
//------------------------------------------------------------------------------
//  zInputDevice: an engine input device. It reads the data of one platform
//  device (zDI8Device) during the DirectInput server's Trigger, between
//  BeginFrame and EndFrame, turns it into input events and publishes its
//  channels under "/sys/share/input/devs". Owned by the server's device list.
//------------------------------------------------------------------------------
#include "util/znode.h"

class zDI8Device;
class zDI8Server;
class zKernelServer;
class zRoot;

class zInputDevice : public zNode
{
public:
    // kernel server and input server must exist
    zInputDevice(zKernelServer* ks, zDI8Server* is, int devId, int numAxes, int numButtons, int numPovs);
    // frees the value store; the device must be out of its list
    virtual ~zInputDevice();

    //--- what a device kind adds ------------------------------------------------------
    // publishes the channels in dir ("/sys/share/input/devs")
    virtual void Export(zRoot* dir);
    virtual void BeginFrame();
    virtual void OnAxis(int axis, int value);
    virtual void OnButton(int btnNum, bool pressed);
    virtual void OnPov(int pov, int value);
    virtual void EndFrame();

    //--- channel and event helpers ----------------------------------------------------
    // a channel value in the kernel's current object
    virtual void ExportAxis(int id, const char* chnName, int axis);
    virtual void ExportButton(int id, const char* chnName, int button);
    virtual void PutAxisEvent(int id, int axis, float value);
    virtual void PutButtonDownEvent(int id, int button);
    virtual void PutButtonUpEvent(int id, int button);
    // a button edge when an axis part starts or stops being positive
    virtual void PutButtonFromAxis(int id, int button, float oldValue, float newValue);

    //--- the platform device read -------------------------------------------------------
    void SetDIDevice(zDI8Device* dev) { this->diDevice = dev; }
    zDI8Device* GetDIDevice() const { return this->diDevice; }
    int GetDevId() const { return this->devId; }
    int GetNumAxes() const { return this->numAxes; }
    int GetNumButtons() const { return this->numButtons; }
    int GetNumPovs() const { return this->numPovs; }

    //--- value store ---------------------------------------------------------------------
    // count zeroed values; once
    void SetNumValues(int s);
    int GetNumValues() const { return this->numValues; }
    float GetValue(int index) const;
    void SetValue(int index, float value);

protected:
    zKernelServer* kernelServer;  // not owned
    zDI8Server* inputServer;      // the owner; not owned
    zDI8Device* diDevice;         // not owned; the server's
    int devId;
    int numAxes;
    int numButtons;
    int numPovs;
    int numValues;
    float* valueStore;  // owned
};
