#pragma once
//------------------------------------------------------------------------------
//  Actions::PlayAnimation: makes a being play one animation as its base or
//  overlay animation, optionally modal: then it waits, as a wait action, for
//  the animation's time (the text's "duration", else the clip's length in
//  the being's character graphics times the loop count).
//
//  The name goes through the being's actor animation property first, which
//  may pick one of its weighted alternatives; a being without that property
//  plays the name as it is. On the player character the game is in
//  AnimPlays while the action runs (for a non-modal one, only within its
//  start). Saved: the wait's part, who, animation, overlay, modal, loop
//  count, fade-in. Main thread only.
//------------------------------------------------------------------------------
#include "actions/behaviour/waitaction.h"

namespace Actions
{
class PlayAnimation : public WaitAction
{
    FOUNDATION_DECLARE_CLASS(PlayAnimation);
    MESSAGE_DECLARE_ID;

public:
    PlayAnimation();
    ~PlayAnimation() override;

    // sends the animation to the being (the one named by "who" when there is one)
    void Execute() override;
    // "animation" (required), "overlay", "modal", "who", "fadein", "loopCount", "duration";
    // then the game action's (not the wait's)
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;
    // leaves AnimPlays on the player character, then the wait's finish
    void Finish() override;
    // Execute; the wait runs only when modal
    bool Start() override;

    const zString& GetAnimation() const;
    // set in code by the behaviour property
    void SetAnimation(const zString& s) { this->animation = s; }
    // seconds; negative: the animation's own
    void SetFadeIn(float seconds) { this->fadeIn = seconds; }
    float GetFadeIn() const { return this->fadeIn; }
    void SetOverlay(bool b) { this->overlay = b; }
    bool GetOverlay() const { return this->overlay; }

private:
    // when this run entered AnimPlays on the player character, back to Normal
    void LeaveAnimPlays();

    zString animation;
    bool overlay;
    bool modal;
    zString who;
    float fadeIn;
    int loopCount;
    bool stateSet;   // AnimPlays was entered by this run
};

inline const zString& PlayAnimation::GetAnimation() const
{
    return this->animation;
}
}
FOUNDATION_REGISTER_CLASS(Actions::PlayAnimation);
