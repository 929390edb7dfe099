#pragma once
//------------------------------------------------------------------------------
//  Actions::ForceDialog: starts the dialog of a speaker at once, ending a
//  running one, as a Message::StartDialog to the dialog manager. The talk
//  property puts it at the end of the player character's walk to the
//  speaker. The speaker must be a live entity; a speaker without an
//  unlocked dialog gets a console line and nothing else.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class ForceDialog : public VekAction
{
    FOUNDATION_DECLARE_CLASS(ForceDialog);
    MESSAGE_DECLARE_ID;

public:
    ForceDialog();
    ~ForceDialog() override;

    void Execute() override;
    void AssertValid() override;
    // "speaker" required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetDialog(const zString& s);
    const zString& GetSpeaker() const;

private:
    zString speaker;
};
}
FOUNDATION_REGISTER_CLASS(Actions::ForceDialog);
