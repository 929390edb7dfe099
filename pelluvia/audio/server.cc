#include "audio/server.h"

#include "audio3/zsound3.h"
#include "audio3/zxactsoundserver3.h"
#include "file/zfileserver2.h"
#include "gfx2/zgfxserver2.h"
#include "kernel/zlog.h"
#include "mathlib/matrix44.h"
#include "resource/zresource.h"

FOUNDATION_IMPLEMENT_CLASS(Audio::Server, "Audio::Server", Foundation::RefCounted);

namespace Audio
{
Server* Server::Singleton = 0;

//------------------------------------------------------------------------------
Server::Server() :
    isOpen(false),
    time(0.0),
    refSoundServer("/sys/servers/audio"),
    silenceReported(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
    this->defaultListener = Listener::Create();
}

//------------------------------------------------------------------------------
Server::~Server()
{
    z_assert(!this->isOpen);
    z_assert(0 != Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
Server* Server::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool Server::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void Server::LoadGlobalSettings(const char* path)
{
    if (zFileServer2::Instance()->FileExists(path))
    {
        this->refSoundServer->LoadGlobalSettings(path);
    }
}

//------------------------------------------------------------------------------
//  Auditioning (a connection for the sound designers' tool) is not asked for:
//  it would load a tool library from the install folder, which the game does
//  not ship, and the engine would fall back to the ordinary mode anyway.
//------------------------------------------------------------------------------
bool Server::Open()
{
    z_assert(!this->isOpen);
    zFileServer2* fileServer = zFileServer2::Instance();
    fileServer->SetAssign("audio", fileServer->ManglePath("proj:export/audio"));

    zXACTSoundServer3* soundServer = this->refSoundServer.get();
    if (!soundServer->Open())
    {
        // a machine without a sound device still plays the game, silently
        if (!soundServer->IsOpen() || !soundServer->HasNoSoundDevice())
        {
            FatalError("Audio::Server::Open(): failed to open Corvane2 zAudioServer3 sound server!");
        }
        if (!this->silenceReported)
        {
            LogPrintf("Audio::Server::Open(): no sound device, the game runs without sound\n");
            this->silenceReported = true;
        }
    }
    this->listener = this->defaultListener;
    this->isOpen = true;
    return true;
}

//------------------------------------------------------------------------------
void Server::Close()
{
    z_assert(this->isOpen);
    while (!this->entities.IsEmpty())
    {
        this->RemoveEntity(this->entities.Back());
    }
    // the effects still running end with the engine; release our sounds before it goes
    for (int i = 0; i < this->soundEffects.Size(); i++)
    {
        if (this->soundEffects[i].isvalid())
        {
            this->soundEffects[i]->Release();
        }
    }
    this->soundEffects.Clear();
    this->listener = 0;
    this->isOpen = false;
    this->refSoundServer->Close();
}

//------------------------------------------------------------------------------
void Server::LoadWaveBank(const char* path, bool streaming)
{
    if (zFileServer2::Instance()->FileExists(path))
    {
        this->refSoundServer->LoadWaveBank(path, streaming);
    }
}

//------------------------------------------------------------------------------
void Server::LoadSoundBank(const char* path)
{
    if (zFileServer2::Instance()->FileExists(path))
    {
        this->refSoundServer->LoadSoundBank(path);
    }
}

//------------------------------------------------------------------------------
void Server::BeginScene()
{
    this->refSoundServer->BeginScene(this->time);
}

//------------------------------------------------------------------------------
bool Server::IsInBeginScene() const
{
    return zAudioServer3::Instance()->IsInBeginScene();
}

//------------------------------------------------------------------------------
//  A one-shot effect is done when the engine has released its ended cue,
//  which leaves the sound Unloaded; erasing in place keeps the order of the
//  effects after it, and the walk re-reads the same position.
//------------------------------------------------------------------------------
void Server::EndScene()
{
    for (int i = 0; i < this->soundEffects.Size();)
    {
        zSound3* sound = this->soundEffects[i].get_unsafe();
        if ((0 == sound) || (zResource::Unloaded == sound->GetState()))
        {
            this->soundEffects.Erase(i);
            if (sound)
            {
                sound->Release();
            }
        }
        else
        {
            i++;
        }
    }
    if (this->listener.isvalid())
    {
        this->listener->Update();
    }
    this->refSoundServer->EndScene();
}

//------------------------------------------------------------------------------
void Server::RenderDebug()
{
    zGfxServer2* gfx = zGfxServer2::Instance();
    gfx->BeginShapes();
    for (int i = 0; i < this->entities.Size(); i++)
    {
        this->entities[i]->RenderDebug();
    }
    gfx->EndShapes();
}

//------------------------------------------------------------------------------
Entity* Server::CreateEntity() const
{
    return Entity::Create();
}

//------------------------------------------------------------------------------
void Server::AttachEntity(Entity* e)
{
    z_assert(e);
    e->Activate();
    this->entities.Append(e);
}

//------------------------------------------------------------------------------
void Server::RemoveEntity(Entity* e)
{
    z_assert(e);
    // the array may hold the last reference: keep the entity alive until we are done
    Ptr<Entity> keep = e;
    e->Deactivate();
    zArray<Ptr<Entity>>::iterator iter = this->entities.Find(keep);
    z_assert(iter);
    this->entities.Erase(iter);
}

//------------------------------------------------------------------------------
zSound3* Server::CreateSound(const zString& cueName)
{
    zSound3* newSound = this->refSoundServer->NewSound();
    z_assert(newSound != 0);
    // SetFilename takes the object's lock
    newSound->SetFilename(cueName);
    return newSound;
}

//------------------------------------------------------------------------------
void Server::PlaySoundEffect(const zString& fxName, const vector3& position, const vector3& velocity, float volume)
{
    z_assert(fxName.IsValid());
    zSound3* sound = this->refSoundServer->NewSound();
    z_assert(sound);
    matrix44 m = matrix44::identity;
    m.set_translation(position);
    sound->SetFilename(fxName);
    sound->SetTransform(m);
    sound->SetVelocity(velocity);
    sound->SetVolume(volume);
    // the ambient flag stays off: an effect is positioned in 3D
    this->refSoundServer->StartSound(sound);
    this->soundEffects.Append(zRef<zSound3>(sound));
}
}
