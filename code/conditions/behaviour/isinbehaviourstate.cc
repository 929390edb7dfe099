/*
 * Compares the state name an actor reports with the one wanted. Evaluate first settles who the
 * actor is, by name or from the condition's own entity, then sends it a message and reads the
 * reply out of that same message object.
 */
#include "conditions/behaviour/isinbehaviourstate.h"

#include "conditions/namedtarget.h"
#include "kernel/zassert.h"
#include "msg/behaviour/getbehaviourinfo.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::IsInBehaviourState, "Conditions::IsInBehaviourState", Conditions::Condition);

namespace Conditions
{
IsInBehaviourState::IsInBehaviourState() :
    who("notSet"),
    state("notSet")
{
}

IsInBehaviourState::~IsInBehaviourState()
{
}

void IsInBehaviourState::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("who"))
    {
        this->who = args.GetStringArg("who");
    }
    if (args.HasArg("state"))
    {
        this->state = args.GetStringArg("state");
    }
}

bool IsInBehaviourState::Evaluate()
{
    // The default "notSet" is a non-empty name and so takes the lookup branch; only an empty name
    // reaches the assertion on the condition's own entity.
    if (this->who.IsValid())
    {
        if (!TakeNamedTarget(this, this->who))
        {
            return false;
        }
    }
    else
    {
        z_assert(this->entity.isvalid());
    }
    // held: the answering property may drop the entity
    Ptr<Game::Entity> actor = this->entity;
    Ptr<Message::GetBehaviourInfo> info = Message::GetBehaviourInfo::Create();
    actor->HandleMessage(info);
    return this->state == info->GetState();
}

void IsInBehaviourState::Write(Story::ActionReader& reader)
{
    Condition::Write(reader);
    reader.WriteString(this->who);
    reader.WriteString(this->state);
}

void IsInBehaviourState::Read(Story::ActionReader& reader)
{
    // Same order as Write: base part, who, state. The fields carry no names here, so both methods
    // must change together.
    Condition::Read(reader);
    this->who = reader.ReadString();
    this->state = reader.ReadString();
}
}
