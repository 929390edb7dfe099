#pragma once
//------------------------------------------------------------------------------
//  Conditions::TalkedAbout: true once a take of a dialog has been played, in
//  an earlier conversation or the running one (the take status the dialog
//  manager saves).
//
//  Command text: "dialogId", "takeId" (both required, not empty). A take or
//  dialog the dialog manager does not have stops the program.
//  Main thread only.
//------------------------------------------------------------------------------
#include "story/condition.h"

namespace Conditions
{
class TalkedAbout : public Condition
{
    FOUNDATION_DECLARE_CLASS(TalkedAbout);
    MESSAGE_DECLARE_ID;

public:
    TalkedAbout();
    ~TalkedAbout() override;

    // "dialogId", "takeId", fatal when missing or empty
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void AssertValid() override;
    bool Evaluate() override;
    // the condition's part, then the dialog id and the take id
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetDialogId(const zString& s);
    const zString& GetDialogId() const;
    // not empty
    void SetTakeId(const zString& s);
    const zString& GetTakeId() const;

private:
    zString dialogId;
    zString takeId;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::TalkedAbout);
