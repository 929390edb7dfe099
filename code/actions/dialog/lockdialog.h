#pragma once
//------------------------------------------------------------------------------
//  Actions::LockDialog: locks a dialog by its id, so that its speaker no
//  longer offers it. A dialog that runs goes on: the lock only affects later
//  starts. An unknown id stops the program in the dialog manager.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class LockDialog : public VekAction
{
    FOUNDATION_DECLARE_CLASS(LockDialog);
    MESSAGE_DECLARE_ID;

public:
    LockDialog();
    ~LockDialog() override;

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
FOUNDATION_REGISTER_CLASS(Actions::LockDialog);
