#pragma once
//------------------------------------------------------------------------------
//  Actions::DialogIdAction: the shared part of the actions that act on one
//  dialog by its id (LockDialog, UnlockDialog, UnlockDialogEx): the command
//  text's "dialog" (required, not empty), asserted valid, and saved after
//  the game action's part.
//
//  A code base only: it has no type record of its own, and each class built
//  on it names Actions::VekAction as its parent. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class DialogIdAction : public VekAction
{
public:
    void AssertValid() override;
    // "dialog" required, not empty; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetDialog(const zString& s);
    const zString& GetDialog() const;

protected:
    DialogIdAction();
    ~DialogIdAction() override;

    zString dialogId;
};

//------------------------------------------------------------------------------
inline const zString& DialogIdAction::GetDialog() const
{
    return this->dialogId;
}
}
