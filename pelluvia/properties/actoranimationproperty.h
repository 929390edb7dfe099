#pragma once
//------------------------------------------------------------------------------
//  Properties::ActorAnimationProperty: chooses a character's base animation
//  from its movement.
//
//  It listens to the movement messages the actor physics property handles
//  and asks the entity's actor graphics property for "Idle" (at activation
//  and on every stop), "Gehen" (a walk) or "Laufen" (a walk with "RelVelocity"
//  above 0.75). A walk is requested every frame of a go-to; the actor graphics
//  property keeps a base animation that already plays, so the clip runs on.
//  Start values and idle time offsets come from the engine's generator
//  (zRandom), value / 32767 in [0, 1].
//
//  Live pool only. Main thread only.
//------------------------------------------------------------------------------
#include "game/property.h"
#include "util/zstring.h"

namespace Properties
{
class ActorAnimationProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(ActorAnimationProperty);

public:
    // MoveDirection, MoveSetVelocity, MoveStop, MoveTurn, then the property's
    void SetupAcceptedMessages() override;
    // MoveStop plays "Idle", MoveDirection "Gehen" or "Laufen"; nothing else
    void HandleMessage(Message::Msg* msg) override;
    // the live pool only
    int GetActiveEntityPools() const override;
    // the property's, then "Idle" at a random offset
    void OnActivate() override;

    //--- virtual operations after the property's ---------------------------------------------
    // sends the entity a Message::GfxSetAnimation with a random start value
    virtual void PlayAnimation(const zString& baseAnim, const zString& overlayAnim, float timeOffset,
                               bool stopOverlay, float fadeTime);

    // the speed factor above which a walk runs
    static constexpr float RunVelocity = 0.75f;
};
}
FOUNDATION_REGISTER_CLASS(Properties::ActorAnimationProperty);
