#include "conditions/true.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::True, "Conditions::True", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::True);

namespace Conditions
{
//------------------------------------------------------------------------------
True::True()
{
}

True::~True()
{
}

//------------------------------------------------------------------------------
void True::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("description"))
    {
        this->description = args.GetStringArg("description");
    }
}

bool True::Evaluate()
{
    return true;
}
}
