// Dialogs over the dialog tables of a database made by the test, read through the script-template
// manager: takes, the tree, guards, the answers offered, starting and the validation report.
#include "story/dialog.h"

#include <gtest/gtest.h>

#include "dialogtablesfixture.h"
#include "storytestclasses.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Strings = std::vector<std::string>;
using Story::Dialog;
using Story::DialogTake;
using storytablestest::MessageLog;
using storytest::RecordAction;
using storytest::SwitchCondition;

// Copies the engine strings into std::string, so that the list checks compare contents and print
// readable values when they fail.
Strings ToStrings(const zArray<zString>& texts)
{
    Strings out;
    for (int i = 0; i < texts.Size(); i++)
    {
        out.push_back(texts[i].Get());
    }
    return out;
}

class DialogTest : public dialogtablestest::DialogTablesTest
{
protected:
    // the dialog of description 1 ("Mara", speaker "Mara"), loaded after Register
    Ptr<Dialog> Load(int guid = 1, const std::string& speaker = "Mara")
    {
        // Register comes first because it makes the template manager read the tables, so a test
        // has to add its rows before it calls Load.
        this->Register();
        // The description is built by hand and needs no row in "_Story_Dialogs". Its GUID is what
        // picks the take rows: Load(1) gets the takes added with dialog 1.
        Ptr<Story::DialogDesc> desc = Story::DialogDesc::Create();
        desc->SetGuid(G(guid));
        desc->SetId("Talk");
        desc->SetName("Talk to Mara");
        desc->SetSpeaker(speaker.c_str());
        Ptr<Dialog> dialog = Dialog::Create();
        dialog->Load(desc);
        return dialog;
    }

    // Response indices count among the children of the current take, blocked ones included. With
    // three children and the second one blocked, the result is {0, 2}.
    std::vector<int> Indices(Dialog* dialog)
    {
        std::vector<int> out;
        for (int i = 0; i < dialog->GetResponseIndices().Size(); i++)
        {
            out.push_back(dialog->GetResponseIndices()[i]);
        }
        return out;
    }
};

TEST_F(DialogTest, ChildrenFollowTheirPositionsInTheTreeAndInTheAnswers)
{
    this->AddTake(1, 10, "start", "StartState");
    this->AddTake(1, 11, "hello", "Take", "", "Hello.");
    this->AddTake(1, 12, "later", "Take", "", "Later.");
    this->AddTake(1, 13, "gate", "Response", "Tobin", "The gate?");
    this->AddTake(1, 14, "bye", "Response", "Tobin", "Bye.");
    // The rows are added against their positions, "later" (2) before "hello" (1) and "bye" (2)
    // before "gate" (1), so a tree built in row order would fail the checks below.
    this->AddChild(10, "later", 2);
    this->AddChild(10, "hello", 1);
    this->AddChild(11, "bye", 2);
    this->AddChild(11, "gate", 1);
    Ptr<Dialog> dialog = this->Load();
    ASSERT_TRUE(dialog->IsLoaded());
    ASSERT_EQ(2, dialog->GetRoot()->GetNumChildren());
    EXPECT_EQ(std::string("hello"), dialog->GetRoot()->GetChildren()[0]->GetId().Get());
    EXPECT_EQ(std::string("later"), dialog->GetRoot()->GetChildren()[1]->GetId().Get());

    // With a null take, Start picks the first allowed child of the start node, so the current take
    // is "hello" and not "start".
    ASSERT_TRUE(dialog->Start(nullptr));
    EXPECT_TRUE(dialog->IsActive());
    EXPECT_EQ(std::string("hello"), dialog->GetCurrentTake()->GetId().Get());
    dialog->CollectResponses();
    EXPECT_EQ((Strings{"Hello."}), ToStrings(dialog->GetTakeTexts()));
    EXPECT_EQ((Strings{"The gate?", "Bye."}), ToStrings(dialog->GetResponseTexts()));
    EXPECT_EQ((std::vector<int>{0, 1}), this->Indices(dialog));
    EXPECT_EQ(std::string("gate"), dialog->GetResponseTake(0)->GetId().Get());
}

TEST_F(DialogTest, TakesReadSpeakerSoundAndShortTextFromTheirRows)
{
    this->AddTake(1, 10, "start", "StartState");
    this->AddTake(1, 11, "hello", "Take", "", "Hello.", 0, "", "mara_hello", true);
    this->AddTake(1, 12, "muted", "Response", "Tobin", "Quiet.", 0, "Shh", "tobin_quiet", false);
    this->AddTake(1, 13, "other", "Response", "Bram", "Me too.");
    this->AddChild(10, "hello", 1);
    this->AddChild(11, "muted", 1);
    this->AddChild(11, "other", 2);
    Ptr<Dialog> dialog = this->Load();
    DialogTake* hello = dialog->FindTake("hello");
    ASSERT_NE(nullptr, hello);
    // The speaker cell of "hello" is empty, so the take gets the speaker of the description,
    // "Mara".
    EXPECT_EQ(std::string("Mara"), hello->GetSpeaker().Get());
    EXPECT_EQ(std::string("mara_hello"), hello->GetSound().Get());
    EXPECT_TRUE(hello->HasTimeStamp());
    // sql::Take writes 7 as the time stamp of each row when the optional columns exist.
    EXPECT_EQ(7.0, hello->GetTimeStamp());
    // The row names the sound "tobin_quiet", but its TakeSoundActiv is 0, so the take reports no
    // sound.
    EXPECT_EQ(std::string(""), dialog->FindTake("muted")->GetSound().Get());
    // "Mara" is listed once, although both "start" and "hello" have an empty speaker cell.
    EXPECT_EQ((Strings{"Mara", "Tobin", "Bram"}), ToStrings(dialog->GetSpeakers()));
    EXPECT_EQ(nullptr, dialog->FindTake("nobody"));

    ASSERT_TRUE(dialog->Start(nullptr));
    dialog->CollectResponses();
    EXPECT_EQ(std::string("mara_hello"), dialog->GetTakeSound().Get());
    EXPECT_EQ(std::string("Mara"), dialog->GetTakeSpeaker().Get());
    // "muted" has a short text of its own. "other" has none and falls back to its full text.
    EXPECT_EQ((Strings{"Shh", "Me too."}), ToStrings(dialog->GetResponseShortTexts()));
    EXPECT_EQ((Strings{"Tobin", "Bram"}), ToStrings(dialog->GetResponseSpeakers()));
    EXPECT_EQ((Strings{"", ""}), ToStrings(dialog->GetResponseSounds()));
    // no dialog manager keeps statuses here
    EXPECT_EQ(2, dialog->GetResponseStates().Size());
}

TEST_F(DialogTest, GuardsTrueFalseTrueOfferTheFirstAndTheThirdChild)
{
    this->AddTake(1, 10, "start", "StartState");
    this->AddTake(1, 11, "hello", "Take", "", "Hello.");
    this->AddTake(1, 12, "a", "Response", "", "A", 101);
    this->AddTake(1, 13, "b", "Response", "", "B", 102);
    this->AddTake(1, 14, "c", "Response", "", "C", 103);
    this->AddGuard(101, "yes");
    this->AddGuard(102, "no");
    this->AddGuard(103, "yes");
    this->AddChild(10, "hello", 1);
    for (const char* id : {"a", "b", "c"})
    {
        // The first letter serves as the position: 97, 98 and 99 for a, b and c, which keeps them
        // in this order.
        this->AddChild(11, id, id[0]);
    }
    // A switch missing from the map counts as false, so "no" blocks the second child without being
    // listed.
    SwitchCondition::values = {{"yes", true}};
    Ptr<Dialog> dialog = this->Load();
    ASSERT_TRUE(dialog->Start(nullptr));
    dialog->CollectResponses();
    EXPECT_EQ((Strings{"A", "C"}), ToStrings(dialog->GetResponseTexts()));
    EXPECT_EQ((std::vector<int>{0, 2}), this->Indices(dialog));
    // GetResponseTake counts among the offered answers, not among the children: answer 1 is "c",
    // whose child index is 2.
    EXPECT_EQ(std::string("c"), dialog->GetResponseTake(1)->GetId().Get());
    EXPECT_EQ(std::string("a"), dialog->FindNextTake(dialog->FindTake("hello"))->GetId().Get());
    // Guards are evaluated again at each query. Clearing the switches blocks all three children at
    // once, without another load, and FindNextTake then returns null.
    SwitchCondition::values = {};
    EXPECT_EQ(nullptr, dialog->FindNextTake(dialog->FindTake("hello")));
}

TEST_F(DialogTest, AChildWithoutTextIsOfferedAsAnEmptyResponseInBothLists)
{
    this->AddTake(1, 10, "start", "StartState");
    this->AddTake(1, 11, "hello", "Take", "", "Hello.");
    // The full text is empty but a short text is set. The full text decides: the placeholder
    // replaces the short text too, so "short" is not offered.
    this->AddTake(1, 12, "silent", "Response", "Tobin", "", 0, "short");
    this->AddChild(10, "hello", 1);
    this->AddChild(11, "silent", 1);
    Ptr<Dialog> dialog = this->Load();
    ASSERT_TRUE(dialog->Start(nullptr));
    MessageLog log;
    // The log lives on the stack, so the handler is taken off again before the test ends. It is
    // set just around CollectResponses, which keeps messages from loading and starting out of the
    // check.
    this->ks->SetLogHandler(&log);
    dialog->CollectResponses();
    this->ks->SetLogHandler(nullptr);
    EXPECT_TRUE(log.Contains("Empty Response Node!")) << log.text;
    EXPECT_EQ((Strings{"Empty Response!"}), ToStrings(dialog->GetResponseTexts()));
    EXPECT_EQ((Strings{"Empty Response!"}), ToStrings(dialog->GetResponseShortTexts()));
}

TEST_F(DialogTest, StartFailsUnchangedWhenNoFirstTakeIsAllowedOrTheTakeIsAnotherDialogs)
{
    this->AddTake(1, 10, "start", "StartState");
    this->AddTake(1, 11, "hello", "Take", "", "Hello.", 101);
    this->AddTake(1, 12, "again", "Take", "", "Again.", 102);
    this->AddGuard(101, "met");
    this->AddGuard(102, "metTwice");
    this->AddChild(10, "hello", 1);
    this->AddChild(10, "again", 2);
    Ptr<Dialog> dialog = this->Load();
    // No switch is set, so both guards fail and there is no first take to go to.
    EXPECT_FALSE(dialog->Start(nullptr));
    EXPECT_FALSE(dialog->IsActive());
    EXPECT_EQ(nullptr, dialog->GetCurrentTake());
    // This take was never part of the dialog's tree, so Start refuses it and leaves the dialog
    // inactive.
    Ptr<DialogTake> stranger = DialogTake::Create();
    EXPECT_FALSE(dialog->Start(stranger));
    EXPECT_FALSE(dialog->IsActive());

    // a take of its own starts it whatever the guards say; it stops and starts again
    ASSERT_TRUE(dialog->Start(dialog->FindTake("again")));
    EXPECT_EQ(std::string("again"), dialog->GetCurrentTake()->GetId().Get());
    dialog->Stop();
    EXPECT_FALSE(dialog->IsActive());
    // "met" is still false, so Start passes over "hello" at position 1 and takes "again" at
    // position 2.
    SwitchCondition::values = {{"metTwice", true}};
    ASSERT_TRUE(dialog->Start(nullptr));
    EXPECT_EQ(std::string("again"), dialog->GetCurrentTake()->GetId().Get());
}

class DialogWithoutOptionalColumnsTest : public DialogTest
{
protected:
    // The flag decides the columns when the tables are created, and gtest runs the constructor
    // before SetUp. Setting it in a test body would be too late.
    DialogWithoutOptionalColumnsTest() { this->optionalColumns = false; }
};

TEST_F(DialogWithoutOptionalColumnsTest, LoadsWithShortTextsFromTheFullTexts)
{
    this->AddTake(1, 10, "start", "StartState");
    this->AddTake(1, 11, "hello", "Take", "", "Hello.");
    this->AddTake(1, 12, "gate", "Response", "Tobin", "About the gate...");
    this->AddChild(10, "hello", 1);
    this->AddChild(11, "gate", 1);
    Ptr<Dialog> dialog = this->Load();
    ASSERT_TRUE(dialog->IsLoaded());
    EXPECT_FALSE(dialog->FindTake("hello")->HasTimeStamp());
    ASSERT_TRUE(dialog->Start(nullptr));
    dialog->CollectResponses();
    // There is no TakeShortText column to read here, so the short text is the full text of "gate".
    EXPECT_EQ((Strings{"About the gate..."}), ToStrings(dialog->GetResponseShortTexts()));
    EXPECT_EQ(std::string(""), dialog->GetTakeSound().Get());
}

TEST_F(DialogTest, ActionsAreReadAtEveryStartJoinedInRowOrder)
{
    this->AddTake(1, 10, "start", "StartState");
    this->AddTake(1, 11, "hello", "Take", "", "Hello.");
    this->AddChild(10, "hello", 1);
    // The first row holds two actions split by a semicolon and the second row one more, which
    // makes the three actions expected after Start.
    this->AddTakeActions(11, "TestRecord tag=one; TestRecord tag=two");
    this->AddTakeActions(11, "TestRecord tag=three");
    Ptr<Dialog> dialog = this->Load();
    DialogTake* hello = dialog->FindTake("hello");
    // Loading leaves the actions unread; Start fills them in.
    EXPECT_EQ(0, hello->GetActions().Size());
    ASSERT_TRUE(dialog->Start(nullptr));
    ASSERT_EQ(3, hello->GetActions().Size());
    // Holding the first action keeps it alive over the restart. Otherwise a new action could get
    // the same address, and the last check could fail although the action was read anew.
    Ptr<Actions::Action> first = hello->GetActions()[0];
    hello->ExecuteActions();
    EXPECT_EQ((Strings{"one", "two", "three"}), RecordAction::executed);
    dialog->Stop();
    ASSERT_TRUE(dialog->Start(nullptr));
    ASSERT_EQ(3, hello->GetActions().Size());
    EXPECT_NE(first.get(), hello->GetActions()[0].get());
}

TEST_F(DialogTest, AssertDialogReportsBadActionsAndConditionsWithoutChangingTheDialog)
{
    this->AddTake(1, 10, "start", "StartState");
    this->AddTake(1, 11, "hello", "Take", "", "Hello.");
    this->AddChild(10, "hello", 1);
    Ptr<Dialog> dialog = this->Load();
    EXPECT_TRUE(dialog->AssertDialog());

    // The first Load already had the old manager read the tables. With a new manager, the Register
    // inside the next Load reads them again and finds the action row added below.
    this->templates = 0;
    this->templates = Managers::ScriptTemplateManager::Create();
    this->AddTakeActions(11, "TestRecord tag=broken valid=false");
    dialog = this->Load();
    // An invalid action does not keep the dialog from loading or starting; it is AssertDialog that
    // reports it.
    ASSERT_TRUE(dialog->Start(nullptr));
    dialog->Stop();
    MessageLog log;
    this->ks->SetLogHandler(&log);
    EXPECT_FALSE(dialog->AssertDialog());
    this->ks->SetLogHandler(nullptr);
    EXPECT_TRUE(log.Contains("Errors occured while assertion of dialog")) << log.text;
    EXPECT_TRUE(log.Contains("broken is invalid")) << log.text;
    // The report shows the speaker the take ended up with: "Mara" from the description, as the
    // speaker cell is empty.
    EXPECT_TRUE(log.Contains("<DialogTake GUID='" + Text(11) + "' ID='hello' SPEAKER='Mara' TYPE='2'>")) << log.text;
    EXPECT_FALSE(dialog->IsActive());
    EXPECT_TRUE(dialog->IsLoaded());
}

TEST_F(DialogTest, ADialogWithoutTakeRowsIsLoggedAndStaysUnloaded)
{
    // The only take row belongs to dialog 2, so the table is filled but has nothing for dialog 1.
    // This case is logged and the program goes on, unlike the broken trees below.
    this->AddTake(2, 20, "start", "StartState");
    MessageLog log;
    this->ks->SetLogHandler(&log);
    Ptr<Dialog> dialog = this->Load(1);
    this->ks->SetLogHandler(nullptr);
    EXPECT_FALSE(dialog->IsLoaded());
    EXPECT_TRUE(log.Contains("has no rows in '_Story_DialogTakes'")) << log.text;
}

// shipped data that cannot make a dialog stops the program with its own text
struct BrokenTree
{
    // Becomes the last part of the gtest name, so it must be unique and made of letters and
    // digits.
    const char* name;
    // The TakeType of take 11; take 10 is a proper start take in each case.
    const char* secondType;
    // The id that the child row of "start" points to. It is matched by name, so it can name a take
    // that does not exist.
    const char* childId;
    // A regular expression, which is why the parentheses in the messages below are escaped.
    const char* expected;
};

class DialogDeathTest : public DialogTest, public ::testing::WithParamInterface<BrokenTree>
{
};

TEST_P(DialogDeathTest, BrokenTreesStop)
{
    const BrokenTree& c = GetParam();
    this->AddTake(1, 10, "start", "StartState");
    this->AddTake(1, 11, "second", c.secondType, "", "Text");
    this->AddChild(10, c.childId, 1);
    // The rows are added outside the check, so a stop while writing them cannot pass for the
    // expected one. Only Register and the building of the dialog run inside it.
    EXPECT_ENGINE_DEATH(this->Load(), c.expected);
}

// In the first case "start" and "second" are both start takes. In the second, "Answer" is no known
// take type. In the third, the child row asks for "missing" while the dialog has just "start" and
// "second". 'Talk to Mara' in the first message is the name that Load gives the description.
INSTANTIATE_TEST_SUITE_P(
    Trees, DialogDeathTest,
    ::testing::Values(
        BrokenTree{"TwoStartTakes", "StartState", "second",
                   "Dialog::CreateTakeHierarchy\\(\\): multiple start takes in dialog 'Talk to Mara'!"},
        BrokenTree{"AnUnknownTakeType", "Answer", "second",
                   "DialogTake::StringToType\\(\\): invalid take type string 'Answer'!"},
        BrokenTree{"AChildNamingNoTake", "Take", "missing", "childTake != 0"}),
    [](const ::testing::TestParamInfo<BrokenTree>& info) { return std::string(info.param.name); });
}
