#pragma once
//------------------------------------------------------------------------------
//  Properties::PathAnimProperty: moves its entity along an animation path, an
//  engine animation whose first three curves are translation, rotation and
//  scale keys (the scale is not used).
//
//  Each frame while it plays (in the move-before pass) it samples the path at
//  its own clock and sends the entity one Message::UpdateTransform, so that
//  whichever properties place the entity (graphics, camera, light) follow;
//  then the clock advances by the game time source's frame time (nothing
//  while it is paused). "AnimPath" names the path; it plays from activation.
//  "AnimLoop" repeats it (else it stops one frame after its end, the entity
//  at the last sampled place); "AnimRelative" makes it relative to where the
//  entity stood at activation; "AnimPlaying" says whether it runs.
//
//  Messages, ignored while no path is loaded: AnimPlay and AnimStop start and
//  stop the clock, AnimRewind puts the entity at the start of the path at
//  once, AnimUpdate loads another path in place of the current one.
//
//  A path that cannot be loaded, or has fewer than three curves, leaves the
//  property idle with a log line. Live pool only. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/property.h"
#include "mathlib/matrix44.h"
#include "scene/zanimatoranimation.h"

namespace Properties
{
class PathAnimProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(PathAnimProperty);

public:
    PathAnimProperty();
    // fatal while a path is loaded (deactivate first)
    ~PathAnimProperty() override;

    // AnimPlay, AnimStop, AnimRewind, AnimUpdate, then the base's
    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;
    // the live pool only
    int GetActiveEntityPools() const override;
    // "AnimPath", "AnimRelative", "AnimLoop", "AnimPlaying"
    void SetupDefaultAttributes() override;
    // the move-before list
    void SetupCallbacks() override;
    // the base's; keeps "Transform"; loads "AnimPath" when set, rewinds and plays
    void OnActivate() override;
    // unloads the path, then the base's
    void OnDeactivate() override;
    // one update step while playing
    void OnMoveBefore() override;

    // a path is loaded
    bool IsLoaded() const;
    // seconds on the path's clock
    double GetTime() const;
    // the end of the path's longest group, seconds
    double GetDuration() const;

private:
    // loads the path of that name; on failure logs and holds nothing. The clock keeps its time.
    void LoadPath(const zString& name);
    void UnloadPath();
    // clock to 0 and one update step
    void Rewind();
    // samples the path at the clock, sends the transform, advances the clock
    void UpdateStep();

    zAnimatorAnimation animation;
    matrix44 initialTransform;
    double time;
    double duration;
};

//------------------------------------------------------------------------------
inline double PathAnimProperty::GetTime() const
{
    return this->time;
}

inline double PathAnimProperty::GetDuration() const
{
    return this->duration;
}
}
FOUNDATION_REGISTER_CLASS(Properties::PathAnimProperty);

namespace Attr
{
// the path is relative to the entity's transform at activation
extern const BoolAttributeDefinition AnimRelative;
// the path repeats; otherwise it stops at its end
extern const BoolAttributeDefinition AnimLoop;
// the path runs; written by the property
extern const BoolAttributeDefinition AnimPlaying;
}
