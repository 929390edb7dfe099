// The game's quest manager on the entity tests' small world with story tables: the entities that
// tasks name hear of their quest's changes, sub-tasks first.
#include "managers/story/vekquestmanager.h"

#include <gtest/gtest.h>

#include "code/actions/gameworld.h"
#include "msg/story/notifyontaskstatechanged.h"
#include "pelluvia/story/storytablesfixture.h"
#include "storytestclasses.h"
#include "ui/vekquestlogui.h"

namespace
{
using Strings = std::vector<std::string>;
using storytablestest::TaskRow;

// notes "<entity name> <task id>" for every notification
class NotedProperty : public Game::Property
{
public:
    // Registers the message before handing the property out. The log is borrowed: it belongs to
    // the fixture and has to outlive the property, which writes to it without a null check.
    static NotedProperty* Make(Strings* log)
    {
        NotedProperty* prop = new NotedProperty;
        prop->log = log;
        prop->SetupAcceptedMessages();
        return prop;
    }
    void SetupAcceptedMessages() override
    {
        this->RegisterMessage(Message::NotifyOnTaskStateChanged::Id);
        Game::Property::SetupAcceptedMessages();
    }
    // One entry per message, in order of arrival; for the sub-task "Shed" with target "Beta" the
    // entry reads "Beta Shed". Other messages are dropped, not passed to the base class.
    void HandleMessage(Message::Msg* msg) override
    {
        if (msg->CheckId(Message::NotifyOnTaskStateChanged::Id))
        {
            Story::Task* task = static_cast<Message::NotifyOnTaskStateChanged*>(msg)->GetTask();
            this->log->push_back(std::string(this->GetEntity()->GetString(Attr::Name).Get()) + " " +
                                 task->GetId().Get());
        }
    }
    Strings* log = nullptr;
};

// Stands in for the real quest log: it starts open, so that a close by the manager shows, and
// keeps the ids of the quests it is told of.
class OpenQuestLog : public UI::QuestLogUserInterface
{
public:
    void Close() override { this->open = false; }
    bool IsOpen() override { return this->open; }
    void OnTaskChanged(Story::Task* quest) override { this->changed.push_back(quest->GetId().Get()); }
    bool open = true;
    Strings changed;
};

class VekQuestManagerTest : public gametest::GameWorldTest
{
protected:
    void AddTables(std::vector<std::string>& statements) override
    {
        for (const std::string& statement : storytablestest::TaskTableStatements())
        {
            statements.push_back(statement);
        }
        // Home: Yard (target Alpha) -> Shed (target Beta); Gate (target Nobody); Well (no target)
        statements.push_back(TaskRow(1, "Home", 0, "unlocked", 0, 0, 900, 900, ""));
        // The third argument is the number of the parent's row: Yard, Gate and Well hang under
        // Home (1), Shed under Yard (2). The 900 in the rows matches the guid of the condition
        // inserted below.
        statements.push_back(TaskRow(2, "Yard", 1, "unlocked", 0, 0, 900, 900, "Alpha"));
        statements.push_back(TaskRow(3, "Shed", 2, "unlocked", 0, 0, 900, 900, "Beta"));
        // No entity of this name is put into the world, so the row covers a target that cannot be
        // told.
        statements.push_back(TaskRow(4, "Gate", 1, "unlocked", 0, 0, 900, 900, "Nobody"));
        statements.push_back(TaskRow(5, "Well", 1, "unlocked", 0, 0, 900, 900, ""));
        // none of them closes by itself
        statements.push_back("INSERT INTO _Story_TaskCloseConditions VALUES (" + storytablestest::GuidLiteral(900) +
                             ", " + storytablestest::GuidLiteral(900) + ", 'Atom', 'TestSwitch name=never')");
    }
    // The entities and the quest log have to be there before OnActivate: a manager activated
    // without a log makes the game's own one. Both properties write to one list, which keeps the
    // order across the two entities.
    void SetUp() override
    {
        gametest::GameWorldTest::SetUp();
        this->Named("Alpha", {NotedProperty::Make(&this->heard)});
        this->Named("Beta", {NotedProperty::Make(&this->heard)});
        this->manager = Managers::VekQuestManager::Create();
        this->questLog = new OpenQuestLog;
        this->manager->SetQuestLogUserInterface(this->questLog);
        this->manager->OnActivate();
    }
    // Some tests leave the manager inactive, hence the check before deactivating. The manager goes
    // before the world it works on.
    void TearDown() override
    {
        if (this->manager->IsActive())
        {
            this->manager->OnDeactivate();
        }
        this->manager = 0;
        gametest::GameWorldTest::TearDown();
    }

    Ptr<Managers::VekQuestManager> manager;
    Ptr<OpenQuestLog> questLog;
    Strings heard;
};

TEST_F(VekQuestManagerTest, TheNamedEntitiesHearOfAChangeSubTasksFirstThenTheQuestLog)
{
    // the states read at activation count as changes once
    this->manager->OnFrame();
    EXPECT_EQ((Strings{"Beta Shed", "Alpha Yard"}), this->heard);
    // Both lists are emptied, since the first frame after activation has already reported the
    // quest as changed.
    this->heard.clear();
    this->questLog->changed.clear();
    this->manager->OnFrame();
    EXPECT_TRUE(this->heard.empty());
    Story::Task* home = this->manager->GetQuest("Home");
    ASSERT_EQ(3, home->GetSubTasks().Size());
    // Closing one of Home's three direct sub-tasks marks the quest as a whole: Beta and Alpha both
    // hear again, the deeper Shed before Yard.
    home->GetSubTasks()[2]->Close();
    this->manager->OnFrame();
    EXPECT_EQ((Strings{"Beta Shed", "Alpha Yard"}), this->heard);
    // The log gets the quest itself, once, and not the sub-task that was closed.
    EXPECT_EQ((Strings{"Home"}), this->questLog->changed);
    EXPECT_FALSE(this->manager->GetQuest("Home")->HasChanged());
    this->heard.clear();
    this->manager->OnFrame();
    EXPECT_TRUE(this->heard.empty());
}

TEST_F(VekQuestManagerTest, DeactivationClosesAnOpenQuestLogFirst)
{
    this->manager->OnDeactivate();
    EXPECT_FALSE(this->questLog->open);
    EXPECT_FALSE(this->manager->QuestsLoaded());
}

TEST_F(VekQuestManagerTest, WithoutALogAssignedActivationMakesTheGamesOwnWhichDeactivationClosesAndDrops)
{
    // SetUp has activated the manager with the test's log, so it has to be stopped and the log
    // taken away before an activation can make its own.
    this->manager->OnDeactivate();
    this->manager->SetQuestLogUserInterface(0);
    this->manager->OnActivate();
    ASSERT_TRUE(UI::VekQuestLogUI::HasInstance());
    // A plain pointer on purpose: a counted one would keep the log alive past the deactivation,
    // and the last check would fail.
    UI::VekQuestLogUI* questLog = UI::VekQuestLogUI::Instance();
    EXPECT_EQ(questLog, this->manager->GetQuestLogUserInterface());
    questLog->Open();
    EXPECT_TRUE(questLog->IsOpen());
    this->manager->OnDeactivate();
    EXPECT_FALSE(UI::VekQuestLogUI::HasInstance());
}
}
