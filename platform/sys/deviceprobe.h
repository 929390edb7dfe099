#pragma once
//------------------------------------------------------------------------------
//  Start-up probes: can this machine draw and play sound at all. Each probe
//  makes the device and gives it up at once.
//------------------------------------------------------------------------------

namespace platform
{
// A GL 3.3 core context on a hidden window.
bool ProbeGraphicsDevice();
// The default audio output device.
bool ProbeAudioDevice();

// Tests put a probe of their own in place of the real one; null restores the real one.
using DeviceProbe = bool (*)();
void SetGraphicsProbe(DeviceProbe probe);
void SetAudioProbe(DeviceProbe probe);
}
