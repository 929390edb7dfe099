#pragma once
//------------------------------------------------------------------------------
//  Conditions::False: always false, whatever its entity.
//
//  Command text: "description" (optional), a note for the designer that
//  nothing reads and that is not saved.
//------------------------------------------------------------------------------
#include "conditions/describedcondition.h"

namespace Conditions
{
class False : public DescribedCondition
{
    FOUNDATION_DECLARE_CLASS(False);
    MESSAGE_DECLARE_ID;

public:
    False();
    ~False() override;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::False);
