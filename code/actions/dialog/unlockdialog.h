#pragma once
//------------------------------------------------------------------------------
//  Actions::UnlockDialog: unlocks a dialog by its id, so that its speaker
//  may offer it again. An unknown id stops the program in the dialog
//  manager.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class UnlockDialog : public VekAction
{
    FOUNDATION_DECLARE_CLASS(UnlockDialog);
    MESSAGE_DECLARE_ID;

public:
    UnlockDialog();
    ~UnlockDialog() override;

    void Execute() override;
    void AssertValid() override;
    // "dialog" required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetDialog(const zString& s);
    const zString& GetDialog() const;

private:
    zString dialogId;
};
}
FOUNDATION_REGISTER_CLASS(Actions::UnlockDialog);
