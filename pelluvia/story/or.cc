/*
 * Answers true as soon as one of its sub-conditions does, and false when none does. The list, its
 * making from text and its saving lie in the shared helper "sub"; this class adds the entity, the
 * assertion text and the order of asking.
 */
#include "story/or.h"

#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::Or, "Conditions::Or", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::Or);

namespace Conditions
{
//------------------------------------------------------------------------------
Or::Or()
{
}

Or::~Or()
{
}

//------------------------------------------------------------------------------
void Or::PropagateEntity()
{
    // The entity may still be null here, and the helper then leaves the sub-conditions alone.
    this->sub.Propagate(this->entity.get_unsafe());
}

void Or::ParseArgs(const Util::CmdLineArgs& args)
{
    this->sub.ParseArgs(args, this->entity.get_unsafe());
}

bool Or::Validate(Ptr<Util::InfoLog> log)
{
    this->sub.FillIfEmpty();
    // Comes after FillIfEmpty, so that objects just made from the text have the entity before they
    // are validated.
    this->PropagateEntity();
    this->sub.AssertNotEmpty("this->conditions.Size() > 0");
    return this->sub.Validate(log);
}

void Or::AssertValid()
{
    this->sub.FillIfEmpty();
    this->PropagateEntity();
    this->sub.AssertNotEmpty("this->conditions.Size() > 0");
    this->sub.AssertValid();
}

bool Or::Evaluate()
{
    if (this->sub.FillIfEmpty())
    {
        this->PropagateEntity();
        this->sub.AssertNotEmpty("this->conditions.Size() > 0");
        this->sub.AssertValid();
    }
    // a copy of the handles: an answering property may change the tree while it is asked
    const zArray<Ptr<Condition>> asked = this->sub.GetConditions();
    for (int i = 0; i < asked.Size(); i++)
    {
        // the entity reaches the sub-conditions here, when they are used
        this->PropagateEntity();
        // With answers false, true, true the third sub-condition is not asked, so nothing may rely
        // on each one being evaluated.
        if (asked[i]->Evaluate())
        {
            return true;
        }
    }
    return false;
}

//------------------------------------------------------------------------------
void Or::Write(Story::ActionReader& reader)
{
    Condition::Write(reader);
    this->sub.Write(reader);
}

void Or::Read(Story::ActionReader& reader)
{
    Condition::Read(reader);
    this->sub.Read(reader);
}
}
