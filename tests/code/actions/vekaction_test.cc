// The game action base: its two scheduling arguments, the default protocol, validation reports
// and the save order, through test classes built on the class skeleton.
#include "actions/vekaction.h"

#include <gtest/gtest.h>

#include "actions/validationreport.h"
#include "gametestclasses.h"
#include "gameworld.h"
#include "story/actionreader.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Strings = std::vector<std::string>;

// The type check records a failure and goes on, so the cast below is right only for texts that
// name a class derived from VekAction. The returned Ptr is made from the raw pointer while the
// local one still holds the action.
Ptr<Actions::VekAction> Make(const char* text)
{
    Ptr<Actions::Action> action = Actions::Action::CreateActionFromString(text);
    EXPECT_TRUE(action->IsA(Actions::VekAction::RTTI)) << text;
    return static_cast<Actions::VekAction*>(action.get());
}

// Copies the log line by line, so a test can compare a whole report, with its order and nesting,
// in one EXPECT_EQ.
Strings Lines(const Ptr<Util::InfoLog>& log)
{
    Strings lines;
    for (int i = 0; i < log->GetLines().Size(); i++)
    {
        lines.push_back(log->GetLines()[i].Get());
    }
    return lines;
}

class GameActionTest : public gametest::GameWorldTest
{
protected:
    // HearingProperty gets a pointer to this list and adds to it when a message arrives. The
    // fixture is new for every test, so it starts empty.
    Strings heard;
};

//------------------------------------------------------------------------------
TEST_F(GameActionTest, ExecuteAfterTakesTheBoolWordsInAnyCase)
{
    // The words are mixed in case on purpose: TRUE, on and Yes count as true, off and false as
    // false, and a text without the argument gives false.
    const struct
    {
        const char* text;
        bool executeAfter;
    } rows[] = {
        {"TestChecked executeafter=TRUE", true},
        {"TestChecked executeafter=on", true},
        {"TestChecked executeafter=Yes", true},
        {"TestChecked executeafter=off", false},
        {"TestChecked executeafter=false", false},
        {"TestChecked", false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.executeAfter, Make(row.text)->GetExecuteAfter());
    }
}

TEST_F(GameActionTest, ExecuteAfterOfOneStopsTheProgram)
{
    // The digit is refused while the command text is read. The action is never executed here, so a
    // bad word already stops the program at creation.
    EXPECT_ENGINE_DEATH(Make("TestChecked executeafter=1"), "Invalid string value for bool!");
}

TEST_F(GameActionTest, TrackIsTheLeadingNumberAndMinusOneWithout)
{
    // A number followed by other characters still counts: "3rd" gives 3. An explicit -1 gives the
    // same value as no track argument, so the two can't be told apart afterwards.
    const struct
    {
        const char* text;
        int track;
    } rows[] = {
        {"TestChecked", -1},
        {"TestChecked track=2", 2},
        {"TestChecked track=0", 0},
        {"TestChecked track=3rd", 3},
        {"TestChecked who=Tobin track=-1", -1},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.track, Make(row.text)->GetTrack());
    }
}

TEST_F(GameActionTest, AClassThatLeavesTheBasePartOutNeverReadsExecuteAfterOrTrack)
{
    // Both scheduling arguments carry values that differ from the defaults, so false and -1 below
    // show that they were skipped, while the class's own text argument was read.
    Ptr<Actions::VekAction> action = Make("TestOwnArgs text=hello executeafter=yes track=4");
    EXPECT_FALSE(action->GetExecuteAfter());
    EXPECT_EQ(-1, action->GetTrack());
    EXPECT_STREQ("hello", static_cast<gametest::OwnArgsAction*>(action.get())->text.Get());
    // not even a word it could not read stops it
    EXPECT_EQ(-1, Make("TestOwnArgs text=x executeafter=1")->GetTrack());
}

//------------------------------------------------------------------------------
TEST_F(GameActionTest, TriggerExecutesOnceBySendingTheActionToItsEntityAndIsDone)
{
    // The property listens for the id of CheckedAction alone, so an entry in the list means that
    // this action arrived as a message.
    Ptr<Game::Entity> entity =
        this->AttachNew({gametest::HearingProperty::Make(&this->heard, {&gametest::CheckedAction::Id})});
    Ptr<Actions::VekAction> action = Make("TestChecked who=Tobin");
    action->SetEntity(entity);
    // False means that nothing is left to do. An action that needs more steps, such as a wait,
    // returns true here.
    EXPECT_FALSE(action->Trigger());
    EXPECT_EQ((Strings{"Actions::TestChecked"}), this->heard);
    // Start sends the action a second time, which makes two entries: having run once does not keep
    // an action from running again.
    EXPECT_FALSE(action->Start());
    EXPECT_EQ(2u, this->heard.size());
}

TEST_F(GameActionTest, AGameActionWithoutAnIdOfItsOwnReachesNoProperty)
{
    Ptr<Game::Entity> entity =
        this->AttachNew({gametest::HearingProperty::Make(&this->heard, {&gametest::CheckedAction::Id})});
    Ptr<Actions::VekAction> action = Make("TestOwnArgs text=x");
    // TestOwnArgs answers with the id of its base class. The property registered another id, so
    // the message finds no taker and Execute ends without an error.
    EXPECT_EQ(&Actions::VekAction::Id, action->GetId());
    action->SetEntity(entity);
    action->Execute();
    EXPECT_TRUE(this->heard.empty());
}

TEST_F(GameActionTest, ExecuteWithoutEntityStopsTheProgram)
{
    // The who argument is given so that the check of the arguments passes and the missing entity
    // is what stops the program.
    Ptr<Actions::VekAction> action = Make("TestChecked who=Tobin");
    EXPECT_ENGINE_DEATH(action->Execute(), testenv::AssertionRegex("HasEntity()", "story/action.cc"));
}

//------------------------------------------------------------------------------
TEST_F(GameActionTest, AValidActionLeavesTheReportEmpty)
{
    // Both validations write to the same log, so one look at the end covers the two of them.
    Ptr<Util::InfoLog> empty = Util::InfoLog::Create();
    EXPECT_TRUE(Make("TestChecked who=Tobin target=Mara")->Validate(empty));
    EXPECT_TRUE(Make("TestOwnArgs text=x")->Validate(empty)) << "the base finds nothing";
    EXPECT_FALSE(empty->HasEntries());
    EXPECT_TRUE(Lines(empty).empty());
}

TEST_F(GameActionTest, TwoUnusableArgumentsGiveTwoTaggedSectionsInTheClassSection)
{
    Ptr<Util::InfoLog> log = Util::InfoLog::Create();
    // The text gives no who and a target that matches no entity. Each argument gets a section of
    // its own inside the class section, in the order Who, Target, and the first fault does not
    // hide the second. The target name is escaped on its way into the report, so "<Tom & Jerry>"
    // can't be taken for a tag.
    EXPECT_FALSE(Make("TestChecked target=\"<Tom & Jerry>\"")->Validate(log));
    EXPECT_EQ((Strings{"$beg$<Actions::TestChecked>", "$beg$<Who>", "No valid Who Name!", "$end$</Who>",
                       "$beg$<Target>", "No valid Target Name: '&lt;Tom &amp; Jerry&gt;'!", "$end$</Target>",
                       "$end$</Actions::TestChecked>"}),
              Lines(log));
}

TEST_F(GameActionTest, ValidateReportsWhatExecuteWouldStopAt)
{
    // The action lacks its arguments and its entity as well, so both checks would fail. The
    // expected assertion text names who, which shows which check comes first.
    Ptr<Actions::VekAction> action = Make("TestChecked");
    EXPECT_FALSE(action->Validate(Util::InfoLog::Create())) << "reported, and the program goes on";
    // executing asserts the arguments before it looks for the entity
    EXPECT_ENGINE_DEATH(action->Trigger(),
                        testenv::AssertionRegex("this->who.IsValid()", "tests/code/actions/gametestclasses.cc"));
}

TEST_F(GameActionTest, OnlyTheUnusableArgumentReports)
{
    Ptr<Util::InfoLog> log = Util::InfoLog::Create();
    Ptr<Game::Entity> entity = this->AttachNew();
    Ptr<Actions::VekAction> action = Make("TestChecked target=Tom");
    // No who is given here either, but with an entity set the Who section stays away. Compare the
    // test with two sections, where the action had neither.
    action->SetEntity(entity);
    EXPECT_FALSE(action->Validate(log));
    EXPECT_EQ((Strings{"$beg$<Actions::TestChecked>", "$beg$<Target>", "No valid Target Name: 'Tom'!",
                       "$end$</Target>", "$end$</Actions::TestChecked>"}),
              Lines(log));
}

TEST(ValidationReportEscape, DataTextsAreEscapedForTheReportsXmlLikeForm)
{
    // Each special character is replaced exactly once. Were the ampersand handled after the angle
    // brackets, "&lt;" would turn into "&amp;lt;".
    EXPECT_STREQ("a &lt;b&gt; &amp; &quot;c&quot; &apos;d&apos;",
                 Actions::ValidationReport::Escape("a <b> & \"c\" 'd'").Get());
    EXPECT_STREQ("GardenGate", Actions::ValidationReport::Escape("GardenGate").Get());
}

//------------------------------------------------------------------------------
TEST_F(GameActionTest, WriteGivesTheFrameworkPartThenTheFieldsWithAVector3AsThreeFloats)
{
    Ptr<gametest::CheckedAction> action =
        static_cast<gametest::CheckedAction*>(Make("TestChecked who=Tobin count=3 executeafter=yes track=2").get());
    // These numbers are exact in binary and fit into six decimals, so the vector read back can be
    // compared with plain equality.
    action->offset = vector3(1.0f, -2.5f, 0.125f);
    action->fast = true;
    Story::ActionReader writer;
    action->Write(writer);
    // Class name, entity and duration come first, then who, count, the three floats and the bool.
    // The entity is written as none because none was set.
    EXPECT_STREQ("Actions::TestChecked;none*;0.000000;Tobin*;3;1.000000;-2.500000;0.125000;true;",
                 writer.GetText().Get());

    Story::ActionReader reader;
    reader.SetText(writer.GetText());
    Ptr<Actions::Action> read = reader.ReadAction();
    // This has to be an ASSERT: after a failed read there is no object, and the lines below would
    // use a null pointer.
    ASSERT_TRUE(read.isvalid()) << reader.GetFailure().Get();
    gametest::CheckedAction* back = static_cast<gametest::CheckedAction*>(read.get());
    EXPECT_STREQ("Tobin", back->who.Get());
    EXPECT_EQ(3, back->count);
    EXPECT_EQ(vector3(1.0f, -2.5f, 0.125f), back->offset);
    EXPECT_TRUE(back->fast);
    EXPECT_FALSE(back->GetExecuteAfter()) << "executeafter is not saved";
    EXPECT_EQ(-1, back->GetTrack()) << "track is not saved";
}
}
