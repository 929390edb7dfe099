/*
 * Builds story conditions from command text and supplies the behaviour they inherit. The static
 * creators turn a text into a class name, ask the factory for its type record, construct the
 * object and hand it the parsed arguments. An evaluation then needs an entity: the condition
 * travels to it as a message, and whatever was stored in the shared result field by then is the
 * answer.
 */
#include "story/condition.h"

#include "foundation/factory.h"
#include "kernel/zassert.h"
#include "story/actionreader.h"
#include "story/commandtext.h"

// The parent in the type record is the root, not the message class the code builds on.
FOUNDATION_IMPLEMENT_CLASS(Conditions::Condition, "Conditions::Condition", Foundation::RefCounted);
MESSAGE_IMPLEMENT_ID(Conditions::Condition);

namespace Conditions
{
//------------------------------------------------------------------------------
Condition::Condition() :
    result(false)
{
}

Condition::~Condition()
{
}

//------------------------------------------------------------------------------
bool Condition::Validate(Ptr<Util::InfoLog>)
{
    this->AssertValid();
    return true;
}

void Condition::AssertValid()
{
}

void Condition::ParseArgs(const Util::CmdLineArgs&)
{
}

bool Condition::Evaluate()
{
    // the checked access stops the program when there is no entity
    this->entity->HandleMessage(this);
    // Read straight after the send, so an answer counts only if it was stored before HandleMessage
    // returned.
    return this->result;
}

bool Condition::Evaluate(Game::Entity* gameEntity)
{
    z_assert(gameEntity);
    this->SetEntity(gameEntity);
    // Both calls are virtual, so a subclass that overrides SetEntity or Evaluate() is honoured
    // here too.
    return this->Evaluate();
}

void Condition::SetEntity(Game::Entity* gameEntity)
{
    z_assert(gameEntity);
    this->entity = gameEntity;
}

//------------------------------------------------------------------------------
void Condition::Write(Story::ActionReader& reader)
{
    reader.WriteClassAndEntity(this, this->entity);
    reader.WriteBool(this->result);
}

void Condition::Read(Story::ActionReader& reader)
{
    // Same order as in Write: class and entity first, then the bool.
    this->entity = reader.ReadClassAndEntity(this);
    this->result = reader.ReadBool();
}

//------------------------------------------------------------------------------
Condition* Condition::CreateConditionFromString(const zString& cmd)
{
    z_assert(cmd.IsValid());
    Util::CmdLineArgs args(cmd);
    zString className("Conditions::");
    className.Append(args.GetCmdName());
    // the type record is asked first: data must never construct what is no condition
    const Foundation::Rtti* rtti = Foundation::Factory::Instance()->FindClass(className);
    if (0 == rtti)
    {
        zString message("Condition::CreateConditionFromString: Unknown class \"");
        message.Append(className);
        message.Append("\"");
        AssertFailedMsg("Factory::Instance()->ClassExists(className)", message.Get(), __FILE__, __LINE__);
    }
    // Must come before Create, because the static_cast below checks nothing at run time.
    if (!rtti->IsDerivedFrom(Condition::RTTI))
    {
        AssertFailed("condition && condition->IsA(Condition::RTTI)", __FILE__, __LINE__);
    }
    Condition* condition = static_cast<Condition*>(rtti->Create());
    condition->ParseArgs(args);
    return condition;
}

zArray<Ptr<Condition>> Condition::CreateConditionListFromString(const zString& cmdList)
{
    // "A x=1;\nB y=2;\n" gives two conditions, of classes Conditions::A and Conditions::B; the
    // last line feed gives none.
    const zArray<zString> commands = Story::CommandText::SplitList(cmdList);
    zArray<Ptr<Condition>> conditions;
    for (int i = 0; i < commands.Size(); i++)
    {
        conditions.Append(CreateConditionFromString(commands[i]));
    }
    return conditions;
}
}
