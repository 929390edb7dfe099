#pragma once
//------------------------------------------------------------------------------
//  Conditions::False: always false, whatever its entity.
//
//  Command text: "description" (optional), a note for the designer that
//  nothing reads and that is not saved.
//------------------------------------------------------------------------------
#include "story/condition.h"

namespace Conditions
{
class False : public Condition
{
    FOUNDATION_DECLARE_CLASS(False);
    MESSAGE_DECLARE_ID;

public:
    False();
    ~False() override;

    void ParseArgs(const Util::CmdLineArgs& args) override;
    // false; nobody is asked
    bool Evaluate() override;
    using Condition::Evaluate;

    const zString& GetDescription() const;

private:
    zString description;
};

//------------------------------------------------------------------------------
inline const zString& False::GetDescription() const
{
    return this->description;
}
}
FOUNDATION_REGISTER_CLASS(Conditions::False);
