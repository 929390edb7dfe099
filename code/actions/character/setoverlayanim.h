#pragma once
//------------------------------------------------------------------------------
//  Actions::SetOverlayAnim: a story action that plays an animation ("anim")
//  over a being's base animation ("baseAnim", "Idle" when not given) for
//  "duration" seconds, blended in over 0.2 seconds, through the being's
//  actor graphics. A duration of 0 or less plays the clip's length, as the
//  being's graphics give it for the animation.
//
//  A who of nobody ends the action silently. Saved: who, the animations and
//  the duration; "additive" is read and not used. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class SetOverlayAnim : public VekAction
{
    FOUNDATION_DECLARE_CLASS(SetOverlayAnim);
    MESSAGE_DECLARE_ID;

public:
    SetOverlayAnim();
    ~SetOverlayAnim() override;

    void Execute() override;
    bool Validate(Ptr<Util::InfoLog> log) override;
    void AssertValid() override;
    // "anim" and "duration" required; "who", "additive", "baseAnim" optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // who, the overlay and the base animation
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetWho(const zString& w);
    void SetAnimName(const zString& w);
    const zString& GetAnimName() const;
    void SetBaseAnim(const zString& w);
    const zString& GetBaseAnim() const;
    // not null
    void SetWhoEntity(Game::Entity* w);
    // seconds; 0 or less: the clip's length
    void SetOverlayDuration(float d);
    float GetOverlayDuration() const;
    // seconds; 0 or less: 0.2
    float GetBlendTime() const;

private:
    zString who;
    bool additive;
    zString animName;
    zString baseAnim;
    float blendTime;
    Ptr<Game::Entity> whoEntity;
    // the overlay's seconds; not the framework action's duration, which is saved
    float overlayDuration;
};

//------------------------------------------------------------------------------
inline const zString& SetOverlayAnim::GetAnimName() const
{
    return this->animName;
}

inline const zString& SetOverlayAnim::GetBaseAnim() const
{
    return this->baseAnim;
}

inline void SetOverlayAnim::SetOverlayDuration(float d)
{
    this->overlayDuration = d;
}

inline float SetOverlayAnim::GetOverlayDuration() const
{
    return this->overlayDuration;
}

inline float SetOverlayAnim::GetBlendTime() const
{
    return this->blendTime;
}
}
FOUNDATION_REGISTER_CLASS(Actions::SetOverlayAnim);
