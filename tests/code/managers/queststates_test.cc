// Unlocking and closing quests by action and testing quest, task and sub-task states by
// condition, over story tables made by the test.
#include <gtest/gtest.h>

#include "actions/vekaction.h"
#include "managers/questmanager.h"
#include "pelluvia/story/storytablesfixture.h"
#include "code/actions/recordingconsole.h"
#include "code/managers/closedquestlog.h"
#include "story/actionreader.h"
#include "storytestclasses.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Strings = std::vector<std::string>;
using Story::Task;
using questtest::ClosedQuestLog;
using storytest::RecordAction;

// Each test runs a command or asks a condition as text, then compares the console lines, the
// recorded open and close actions and the task states in the quest manager. The story is built to
// hold tasks in various states under parents in various states, since many answers depend on both.
// Tables are filled first, then the manager is created and activated, then the records are
// cleared. Tests that need other rows deactivate the manager, add them and activate it again.
class QuestStatesTest : public storytablestest::StoryTablesTest
{
protected:
    void SetUp() override
    {
        storytablestest::StoryTablesTest::SetUp();
        this->console = new gametest::RecordingConsole;
        // Home (unlocked): Yard (locked) -> Shed (unlocked), Loft (closed), Hook (failed);
        //   Porch (unlocked) -> Step (locked); Rail (failed); Beam (defective)
        // Garden (locked): Gate (locked) -> Hinge (locked); Fence (locked)
        // Attic (closed): Chest (locked)
        // Pond (locked): Reed (locked)
        // Ruin (failed): Wall (locked)
        // No task opens by itself; the unlocks and closes record "open <guid>", "close <guid>".
        const struct
        {
            // The number the GUID is made from; parent names another row by it, and 0 marks a
            // quest.
            int guid;
            const char* id;
            int parent;
            const char* state;
        } tasks[] = {{1, "Home", 0, "unlocked"},   {2, "Yard", 1, "locked"},    {3, "Shed", 2, "unlocked"},
                     {4, "Loft", 2, "closed"},     {5, "Hook", 2, "failed"},    {6, "Porch", 1, "unlocked"},
                     {7, "Step", 6, "locked"},     {8, "Rail", 1, "failed"},    {9, "Beam", 1, "defective"},
                     {10, "Garden", 0, "locked"},  {11, "Gate", 10, "locked"},  {12, "Hinge", 11, "locked"},
                     {13, "Fence", 10, "locked"},  {20, "Attic", 0, "closed"},  {21, "Chest", 20, "locked"},
                     {30, "Pond", 0, "locked"},    {31, "Reed", 30, "locked"},  {40, "Ruin", 0, "failed"},
                     {41, "Wall", 40, "locked"}};
        for (const auto& task : tasks)
        {
            // 800 and 900 lead to the open and close conditions added after the loop, so one row
            // in each table serves all tasks.
            this->AddTask(task.guid, task.id, task.parent, task.state, 800, 800, 900, 900);
            // The tag holds a blank, so it is quoted to stay a single argument.
            this->AddActions("_Story_TaskOpenActions", task.guid, "TestRecord tag=\"open " + std::to_string(task.guid) + "\"");
            this->AddActions("_Story_TaskCloseActions", task.guid, "TestRecord tag=\"close " + std::to_string(task.guid) + "\"");
        }
        // No test here turns the switch "never" on, so whatever opens or closes does so because a
        // command or a direct call did it.
        this->AddCondition("_Story_TaskOpenConditions", 800, 800, "Atom", "TestSwitch name=never");
        this->AddCondition("_Story_TaskCloseConditions", 900, 900, "Atom", "TestSwitch name=never");
        this->manager = Managers::QuestManager::Create();
        this->manager->SetQuestLogUserInterface(new ClosedQuestLog);
        this->manager->OnActivate();
        // The list is static and outlives a fixture. Clearing it after activation leaves just what
        // the test itself causes, also when a test calls SetUp again.
        RecordAction::executed.clear();
    }
    void TearDown() override
    {
        this->manager->OnDeactivate();
        this->manager = 0;
        this->console = 0;
        storytablestest::StoryTablesTest::TearDown();
    }
    static void Run(const std::string& cmd)
    {
        const Ptr<Actions::Action> action = Actions::Action::CreateActionFromString(cmd.c_str());
        action->Execute();
    }
    // The condition is made anew for each question, so nothing it looked up carries over to the
    // next one.
    static bool Ask(const std::string& cmd)
    {
        const Ptr<Conditions::Condition> condition = Conditions::Condition::CreateConditionFromString(cmd.c_str());
        return condition->Evaluate();
    }
    Task::State StateOf(int guid) const
    {
        Task* task = this->manager->FindTask(G(guid));
        // A task that the manager does not find, for instance because its parent's child list was
        // not read, comes back as state 0 instead of a null access.
        return (0 != task) ? task->GetState() : Task::State(0);
    }

    Ptr<Managers::QuestManager> manager;
    Ptr<gametest::RecordingConsole> console;
};

//------------------------------------------------------------------------------
struct ActionRow
{
    const char* cmd;
    // The lines and the records are compared whole and in order: an empty list means that nothing
    // was printed or run.
    Strings lines;
    Strings records;
    // Just the tasks named here are checked; an empty list leaves the states unchecked.
    std::vector<std::pair<int, Task::State>> states;
};

TEST_F(QuestStatesTest, QuestActionsPrintTheirLinesAndChangeOnlyWhatTheyMay)
{
    // Trace of Home and Step: Yard's children are Shed, Loft and Hook, so the search moves on to
    // Porch, whose child Step (7) is unlocked, recording "open 7". Home is already Unlocked, so no
    // quest line comes before the task's.
    const ActionRow rows[] = {
        // a Locked quest is unlocked first, its line and open actions before the task's
        {"UnlockTask quest=Pond task=Reed",
         {"UnlockQuest quest=Pond", "UnLockTask quest=Pond task=Reed"},
         {"open 30", "open 31"},
         {{30, Task::Unlocked}, {31, Task::Unlocked}}},
        // a Closed quest is left alone, its task too
        {"UnlockTask quest=Attic task=Chest", {}, {}, {{20, Task::Closed}}},
        // a grandchild is found under the first task whose children hold it
        {"UnlockTask quest=Home task=Step", {"UnLockTask quest=Home task=Step"}, {"open 7"}, {{7, Task::Unlocked}}},
        {"UnlockTask quest=Home task=Nothing", {}, {}, {}},
        // a quest in a state that never read its tasks
        {"UnlockTask quest=Ruin task=Wall", {"Cannot UnLockTask quest=Ruin task=Wall! Task is not loaded"}, {}, {}},
        // under a Locked quest the sub-task unlocks; the quest and the task stay Locked
        {"UnlockSubTask quest=Garden task=Gate subtask=Hinge",
         {"UnlockSubTask quest=Garden task=Gate subtask=Hinge"},
         {"open 12"},
         {{10, Task::Locked}, {11, Task::Locked}, {12, Task::Unlocked}}},
        {"UnlockSubTask quest=Garden task=Gate subtask=Nothing", {}, {}, {{12, Task::Locked}}},
        {"UnlockSubTask quest=Garden task=Nothing subtask=Hinge", {}, {}, {}},
        // the line is printed also when the quest was not Unlocked and stays as it is
        {"CloseQuest quest=Garden", {"CloseQuest quest=Garden"}, {}, {{10, Task::Locked}}},
        {"CloseQuest quest=Home", {"CloseQuest quest=Home"}, {"close 1"}, {{1, Task::Closed}}},
        {"CloseQuest quest=Nobody", {"Can't CloseQuest quest=Nobody -> Can't find quest"}, {}, {}},
        {"UnlockQuest quest=Attic", {"UnlockQuest quest=Attic"}, {}, {{20, Task::Closed}}},
        {"UnlockQuest quest=Garden", {"UnlockQuest quest=Garden"}, {"open 10"}, {{10, Task::Unlocked}, {11, Task::Locked}}},
    };
    for (const ActionRow& row : rows)
    {
        SCOPED_TRACE(row.cmd);
        // The rows change the story, so each one starts from a fresh one. The framework has
        // already run SetUp once, hence TearDown comes first; the last SetUp is matched by the
        // framework's own TearDown.
        this->TearDown();
        this->SetUp();
        Run(row.cmd);
        EXPECT_EQ(row.lines, this->console->lines);
        EXPECT_EQ(row.records, RecordAction::executed);
        for (const auto& [guid, state] : row.states)
        {
            EXPECT_EQ(state, this->StateOf(guid)) << "task " << guid;
        }
    }
}

TEST_F(QuestStatesTest, QuestActionsKeepTheirIdsAndSchedulingThroughASave)
{
    // There is no quest Q in the tables: making, writing and reading an action does not look its
    // quest up, only executing it does.
    for (const char* cmd : {"CloseQuest quest=Q executeafter=true track=3", "UnlockQuest quest=Q track=2",
                            "UnlockTask quest=Q task=T executeafter=true",
                            "UnlockSubTask quest=Q task=T subtask=S track=4 executeafter=true"})
    {
        SCOPED_TRACE(cmd);
        const Ptr<Actions::Action> action = Actions::Action::CreateActionFromString(cmd);
        // The same class writes and reads. Three separate ones are used so that the second text
        // can come only from the action that was read back.
        Story::ActionReader writer;
        action->Write(writer);
        Story::ActionReader reader;
        reader.SetText(writer.GetText());
        const Ptr<Actions::Action> back = reader.ReadAction();
        // Stops the test here, with the reader's own failure text, because the lines below use the
        // action.
        ASSERT_TRUE(back.isvalid()) << reader.GetFailure().Get();
        Story::ActionReader again;
        back->Write(again);
        EXPECT_STREQ(writer.GetText().Get(), again.GetText().Get());
        const Actions::VekAction* original = static_cast<Actions::VekAction*>(action.get());
        const Actions::VekAction* read = static_cast<Actions::VekAction*>(back.get());
        // Compared on the actions themselves: if Write left one of these out, both texts would
        // still be equal.
        EXPECT_EQ(original->GetExecuteAfter(), read->GetExecuteAfter());
        EXPECT_EQ(original->GetTrack(), read->GetTrack());
        // Equal texts could both lack the quest's id, so its presence is checked separately.
        EXPECT_NE(nullptr, strstr(writer.GetText().Get(), "Q*"));
    }
}

TEST_F(QuestStatesTest, QuestActionsStopOnAnUnknownQuestOrAMissingId)
{
    // The three unlocking actions stop on an unknown quest, whereas CloseQuest prints a line and
    // goes on, as the rows above show.
    EXPECT_ENGINE_DEATH(Run("UnlockQuest quest=Nobody"), "quest.isvalid\\(\\)");
    EXPECT_ENGINE_DEATH(Run("UnlockTask quest=Nobody task=Yard"), "quest.isvalid\\(\\)");
    EXPECT_ENGINE_DEATH(Run("UnlockSubTask quest=Nobody task=Yard subtask=Shed"), "quest.isvalid\\(\\)");
    EXPECT_ENGINE_DEATH(Run("UnlockTask quest=Home"), "CmdLine: arg 'task' not found in line");
    // An id that is given but empty fails a different check from an argument that is left out.
    EXPECT_ENGINE_DEATH(Run("CloseQuest quest=\"\""), "n.IsValid\\(\\)");
}

//------------------------------------------------------------------------------
struct ConditionRow
{
    const char* cmd;
    bool answer;
};

// The three tests do not cover all states, so a false answer to one proves none of the others: for
// Hook, which is Failed, all three are false. Code that needs an Unlocked task has to ask for that
// and not for "not Locked".
TEST_F(QuestStatesTest, QuestConditionsAnswerByTheStatesOfTaskAndParent)
{
    const ConditionRow rows[] = {
        {"IsQuestLocked quest=Garden", true},
        {"IsQuestLocked quest=Home", false},
        {"IsQuestUnLocked quest=Home", true},
        {"IsQuestUnLocked quest=Attic", false},
        {"IsQuestClosed quest=Attic", true},
        {"IsQuestClosed quest=Home", false},
        {"IsTaskLocked quest=Home task=Yard", true},
        {"IsTaskUnLocked quest=Home task=Porch", true},
        // a grandchild Unlocked under a Locked parent counts as Locked, not Unlocked
        {"IsTaskLocked quest=Home task=Shed", true},
        {"IsTaskUnLocked quest=Home task=Shed", false},
        // Closed ignores the parent
        {"IsTaskClosed quest=Home task=Loft", true},
        {"IsTaskClosed quest=Home task=Shed", false},
        {"IsTaskLocked quest=Home task=Step", true},
        {"IsTaskUnLocked quest=Home task=Step", false},
        // Failed and Defective answer no test, even under a Locked parent
        {"IsTaskLocked quest=Home task=Hook", false},
        {"IsTaskUnLocked quest=Home task=Hook", false},
        {"IsTaskClosed quest=Home task=Hook", false},
        {"IsTaskLocked quest=Home task=Rail", false},
        {"IsTaskUnLocked quest=Home task=Rail", false},
        {"IsTaskClosed quest=Home task=Rail", false},
        {"IsTaskLocked quest=Home task=Beam", false},
        {"IsTaskUnLocked quest=Home task=Beam", false},
        {"IsTaskClosed quest=Home task=Beam", false},
        {"IsQuestLocked quest=Ruin", false},
        {"IsQuestUnLocked quest=Ruin", false},
        {"IsQuestClosed quest=Ruin", false},
        {"IsSubTaskLocked quest=Home task=Yard subtask=Hook", false},
        {"IsSubTaskUnLocked quest=Home task=Yard subtask=Hook", false},
        {"IsSubTaskClosed quest=Home task=Yard subtask=Hook", false},
        // sub-tests read the sub-task's own state, whatever the task's
        {"IsSubTaskUnLocked quest=Home task=Yard subtask=Shed", true},
        {"IsSubTaskClosed quest=Home task=Yard subtask=Loft", true},
        {"IsSubTaskLocked quest=Home task=Porch subtask=Step", true},
        // a Locked quest's tasks are read by the test
        {"IsSubTaskLocked quest=Garden task=Gate subtask=Hinge", true},
        {"IsTaskLocked quest=Garden task=Fence", true},
        // what is not there is false, but for a missing task of IsSubTaskLocked
        {"IsSubTaskLocked quest=Home task=Yard subtask=Nothing", false},
        {"IsSubTaskUnLocked quest=Home task=Nothing subtask=Shed", false},
        {"IsSubTaskClosed quest=Home task=Nothing subtask=Loft", false},
    };
    // Unlike the action rows these share one story: asking may read further child lists, but it
    // leaves the states alone, so the order of the rows does not matter.
    for (const ConditionRow& row : rows)
    {
        SCOPED_TRACE(row.cmd);
        EXPECT_EQ(row.answer, Ask(row.cmd));
    }
    // no condition prints
    EXPECT_TRUE(this->console->lines.empty());
}

TEST_F(QuestStatesTest, ATaskTestReadsTheChildListsItPasses)
{
    // Garden is Locked, and activation leaves the tasks of such a quest unread.
    EXPECT_FALSE(this->manager->GetQuest("Garden")->AreSubTasksLoaded());
    // Hinge is a grandchild, so the answer needs two lists: Garden's, to reach Gate, and then
    // Gate's.
    EXPECT_TRUE(Ask("IsTaskLocked quest=Garden task=Hinge"));
    // An assertion, since the next line takes the first element and an unread list would have
    // none.
    ASSERT_TRUE(this->manager->GetQuest("Garden")->AreSubTasksLoaded());
    EXPECT_TRUE(this->manager->GetQuest("Garden")->GetSubTasks()[0]->AreSubTasksLoaded());
    // the states stay those saved
    EXPECT_EQ(Task::Locked, this->StateOf(10));
    // Reading the lists must not count as opening: no open or close action may run.
    EXPECT_TRUE(RecordAction::executed.empty());
}

// A task's children are read by its GUID as a bound value: GUIDs whose bytes hold a quote or a
// NUL read like any other.
TEST_F(QuestStatesTest, ChildrenAreFoundByGuidsWhateverTheirBytes)
{
    // Quests are read on activation, so the manager is stopped while rows are added and picks them
    // up when it starts again.
    this->manager->OnDeactivate();
    // 0x27 is the single quote in ASCII. This number has a quote and a zero byte, the next has two
    // quotes, and the last has a zero byte and a quote.
    this->AddTask(0x2700, "Quote", 0, "locked", 800, 800, 900, 900);
    this->AddTask(0x2727, "Mark", 0x2700, "locked", 800, 800, 900, 900);
    this->AddTask(0x0027, "Tick", 0x2727, "unlocked", 800, 800, 900, 900);
    this->manager->OnActivate();
    // Two child lists are read on the way, Quote's by 0x2700 and Mark's by 0x2727, so both kinds
    // of bytes are used as a parent key.
    EXPECT_TRUE(Ask("IsSubTaskUnLocked quest=Quote task=Mark subtask=Tick"));
    EXPECT_TRUE(Ask("IsTaskLocked quest=Quote task=Tick")) << "under its Locked parent";
    // Quote is Locked and is unlocked on the way to Mark. Tick was saved as Unlocked and is merely
    // checked to have stayed so.
    Run("UnlockTask quest=Quote task=Mark");
    EXPECT_EQ(Task::Unlocked, this->StateOf(0x2727));
    EXPECT_EQ(Task::Unlocked, this->StateOf(0x0027));
}

TEST_F(QuestStatesTest, IsQuestClosedKeepsItsQuest)
{
    // Held for the whole test, since the point is what one condition remembers between two
    // evaluations.
    const Ptr<Conditions::Condition> closed = Conditions::Condition::CreateConditionFromString("IsQuestClosed quest=Home");
    // The first evaluation finds the quest and keeps it; later ones do not search by id again.
    EXPECT_FALSE(closed->Evaluate());
    Ptr<Task> home = this->manager->GetQuest("Home");
    // Closes the very object that the condition has kept.
    home->Close();
    // the quests are read again: the kept quest is still the one asked about
    this->manager->OnDeactivate();
    this->manager->OnActivate();
    EXPECT_TRUE(closed->Evaluate());
    // A new condition searches by id and gets the Home just read from the tables, where it is
    // saved as unlocked. The two answers differ because they concern two objects.
    EXPECT_FALSE(Ask("IsQuestClosed quest=Home"));
}

TEST_F(QuestStatesTest, QuestConditionsStopOnWhatTheStoryCannotName)
{
    EXPECT_ENGINE_DEATH(Ask("IsQuestLocked quest=Nobody"), "quest.isvalid\\(\\)");
    // This one fails on the condition's own member, the quest it keeps, so the text differs from
    // the other tests' check.
    EXPECT_ENGINE_DEATH(Ask("IsQuestClosed quest=Nobody"), "this->questTask.isvalid\\(\\)");
    EXPECT_ENGINE_DEATH(Ask("IsTaskClosed quest=Home task=Nothing"), "Quest='Home' Task='Nothing' not found");
    // A missing task stops this test, while the Unlocked and Closed forms answer false for it; a
    // missing sub-task under an existing task is false here too.
    EXPECT_ENGINE_DEATH(Ask("IsSubTaskLocked quest=Home task=Nothing subtask=Shed"),
                        "Quest='Home' Task='Nothing' SubTask='Shed' not found");
    EXPECT_ENGINE_DEATH(Ask("IsTaskLocked quest=Home"), "CmdLine: arg 'task' not found in line 'IsTaskLocked quest=Home'!");
    EXPECT_ENGINE_DEATH(Ask("IsSubTaskClosed quest=Home task=\"\" subtask=S"), "s.IsValid\\(\\)");
}

TEST_F(QuestStatesTest, QuestConditionsKeepTheirIdsThroughASave)
{
    // One condition for each depth: quest, task and sub-task. As with the actions, the ids need
    // not exist in the story.
    for (const char* cmd : {"IsQuestClosed quest=Q", "IsTaskUnLocked quest=Q task=T", "IsSubTaskLocked quest=Q task=T subtask=S"})
    {
        SCOPED_TRACE(cmd);
        const Ptr<Conditions::Condition> condition = Conditions::Condition::CreateConditionFromString(cmd);
        Story::ActionReader writer;
        condition->Write(writer);
        Story::ActionReader reader;
        reader.SetText(writer.GetText());
        const Ptr<Conditions::Condition> back = reader.ReadCondition();
        ASSERT_TRUE(back.isvalid()) << reader.GetFailure().Get();
        Story::ActionReader again;
        back->Write(again);
        // Conditions have no getters used here, so the ids are compared through the text written a
        // second time.
        EXPECT_STREQ(writer.GetText().Get(), again.GetText().Get());
    }
}
}
