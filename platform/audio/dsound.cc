/*
 * Implements a DirectSound-style buffer interface on top of a software mixer with SDL output. A
 * device lists its buffers, and each DsRender call turns the playing ones into mixer voices, mixes
 * them into 16-bit stereo and writes the advanced positions back. For a device with an output, SDL
 * drives DsRender through AudioCallback; an offline device is rendered by calling DsRender
 * directly. The device's mutex guards the state that rendering shares with the control functions,
 * and DsLock keeps holding it until DsUnlock. Releasing a device detaches its buffers, after which
 * functions that need a device return DsInvalidParam.
 */
#include "platform/audio/dsound.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/sdloutput.h"

// One sound buffer: its own play state and settings over sample memory that duplicates may share.
// The device pointer does not own the device and becomes null when the device is released first.
struct platform::DsBuffer
{
    DsDevice* device = nullptr;
    std::shared_ptr<std::vector<uint8_t>> data;  // shared with duplicates
    DsFormat format;
    uint32_t flags = 0;
    // The whole frame index sits in the upper 32 bits and the fraction in the lower 32, so frame
    // 1.5 is 0x180000000. The fraction carries over between DsRender calls, which keeps resampled
    // playback continuous.
    uint64_t position = 0;      // frames, 32.32 fixed point
    bool playing = false;
    bool looping = false;
    bool locked = false;
    int32_t volume = 0;
    int32_t pan = 0;
    uint32_t frequency = 0;     // 0: the format's rate
    Ds3DBuffer params3D;
};

struct platform::DsDevice
{
    // Recursive because DsLock leaves it held: the same thread may call other functions of this
    // device before DsUnlock, and they take the mutex again.
    std::recursive_mutex lock;
    SDL_AudioDeviceID output = 0;  // 0 for an offline device
    uint32_t outputRate = 44100;
    DsFormat primary;
    Ds3DListener listener;
    // Not owning: each buffer is freed by DsReleaseBuffer, which also takes it off this list.
    std::vector<DsBuffer*> buffers;
    std::vector<MixVoice> voices;  // scratch of DsRender
};

namespace platform
{
namespace
{
DsVector Sub(const DsVector& a, const DsVector& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

float Dot(const DsVector& a, const DsVector& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

DsVector Cross(const DsVector& a, const DsVector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Length(const DsVector& v)
{
    return std::sqrt(Dot(v, v));
}

// The fallback of 1 keeps the divisions by this value defined. Buffers made by DsCreateBuffer have
// a nonzero blockAlign already.
uint32_t FrameBytes(const DsBuffer* b)
{
    return b->format.blockAlign ? b->format.blockAlign : 1;
}

uint32_t Frames(const DsBuffer* b)
{
    return uint32_t(b->data->size() / FrameBytes(b));
}

// the left and right gains of a buffer: volume, pan, and for 3D buffers distance, cone and direction
void Gains(const DsDevice* device, const DsBuffer* b, float& left, float& right)
{
    const float volume = DsVolumeToGain(b->volume);
    left = volume;
    right = volume;
    // Pan only weakens the opposite side and never boosts the near one. A pan of 2000 leaves the
    // right gain alone and multiplies the left by DsVolumeToGain(-2000), which is 0.1.
    if (b->pan > 0)
    {
        left *= DsVolumeToGain(-b->pan);
    }
    else if (b->pan < 0)
    {
        right *= DsVolumeToGain(b->pan);
    }
    // Mode 2 turns 3D processing off for the buffer, so volume and pan alone decide its gains.
    if (!(b->flags & DsbCapsCtrl3D) || 2 == b->params3D.mode)
    {
        return;
    }
    const Ds3DListener& l = device->listener;
    // In mode 1 the position is already relative to the listener, so the listener's position is
    // not subtracted.
    const DsVector rel = (1 == b->params3D.mode) ? b->params3D.position : Sub(b->params3D.position, l.position);
    const float distance = Length(rel) * l.distanceFactor;
    // The lower bound avoids dividing 0 by 0 in the rolloff below when the minimum distance is 0.
    // The maximum is then raised to at least the minimum, because std::clamp needs its bounds in
    // order.
    const float minDist = std::max(b->params3D.minDistance, 1.0e-6f);
    const float maxDist = std::max(b->params3D.maxDistance, minDist);
    if ((b->flags & DsbCapsMute3DAtMaxDistance) && distance > maxDist)
    {
        left = right = 0.0f;
        return;
    }
    const float d = std::clamp(distance, minDist, maxDist);
    // Within the minimum distance the gain is 1; beyond it the gain falls off inversely until the
    // maximum distance, where it stays. With minimum 1, rolloff 1 and distance 4 it is 1 / (1 + 3)
    // = 0.25.
    float gain = minDist / (minDist + l.rolloffFactor * (d - minDist));
    // cone: full volume inside, the outside volume beyond, linear between
    const uint32_t inside = b->params3D.insideConeAngle, outside = b->params3D.outsideConeAngle;
    const float coneLength = Length(b->params3D.coneOrientation);
    // Two full-circle angles mean the buffer sounds equally in all directions. A zero distance or
    // a zero orientation has no angle to measure and would divide by zero below.
    if (!(inside >= 360 && outside >= 360) && distance > 0.0f && coneLength > 0.0f)
    {
        const float c = Dot(b->params3D.coneOrientation, DsVector{-rel.x, -rel.y, -rel.z}) / (coneLength * Length(rel));
        // The cone angles span the whole opening, so the angle off the axis is doubled before
        // comparing. Clamping the cosine keeps rounding errors from handing acos a value outside
        // its domain.
        const float angle = std::acos(std::clamp(c, -1.0f, 1.0f)) * 2.0f * 180.0f / float(M_PI);
        const float outsideGain = DsVolumeToGain(b->params3D.coneOutsideVolume);
        if (angle > float(outside))
        {
            gain *= outsideGain;
        }
        else if (angle > float(inside) && outside > inside)
        {
            // With inside 90, outside 180 and a listener 60 degrees off the axis, the doubled
            // angle is 120 and t is 30 / 90. An outside gain of 0.1 then gives the factor 1 + (1 /
            // 3) * (0.1 - 1) = 0.7.
            const float t = (angle - float(inside)) / float(outside - inside);
            gain *= 1.0f + t * (outsideGain - 1.0f);
        }
    }
    // equal-power pan from the direction to the listener's right
    float p = 0.0f;
    // With top (0, 1, 0) and front (0, 0, 1) this gives (1, 0, 0). The order of the operands
    // matters: swapping them would exchange left and right.
    const DsVector rightAxis = Cross(l.top, l.front);
    const float rightLength = Length(rightAxis);
    if (distance > 0.0f && rightLength > 0.0f)
    {
        p = std::clamp(Dot(rel, rightAxis) / (Length(rel) * rightLength), -1.0f, 1.0f);
    }
    // The factor sqrt(2) makes a centred source keep its gain: at p = 0 both sides get sqrt(0.5) *
    // sqrt(2) = 1. At p = 1 the left is silent and the right gets about 1.414, so the summed power
    // stays the same.
    left *= gain * std::sqrt((1.0f - p) * 0.5f) * float(M_SQRT2);
    right *= gain * std::sqrt((1.0f + p) * 0.5f) * float(M_SQRT2);
}

// the factor on a buffer's playback rate from the Doppler effect: 1 without motion along the line
double DopplerShift(const DsDevice* device, const DsBuffer* b)
{
    const Ds3DListener& l = device->listener;
    if (!(b->flags & DsbCapsCtrl3D) || 2 == b->params3D.mode || !(l.dopplerFactor > 0.0f) ||
        !(l.distanceFactor > 0.0f))
    {
        return 1.0;
    }
    const bool headRelative = (1 == b->params3D.mode);
    const DsVector rel = headRelative ? b->params3D.position : Sub(b->params3D.position, l.position);
    const float length = Length(rel);
    if (!(length > 0.0f))
    {
        return 1.0;  // no line between them to move along
    }
    // speeds in metres per second: the listener's towards the buffer, the buffer's towards the listener
    const double scale = double(l.dopplerFactor) * double(l.distanceFactor) / double(length);
    // The vector rel points from the listener to the buffer, so a positive dot product means the
    // listener approaches. The buffer approaches when it moves against rel, hence the minus sign
    // below. Dividing by the length, which is part of scale, leaves only the speed along the line.
    const double listenerSpeed = headRelative ? 0.0 : double(Dot(l.velocity, rel)) * scale;
    const double sourceSpeed = -double(Dot(b->params3D.velocity, rel)) * scale;
    const double c = DsSpeedOfSound;
    const double maxShift = DsMaxDopplerShift;
    // a buffer closing at or beyond the speed of sound would divide by zero or turn the sign
    const double shift = std::max(c + listenerSpeed, 0.0) / std::max(c - sourceSpeed, c / maxShift);
    // Velocities that are infinite or not a number can reach this point, and std::clamp would let
    // a NaN through into the mixer step.
    if (!std::isfinite(shift))
    {
        return 1.0;
    }
    // A listener approaching a still buffer at half the speed of sound gives 1.5 before this
    // limit. One fleeing faster than sound gives 0, which is raised to 1 / maxShift so that
    // playback still advances.
    return std::clamp(shift, 1.0 / maxShift, maxShift);
}

// SDL calls this on its audio thread and gives the length in bytes. A stereo frame of 16-bit
// samples takes 4 bytes, so 4096 bytes ask for 1024 frames.
void SDLCALL AudioCallback(void* userdata, Uint8* stream, int len)
{
    DsDevice* device = static_cast<DsDevice*>(userdata);
    DsRender(device, reinterpret_cast<int16_t*>(stream), len / 4);
}
}

float DsVolumeToGain(int32_t volume)
{
    // The lowest volume means true silence, which the power formula would only approach.
    if (volume <= DsbVolumeMin)
    {
        return 0.0f;
    }
    // Volumes count hundredths of a decibel: -2000 is -20 dB and gives 0.1, and about -602 gives
    // 0.5. Positive values are treated as 0, so the result never exceeds 1.
    return std::pow(10.0f, float(std::min(volume, 0)) / 2000.0f);
}

//------------------------------------------------------------------------------
int32_t DsCreateDevice(DsDevice** device)
{
    if (!device)
    {
        return DsInvalidParam;
    }
    *device = nullptr;
    DsDevice* d = new DsDevice;
    // The device itself is the callback's userdata, so it has to exist before the output opens and
    // must outlive it. When opening fails it is deleted and the caller's pointer stays null.
    d->output = OpenStereoOutput(AudioCallback, d, d->outputRate);
    if (0 == d->output)
    {
        delete d;
        return DsNoDevice;
    }
    *device = d;
    return DsOk;
}

// The output id stays 0, so no callback runs and time advances only as the caller asks DsRender
// for frames.
int32_t DsCreateOfflineDevice(uint32_t outputRate, DsDevice** device)
{
    if (!device || 0 == outputRate)
    {
        return DsInvalidParam;
    }
    *device = new DsDevice;
    (*device)->outputRate = outputRate;
    return DsOk;
}

void DsReleaseDevice(DsDevice* device)
{
    if (!device)
    {
        return;
    }
    // The output closes first because its callback uses the device, including the buffer list
    // walked below.
    CloseStereoOutput(device->output);
    // buffers left behind lose their device rather than dangle
    for (DsBuffer* b : device->buffers)
    {
        b->device = nullptr;
    }
    delete device;
}

int32_t DsSetPrimaryFormat(DsDevice* device, int channels, int samplesPerSec, int bitsPerSample)
{
    if (!device || channels < 1 || samplesPerSec <= 0 || (bitsPerSample != 8 && bitsPerSample != 16))
    {
        return DsInvalidParam;
    }
    std::lock_guard<std::recursive_mutex> guard(device->lock);
    device->primary.channels = uint16_t(channels);
    device->primary.samplesPerSec = uint32_t(samplesPerSec);
    device->primary.bitsPerSample = uint16_t(bitsPerSample);
    // Two channels of 16 bits give 4 bytes per frame, and at 44100 frames per second that makes
    // 176400 bytes per second.
    device->primary.blockAlign = uint16_t(channels * bitsPerSample / 8);
    device->primary.avgBytesPerSec = device->primary.blockAlign * uint32_t(samplesPerSec);
    return DsOk;
}

int32_t DsSetListener(DsDevice* device, const Ds3DListener& listener)
{
    if (!device)
    {
        return DsInvalidParam;
    }
    std::lock_guard<std::recursive_mutex> guard(device->lock);
    device->listener = listener;
    return DsOk;
}

uint32_t DsGetOutputRate(DsDevice* device)
{
    return device ? device->outputRate : 0;
}

// Mixes the next numFrames frames into out. The lock is held from building the voices to writing
// them back, so voice i belongs to buffer i throughout.
void DsRender(DsDevice* device, int16_t* out, int numFrames)
{
    std::lock_guard<std::recursive_mutex> guard(device->lock);
    device->voices.resize(device->buffers.size());
    for (size_t i = 0; i < device->buffers.size(); i++)
    {
        DsBuffer* b = device->buffers[i];
        MixVoice& v = device->voices[i];
        // The voices are reused between calls, so each is reset first; a stopped buffer then
        // leaves nothing but an idle voice in its slot.
        v = MixVoice();
        v.playing = b->playing;
        if (!b->playing)
        {
            continue;
        }
        v.data = b->data->data();
        v.frames = Frames(b);
        v.channels = b->format.channels;
        v.bitsPerSample = b->format.bitsPerSample;
        v.position = b->position;
        // The step is how far the source position moves per output frame. A buffer frequency of 0
        // falls back to the rate of its format.
        v.step = MixStep(b->frequency ? b->frequency : b->format.samplesPerSec, device->outputRate);
        const double shift = DopplerShift(device, b);
        // Skipping a shift of exactly 1 leaves the integer step untouched by the conversion to
        // double and back.
        if (1.0 != shift)
        {
            v.step = uint64_t(double(v.step) * shift);
        }
        v.looping = b->looping;
        Gains(device, b, v.gainLeft, v.gainRight);
    }
    MixVoices(device->voices.data(), int(device->voices.size()), out, numFrames);
    for (size_t i = 0; i < device->buffers.size(); i++)
    {
        DsBuffer* b = device->buffers[i];
        // Only buffers that entered the mix are written back; a stopped one keeps its position, so
        // a later DsPlay resumes there.
        if (b->playing)
        {
            b->position = device->voices[i].position;
            b->playing = device->voices[i].playing;
            if (!b->playing)
            {
                b->position = 0;  // a buffer that played to its end starts over
            }
        }
    }
}

//------------------------------------------------------------------------------
int32_t DsCreateBuffer(DsDevice* device, const DsBufferDesc& desc, DsBuffer** buffer)
{
    if (!device || !buffer)
    {
        return DsInvalidParam;
    }
    *buffer = nullptr;
    const DsFormat& f = desc.format;
    // The blockAlign test ties the frame size to channels and bits, for example 4 for 16-bit
    // stereo. It also guarantees a nonzero divisor below, and the size test guarantees at least
    // one whole frame, so the buffer size is never 0.
    if ((desc.flags & DsbCapsPrimary) || f.formatTag != 1 || f.channels < 1 || f.channels > 2 ||
        (f.bitsPerSample != 8 && f.bitsPerSample != 16) || f.samplesPerSec == 0 ||
        f.blockAlign != f.channels * f.bitsPerSample / 8 || desc.bytes < f.blockAlign)
    {
        return DsInvalidParam;
    }
    if ((desc.flags & DsbCapsCtrl3D) && f.channels != 1)
    {
        return DsInvalidParam;
    }
    DsBuffer* b = new DsBuffer;
    b->device = device;
    b->format = f;
    b->flags = desc.flags;
    // whole frames only, silent: 128 for unsigned 8-bit samples
    const uint32_t bytes = desc.bytes - desc.bytes % f.blockAlign;
    b->data = std::make_shared<std::vector<uint8_t>>(bytes, uint8_t(8 == f.bitsPerSample ? 128 : 0));
    std::lock_guard<std::recursive_mutex> guard(device->lock);
    // The buffer joins the list only once it is complete, since from here on the audio thread can
    // see it.
    device->buffers.push_back(b);
    *buffer = b;
    return DsOk;
}

int32_t DsDuplicateBuffer(DsBuffer* original, DsBuffer** duplicate)
{
    if (!original || !duplicate || !original->device)
    {
        return DsInvalidParam;
    }
    DsBuffer* b = new DsBuffer;
    b->device = original->device;
    // Only the pointer is copied: samples written through either buffer are heard in both, and the
    // memory lives until the last sharer is released. Play position and playing state are not
    // taken over, so the duplicate starts stopped at frame 0.
    b->data = original->data;
    b->format = original->format;
    b->flags = original->flags;
    b->volume = original->volume;
    b->pan = original->pan;
    b->frequency = original->frequency;
    std::lock_guard<std::recursive_mutex> guard(b->device->lock);
    b->device->buffers.push_back(b);
    *duplicate = b;
    return DsOk;
}

void DsReleaseBuffer(DsBuffer* buffer)
{
    if (!buffer)
    {
        return;
    }
    // The buffer leaves the list under the lock and is deleted after the guard has ended, so a
    // running mix never touches freed memory. Without a device there is no list to leave.
    if (buffer->device)
    {
        std::lock_guard<std::recursive_mutex> guard(buffer->device->lock);
        auto& list = buffer->device->buffers;
        list.erase(std::remove(list.begin(), list.end(), buffer), list.end());
        // A buffer released between DsLock and DsUnlock still holds one level of the recursive
        // mutex. This gives that level back and the guard gives back its own; otherwise the audio
        // thread would wait forever. It has to run on the thread that called DsLock.
        if (buffer->locked)
        {
            buffer->device->lock.unlock();
        }
    }
    delete buffer;
}

uint32_t DsGetBufferSize(DsBuffer* buffer)
{
    return buffer ? uint32_t(buffer->data->size()) : 0;
}

DsFormat DsGetFormat(DsBuffer* buffer)
{
    return buffer ? buffer->format : DsFormat();
}

// Gives direct access to the sample memory as one or two parts. On success the device's mutex
// stays held, which stalls the mixing of all its buffers, so keep the span short and call DsUnlock
// on the same thread. Locking a buffer twice is refused.
int32_t DsLock(DsBuffer* buffer, uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2,
               uint32_t* bytes2, uint32_t flags)
{
    if (!buffer || !buffer->device || !part1 || !bytes1 || buffer->locked)
    {
        return DsInvalidParam;
    }
    const uint32_t size = uint32_t(buffer->data->size());
    if (flags & DsbLockEntireBuffer)
    {
        offset = 0;
        bytes = size;
    }
    if (offset >= size || bytes > size || 0 == bytes)
    {
        return DsInvalidParam;
    }
    buffer->device->lock.lock();
    buffer->locked = true;
    uint8_t* base = buffer->data->data();
    *part1 = base + offset;
    // A span running past the end wraps to the start. With size 1000, offset 800 and 500 bytes,
    // part 1 has 200 bytes from 800 and part 2 has 300 from the start.
    const uint32_t first = std::min(bytes, size - offset);
    *bytes1 = first;
    if (part2)
    {
        *part2 = (first < bytes) ? base : nullptr;
    }
    if (bytes2)
    {
        *bytes2 = bytes - first;
    }
    return DsOk;
}

int32_t DsUnlock(DsBuffer* buffer)
{
    if (!buffer || !buffer->device || !buffer->locked)
    {
        return DsInvalidParam;
    }
    // The flag is cleared while the mutex is still held; this unlock matches the lock taken in
    // DsLock.
    buffer->locked = false;
    buffer->device->lock.unlock();
    return DsOk;
}

// Playback continues from the current position, so starting over needs DsSetCurrentPosition first.
// On a buffer that already plays, only the looping flag can change.
int32_t DsPlay(DsBuffer* buffer, uint32_t, uint32_t flags)
{
    if (!buffer || !buffer->device)
    {
        return DsInvalidParam;
    }
    std::lock_guard<std::recursive_mutex> guard(buffer->device->lock);
    buffer->playing = true;
    buffer->looping = (0 != (flags & DsbPlayLooping));
    return DsOk;
}

int32_t DsStop(DsBuffer* buffer)
{
    if (!buffer || !buffer->device)
    {
        return DsInvalidParam;
    }
    std::lock_guard<std::recursive_mutex> guard(buffer->device->lock);
    buffer->playing = false;
    return DsOk;
}

int32_t DsSetCurrentPosition(DsBuffer* buffer, uint32_t offset)
{
    if (!buffer || !buffer->device || offset >= buffer->data->size())
    {
        return DsInvalidParam;
    }
    std::lock_guard<std::recursive_mutex> guard(buffer->device->lock);
    // The byte offset is rounded down to a whole frame: offset 10 with 4-byte frames becomes frame
    // 2, and the fraction is cleared.
    buffer->position = uint64_t(offset / FrameBytes(buffer)) << 32;
    return DsOk;
}

int32_t DsGetCurrentPosition(DsBuffer* buffer, uint32_t* play, uint32_t* write)
{
    if (!buffer || !buffer->device)
    {
        return DsInvalidParam;
    }
    std::lock_guard<std::recursive_mutex> guard(buffer->device->lock);
    const uint32_t size = uint32_t(buffer->data->size());
    const uint32_t playBytes = uint32_t(buffer->position >> 32) * FrameBytes(buffer) % size;
    if (play)
    {
        *play = playBytes;
    }
    if (write)
    {
        // the mixer may already hold about 10 ms beyond the play cursor
        const uint32_t rate = buffer->frequency ? buffer->frequency : buffer->format.samplesPerSec;
        // At 44100 frames per second with 4-byte frames the lead is 441 * 4 = 1764 bytes. A
        // stopped buffer has no lead, so both cursors agree.
        const uint32_t lead = buffer->playing ? (rate / 100) * FrameBytes(buffer) : 0;
        *write = (playBytes + lead) % size;
    }
    return DsOk;
}

int32_t DsGetStatus(DsBuffer* buffer, uint32_t* status)
{
    if (!buffer || !buffer->device || !status)
    {
        return DsInvalidParam;
    }
    std::lock_guard<std::recursive_mutex> guard(buffer->device->lock);
    *status = (buffer->playing ? uint32_t(DsbStatusPlaying) : 0u) | ((buffer->playing && buffer->looping) ? uint32_t(DsbStatusLooping) : 0u);
    return DsOk;
}

// The samples live in ordinary memory that does not get lost, so there is nothing to restore.
int32_t DsRestore(DsBuffer* buffer)
{
    return buffer ? DsFalse : DsInvalidParam;
}

int32_t DsSetVolume(DsBuffer* buffer, int32_t volume)
{
    // Out-of-range volumes are rejected rather than clamped, as are buffers created without the
    // volume control flag.
    if (!buffer || !buffer->device || !(buffer->flags & DsbCapsCtrlVolume) || volume > DsbVolumeMax ||
        volume < DsbVolumeMin)
    {
        return DsInvalidParam;
    }
    std::lock_guard<std::recursive_mutex> guard(buffer->device->lock);
    buffer->volume = volume;
    return DsOk;
}

int32_t DsGetVolume(DsBuffer* buffer, int32_t* volume)
{
    if (!buffer || !volume)
    {
        return DsInvalidParam;
    }
    *volume = buffer->volume;
    return DsOk;
}

int32_t DsSetFrequency(DsBuffer* buffer, uint32_t frequency)
{
    if (!buffer || !buffer->device || !(buffer->flags & DsbCapsCtrlFrequency) || frequency > 200000)
    {
        return DsInvalidParam;
    }
    std::lock_guard<std::recursive_mutex> guard(buffer->device->lock);
    // Storing 0 returns the buffer to the rate of its format, which DsGetFrequency then reports
    // instead of 0.
    buffer->frequency = frequency;
    return DsOk;
}

int32_t DsGetFrequency(DsBuffer* buffer, uint32_t* frequency)
{
    if (!buffer || !frequency)
    {
        return DsInvalidParam;
    }
    *frequency = buffer->frequency ? buffer->frequency : buffer->format.samplesPerSec;
    return DsOk;
}

int32_t DsSetPan(DsBuffer* buffer, int32_t pan)
{
    if (!buffer || !buffer->device || !(buffer->flags & DsbCapsCtrlPan) || pan < -10000 || pan > 10000)
    {
        return DsInvalidParam;
    }
    std::lock_guard<std::recursive_mutex> guard(buffer->device->lock);
    buffer->pan = pan;
    return DsOk;
}

int32_t DsSet3DParameters(DsBuffer* buffer, const Ds3DBuffer& params)
{
    if (!buffer || !buffer->device || !(buffer->flags & DsbCapsCtrl3D))
    {
        return DsInvalidParam;
    }
    std::lock_guard<std::recursive_mutex> guard(buffer->device->lock);
    // The values are stored unchecked and take effect at the next DsRender, where Gains and
    // DopplerShift handle zero distances and bounds out of order.
    buffer->params3D = params;
    return DsOk;
}
}
