#pragma once
//------------------------------------------------------------------------------
//  Conditions::DialogLockCondition: the shared part of IsDialogLocked and
//  IsDialogUnLocked: the dialog id (command text "dialog", required, not
//  empty, saved after the condition's part) and the question to the dialog
//  manager, printed on the console at every evaluation with the class's own
//  line for either answer. An id the dialog manager does not have stops the
//  program.
//
//  A code base only: it has no type record of its own, and each class built
//  on it names Conditions::Condition as its parent. Main thread only.
//------------------------------------------------------------------------------
#include "story/condition.h"

namespace Conditions
{
class DialogLockCondition : public Condition
{
public:
    // "dialog", fatal when missing or empty
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void AssertValid() override;
    // the condition's part, then the dialog id
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetDialogId(const zString& s);
    const zString& GetDialogId() const;

protected:
    // the console lines (one "%s" for the id) printed when the dialog is locked and when not
    DialogLockCondition(const char* lockedLine, const char* unlockedLine);
    ~DialogLockCondition() override;
    // asks the dialog manager and prints the line of the answer
    bool IsLocked() const;

private:
    zString dialogId;
    const char* lockedLine;
    const char* unlockedLine;
};

//------------------------------------------------------------------------------
inline const zString& DialogLockCondition::GetDialogId() const
{
    return this->dialogId;
}
}
