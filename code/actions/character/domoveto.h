#pragma once
//------------------------------------------------------------------------------
//  Actions::DoMoveTo: a story action that makes a person walk to a target
//  entity. It resolves both by name, fixes the target's position (unless the
//  person is to follow the target as it moves) and sends itself to the
//  person, whose behaviour property starts the go-to with its distance and
//  fast flag. A name of nobody leaves it without effect. Main thread only.
//------------------------------------------------------------------------------
#include "actions/character/whotargetaction.h"
#include "mathlib/vector3.h"

namespace Actions
{
class DoMoveTo : public WhoTargetAction
{
    FOUNDATION_DECLARE_CLASS(DoMoveTo);
    MESSAGE_DECLARE_ID;

public:
    DoMoveTo();
    ~DoMoveTo() override;

    void Execute() override;
    // "target", "who", "follow", "fast", "dist"; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the base's part, then "follow", "fast" and "dist" (a pending walk keeps how it walks)
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    bool GetFollow() const;
    // the target's position was fixed when the action ran
    bool IsPositionSet() const;
    const vector3& GetPosition() const;
    float GetDistance() const;
    bool GetFast() const;

private:
    bool follow;
    bool positionSet;
    vector3 position;
    float dist;
    bool fast;
};

//------------------------------------------------------------------------------
inline bool DoMoveTo::GetFollow() const
{
    return this->follow;
}

inline bool DoMoveTo::IsPositionSet() const
{
    return this->positionSet;
}

inline const vector3& DoMoveTo::GetPosition() const
{
    return this->position;
}

inline float DoMoveTo::GetDistance() const
{
    return this->dist;
}

inline bool DoMoveTo::GetFast() const
{
    return this->fast;
}
}
FOUNDATION_REGISTER_CLASS(Actions::DoMoveTo);
