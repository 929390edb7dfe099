/*
 * Makes one sample action per action class and carries it through a save taken while it waits its
 * turn. MakeRow looks a class name up in CommandTexts first and then in BuiltActions, and hands
 * back a new action. SavedMidWaitAndRead puts that action behind a one-second wait, saves the
 * sequence half-way through and reads it back, with Written giving the records it compares.
 * RegisteredActionClasses lists what the factory knows, for holding against the rows, and
 * Validation turns an action's check into text that can be compared.
 */
#include "pendingtexts.h"

#include <gtest/gtest.h>

#include "actions/actionlist.h"
#include "actions/behaviour/waitaction.h"
#include "actions/cutscene/timedsequenceaction.h"
#include "actions/ifthenelseaction.h"
#include "actions/script/sendaction.h"
#include "actions/sequenceaction.h"
#include "foundation/factory.h"
#include "story/actionreader.h"
#include "story/condition.h"
#include "util/infolog.h"

namespace pendingsave
{
namespace
{
// what the built classes hold: the story's own rows of one action each
zArray<Ptr<Actions::Action>> Printing(const char* msg)
{
    // The message goes in unquoted and a space parts the arguments of a command text, so callers
    // pass a single word.
    zString text("PrintConsole msg=");
    text.Append(msg);
    return Actions::Action::CreateActionListFromString(text);
}
}

const std::map<std::string, std::function<Ptr<Actions::Action>()>>& BuiltActions()
{
    // The map holds functions, not actions: each call builds new objects, so two calls for the
    // same class share no child.
    static const std::map<std::string, std::function<Ptr<Actions::Action>()>> built = {
        {"ActionList",
         [] {
             Ptr<Actions::ActionList> list = Actions::ActionList::Create();
             list->SetActions(Printing("listed"));
             return Ptr<Actions::Action>(list.get());
         }},
        {"IfThenElseAction",
         [] {
             Ptr<Actions::IfThenElseAction> branch = Actions::IfThenElseAction::Create();
             branch->SetCondition(Conditions::Condition::CreateConditionFromString("True"));
             branch->SetThenBlock(Printing("then")[0]);
             branch->SetElseBlock(Printing("else")[0]);
             return Ptr<Actions::Action>(branch.get());
         }},
        {"SequenceAction",
         [] {
             Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
             sequence->AppendAction(Printing("inner")[0]);
             return Ptr<Actions::Action>(sequence.get());
         }},
        {"TimedSequenceAction",
         [] {
             Ptr<Actions::TimedSequenceAction> timed = Actions::TimedSequenceAction::Create();
             Ptr<Actions::ActionList> list = Actions::ActionList::Create();
             // Unlike the other children this one names a track, since a timed sequence files its
             // actions by track.
             list->SetActions(Actions::Action::CreateActionListFromString("PrintConsole msg=timed track=1"));
             timed->AppendActions(list.get());
             return Ptr<Actions::Action>(timed.get());
         }},
    };
    return built;
}

std::set<std::string> RegisteredActionClasses()
{
    Foundation::Factory* factory = Foundation::Factory::Instance();
    const zArray<zString>& names = factory->GetClassNames();
    std::set<std::string> classes;
    const std::string prefix = "Actions::";
    for (int i = 0; i < names.Size(); i++)
    {
        const std::string name = names[i].Get();
        // rfind with position 0 looks only at the start of the name, so this is a "starts with"
        // test: "Actions::Talk" goes in as "Talk", while "Actions::TestRecord" and names outside
        // the namespace are passed over.
        if ((0 == name.rfind(prefix, 0)) && (0 != name.rfind("Actions::Test", 0)))
        {
            classes.insert(name.substr(prefix.size()));
        }
    }
    return classes;
}

std::string Validation(Actions::Action* action)
{
    Ptr<Util::InfoLog> log = Util::InfoLog::Create();
    std::string text = action->Validate(log) ? "valid" : "invalid";
    for (int i = 0; i < log->GetLines().Size(); i++)
    {
        // The line break comes before each line, so an action that logs nothing gives exactly
        // "valid" or "invalid".
        text += std::string("\n") + log->GetLines()[i].Get();
    }
    return text;
}

std::string Written(Actions::Action* action)
{
    Story::ActionReader writer;
    action->Write(writer);
    return writer.GetText().Get();
}

Ptr<Actions::SequenceAction> SavedMidWaitAndRead(Actions::Action* pending, Game::Entity* runner,
                                                 const std::function<void(double)>& advance)
{
    Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
    Ptr<Actions::WaitAction> wait = Actions::WaitAction::Create();
    wait->SetWaitTime(1.0);
    sequence->AppendAction(wait);
    sequence->AppendAction(pending);
    sequence->SetEntity(runner);
    EXPECT_TRUE(sequence->Trigger()) << "the wait runs";
    advance(0.5);
    // Half of the 1.0 s wait is left here, so the save below catches the wait running and the
    // pending action not yet begun.
    EXPECT_TRUE(sequence->Trigger()) << "the wait goes on";

    const std::string saved = Written(sequence);
    Story::ActionReader reader;
    reader.SetText(saved.c_str());
    Ptr<Actions::Action> read = reader.ReadAction();
    if (!read.isvalid())
    {
        ADD_FAILURE() << reader.GetFailure().Get() << "\n" << saved;
        return Ptr<Actions::SequenceAction>();
    }
    EXPECT_EQ(saved, Written(read)) << "read back, it writes what was saved";
    // The cast is unchecked: it rests on the record having been written from a SequenceAction just
    // above.
    Ptr<Actions::SequenceAction> loaded = static_cast<Actions::SequenceAction*>(read.get());
    // Only the number is checked, not the classes. An ActionList row passes too, as its single
    // printing child takes its place and the count stays 2; callers compare the class themselves.
    if (loaded->GetActions().Size() != 2)
    {
        ADD_FAILURE() << "the sequence read back holds " << loaded->GetActions().Size() << " actions";
        return Ptr<Actions::SequenceAction>();
    }
    return loaded;
}

Ptr<Actions::Action> MakeRow(const std::string& className)
{
    const auto text = CommandTexts.find(className);
    if (text != CommandTexts.end())
    {
        return MakeFromText(className, text->second);
    }
    const auto built = BuiltActions().find(className);
    if (built != BuiltActions().end())
    {
        return built->second();
    }
    // A class with neither a text nor a builder gives null, which lets a caller tell a missing row
    // from a broken one.
    return Ptr<Actions::Action>();
}
}

namespace pendingsave
{
Ptr<Actions::Action> MakeFromText(const std::string& className, const std::string& text)
{
    Ptr<Actions::Action> action = Actions::Action::CreateActionFromString(text.c_str());
    if (className == "SendAction")
    {
        static_cast<Actions::SendAction*>(action.get())->SetAction(Printing("sent")[0]);
    }
    return action;
}
}
