#pragma once
//------------------------------------------------------------------------------
//  Audio::Server: the framework's audio over the engine's XACT sound server
//  ("/sys/servers/audio").
//
//  Start-up order (the application's): LoadGlobalSettings, Open, then the
//  wave banks and the sound banks; a missing file is skipped, so the server
//  runs with what was found. Without a sound device the engine server opens
//  silent: the framework says so once and goes on, every sound operation then
//  does nothing.
//
//  Each frame that plays audio calls BeginScene early and EndScene late; the
//  system time source writes the frame's time before BeginScene. EndScene
//  drops the one-shot effects whose cue has ended and hands the current
//  listener to the engine.
//
//  The server keeps the attached emitters in attach order and releases them
//  last-attached first on Close. A singleton. Main thread only.
//------------------------------------------------------------------------------
#include "audio/entity.h"
#include "audio/listener.h"
#include "audio3/zsound3.h"
#include "audio3/zxactsoundserver3.h"
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "kernel/zref.h"
#include "mathlib/vector3.h"
#include "util/zarray.h"

namespace Audio
{
class Server : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Server);

public:
    // fatal when one exists already; creates the default listener
    Server();
    // fatal while open
    ~Server() override;
    // fatal when none exists
    static Server* Instance();
    static bool HasInstance();

    //--- virtual operations after the root's -----------------------------------------
    // the engine server is between BeginScene and EndScene
    virtual bool IsInBeginScene() const;

    //--- life --------------------------------------------------------------------------
    // before Open; a missing file is skipped
    void LoadGlobalSettings(const char* path);
    // defines the assign "audio" and opens the engine server; true, also when it runs
    // silent for want of a sound device; fatal when the engine server cannot open at all
    bool Open();
    // removes every entity (last attached first), drops the listener, closes the engine
    void Close();
    bool IsOpen() const;
    // after Open; a missing file is skipped
    void LoadWaveBank(const char* path, bool streaming);
    void LoadSoundBank(const char* path);

    //--- frame -------------------------------------------------------------------------
    // written by the system time source before BeginScene
    void SetTime(double t);
    double GetTime() const;
    void BeginScene();
    void EndScene();
    // the emitters as debug shapes with their names
    void RenderDebug();

    //--- emitters ----------------------------------------------------------------------
    // a new emitter, not attached
    Entity* CreateEntity() const;
    // activates the entity and keeps it
    void AttachEntity(Entity* e);
    // deactivates the entity and lets it go; fatal when it is not attached
    void RemoveEntity(Entity* e);
    int GetNumEntities() const;
    Entity* GetEntityAt(int index) const;
    // a new engine sound for the cue (one engine reference, for the caller); not loaded
    zSound3* CreateSound(const zString& cueName);

    //--- one-shot effects ----------------------------------------------------------------
    // starts the cue at the position; the server forgets it once the cue has ended
    void PlaySoundEffect(const zString& fxName, const vector3& position, const vector3& velocity, float volume);
    // the effects started and not yet ended, in start order
    int GetNumSoundEffects() const;
    zSound3* GetSoundEffectAt(int index) const;

    //--- listener ----------------------------------------------------------------------
    // the current listener, or null (after Close)
    Listener* GetListener() const;
    void SetListener(Listener* l);

private:
    static Server* Singleton;

    bool isOpen;
    double time;
    Ptr<Listener> defaultListener;
    Ptr<Listener> listener;
    zArray<Ptr<Entity>> entities;
    zArray<zRef<zSound3>> soundEffects;
    zAutoRef<zXACTSoundServer3> refSoundServer;
    // the silent mode has been reported (once per server)
    bool silenceReported;
};

//------------------------------------------------------------------------------
inline bool Server::IsOpen() const
{
    return this->isOpen;
}

inline void Server::SetTime(double t)
{
    this->time = t;
}

inline double Server::GetTime() const
{
    return this->time;
}

inline int Server::GetNumEntities() const
{
    return this->entities.Size();
}

inline Entity* Server::GetEntityAt(int index) const
{
    return this->entities[index];
}

inline int Server::GetNumSoundEffects() const
{
    return this->soundEffects.Size();
}

inline zSound3* Server::GetSoundEffectAt(int index) const
{
    return this->soundEffects[index].get();
}

inline Listener* Server::GetListener() const
{
    return this->listener.get_unsafe();
}

inline void Server::SetListener(Listener* l)
{
    this->listener = l;
}
}
