#pragma once
//------------------------------------------------------------------------------
//  Actions::SetFocus: gives the game camera a new focus entity and tells
//  the safe minigame about it. With "status" true the focus goes to the
//  live entity of that "Name" ("EntityName"); with "status" false it goes
//  back to the player character whatever the name says, the name still
//  telling the minigame whose focus ends. An unknown name, or no player
//  character, is logged and changes nothing. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class SetFocus : public VekAction
{
    FOUNDATION_DECLARE_CLASS(SetFocus);
    MESSAGE_DECLARE_ID;

public:
    SetFocus();
    void Execute() override;
    // the name is set
    void AssertValid() override;
    // "EntityName" and "status" required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the base's, then the name and the status
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // setters assert a valid name
    void SetEntityName(const zString& s);
    const zString& GetEntityName() const;
    void SetStatus(bool b);
    bool GetStatus() const;

private:
    zString entityName;
    bool status;
};
}
FOUNDATION_REGISTER_CLASS(Actions::SetFocus);
