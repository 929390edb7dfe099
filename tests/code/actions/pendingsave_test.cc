// The action classes that find their parties by name, saved while they wait in a running sequence: the sequence
// [WaitAction 1 s, X] is saved during the wait and read back, as a save and a load carry it. What
// the pending action needs (the names of its being, target, marker, exit or item) must come back:
// the action read back answers its validation as the one saved did, writes the same record, and
// the sequence then runs to its end without stopping the program. Every registered action class
// has a row (pendingtexts.h; the classes that need the game's managers run over the whole game in
// pendingsave_gl_test.cc), and every argument a row gives changes the record saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "actions/interaction/combine.h"
#include "actions/inventory/pickup.h"
#include "actions/sequenceaction.h"
#include "foundation/factory.h"
#include "gameworld.h"
#include "pendingtexts.h"
#include "recordingconsole.h"
#include "util/infolog.h"

namespace
{
// The classes run on this small world: those that find their parties by name and need no
// game manager (the rest run over the whole game, pendingsave_gl_test.cc).
const std::set<std::string> SmallWorldClasses = {
    "ActivateCharLight", "ActivateHotspotForEntity", "ChangeAnimState", "ChangeSkin", "ChangeState", "Combine",
    "DeactivateBlockade", "DoAnimSet", "DoAnimSetEx", "DoMoveStop", "DoMoveTo", "DoPickUp", "DoPlugItem",
    "DoStop", "DoTransfer", "DoTransform", "DoTurnTo", "DoUnplugItem", "DoWait", "EnableRunning",
    "ExecuteForcedActions", "MoveStop", "MoveToPosition", "PerformGoto", "PerformTurnTo", "ResetAnimStates",
    "SetOverlayAnim", "SetRunSpeed", "SetRunning", "SetWalkSpeed", "SetWalking", "WaitAction",
    "WaitForCondition"};

using pendingsave::Validation;
using pendingsave::Written;

class PendingActionSaveTest : public gametest::GameWorldTest
{
protected:
    void SetUp() override
    {
        gametest::GameWorldTest::SetUp();
        this->console = new gametest::RecordingConsole;
    }
    void TearDown() override
    {
        this->console = 0;
        gametest::GameWorldTest::TearDown();
    }
    Ptr<gametest::RecordingConsole> console;
};

// Each class of the table above is made from its text and waits in the sequence; it comes back
// from the save valid as it was, writes what it wrote, and runs after the load.
TEST_F(PendingActionSaveTest, APendingActionOfEachClassComesBackFromASaveAndRuns)
{
    Foundation::Factory* factory = Foundation::Factory::Instance();
    for (const std::string& name : SmallWorldClasses)
    {
        const std::string className = "Actions::" + name;
        SCOPED_TRACE(className);
        // a stop names the class it happened with
        fprintf(stderr, "pending save: %s\n", className.c_str());
        const Foundation::Rtti* rtti = factory->FindClass(className.c_str());
        ASSERT_NE(nullptr, rtti) << "the table names a class that is not registered";
        Ptr<Actions::Action> pending = pendingsave::MakeRow(name);
        ASSERT_TRUE(pending.isvalid()) << "the class has a row";
        const std::string validation = Validation(pending);
        EXPECT_EQ("valid", validation) << "the table's text is sound";

        Ptr<Game::Entity> runner = this->Named("Runner");
        Ptr<Actions::SequenceAction> loaded =
            pendingsave::SavedMidWaitAndRead(pending, runner, [this](double s) { this->Advance(s); });
        ASSERT_TRUE(loaded.isvalid());
        Actions::Action* child = loaded->GetActions()[1];
        EXPECT_TRUE(child->IsInstanceOf(*rtti));
        EXPECT_EQ(validation, Validation(child)) << "what the action needs came back with it";

        // the load goes on: the wait ends and the pending action runs
        bool running = true;
        for (int frame = 0; running && (frame < 50); frame++)
        {
            this->Advance(0.25);
            running = loaded->Trigger();
        }
        EXPECT_FALSE(running) << "the sequence ends";
        this->entityManager->RemoveEntity(runner);
    }
}

// A pick-up or a combination saved before it ran keeps the item it is for (their running needs
// the inventory's managers, tested with them).
TEST_F(PendingActionSaveTest, APickUpAndACombineKeepTheirItemAcrossASave)
{
    Ptr<Actions::Action> pickUp = this->RoundTrip(MakeAction("PickUp item=Letter"));
    ASSERT_TRUE(pickUp.isvalid());
    EXPECT_STREQ("Letter", static_cast<Actions::PickUp*>(pickUp.get())->GetItemName().Get());
    Ptr<Actions::Action> combine = this->RoundTrip(MakeAction("Combine item=Letter"));
    ASSERT_TRUE(combine.isvalid());
    EXPECT_STREQ("Letter", static_cast<Actions::Combine*>(combine.get())->GetWith().Get());
}
}

namespace
{
// Every action class the factory makes has a row, so that a new class cannot slip past the
// save; and every row is of a registered class.
TEST_F(PendingActionSaveTest, EveryRegisteredActionClassHasARow)
{
    const std::set<std::string> registered = pendingsave::RegisteredActionClasses();
    EXPECT_LE(140u, registered.size()) << "the framework's and the game's classes are registered";
    for (const std::string& name : registered)
    {
        const bool hasText = pendingsave::CommandTexts.count(name) > 0;
        const bool isBuilt = pendingsave::BuiltActions().count(name) > 0;
        EXPECT_TRUE(hasText || isBuilt) << "Actions::" << name << " has no row in pendingtexts.h";
        EXPECT_FALSE(hasText && isBuilt) << "Actions::" << name << " has two rows";
    }
    for (const auto& row : pendingsave::CommandTexts)
    {
        EXPECT_TRUE(registered.count(row.first) > 0) << row.first << " is no registered action class";
        EXPECT_EQ(0u, row.second.rfind(row.first + (row.second.size() > row.first.size() ? " " : ""), 0))
            << "the text of " << row.first << " is a command of its class: " << row.second;
    }
    for (const auto& row : pendingsave::BuiltActions())
    {
        EXPECT_TRUE(registered.count(row.first) > 0) << row.first << " is no registered action class";
    }
}

// the command text with the argument's value changed: a truth word turned over, a number one
// more, another text lengthened
std::string WithArgumentChanged(const std::string& text, size_t valueAt, size_t valueEnd)
{
    const std::string value = text.substr(valueAt, valueEnd - valueAt);
    // truth words, and the words of the enumerations the rows use
    static const std::map<std::string, std::string> turned = {
        {"true", "false"},     {"false", "true"},     {"yes", "no"}, {"no", "yes"}, {"on", "off"},
        {"off", "on"},         {"Backwards", "Forward"}, {"Backward", "Forward"}, {"Stop", "Bounce"},
        {"Y", "X"},            {"True", "False"}};
    std::string changed;
    char* end = nullptr;
    const double number = strtod(value.c_str(), &end);
    if (turned.count(value))
    {
        changed = turned.at(value);
    }
    else if (!value.empty() && (*end == '\0'))
    {
        char buf[64];
        snprintf(buf, sizeof(buf), "%g", number + 1.0);
        changed = buf;
    }
    else
    {
        changed = value + "X";
    }
    return text.substr(0, valueAt) + changed + text.substr(valueEnd);
}

// Each argument a row gives is kept by the save: the action made with the argument changed
// writes another record. A field the record forgets would come back as its default after a load.
TEST_F(PendingActionSaveTest, EachArgumentOfARowIsKeptByTheSave)
{
    // the names the rows give are of somebody here, so that a class that looks its parties up
    // as it reads its text keeps them (a changed name is then of nobody)
    for (const char* name : {"Nobody", "Nothing", "Mara"})
    {
        this->Named(name);
    }
    std::set<std::string> exceptionsMet;
    for (const auto& row : pendingsave::CommandTexts)
    {
        const std::string& text = row.second;
        // a stop names the row it happened with
        fprintf(stderr, "pending row: %s\n", text.c_str());
        Ptr<Actions::Action> action = pendingsave::MakeFromText(row.first, text);
        const std::string saved = Written(action);
        for (size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1))
        {
            const size_t equals = text.find('=', at);
            size_t end = std::min(text.find(' ', at + 1), text.size());
            if (equals == std::string::npos || equals > end)
            {
                continue;
            }
            size_t valueAt = equals + 1;
            if (text[valueAt] == '"')
            {
                // a quoted value: changed inside its quotes
                end = text.find('"', valueAt + 1);
                valueAt++;
            }
            const std::string argument = text.substr(at + 1, equals - at - 1);
            if (pendingsave::ArgumentsNotSaved.count(row.first + " " + argument))
            {
                exceptionsMet.insert(row.first + " " + argument);
                at = end - 1;
                continue;
            }
            if (pendingsave::ArgumentsNotSaved.count("* " + argument))
            {
                exceptionsMet.insert("* " + argument);
                at = end - 1;
                continue;
            }
            const std::string changed = WithArgumentChanged(text, valueAt, end);
            SCOPED_TRACE(changed);
            Ptr<Actions::Action> other = pendingsave::MakeFromText(row.first, changed);
            EXPECT_NE(saved, Written(other))
                << "Actions::" << row.first << " forgets \"" << argument << "\" in its save";
            at = end - 1;
        }
    }
    for (const std::string& exception : pendingsave::ArgumentsNotSaved)
    {
        EXPECT_TRUE(exceptionsMet.count(exception) > 0) << "no row gives \"" << exception << "\"";
    }
}
}
