#pragma once
//------------------------------------------------------------------------------
//  Conditions::True: always true, whatever its entity.
//
//  Command text: "description" (optional), a note for the designer that
//  nothing reads and that is not saved.
//------------------------------------------------------------------------------
#include "conditions/describedcondition.h"

namespace Conditions
{
class True : public DescribedCondition
{
    FOUNDATION_DECLARE_CLASS(True);
    MESSAGE_DECLARE_ID;

public:
    True();
    ~True() override;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::True);
