/*
 * Builds story actions from command text, delivers them to entities as messages and saves their
 * common fields. A command's name selects a class in the factory; the new object parses its own
 * arguments and, once it has an entity, passes itself to that entity's message handling. Creation
 * comes in two forms: a strict one that stops on bad text, and one for texts met during play that
 * checks first and skips what cannot be made.
 */
#include "story/action.h"

#include "attr/frameworkattributes.h"
#include "foundation/factory.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/entitymanager.h"
#include "story/actionreader.h"
#include "story/commandtext.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::Action, "Actions::Action", Message::Msg);
MESSAGE_IMPLEMENT_ID(Actions::Action);

namespace Actions
{
//------------------------------------------------------------------------------
Action::Action() :
    duration(0.0)
{
}

Action::~Action()
{
}

//------------------------------------------------------------------------------
void Action::Execute()
{
    z_assert(HasEntity());
    this->entity->HandleMessage(this);
}

bool Action::Trigger()
{
    // Goes through the virtual Execute, so a class that overrides only Execute also works for
    // callers that trigger each frame; the false below tells them one step was enough.
    this->Execute();
    return false;
}

bool Action::Validate(Ptr<Util::InfoLog>)
{
    // The log stays unused here: a class that overrides only AssertValid has its checks run from
    // Validate too, but as assertions instead of log entries.
    this->AssertValid();
    return true;
}

void Action::AssertValid()
{
}

void Action::ParseArgs(const Util::CmdLineArgs&)
{
}

void Action::ShowInfo()
{
}

double Action::GetDuration() const
{
    return this->duration;
}

void Action::SetEntity(Game::Entity* v)
{
    z_assert(v != 0);
    this->entity = v;
}

Game::Entity* Action::GetEntity() const
{
    if (!this->HasEntity())
    {
        zString message("No Entity Set in Action: ");
        message.Append(this->GetRtti()->GetName());
        z_assert2(HasEntity(), message.Get());
    }
    return this->entity.get_unsafe();
}

//------------------------------------------------------------------------------
void Action::Write(Story::ActionReader& reader)
{
    // The class name has to be the first token, because ActionReader::ReadAction peeks at it to
    // choose the class. An action without entity and with a duration of 2.5 gives
    // "Actions::Action;none*;2.500000;", and Read must take the tokens in the same order.
    reader.WriteClassAndEntity(this, this->entity);
    reader.WriteFloat(float(this->duration));
}

void Action::Read(Story::ActionReader& reader)
{
    this->entity = reader.ReadClassAndEntity(this);
    this->duration = reader.ReadFloat();
}

//------------------------------------------------------------------------------
Action* Action::CreateActionFromString(const zString& cmd)
{
    z_assert(cmd.IsValid());
    Util::CmdLineArgs args(cmd);
    zString className("Actions::");
    // The command name carries no namespace: "DeactivateBlockade objectName=GardenGate" looks up
    // "Actions::DeactivateBlockade".
    className.Append(args.GetCmdName());
    // the type record is asked first: data must never construct what is no action
    const Foundation::Rtti* rtti = Foundation::Factory::Instance()->FindClass(className);
    if (0 == rtti)
    {
        FatalError("Factory::Create('%s'): unknown class name!", className.Get());
    }
    if (!rtti->IsDerivedFrom(Action::RTTI))
    {
        AssertFailed("action && action->IsA(Action::RTTI)", __FILE__, __LINE__);
    }
    Action* action = static_cast<Action*>(rtti->Create());
    action->ParseArgs(args);
    return action;
}

zArray<Ptr<Action>> Action::CreateActionListFromString(const zString& cmdList)
{
    const zArray<zString> commands = Story::CommandText::SplitList(cmdList);
    zArray<Ptr<Action>> actions;
    for (int i = 0; i < commands.Size(); i++)
    {
        actions.Append(CreateActionFromString(commands[i]));
    }
    return actions;
}

//------------------------------------------------------------------------------
Ptr<Action> Action::CreatePlayedAction(const zString& cmd, const char* where)
{
    zString className;
    // The check has to come before CreateActionFromString, which answers an unknown class with a
    // fatal error and a wrong one with an assertion.
    const Story::CommandText::Problem problem =
        Story::CommandText::Check(cmd, "Actions::", Action::RTTI, className);
    if (Story::CommandText::NoProblem != problem)
    {
        LogPrintf("Action: %s: skipped the action that cannot be made: %s\n", where,
                  Story::CommandText::Describe(problem, cmd, className).Get());
        return 0;
    }
    return CreateActionFromString(cmd);
}

zArray<Ptr<Action>> Action::CreatePlayedActionList(const zString& cmdList, const char* where)
{
    const zArray<zString> commands = Story::CommandText::SplitList(cmdList);
    zArray<Ptr<Action>> actions;
    for (int i = 0; i < commands.Size(); i++)
    {
        // Each command is judged by itself, so a bad one costs only its own action, where
        // CreateActionListFromString would stop at it.
        Ptr<Action> action = CreatePlayedAction(commands[i], where);
        if (action.isvalid())
        {
            actions.Append(action);
        }
    }
    return actions;
}

//------------------------------------------------------------------------------
const zString& Action::GetRequiredStringArg(const Util::CmdLineArgs& args, const char* name)
{
    if (!args.HasArg(name))
    {
        FatalError("Missing argument: '%s'", name);
    }
    return args.GetStringArg(name);
}

void Action::SendToLiveEntitiesNamed(const zString& name)
{
    // the found entities and the action are held here: a handler may remove an entity
    // from the world or drop the list that held the action
    Ptr<Action> self(this);
    const zArray<Ptr<Game::Entity>> found =
        Managers::EntityManager::Instance()->GetEntitiesByAttr(Attr::Attribute(Attr::Name, name), true, false);
    for (int i = 0; i < found.Size(); i++)
    {
        // The action has a single entity field, so it is aimed anew before each send; afterwards
        // it keeps the last entity found, or its former one when none matched. HandleMessage is
        // called directly, so an Execute override can use this helper without calling itself.
        this->SetEntity(found[i]);
        found[i]->HandleMessage(this);
    }
}
}
