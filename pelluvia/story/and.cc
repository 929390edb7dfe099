/*
 * Combines sub-conditions with a logical and. The list itself lives in a helper object, which can
 * also make it from command text on first use; this class adds the handing down of the entity, the
 * evaluation and the save order.
 */
#include "story/and.h"

#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::And, "Conditions::And", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::And);

namespace Conditions
{
//------------------------------------------------------------------------------
And::And()
{
}

And::~And()
{
}

//------------------------------------------------------------------------------
void And::PropagateEntity()
{
    this->sub.Propagate(this->entity.get_unsafe());
}

void And::ParseArgs(const Util::CmdLineArgs& args)
{
    this->sub.ParseArgs(args, this->entity.get_unsafe());
}

bool And::Validate(Ptr<Util::InfoLog> log)
{
    this->sub.FillIfEmpty();
    // Comes after the fill, so that conditions just made from text have the entity before they are
    // validated.
    this->PropagateEntity();
    this->sub.AssertNotEmpty("this->conditions.Size()");
    return this->sub.Validate(log);
}

void And::AssertValid()
{
    this->sub.FillIfEmpty();
    this->PropagateEntity();
    this->sub.AssertNotEmpty("this->conditions.Size()");
    this->sub.AssertValid();
}

bool And::Evaluate()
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
        // With the results true, false, true the third condition is not asked.
        if (!asked[i]->Evaluate())
        {
            return false;
        }
    }
    return true;
}

void And::SetEntity(Game::Entity* gameEntity)
{
    z_assert(gameEntity);
    // Kept here too, because sub-conditions made later from the command text get their entity from
    // this field.
    this->entity = gameEntity;
    this->PropagateEntity();
}

//------------------------------------------------------------------------------
void And::Write(Story::ActionReader& reader)
{
    // The base part goes first, since it begins with the class name that
    // ActionReader::ReadCondition peeks at; Read follows the same order.
    Condition::Write(reader);
    this->sub.Write(reader);
}

void And::Read(Story::ActionReader& reader)
{
    Condition::Read(reader);
    this->sub.Read(reader);
}
}
