// The class skeleton's registrations: every action and condition the factory knows is made by
// its name, and the game's classes are among them with the type records the skeleton gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "actions/actionlist.h"
#include "actions/behaviour/continuousaction.h"
#include "actions/behaviour/dowait.h"
#include "actions/behaviour/waitaction.h"
#include "actions/behaviour/waitforcondition.h"
#include "actions/counter/resetcounter.h"
#include "actions/cutscene/cutscenewaitfortimer.h"
#include "actions/cutscene/timedsequenceaction.h"
#include "actions/fsmaction.h"
#include "actions/ifthenelseaction.h"
#include "actions/sequenceaction.h"
#include "actions/vekaction.h"
#include "foundation/factory.h"
#include "msg/behaviour/actionstart.h"
#include "properties/behaviour/actionplayerproperty.h"
#include "conditions/behaviour/hasforcedaction.h"
#include "conditions/counter/comparecounter.h"
#include "conditions/random/asknumber.h"
#include "conditions/timer/comparetimer.h"
#include "conditions/timer/istimeractive.h"
#include "conditions/timer/timerexists.h"
#include "conditions/false.h"
#include "conditions/fsmcondition.h"
#include "conditions/quest/modifiedoutside.h"
#include "conditions/true.h"
#include "story/condition.h"
#include "actions/quest/closequest.h"
#include "actions/quest/unlockquest.h"
#include "actions/quest/unlocksubtask.h"
#include "actions/quest/unlocktask.h"
#include "conditions/quest/isquestclosed.h"
#include "conditions/quest/isquestlocked.h"
#include "conditions/quest/isquestunlocked.h"
#include "conditions/quest/issubtaskclosed.h"
#include "conditions/quest/issubtasklocked.h"
#include "conditions/quest/issubtaskunlocked.h"
#include "conditions/quest/istaskclosed.h"
#include "conditions/quest/istasklocked.h"
#include "conditions/quest/istaskunlocked.h"

namespace
{
// The prefix has to stand at the very start: "Actions::DoWait" passes for "Actions::", while the
// same text further into a name does not count. Both arguments must be non-null C strings, as
// std::string is built from the one and searches for the other.
bool StartsWith(const zString& s, const char* prefix)
{
    // With a start position of 0, rfind can only try index 0. It gives 0 on a match and npos
    // otherwise, without searching the rest of the name.
    return 0 == std::string(s.Get()).rfind(prefix, 0);
}

// the action and condition classes the framework's and the game's sources register, by the
// registration line of each class's header
std::set<std::string> StoryClassesOfTheSources()
{
    namespace fs = std::filesystem;
    // a registration line, not one quoted in a comment
    const std::regex registration("^FOUNDATION_REGISTER_CLASS\\(((Actions|Conditions)::[A-Za-z0-9_]+)\\)");
    // A set, so a class whose registration line turns up in several headers still counts once.
    std::set<std::string> names;
    // Both folders are taken relative to BRINHOLT_SOURCE_DIR. If one of them does not exist, the
    // directory iterator throws and the test fails, rather than going on with half of the classes.
    for (const char* layer : {"pelluvia", "code"})
    {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::path(BRINHOLT_SOURCE_DIR) / layer))
        {
            // Only headers are read, because the registration line is expected there; a
            // registration written in a .cc file would be missing from the result, and its class
            // would then be reported as registered by no source.
            if (!entry.is_regular_file() || entry.path().extension() != ".h")
            {
                continue;
            }
            // A header that cannot be opened raises no error here: the first getline fails and the
            // file adds no names.
            std::ifstream in(entry.path());
            std::string line;
            std::smatch match;
            while (std::getline(in, line))
            {
                // Each line is searched by itself, so the pattern's ^ means the start of that
                // line. An indented registration, or one broken over two lines, is not found.
                if (std::regex_search(line, match, registration))
                {
                    // Group 1 is the whole qualified name, group 2 just the namespace:
                    // "FOUNDATION_REGISTER_CLASS(Actions::DoWait)" yields "Actions::DoWait". The
                    // match points into the line buffer, so the text is copied out before the next
                    // getline overwrites it.
                    names.insert(match[1].str());
                }
            }
        }
    }
    return names;
}

// Every action and condition class the factory knows is made by its name as the kind its name
// says; the classes registered are exactly those the framework's and the game's sources register
// (none lost to the linker) and the test classes of this program.
TEST(GameClassRegistration, EveryRegisteredActionAndConditionIsMadeByItsName)
{
    const std::set<std::string> sources = StoryClassesOfTheSources();
    // Without this floor an empty or badly cut scan would leave the closing loop over the sources
    // with little or nothing to check. Exactly 150 names is still too few.
    ASSERT_GT(sources.size(), 150u) << "the sources were read from " BRINHOLT_SOURCE_DIR;
    // this program's own test classes; the two "TestNoStoryObject" are deliberately no story object
    const std::set<std::string> noStoryObjects = {"Actions::TestNoStoryObject", "Conditions::TestNoStoryObject"};
    // A new test class in either namespace has to be added here, or the check against the three
    // sets fails for it. The reverse is not checked: a name listed here need not be registered.
    const std::set<std::string> testClasses = {
        "Actions::TestPrint",     "Actions::TestArgs",     "Actions::TestRecord", "Actions::TestChecked",
        "Actions::TestOwnArgs",   "Actions::TestSteps",    "Actions::TestNote",   "Actions::TestHooks",
        "Conditions::TestAnswer", "Conditions::TestAsked", "Conditions::TestSwitch"};
    Foundation::Factory* factory = Foundation::Factory::Instance();
    const zArray<zString>& names = factory->GetClassNames();
    std::set<std::string> registered;
    for (int i = 0; i < names.Size(); i++)
    {
        const std::string name = names[i].Get();
        const bool isAction = StartsWith(names[i], "Actions::");
        // The factory also knows classes of other namespaces, such as Message::ActionStart; they
        // are no concern of this test.
        if (!isAction && !StartsWith(names[i], "Conditions::"))
        {
            continue;
        }
        // Recorded ahead of the checks and the early continue, so the closing loop sees each story
        // name the factory listed. Repeated names collapse in the set; the next test counts them
        // for its own rows.
        registered.insert(name);
        SCOPED_TRACE(name);
        EXPECT_TRUE(sources.count(name) || testClasses.count(name) || noStoryObjects.count(name))
            << "registered by no source of the game";
        const Foundation::Rtti* rtti = factory->FindClass(names[i]);
        // Fatal, since the record is dereferenced in the lines below.
        ASSERT_NE(nullptr, rtti);
        // These two carry a story prefix but must derive from neither base, so they leave the loop
        // before the kind check, which they would fail.
        if (noStoryObjects.count(name))
        {
            EXPECT_FALSE(rtti->IsDerivedFrom(Actions::Action::RTTI) || rtti->IsDerivedFrom(Conditions::Condition::RTTI));
            continue;
        }
        // The prefix picks the base: Actions::DoWait must derive from Actions::Action,
        // Conditions::True from Conditions::Condition.
        EXPECT_TRUE(rtti->IsDerivedFrom(isAction ? Actions::Action::RTTI : Conditions::Condition::RTTI));
        Ptr<Foundation::RefCounted> made = factory->Create(names[i]);
        ASSERT_TRUE(made.isvalid());
        EXPECT_TRUE(made->IsA(*rtti));
        // Comparing with a std::string compares the characters, not the pointers.
        EXPECT_EQ(name, made->GetRtti()->GetName().Get()) << "registered under the type record's name";
    }
    // The opposite direction to the loop above: that one finds registered names without a source,
    // this one finds sources whose class never reached the factory.
    for (const std::string& name : sources)
    {
        EXPECT_EQ(1u, registered.count(name)) << name << " is not registered in the program";
    }
}

// Type records are compared by address, so the factory must hand out the class's own static RTTI
// object and not merely one of the same name.
TEST(GameClassRegistration, TheGameClassesAreRegisteredOnceWithTheirParents)
{
    const struct
    {
        const char* name;
        const Foundation::Rtti* rtti;
        // The direct parent, not just some ancestor: WaitForCondition is listed under WaitAction,
        // and naming ContinuousAction there would fail although WaitAction derives from it.
        const Foundation::Rtti* parent;
    } rows[] = {
        {"Actions::FSMAction", &Actions::FSMAction::RTTI, &Actions::VekAction::RTTI},
        {"Actions::WaitAction", &Actions::WaitAction::RTTI, &Actions::ContinuousAction::RTTI},
        {"Actions::WaitForCondition", &Actions::WaitForCondition::RTTI, &Actions::WaitAction::RTTI},
        {"Actions::SequenceAction", &Actions::SequenceAction::RTTI, &Actions::ContinuousAction::RTTI},
        {"Actions::ActionList", &Actions::ActionList::RTTI, &Actions::VekAction::RTTI},
        {"Actions::IfThenElseAction", &Actions::IfThenElseAction::RTTI, &Actions::VekAction::RTTI},
        {"Actions::DoWait", &Actions::DoWait::RTTI, &Actions::VekAction::RTTI},
        {"Conditions::FSMCondition", &Conditions::FSMCondition::RTTI, &Conditions::Condition::RTTI},
        {"Conditions::HasForcedAction", &Conditions::HasForcedAction::RTTI, &Conditions::Condition::RTTI},
        {"Conditions::True", &Conditions::True::RTTI, &Conditions::Condition::RTTI},
        {"Conditions::False", &Conditions::False::RTTI, &Conditions::Condition::RTTI},
        {"Conditions::ModifiedOutside", &Conditions::ModifiedOutside::RTTI, &Conditions::Condition::RTTI},
        {"Message::ActionStart", &Message::ActionStart::RTTI, &Message::Msg::RTTI},
        {"Properties::ActionPlayerProperty", &Properties::ActionPlayerProperty::RTTI, &Game::Property::RTTI},
        {"Actions::ResetCounter", &Actions::ResetCounter::RTTI, &Actions::VekAction::RTTI},
        {"Actions::CutsceneWaitForTimer", &Actions::CutsceneWaitForTimer::RTTI, &Actions::VekAction::RTTI},
        {"Actions::TimedSequenceAction", &Actions::TimedSequenceAction::RTTI, &Actions::SequenceAction::RTTI},
        {"Conditions::CompareCounter", &Conditions::CompareCounter::RTTI, &Conditions::Condition::RTTI},
        {"Conditions::CompareTimer", &Conditions::CompareTimer::RTTI, &Conditions::Condition::RTTI},
        {"Conditions::AskNumber", &Conditions::AskNumber::RTTI, &Conditions::Condition::RTTI},
        {"Conditions::TimerExists", &Conditions::TimerExists::RTTI, &Conditions::Condition::RTTI},
        {"Conditions::IsTimerActive", &Conditions::IsTimerActive::RTTI, &Conditions::Condition::RTTI},
        {"Actions::CloseQuest", &Actions::CloseQuest::RTTI, &Actions::VekAction::RTTI},
        {"Actions::UnlockQuest", &Actions::UnlockQuest::RTTI, &Actions::VekAction::RTTI},
        {"Actions::UnlockTask", &Actions::UnlockTask::RTTI, &Actions::VekAction::RTTI},
        {"Actions::UnlockSubTask", &Actions::UnlockSubTask::RTTI, &Actions::VekAction::RTTI},
        // laid out on the quest conditions' code base, typed as plain conditions
        {"Conditions::IsQuestLocked", &Conditions::IsQuestLocked::RTTI, &Conditions::Condition::RTTI},
        {"Conditions::IsQuestUnLocked", &Conditions::IsQuestUnLocked::RTTI, &Conditions::Condition::RTTI},
        {"Conditions::IsQuestClosed", &Conditions::IsQuestClosed::RTTI, &Conditions::Condition::RTTI},
        {"Conditions::IsTaskLocked", &Conditions::IsTaskLocked::RTTI, &Conditions::Condition::RTTI},
        {"Conditions::IsTaskUnLocked", &Conditions::IsTaskUnLocked::RTTI, &Conditions::Condition::RTTI},
        {"Conditions::IsTaskClosed", &Conditions::IsTaskClosed::RTTI, &Conditions::Condition::RTTI},
        {"Conditions::IsSubTaskLocked", &Conditions::IsSubTaskLocked::RTTI, &Conditions::Condition::RTTI},
        {"Conditions::IsSubTaskUnLocked", &Conditions::IsSubTaskUnLocked::RTTI, &Conditions::Condition::RTTI},
        {"Conditions::IsSubTaskClosed", &Conditions::IsSubTaskClosed::RTTI, &Conditions::Condition::RTTI},
    };
    Foundation::Factory* factory = Foundation::Factory::Instance();
    const zArray<zString>& names = factory->GetClassNames();
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.rtti, factory->FindClass(row.name));
        EXPECT_EQ(row.parent, row.rtti->GetParent());
        int times = 0;
        // The whole list is scanned instead of stopping at the first hit, so a name added twice
        // gives 2 and a missing one 0.
        for (int i = 0; i < names.Size(); i++)
        {
            times += (names[i] == row.name) ? 1 : 0;
        }
        EXPECT_EQ(1, times) << "every including source file registers; only the first adds the name";
    }
    // a further registration, as another source file's static initialisation makes it
    const int count = names.Size();
    // The table above already holds this class, so the call repeats a registration: it must still
    // report success, yet leave the list at the size taken just before.
    EXPECT_TRUE(Actions::WaitForCondition::RegisterFactoryFunction());
    EXPECT_EQ(count, names.Size());
}

TEST(GameClassRegistration, TheContinuousFamilyAndTheStateMachineActionShareTheGameActionsId)
{
    // Held by base-class pointers, so the calls below go through Actions::Action. The array keeps
    // the five objects alive until the test ends.
    Ptr<Actions::Action> rows[] = {Actions::FSMAction::Create(), Actions::ContinuousAction::Create(),
                                   Actions::WaitAction::Create(), Actions::WaitForCondition::Create(),
                                   Actions::SequenceAction::Create()};
    for (const Ptr<Actions::Action>& action : rows)
    {
        SCOPED_TRACE(action->GetRtti()->GetName().Get());
        // The Id is compared by address: a class in this list that gained an Id of its own would
        // fail here. Since the five share one, the Id cannot tell them apart; that takes the type
        // record.
        EXPECT_EQ(&Actions::VekAction::Id, action->GetId());
        // The two type queries must agree for each row; the check fails as soon as one says yes
        // and the other no.
        EXPECT_EQ(action->IsInstanceOf(Actions::FSMAction::RTTI), action->IsA(Actions::FSMAction::RTTI))
            << "only the state-machine action itself is one by type";
    }
}
}
