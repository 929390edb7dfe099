#pragma once
//------------------------------------------------------------------------------
//  Properties::VekActorPhysicsProperty: the game's character physics.
//
//  A non-player character that stands still is frozen: its physics body is
//  locked on its first frame, on every stop, after a cut-scene, and 5 seconds
//  after the last transform message that unfroze it; every movement and
//  transform message unfreezes it. Nothing is locked while a cut-scene plays.
//
//  The story switches a character's body (its "pill") on and off: for good
//  (Actions::SetCollideActive: "IsPillActive") and for a while
//  (Actions::SetActiveCollideState false: "TempPillActive"; true switches both
//  on). The body is on while both are; that is checked every frame and saved
//  with the entity. The player character's body is kept out of mouse picking.
//  Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "properties/actorphysicsproperty.h"

namespace Properties
{
class VekActorPhysicsProperty : public ActorPhysicsProperty
{
    FOUNDATION_DECLARE_CLASS(VekActorPhysicsProperty);

public:
    VekActorPhysicsProperty();
    ~VekActorPhysicsProperty() override;

    // the two collide actions, then the parent's
    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;
    // the parent's, then "IsPillActive" and "TempPillActive", so that every character saves them
    void SetupDefaultAttributes() override;
    // the begin-frame list, then the parent's callbacks
    void SetupCallbacks() override;
    // the probe, an unfrozen start, the pill switches; then the parent's
    void OnActivate() override;
    // first-frame lock, cut-scene watch, lock timer, pill switch
    void OnBeginFrame() override;

    // the body is locked
    bool IsFrozen() const;
    bool IsPillActive() const;
    bool IsLockTimerArmed() const;

    // seconds after the last transform message that a character unfrozen by it freezes again
    static constexpr double RelockDelay = 5.0;

private:
    static double Now();
    bool IsNpc() const;
    static bool CutscenePlaying();
    // locks an NPC that stands, with physics on, not yet frozen, outside a cut-scene
    void TryLock(bool needStanding);
    // unlocks a frozen NPC; armTimer: it freezes again after the relock delay
    void Unfreeze(bool armTimer);
    void SwitchPhysics(bool on);
    // the body on exactly while the lasting switch is on and it is not switched off for a while
    void ApplyPillSwitch();
    // both switches into "IsPillActive" and "TempPillActive"
    void NotePillSwitches();
    void ExcludeFromMousePicking();

    bool lockAtInit;
    bool cutsceneSeen;
    bool cutsceneWatch;
    double lastSetTransform;
    double lastUpdateTransform;
    bool lockTimerArmed;
    bool relockAfterCutscene;
    bool pillActive;
    bool pillSwitchedOff;
};

//------------------------------------------------------------------------------
inline bool VekActorPhysicsProperty::IsPillActive() const
{
    return this->pillActive;
}

inline bool VekActorPhysicsProperty::IsLockTimerArmed() const
{
    return this->lockTimerArmed;
}
}
FOUNDATION_REGISTER_CLASS(Properties::VekActorPhysicsProperty);

namespace Attr
{
// the character's body is on (the story's lasting switch)
extern const BoolAttributeDefinition IsPillActive;
// the character's body is on, unless switched off for a while
extern const BoolAttributeDefinition TempPillActive;
}
