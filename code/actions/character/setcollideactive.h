#pragma once
//------------------------------------------------------------------------------
//  Actions::SetCollideActive: switches a character's collision pill. The
//  character is named by "who" (which wins over the action's entity; a name
//  of nobody does nothing) or is the action's entity, and hears the action:
//  its actor physics property keeps "status" (required), writes it to the
//  character's "IsPillActive" and enables or disables its physics. Then
//  prints "SetCollideActive who='<name>' status='<0|1>'" on the game
//  console. Saves the name and the status after the framework part. Main
//  thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class SetCollideActive : public VekAction
{
    FOUNDATION_DECLARE_CLASS(SetCollideActive);
    MESSAGE_DECLARE_ID;

public:
    SetCollideActive();
    ~SetCollideActive() override;

    void Execute() override;
    // "this->GetWho().IsValid()"
    void AssertValid() override;
    // "status" required, "who" optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the name, the status
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    const zString& GetWho() const;
    bool GetStatus() const;

private:
    bool status;
    zString who;
};

//------------------------------------------------------------------------------
inline const zString& SetCollideActive::GetWho() const
{
    return this->who;
}

inline bool SetCollideActive::GetStatus() const
{
    return this->status;
}
}
FOUNDATION_REGISTER_CLASS(Actions::SetCollideActive);
