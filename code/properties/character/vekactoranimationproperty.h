#pragma once
//------------------------------------------------------------------------------
//  Properties::VekActorAnimationProperty: a character's base animation.
//
//  Thirteen named states (idle, walk, run, talk, talk pause, idle alternative,
//  six turns, small steps) are each bound to an animation name. The bound
//  animation of the current state plays as an endless chain of clips, each
//  started by a clip timer while the one before still fades out. The state
//  follows the character's speed (walk or run), the dialog (talk, talk pause,
//  back to the state before), and movement stops (idle); the player
//  character now and then plays an idle alternative on top. Walks and runs ask
//  the character's step sounds to play; idle and talk ask them to stop.
//
//  Names vary by weighted random alternatives, read once for the whole program
//  from "_Template_Alternative_Anim" (one row per name: ";"-separated
//  "AnimStates" and their "Weighting"). The bindings and the state live in the
//  entity's attributes while saved. Main thread only.
//
//  Contents: state table and alternatives; messages; frame; clips; timers.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/property.h"
#include "util/zarray.h"
#include "util/zdictionary.h"
#include "util/zstring.h"

namespace Properties
{
class VekActorAnimationProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(VekActorAnimationProperty);

public:
    enum State
    {
        Idle = 0,
        Walk = 1,
        Run = 2,
        Talk = 3,
        TalkIdle = 4,
        IdleAlternative = 5,
        TurnRight90 = 6,
        TurnLeft90 = 7,
        TurnRight180 = 8,
        TurnLeft180 = 9,
        TurnRight45 = 10,
        TurnLeft45 = 11,
        SmallSteps = 12,
        NumStates = 13
    };
    // the state names in state order ("Idle", "Gehen", ...)
    static const char* const StateNames[NumStates];
    // the walk/run threshold of a character without usable speeds
    static constexpr float DefaultRunThreshold = 0.75f;

    VekActorAnimationProperty();
    ~VekActorAnimationProperty() override;

    //--- Game::Property ---------------------------------------------------------------------
    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;
    // live entities only
    int GetActiveEntityPools() const override;
    // the parent's, then the thirteen bindings and "CurrState"
    void SetupDefaultAttributes() override;
    // the begin-frame list
    void SetupCallbacks() override;
    // the alternatives (once), the default bindings, "CurrAnimStateIdle", the idle state
    void OnActivate() override;
    // the saved bindings and state
    void OnLoad() override;
    // the idle-alternative globals
    void OnStart() override;
    // the bindings and state into the attributes
    void OnSave() override;
    // idle alternative, clip timer, walk or run by speed, the state's clip chain
    void OnBeginFrame() override;

    //--- virtual operations after the property's -------------------------------------------
    virtual bool IsTalking() const;
    // the clip timer runs for the seconds of system time
    virtual void StartAnimTimer(double duration);
    // the clip timer ends once its seconds have passed
    virtual void UpdateAnimTimer();

    // the same operation under the timed lock's name
    void UpdateTimedLock();
    bool IsAnimTimerActive() const;

    //--- alternatives -------------------------------------------------------------------------
    // a weighted random alternative of the name (x = r * total weight, the first entry with
    // lower <= x <= upper), or the name itself when it has none
    static zString PickAlternative(const zString& name);
    // the class-wide alternatives from the world database; once, when there are none yet
    static void LoadAlternativeList();
    // forgets every alternative (a new world database)
    static void ClearAlternatives();
    // the generator of r = value / 32767 (0..32767); null: the engine's
    static void SetRandomSource(int (*next)());

    //--- state ----------------------------------------------------------------------------------
    int GetState() const;
    int GetSavedState() const;
    // the animation bound to the state
    const zString& GetBinding(int state) const;
    // the state of the name, -1 for none
    static int FindState(const zString& name);
    // the first clip of the current state's chain (the cut-scenes read it)
    const zString& GetLastClip() const;
    // above it a moving character runs: the mean of walk and run speed over the top speed
    float GetRunThreshold() const;

protected:
    // a clip's length and fade time (seconds) from the animation table for the character
    struct ClipInfo
    {
        double duration = 0.0;
        double fadeTime = 0.0;
    };
    virtual ClipInfo LookUpClip(const zString& name) const;

private:
    struct ClipEntry
    {
        double duration = 0.0;
        double fadeTime = 0.0;
        zString name;
    };
    // one alternative: picked when the drawn value falls in [lower, upper]
    class Alternative
    {
    public:
        zString name;
        float lower = 0.0f;
        float upper = 0.0f;
    };
    class AlternativeList
    {
    public:
        float totalWeight = 0.0f;
        zArray<Alternative> entries;
    };
    static zDictionary<zString, AlternativeList>& Alternatives();
    // r in [0, 1] from the generator
    static float Draw();
    static double Now();

    zString DefaultBinding(int state) const;
    // a picked clip of the binding, looked up
    ClipEntry MakeEntry(const zString& binding) const;
    void StartClips(const zString& binding);
    void NextClip(const zString& binding);
    // the first clip of the queue; stateStart: the state's chain begins with it
    void PlayClip(bool stateStart);
    // the state's chain from its first clip: timer, play, last clip
    void StartState(int s);
    void SendPlayStepSound();
    void SendStopStepSound();
    void RestartIdleTimer();
    // the overlay animation the character plays, empty when none
    zString ActiveOverlay() const;
    void StopIdleAlternative();
    void UpdateIdleAlternative();
    bool IsPlayerCharacter() const;

    double animTimerStart;
    double animTimerDuration;
    bool animTimerActive;
    zString bindings[NumStates];
    double idleAltTimerStart;
    double idleAltDelay;
    float idleAltInterval;
    float idleAltVariation;
    zArray<ClipEntry> clipQueue;
    bool idleAltTimerActive;
    bool talking;
    int playedState;
    int state;
    int savedState;
    float fadeFactor;
    zString lastClip;
    zString idleAltClip;
};

//------------------------------------------------------------------------------
inline bool VekActorAnimationProperty::IsAnimTimerActive() const
{
    return this->animTimerActive;
}

inline void VekActorAnimationProperty::UpdateTimedLock()
{
    this->UpdateAnimTimer();
}

inline int VekActorAnimationProperty::GetState() const
{
    return this->state;
}

inline int VekActorAnimationProperty::GetSavedState() const
{
    return this->savedState;
}

inline const zString& VekActorAnimationProperty::GetLastClip() const
{
    return this->lastClip;
}
}
FOUNDATION_REGISTER_CLASS(Properties::VekActorAnimationProperty);

namespace Attr
{
// the thirteen bindings, in state order, and the state
extern const StringAttributeDefinition CurrAnimStateIdle;
extern const StringAttributeDefinition CurrAnimStateWalk;
extern const StringAttributeDefinition CurrAnimStateRun;
extern const StringAttributeDefinition CurrAnimStateTalk;
extern const StringAttributeDefinition CurrAnimStateTalkIdle;
extern const StringAttributeDefinition CurrAnimStateIdleAlt;
extern const StringAttributeDefinition CurrAnimTurnR90;
extern const StringAttributeDefinition CurrAnimTurnL90;
extern const StringAttributeDefinition CurrAnimTurnR180;
extern const StringAttributeDefinition CurrAnimTurnL180;
extern const StringAttributeDefinition CurrAnimTurnR45;
extern const StringAttributeDefinition CurrAnimTurnL45;
extern const StringAttributeDefinition TrippleSteps;
extern const IntAttributeDefinition CurrState;
// globals: seconds between the player's idle alternatives, and their spread
extern const FloatAttributeDefinition AlternativeIdleTimeIntervall;
extern const FloatAttributeDefinition AlternativeIdleIntervallVariation;
}
