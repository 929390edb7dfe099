/*
 * Drives DirectSound for the audio server: it opens the device, forwards listener data, passes
 * sound calls on to the sounds, and services streams and volume changes at the end of each frame.
 * If no device can be initialized, the server still counts as open but noSoundDevice turns the
 * frame and sound calls into early returns. Sounds and resources are created through the resource
 * server, and their buffers come from the sound manager held here, so they have to be unloaded
 * before it is deleted.
 */
#include "audio3/zdsoundserver3.h"

#include "audio3/dsutil.h"
#include "audio3/zdsound3.h"
#include "audio3/zdsoundresource.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "kernel/ztimeserver.h"
#include "resource/zresourceserver.h"
#include "zsoundresult.h"

z_implement_class(zdsoundserver3, zDSoundServer3, "zaudioserver3", nullptr)

namespace
{
const uint32_t PriorityCooperativeLevel = 2;
const double StreamServicePeriod = 0.02;
}

//------------------------------------------------------------------------------
zDSoundServer3::zDSoundServer3() :
    soundManager(nullptr),
    refHwnd("/sys/env/hwnd"),
    dsListener(nullptr),
    lastStreamUpdateTime(0.0),
    noSoundDevice(false)
{
}

zDSoundServer3::~zDSoundServer3()
{
    // Closing here covers an owner that did not do so itself, and lets the two assertions below
    // hold.
    if (this->isOpen)
    {
        this->Close();
    }
    z_assert(0 == this->soundManager);
    z_assert(0 == this->dsListener);
}

CSoundManager* zDSoundServer3::GetSoundManager() const
{
    z_assert(this->isOpen);
    // Without a sound device this still returns a manager, but one whose Initialize failed.
    return this->soundManager;
}

bool zDSoundServer3::Open()
{
    z_assert(!this->isOpen);
    z_assert(0 == this->soundManager);
    z_assert(0 == this->dsListener);
    // The window handle is optional at this point: without the environment entry, 0 is passed on
    // and Initialize decides.
    zEnv* hwnd = this->refHwnd.check();
    const uint64_t window = hwnd ? hwnd->GetHandle() : 0;
    this->soundManager = new CSoundManager;
    z_assert(this->soundManager);
    if (zSoundResult::Failed(this->soundManager->Initialize(window, PriorityCooperativeLevel)))
    {
        LogPrintf("zDSoundServer3::Open(): no sound device found, sound stays silent\n");
        // The base is opened although the result is false, so Close stays valid and is still
        // required. A caller must not read false as "not open" and call Open again, which would
        // trip the assertion at the top.
        zAudioServer3::Open();
        this->noSoundDevice = true;
        return false;
    }
    this->noSoundDevice = false;
    int32_t hr = this->soundManager->SetPrimaryBufferFormat(2, 22050, 16);
    z_assert(zSoundResult::Succeeded(hr));
    // The listener is obtained from the manager, so this has to follow a successful Initialize;
    // UpdateListener relies on the pointer.
    hr = this->soundManager->Get3DListenerInterface(&this->dsListener);
    z_assert(zSoundResult::Succeeded(hr));
    this->listenerParams = platform::Ds3DListener();
    return zAudioServer3::Open();
}

void zDSoundServer3::Close()
{
    z_assert(this->isOpen);
    // Comes first because the loaded sounds own buffers made by the manager deleted below.
    zResourceServer::Instance()->UnloadResources(zResource::SoundResource | zResource::SoundInstance);
    this->dsListener = nullptr;
    delete this->soundManager;
    this->soundManager = nullptr;
    zAudioServer3::Close();
}

bool zDSoundServer3::BeginScene(double time)
{
    if (this->noSoundDevice)
    {
        // Reports success so that the caller's frame continues, yet leaves inBeginScene false and
        // sceneTime unchanged. That is why the other frame calls must test noSoundDevice before
        // they reach the base and its assertions.
        return true;
    }
    return zAudioServer3::BeginScene(time);
}

void zDSoundServer3::UpdateListener(const zListener3D& listener)
{
    if (this->noSoundDevice)
    {
        return;
    }
    // The base call contributes the check that a frame is open.
    zAudioServer3::UpdateListener(listener);
    z_assert(this->dsListener);
    const vector3 pos = listener.transform.translation();
    const vector3 front = listener.transform.z_axis();
    const vector3 top = listener.transform.y_axis();
    this->listenerParams.position = {pos.x, pos.y, pos.z};
    this->listenerParams.velocity = {listener.velocity.x, listener.velocity.y, listener.velocity.z};
    this->listenerParams.front = {front.x, front.y, front.z};
    this->listenerParams.top = {top.x, top.y, top.z};
    this->listenerParams.distanceFactor = 1.0f;
    this->listenerParams.rolloffFactor = listener.rolloffFactor;
    this->listenerParams.dopplerFactor = listener.dopplerFactor;
    // The whole parameter block is sent in one call, with position, velocity and both orientation
    // vectors taken from the same listener state.
    const int32_t hr = platform::DsSetListener(this->dsListener, this->listenerParams);
    z_assert(zSoundResult::Succeeded(hr));
}

void zDSoundServer3::StartSound(zSound3* sound)
{
    if (this->noSoundDevice)
    {
        return;
    }
    z_assert(sound);
    sound->Start();
}

void zDSoundServer3::UpdateSound(zSound3* sound)
{
    if (this->noSoundDevice)
    {
        return;
    }
    z_assert(sound);
    sound->Update();
}

void zDSoundServer3::StopSound(zSound3* sound)
{
    if (this->noSoundDevice)
    {
        return;
    }
    z_assert(sound);
    sound->StopPlayback();
}

void zDSoundServer3::PauseSound(zSound3* sound)
{
    // a silent server never entered the frame bracket, which the base checks
    if (this->noSoundDevice)
    {
        return;
    }
    zAudioServer3::PauseSound(sound);
}

void zDSoundServer3::EndScene()
{
    if (this->noSoundDevice)
    {
        return;
    }
    // streams are refilled at most every 0.02 s (and whenever the clock went back)
    const double t = zTimeServer::Instance()->GetTime();
    const double elapsed = t - this->lastStreamUpdateTime;
    // With a last update at 1.00, a frame at 1.01 is skipped and one at 1.03 refills. If the clock
    // restarts at 0.00 the difference is -1.00 and also refills; without that test streams would
    // go unserviced until the clock had passed 1.02 again.
    if (elapsed > StreamServicePeriod || elapsed <= 0.0)
    {
        this->lastStreamUpdateTime = t;
        zArray<zSoundResource*> resources = GetSoundResources();
        for (int i = 0; i < resources.Size(); i++)
        {
            // The class test precedes the cast to zDSoundResource below, and static resources have
            // nothing to refill.
            if (!resources[i]->IsA("zdsoundresource") || !resources[i]->GetStreaming())
            {
                continue;
            }
            CStreamingSound* stream = static_cast<zDSoundResource*>(resources[i])->GetStreamingSound();
            // An unloaded resource has a null stream, hence the first test. A refill waits until a
            // notification has been reached, meaning that part of the buffer has been played and
            // may be overwritten.
            if (stream && stream->IsAnySoundPlaying() && stream->NotificationReached())
            {
                stream->HandleWaveStreamNotification(resources[i]->GetLooping());
            }
        }
    }
    for (int c = 0; c < NumCategorys; c++)
    {
        if (!this->masterVolumeDirty[c])
        {
            continue;
        }
        // Cleared once per change, so frames without a volume change skip the pool walk. After
        // SetMasterVolume(1, 0.5) only playing "Music" sounds are updated, and one with its own
        // volume of 0.8 is converted as 0.4.
        this->masterVolumeDirty[c] = false;
        zArray<zSound3*> sounds = GetSoundInstances();
        for (int i = 0; i < sounds.Size(); i++)
        {
            if (sounds[i]->GetCategory() == c && sounds[i]->IsPlaying())
            {
                sounds[i]->Update();
            }
        }
    }
    // Called last, since it asserts the open frame and then ends it.
    zAudioServer3::EndScene();
}

zSound3* zDSoundServer3::NewSound()
{
    // An instance is created without a name because it carries the state of one playing sound,
    // whereas NewSoundResource passes the name by which a file's buffers are identified.
    return static_cast<zSound3*>(
        zResourceServer::Instance()->NewResource("zdsound3", nullptr, zResource::SoundInstance));
}

zSoundResource* zDSoundServer3::NewSoundResource(const char* name)
{
    return static_cast<zSoundResource*>(
        zResourceServer::Instance()->NewResource("zdsoundresource", name, zResource::SoundResource));
}
