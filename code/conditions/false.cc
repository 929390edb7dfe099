#include "conditions/false.h"

// Built on the constant conditions' code base, typed as a plain condition.
FOUNDATION_IMPLEMENT_CLASS(Conditions::False, "Conditions::False", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::False);

namespace Conditions
{
//------------------------------------------------------------------------------
False::False() :
    DescribedCondition(false)
{
}

False::~False()
{
}
}
