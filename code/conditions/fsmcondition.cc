/*
 * Answers a condition by sending it to its entity. The work sits in a static helper that takes
 * both the condition and its log-once flag from the caller, so each condition keeps its own flag.
 */
#include "conditions/fsmcondition.h"

#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::FSMCondition, "Conditions::FSMCondition", Conditions::Condition);

namespace Conditions
{
//------------------------------------------------------------------------------
FSMCondition::FSMCondition() :
    missingEntityLogged(false)
{
}

FSMCondition::~FSMCondition()
{
}

//------------------------------------------------------------------------------
bool FSMCondition::Evaluate()
{
    return AskEntity(this, this->missingEntityLogged);
}

bool FSMCondition::AskEntity(Condition* condition, bool& missingEntityLogged)
{
    if (0 == condition->GetEntity())
    {
        if (!missingEntityLogged)
        {
            // Nothing here clears the flag, not even Reset, so a condition that gains an entity
            // and loses it again logs no second line.
            missingEntityLogged = true;
            LogPrintf("%s: no entity to ask, answering false\n", condition->GetRtti()->GetName().Get());
        }
        return false;
    }
    // the plain condition's question: sent to the entity, whose properties set the result
    return condition->Condition::Evaluate();
}

void FSMCondition::Signal(int)
{
}

void FSMCondition::Reset()
{
}

void FSMCondition::OnStateLeave()
{
}
}
