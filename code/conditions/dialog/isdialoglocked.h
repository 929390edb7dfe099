#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsDialogLocked: true while the dialog of the id is locked.
//  Prints its answer on the console at every evaluation, so a script that
//  asks every frame prints every frame.
//
//  Command text: "dialog" (required, not empty). An id the dialog manager
//  does not have stops the program.
//  Main thread only.
//------------------------------------------------------------------------------
#include "story/condition.h"

namespace Conditions
{
class IsDialogLocked : public Condition
{
    FOUNDATION_DECLARE_CLASS(IsDialogLocked);
    MESSAGE_DECLARE_ID;

public:
    IsDialogLocked();
    ~IsDialogLocked() override;

    // "dialog", fatal when missing or empty
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void AssertValid() override;
    bool Evaluate() override;
    // the condition's part, then the dialog id
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetDialogId(const zString& s);
    const zString& GetDialogId() const;

private:
    zString dialogId;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::IsDialogLocked);
