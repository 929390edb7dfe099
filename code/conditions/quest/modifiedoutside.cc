#include "conditions/quest/modifiedoutside.h"

#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::ModifiedOutside, "Conditions::ModifiedOutside", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::ModifiedOutside);

namespace Conditions
{
//------------------------------------------------------------------------------
ModifiedOutside::ModifiedOutside()
{
}

ModifiedOutside::~ModifiedOutside()
{
}

//------------------------------------------------------------------------------
void ModifiedOutside::ParseArgs(const Util::CmdLineArgs& args)
{
    this->description = args.GetStringArg("description");
}

void ModifiedOutside::AssertValid()
{
    z_assert(this->description.IsValid());
}

bool ModifiedOutside::Evaluate()
{
    return false;
}
}
