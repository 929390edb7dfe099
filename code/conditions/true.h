#pragma once
//------------------------------------------------------------------------------
//  Conditions::True: always true, whatever its entity.
//
//  Command text: "description" (optional), a note for the designer that
//  nothing reads and that is not saved.
//------------------------------------------------------------------------------
#include "story/condition.h"

namespace Conditions
{
class True : public Condition
{
    FOUNDATION_DECLARE_CLASS(True);
    MESSAGE_DECLARE_ID;

public:
    True();
    ~True() override;

    void ParseArgs(const Util::CmdLineArgs& args) override;
    // true; nobody is asked
    bool Evaluate() override;
    using Condition::Evaluate;

    const zString& GetDescription() const;

private:
    zString description;
};

//------------------------------------------------------------------------------
inline const zString& True::GetDescription() const
{
    return this->description;
}
}
FOUNDATION_REGISTER_CLASS(Conditions::True);
