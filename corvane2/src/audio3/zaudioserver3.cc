/*
 * Holds the device-independent part of the audio server: the singleton, an open flag, the frame
 * bracket and one master volume per category. Callers open the server, then wrap the listener and
 * sound calls of a frame in BeginScene and EndScene; the per-sound calls here merely assert that
 * order, leaving playback to a subclass. Sounds and sound resources are not tracked in lists of
 * its own but gathered from the resource server's pools when needed.
 */
#include "audio3/zaudioserver3.h"

#include <cstring>

#include "audio3/zsound3.h"
#include "audio3/zsoundresource.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "resource/zresourceserver.h"

void zaudioserver3_initcmds(zClass* cl);
z_implement_class(zaudioserver3, zAudioServer3, "zroot", zaudioserver3_initcmds)

zAudioServer3* zAudioServer3::Singleton = nullptr;

namespace
{
const char* const CategoryNames[zAudioServer3::NumCategorys] = {"Effect", "Music", "Speech", "Ambient"};

// the members of one pool that are instances of the class of that script name
template<class TYPE> zArray<TYPE*> PoolMembers(int rsrcType, const char* className)
{
    // The array is a snapshot of plain pointers, rebuilt by a walk over the whole pool on each
    // call, so it should be used at once and not kept across frames.
    zArray<TYPE*> members;
    zResourceServer* rs = zResourceServer::Instance();
    zClass* cl = zKernelServer::Instance()->FindClass(className);
    z_assert(cl);
    for (zRoot* cur = rs->GetResourcePool(rsrcType)->GetHead(); cur; cur = cur->GetSucc())
    {
        // The class test is what makes the static_cast below valid.
        if (cur->IsA(cl))
        {
            members.Append(static_cast<TYPE*>(cur));
        }
    }
    return members;
}
}

//------------------------------------------------------------------------------
zAudioServer3::zAudioServer3() :
    isOpen(false),
    inBeginScene(false),
    masterVolume(NumCategorys),
    masterVolumeDirty(NumCategorys),
    masterVolumeChangedTime(NumCategorys),
    sceneTime(0.0)
{
    // One server may exist at a time; the destructor clears the pointer so that another can be
    // created afterwards.
    z_assert(0 == Singleton);
    Singleton = this;
    for (int i = 0; i < NumCategorys; i++)
    {
        this->masterVolume[i] = 1.0f;
        // Starting dirty makes the first pass over the flags treat every category as changed.
        this->masterVolumeDirty[i] = true;
        this->masterVolumeChangedTime[i] = 0.0;
    }
}

zAudioServer3::~zAudioServer3()
{
    z_assert(Singleton);
    Singleton = nullptr;
}

//------------------------------------------------------------------------------
bool zAudioServer3::Open()
{
    z_assert(!this->isOpen);
    this->isOpen = true;
    return true;
}

void zAudioServer3::Close()
{
    z_assert(this->isOpen);
    this->isOpen = false;
}

void zAudioServer3::Reset()
{
    // Goes to the sounds directly instead of through StopSound, whose assertion would demand an
    // open frame; a reset can therefore run between frames.
    zArray<zSound3*> sounds = GetSoundInstances();
    for (int i = 0; i < sounds.Size(); i++)
    {
        if (sounds[i]->IsPlaying())
        {
            sounds[i]->StopPlayback();
        }
    }
}

bool zAudioServer3::BeginScene(double time)
{
    z_assert(this->isOpen);
    z_assert(!this->inBeginScene);
    // Kept for SetMasterVolume, which stamps its changes with this time.
    this->sceneTime = time;
    this->inBeginScene = true;
    return true;
}

bool zAudioServer3::IsInBeginScene() const
{
    return this->inBeginScene;
}

void zAudioServer3::UpdateListener(const zListener3D&)
{
    z_assert(this->inBeginScene);
}

void zAudioServer3::StartSound(zSound3* s)
{
    z_assert(s);
    z_assert(this->inBeginScene);
}

void zAudioServer3::UpdateSound(zSound3* s)
{
    z_assert(s);
    z_assert(this->inBeginScene);
}

void zAudioServer3::StopSound(zSound3* s)
{
    z_assert(s);
    z_assert(this->inBeginScene);
}

void zAudioServer3::PauseSound(zSound3* s)
{
    z_assert(s);
    z_assert(this->inBeginScene);
}

void zAudioServer3::EndScene()
{
    z_assert(this->isOpen);
    z_assert(this->inBeginScene);
    this->inBeginScene = false;
}

void zAudioServer3::UpdateAllSounds()
{
    zArray<zSound3*> sounds = GetSoundInstances();
    for (int i = 0; i < sounds.Size(); i++)
    {
        if (sounds[i]->IsPlaying())
        {
            sounds[i]->Update();
        }
    }
}

zSound3* zAudioServer3::NewSound()
{
    // The base has no sound class to create, so a caller gets null unless a subclass overrides
    // this.
    return nullptr;
}

zSoundResource* zAudioServer3::NewSoundResource(const char*)
{
    return nullptr;
}

//------------------------------------------------------------------------------
void zAudioServer3::SetMasterVolume(int category, float volume)
{
    z_assert(category >= 0 && category < NumCategorys);
    this->masterVolume[category] = volume;
    this->masterVolumeDirty[category] = true;
    // The stamp is the time of the last BeginScene, not the current clock: a change made after
    // BeginScene(2.0) and before the next frame is stamped 2.0, and one made before the first
    // frame 0.0.
    this->masterVolumeChangedTime[category] = this->sceneTime;
}

int zAudioServer3::StringToCategory(const char* str)
{
    for (int i = 0; i < NumCategorys; i++)
    {
        // The match is exact and case-sensitive, and the position in the table is the category
        // number: "Speech" gives 2, while "speech" or null matches nothing and falls through to
        // the fatal error.
        if (str && 0 == strcmp(str, CategoryNames[i]))
        {
            return i;
        }
    }
    FatalError("zAudioServer3: Invalid category string '%s'.\n", str ? str : "");
}

const char* zAudioServer3::CategoryToString(int category)
{
    // Checked before the table is indexed; with four categories 0 to 3 pass, and both -1 and 4 are
    // fatal.
    if (category < 0 || category >= NumCategorys)
    {
        FatalError("zAudioServer3: Invalid Category: %i!", category);
    }
    return CategoryNames[category];
}

//------------------------------------------------------------------------------
zArray<zSound3*> zAudioServer3::GetSoundInstances()
{
    return PoolMembers<zSound3>(zResource::SoundInstance, "zsound3");
}

zArray<zSoundResource*> zAudioServer3::GetSoundResources()
{
    return PoolMembers<zSoundResource>(zResource::SoundResource, "zsoundresource");
}
