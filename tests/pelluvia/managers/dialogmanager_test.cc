// The dialog manager over dialog tables made by the test: selecting, starting, moving on and ending
// dialogs, the dialog window, take statuses and locks, and saving and loading them.
#include "managers/dialogmanager.h"

#include <gtest/gtest.h>

#include "db2/database.h"
#include "file/zfileserver2.h"
#include "message/canceldialog.h"
#include "message/chooseresponse.h"
#include "message/startdialog.h"
#include "pelluvia/story/dialogtablesfixture.h"
#include "pelluvia/story/storytestclasses.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Strings = std::vector<std::string>;
using storytablestest::MessageLog;
using storytest::RecordAction;
using storytest::SwitchCondition;

// a dialog window that notes what the manager asks of it
class RecordingDialogUI : public UI::DialogUI
{
public:
    // The answer follows OpenDialog and CloseDialog, so the manager sees a window that behaves
    // consistently. The question itself is not noted in calls; only open, close and update are.
    bool IsDialogOpen() override { return this->open; }
    void OpenDialog() override
    {
        this->open = true;
        this->calls.push_back("open");
    }
    void CloseDialog() override
    {
        this->open = false;
        this->calls.push_back("close");
    }
    void UpdateDialog() override { this->calls.push_back("update"); }

    bool open = false;
    Strings calls;
};

// Adds a manager and a recording window to the dialog tables of the base fixture. Tests fill the
// tables with AddTalk and Execute first and then call Activate, which reads them. Calling OnSave,
// Drop and Activate in turn plays a program that is ended and started again on the same database.
class DialogManagerTest : public dialogtablestest::DialogTablesTest
{
protected:
    void TearDown() override
    {
        // The manager is let go while the tables and servers of the base fixture still exist.
        this->Drop();
        dialogtablestest::DialogTablesTest::TearDown();
    }

    // a manager activated and loaded on the tables as they are, with a recording window
    void Activate()
    {
        this->manager = Managers::DialogManager::Create();
        this->window = new RecordingDialogUI;
        this->manager->SetDialogUserInterface(this->window);
        this->manager->OnActivate();
        this->manager->OnLoad();
    }
    void Drop()
    {
        // Drop also runs at the end of tests that have already dropped or deactivated the manager,
        // so it must do nothing for a null one and must not deactivate twice.
        if (this->manager.isvalid() && this->manager->IsActive())
        {
            this->manager->OnDeactivate();
        }
        this->manager = 0;
        this->window = 0;
        // the next manager registers the tables again, with the rows as they are then
        this->templates = 0;
        // The fixture's reference to the old template manager is cleared before this one is
        // created.
        this->templates = Managers::ScriptTemplateManager::Create();
    }

    Strings Texts(const zArray<zString>& texts)
    {
        Strings out;
        for (int i = 0; i < texts.Size(); i++)
        {
            out.push_back(texts[i].Get());
        }
        return out;
    }

    Ptr<Managers::DialogManager> manager;
    Ptr<RecordingDialogUI> window;
};

TEST_F(DialogManagerTest, TheDialogWithTheSmallerIdStartsOnItsFirstTake)
{
    // The rows are added against the order of their names: "MaraB" comes first in the table but
    // "MaraA" sorts first, so the result shows that the id decides and not the row order.
    this->AddTalk(100, "MaraB");
    this->AddTalk(200, "MaraA");
    this->Activate();
    EXPECT_TRUE(this->manager->HasDialogs("Mara", false));
    // The second argument asks for dialogs marked as conversations; neither of the two is one.
    EXPECT_FALSE(this->manager->HasDialogs("Mara", true));
    EXPECT_FALSE(this->manager->HasDialogs("Bram", false));
    ASSERT_TRUE(this->manager->StartDialog("Mara"));
    EXPECT_TRUE(this->manager->IsDialogActive());
    EXPECT_EQ(std::string("MaraA"), this->manager->GetActiveDialog()->GetId().Get());
    EXPECT_EQ(std::string("Mara"), this->manager->GetActiveDialogSpeaker().Get());
    EXPECT_EQ((Strings{"MaraA hello"}), this->Texts(this->manager->GetTakeTexts()));
    EXPECT_EQ((Strings{"MaraA gate", "MaraA bye"}), this->Texts(this->manager->GetResponseTexts()));
    // Starting a dialog enters its first take at once: the take's action runs and its status
    // becomes true. The answers are merely offered, so "gate" stays false.
    EXPECT_EQ((Strings{"MaraA hello"}), RecordAction::executed);
    EXPECT_TRUE(this->manager->GetDialogState("MaraA", "hello"));
    EXPECT_FALSE(this->manager->GetDialogState("MaraA", "gate"));
    // The window is opened first and then told to update, once each.
    EXPECT_EQ((Strings{"open", "update"}), this->window->calls);
}

TEST_F(DialogManagerTest, ALockedDialogIsSkippedAlsoAfterSaveAndReload)
{
    this->AddTalk(100, "MaraB");
    this->AddTalk(200, "MaraA");
    // "Conversation" sorts before both other ids, yet it must not be chosen, because
    // TryStartDialog here looks for an ordinary dialog. With "MaraA" locked, "MaraB" is the one
    // left.
    this->AddTalk(300, "Conversation");
    this->Execute("UPDATE _Story_Dialogs SET DialogAsConversation = 1 WHERE DialogId = 'Conversation'");
    this->Activate();
    this->manager->SetDialogLockedState("MaraA", true);
    EXPECT_TRUE(this->manager->GetDialogLockedState("MaraA"));
    ASSERT_TRUE(this->manager->TryStartDialog("Mara"));
    EXPECT_EQ(std::string("MaraB"), this->manager->GetActiveDialog()->GetId().Get());
    this->manager->OnSave();
    this->Drop();

    // Both the lock and the status of "hello" are now read from the tables that OnSave wrote, as
    // the old manager is gone.
    this->Activate();
    EXPECT_TRUE(this->manager->GetDialogLockedState("MaraA"));
    EXPECT_TRUE(this->manager->GetDialogState("MaraB", "hello"));
    ASSERT_TRUE(this->manager->TryStartDialog("Mara"));
    EXPECT_EQ(std::string("MaraB"), this->manager->GetActiveDialog()->GetId().Get());

    // nothing unlocked of the ordinary kind: no start, silently
    this->manager->SetDialogLockedState("MaraB", true);
    EXPECT_FALSE(this->manager->TryStartDialog("Mara"));
    // The dialog that was running before is still active: neither locking it nor a refused start
    // ends it.
    EXPECT_TRUE(this->manager->IsDialogActive());
}

TEST_F(DialogManagerTest, AnswersMoveOnAndALeafAnswerRunsItsActionsMarksItselfAndEnds)
{
    this->AddTalk(100, "Talk");
    this->Activate();
    ASSERT_TRUE(this->manager->StartDialog("Mara"));
    // What the start has recorded is cleared, so the lists below hold only the effects of the
    // answers.
    RecordAction::executed.clear();
    this->window->calls.clear();

    // Answer 0 is "gate". Its action runs and it is marked, then the dialog moves on to the take
    // "rusted", which runs and is marked as well. The result is true because the dialog goes on,
    // and the window, already open, only gets an update.
    ASSERT_TRUE(this->manager->ChooseResponse(0));
    EXPECT_EQ((Strings{"Talk gate", "Talk rusted"}), RecordAction::executed);
    EXPECT_TRUE(this->manager->GetDialogState("Talk", "gate"));
    EXPECT_TRUE(this->manager->GetDialogState("Talk", "rusted"));
    EXPECT_EQ(std::string("rusted"), this->manager->GetActiveDialog()->GetCurrentTake()->GetId().Get());
    EXPECT_EQ((Strings{"Talk key"}), this->Texts(this->manager->GetResponseTexts()));
    EXPECT_EQ((Strings{"update"}), this->window->calls);

    // "key" is a leaf: no take follows it. Its action still runs and its status is set before the
    // dialog ends, so the result is false and the window is closed. "bye", which was offered but
    // not chosen, keeps its false status.
    EXPECT_FALSE(this->manager->ChooseResponse(0));
    EXPECT_EQ((Strings{"Talk gate", "Talk rusted", "Talk key"}), RecordAction::executed);
    EXPECT_TRUE(this->manager->GetDialogState("Talk", "key"));
    EXPECT_FALSE(this->manager->IsDialogActive());
    EXPECT_EQ(nullptr, this->manager->GetActiveDialog());
    EXPECT_EQ((Strings{"update", "close"}), this->window->calls);
    EXPECT_FALSE(this->manager->GetDialogState("Talk", "bye"));

    // no dialog: nothing happens
    EXPECT_TRUE(this->manager->ChooseResponse(3));
}

TEST_F(DialogManagerTest, TheStatusesOfOfferedAnswersReachTheWindow)
{
    this->AddTalk(100, "Talk");
    // The status is written to the table before Activate, as if the answer had been chosen in an
    // earlier session.
    this->Execute("UPDATE _Story_DialogTakeStatus SET TakeStatus = 1 WHERE TakeId = 'bye'");
    this->Activate();
    ASSERT_TRUE(this->manager->StartDialog("Mara"));
    // The states run parallel to the response texts: index 0 is "gate", index 1 is "bye".
    const zArray<bool>& states = this->manager->GetResponseStates();
    ASSERT_EQ(2, states.Size());
    EXPECT_FALSE(states[0]);
    EXPECT_TRUE(states[1]);
}

TEST_F(DialogManagerTest, MessagesStartMoveOnAndCancelAndACancelWhileIdleOnlyClosesTheWindow)
{
    this->AddTalk(100, "Talk");
    this->Activate();
    EXPECT_TRUE(this->manager->AcceptsMessage(Message::StartDialog::Id));
    EXPECT_TRUE(this->manager->AcceptsMessage(Message::ChooseResponse::Id));
    EXPECT_TRUE(this->manager->AcceptsMessage(Message::CancelDialog::Id));

    // The window is opened by hand so that a cancel without a dialog has something to close; the
    // "open" noted by this call is cleared again.
    this->window->OpenDialog();
    this->window->calls.clear();
    Ptr<Message::CancelDialog> cancel = Message::CancelDialog::Create();
    this->manager->HandleMessage(cancel);
    EXPECT_EQ((Strings{"close"}), this->window->calls);
    EXPECT_FALSE(this->manager->IsDialogActive());
    EXPECT_TRUE(RecordAction::executed.empty());

    Ptr<Message::StartDialog> start = Message::StartDialog::Create();
    start->SetSpeaker("Mara");
    this->manager->HandleMessage(start);
    ASSERT_TRUE(this->manager->IsDialogActive());
    Ptr<Message::ChooseResponse> choose = Message::ChooseResponse::Create();
    // Answer 1 is "bye", a leaf, so this one message both marks it and ends the dialog.
    choose->SetResponseIndex(1);
    this->manager->HandleMessage(choose);
    EXPECT_FALSE(this->manager->IsDialogActive());
    EXPECT_TRUE(this->manager->GetDialogState("Talk", "bye"));

    this->manager->HandleMessage(start);
    this->manager->HandleMessage(cancel);
    EXPECT_FALSE(this->manager->IsDialogActive());
    // The first "close" comes from the idle cancel. Each of the two rounds then adds open, update
    // and close, the first ended by the answer and the second by the cancel.
    EXPECT_EQ((Strings{"close", "open", "update", "close", "open", "update", "close"}), this->window->calls);

    // a speaker without dialogs: nothing
    start->SetSpeaker("Bram");
    // The same message object is reused with another speaker. Through a message, a speaker without
    // dialogs is ignored, while a direct call of StartDialog stops the program.
    this->manager->HandleMessage(start);
    EXPECT_FALSE(this->manager->IsDialogActive());
}

TEST_F(DialogManagerTest, AnActionThatEndsTheDialogStopsTheMoveOn)
{
    this->AddTalk(100, "Talk");
    this->Activate();
    ASSERT_TRUE(this->manager->StartDialog("Mara"));
    // The hook runs inside the manager's own handling of the answer, so the active dialog
    // disappears while ChooseResponse is still at work. The manager has to notice this before it
    // looks for the next take.
    RecordAction::onExecute = [this](const std::string& tag)
    {
        if ("Talk gate" == tag)
        {
            this->manager->EndDialog();
        }
    };
    this->window->calls.clear();
    EXPECT_FALSE(this->manager->ChooseResponse(0));
    // "Talk hello" is left from the start, as the record was not cleared. "rusted" is absent: the
    // move on was given up after the answer's own action.
    EXPECT_EQ((Strings{"Talk hello", "Talk gate"}), RecordAction::executed);
    // The chosen answer keeps its mark although its action ended the dialog.
    EXPECT_TRUE(this->manager->GetDialogState("Talk", "gate"));
    EXPECT_FALSE(this->manager->GetDialogState("Talk", "rusted"));
    EXPECT_FALSE(this->manager->IsDialogActive());
    EXPECT_EQ((Strings{"close"}), this->window->calls);

    // an action of the first take that ends the dialog: the window is not opened on it
    RecordAction::onExecute = [this](const std::string& tag)
    {
        if ("Talk hello" == tag)
        {
            this->manager->EndDialog();
        }
    };
    this->window->calls.clear();
    EXPECT_FALSE(this->manager->StartDialog("Mara"));
    // Not even a "close" is noted, since the window was not open when the action ended the dialog.
    EXPECT_TRUE(this->window->calls.empty());
}

TEST_F(DialogManagerTest, ADialogWithoutAllowedFirstTakeIsReportedAndDroppedAtOnce)
{
    this->AddTalk(100, "Talk");
    // The guard hangs on the switch "met", which is off until it is set below. Put on the take
    // "hello", it leaves the dialog with nothing to begin on.
    this->AddGuard(900, "met");
    this->Execute("UPDATE _Story_DialogTakes SET ConditionRef = " + Literal(900) + ", ConditionBlock = " +
                  Literal(900) + " WHERE TakeId = 'hello'");
    this->Activate();
    MessageLog log;
    this->ks->SetLogHandler(&log);
    EXPECT_FALSE(this->manager->StartDialog("Mara"));
    // The log is a local object, so the handler is taken away as soon as the call of interest is
    // done.
    this->ks->SetLogHandler(nullptr);
    EXPECT_TRUE(log.Contains("Dialog 'Name Talk' has no default take!")) << log.text;
    EXPECT_EQ(nullptr, this->manager->GetActiveDialog());
    EXPECT_TRUE(this->window->calls.empty());

    // The same manager starts the dialog now without loading again: the condition is evaluated at
    // each start, not once at load.
    SwitchCondition::values = {{"met", true}};
    EXPECT_TRUE(this->manager->StartDialog("Mara"));
}

TEST_F(DialogManagerTest, ADialogWhoseDataFailsValidationDoesNotStart)
{
    this->AddTalk(100, "Talk");
    // The action is present and readable but reports itself as invalid, which is what the
    // validation at a start looks for.
    this->AddTakeActions(104, "TestRecord tag=broken valid=false");
    this->Activate();
    // the actions are read at a start; the report sees them from the next start on
    ASSERT_TRUE(this->manager->StartDialog("Mara"));
    this->manager->EndDialog();
    MessageLog log;
    this->ks->SetLogHandler(&log);
    EXPECT_FALSE(this->manager->StartDialog("Mara"));
    this->ks->SetLogHandler(nullptr);
    EXPECT_TRUE(log.Contains("Errors occured while assertion of dialog")) << log.text;
    // A refused start leaves no half-started dialog behind.
    EXPECT_EQ(nullptr, this->manager->GetActiveDialog());
}

TEST_F(DialogManagerTest, SavingWritesEveryStatusAndLockAndNoOtherColumn)
{
    this->AddTalk(100, "Talk");
    this->AddTalk(200, "Never", false, "Bram");
    this->Activate();
    // Whole rows are kept and compared, so a write to a column other than the status or the lock
    // would show up as a difference.
    const auto statusBefore = this->Rows("_Story_DialogTakeStatus");
    const auto dialogsBefore = this->Rows("_Story_Dialogs");
    ASSERT_TRUE(this->manager->StartDialog("Mara"));
    // Answer 1 is "bye", so this run marks "hello" and "bye" of the dialog "Talk".
    this->manager->ChooseResponse(1);
    this->manager->SetDialogLockedState("Never", true);
    // a status changed in memory only is written too
    this->manager->SetDialogState("Never", "key", true);
    this->manager->OnSave();

    auto statusExpected = statusBefore;
    for (auto& row : statusExpected)
    {
        // Column 2 holds the dialog id, column 3 the take id and column 1 the status. Three rows
        // are expected to change: "hello" and "bye" of "Talk" from the run, and "key" of "Never"
        // from the direct call.
        if ((row[2] == "Talk" && (row[3] == "hello" || row[3] == "bye")) || (row[2] == "Never" && row[3] == "key"))
        {
            row[1] = "1";
        }
    }
    EXPECT_EQ(statusExpected, this->Rows("_Story_DialogTakeStatus"));
    auto dialogsExpected = dialogsBefore;
    // Row 1 is "Never", the second dialog added, and column 5 is its lock.
    dialogsExpected[1][5] = "1";
    EXPECT_EQ(dialogsExpected, this->Rows("_Story_Dialogs"));
}

TEST_F(DialogManagerTest, ATakeWithoutStatusRowGetsOneFalseLoggedAndWrittenWithItsIds)
{
    this->AddTalk(100, "Talk");
    // The take itself stays in its table; only its status row is removed before the manager loads.
    this->Execute("DELETE FROM _Story_DialogTakeStatus WHERE TakeId = 'gate'");
    MessageLog log;
    this->ks->SetLogHandler(&log);
    this->Activate();
    this->ks->SetLogHandler(nullptr);
    EXPECT_TRUE(log.Contains("take 'gate' of dialog 'Talk' has no row in '_Story_DialogTakeStatus'")) << log.text;
    EXPECT_TRUE(this->manager->HasTakeState("Talk", "gate"));
    EXPECT_FALSE(this->manager->GetDialogState("Talk", "gate"));
    ASSERT_TRUE(this->manager->StartDialog("Mara"));
    // Answer 0 is "gate", so the status that had no row becomes true and has to be saved.
    this->manager->ChooseResponse(0);
    this->manager->OnSave();
    this->Drop();

    MessageLog quiet;
    this->ks->SetLogHandler(&quiet);
    this->Activate();
    this->ks->SetLogHandler(nullptr);
    // The second load finds the row, with its dialog and take ids, so there is nothing to complain
    // about, and the true value has survived.
    EXPECT_FALSE(quiet.Contains("has no row")) << quiet.text;
    EXPECT_TRUE(this->manager->GetDialogState("Talk", "gate"));
}

TEST_F(DialogManagerTest, LoadingAgainStartsFromEmptyTables)
{
    this->AddTalk(100, "Talk");
    this->Activate();
    // The lock and the status are changed in memory only. As no OnSave follows, the second load
    // must bring back the false values of the tables.
    this->manager->SetDialogLockedState("Talk", true);
    this->manager->SetDialogState("Talk", "bye", true);
    this->manager->OnLoad();
    // One description, one dialog and six statuses, as after the first load; without emptying, the
    // counts could have doubled.
    EXPECT_EQ(1, this->manager->GetDialogDescs().Size());
    EXPECT_EQ(1, this->manager->GetDialogs().Size());
    EXPECT_EQ(6, this->manager->GetTakeStatusTable()["Talk"].Size());
    EXPECT_FALSE(this->manager->GetDialogLockedState("Talk"));
    EXPECT_FALSE(this->manager->GetDialogState("Talk", "bye"));
}

TEST_F(DialogManagerTest, ADescriptionWithoutTakesIsLoggedAndNeverStarts)
{
    this->AddTalk(100, "Talk");
    // The id is chosen to sort before "Talk". Selection goes by the descriptions, so the empty
    // dialog is picked for Mara, and the manager does not fall back to the next one.
    this->AddDialog(300, "AEmpty", "Mara");
    MessageLog log;
    this->ks->SetLogHandler(&log);
    this->Activate();
    this->ks->SetLogHandler(nullptr);
    EXPECT_TRUE(log.Contains("dialog 'AEmpty'")) << log.text;
    // selected first, not loaded: nothing starts
    EXPECT_FALSE(this->manager->StartDialog("Mara"));
    EXPECT_EQ(nullptr, this->manager->GetActiveDialog());
}

class DialogManagerWithoutStatusTableTest : public DialogManagerTest
{
protected:
    // Set in the constructor because that runs before SetUp and the test body, so the flag is
    // already off when the fixture makes its tables.
    DialogManagerWithoutStatusTableTest() { this->statusTable = false; }
};

TEST_F(DialogManagerWithoutStatusTableTest, TheSaveIsRefusedAndLoggedAndSavingWritesNothing)
{
    this->AddTalk(100, "Talk");
    MessageLog log;
    this->ks->SetLogHandler(&log);
    this->Activate();
    this->ks->SetLogHandler(nullptr);
    EXPECT_TRUE(log.Contains("DialogManager::LoadDialogTakeStates(): loading dialog take states failed!")) << log.text;
    // When the statuses cannot be read, the descriptions are not kept either, and the manager
    // behaves as if there were no dialogs.
    EXPECT_EQ(0, this->manager->GetDialogDescs().Size());
    EXPECT_FALSE(this->manager->HasDialogs("Mara"));
    const auto dialogsBefore = this->Rows("_Story_Dialogs");
    // With nothing loaded, a save must leave the dialog rows as they are and must not create the
    // missing table.
    this->manager->OnSave();
    EXPECT_EQ(dialogsBefore, this->Rows("_Story_Dialogs"));
    EXPECT_FALSE(this->server->GetDatabase()->HasTable("_Story_DialogTakeStatus"));
}

TEST_F(DialogManagerTest, UnknownIdsAndBadIndicesStop)
{
    this->AddTalk(100, "Talk");
    this->Activate();
    // Unknown ids stop the program here instead of returning false, so callers have to know that a
    // dialog or take exists. HasTakeState can be asked about a take, but it too needs a known
    // dialog.
    EXPECT_ENGINE_DEATH(this->manager->SetDialogLockedState("Nobody", true),
                        "DialogManager::SetDialogLockedState\\(\\): Dialog 'Nobody' not found!");
    EXPECT_ENGINE_DEATH(this->manager->GetDialogLockedState("Nobody"),
                        "DialogManager::GetDialogLockedState\\(\\): Dialog 'Nobody' not found!");
    EXPECT_ENGINE_DEATH(this->manager->SetDialogState("Nobody", "hello", true),
                        "DialogManager::SetDialogState\\(\\): Dialog 'Nobody' not found!");
    EXPECT_ENGINE_DEATH(this->manager->GetDialogState("Talk", "nothing"),
                        "DialogManager::GetDialogState\\(\\): Take 'nothing' not found in dialog 'Talk'!");
    EXPECT_ENGINE_DEATH(this->manager->HasTakeState("Nobody", "hello"), "Dialog 'Nobody' does not exist!");
    // StartDialog requires a speaker who has a dialog; HasDialogs is the question to ask first.
    EXPECT_ENGINE_DEATH(this->manager->StartDialog("Bram"), "this->HasDialogs\\(speaker\\)");
    ASSERT_TRUE(this->manager->StartDialog("Mara"));
    // The first take offers two answers, with the indices 0 and 1, so 2 is the first index out of
    // range. The assertion text is full of parentheses, hence EscapeRegex.
    EXPECT_ENGINE_DEATH(this->manager->ChooseResponse(2),
                        testenv::EscapeRegex("(responseIndex >= 0)&& (responseIndex < "
                                             "this->activeDialog->GetResponseTexts().Size())"));
}

TEST_F(DialogManagerTest, DeactivationEndsTheDialogAndReleasesTheWindow)
{
    this->AddTalk(100, "Talk");
    this->Activate();
    ASSERT_TRUE(this->manager->StartDialog("Mara"));
    Ptr<RecordingDialogUI> window = this->window;
    // Gives the window a reference back to the manager, so the last check can tell whether
    // deactivation cleared it.
    window->SetReceiver(this->manager);
    this->manager->OnDeactivate();
    EXPECT_FALSE(window->open);
    EXPECT_EQ(nullptr, this->manager->GetDialogUserInterface());
    EXPECT_EQ(nullptr, this->manager->GetActiveDialog());
    // GetReceiver asserts on an empty receiver, so stopping here is the sign that the manager has
    // been let go.
    EXPECT_ENGINE_DEATH(window->GetReceiver(), "this->receiver.isvalid\\(\\)");
}

// The four operations of the base class are fatal, so a window class has to override each of them,
// as RecordingDialogUI does.
TEST(DialogUITest, TheBaseWindowOperationsStop)
{
    Ptr<UI::DialogUI> ui = UI::DialogUI::Create();
    EXPECT_ENGINE_DEATH(ui->IsDialogOpen(), "DialogUI::IsDialogOpen\\(\\) called!");
    EXPECT_ENGINE_DEATH(ui->OpenDialog(), "DialogUI::OpenDialog\\(\\) called!");
    EXPECT_ENGINE_DEATH(ui->CloseDialog(), "DialogUI::CloseDialog\\(\\) called!");
    EXPECT_ENGINE_DEATH(ui->UpdateDialog(), "DialogUI::UpdateDialog\\(\\) called!");
}
}

//------------------------------------------------------------------------------
// The sample world's dialog with Mara, its atoms turned into switches named after their texts
// and its actions into records tagged with their texts.
namespace
{
// Real story data is played without the quest and journal systems behind it: a test turns a
// condition on by its text and reads which actions ran by theirs.
class SampleDialogTest : public DialogManagerTest
{
protected:
    void SetUp() override
    {
        DialogManagerTest::SetUp();
        // The base set-up leaves its own test database open; it is closed before the sample world
        // takes its place.
        this->server->CloseDatabase();
        // The assign is set before NewGame, which fetches the world database from the built data.
        zFileServer2::Instance()->SetAssign("export", BRINHOLT_DATA_DIR "/export");
        ASSERT_TRUE(this->server->NewGame(this->profile));
        // An atom such as IsTaskClosed quest=OpenGardenGate task=FindKey becomes TestSwitch
        // name="IsTaskClosed quest=OpenGardenGate task=FindKey", so the whole old text is the name
        // of the switch.
        this->Execute("UPDATE _Story_DialogConditions SET ConditionContent = 'TestSwitch name=\"' || "
                      "ConditionContent || '\"' WHERE ConditionType = 'Atom'");
        // A cell can hold several actions parted by semicolons. Replacing each semicolon closes
        // one tag and opens the next: A;B becomes TestRecord tag="A";TestRecord tag="B", which
        // gives one record for each action.
        this->Execute("UPDATE _Story_DialogActions SET ActionContent = 'TestRecord tag=\"' || "
                      "replace(ActionContent, ';', '\";TestRecord tag=\"') || '\"'");
    }
};

TEST_F(SampleDialogTest, MaraTellsOfTheGateUntilTheKeyIsFoundAndThenGivesTheCombination)
{
    MessageLog log;
    this->ks->SetLogHandler(&log);
    this->Activate();
    this->ks->SetLogHandler(nullptr);
    // a status row per take
    EXPECT_FALSE(log.Contains("has no row")) << log.text;
    EXPECT_EQ(7, this->manager->GetTakeStatusTable()["MaraTalk"].Size());
    int takes = 0;
    ASSERT_EQ(1, this->manager->GetDialogs().Size());
    const zArray<Ptr<Story::DialogTake>>& all = this->manager->GetDialogs().ValueAtIndex(0)->GetTakes();
    for (int i = 0; i < all.Size(); i++)
    {
        // GetTakes holds the answers beside the spoken takes, so only entries of the type Take are
        // counted here.
        takes += (Story::DialogTake::Take == all[i]->GetType()) ? 1 : 0;
    }
    EXPECT_EQ(3, takes);

    ASSERT_TRUE(this->manager->StartDialog("Mara"));
    EXPECT_EQ((Strings{"<t:8.7>Good day, Tobin. What brings you to my cottage? Not the old keeper's wall safe, I hope: "
                       "only I know its numbers."}),
              this->Texts(this->manager->GetTakeTexts()));
    // The switch for the found key is still off, so Mara offers the question about the gate and
    // not the one about the safe.
    EXPECT_EQ((Strings{"The gate?", "Goodbye."}), this->Texts(this->manager->GetResponseShortTexts()));
    ASSERT_TRUE(this->manager->ChooseResponse(0));
    EXPECT_EQ(std::string("Mara"), this->manager->GetTakeSpeaker().Get());
    // her greeting speaks of the wall safe and opens its quest; her story of the gate is noted
    EXPECT_EQ((Strings{"UnlockQuest quest=OpenWallSafe", "PrintToJournal id=journal_mara_gate"}), RecordAction::executed);
    // The answer to her story is a leaf: the first talk ends here.
    EXPECT_FALSE(this->manager->ChooseResponse(0));

    // The key has to match the atom's text exactly, as that text became the switch's name in
    // SetUp.
    SwitchCondition::values["IsTaskClosed quest=OpenGardenGate task=FindKey"] = true;
    ASSERT_TRUE(this->manager->StartDialog("Mara"));
    EXPECT_EQ((Strings{"The safe?", "Goodbye."}), this->Texts(this->manager->GetResponseShortTexts()));
    EXPECT_EQ(2, this->manager->GetResponseStates().Size());
    // The question about the safe is new, while "Goodbye." was chosen in the first talk and its
    // status is still true in the second.
    EXPECT_FALSE(this->manager->GetResponseStates()[0]);
    EXPECT_TRUE(this->manager->GetResponseStates()[1]);
    ASSERT_TRUE(this->manager->ChooseResponse(0));
    // the story text as written, with the game's dialog-bar markup (the line cannot be skipped, and
    // stays seconds beyond its speech)
    EXPECT_EQ((Strings{"<NoESC><t:7.1>You found the old key! Then the safe is yours to open: three, one, four, one, "
                       "five, nine."}),
              this->Texts(this->manager->GetTakeTexts()));
    // Only the last record is compared, since the list also holds those of the first talk.
    EXPECT_EQ("PrintToJournal id=journal_safe_combination", RecordAction::executed.back());
    EXPECT_TRUE(this->manager->GetDialogState("MaraTalk", "combination"));
}
}
