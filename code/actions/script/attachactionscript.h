#pragma once
//------------------------------------------------------------------------------
//  Actions::AttachActionScript: attaches, at run time, an on-action script to
//  an entity: the script "createdOnScript" runs on each use of the action
//  class "createdOnType", "createdOnCharges" times (negative: without
//  limit), with the target text "createdOnTarget" ("Self" unless given).
//
//  Sent to "targetEntity", whose script property carries it out for the
//  behaviour script manager's hook target. The four required arguments stop
//  the program when missing; "targetEntity" is resolved while parsing (one
//  or several: the first; none: no entity, and the game-action arguments
//  stay unread). Saved: the game action's part, then type, script, charges
//  and target text.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class AttachActionScript : public VekAction
{
    FOUNDATION_DECLARE_CLASS(AttachActionScript);
    MESSAGE_DECLARE_ID;

public:
    AttachActionScript();
    ~AttachActionScript() override;

    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    const zString& GetCreatedOnType() const;
    const zString& GetCreatedOnScript() const;
    int GetCreatedOnCharges() const;
    const zString& GetCreatedOnTarget() const;
    const zString& GetTargetEntity() const;

private:
    zString createdOnType;
    zString createdOnScript;
    int createdOnCharges;
    zString createdOnTarget;
    zString targetEntity;
};

//------------------------------------------------------------------------------
inline const zString& AttachActionScript::GetCreatedOnType() const
{
    return this->createdOnType;
}

inline const zString& AttachActionScript::GetCreatedOnScript() const
{
    return this->createdOnScript;
}

inline int AttachActionScript::GetCreatedOnCharges() const
{
    return this->createdOnCharges;
}

inline const zString& AttachActionScript::GetCreatedOnTarget() const
{
    return this->createdOnTarget;
}

inline const zString& AttachActionScript::GetTargetEntity() const
{
    return this->targetEntity;
}
}
FOUNDATION_REGISTER_CLASS(Actions::AttachActionScript);
