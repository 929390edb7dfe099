#pragma once
//------------------------------------------------------------------------------
//  The graphics system: the adapters (displays), what they can do, which
//  formats they take, and device creation.
//
//  CreateSystem opens SDL's video part and reads the GL limits once, on a
//  hidden probe window, so the engine can choose its feature set and formats
//  before any device exists. A device is a GL 3.3 core context on the
//  engine's window.
//
//  Tests replace what the machine reports (caps, desktop format, format
//  support, adapter count and identity) and make creation fail through
//  SetSystemOverrides; every System and Device made afterwards sees them.
//------------------------------------------------------------------------------
#include "platform/gfx/gfxtypes.h"

#include <memory>

namespace platform::gfx
{
class Device;

class System
{
public:
    ~System();

    int GetAdapterCount() const;
    Result GetAdapterIdentifier(int adapter, AdapterIdentifier& id) const;
    // the desktop's current mode of the adapter's display
    Result GetAdapterDisplayMode(int adapter, DisplayMode& mode) const;
    // the adapter's display rectangle on the desktop
    Result GetAdapterMonitorRect(int adapter, Rect& rect) const;
    Result GetDeviceCaps(int adapter, DeviceType type, Caps& caps) const;
    // Ok when a resource of the kind, format and usage can be made (adapterFormat: the display format)
    Result CheckDeviceFormat(int adapter, DeviceType type, Format adapterFormat, uint32_t usage,
                             ResourceType rtype, Format format) const;
    Result CheckDepthStencilMatch(int adapter, DeviceType type, Format adapterFormat, Format renderTargetFormat,
                                  Format depthStencilFormat) const;
    // samples 0 always passes; qualityLevels may be null
    Result CheckDeviceMultiSampleType(int adapter, DeviceType type, Format surfaceFormat, bool windowed,
                                      int samples, int* qualityLevels) const;
    // makes the device on params.deviceWindow; *device stays null on failure
    Result CreateDevice(int adapter, DeviceType type, uint32_t behaviourFlags, PresentParameters& params,
                        Device** device);

private:
    friend System* CreateSystem();
    System();
    struct Data;
    std::unique_ptr<Data> data;
};

// null when there is no video system or no GL 3.3 core context (the reason on standard error)
System* CreateSystem();

//--- test overrides -------------------------------------------------------------------
struct SystemOverrides
{
    bool failCreateSystem = false;              // CreateSystem returns null
    Result createDeviceResult = Result::Ok;     // anything else: CreateDevice fails with it
    bool overrideCaps = false;
    Caps caps;
    Format desktopFormat = Format::Unknown;     // Unknown: the real one
    int adapterCount = 0;                       // 0: the real count
    bool overrideIdentifier = false;
    AdapterIdentifier identifier;
    // formats refused by CheckDeviceFormat (any usage) and CheckDepthStencilMatch
    Format refusedFormats[8] = {};
    // formats refused only as render targets (usage with UsageRenderTarget)
    Format refusedRenderTargetFormats[8] = {};
    int maxSamples = -1;                        // -1: the real limit
};
// copies the overrides; null goes back to the machine's own answers
void SetSystemOverrides(const SystemOverrides* overrides);
}
