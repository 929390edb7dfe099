#pragma once
//------------------------------------------------------------------------------
//  Properties::GroundTypeSoundProperty: a character's footsteps.
//
//  While the character plays a movement clip (Message::PlayStepSound names it;
//  "_Template_MoveAnims" lists the movement clips with their animation frames
//  from one step to the next, 25 frames a second) it plays one step cue per
//  step on the effects channel, named after the ground under its feet: the
//  "GroundTypeName" ("wood", "gravel", ...) of the highest live entity of the
//  category "GroundMeshes" that a ray straight down meets, then the gait
//  ("_gehen", "_rennen") and "_start" on a sequence's first step. Mardell limps
//  on a wooden leg and a crutch; Odelie's steps are a woman's ("frau_").
//  Message::StopStepSound winds the steps down after the last request's stop
//  delay. Main thread only; the ray runs outside the physics step.
//
//  Contents: messages; frame; cue names; ground.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/property.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Physics
{
class FilterSet;
}

namespace Properties
{
class GroundTypeSoundProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(GroundTypeSoundProperty);

public:
    GroundTypeSoundProperty();
    ~GroundTypeSoundProperty() override;

    //--- Game::Property ---------------------------------------------------------------------
    // Message::PlayStepSound, Message::StopStepSound
    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;
    // the begin-frame list
    void SetupCallbacks() override;
    // an NPC's "PlayStepSound" switches its steps
    void OnActivate() override;
    // the movement clips of "_Template_MoveAnims"
    void OnLoad() override;
    // the step due this frame; the end of a stop
    void OnBeginFrame() override;

    //--- virtual operations after the property's -------------------------------------------
    // the ground entity under the character, or null (no physics level, nothing under it)
    virtual Game::Entity* GetGroundEntity() const;

    // the step cue on the ground: "frau_" for Odelie, the ground, the gait ("_gehen"; running
    // "_rennen", except on "kiesboden"), "_start" on a first step except on "wasser"
    static zString StepCue(const zString& characterName, const zString& ground, bool walking, bool firstStep);
    // Mardell's two cues of a step on the foot (0 first step, then 1 and 2 by turns): the first
    // (wooden leg, played 0.1 s late) and the second (crutch, at once)
    static void MardellCues(const zString& ground, int foot, zString& first, zString& second);
    // the materials that neither the step ray nor the shadow ray count as ground
    static void AddIgnoredMaterials(Physics::FilterSet& filter);

    bool IsActive() const;
    bool IsStopping() const;
    bool IsEnabled() const;
    // false while running
    bool IsWalking() const;
    // seconds from one step to the next
    float GetStepInterval() const;
    const zString& GetCurrentMoveAnim() const;
    int GetNumMoveAnims() const;

    // the category of the entities that are ground
    static const char* const GroundCategory;

protected:
    // the clip that the animation name plays on this character (the animation table's)
    virtual zString ResolveClip(const zString& animation) const;
    // plays the cue on the effects channel, seconds late, at the character
    virtual void PlayCue(const zString& cue, float delay);

private:
    struct MoveAnim
    {
        zString name;
        zString id;
        int numFramesBetweenSteps = 0;
    };
    static double Now();
    void PlayStep(bool firstStep);
    bool InsideBubble() const;

    zArray<MoveAnim> moveAnims;
    bool active;
    int framesBetweenSteps;
    float stopDelay;
    float stepInterval;
    int stepCounter;
    double lastRequestTime;
    double lastStepTime;
    bool stopping;
    bool walking;
    int foot;
    bool enabled;
    bool moving;
    zString currentMoveAnim;
};

//------------------------------------------------------------------------------
inline bool GroundTypeSoundProperty::IsActive() const
{
    return this->active;
}

inline bool GroundTypeSoundProperty::IsStopping() const
{
    return this->stopping;
}

inline bool GroundTypeSoundProperty::IsEnabled() const
{
    return this->enabled;
}

inline bool GroundTypeSoundProperty::IsWalking() const
{
    return this->walking;
}

inline float GroundTypeSoundProperty::GetStepInterval() const
{
    return this->stepInterval;
}

inline const zString& GroundTypeSoundProperty::GetCurrentMoveAnim() const
{
    return this->currentMoveAnim;
}

inline int GroundTypeSoundProperty::GetNumMoveAnims() const
{
    return this->moveAnims.Size();
}
}
FOUNDATION_REGISTER_CLASS(Properties::GroundTypeSoundProperty);

namespace Attr
{
// a ground entity's kind of ground, the first part of the footstep cues' names
extern const StringAttributeDefinition GroundTypeName;
// an NPC's footsteps sound (true) or not
extern const BoolAttributeDefinition PlayStepSound;
// "_Template_MoveAnims": a movement clip and its animation frames from one step to the next
extern const StringAttributeDefinition MoveAnimName;
extern const IntAttributeDefinition NumFramesBetweenSteps;
}
