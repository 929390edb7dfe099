/*
 * Owns the DirectSound object behind a sound file, either a streaming or a static one, created
 * through the audio server's sound manager. Which one is built, and with which capabilities,
 * follows from flags that must be set before loading. The object that is not built stays null, and
 * unloading returns both pointers to null, the state the next load asserts.
 */
#include "audio3/zdsoundresource.h"

#include "audio3/dsutil.h"
#include "audio3/zdsoundserver3.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "platform/audio/dsound.h"
#include "zsoundresult.h"

z_implement_class(zdsoundresource, zDSoundResource, "zsoundresource", nullptr)

namespace
{
const int StreamNotifyCount = 4;
const int StreamNotifySize = 32768;
}

//------------------------------------------------------------------------------
zDSoundResource::zDSoundResource() :
    refSoundServer("/sys/servers/audio"),
    dsSound(nullptr),
    dsStreamingSound(nullptr)
{
}

zDSoundResource::~zDSoundResource()
{
    this->Unload();
}

bool zDSoundResource::LoadResource()
{
    z_assert(!this->IsLoaded());
    z_assert(0 == this->dsSound);
    z_assert(0 == this->dsStreamingSound);
    // GetSoundManager asserts that the server is open, so resources can be loaded only between its
    // Open and Close.
    CSoundManager* manager = this->refSoundServer->GetSoundManager();
    // a 2D sound needs volume control only; a 3D one is positioned and muted when out of range
    const uint32_t flags = this->ambient ? (platform::DsbCapsCtrlVolume | platform::DsbCapsLocDefer)
                                         : (platform::DsbCapsCtrl3D | platform::DsbCapsCtrlVolume |
                                            platform::DsbCapsMute3DAtMaxDistance | platform::DsbCapsLocDefer);
    const zString name = this->GetFilename();
    if (this->streaming)
    {
        const int32_t hr = manager->CreateStreaming(&this->dsStreamingSound, name.Get(), flags, nullptr,
                                                    StreamNotifyCount, StreamNotifySize);
        if (zSoundResult::Failed(hr))
        {
            // A failed creation is fatal in both branches, so LoadResource has no path that
            // returns false, and the Valid state below is reached only with a created object.
            FatalError("zDSoundServer::LoadResource(): Creating streaming sound '%s' failed!", name.Get());
        }
    }
    else if (zSoundResult::Failed(manager->Create(&this->dsSound, name.Get(), flags, nullptr, this->numTracks)))
    {
        FatalError("zDSoundServer::LoadResource(): Creating static sound '%s' failed!", name.Get());
    }
    this->SetState(Valid);
    return true;
}

void zDSoundResource::UnloadResource()
{
    z_assert(this->IsLoaded());
    // Deleting null does nothing in C++, so both pointers are deleted without asking which kind
    // was loaded. Setting them to null afterwards matters: the assertions in LoadResource would
    // otherwise stop a reload.
    delete this->dsSound;
    this->dsSound = nullptr;
    delete this->dsStreamingSound;
    this->dsStreamingSound = nullptr;
    this->SetState(Unloaded);
}
