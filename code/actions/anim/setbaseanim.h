#pragma once
//------------------------------------------------------------------------------
//  Actions::SetBaseAnim: hands itself to a being, whose behaviour property
//  stops its movement and makes "anim" its base animation, faded in over the
//  blend time (-1: the animation's own). The being is named by "who" (which
//  wins) or given; a name of nobody ends the action silently. Saved: who and
//  the animation name. Main thread only.
//------------------------------------------------------------------------------
#include "actions/behaviour/beingspeedaction.h"

namespace Actions
{
class SetBaseAnim : public BeingSpeedAction
{
    FOUNDATION_DECLARE_CLASS(SetBaseAnim);
    MESSAGE_DECLARE_ID;

public:
    SetBaseAnim();
    ~SetBaseAnim() override;

    // sends the action to the being and prints the console line
    void Execute() override;
    bool Validate(Ptr<Util::InfoLog> log) override;
    // a being (given or named) and an animation name
    void AssertValid() override;
    // "who" and "additive" optional, "anim" required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetAnimName(const zString& s);
    const zString& GetAnimName() const;
    void SetBlendTime(float seconds);
    float GetBlendTime() const;

private:
    bool additive;   // read, not used
    zString animName;
    float blendTime;
};

//------------------------------------------------------------------------------
inline const zString& SetBaseAnim::GetAnimName() const
{
    return this->animName;
}

inline void SetBaseAnim::SetBlendTime(float seconds)
{
    this->blendTime = seconds;
}

inline float SetBaseAnim::GetBlendTime() const
{
    return this->blendTime;
}
}
FOUNDATION_REGISTER_CLASS(Actions::SetBaseAnim);
