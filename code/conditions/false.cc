#include "conditions/false.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::False, "Conditions::False", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::False);

namespace Conditions
{
//------------------------------------------------------------------------------
False::False()
{
}

False::~False()
{
}

//------------------------------------------------------------------------------
void False::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("description"))
    {
        this->description = args.GetStringArg("description");
    }
}

bool False::Evaluate()
{
    return false;
}
}
