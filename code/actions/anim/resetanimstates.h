#pragma once
//------------------------------------------------------------------------------
//  Actions::ResetAnimStates: hands itself to a being, whose actor animation
//  property binds every movement animation state to its default again. The
//  being is named by "who" (which wins) or given; a name of nobody ends the
//  action silently. Saved: who. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class ResetAnimStates : public VekAction
{
    FOUNDATION_DECLARE_CLASS(ResetAnimStates);
    MESSAGE_DECLARE_ID;

public:
    ResetAnimStates();
    ~ResetAnimStates() override;

    void Execute() override;
    bool Validate(Ptr<Util::InfoLog> log) override;
    // a being, given or named
    void AssertValid() override;
    // "who" optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetWho(const zString& s);
    const zString& GetWho() const;

private:
    zString who;
};

inline const zString& ResetAnimStates::GetWho() const
{
    return this->who;
}
}
FOUNDATION_REGISTER_CLASS(Actions::ResetAnimStates);
