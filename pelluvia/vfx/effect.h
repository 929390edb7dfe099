#pragma once
//------------------------------------------------------------------------------
//  VFX::Effect: the base of every timed visual effect. An effect runs through
//  three states on its clock: waiting (after Activate, for startDelay less
//  hotspot seconds), playing (for duration seconds; 0 plays until someone
//  finishes it) and finished. A finished effect is never activated again.
//
//  The clock is the effect's own time source when it has one, else the
//  effect server's time. The owner sets the optional fields (start delay,
//  followed entity, time source, look-at mode and point) between creating
//  and attaching the effect; the effect server activates it and runs its
//  OnFrame once per frame until it finishes.
//
//  An effect that follows an entity finishes in the first frame that finds
//  the entity deactivated; until then its transform is an offset in the
//  entity's frame. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "util/zstring.h"

namespace Game
{
class Entity;
class TimeSource;
}

namespace VFX
{
class Effect : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Effect);

public:
    // no state flag set, identity transform, no entity, no time source
    Effect();
    ~Effect() override;

    //--- virtual operations after the root's, in this order ---------------------------
    // notes the activation time, then waits (startDelay > 0) or starts at once; fatal
    // unless the effect is fresh
    virtual void Activate();
    // waiting -> playing; fatal when playing or finished
    virtual void OnStart();
    // -> finished, from any state
    virtual void OnFinish();
    // one frame: finishes with a deactivated entity, starts a waiting effect whose delay
    // (less the hotspot) has passed or whose clock went back, counts a playing one whose clock
    // went back before its start from there, finishes a playing one whose duration has passed;
    // fatal when finished
    virtual void OnFrame();

    //--- set by the owner before attaching -----------------------------------------------
    void SetName(const zString& n);
    const zString& GetName() const;
    // the entity the effect follows; fatal when null
    void SetEntity(Game::Entity* e);
    Game::Entity* GetEntity() const;
    // the effect's clock; null: the effect server's time. Not owned beyond the effect's life
    void SetTimeSource(Game::TimeSource* source);
    Game::TimeSource* GetTimeSource() const;
    // the world transform, or the offset in the followed entity's frame
    void SetTransform(const matrix44& m);
    const matrix44& GetLocalTransform() const;
    void SetLookAtPoint(const vector3& p);
    const vector3& GetLookAtPoint() const;
    // 1: the effect turns its z axis away from the look-at point
    void SetLookAtMode(unsigned char mode);
    unsigned char GetLookAtMode() const;
    void SetStartDelay(double seconds);
    double GetStartDelay() const;
    // 0: plays until finished by someone
    void SetDuration(double seconds);
    double GetDuration() const;
    // how much earlier than the start delay the waiting ends
    void SetHotspot(double seconds);
    double GetHotspot() const;

    //--- state ---------------------------------------------------------------------------
    bool IsWaiting() const;
    bool IsPlaying() const;
    bool IsFinished() const;
    double GetActivateTime() const;
    double GetStartTime() const;
    // the effect's clock now
    double GetTime() const;
    // the transform in the world: the offset times the followed (activated) entity's
    // "Transform", turned toward the look-at point in look-at mode
    matrix44 GetTransform() const;

private:
    zString name;
    Ptr<Game::Entity> entity;
    Ptr<Game::TimeSource> timeSource;
    matrix44 transform;
    vector3 lookAtPoint;
    double startDelay;
    double duration;
    double activateTime;
    double startTime;
    double hotspot;
    bool waiting;
    bool playing;
    bool finished;
    unsigned char lookAtMode;
};

//------------------------------------------------------------------------------
inline void Effect::SetName(const zString& n)
{
    this->name = n;
}

inline const zString& Effect::GetName() const
{
    return this->name;
}

inline Game::Entity* Effect::GetEntity() const
{
    return this->entity.get_unsafe();
}

inline Game::TimeSource* Effect::GetTimeSource() const
{
    return this->timeSource.get_unsafe();
}

inline void Effect::SetTransform(const matrix44& m)
{
    this->transform = m;
}

inline const matrix44& Effect::GetLocalTransform() const
{
    return this->transform;
}

inline void Effect::SetLookAtPoint(const vector3& p)
{
    this->lookAtPoint = p;
}

inline const vector3& Effect::GetLookAtPoint() const
{
    return this->lookAtPoint;
}

inline void Effect::SetLookAtMode(unsigned char mode)
{
    this->lookAtMode = mode;
}

inline unsigned char Effect::GetLookAtMode() const
{
    return this->lookAtMode;
}

inline void Effect::SetStartDelay(double seconds)
{
    this->startDelay = seconds;
}

inline double Effect::GetStartDelay() const
{
    return this->startDelay;
}

inline void Effect::SetDuration(double seconds)
{
    this->duration = seconds;
}

inline double Effect::GetDuration() const
{
    return this->duration;
}

inline void Effect::SetHotspot(double seconds)
{
    this->hotspot = seconds;
}

inline double Effect::GetHotspot() const
{
    return this->hotspot;
}

inline bool Effect::IsWaiting() const
{
    return this->waiting;
}

inline bool Effect::IsPlaying() const
{
    return this->playing;
}

inline bool Effect::IsFinished() const
{
    return this->finished;
}

inline double Effect::GetActivateTime() const
{
    return this->activateTime;
}

inline double Effect::GetStartTime() const
{
    return this->startTime;
}
}
