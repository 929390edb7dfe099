#pragma once
//------------------------------------------------------------------------------
//  Actions::ResetCounter: sets the named counter "counter" (required) of the
//  counter manager to 0, creating it first when it does not exist. It acts
//  on the manager itself, not through its entity; in a sequence it completes
//  at once.
//
//  Saves the counter name after the framework part. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class ResetCounter : public VekAction
{
    FOUNDATION_DECLARE_CLASS(ResetCounter);
    MESSAGE_DECLARE_ID;

public:
    ResetCounter();
    ~ResetCounter() override;

    void Execute() override;
    // "this->GetCounter().IsValid()"
    void AssertValid() override;
    // "Counter name is empty!" in the class's own section
    bool Validate(Ptr<Util::InfoLog> log) override;
    // "counter" required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetCounter(const zString& s);
    const zString& GetCounter() const;

private:
    zString counter;
};

//------------------------------------------------------------------------------
inline void ResetCounter::SetCounter(const zString& s)
{
    this->counter = s;
}

inline const zString& ResetCounter::GetCounter() const
{
    return this->counter;
}
}
FOUNDATION_REGISTER_CLASS(Actions::ResetCounter);
