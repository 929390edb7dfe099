#pragma once
//------------------------------------------------------------------------------
//  Audio::Entity: a positioned sound emitter bound to one cue of the loaded
//  sound banks.
//
//  The sound-object property creates one through the audio server, sets the
//  cue name and the ambient flag, attaches it (which activates it: its engine
//  sound is made and loaded) and places it. Play and Stop go through the
//  engine audio server. The started flag is a latch: IsPlaying stays true
//  from Play to Stop even after a cue that does not loop has ended, so the
//  owner's idea of "switched on" does not flicker with the cue's own life.
//  Removing the entity from the server deactivates it: it is stopped when
//  playing and its engine sound is unloaded and released.
//
//  Main thread only.
//------------------------------------------------------------------------------
#include "foundation/refcounted.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "util/zstring.h"

class zSound3;

namespace Audio
{
class Entity : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Entity);

public:
    Entity();
    // an active entity is deactivated first
    ~Entity() override;

    //--- virtual operations after the root's -----------------------------------------
    // creates and loads the engine sound of the cue; fatal when active already or
    // without a cue name
    virtual void Activate();
    // stops a playing sound, then unloads and releases it; fatal when not active
    virtual void Deactivate();
    // a sphere at the emitter in green (playing) or red, with the cue name and the
    // distance to the camera beside it
    virtual void RenderDebug();

    //--- playback ----------------------------------------------------------------------
    // hands the volume to the sound and starts it; nothing without a sound
    void Play();
    // nothing without a sound
    void Stop();
    // false without a sound; true from Play to Stop; else the sound's own state
    bool IsPlaying() const;

    //--- description (set before the entity is attached) ------------------------------
    void SetResourceName(const zString& name);
    const zString& GetResourceName() const;
    void SetAmbient(bool b);
    bool GetAmbient() const;
    // also moves the engine sound, when there is one
    void SetTransform(const matrix44& m);
    const matrix44& GetTransform() const;
    void SetVelocity(const vector3& v);
    const vector3& GetVelocity() const;
    void SetVolume(float v);
    float GetVolume() const;

    bool IsActive() const;
    // the engine sound, null while inactive
    zSound3* GetSound() const;

private:
    bool active;
    bool ambient;
    zString resourceName;
    matrix44 transform;
    vector3 velocity;
    float volume;
    zSound3* sound;  // owned (one engine reference) while active
    bool started;
};

//------------------------------------------------------------------------------
inline void Entity::SetResourceName(const zString& name)
{
    this->resourceName = name;
}

inline const zString& Entity::GetResourceName() const
{
    return this->resourceName;
}

inline void Entity::SetAmbient(bool b)
{
    this->ambient = b;
}

inline bool Entity::GetAmbient() const
{
    return this->ambient;
}

inline const matrix44& Entity::GetTransform() const
{
    return this->transform;
}

inline void Entity::SetVelocity(const vector3& v)
{
    this->velocity = v;
}

inline const vector3& Entity::GetVelocity() const
{
    return this->velocity;
}

inline void Entity::SetVolume(float v)
{
    this->volume = v;
}

inline float Entity::GetVolume() const
{
    return this->volume;
}

inline bool Entity::IsActive() const
{
    return this->active;
}

inline zSound3* Entity::GetSound() const
{
    return this->sound;
}
}
