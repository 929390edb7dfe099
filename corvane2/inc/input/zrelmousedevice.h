#pragma once
//------------------------------------------------------------------------------
//  zRelMouseDevice: a mouse's relative movement, wheel and buttons as the
//  input device "relmouse<n>" (device id RelMouse | n).
//
//  Each movement axis is split into a negative and a positive channel ("-x",
//  "+x") carrying the smoothed movement times the server's mouse factor, and
//  into button channels ("-xbtn", "+xbtn") that are down while their part
//  moves. The wheel gives a press and release of "-zbtn" or "+zbtn" per
//  notch. An axis that rests for a frame reports 0 on both channels.
//------------------------------------------------------------------------------
#include "input/zaxisfilter.h"
#include "input/zinputdevice.h"

class zRelMouseDevice : public zInputDevice
{
public:
    zRelMouseDevice(zKernelServer* ks, zDI8Server* is, int devId, int numAxes, int numButtons, int numPovs);

    void Export(zRoot* dir) override;
    void BeginFrame() override;
    void OnAxis(int axis, int value) override;
    void OnButton(int btnNum, bool pressed) override;
    void EndFrame() override;

    // RelMouse | devId
    int GetId() const;

private:
    // zero events for both parts of the axis, releases, stored parts 0
    void ResetAxis(int axis);

    bool xMoved;  // this frame
    bool yMoved;
    zAxisFilter xFilter;
    zAxisFilter yFilter;
};
