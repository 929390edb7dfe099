#pragma once
//------------------------------------------------------------------------------
//  DirectSound-style sound buffers over a software mixer: a device with a
//  primary format and one 3D listener, secondary buffers that are locked,
//  filled, played (once or looping), stopped and positioned, with volume,
//  frequency, pan and 3D parameters, and duplicates that share their data.
//
//  Rules of the layer:
//  - Results are HRESULT-style codes: 0 success, 1 "nothing to do", negative
//    a failure (the codes below).
//  - The default device plays through an SDL audio callback that mixes every
//    playing buffer (mixer.h) under the device lock; an offline device has no
//    output and mixes only when DsRender is called, which tests use to step
//    the play cursors exactly.
//  - A buffer with 3D control must be mono, as DirectSound demands.
//  - Lock hands out pointers into the buffer's own memory and holds the device
//    lock until Unlock, so the mixer never reads a half-written block.
//  - Main thread only, apart from the device's callback.
//------------------------------------------------------------------------------
#include <cstdint>

namespace platform
{
struct DsDevice;
struct DsBuffer;

enum : int32_t
{
    DsOk = 0,
    DsFalse = 1,
    DsFail = int32_t(0x80004005),
    DsInvalidParam = int32_t(0x80070057),
    DsOutOfMemory = int32_t(0x8007000E),
    DsNoDevice = int32_t(0x88780078),
    DsUnsupported = int32_t(0x80004001),
};

// buffer description flags
enum : uint32_t
{
    DsbCapsPrimary = 0x1,
    DsbCapsCtrl3D = 0x10,
    DsbCapsCtrlFrequency = 0x20,
    DsbCapsCtrlPan = 0x40,
    DsbCapsCtrlVolume = 0x80,
    DsbCapsCtrlFx = 0x200,
    DsbCapsGetCurrentPosition2 = 0x10000,
    DsbCapsMute3DAtMaxDistance = 0x20000,
    DsbCapsLocDefer = 0x40000,
};

// play flags and status bits
enum : uint32_t
{
    DsbPlayLooping = 0x1,
    DsbPlayTerminateByDistance = 0x10,
    DsbPlayTerminateByPriority = 0x20,
    DsbStatusPlaying = 0x1,
    DsbStatusBufferLost = 0x2,
    DsbStatusLooping = 0x4,
    DsbLockEntireBuffer = 0x2,
};

enum : int32_t
{
    DsbVolumeMax = 0,
    DsbVolumeMin = -10000,
};

struct DsFormat
{
    uint16_t formatTag = 1;  // PCM
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

struct DsBufferDesc
{
    uint32_t flags = 0;
    uint32_t bytes = 0;
    DsFormat format;
};

struct DsVector
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct Ds3DBuffer
{
    DsVector position, velocity;
    uint32_t insideConeAngle = 360, outsideConeAngle = 360;  // degrees
    DsVector coneOrientation{0.0f, 0.0f, 1.0f};
    int32_t coneOutsideVolume = 0;  // hundredths of a decibel
    float minDistance = 1.0f, maxDistance = 1.0e9f;
    uint32_t mode = 0;              // 0 normal, 1 head-relative, 2 disabled
};

// Doppler: a 3D buffer plays faster or slower by the speeds of the listener and the buffer
// along the line between them, against sound at DsSpeedOfSound metres per second (one distance
// unit is distanceFactor metres), scaled by the listener's dopplerFactor (0 no shift, 1 the real
// world). The shift is held within DsMaxDopplerShift either way, so a buffer at or beyond the
// speed of sound stays audible and finite. A head-relative buffer's velocity is relative to the
// listener already.
constexpr float DsSpeedOfSound = 343.3f;
constexpr float DsMaxDopplerShift = 4.0f;

struct Ds3DListener
{
    DsVector position, velocity;
    DsVector front{0.0f, 0.0f, 1.0f}, top{0.0f, 1.0f, 0.0f};
    float distanceFactor = 1.0f, rolloffFactor = 1.0f, dopplerFactor = 1.0f;
};

//--- device -------------------------------------------------------------------------------
// The default output device; DsNoDevice when the machine has none (platform::ProbeAudioDevice).
int32_t DsCreateDevice(DsDevice** device);
// A device without output at the given rate, mixed only by DsRender.
int32_t DsCreateOfflineDevice(uint32_t outputRate, DsDevice** device);
// Every buffer of the device must have been released before.
void DsReleaseDevice(DsDevice* device);
int32_t DsSetPrimaryFormat(DsDevice* device, int channels, int samplesPerSec, int bitsPerSample);
int32_t DsSetListener(DsDevice* device, const Ds3DListener& listener);
// Mixes numFrames stereo frames of every playing buffer into out and advances their cursors.
void DsRender(DsDevice* device, int16_t* out, int numFrames);
uint32_t DsGetOutputRate(DsDevice* device);

//--- buffers ------------------------------------------------------------------------------
// A silent buffer; the primary flag is refused (the device has no primary buffer to lock).
int32_t DsCreateBuffer(DsDevice* device, const DsBufferDesc& desc, DsBuffer** buffer);
// A second buffer playing the same memory with its own cursor, volume and 3D parameters.
int32_t DsDuplicateBuffer(DsBuffer* original, DsBuffer** duplicate);
void DsReleaseBuffer(DsBuffer* buffer);
uint32_t DsGetBufferSize(DsBuffer* buffer);
DsFormat DsGetFormat(DsBuffer* buffer);
// The bytes at offset (wrapping at the end: the second part); DsbLockEntireBuffer takes it all.
int32_t DsLock(DsBuffer* buffer, uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2,
               uint32_t* bytes2, uint32_t flags);
int32_t DsUnlock(DsBuffer* buffer);
int32_t DsPlay(DsBuffer* buffer, uint32_t priority, uint32_t flags);
int32_t DsStop(DsBuffer* buffer);
int32_t DsSetCurrentPosition(DsBuffer* buffer, uint32_t offset);
// The play cursor, and the write cursor a little ahead of it: what is safe to write from.
int32_t DsGetCurrentPosition(DsBuffer* buffer, uint32_t* play, uint32_t* write);
int32_t DsGetStatus(DsBuffer* buffer, uint32_t* status);
// Buffers are never lost here: DsFalse.
int32_t DsRestore(DsBuffer* buffer);
int32_t DsSetVolume(DsBuffer* buffer, int32_t volume);
int32_t DsGetVolume(DsBuffer* buffer, int32_t* volume);
// 0 restores the format's own rate
int32_t DsSetFrequency(DsBuffer* buffer, uint32_t frequency);
int32_t DsGetFrequency(DsBuffer* buffer, uint32_t* frequency);
int32_t DsSetPan(DsBuffer* buffer, int32_t pan);
// DsInvalidParam for a buffer without 3D control
int32_t DsSet3DParameters(DsBuffer* buffer, const Ds3DBuffer& params);

// linear gain of a volume in hundredths of a decibel (-10000 and below: 0)
float DsVolumeToGain(int32_t volume);
}
