#include "conditions/true.h"

// Built on the constant conditions' code base, typed as a plain condition.
FOUNDATION_IMPLEMENT_CLASS(Conditions::True, "Conditions::True", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::True);

namespace Conditions
{
//------------------------------------------------------------------------------
True::True() :
    DescribedCondition(true)
{
}

True::~True()
{
}
}
