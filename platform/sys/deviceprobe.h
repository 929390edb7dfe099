#pragma once
//------------------------------------------------------------------------------
//  Start-up probes: can this machine draw and play sound at all. Each probe
//  makes the device and gives it up at once. A graphics probe that succeeds
//  keeps the video system (the display connection) up until the main window
//  takes it over, so that nothing between the probe and the window can make
//  the display go away.
//------------------------------------------------------------------------------

namespace platform
{
// A GL 3.3 core context on a hidden window.
bool ProbeGraphicsDevice();
// Gives up the video system a successful graphics probe kept (once; nothing when none is
// kept). platform::CreateMainWindow calls it once its own hold on the video system is in
// place; a program that makes no window after its probe calls it itself.
void ReleaseGraphicsProbeHold();
// The default audio output device.
bool ProbeAudioDevice();

// Tests put a probe of their own in place of the real one; null restores the real one.
using DeviceProbe = bool (*)();
void SetGraphicsProbe(DeviceProbe probe);
void SetAudioProbe(DeviceProbe probe);
}
