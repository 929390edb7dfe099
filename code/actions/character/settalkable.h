#pragma once
//------------------------------------------------------------------------------
//  Actions::SetTalkable: switches whether a character can be talked to. The
//  character is named by "who" (which wins over the action's entity; a name
//  of nobody does nothing) or is the action's entity; "status" (required)
//  goes into its "Talkable", where it has one. Prints
//  "SetTalkable who='<name>' status='<0|1>'" on the game console either way.
//  Saves the name and the status after the framework part. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"
#include "attr/attributedefinition.h"

namespace Actions
{
class SetTalkable : public VekAction
{
    FOUNDATION_DECLARE_CLASS(SetTalkable);
    MESSAGE_DECLARE_ID;

public:
    SetTalkable();
    ~SetTalkable() override;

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
inline const zString& SetTalkable::GetWho() const
{
    return this->who;
}

inline bool SetTalkable::GetStatus() const
{
    return this->status;
}
}
FOUNDATION_REGISTER_CLASS(Actions::SetTalkable);

