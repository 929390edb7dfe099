#pragma once
//------------------------------------------------------------------------------
//  Actions::PlayVisualEffect: starts a visual effect of the effect bank at or
//  on an entity. "effect" (required) names the bank's effect, "target" (the
//  entity, by its "Name"; required to run) where it plays; "offX", "offY",
//  "offZ" offset it, read only when all three are given. With
//  "fixedPosition" the effect stays at the target's position plus the
//  offset (not turned with the target); without it the effect follows the
//  target, offset in the target's frame. A target no live entity carries
//  ends the action silently; an effect the bank does not know is logged.
//
//  Saves fixedPosition, the effect, the offset and the target after the
//  framework part. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"
#include "mathlib/vector3.h"

namespace Actions
{
class PlayVisualEffect : public VekAction
{
    FOUNDATION_DECLARE_CLASS(PlayVisualEffect);
    MESSAGE_DECLARE_ID;

public:
    PlayVisualEffect();
    ~PlayVisualEffect() override;

    void Execute() override;
    // effect and target non-empty
    void AssertValid() override;
    // "effect" required; "target", "fixedPosition" optional; the offset only when all three of
    // "offX", "offY", "offZ" are there; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetVisualEffect(const zString& s);
    void SetEffectTarget(const zString& s);
    void SetFixedPosition(bool b);
    const vector3& GetOffset() const;

private:
    zString visualEffect;
    zString effectTarget;
    bool fixedPosition;
    vector3 offset;
};

//------------------------------------------------------------------------------
inline void PlayVisualEffect::SetFixedPosition(bool b)
{
    this->fixedPosition = b;
}

inline const vector3& PlayVisualEffect::GetOffset() const
{
    return this->offset;
}
}
FOUNDATION_REGISTER_CLASS(Actions::PlayVisualEffect);
