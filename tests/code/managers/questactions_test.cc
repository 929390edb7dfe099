// Closing tasks and sub-tasks of quests by action, over story tables made by the test.
#include <gtest/gtest.h>

#include "managers/questmanager.h"
#include "pelluvia/story/storytablesfixture.h"
#include "code/actions/recordingconsole.h"
#include "code/managers/closedquestlog.h"
#include "storytestclasses.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Strings = std::vector<std::string>;
using Story::Task;
using questtest::ClosedQuestLog;
using storytest::RecordAction;

// Commands are run as text against a small story, and the outcome is read in three places: the
// task states in the quest manager, the tags that the close actions leave in
// RecordAction::executed, and the lines on the recording console. The story tables must be filled
// before the manager is activated, because it reads the quests from them then. The depth at which
// a task is found, and whether its quest has read its tasks, decide what each command does.
class QuestActionTest : public storytablestest::StoryTablesTest
{
protected:
    void SetUp() override
    {
        storytablestest::StoryTablesTest::SetUp();
        this->console = new gametest::RecordingConsole;
        // Home (unlocked): Yard -> Shed -> Box; Garden (locked): Gate -> Hinge, Hinge (both unlocked,
        // as a save ahead of its quest may hold them). Every task closes with a record of its id.
        this->AddTask(1, "Home", 0, "unlocked");
        // The arguments are the number for the GUID, the id, the parent's number (0 for a quest)
        // and the saved state. Ids may repeat, as Gate and Hinge do below; numbers may not.
        this->AddTask(2, "Yard", 1, "unlocked");
        this->AddTask(3, "Shed", 2, "unlocked");
        this->AddTask(4, "Box", 3, "unlocked");
        this->AddTask(10, "Garden", 0, "locked");
        this->AddTask(11, "Gate", 10, "unlocked");
        this->AddTask(12, "Hinge", 11, "unlocked");
        this->AddTask(13, "Hinge", 11, "unlocked");
        this->AddTask(14, "Gate", 10, "unlocked");
        this->AddTask(15, "Hinge", 14, "unlocked");
        // Garden's own number, 10, is left out, so closing that quest would leave no record.
        for (int task : {1, 2, 3, 4, 11, 12, 13, 14, 15})
        {
            this->AddActions("_Story_TaskCloseActions", task, "TestRecord tag=" + std::to_string(task));
        }
        this->manager = Managers::QuestManager::Create();
        this->manager->SetQuestLogUserInterface(new ClosedQuestLog);
        this->manager->OnActivate();
    }
    void TearDown() override
    {
        // Deactivated while the manager and the tables it was read from are still there; the base
        // class goes last.
        this->manager->OnDeactivate();
        this->manager = 0;
        this->console = 0;
        storytablestest::StoryTablesTest::TearDown();
    }
    void Run(const char* cmd)
    {
        // the new action is the caller's: held here so it goes once it ran
        const Ptr<Actions::Action> action = Actions::Action::CreateActionFromString(cmd);
        action->Execute();
    }

    Ptr<Managers::QuestManager> manager;
    Ptr<gametest::RecordingConsole> console;
};

TEST_F(QuestActionTest, CloseTaskClosesAGrandchildButNotAGreatGrandchild)
{
    // The search goes two levels down: Yard is a child of Home and Shed a grandchild, but Box lies
    // one level deeper. Not being found, it stays Unlocked and no line is printed.
    this->Run("CloseTask quest=Home task=Box");
    EXPECT_TRUE(this->console->lines.empty());
    EXPECT_EQ(Task::Unlocked, this->manager->FindTask(G(4))->GetState());
    this->Run("CloseTask quest=Home task=Shed");
    EXPECT_EQ(Task::Closed, this->manager->FindTask(G(3))->GetState());
    this->Run("CloseTask quest=Home task=Yard");
    EXPECT_EQ(Task::Closed, this->manager->FindTask(G(2))->GetState());
    // The records come in the order of closing, Shed (3) before Yard (2).
    EXPECT_EQ((Strings{"3", "2"}), RecordAction::executed);
    EXPECT_EQ((Strings{"CloseTask quest=Home task=Shed", "CloseTask quest=Home task=Yard"}), this->console->lines);
    // found but no longer Unlocked: nothing closes, the line is printed all the same
    this->Run("CloseTask quest=Home task=Yard");
    EXPECT_EQ((Strings{"3", "2"}), RecordAction::executed);
    EXPECT_EQ(3, static_cast<int>(this->console->lines.size()));
}

TEST_F(QuestActionTest, OnALockedQuestCloseTaskOnlyPrintsWhileCloseSubTaskReadsAndClosesEveryMatch)
{
    this->Run("CloseTask quest=Garden task=Hinge");
    EXPECT_EQ((Strings{"Can't CloseTask quest=Garden task=Hinge, Tasks are not Loaded, the quest my be locked or "
                       "closed"}),
              this->console->lines);
    // CloseTask did not read the quest's child list, which is why it could only print.
    EXPECT_FALSE(this->manager->GetQuest("Garden")->AreSubTasksLoaded());
    this->console->lines.clear();

    // Two tasks are called Gate, 11 and 14. The search stops at 11 and closes both its Hinges, 12
    // and 13, with one line for each; 15, under 14, is not reached.
    this->Run("CloseSubTask quest=Garden task=Gate subtask=Hinge");
    EXPECT_EQ(Task::Locked, this->manager->GetQuest("Garden")->GetState());
    EXPECT_EQ(Task::Closed, this->manager->FindTask(G(12))->GetState());
    EXPECT_EQ(Task::Closed, this->manager->FindTask(G(13))->GetState());
    // only the first task of the id is searched
    EXPECT_EQ(Task::Unlocked, this->manager->FindTask(G(15))->GetState());
    EXPECT_EQ((Strings{"12", "13"}), RecordAction::executed);
    EXPECT_EQ((Strings{"CloseSubTask quest=Garden task=Gate subtask=Hinge",
                       "CloseSubTask quest=Garden task=Gate subtask=Hinge"}),
              this->console->lines);

    this->console->lines.clear();
    // A missing sub-task and a missing task are both passed over silently, unlike a missing quest.
    this->Run("CloseSubTask quest=Garden task=Gate subtask=Nothing");
    this->Run("CloseSubTask quest=Garden task=Nothing subtask=Hinge");
    EXPECT_TRUE(this->console->lines.empty());
}

TEST_F(QuestActionTest, AnUnknownQuestStops)
{
    // The pattern is a regular expression matched against the failed check's text, hence the
    // escaped brackets.
    EXPECT_ENGINE_DEATH(this->Run("CloseTask quest=Nobody task=Yard"), "quest.isvalid\\(\\)");
    EXPECT_ENGINE_DEATH(this->Run("CloseSubTask quest=Nobody task=Yard subtask=Shed"), "quest.isvalid\\(\\)");
}
}
