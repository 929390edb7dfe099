#pragma once
//------------------------------------------------------------------------------
//  Start-up probes: can this machine draw and play sound at all. Each probe
//  makes the device and gives it up at once. A graphics probe that succeeds
//  keeps the video system (the display connection) up until the main window
//  takes it over, so that nothing between the probe and the window can make
//  the display go away.
//------------------------------------------------------------------------------
#include <string>

namespace platform
{
// A display (platform/window/videosystem.h), and on it a GL 3.3 core context on a hidden
// window. False when either is missing; noDisplay, when given, is then why there is no
// display (one line, as StartVideoSystem gives it), or empty when the display is there and
// the context is not (that reason is on standard error). A probe of a test's own finds the
// display.
bool ProbeGraphicsDevice(std::string* noDisplay = nullptr);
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
