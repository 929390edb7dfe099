#pragma once
//------------------------------------------------------------------------------
//  Actions::PlayAnimationEx: makes a being play a named animation, or a state
//  of an animation script, as its base or overlay animation; optionally
//  loops it, fires hot-spot data at given frames of each cycle and slides the
//  being to a target transform while it plays.
//
//  A state of an animation script ("id" and "state", or set in code by the
//  behaviour property) wins over the text's "animation", "loopCount",
//  "overlay" and "fadein", and always plays as an overlay. With the being's
//  actor graphics, the animation table's clip gives the length of one cycle
//  and the fade-in; without them the text's "duration" and "fadein" stay.
//
//  Modal runs (an overlay, "modal", a target transform, or loops with hot
//  spots) keep running until max(loops, 1) cycles of game time are over;
//  hot spots fire once per cycle, at their frame (25 per second) or at the
//  cycle's end at the latest. A non-modal run finishes in the frame it
//  starts and the animation plays on in the graphics. On the player
//  character the game is in AnimPlays while it runs; executed on its own (not
//  run) it leaves the game state alone.
//
//  The slide moves by game time, so a paused game clock stops it; the being
//  is put on the target when a cycle ends. Saved with the target transform
//  and the speed, so that a restored slide goes on towards where it went.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/behaviour/continuousaction.h"
#include "managers/anim/vekanimscriptmanager.h"
#include "mathlib/matrix44.h"

namespace Actions
{
class PlayAnimationEx : public ContinuousAction
{
    FOUNDATION_DECLARE_CLASS(PlayAnimationEx);
    MESSAGE_DECLARE_ID;

public:
    // one hot spot of the run
    class HotSpotTrigger
    {
    public:
        double time = 0.0;       // seconds from the start of a cycle
        zString hotSpotID;
        zString hotSpotDataID;   // fired through the animation-script manager
        bool triggered = false;  // in this cycle
    };

    PlayAnimationEx();
    ~PlayAnimationEx() override;

    // starts the animation on the being (the one named by "who" when none is given)
    void Execute() override;
    // one step; false when the run is over
    bool Trigger() override;
    // "id", "state", "animation" (required), "overlay", "modal", "who", "fadein",
    // "loopCount", "duration"; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;
    // leaves AnimPlays on the player character, base blending back on, not running
    void Finish() override;
    // Execute; running only when modal
    bool Start() override;

    //--- set in code by the behaviour property ---------------------------------------------
    void SetAnimScriptID(const zString& s);
    const zString& GetAnimScriptID() const;
    void SetScriptStateName(const zString& s);
    const zString& GetScriptStateName() const;
    void SetAnimation(const zString& s);
    const zString& GetAnimation() const;
    void SetWho(const zString& s);
    void SetOverlay(bool b);
    bool GetOverlay() const;
    void SetModal(bool b);
    bool GetModal() const;
    void SetFadeIn(float seconds);
    float GetFadeIn() const;
    void SetLoopCount(int n);
    int GetLoopCount() const;
    // seconds of one cycle
    void SetDuration(double seconds);
    void SetStartTransform(const matrix44& m);
    // the being slides there while the animation plays
    void SetTargetTransform(const matrix44& m);
    const matrix44& GetTargetTransform() const;
    void SetMoveToTarget(bool b);
    float GetMoveSpeed() const;
    const zArray<HotSpotTrigger>& GetHotSpots() const;

private:
    // runs the hot-spot data's actions and plugs and unplugs its items on the being
    void FireHotSpot(const zString& hotSpotDataID);
    // fires every hot spot not fired in this cycle whose time has come
    void FireDueHotSpots(double cycleTime);
    // one frame of the slide towards the target
    void MoveTowardsTarget();
    // puts the being on the target
    void SnapToTarget();
    // on the player character, back to Normal when the run entered AnimPlays
    void LeaveAnimPlays();

    zString animScriptID;
    zString scriptStateName;
    Managers::VekAnimScriptManager::ScriptState scriptState;
    zString animation;
    bool overlay;
    bool modal;
    bool keepBaseBlending;
    zString who;
    float fadeIn;
    int loopCount;
    zArray<HotSpotTrigger> hotSpots;
    matrix44 startTransform;
    matrix44 targetTransform;
    bool moveToTarget;
    float moveSpeed;
    bool stateSet;   // this run put the game in AnimPlays (not saved: the game state is not)
};

//------------------------------------------------------------------------------
inline const zString& PlayAnimationEx::GetAnimScriptID() const
{
    return this->animScriptID;
}

inline const zString& PlayAnimationEx::GetScriptStateName() const
{
    return this->scriptStateName;
}

inline const zString& PlayAnimationEx::GetAnimation() const
{
    return this->animation;
}

inline bool PlayAnimationEx::GetOverlay() const
{
    return this->overlay;
}

inline bool PlayAnimationEx::GetModal() const
{
    return this->modal;
}

inline float PlayAnimationEx::GetFadeIn() const
{
    return this->fadeIn;
}

inline int PlayAnimationEx::GetLoopCount() const
{
    return this->loopCount;
}

inline const matrix44& PlayAnimationEx::GetTargetTransform() const
{
    return this->targetTransform;
}

inline float PlayAnimationEx::GetMoveSpeed() const
{
    return this->moveSpeed;
}

inline const zArray<PlayAnimationEx::HotSpotTrigger>& PlayAnimationEx::GetHotSpots() const
{
    return this->hotSpots;
}
}
FOUNDATION_REGISTER_CLASS(Actions::PlayAnimationEx);
