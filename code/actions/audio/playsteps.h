#pragma once
//------------------------------------------------------------------------------
//  Actions::PlaySteps: plays one footstep of a character, by the ground it
//  stands on. The cue's name is the ground's "GroundTypeName" (found by the
//  character's ground-type sound property; nothing without one or without
//  ground), then "_hoch" (isUp) or "_runter", then "_kurz" (isShort) or
//  "_lang"; up the two named staircases ("mesh_treppe_bug",
//  "mesh_treppe_heck_kombuese") a further "_kurz". It plays at once on the
//  audio manager's effects; whether the bank knows it is the manager's
//  concern.
//
//  "isUp" and "isShort" are required, "who" optional: it names the
//  character when the action has no entity or runs under the action
//  manager's hidden "ActionDummy" entity; a name no live entity carries ends
//  the action silently. An ordinary entity keeps the action, "who" or not.
//
//  Saves who, isUp and isShort after the framework part. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class PlaySteps : public VekAction
{
    FOUNDATION_DECLARE_CLASS(PlaySteps);
    MESSAGE_DECLARE_ID;

public:
    PlaySteps();
    ~PlaySteps() override;

    void Execute() override;
    // the action has an entity
    void AssertValid() override;
    // "who" optional, "isUp" and "isShort" required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetWho(const zString& s);
    const zString& GetWho() const;
    void SetUp(bool b);
    void SetShort(bool b);
    // the cue the entity's footstep plays now
    zString CueName() const;

private:
    bool isShort;
    bool isUp;
    zString who;
};

//------------------------------------------------------------------------------
inline const zString& PlaySteps::GetWho() const
{
    return this->who;
}

inline void PlaySteps::SetUp(bool b)
{
    this->isUp = b;
}

inline void PlaySteps::SetShort(bool b)
{
    this->isShort = b;
}
}
FOUNDATION_REGISTER_CLASS(Actions::PlaySteps);
