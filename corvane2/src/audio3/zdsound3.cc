/*
 * Plays one sound instance through a zDSoundResource, which holds the actual buffers. Loading asks
 * the audio server for the resource and configures it if it is not loaded yet; Start then picks
 * the streaming or static side, computes volume and 3D data, and plays. soundIndex ties the
 * instance to its buffer: -1 means nothing was started, and StopPlayback, Update and IsPlaying
 * return early on it. The reference to the resource must therefore outlive playback, which
 * UnloadResource ensures by stopping first.
 */
#include "audio3/zdsound3.h"

#include "audio3/dsutil.h"
#include "audio3/zdsoundresource.h"
#include "audio3/zdsoundserver3.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "zsoundresult.h"

z_implement_class(zdsound3, zDSound3, "zsound3", nullptr)

namespace
{
const uint32_t PlayLooping = platform::DsbPlayLooping;
const uint32_t TerminateByDistanceAndPriority = platform::DsbPlayTerminateByDistance | platform::DsbPlayTerminateByPriority;
}

//------------------------------------------------------------------------------
zDSound3::zDSound3() :
    refSoundServer("/sys/servers/audio"),
    soundIndex(-1)
{
}

zDSound3::~zDSound3()
{
    this->Unload();
}

bool zDSound3::LoadResource()
{
    z_assert(!this->IsLoaded());
    z_assert(!this->refSoundResource.isvalid());
    const zString name = this->GetFilename();
    // The file name doubles as the resource name, so the resource may come back already loaded. In
    // that case the block below is skipped and this instance's track count and flags have no
    // effect on it.
    zDSoundResource* rsrc = static_cast<zDSoundResource*>(this->refSoundServer->NewSoundResource(name.Get()));
    z_assert(rsrc);
    if (!rsrc->IsLoaded())
    {
        // These settings must be in place before Load, since the resource's LoadResource reads
        // them to choose buffer flags, streaming or static creation and the number of tracks.
        rsrc->SetFilename(name);
        rsrc->SetNumTracks(this->numTracks);
        rsrc->SetAmbient(this->ambient);
        rsrc->SetStreaming(this->streaming);
        rsrc->SetLooping(this->looping);
        if (!rsrc->Load())
        {
            // refSoundResource is still unset here, so giving the resource back leaves this sound
            // unloaded and a later attempt passes the assertions above.
            rsrc->Release();
            return false;
        }
    }
    this->refSoundResource.set(rsrc);
    this->SetState(Valid);
    return true;
}

void zDSound3::UnloadResource()
{
    z_assert(this->IsLoaded());
    z_assert(this->refSoundResource.isvalid());
    // Must happen while refSoundResource is set, because StopPlayback finds the buffer through it.
    if (-1 != this->soundIndex)
    {
        this->StopPlayback();
    }
    zDSoundResource* rsrc = this->refSoundResource.get();
    // Cleared before Release, so the sound never refers to a resource that the release may have
    // destroyed.
    this->refSoundResource.set(nullptr);
    rsrc->Release();
    this->SetState(Unloaded);
}

//------------------------------------------------------------------------------
int zDSound3::GetDSVolume() const
{
    z_assert(this->category >= 0 && this->category < zAudioServer3::NumCategorys);
    const float master = zAudioServer3::Instance()->GetMasterVolume(this->category);
    // Both factors are multiplied as linear values and converted once: a volume of 0.5 under a
    // master of 0.5 is converted as 0.25.
    return zAudioServer3::ToDirectSoundVolume(this->volume * master);
}

const platform::Ds3DBuffer& zDSound3::GetDS3DBufferDesc()
{
    // The description is cached, so code that changes the transform, velocity, cone or distances
    // has to set props3DDirty, or the old values are returned.
    if (this->props3DDirty)
    {
        const vector3 pos = this->transform.translation();
        const vector3 cone = this->transform.z_axis();
        this->ds3DBufferDesc.position = {pos.x, pos.y, pos.z};
        this->ds3DBufferDesc.velocity = {this->velocity.x, this->velocity.y, this->velocity.z};
        // The cast drops the fraction of the angle: 45.7 becomes 45.
        this->ds3DBufferDesc.insideConeAngle = uint32_t(this->insideConeAngle);
        this->ds3DBufferDesc.outsideConeAngle = uint32_t(this->outsideConeAngle);
        this->ds3DBufferDesc.coneOrientation = {cone.x, cone.y, cone.z};
        this->ds3DBufferDesc.coneOutsideVolume = zAudioServer3::ToDirectSoundVolume(this->coneOutsideVolume);
        this->ds3DBufferDesc.minDistance = this->minDist;
        this->ds3DBufferDesc.maxDistance = this->maxDist;
        this->ds3DBufferDesc.mode = 0;
        this->props3DDirty = false;
    }
    return this->ds3DBufferDesc;
}

CStaticSound* zDSound3::GetStreamingOrStaticSound() const
{
    // The resource creates only one of the two kinds, so this instance's streaming flag has to
    // agree with the one the resource was loaded with; otherwise the result is null.
    zDSoundResource* rsrc = this->refSoundResource.get();
    if (this->streaming)
    {
        return rsrc->GetStreamingSound();
    }
    return rsrc->GetStaticSound();
}

//------------------------------------------------------------------------------
void zDSound3::Start()
{
    CStaticSound* sound = this->GetStreamingOrStaticSound();
    z_assert(sound);
    const int volume = this->GetDSVolume();
    const platform::Ds3DBuffer& params = this->GetDS3DBufferDesc();
    if (this->streaming)
    {
        CStreamingSound* stream = static_cast<CStreamingSound*>(sound);
        // A stream is reset and its buffer filled before Play, so that playback does not begin
        // with data left from an earlier run. Its single buffer has index 0.
        stream->Reset();
        stream->FillBufferWithSound(stream->GetBuffer(0), this->looping);
        this->soundIndex = 0;
    }
    // A stream's buffer loops even when the sound does not, because it is refilled piece by piece
    // while it plays. With streaming true and looping false the flag is still PlayLooping; whether
    // the content repeats is decided by the looping argument given to the fill calls.
    uint32_t flags = (this->looping || this->streaming) ? PlayLooping : 0;
    const zString name = this->GetFilename();
    if (this->ambient)
    {
        if (zSoundResult::Failed(sound->Play(uint32_t(this->priority), flags, volume, 0, 0, &this->soundIndex)))
        {
            LogPrintf("zDSoundServer3: failed to start 2D sound '%s'\n", name.Get());
        }
    }
    else
    {
        // Applies to positioned sounds alone: the device may end a distant or less important voice
        // to make room for this one.
        flags |= TerminateByDistanceAndPriority;
        if (zSoundResult::Failed(sound->Play3D(params, uint32_t(this->priority), flags, volume, 0, &this->soundIndex)))
        {
            LogPrintf("zDSoundServer3: failed to start 3D sound '%s'\n", name.Get());
        }
    }
}

void zDSound3::StopPlayback()
{
    if (-1 == this->soundIndex)
    {
        return;
    }
    // the shared resource may have been unloaded first (the server's Close unloads both kinds)
    CStaticSound* sound = this->GetStreamingOrStaticSound();
    if (sound)
    {
        sound->Stop(this->soundIndex);
    }
    // Reset even when the resource was gone, so a second stop returns at the top.
    this->soundIndex = -1;
}

void zDSound3::Update()
{
    if (-1 == this->soundIndex)
    {
        return;
    }
    CStaticSound* sound = this->GetStreamingOrStaticSound();
    if (sound && sound->IsAnySoundPlaying())
    {
        // Recomputing the volume here is how a changed master volume reaches a sound that is
        // already playing. A static sound addresses its own buffer by index.
        platform::DsSetVolume(sound->GetBuffer(this->streaming ? 0 : this->soundIndex), this->GetDSVolume());
    }
}

bool zDSound3::IsPlaying()
{
    if (-1 == this->soundIndex)
    {
        return false;
    }
    CStaticSound* sound = this->GetStreamingOrStaticSound();
    if (!sound)
    {
        return false;
    }
    if (this->streaming)
    {
        return sound->IsAnySoundPlaying();
    }
    // Static buffers of one resource can serve several instances, so only this instance's own
    // index is asked; a stream has one buffer, and for it any playing sound is the right answer.
    return sound->IsSoundPlaying(this->soundIndex);
}
