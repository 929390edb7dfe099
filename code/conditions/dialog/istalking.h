#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsTalking: true while the condition's entity is the speaker
//  of the running dialog (its "Name" is the dialog's speaker); "not" turns
//  the answer round. It must be asked about a real entity, not the action
//  manager's placeholder.
//
//  Command text: "not" (optional bool, false when absent). The flag is
//  saved with the condition, so a loaded game asks the same question.
//  Main thread only.
//------------------------------------------------------------------------------
#include "story/condition.h"

namespace Conditions
{
class IsTalking : public Condition
{
    FOUNDATION_DECLARE_CLASS(IsTalking);
    MESSAGE_DECLARE_ID;

public:
    IsTalking();
    ~IsTalking() override;

    // "not", optional
    void ParseArgs(const Util::CmdLineArgs& args) override;
    bool Evaluate() override;
    // the condition's part, then the "not" flag
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetNegate(bool b);
    bool GetNegate() const;

private:
    bool negate;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::IsTalking);
