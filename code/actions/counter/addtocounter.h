#pragma once
//------------------------------------------------------------------------------
//  Actions::AddToCounter: adds "value" (required; negative subtracts) to the
//  named counter "counter" (required) of the counter manager, creating it at
//  0 first when it does not exist. The console shows the counter's new value:
//  "AddToCounter: counter '<name>'='<value>'".
//
//  Saves the value and the counter name after the framework part.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class AddToCounter : public VekAction
{
    FOUNDATION_DECLARE_CLASS(AddToCounter);
    MESSAGE_DECLARE_ID;

public:
    AddToCounter();
    ~AddToCounter() override;

    void Execute() override;
    // the counter name non-empty
    void AssertValid() override;
    // "Counter name is empty!" in the class's own section
    bool Validate(Ptr<Util::InfoLog> log) override;
    // "value" and "counter", both required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetCounter(const zString& s);
    const zString& GetCounter() const;
    void SetValue(int v);
    int GetValue() const;

private:
    zString counter;
    int value;
};

//------------------------------------------------------------------------------
inline const zString& AddToCounter::GetCounter() const
{
    return this->counter;
}

inline void AddToCounter::SetValue(int v)
{
    this->value = v;
}

inline int AddToCounter::GetValue() const
{
    return this->value;
}
}
FOUNDATION_REGISTER_CLASS(Actions::AddToCounter);
