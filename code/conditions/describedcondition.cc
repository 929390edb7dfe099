/*
 * Holds one answer fixed at construction and returns it from Evaluate(), so neither the entity nor
 * the parsed text can change the result.
 */
#include "conditions/describedcondition.h"

namespace Conditions
{
//------------------------------------------------------------------------------
DescribedCondition::DescribedCondition(bool a) :
    answer(a)
{
}

DescribedCondition::~DescribedCondition()
{
}

//------------------------------------------------------------------------------
void DescribedCondition::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("description"))
    {
        this->description = args.GetStringArg("description");
    }
}

bool DescribedCondition::Evaluate()
{
    return this->answer;
}
}
