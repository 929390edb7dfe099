/*
 * Asks an entity to switch state by sending it a message; the state itself is not changed here.
 * ParseArgs, the setters or Read provide the state name and an optional entity name. Execute
 * checks the state, looks up the named entity if there is one, and otherwise needs an entity
 * already set on the action.
 */
#include "actions/states/changestate.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "managers/entitymanager.h"
#include "message/switchactivestate.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::ChangeState, "Actions::ChangeState", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::ChangeState);

namespace Actions
{
//------------------------------------------------------------------------------
ChangeState::ChangeState()
{
}

ChangeState::~ChangeState()
{
}

//------------------------------------------------------------------------------
void ChangeState::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("entity"))
    {
        this->SetEntityName(args.GetStringArg("entity"));
    }
    // Read without a HasArg test, since the state is required: SetState asserts on an empty name.
    this->SetState(args.GetStringArg("state"));
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void ChangeState::AssertValid()
{
    z_assert(this->state.IsValid());
}

//------------------------------------------------------------------------------
void ChangeState::Execute()
{
    this->AssertValid();
    // A name wins over an entity set earlier and replaces it on the action, where it stays after
    // the call.
    if (this->entityName.IsValid())
    {
        Managers::EntityManager* entities = Managers::EntityManager::Instance();
        // Asked first because an unknown name is an accepted outcome, while the lookup below
        // asserts that it finds somebody.
        if (!entities->ExistsLiveEntityByAttr(Attr::Attribute(Attr::Name, this->entityName)))
        {
            return;
        }
        Ptr<Game::Entity> targetEntity = entities->GetEntityByName(this->entityName, true);
        z_assert(targetEntity.isvalid());
        this->SetEntity(targetEntity);
    }
    // Without a name, the caller must have set the entity before executing.
    z_assert(this->HasEntity());
    Ptr<Message::SwitchActiveState> msg = Message::SwitchActiveState::Create();
    msg->SetStateName(this->state);
    // held: the state switch may delete the entity
    Ptr<Game::Entity> entity = this->GetEntity();
    entity->HandleMessage(msg);
}

//------------------------------------------------------------------------------
void ChangeState::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->entityName);
    reader.WriteString(this->state);
}

void ChangeState::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // Assigned directly and not through SetEntityName, which would assert on the empty name that
    // an action without a named entity saves.
    this->entityName = reader.ReadString();
    this->state = reader.ReadString();
}

//------------------------------------------------------------------------------
void ChangeState::SetEntityName(const zString& s)
{
    z_assert(s.IsValid());
    this->entityName = s;
}

void ChangeState::SetState(const zString& s)
{
    z_assert(s.IsValid());
    this->state = s;
}
}
