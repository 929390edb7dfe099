// Quest tasks read from the story tables of a database made by the test, with test actions
// that note their tags and switch conditions the tests turn on and off.
#include "story/task.h"

#include <gtest/gtest.h>

#include "db2/column.h"
#include "db2/factory.h"
#include "db2/reader.h"
#include "db2/writer.h"
#include "story/storyattributes.h"
#include "storytablesfixture.h"
#include "storytestclasses.h"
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

// Tests here add their rows first, then call LoadTask and work on the task it returns. The
// switches, the executed tags and the hook are static, so the checks depend on the fixture
// clearing them around each test.
class TaskTest : public storytablestest::StoryTablesTest
{
protected:
    // the task of that row, loaded
    Ptr<Task> LoadTask(int guid)
    {
        Ptr<Db2::Reader> reader = Db2::Reader::Create();
        reader->SetTableName("_Story_Tasks");
        // The filter must leave exactly one row, since Load takes the row the reader stands on.
        // Each call makes a new Task from the stored row, so two tasks loaded from one GUID share
        // no state.
        reader->AddFilterAttribute(Attr::Attribute(Attr::TaskGUID, G(guid)));
        EXPECT_TRUE(reader->Open());
        EXPECT_EQ(1, reader->GetNumRows());
        reader->SetToRow(0);
        Ptr<Task> task = Task::Create();
        task->Load(reader);
        reader->Close();
        return task;
    }

    // an open condition block: one switch atom
    void OpenSwitch(int block, const std::string& name)
    {
        // The block number also serves as the number of its only node, which is why the tests give
        // AddTask the same number twice, as in 401, 401.
        this->AddCondition("_Story_TaskOpenConditions", block, block, "Atom", "TestSwitch name=" + name);
    }
    void CloseSwitch(int block, const std::string& name)
    {
        this->AddCondition("_Story_TaskCloseConditions", block, block, "Atom", "TestSwitch name=" + name);
    }
    // one open and one close action noting "<id> opened" and "<id> closed"
    void Actions(int task, const std::string& id)
    {
        // The quotes keep the space inside the tag: for task 1 with id "t1" the action notes "t1
        // opened" as one text.
        this->AddActions("_Story_TaskOpenActions", task, "TestRecord tag=\"" + id + " opened\"");
        this->AddActions("_Story_TaskCloseActions", task, "TestRecord tag=\"" + id + " closed\"");
    }

    static Task* Child(Task* task, int i)
    {
        // The pointer is borrowed from the parent's list, so the parent has to stay held while it
        // is used.
        return task->GetSubTasks()[i];
    }
};

// Each task's own state decides which actions and conditions are read, while the unlocked quest at
// the top causes the whole subtree to be read, even the child below the locked task.
TEST_F(TaskTest, AnUnlockedQuestReadsItsWholeSubtreeButOnlyWhatEachStateNeeds)
{
    // The quest alone refers to no open block (0, 0), which the HasOpenConditions check below
    // relies on.
    this->AddTask(1, "Quest", 0, "unlocked", 0, 0, 501, 501);
    this->AddTask(2, "Locked", 1, "locked", 402, 402, 502, 502);
    this->AddTask(3, "Closed", 1, "closed", 403, 403, 503, 503);
    this->AddTask(4, "Unlocked", 1, "unlocked", 404, 404, 504, 504);
    this->AddTask(5, "BelowLocked", 2, "locked", 405, 405, 505, 505);
    this->AddTask(6, "BelowUnlocked", 4, "unlocked", 406, 406, 506, 506);
    for (int task = 1; task <= 6; task++)
    {
        // Each task gets a row of every kind, so whatever is not loaded was left out because of
        // the state and not for want of data. Task 2, for example, gets blocks 402 and 502.
        this->OpenSwitch(400 + task, "open");
        this->CloseSwitch(500 + task, "close");
        this->Actions(task, "t" + std::to_string(task));
    }
    Ptr<Task> quest = this->LoadTask(1);

    struct Expected
    {
        const char* id;
        Task::State state;
        bool actions;
        bool openConditions;
        bool closeConditions;
    };
    const Expected expected[] = {
        {"Quest", Task::Unlocked, true, false, true},
        {"Locked", Task::Locked, false, true, false},
        {"Closed", Task::Closed, false, false, false},
        {"Unlocked", Task::Unlocked, true, false, true},
        {"BelowLocked", Task::Locked, false, true, false},
        {"BelowUnlocked", Task::Unlocked, true, false, true},
    };
    // In the same order as expected, since the loop pairs the two arrays by index.
    const Task* tasks[] = {quest, Child(quest, 0), Child(quest, 1), Child(quest, 2), Child(Child(quest, 0), 0),
                           Child(Child(quest, 2), 0)};
    ASSERT_EQ(3, quest->GetSubTasks().Size());
    for (size_t i = 0; i < 6; i++)
    {
        SCOPED_TRACE(expected[i].id);
        const Task* task = tasks[i];
        EXPECT_EQ(std::string(expected[i].id), task->GetId().Get());
        EXPECT_EQ(expected[i].state, task->GetState());
        EXPECT_TRUE(task->AreSubTasksLoaded());
        EXPECT_EQ(expected[i].actions, task->AreActionsLoaded());
        // Actions added one row per table and task, so a loaded list holds 1 action and an unread
        // one 0.
        EXPECT_EQ(expected[i].actions ? 1 : 0, task->GetOpenActions().Size());
        EXPECT_EQ(expected[i].actions ? 1 : 0, task->GetCloseActions().Size());
        EXPECT_EQ(expected[i].openConditions, task->GetOpenConditionBlock()->IsLoaded());
        EXPECT_EQ(expected[i].closeConditions, task->GetCloseConditionBlock()->IsLoaded());
        // Index 0 is the quest. The others answer true even where the block was not loaded, as for
        // the closed task: the reference in the row counts, not the loaded block.
        EXPECT_EQ(0 != i, task->HasOpenConditions());
    }
    // loading runs nothing
    EXPECT_TRUE(RecordAction::executed.empty());
    EXPECT_TRUE(SwitchCondition::asked.empty());
}

TEST_F(TaskTest, ALockedQuestReadsItsRowAndOpenConditionsOnly)
{
    this->AddTask(1, "Quest", 0, "locked", 401, 401);
    // Stored as unlocked, yet it is not read, because its parent is locked.
    this->AddTask(2, "Child", 1, "unlocked");
    this->OpenSwitch(401, "open");
    this->Actions(1, "quest");
    Ptr<Task> quest = this->LoadTask(1);
    EXPECT_EQ(Task::Locked, quest->GetState());
    EXPECT_FALSE(quest->AreSubTasksLoaded());
    EXPECT_FALSE(quest->AreActionsLoaded());
    EXPECT_TRUE(quest->GetOpenConditionBlock()->IsLoaded());
    // The list is empty because the children were not read, not because there are none.
    EXPECT_EQ(0, quest->GetSubTasks().Size());
    EXPECT_EQ(std::string("Title Quest"), quest->GetTitle().Get());
    EXPECT_EQ(std::string("TargetQuest"), quest->GetTargetEntity().Get());
    EXPECT_EQ(G(1), quest->GetGuid());
    // Parent 0 is stored as NULL and comes back as a GUID that is not valid.
    EXPECT_FALSE(quest->GetParentGuid().IsValid());
}

TEST_F(TaskTest, ASubTaskWithoutConditionsUnlocksWithItsParent)
{
    this->AddTask(1, "Quest", 0, "locked");
    this->AddTask(2, "Free", 1, "locked");
    this->AddTask(3, "Guarded", 1, "locked", 403, 403);
    // The switch "guard" is never turned on, so it answers false and keeps the third task locked.
    this->OpenSwitch(403, "guard");
    this->Actions(1, "quest");
    this->Actions(2, "free");
    this->Actions(3, "guarded");
    Ptr<Task> quest = this->LoadTask(1);
    EXPECT_FALSE(quest->HasOpenConditions());
    // The locked quest had read neither its children nor its actions, so Unlock has to fetch both
    // before it can run the one and examine the other.
    quest->Unlock();
    EXPECT_EQ(Task::Unlocked, quest->GetState());
    EXPECT_EQ(Task::Unlocked, Child(quest, 0)->GetState());
    EXPECT_FALSE(Child(quest, 0)->HasOpenConditions());
    EXPECT_EQ(Task::Locked, Child(quest, 1)->GetState());
    // The parent's open action runs before those of its children, and the guarded task's does not
    // run at all.
    EXPECT_EQ((Strings{"quest opened", "free opened"}), RecordAction::executed);
}

TEST_F(TaskTest, CloseAndFailChangeOnlyAnUnlockedTask)
{
    struct Case
    {
        const char* state;
        Task::State afterClose;
        Task::State afterFail;
        bool closeActionsRun;
    };
    // Only the unlocked row shows a change; for the other four the state after both calls is the
    // one that was loaded.
    const Case cases[] = {
        {"locked", Task::Locked, Task::Locked, false},
        {"unlocked", Task::Closed, Task::Failed, true},
        {"closed", Task::Closed, Task::Closed, false},
        {"failed", Task::Failed, Task::Failed, false},
        {"defective", Task::Defective, Task::Defective, false},
    };
    int guid = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        // Two rows for each case, one to close and one to fail, so that neither call sees the
        // result of the other. The first case uses GUIDs 1 and 2, the next 3 and 4.
        this->AddTask(guid, "Q" + std::to_string(guid), 0, c.state);
        this->AddTask(guid + 1, "Q" + std::to_string(guid + 1), 0, c.state);
        this->Actions(guid, "close");
        this->Actions(guid + 1, "fail");
        // Without this the tags of the unlocked case would still be there when the later cases are
        // compared.
        RecordAction::executed.clear();
        Ptr<Task> closed = this->LoadTask(guid);
        closed->Close();
        EXPECT_EQ(c.afterClose, closed->GetState());
        Ptr<Task> failed = this->LoadTask(guid + 1);
        failed->Fail();
        EXPECT_EQ(c.afterFail, failed->GetState());
        // "fail closed" is missing even in the unlocked case: failing a task does not run its
        // close actions.
        EXPECT_EQ(c.closeActionsRun ? Strings{"close closed"} : Strings{}, RecordAction::executed);
        guid += 2;
    }
}

TEST_F(TaskTest, ClosingKeepsTheChildrenAndFailingFailsTheUnlockedOnes)
{
    this->AddTask(1, "Quest", 0, "unlocked");
    this->AddTask(2, "Locked", 1, "locked");
    this->AddTask(3, "Unlocked", 1, "unlocked");
    this->AddTask(4, "Deep", 3, "unlocked");
    for (int task = 1; task <= 4; task++)
    {
        this->Actions(task, "t" + std::to_string(task));
    }
    Ptr<Task> closing = this->LoadTask(1);
    closing->Close();
    EXPECT_EQ(Task::Closed, closing->GetState());
    EXPECT_EQ(Task::Locked, Child(closing, 0)->GetState());
    // Closing does not reach down: the unlocked child stays open below its closed parent.
    EXPECT_EQ(Task::Unlocked, Child(closing, 1)->GetState());
    EXPECT_EQ((Strings{"t1 closed"}), RecordAction::executed);

    RecordAction::executed.clear();
    // Close changed only the loaded object. The row still says unlocked, so this second load
    // starts from the same tree as the first.
    Ptr<Task> failing = this->LoadTask(1);
    failing->Fail();
    EXPECT_EQ(Task::Failed, failing->GetState());
    // Failing passes over the locked child but goes down through the unlocked one to the task
    // below it.
    EXPECT_EQ(Task::Locked, Child(failing, 0)->GetState());
    EXPECT_EQ(Task::Failed, Child(failing, 1)->GetState());
    EXPECT_EQ(Task::Failed, Child(Child(failing, 1), 0)->GetState());
    EXPECT_TRUE(RecordAction::executed.empty());
}

TEST_F(TaskTest, AnOpenActionThatReportsMakesTheTaskDefectiveAndNoneRuns)
{
    this->AddTask(1, "Quest", 0, "locked");
    this->AddTask(2, "Child", 1, "locked");
    // The first action is valid and the second is not. As "first" is not noted either, the whole
    // list is validated before any of it runs.
    this->AddActions("_Story_TaskOpenActions", 1, "TestRecord tag=first;TestRecord tag=bad valid=false");
    this->AddActions("_Story_TaskOpenActions", 2, "TestRecord tag=child");
    Ptr<Task> quest = this->LoadTask(1);
    MessageLog log;
    // The log is a local object, so the handler has to be taken back before the test ends; it is
    // set just around the call under test.
    this->ks->SetLogHandler(&log);
    quest->Unlock();
    this->ks->SetLogHandler(nullptr);
    EXPECT_EQ(Task::Defective, quest->GetState());
    EXPECT_TRUE(RecordAction::executed.empty());
    // a Defective task examines no child
    EXPECT_EQ(Task::Locked, Child(quest, 0)->GetState());
    EXPECT_TRUE(log.Contains("Errors occured while asserting open actions of task:")) << log.text;
    // The report gives the state as 'unlocked' although the task was loaded locked and ends
    // Defective: the state changes before the open actions are checked.
    EXPECT_TRUE(log.Contains("Guid\t\t= '" + Text(1) + "'\nId\t\t= 'Quest'\nTitle\t\t= 'Title Quest'\n"
                             "ParentGuid\t= '00000000-0000-0000-0000-000000000000'\nState\t\t= 'unlocked'"))
        << log.text;
    EXPECT_TRUE(log.Contains("bad is invalid")) << log.text;
    EXPECT_TRUE(log.Contains("<OPENACTIONS>")) << log.text;
}

TEST_F(TaskTest, ReportSectionsCarryTitlesAndIdsAsMarkupValues)
{
    // Written directly because the id and title need special characters; the doubled apostrophe is
    // SQL's way to store a single one. The parent is left out and so is NULL, which the report
    // shows as a GUID of zeros.
    this->Execute("INSERT INTO _Story_Tasks (TaskGUID, TaskId, TaskTitle, TaskState) VALUES (" + Literal(1) +
                  ", 'a<b>', 'Tobin''s \"gate\" & key', 'unlocked')");
    this->AddActions("_Story_TaskCloseActions", 1, "TestRecord tag=bad valid=false");
    Ptr<Task> quest = this->LoadTask(1);
    MessageLog log;
    this->ks->SetLogHandler(&log);
    // Assert is called directly here, so the check takes place without closing the task.
    EXPECT_FALSE(quest->Assert(Task::CloseActions));
    this->ks->SetLogHandler(nullptr);
    EXPECT_TRUE(log.Contains("<Task Guid='" + Text(1) +
                             "' Id='a&lt;b&gt;' Title='Tobin&apos;s &quot;gate&quot; &amp; key' ParentGuid='"
                             "00000000-0000-0000-0000-000000000000' State='unlocked'>"))
        << log.text;
    // the message is plain text: the title as it stands
    EXPECT_TRUE(log.Contains("Title\t\t= 'Tobin's \"gate\" & key'")) << log.text;
}

TEST_F(TaskTest, ValidationOfConditionsMakesTheTaskDefective)
{
    this->AddTask(1, "Quest", 0, "locked", 401, 401);
    // TestAnswer answers true by default, so the false result below can come only from the failed
    // validation.
    this->AddCondition("_Story_TaskOpenConditions", 401, 401, "Atom", "TestAnswer valid=false tag=cond");
    Ptr<Task> quest = this->LoadTask(1);
    MessageLog log;
    this->ks->SetLogHandler(&log);
    EXPECT_FALSE(quest->CheckOpenConditions());
    this->ks->SetLogHandler(nullptr);
    EXPECT_EQ(Task::Defective, quest->GetState());
    EXPECT_TRUE(log.Contains("asserting open conditions of task")) << log.text;
    // Defective is final for these calls: asking again still gives false, and Unlock leaves the
    // state as it is.
    EXPECT_FALSE(quest->CheckOpenConditions());
    quest->Unlock();
    EXPECT_EQ(Task::Defective, quest->GetState());
}

TEST_F(TaskTest, TheCurrentTextFollowsTheState)
{
    // Only unlocked, closed and failed have a text of their own in this table; the other two get a
    // line that names the state.
    const std::pair<const char*, const char*> cases[] = {
        {"locked", "No text available for current State: locked"},
        {"unlocked", "Open T"},
        {"closed", "Close T"},
        {"failed", "Failed T"},
        {"defective", "No text available for current State: defective"},
    };
    int guid = 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        // Leaves one row at a time in the table, the one that the case is about.
        this->Execute("DELETE FROM _Story_Tasks");
        this->AddTask(guid, "T", 0, c.first);
        EXPECT_EQ(std::string(c.second), this->LoadTask(guid)->GetCurrentText().Get());
        guid++;
    }
}

// Tables whose tasks may carry a text for the task not yet begun ("TaskLockedText")
class TaskLockedTextTest : public TaskTest
{
protected:
    // The column has to exist before the game opens the database. SQLite's ADD COLUMN puts it
    // last, and the row helper below depends on that.
    void AddTables(std::vector<std::string>& statements) override
    {
        statements.push_back("ALTER TABLE _Story_Tasks ADD COLUMN \"TaskLockedText\" TEXT");
    }
    // a task as AddTask makes it, with its locked text (null: NULL)
    void AddTaskWithLockedText(int guid, const std::string& id, const std::string& state, const char* lockedText)
    {
        // The statement ends with the bracket that closes its values. Taking it off allows one
        // more value to be added for the last column, so the row ends in, for example, ", 'Not
        // begun yet.')".
        std::string row = storytablestest::TaskRow(guid, id, 0, state, 0, 0, 0, 0, "Target" + id);
        row.pop_back();
        // The text goes into the literal as it stands, so an apostrophe in it would have to be
        // passed doubled.
        this->Execute(row + (lockedText ? ", '" + std::string(lockedText) + "')" : ", NULL)"));
    }
};

// A Locked task shows the locked text of its row; one whose row holds none (NULL or empty) the
// framework's line; the column says nothing for the other states.
TEST_F(TaskLockedTextTest, ALockedTaskShowsTheLockedTextOfItsRowWhereItHasOne)
{
    this->AddTaskWithLockedText(1, "A", "locked", "Not begun yet.");
    this->AddTaskWithLockedText(2, "B", "locked", nullptr);
    // Has a locked text too, but is already unlocked, so its open text is expected.
    this->AddTaskWithLockedText(3, "C", "unlocked", "Not begun yet.");
    this->AddTaskWithLockedText(4, "D", "locked", "");
    const std::pair<int, const char*> cases[] = {
        {1, "Not begun yet."},
        {2, "No text available for current State: locked"},
        {3, "Open C"},
        {4, "No text available for current State: locked"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        Ptr<Task> task = this->LoadTask(c.first);
        EXPECT_EQ(std::string(c.second), task->GetCurrentText().Get());
    }
    // Loaded afresh from row 1, whose locked text was shown above; once it is unlocked that text
    // no longer counts.
    Ptr<Task> begun = this->LoadTask(1);
    begun->Unlock();
    EXPECT_STREQ("Open A", begun->GetCurrentText().Get()) << "begun, its open text";
}

TEST_F(TaskTest, TheRowsOfAnActionTableMakeOneListInRowOrder)
{
    this->AddTask(1, "Quest", 0, "locked");
    this->AddActions("_Story_TaskOpenActions", 1, "TestRecord tag=a;TestRecord tag=b");
    // A row of another task, placed between the two of task 1, shows that the list is picked by
    // task and not by position.
    this->AddActions("_Story_TaskOpenActions", 2, "TestRecord tag=other");
    this->AddActions("_Story_TaskOpenActions", 1, "TestRecord tag=c");
    Ptr<Task> quest = this->LoadTask(1);
    quest->Unlock();
    EXPECT_EQ(3, quest->GetOpenActions().Size());
    // The first row gives a and b in the order of its text, and the third row adds c.
    EXPECT_EQ((Strings{"a", "b", "c"}), RecordAction::executed);
}

TEST_F(TaskTest, UnlockingAParentRunsNoOpenActionOfAnUnlockedChildAgain)
{
    // the child was unlocked before its quest (by an action, or saved so)
    this->AddTask(1, "Quest", 0, "locked");
    this->AddTask(2, "Early", 1, "locked");
    this->AddTask(3, "Below", 2, "locked", 403, 403);
    this->OpenSwitch(403, "below");
    this->Actions(1, "quest");
    this->Actions(2, "early");
    this->Actions(3, "below");
    Ptr<Task> quest = this->LoadTask(1);
    // A locked quest does not read its children on loading, so they are fetched here to make the
    // child reachable.
    quest->LoadSubTasks();
    Task* early = Child(quest, 0);
    early->Unlock();
    // Only the child's own action has run: "below" is still off, so the task beneath it stays
    // locked, and the quest is not touched.
    EXPECT_EQ((Strings{"early opened"}), RecordAction::executed);

    // the quest unlocks: the child's own children are examined, its actions do not run again
    SwitchCondition::values["below"] = true;
    quest->Unlock();
    EXPECT_EQ(Task::Unlocked, early->GetState());
    EXPECT_EQ(Task::Unlocked, Child(early, 0)->GetState());
    // "early opened" stands there once, from the direct call. The second Unlock passes through the
    // child without running it and opens the task below.
    EXPECT_EQ((Strings{"early opened", "quest opened", "below opened"}), RecordAction::executed);
}

TEST_F(TaskTest, ClosingChecksCloseTheFinishedChildrenBottomUpBeforeAskingTheTask)
{
    this->AddTask(1, "Quest", 0, "unlocked", 0, 0, 501, 501);
    this->AddTask(2, "A", 1, "unlocked", 0, 0, 502, 502);
    this->AddTask(3, "A1", 2, "unlocked", 0, 0, 503, 503);
    this->AddTask(4, "B", 1, "unlocked", 0, 0, 504, 504);
    this->AddTask(5, "C", 1, "locked", 0, 0, 505, 505);
    this->CloseSwitch(501, "quest");
    this->CloseSwitch(502, "a");
    this->CloseSwitch(503, "a1");
    this->CloseSwitch(504, "b");
    this->CloseSwitch(505, "c");
    for (int task = 1; task <= 5; task++)
    {
        this->Actions(task, "t" + std::to_string(task));
    }
    // "quest" is left out and therefore answers false. C's switch is on, but C is locked and so
    // must not be closed by it.
    SwitchCondition::values = {{"a", true}, {"a1", true}, {"b", false}, {"c", true}};
    Ptr<Task> quest = this->LoadTask(1);
    EXPECT_FALSE(quest->CheckCloseConditions());
    // A1 (task 3) closes before its parent A (task 2). B's switch is off and the quest's is unset,
    // so both stay unlocked and the call returns false.
    EXPECT_EQ((Strings{"t3 closed", "t2 closed"}), RecordAction::executed);
    EXPECT_EQ(Task::Closed, Child(quest, 0)->GetState());
    EXPECT_EQ(Task::Unlocked, Child(quest, 1)->GetState());
    EXPECT_EQ(Task::Locked, Child(quest, 2)->GetState());
    EXPECT_EQ(Task::Unlocked, quest->GetState());
}

TEST_F(TaskTest, AnActionMayChangeTheTreeWhileItsLoopRuns)
{
    this->AddTask(1, "Quest", 0, "unlocked");
    // Both children could close at once, since both switches are on; the quest itself has no close
    // conditions.
    this->AddTask(2, "A", 1, "unlocked", 0, 0, 502, 502);
    this->AddTask(3, "B", 1, "unlocked", 0, 0, 503, 503);
    this->CloseSwitch(502, "a");
    this->CloseSwitch(503, "b");
    this->Actions(2, "a");
    this->Actions(3, "b");
    SwitchCondition::values = {{"a", true}, {"b", true}};
    Ptr<Task> quest = this->LoadTask(1);
    // closing A fails the quest and with it B
    RecordAction::onExecute = [&quest](const std::string& tag) {
        // Only A's tag sets off the change. The hook refers to the local quest, so it must not be
        // called after this test; TearDown clears it.
        if ("a closed" == tag)
        {
            quest->Fail();
        }
    };
    EXPECT_TRUE(quest->CheckCloseConditions());
    EXPECT_EQ(Task::Failed, quest->GetState());
    EXPECT_EQ(Task::Closed, Child(quest, 0)->GetState());
    // B failed while A's close action was running, so its turn came too late: its switch is on,
    // but "b closed" is not noted.
    EXPECT_EQ(Task::Failed, Child(quest, 1)->GetState());
    EXPECT_EQ((Strings{"a closed"}), RecordAction::executed);
}

TEST_F(TaskTest, SavingSubTasksWritesTheLoadedDescendantsParentsFirst)
{
    this->AddTask(1, "Quest", 0, "unlocked");
    this->AddTask(2, "A", 1, "unlocked");
    this->AddTask(3, "A1", 2, "closed");
    this->AddTask(4, "B", 1, "locked");
    this->AddTask(5, "B1", 4, "locked");
    this->AddTask(6, "Other", 0, "locked");
    this->AddTask(7, "OtherChild", 6, "unlocked");
    // The quest is unlocked and so has read tasks 2 to 5, even B1 below the locked B. The other
    // quest is locked and has not read task 7.
    Ptr<Task> quest = this->LoadTask(1);
    Ptr<Task> other = this->LoadTask(6);

    Ptr<Db2::Writer> writer = Db2::Factory::Instance()->CreateWriter();
    writer->SetTableName("Saved");
    writer->AddColumn(Db2::Column(Attr::TaskGUID, Db2::Column::Primary));
    writer->AddColumn(Db2::Column(Attr::TaskState, Db2::Column::Default));
    ASSERT_TRUE(writer->Open());
    // Writes the descendants but not the quest itself, which is why GUID 1 is missing from the
    // expected rows.
    quest->SaveSubTasks(writer);
    // a locked quest has read no child
    other->SaveSubTasks(writer);
    writer->Close();
    const std::vector<std::vector<std::string>> expected = {
        {Literal(2), "unlocked"}, {Literal(3), "closed"}, {Literal(4), "locked"}, {Literal(5), "locked"}};
    EXPECT_EQ(expected, this->Rows("Saved"));
}

TEST_F(TaskTest, GuidsHoldingQuoteBytesFindTheirRowsAsBoundValues)
{
    // 0x27 is "'" and 0x3B ";": pasted into the SQL text they would break the query
    const int quest = 0x2727;
    // Both numbers lie within the range that G takes: 0x2727 is 10023 and 0x273B is 10043.
    const int child = 0x273B;
    // The child's number is also used for the close block, so the condition lookup has to cope
    // with the same bytes as the task lookup.
    this->AddTask(quest, "Quest", 0, "unlocked", 0, 0, child, child);
    this->AddTask(child, "Child", quest, "unlocked");
    this->AddCondition("_Story_TaskCloseConditions", child, child, "Atom", "TestSwitch name=quoted");
    this->Actions(quest, "quest");
    Ptr<Task> task = this->LoadTask(quest);
    // Has to stop the test on failure, since the next line takes the first child from the list.
    ASSERT_EQ(1, task->GetSubTasks().Size());
    EXPECT_EQ(G(child), Child(task, 0)->GetGuid());
    EXPECT_EQ(1, task->GetOpenActions().Size());
    // False is the answer of an unset switch. The name noted in asked proves that the condition
    // was found and evaluated.
    EXPECT_FALSE(task->CheckCloseConditions());
    EXPECT_EQ((Strings{"quoted"}), SwitchCondition::asked);
}

TEST_F(TaskTest, FindingSearchesTheDescendantsDepthFirst)
{
    this->AddTask(1, "Quest", 0, "unlocked");
    this->AddTask(2, "A", 1, "locked");
    this->AddTask(3, "A1", 2, "locked");
    this->AddTask(4, "B", 1, "locked");
    Ptr<Task> quest = this->LoadTask(1);
    // The search begins below the task, so its own GUID is not found.
    EXPECT_EQ(nullptr, quest->FindTask(G(1)));
    EXPECT_EQ(std::string("A1"), quest->FindTask(G(3))->GetId().Get());
    EXPECT_EQ(std::string("B"), quest->FindTask(G(4))->GetId().Get());
    // No row has this GUID: a failed search gives null and does not stop the program.
    EXPECT_EQ(nullptr, quest->FindTask(G(9)));
}

TEST_F(TaskTest, ChangeMarksCoverTheLoadedTree)
{
    this->AddTask(1, "Quest", 0, "unlocked");
    this->AddTask(2, "A", 1, "unlocked");
    this->AddTask(3, "A1", 2, "unlocked");
    this->Actions(3, "a1");
    Ptr<Task> quest = this->LoadTask(1);
    // A task just loaded counts as changed until its marks are cleared.
    EXPECT_TRUE(quest->HasChanged());
    quest->ClearChanged();
    EXPECT_FALSE(quest->HasChanged());
    EXPECT_FALSE(Child(Child(quest, 0), 0)->HasChanged());
    // The change is made two levels down, and the quest has to report it although its own state is
    // the same.
    Child(Child(quest, 0), 0)->Close();
    EXPECT_TRUE(quest->HasChanged());
    EXPECT_FALSE(Child(quest, 0)->GetSubTasks().Size() == 0);
}

TEST_F(TaskTest, AnUnknownSavedStateMakesTheTaskDefectiveWithALineNamingItsGuid)
{
    this->AddTask(1, "Quest", 0, "opened");
    this->AddTask(2, "Child", 1, "unlocked");
    this->Actions(1, "quest");
    MessageLog log;
    // Set before loading this time, because the line about the unknown state is printed during
    // Load.
    this->ks->SetLogHandler(&log);
    Ptr<Task> quest = this->LoadTask(1);
    this->ks->SetLogHandler(nullptr);
    EXPECT_EQ(Task::Defective, quest->GetState());
    EXPECT_TRUE(log.Contains("TaskGUID " + Text(1))) << log.text;
    EXPECT_TRUE(log.Contains("'opened'")) << log.text;
    // The child is stored as unlocked and the quest has actions, but a Defective task reads
    // neither.
    EXPECT_FALSE(quest->AreSubTasksLoaded());
    EXPECT_FALSE(quest->AreActionsLoaded());
    quest->Unlock();
    quest->Close();
    EXPECT_EQ(Task::Defective, quest->GetState());
    EXPECT_TRUE(RecordAction::executed.empty());
}

TEST_F(TaskTest, TheStateTextsRoundTrip)
{
    // Relies on the states being numbered without gaps from Locked to Defective.
    for (int s = Task::Locked; s <= Task::Defective; s++)
    {
        const Task::State state = static_cast<Task::State>(s);
        EXPECT_EQ(state, Task::StringToState(Task::StateToString(state)));
        EXPECT_TRUE(Task::IsStateString(Task::StateToString(state)));
    }
    // State texts are compared with case: "locked" is one, "Locked" is not.
    EXPECT_FALSE(Task::IsStateString("Locked"));
    EXPECT_FALSE(Task::IsStateString(""));
    EXPECT_EQ(std::string("close actions"), Task::AssertModeToString(Task::CloseActions).Get());
    EXPECT_EQ(std::string("OPENCONDITIONS"), Task::AssertModeToTagString(Task::OpenConditions).Get());
    EXPECT_EQ(std::string("Task"), Task::RTTI.GetName().Get());
}

TEST_F(TaskTest, BadCallsAndTheProgramsOwnBadDataStop)
{
    const std::string file = "story/task.cc";
    this->AddTask(1, "Quest", 0, "unlocked");
    this->AddTask(2, "Bad", 0, "unlocked");
    // The task is unlocked, so its actions are created on loading and the unknown class name stops
    // LoadTask itself.
    this->AddActions("_Story_TaskOpenActions", 2, "Vanish what=key");
    this->AddTask(3, "BadGuid", 0, "unlocked", 0, 0, 503, 503);
    // An "And" node names its parts by GUID texts. This content is no GUID, so the conversion
    // fails when the unlocked task reads its close conditions.
    this->AddCondition("_Story_TaskCloseConditions", 503, 503, "And", "GardenGate");
    // The same text in a saved row only makes the task Defective; passed directly to StringToState
    // it stops the program.
    EXPECT_ENGINE_DEATH(Task::StringToState("opened"),
                        "Story::Task::StringToState\\(\\):\n\nNot supported state string: 'opened'");
    EXPECT_ENGINE_DEATH(Task::StateToString(static_cast<Task::State>(6)),
                        "Story::Task::StateToString\\(\\):\n\nNot supported state!");
    EXPECT_ENGINE_DEATH(Task::AssertModeToString(static_cast<Task::AssertMode>(4)),
                        "Story::Task::AssertModeToString\\(\\):\n\nNot supported assert mode!");
    EXPECT_ENGINE_DEATH(Task::AssertModeToTagString(static_cast<Task::AssertMode>(4)),
                        "Story::Task::AssertModeToTagString\\(\\):\n\nNot supported assert mode!");
    EXPECT_ENGINE_DEATH(this->LoadTask(1)->Assert(static_cast<Task::AssertMode>(4)),
                        "Story::Task::Assert\\(AssertMode assertMode\\):\n\nNot supported assert mode!");
    // A task that was created but not loaded has no row behind it, and its state must not be set.
    EXPECT_ENGINE_DEATH(Task::Create()->SetState(Task::Locked), testenv::AssertionRegex("this->IsLoaded()", file));
    // One Task object takes one row: the second Load on the same object is the call that stops.
    EXPECT_ENGINE_DEATH(
        {
            Ptr<Db2::Reader> reader = Db2::Reader::Create();
            reader->SetTableName("_Story_Tasks");
            reader->Open();
            reader->SetToRow(0);
            Ptr<Task> task = Task::Create();
            task->Load(reader);
            task->Load(reader);
        },
        testenv::AssertionRegex("!this->IsLoaded()", file));
    EXPECT_ENGINE_DEATH(this->LoadTask(1)->FindTask(zGuid()), testenv::AssertionRegex("guid.IsValid()", file));
    // The "t" is the text of the asserted expression, so renaming that parameter in AddSubTask
    // means changing it here too.
    EXPECT_ENGINE_DEATH(this->LoadTask(1)->AddSubTask(nullptr), testenv::AssertionRegex("t", file));
    EXPECT_ENGINE_DEATH(this->LoadTask(2), "Factory::Create\\('Actions::Vanish'\\): unknown class name!");
    EXPECT_ENGINE_DEATH(this->LoadTask(3), "RPC_S_OK == success");
}
}
