// The quest manager over the story tables of a database made by the test: reading and
// validating the quests, the frame, the quest log, and saving and loading their states; and
// over the sample world's quest.
#include "managers/questmanager.h"

#include <gtest/gtest.h>

#include "file/zfileserver2.h"
#include "pelluvia/story/storytablesfixture.h"
#include "pelluvia/story/storytestclasses.h"
#include "story/storyattributes.h"
#include "support/capturinglog.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Strings = std::vector<std::string>;
using Story::Task;
using storytest::RecordAction;
using storytest::SwitchCondition;
using storytablestest::MessageLog;

// a quest log that notes what the manager tells it
class NotingQuestLog : public UI::QuestLogUserInterface
{
public:
    void Open() override { this->open = true; }
    void Close() override { this->open = false; }
    void OnFrame() override { this->frames++; }
    // The id is copied into a string of its own, so the notes stay readable after the quests are
    // unloaded.
    void OnTaskChanged(Story::Task* quest) override { this->changed.push_back(quest->GetId().Get()); }
    bool IsOpen() override { return this->open; }

    bool open = false;
    int frames = 0;
    Strings changed;
};

// A test fills the story tables first, then calls Activate, which reads them, and then moves time
// on with Frames. Rows added after Activate are not what the manager was activated on. To load a
// saved game again, a test calls Drop and then Activate.
class QuestManagerTest : public storytablestest::StoryTablesTest
{
protected:
    void TearDown() override
    {
        // The manager is deactivated and released before the base fixture takes down what it
        // worked on. Drop also copes with a test that made no manager.
        this->Drop();
        storytablestest::StoryTablesTest::TearDown();
    }

    // a manager, activated on the tables as they are, with a quest log
    void Activate()
    {
        // Create stops the program while another instance exists, so a second Activate in one test
        // needs a Drop before it. The quest log is new each time too, and its counts start from
        // zero.
        this->manager = Managers::QuestManager::Create();
        this->questLog = new NotingQuestLog;
        // The log is set before any frame can run, because OnFrame without one is fatal.
        this->manager->SetQuestLogUserInterface(this->questLog);
        this->manager->OnActivate();
    }
    void Drop()
    {
        // OnDeactivate is fatal when the quests are not loaded, hence the question. A test that
        // unloads them while the manager is active has to load them again before it ends.
        if (this->manager.isvalid() && this->manager->IsActive())
        {
            this->manager->OnDeactivate();
        }
        // Letting go of the manager also frees the singleton, so that the next Create can succeed.
        this->manager = 0;
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; i++)
        {
            this->manager->OnFrame();
        }
    }
    // Finds tasks that have been read so far, quests and sub-tasks alike. A sub-task whose quest
    // has not read its children gives nullptr, although its row is in the table; asking with no
    // quests loaded at all is fatal.
    Task* Find(int guid)
    {
        return this->manager->FindTask(G(guid));
    }

    // the garden-gate quest on switches: the quest unlocks on "start"; FindKey has no
    // conditions, OilKey opens on "found", OpenGate on "oiled"; each closes on its own switch
    // ("key", "oil", "gate"), the quest on "done". Every task notes "<id> opened/closed".
    void GardenGate(const std::string& questState = "locked")
    {
        // The numbers tie the rows together: 401 on the quest is the key of its open condition
        // below, and 501 that of its close condition. A 0 there means no condition, as for
        // FindKey's opening, and a parent of 0 makes the row a quest instead of a sub-task.
        this->AddTask(1, "OpenGardenGate", 0, questState, 401, 401, 501, 501);
        this->AddTask(2, "FindKey", 1, "locked", 0, 0, 502, 502);
        this->AddTask(3, "OilKey", 1, "locked", 403, 403, 503, 503);
        this->AddTask(4, "OpenGate", 1, "locked", 404, 404, 504, 504);
        const std::pair<int, const char*> opens[] = {{401, "start"}, {403, "found"}, {404, "oiled"}};
        for (const auto& open : opens)
        {
            this->AddCondition("_Story_TaskOpenConditions", open.first, open.first, "Atom",
                               std::string("TestSwitch name=") + open.second);
        }
        const std::pair<int, const char*> closes[] = {{501, "done"}, {502, "key"}, {503, "oil"}, {504, "gate"}};
        for (const auto& close : closes)
        {
            this->AddCondition("_Story_TaskCloseConditions", close.first, close.first, "Atom",
                               std::string("TestSwitch name=") + close.second);
        }
        const std::pair<int, const char*> ids[] = {{1, "quest"}, {2, "key"}, {3, "oil"}, {4, "gate"}};
        for (const auto& id : ids)
        {
            // The tags land in RecordAction::executed in the order the actions run, so that list
            // is the transcript from which the tests read the order of opening and closing.
            this->AddActions("_Story_TaskOpenActions", id.first, std::string("TestRecord tag=\"") + id.second + " opened\"");
            this->AddActions("_Story_TaskCloseActions", id.first, std::string("TestRecord tag=\"") + id.second + " closed\"");
        }
    }

    Ptr<Managers::QuestManager> manager;
    Ptr<NotingQuestLog> questLog;
};

TEST_F(QuestManagerTest, ActivationReadsTheQuestsButNotTheirSubTasksRows)
{
    this->GardenGate();
    this->AddTask(9, "Second", 0, "unlocked");
    this->Activate();
    // The tables hold five rows, but three of them are sub-tasks and not counted as quests.
    ASSERT_EQ(2, this->manager->GetQuests().Size());
    EXPECT_EQ(std::string("OpenGardenGate"), this->manager->GetQuests()[0]->GetId().Get());
    EXPECT_EQ(std::string("Second"), this->manager->GetQuests()[1]->GetId().Get());
    EXPECT_TRUE(this->manager->QuestsLoaded());
    EXPECT_EQ(this->manager->GetQuests()[1].get(), this->manager->GetQuest("Second"));
    // GetQuest looks among the quests only, so the id of a sub-task gives nullptr just like an id
    // that does not exist.
    EXPECT_EQ(nullptr, this->manager->GetQuest("FindKey"));
    EXPECT_EQ(nullptr, this->manager->GetQuest("Nobody"));
    // the locked quest has read no sub-task
    EXPECT_EQ(nullptr, this->Find(2));
    EXPECT_EQ(nullptr, this->manager->FindTask(zGuid()));
    EXPECT_TRUE(RecordAction::executed.empty());
}

TEST_F(QuestManagerTest, AQuestUnlocksInTheFirstFrameItsConditionsHoldAndItsEligibleSubTasksWithIt)
{
    this->GardenGate();
    SwitchCondition::values = {{"start", true}};
    this->Activate();
    // In this one frame "start" opens the quest, its sub-tasks are read, and FindKey opens with it
    // as it has no conditions. OilKey is read too but stays locked, since "found" is off.
    this->Frames(1);
    EXPECT_EQ(Task::Unlocked, this->Find(1)->GetState());
    EXPECT_EQ(Task::Unlocked, this->Find(2)->GetState());
    EXPECT_EQ(Task::Locked, this->Find(3)->GetState());
    EXPECT_EQ((Strings{"quest opened", "key opened"}), RecordAction::executed);
    // The switch stays on for three more frames, yet the open actions do not run again: they
    // belong to the change of state, not to the condition being true.
    this->Frames(3);
    EXPECT_EQ((Strings{"quest opened", "key opened"}), RecordAction::executed);
    EXPECT_EQ(4, this->questLog->frames);
}

TEST_F(QuestManagerTest, TheQuestWalksThroughItsSubTasksFrameByFrame)
{
    this->GardenGate();
    SwitchCondition::values = {{"start", true}};
    this->Activate();
    this->Frames(1);
    // "key" lets FindKey close and "found" lets OilKey open, both in the next frame.
    SwitchCondition::values["key"] = true;
    SwitchCondition::values["found"] = true;
    this->Frames(1);
    // the sub-tasks are unlocked first, then the finished ones closed
    EXPECT_EQ(Task::Closed, this->Find(2)->GetState());
    EXPECT_EQ(Task::Unlocked, this->Find(3)->GetState());
    SwitchCondition::values["oil"] = true;
    SwitchCondition::values["oiled"] = true;
    this->Frames(2);
    SwitchCondition::values["gate"] = true;
    SwitchCondition::values["done"] = true;
    this->Frames(2);
    EXPECT_EQ(Task::Closed, this->Find(1)->GetState());
    // The list falls into pairs, one for each set of switches: "start" gives the first two, "key"
    // with "found" the next two, "oil" with "oiled" the third pair, "gate" with "done" the last.
    EXPECT_EQ((Strings{"quest opened", "key opened", "oil opened", "key closed", "gate opened", "oil closed",
                       "gate closed", "quest closed"}),
              RecordAction::executed);
}

TEST_F(QuestManagerTest, SubTasksCloseBeforeTheirQuestInOneFrame)
{
    this->GardenGate("unlocked");
    // The states are written into the table before activation, so the tasks are loaded as unlocked
    // and not unlocked by a frame.
    this->Execute("UPDATE _Story_Tasks SET TaskState = 'unlocked' WHERE TaskId IN ('FindKey', 'OilKey')");
    SwitchCondition::values = {{"key", true}, {"oil", true}, {"done", true}};
    this->Activate();
    this->Frames(1);
    // No "opened" tag appears: a task that is loaded as unlocked does not run its open actions.
    EXPECT_EQ((Strings{"key closed", "oil closed", "quest closed"}), RecordAction::executed);
    EXPECT_EQ(Task::Closed, this->Find(1)->GetState());
    // OpenGate never opened and the quest closed all the same, so a quest's end depends on its own
    // close conditions and not on all of its sub-tasks being closed.
    EXPECT_EQ(Task::Locked, this->Find(4)->GetState());
}

TEST_F(QuestManagerTest, ALockedQuestWithoutOpenConditionsWaitsForAnAction)
{
    this->AddTask(1, "Quest", 0, "locked");
    this->AddActions("_Story_TaskOpenActions", 1, "TestRecord tag=opened");
    this->Activate();
    // A quest differs here from a sub-task: without open conditions a sub-task opens along with
    // its quest, while a quest stays locked however many frames pass.
    this->Frames(20);
    EXPECT_EQ(Task::Locked, this->Find(1)->GetState());
    EXPECT_TRUE(RecordAction::executed.empty());
    // Unlock changes the state and runs the open actions at once, without a frame in between.
    this->manager->GetQuest("Quest")->Unlock();
    EXPECT_EQ((Strings{"opened"}), RecordAction::executed);
}

TEST_F(QuestManagerTest, AQuestWithBadDataIsDefectiveSavedSoAndNeverAdvanced)
{
    this->GardenGate("unlocked");
    // A single invalid action among the quest's close actions is enough to make the whole quest
    // defective at loading.
    this->AddActions("_Story_TaskCloseActions", 1, "TestRecord tag=bad valid=false");
    this->AddTask(9, "Good", 0, "locked", 409, 409, 509, 509);
    this->AddCondition("_Story_TaskCloseConditions", 509, 509, "Atom", "TestSwitch name=goodDone");
    this->AddCondition("_Story_TaskOpenConditions", 409, 409, "Atom", "TestSwitch name=good");
    // With these switches on, a quest still being advanced would close FindKey and itself, so the
    // unchanged states below show that the frames pass it by.
    SwitchCondition::values = {{"key", true}, {"done", true}, {"good", true}};
    MessageLog log;
    this->ks->SetLogHandler(&log);
    this->Activate();
    // The log lives on this test's stack, so the handler is taken off again before the test can
    // return.
    this->ks->SetLogHandler(nullptr);
    EXPECT_TRUE(log.Contains("close actions of task")) << log.text;

    Task* quest = this->manager->GetQuest("OpenGardenGate");
    ASSERT_NE(nullptr, quest);
    EXPECT_EQ(Task::Defective, quest->GetState());
    this->Frames(3);
    EXPECT_EQ(Task::Defective, quest->GetState());
    // FindKey has no open conditions and would open in the first frame of a quest in play; it
    // stays locked because its quest is defective.
    EXPECT_EQ(Task::Locked, this->Find(2)->GetState());
    EXPECT_EQ(Task::Unlocked, this->manager->GetQuest("Good")->GetState());
    EXPECT_TRUE(RecordAction::executed.empty());
    EXPECT_TRUE(this->manager->SaveTaskStates());
    EXPECT_EQ("defective", this->StoredState(1));
    EXPECT_EQ("unlocked", this->StoredState(9));
}

TEST_F(QuestManagerTest, TheQuestLogHearsOfChangedQuestsWhileItIsOpen)
{
    this->GardenGate();
    this->AddTask(9, "Quiet", 0, "locked");
    this->Activate();
    // loading marked every quest changed
    this->Frames(1);
    // The frame clears the change marks even though the log is closed. Opening the log afterwards
    // therefore does not bring up the changes from loading, as the next frame shows.
    EXPECT_TRUE(this->questLog->changed.empty());
    EXPECT_FALSE(this->manager->IsQuestLogOpen());
    this->questLog->Open();
    EXPECT_TRUE(this->manager->IsQuestLogOpen());
    this->Frames(1);
    EXPECT_TRUE(this->questLog->changed.empty());
    SwitchCondition::values = {{"start", true}};
    this->Frames(2);
    // One entry after two frames: a change is told once and its mark cleared. The id is the
    // quest's, although FindKey opened as well, and "Quiet" is missing because nothing happened to
    // it.
    EXPECT_EQ((Strings{"OpenGardenGate"}), this->questLog->changed);
    EXPECT_FALSE(this->Find(1)->HasChanged());
    this->manager->CloseQuestLog();
    EXPECT_FALSE(this->questLog->open);
    // Closing a log that is already closed is allowed; it is a missing log that makes the call
    // fatal.
    this->manager->CloseQuestLog();
    EXPECT_FALSE(this->manager->IsQuestLogOpen());
}

// A game being left lets its quest log go while the managers go one by one: whoever asks then
// whether the log is open hears that it is not. Closing it or a frame without one still stops.
TEST_F(QuestManagerTest, WithoutAQuestLogItIsNotOpenAndClosingItAndTheFrameStop)
{
    const std::string regex =
        testenv::AssertionMsgRegex("No Questlog Userinterface assigned!", "this->questLogUserInterface.isvalid()",
                                   "managers/questmanager.cc");
    this->AddTask(1, "Quest", 0, "locked");
    this->Activate();
    // Opened directly on the log object. The fixture keeps its own reference, so the log and its
    // open flag outlive being let go by the manager.
    this->questLog->Open();
    ASSERT_TRUE(this->manager->IsQuestLogOpen());
    this->manager->SetQuestLogUserInterface(nullptr);
    EXPECT_FALSE(this->manager->IsQuestLogOpen()) << "no log, none open, though the one let go still is";
    EXPECT_ENGINE_DEATH(this->manager->CloseQuestLog(), regex);
    EXPECT_ENGINE_DEATH(this->manager->OnFrame(), regex);
}

TEST_F(QuestManagerTest, MisuseStops)
{
    const std::string file = "managers/questmanager.cc";
    this->AddTask(1, "Quest", 0, "locked");
    this->Activate();
    EXPECT_ENGINE_DEATH(this->manager->GetQuest(""), testenv::AssertionRegex("id.IsValid()", file));
    // Activation has already loaded the quests, and a second load without an unload in between is
    // fatal.
    EXPECT_ENGINE_DEATH(this->manager->LoadQuests(), testenv::AssertionRegex("!this->questsLoaded", file));
    // Deactivation unloads the quests, and the next two calls fail because of that: one looks for
    // a task, the other deactivates again.
    this->manager->OnDeactivate();
    EXPECT_ENGINE_DEATH(this->manager->FindTask(G(1)), testenv::AssertionRegex("this->questsLoaded", file));
    EXPECT_ENGINE_DEATH(this->manager->OnDeactivate(), testenv::AssertionRegex("this->QuestsLoaded()", file));
    // A deactivated manager still holds the singleton until it is released, so a second one cannot
    // be created yet.
    EXPECT_ENGINE_DEATH(Managers::QuestManager::Create(), testenv::AssertionRegex("0 == Singleton", file));
}

TEST_F(QuestManagerTest, AnActionThatUnloadsTheQuestsEndsTheFrame)
{
    this->AddTask(1, "First", 0, "locked", 401, 401);
    this->AddTask(2, "Second", 0, "locked", 402, 402);
    this->AddCondition("_Story_TaskOpenConditions", 401, 401, "Atom", "TestSwitch name=go");
    this->AddCondition("_Story_TaskOpenConditions", 402, 402, "Atom", "TestSwitch name=go");
    this->AddActions("_Story_TaskOpenActions", 1, "TestRecord tag=first");
    this->AddActions("_Story_TaskOpenActions", 2, "TestRecord tag=second");
    SwitchCondition::values = {{"go", true}};
    this->Activate();
    // The quests are unloaded from within the first quest's open action, while the frame is still
    // going through them. The frame has to notice and must not touch the tasks that are gone.
    RecordAction::onExecute = [this](const std::string&) { this->manager->UnloadQuests(); };
    this->Frames(1);
    // The switch "go" holds for both quests, so "second" is missing because the frame broke off
    // and not because of its condition.
    EXPECT_EQ((Strings{"first"}), RecordAction::executed);
    EXPECT_FALSE(this->manager->QuestsLoaded());
    // the quest log still has its frame
    EXPECT_EQ(1, this->questLog->frames);
    // The hook is shared by the record actions and captures this fixture, so it is cleared before
    // the fixture goes.
    RecordAction::onExecute = nullptr;
    // The manager is still active, and its deactivation in TearDown is fatal without loaded
    // quests.
    this->manager->LoadQuests();
}

//------------------------------------------------------------------------------
// saving and loading

TEST_F(QuestManagerTest, SavingRightAfterLoadingChangesNoCellOfTheTable)
{
    this->GardenGate("unlocked");
    // Puts a closed task beside locked and unlocked ones, so that the comparison covers three
    // states going through load and save.
    this->Execute("UPDATE _Story_Tasks SET TaskState = 'closed' WHERE TaskId = 'FindKey'");
    this->AddTask(9, "Later", 0, "locked");
    // a row no task reads: a child of the locked quest
    this->AddTask(10, "Hidden", 9, "unlocked");
    const auto before = this->Rows("_Story_Tasks");
    this->Activate();
    EXPECT_TRUE(this->manager->SaveTaskStates());
    EXPECT_EQ(before, this->Rows("_Story_Tasks"));
    // Four rows from the garden gate and two added here; the count also shows that the comparison
    // was not between two empty tables.
    EXPECT_EQ(6u, before.size());
}

TEST_F(QuestManagerTest, SavingChangesOnlyTheStatesOfTheLoadedTasks)
{
    this->GardenGate();
    // A sub-task of the quest that opens, but its switch "wait" stays off. It is loaded and saved
    // along with the others, and its state must come out as it went in.
    this->AddTask(10, "Waiting", 1, "locked", 410, 410);
    this->AddCondition("_Story_TaskOpenConditions", 410, 410, "Atom", "TestSwitch name=wait");
    SwitchCondition::values = {{"start", true}};
    const auto before = this->Rows("_Story_Tasks");
    this->Activate();
    this->Frames(1);
    this->manager->OnSave();
    const auto after = this->Rows("_Story_Tasks");
    ASSERT_EQ(before.size(), after.size());
    // Rows are compared by position, so saving has to keep their order as well as their number.
    for (size_t row = 0; row < before.size(); row++)
    {
        SCOPED_TRACE("row " + std::to_string(row));
        ASSERT_EQ(before[row].size(), after[row].size());
        // every column but the last, TaskState, as it was
        for (size_t col = 0; col + 1 < before[row].size(); col++)
        {
            EXPECT_EQ(before[row][col], after[row][col]) << "column " << col;
        }
    }
    EXPECT_EQ("unlocked", this->StoredState(1));
    EXPECT_EQ("unlocked", this->StoredState(2));
    EXPECT_EQ("locked", this->StoredState(3));
    EXPECT_EQ("locked", this->StoredState(10));
}

TEST_F(QuestManagerTest, ASavedGameComesBackInEveryStateWithoutRunningAnActionAgain)
{
    this->GardenGate();
    // Its close switch is never turned on, so this quest can only end through the call to Fail
    // below.
    this->AddTask(9, "Doomed", 0, "unlocked", 0, 0, 509, 509);
    this->AddCondition("_Story_TaskCloseConditions", 509, 509, "Atom", "TestSwitch name=never");
    this->AddTask(10, "DoomedChild", 9, "unlocked", 0, 0, 509, 509);
    SwitchCondition::values = {{"start", true}};
    this->Activate();
    this->Frames(1);
    // After these frames FindKey is closed and OilKey open, while OpenGate stays locked because
    // "oiled" is off. Together with the failed quest that gives four different states to save.
    SwitchCondition::values = {{"start", true}, {"key", true}, {"found", true}};
    this->Frames(2);
    // Failing the quest takes its unlocked sub-task with it, which is why both 9 and 10 are
    // expected as failed.
    this->manager->GetQuest("Doomed")->Fail();
    std::vector<int> states;
    for (int guid : {1, 2, 3, 4, 9, 10})
    {
        states.push_back(this->Find(guid)->GetState());
    }
    EXPECT_EQ((std::vector<int>{Task::Unlocked, Task::Closed, Task::Unlocked, Task::Locked, Task::Failed,
                                Task::Failed}),
              states);
    this->manager->OnSave();
    this->Drop();

    // The records and switches are shared by the whole run, so they are emptied; whatever is
    // recorded from here on comes from the reloaded game.
    RecordAction::executed.clear();
    SwitchCondition::values.clear();
    SwitchCondition::asked.clear();
    this->Activate();
    // a failed quest reads its children when asked
    ASSERT_FALSE(this->manager->GetQuest("Doomed")->AreSubTasksLoaded());
    // An unlocked quest reads its sub-tasks on activation, this failed one does not. Without the
    // call, task 10 would not be found in the loop below.
    this->manager->GetQuest("Doomed")->LoadSubTasks();
    std::vector<int> reloaded;
    for (int guid : {1, 2, 3, 4, 9, 10})
    {
        ASSERT_NE(nullptr, this->Find(guid)) << guid;
        reloaded.push_back(this->Find(guid)->GetState());
    }
    EXPECT_EQ(states, reloaded);
    this->Frames(2);
    EXPECT_TRUE(RecordAction::executed.empty());
    // the reloaded unlocked task has its actions ready
    SwitchCondition::values = {{"oil", true}};
    this->Frames(1);
    // Only the closing is recorded. OilKey was opened before the save, and its close actions were
    // still read on loading, so it can finish in the new session.
    EXPECT_EQ((Strings{"oil closed"}), RecordAction::executed);
}

TEST_F(QuestManagerTest, AWriterThatDoesNotOpenIsLoggedAndTheSaveReportedFailed)
{
    this->AddTask(1, "Quest", 0, "locked");
    this->Activate();
    // Changes the state in memory, so that memory and table differ when the save fails.
    this->manager->GetQuest("Quest")->Unlock();
    // The database is closed underneath the active manager, which leaves the save without a table
    // to open.
    this->server->CloseDatabase();
    testenv::CapturingLog log;
    this->ks->SetLogHandler(&log);
    EXPECT_FALSE(this->manager->SaveTaskStates());
    this->manager->OnSave();
    this->ks->SetLogHandler(nullptr);
    EXPECT_TRUE(log.Contains("QuestManager::OnSave(): '_Story_Tasks' cannot be written")) << log.text;
    // The same game is opened again to look at the table: the failed save left the row at
    // "locked", although the quest in memory had been unlocked.
    ASSERT_TRUE(this->server->OpenCurrentGame(this->profile));
    EXPECT_EQ("locked", this->StoredState(1));
}

TEST_F(QuestManagerTest, AnUnknownSavedStateTakesOneQuestOutOfPlayAndTheOthersLoad)
{
    this->GardenGate("unlocked");
    // A text that names none of the states. It replaces the quest's stored "unlocked" before the
    // manager reads the row.
    this->Execute("UPDATE _Story_Tasks SET TaskState = 'half-open' WHERE TaskId = 'OpenGardenGate'");
    this->AddTask(9, "Other", 0, "unlocked");
    testenv::CapturingLog log;
    this->ks->SetLogHandler(&log);
    this->Activate();
    this->ks->SetLogHandler(nullptr);
    EXPECT_TRUE(log.Contains("TaskGUID " + Text(1))) << log.text;
    EXPECT_EQ(Task::Defective, this->manager->GetQuest("OpenGardenGate")->GetState());
    EXPECT_EQ(Task::Unlocked, this->manager->GetQuest("Other")->GetState());
    // Saving writes "defective" over the unknown text, so what stood there before is lost with the
    // first save.
    EXPECT_TRUE(this->manager->SaveTaskStates());
    EXPECT_EQ("defective", this->StoredState(1));
    EXPECT_EQ("locked", this->StoredState(2));
}
}

//------------------------------------------------------------------------------
// The sample world's quest, with its atoms and actions turned into test classes of the same
// shape: each atom a switch named after its text, each action a record tagged with its text.
namespace
{
class SampleQuestTest : public QuestManagerTest
{
protected:
    void SetUp() override
    {
        QuestManagerTest::SetUp();
        // The order matters: the base fixture's own database is closed, "export" is pointed at the
        // sample data, and then the new game is made, whose tables are rewritten below.
        this->server->CloseDatabase();
        zFileServer2::Instance()->SetAssign("export", BRINHOLT_DATA_DIR "/export");
        ASSERT_TRUE(this->server->NewGame(this->profile));
        for (const char* table : {"_Story_TaskOpenConditions", "_Story_TaskCloseConditions"})
        {
            // An atom such as IsInInventory item="Rusty Key" becomes TestSwitch
            // name="IsInInventory item=Rusty Key". The inner quotes are dropped because the text
            // is put into quotes itself, so the switches in the tests are named without them. Rows
            // of another type keep their content and with it the shape of the condition.
            this->Execute(std::string("UPDATE ") + table +
                          " SET ConditionContent = 'TestSwitch name=\"' || replace(ConditionContent, '\"', '') || "
                          "'\"' WHERE ConditionType = 'Atom'");
        }
        for (const char* table : {"_Story_TaskOpenActions", "_Story_TaskCloseActions"})
        {
            // Content with several actions is split at the semicolons: A;B becomes TestRecord
            // tag="A";TestRecord tag="B", so each action leaves a record of its own and their
            // order can be checked.
            this->Execute(std::string("UPDATE ") + table +
                          " SET ActionContent = 'TestRecord tag=\"' || replace(replace(ActionContent, '\"', ''), ';', "
                          "'\";TestRecord tag=\"') || '\"'");
        }
    }

    // Looked up anew on each call instead of being kept. The callers use the result unchecked, so
    // the manager has to be activated first.
    Task* Quest()
    {
        return this->manager->GetQuest("OpenGardenGate");
    }
    // The quest's state comes first and the sub-tasks follow in their list order, so entry 1 is
    // the first sub-task. Before the sub-tasks are read the list has the quest's entry alone.
    std::vector<int> States()
    {
        std::vector<int> states = {Quest()->GetState()};
        for (int i = 0; i < Quest()->GetSubTasks().Size(); i++)
        {
            states.push_back(Quest()->GetSubTasks()[i]->GetState());
        }
        return states;
    }
    // one frame with the switch on; a task closed is also answered as the game's quest
    // condition would answer it
    void Frame(const std::string& on)
    {
        // The switch is not turned off again, so what earlier frames turned on still holds in
        // later ones.
        SwitchCondition::values[on] = true;
        this->Frames(1);
        for (int i = 0; i < Quest()->GetSubTasks().Size(); i++)
        {
            Task* task = Quest()->GetSubTasks()[i];
            // The answer is written after the frame has run, so a condition that asks whether a
            // task is closed sees it one frame later. The key must match the rewritten condition
            // text exactly, without quotes.
            SwitchCondition::values["IsTaskClosed quest=OpenGardenGate task=" + std::string(task->GetId().Get())] =
                (Task::Closed == task->GetState());
        }
    }
};

TEST_F(SampleQuestTest, TheGardenGateQuestRunsFromTheGateToTheOpenGate)
{
    this->Activate();
    // the garden gate's and the wall safe's
    ASSERT_EQ(2, this->manager->GetQuests().Size());
    EXPECT_EQ(std::string("Open the garden gate"), Quest()->GetTitle().Get());
    EXPECT_EQ(std::string("GardenGate"), Quest()->GetTargetEntity().Get());
    EXPECT_EQ(Task::Locked, Quest()->GetState());
    // The quest does have open conditions, but no switch is on yet, so the frames leave it locked.
    this->Frames(3);
    EXPECT_EQ(Task::Locked, Quest()->GetState());

    // looking at the gate starts the quest: finding the key is open at once
    this->Frame("IsExplored itemName=GardenGate");
    ASSERT_EQ(3, Quest()->GetSubTasks().Size());
    EXPECT_EQ((std::vector<int>{Task::Unlocked, Task::Unlocked, Task::Locked, Task::Locked}), this->States());
    EXPECT_EQ((Strings{"PrintToJournal id=journal_gate_shut"}), RecordAction::executed);
    EXPECT_EQ(std::string("The gate has a keyhole. Where might its key be?"),
              Quest()->GetSubTasks()[0]->GetCurrentText().Get());

    this->Frame("IsInInventory item=Rusty Key");
    // "none" is a switch no step relies on, which makes this an idle frame. It gives conditions on
    // a closed task the frame they need to see the answer written at the end of the one before.
    this->Frame("none");
    EXPECT_EQ((std::vector<int>{Task::Unlocked, Task::Closed, Task::Unlocked, Task::Locked}), this->States());
    this->Frame("IsInInventory item=Oiled Key");
    this->Frame("none");
    // oiled away from the gate (in the cottage): the gate's task waits until it stands shut before him
    EXPECT_EQ((std::vector<int>{Task::Unlocked, Task::Closed, Task::Closed, Task::Locked}), this->States());
    // A single frame is enough here: the answer that the oiling task is closed was already there,
    // and the shut gate was what remained.
    this->Frame("IsState object=GardenGate state=closed");
    EXPECT_EQ((std::vector<int>{Task::Unlocked, Task::Closed, Task::Closed, Task::Unlocked}), this->States());
    this->Frame("IsState object=GardenGate state=open");
    this->Frame("none");
    EXPECT_EQ((std::vector<int>{Task::Closed, Task::Closed, Task::Closed, Task::Closed}), this->States());
    EXPECT_EQ((Strings{"PrintToJournal id=journal_gate_shut", "PrintToJournal id=journal_key_found",
                       "PrintToJournal id=journal_key_oiled", "ActivateHotspotForEntity entity=GardenGate status=true",
                       "PrintToJournal id=journal_gate_open",
                       "PrintToJournal id=journal_gate_done"}),
              RecordAction::executed);

    this->manager->OnSave();
    // "TaskState" is the table's seventeenth column; a column the game adds ("TaskLockedText") comes after it
    const size_t taskState = 16;
    for (int row = 0; row < 4; row++)
    {
        // The first four rows are the quest and its three sub-tasks, which were all closed above.
        // The checked at() throws if a row has fewer columns than expected.
        EXPECT_EQ("closed", this->Rows("_Story_Tasks")[row].at(taskState));
    }
}

TEST_F(SampleQuestTest, TheGateTaskWaitsWhileTheGateIsAlreadyOpen)
{
    this->Activate();
    // The quest is started without the IsExplored switch of the test above: standing near the gate
    // does it as well.
    this->Frame("IsInRange entity=Tobin target=GardenGate range=4");
    this->Frame("IsInInventory item=Rusty Key");
    // The switch for the open gate goes on before the key is oiled, and the one for the closed
    // gate is never turned on in this test.
    this->Frame("IsState object=GardenGate state=open");
    this->Frame("IsInInventory item=Oiled Key");
    // Two spare frames, so that the last task staying locked is not merely a matter of an answer
    // arriving a frame late.
    this->Frames(2);
    // the gate was opened some other way: it does not stand shut, and the last task stays locked
    EXPECT_EQ((std::vector<int>{Task::Unlocked, Task::Closed, Task::Closed, Task::Locked}), this->States());
}
}
