/*
 * Takes its constant false from the base class, so no Evaluate is defined here; what this class
 * adds is the mandatory description from command text.
 */
#include "conditions/quest/modifiedoutside.h"

#include "kernel/zassert.h"

// Built on the constant conditions' code base, typed as a plain condition.
FOUNDATION_IMPLEMENT_CLASS(Conditions::ModifiedOutside, "Conditions::ModifiedOutside", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::ModifiedOutside);

namespace Conditions
{
//------------------------------------------------------------------------------
ModifiedOutside::ModifiedOutside() :
    DescribedCondition(false)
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
    // ParseArgs stores the text unchecked, so a description that is present but empty gets past
    // parsing and is caught here.
    z_assert(this->description.IsValid());
}
}
