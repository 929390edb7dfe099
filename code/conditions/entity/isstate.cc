/*
 * Compares the "State" of an entity with the wanted one. With an object name set, each evaluation
 * looks that entity up and makes it the condition's own; without one, the entity already set is
 * used. Both strings are saved, so the question can be asked again after loading.
 */
#include "conditions/entity/isstate.h"

#include "conditions/namedtarget.h"
#include "kernel/zassert.h"
#include "properties/stateproperty.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::IsState, "Conditions::IsState", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsState);

namespace Conditions
{
IsState::IsState()
{
}

IsState::~IsState()
{
}

void IsState::ParseArgs(const Util::CmdLineArgs& args)
{
    this->stateObjectName = args.GetStringArg("object");
    this->state = args.GetStringArg("state");
}

void IsState::AssertValid()
{
    // Either source will do: a name to look up or an entity already set. Evaluate() relies on this
    // when it skips the lookup for an empty name and goes straight to the entity.
    z_assert(this->stateObjectName.IsValid() || this->entity.isvalid());
    z_assert(this->state.IsValid());
}

bool IsState::Evaluate()
{
    this->AssertValid();
    // a state object given in code may be the entity itself, without a name
    if (this->stateObjectName.IsValid() && !TakeNamedTarget(this, this->stateObjectName))
    {
        return false;
    }
    return this->entity->HasAttr(Attr::State) && this->entity->GetString(Attr::State) == this->state;
}

void IsState::Write(Story::ActionReader& reader)
{
    Condition::Write(reader);
    reader.WriteString(this->stateObjectName);
    reader.WriteString(this->state);
}

void IsState::Read(Story::ActionReader& reader)
{
    Condition::Read(reader);
    this->stateObjectName = reader.ReadString();
    this->state = reader.ReadString();
}
}
