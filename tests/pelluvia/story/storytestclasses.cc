/*
 * Gives tests story classes they can name in command texts, and leaves traces of what the story
 * code did with them. ParseArgs fills an object from a command's arguments; where Write and Read
 * are overridden, they put their own members after those of the base class. RecordAction and
 * SwitchCondition note their calls in static members shared by all their objects, which have to be
 * cleared between tests, whereas AnswerCondition counts in the object itself and AnsweringProperty
 * writes to a list that its creator owns. With "valid=false" a Validate here fails on request, so
 * that tests can provoke error reports.
 */
#include "storytestclasses.h"

#include "attr/frameworkattributes.h"
#include "kernel/zlog.h"
#include "navigation/activateblockade.h"
#include "navigation/deactivateblockade.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(storytest::PrintAction, "Actions::TestPrint", Actions::Action);
MESSAGE_IMPLEMENT_ID(storytest::PrintAction);
FOUNDATION_IMPLEMENT_CLASS(storytest::ArgsAction, "Actions::TestArgs", Actions::Action);
FOUNDATION_IMPLEMENT_CLASS(storytest::AnswerCondition, "Conditions::TestAnswer", Conditions::Condition);
FOUNDATION_IMPLEMENT_CLASS(storytest::AskedCondition, "Conditions::TestAsked", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(storytest::AskedCondition);
FOUNDATION_IMPLEMENT_CLASS(storytest::AnsweringProperty, "storytest::AnsweringProperty", Game::Property);
FOUNDATION_IMPLEMENT_CLASS(storytest::RecordAction, "Actions::TestRecord", Actions::Action);
FOUNDATION_IMPLEMENT_CLASS(storytest::SwitchCondition, "Conditions::TestSwitch", Conditions::Condition);
FOUNDATION_IMPLEMENT_CLASS(storytest::NoStoryObject, "Actions::TestNoStoryObject", Foundation::RefCounted);

namespace
{
// the class that is neither an action nor a condition is known under both prefixes
[[maybe_unused]] const bool registeredAsCondition = [] {
    // Runs during static initialisation. The class macro above registers only the "Actions::"
    // name, so the second name is added by hand.
    zString name("Conditions::TestNoStoryObject");
    if (!Foundation::Factory::Instance()->ClassExists(name))
    {
        Foundation::Factory::Instance()->Register(&storytest::NoStoryObject::RTTI, name);
    }
    return true;
}();
}

namespace storytest
{
//------------------------------------------------------------------------------
void PrintAction::ParseArgs(const Util::CmdLineArgs& args)
{
    this->id = args.GetStringArg("id");
    if (args.HasArg("offCategory"))
    {
        this->offCategory = args.GetStringArg("offCategory");
    }
    Actions::Action::ParseArgs(args);
}

// The calls pass no names for the two strings, so Read has to take them in exactly this order,
// after the base part.
void PrintAction::Write(Story::ActionReader& reader)
{
    Actions::Action::Write(reader);
    reader.WriteString(this->id);
    reader.WriteString(this->offCategory);
}

void PrintAction::Read(Story::ActionReader& reader)
{
    Actions::Action::Read(reader);
    this->id = reader.ReadString();
    this->offCategory = reader.ReadString();
}

//------------------------------------------------------------------------------
void ArgsAction::ParseArgs(const Util::CmdLineArgs& args)
{
    // A copy, because the reference need not outlive the call. The parameter hides the member of
    // the same name, so "this->" is required.
    this->args = std::make_unique<Util::CmdLineArgs>(args);
    if (args.HasArg("duration"))
    {
        this->duration = args.GetFloatArg("duration");
    }
}

//------------------------------------------------------------------------------
Ptr<AnswerCondition> AnswerCondition::Make(bool answer, const char* tag)
{
    Ptr<AnswerCondition> condition = Create();
    condition->answer = answer;
    condition->tag = tag;
    return condition;
}

void AnswerCondition::ParseArgs(const Util::CmdLineArgs& args)
{
    // An absent argument leaves its member alone: a new condition then answers true, is valid and
    // has an empty tag.
    if (args.HasArg("answer"))
    {
        this->answer = args.GetBoolArg("answer");
    }
    if (args.HasArg("valid"))
    {
        this->valid = args.GetBoolArg("valid");
    }
    if (args.HasArg("tag"))
    {
        this->tag = args.GetStringArg("tag");
    }
}

bool AnswerCondition::Evaluate()
{
    this->evaluations++;
    this->entitiesSeen.push_back(this->GetEntity());
    return this->answer;
}

bool AnswerCondition::Validate(Ptr<Util::InfoLog> log)
{
    if (this->valid)
    {
        // Returns before a section is begun, so a valid condition adds nothing to the log.
        return true;
    }
    log->BeginSection("<Conditions::TestAnswer>");
    zString entry(this->tag);
    entry.Append(" is invalid");
    log->AddEntry(entry);
    log->EndSection("</Conditions::TestAnswer>");
    return false;
}

// valid is not saved, nor are the evaluations: a new condition filled by Read is valid again, even
// if the saved one was not.
void AnswerCondition::Write(Story::ActionReader& reader)
{
    Conditions::Condition::Write(reader);
    reader.WriteBool(this->answer);
    reader.WriteString(this->tag);
}

void AnswerCondition::Read(Story::ActionReader& reader)
{
    Conditions::Condition::Read(reader);
    this->answer = reader.ReadBool();
    this->tag = reader.ReadString();
}

//------------------------------------------------------------------------------
AnsweringProperty* AnsweringProperty::Make(std::vector<std::string>* log, bool answer)
{
    // log may be null, and then messages are answered but not noted. Otherwise the list has to
    // outlive the property.
    AnsweringProperty* prop = Create();
    prop->log = log;
    prop->answer = answer;
    return prop;
}

void AnsweringProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::Action::Id);
    this->RegisterMessage(Actions::ActivateBlockade::Id);
    this->RegisterMessage(Actions::DeactivateBlockade::Id);
    this->RegisterMessage(AskedCondition::Id);
    Game::Property::SetupAcceptedMessages();
}

void AnsweringProperty::HandleMessage(Message::Msg* msg)
{
    std::string note = msg->GetRtti()->GetName().Get();
    if (msg->CheckId(Actions::ActivateBlockade::Id))
    {
        note += std::string(" ") + static_cast<Actions::ActivateBlockade*>(msg)->GetObjectName().Get();
    }
    else if (msg->CheckId(Actions::DeactivateBlockade::Id))
    {
        note += std::string(" ") + static_cast<Actions::DeactivateBlockade*>(msg)->GetObjectName().Get();
    }
    else if (msg->CheckId(AskedCondition::Id))
    {
        // The answer goes into the message itself, where the sender can read it.
        static_cast<AskedCondition*>(msg)->SetResult(this->answer);
    }
    if (nullptr != this->log)
    {
        this->log->push_back(note);
    }
}

//------------------------------------------------------------------------------
std::vector<std::string> RecordAction::executed;
std::function<void(const std::string&)> RecordAction::onExecute;

void RecordAction::ParseArgs(const Util::CmdLineArgs& args)
{
    this->tag = args.GetStringArg("tag");
    if (args.HasArg("valid"))
    {
        this->valid = args.GetBoolArg("valid");
    }
}

void RecordAction::Execute()
{
    // Noted before the hook is called, so the tags of actions that the hook sets off come after
    // this one.
    executed.push_back(this->tag.Get());
    if (onExecute)
    {
        onExecute(this->tag.Get());
    }
}

bool RecordAction::Validate(Ptr<Util::InfoLog> log)
{
    if (this->valid)
    {
        return true;
    }
    zString entry(this->tag);
    entry.Append(" is invalid");
    log->AddEntry(entry);
    return false;
}

//------------------------------------------------------------------------------
std::map<std::string, bool> SwitchCondition::values;
std::vector<std::string> SwitchCondition::asked;

void SwitchCondition::ParseArgs(const Util::CmdLineArgs& args)
{
    this->name = args.GetStringArg("name");
}

bool SwitchCondition::Evaluate()
{
    asked.push_back(this->name.Get());
    // The index operator adds a missing name with the value false, so asking for an unset switch
    // also makes an entry in values.
    return values[this->name.Get()];
}

//------------------------------------------------------------------------------
NoStoryObject::NoStoryObject()
{
    FatalError("a class that is no story object was constructed");
}
}
