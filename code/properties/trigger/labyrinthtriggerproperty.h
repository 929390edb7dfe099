#pragma once
//------------------------------------------------------------------------------
//  Properties::LabyrinthTriggerProperty: a spot the player clicks to send the
//  player character there (the stepping stones of a maze): a left click
//  walks him to within two metres of it, eleven frames after the click;
//  once he stands within "EnterRadius" he stops and "OnEnterScript" runs,
//  behind a fade to black when "UseBlending" is set. A double click skips
//  the walk. A spot without a script stops on arrival (ArrivedWithoutScript)
//  and ignores single clicks from then on; a double click still runs it. A
//  spot whose walk ends elsewhere (replaced, or stuck) is idle again and
//  takes the next click.
//
//  Clicks count only while "TriggerActive" is true; Actions::SetTriggerActive
//  switches it and hands the same switch on to the entity's other
//  properties (Actions::SetActive). The state is not saved: after a load
//  every spot is idle. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/property.h"

namespace Properties
{
class LabyrinthTriggerProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(LabyrinthTriggerProperty);

public:
    enum State
    {
        Idle = 0,
        Clicked = 1,
        Walking = 3,
        ArrivedWithoutScript = 4,
        Entering = 5,
        Done = 6,
    };
    // frames between a click and the walk: more than this many
    static constexpr int ClickDelayFrames = 10;
    // frames a walk may show another action before the spot gives up
    static constexpr int WalkGraceFrames = 5;
    // how near the walk takes the player character
    static constexpr float StopDistance = 2.0f;

    LabyrinthTriggerProperty();
    ~LabyrinthTriggerProperty() override;

    // Actions::SetTriggerActive, Message::IsClicked, Message::IsDoubleClicked, then the base's
    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;
    // the begin-frame callback
    void SetupCallbacks() override;
    // the state machine
    void OnBeginFrame() override;

    int GetState() const;

private:
    bool IsTriggerActive() const;
    void StartWalk();
    void StepWalk();
    void RunScript();

    int state;
    int frames;
};

//------------------------------------------------------------------------------
inline int LabyrinthTriggerProperty::GetState() const
{
    return this->state;
}
}
FOUNDATION_REGISTER_CLASS(Properties::LabyrinthTriggerProperty);

namespace Attr
{
// how near the player character counts as arrived at a labyrinth spot
extern const FloatAttributeDefinition EnterRadius;
// the action script a labyrinth spot runs on arrival
extern const StringAttributeDefinition OnEnterScript;
// the screen fades to black before the script runs
extern const BoolAttributeDefinition UseBlending;
}
