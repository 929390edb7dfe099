/*
 * Small actions and a listening property that let tests drive and observe argument reading,
 * validation, saving, repeated triggering and message delivery. The actions take their fields from
 * a command in ParseArgs, and those that are saved pass them through Write and Read in one fixed
 * order. What happened is left in counters and lists for the tests to look at. NoteAction's lists
 * are static, so they are shared by its instances and keep their entries from one test to the next
 * unless cleared. HearingProperty writes into a list owned by its maker, which has to outlive it.
 */
#include "gametestclasses.h"

#include "actions/validationreport.h"
#include "story/actionreader.h"

// The classes live in gametest but are registered under "Actions::", the prefix that action names
// carry in a save.
FOUNDATION_IMPLEMENT_CLASS(gametest::CheckedAction, "Actions::TestChecked", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(gametest::CheckedAction);
FOUNDATION_IMPLEMENT_CLASS(gametest::OwnArgsAction, "Actions::TestOwnArgs", Actions::VekAction);
FOUNDATION_IMPLEMENT_CLASS(gametest::StepsAction, "Actions::TestSteps", Actions::ContinuousAction);
FOUNDATION_IMPLEMENT_CLASS(gametest::NoteAction, "Actions::TestNote", Actions::VekAction);
FOUNDATION_IMPLEMENT_CLASS(gametest::HooksAction, "Actions::TestHooks", Actions::FSMAction);
FOUNDATION_IMPLEMENT_CLASS(gametest::HearingProperty, "gametest::HearingProperty", Game::Property);

namespace gametest
{
//------------------------------------------------------------------------------
void CheckedAction::ParseArgs(const Util::CmdLineArgs& args)
{
    // Each argument is optional, and one that is missing leaves its field as it was.
    if (args.HasArg("who"))
    {
        this->who = args.GetStringArg("who");
    }
    if (args.HasArg("target"))
    {
        this->target = args.GetStringArg("target");
    }
    if (args.HasArg("count"))
    {
        this->count = args.GetIntArg("count");
    }
    Actions::VekAction::ParseArgs(args);
}

bool CheckedAction::Validate(Ptr<Util::InfoLog> log)
{
    Actions::ValidationReport report(log, this);
    // A name is needed only while no entity is set. The target is checked whatever the result
    // here, so one report can hold both messages.
    report.Check(this->HasEntity() || this->who.IsValid(), "Who", "No valid Who Name!");
    report.Check(this->target == "Mara", "Target",
                 zString("No valid Target Name: '") + Actions::ValidationReport::Escape(this->target) + "'!");
    return report.End();
}

void CheckedAction::AssertValid()
{
    if (!this->HasEntity())
    {
        z_assert(this->who.IsValid());
    }
}

void CheckedAction::Write(Story::ActionReader& reader)
{
    Actions::VekAction::Write(reader);
    // The text holds values without names, so the order and the types here have to match Read
    // exactly.
    reader.WriteString(this->who);
    reader.WriteInt(this->count);
    WriteVector3(reader, this->offset);
    reader.WriteBool(this->fast);
}

void CheckedAction::Read(Story::ActionReader& reader)
{
    Actions::VekAction::Read(reader);
    this->who = reader.ReadString();
    this->count = reader.ReadInt();
    this->offset = ReadVector3(reader);
    this->fast = reader.ReadBool();
}

//------------------------------------------------------------------------------
void OwnArgsAction::ParseArgs(const Util::CmdLineArgs& args)
{
    // The argument is required, and the base class is not called, so its common arguments stay
    // unread.
    this->text = args.GetStringArg("text");
}

//------------------------------------------------------------------------------
void StepsAction::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("steps"))
    {
        this->steps = args.GetIntArg("steps");
    }
    Actions::ContinuousAction::ParseArgs(args);
}

bool StepsAction::Trigger()
{
    // The first call only starts the action and counts no step. With steps=2 the second call
    // counts one and returns true; the third counts two, finishes and returns false.
    if (!this->running)
    {
        return this->Start();
    }
    this->stepsDone++;
    // The hook runs after the count and before the test for the end, so it sees the new number and
    // can still change when the action finishes.
    if (this->duringStep)
    {
        this->duringStep();
    }
    if (this->stepsDone >= this->steps)
    {
        this->Finish();
        return false;
    }
    return true;
}

void StepsAction::Finish()
{
    // Each call is counted, so a test can tell whether the action finished once or twice.
    this->finishes++;
    Actions::ContinuousAction::Finish();
}

bool StepsAction::OnStart()
{
    this->starts++;
    return true;
}

//------------------------------------------------------------------------------
std::vector<std::string> NoteAction::notes;
std::vector<std::string> NoteAction::infos;

Ptr<NoteAction> NoteAction::Make(const char* label)
{
    Ptr<NoteAction> note = NoteAction::Create();
    note->label = label;
    return note;
}

void NoteAction::ParseArgs(const Util::CmdLineArgs& args)
{
    this->label = args.GetStringArg("label");
    Actions::VekAction::ParseArgs(args);
}

void NoteAction::Execute()
{
    // Labels are added in the order of execution. ShowInfo uses a list of its own, so showing and
    // executing can be told apart.
    notes.push_back(this->label.Get());
}

void NoteAction::ShowInfo()
{
    infos.push_back(this->label.Get());
}

void NoteAction::Write(Story::ActionReader& reader)
{
    Actions::VekAction::Write(reader);
    reader.WriteString(this->label);
}

void NoteAction::Read(Story::ActionReader& reader)
{
    Actions::VekAction::Read(reader);
    this->label = reader.ReadString();
}

//------------------------------------------------------------------------------
HearingProperty* HearingProperty::Make(std::vector<std::string>* heard, std::vector<const Message::Id*> ids)
{
    // the ids are registered when the port is created, so they are given to a port made here
    HearingProperty* prop = new HearingProperty;
    prop->heard = heard;
    prop->ids = std::move(ids);
    prop->OnCreated();
    return prop;
}

void HearingProperty::SetupAcceptedMessages()
{
    for (const Message::Id* id : this->ids)
    {
        this->RegisterMessage(*id);
    }
    Game::Property::SetupAcceptedMessages();
}

void HearingProperty::HandleMessage(Message::Msg* msg)
{
    // Only the name of the message's class is kept, in the order of arrival.
    this->heard->push_back(msg->GetRtti()->GetName().Get());
}
}
