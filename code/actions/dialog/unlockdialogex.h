#pragma once
//------------------------------------------------------------------------------
//  Actions::UnlockDialogEx: unlocks one dialog and locks every other dialog
//  of its speaker, so that it is the only one the speaker offers. An unknown
//  id stops the program in the game's dialog manager.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class UnlockDialogEx : public VekAction
{
    FOUNDATION_DECLARE_CLASS(UnlockDialogEx);
    MESSAGE_DECLARE_ID;

public:
    UnlockDialogEx();
    ~UnlockDialogEx() override;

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
FOUNDATION_REGISTER_CLASS(Actions::UnlockDialogEx);
