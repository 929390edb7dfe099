// Every action class, saved while it waits in a running sequence inside the whole game: the game's
// program opened on the built sample in the cottage, with every manager a level of the game has
// (quests, counters, dialogs, inventory, camera, cut-scenes, sounds, cursors...). The sequence
// [WaitAction 1 s, X] runs on the hidden entity the story's scripts run on; it is saved during
// the wait and read back, as a save and a load carry it. The action read back writes the same
// record, answers its validation as the one saved did, and the sequence then runs to its end
// without stopping the program. The rows are pendingtexts.h's.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "actions/sequenceaction.h"
#include "application/statehandler.h"
#include "code/application/vekapptest.h"
#include "foundation/factory.h"
#include "game/gametimesource.h"
#include "game/guitimesource.h"
#include "game/inputtimesource.h"
#include "game/server.h"
#include "game/systemtimesource.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/entitymanager.h"
#include "managers/player/vekpcmanager.h"
#include "managers/player/waypointmanager.h"
#include "managers/story/actionmanager.h"
#include "pendingtexts.h"
#include "physics/server.h"

namespace
{

using pendingsave::Validation;
using pendingsave::Written;

class PendingActionGameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        this->app = apptest::MakeAppInTemporaryHome("pend");
        this->words = {"brinholt", "-level", this->Level()};
        this->app->SetCmdLineArgs(zCmdLineArgs(int(this->words.size()), this->words.data()));
        ASSERT_TRUE(this->app->Open());
        // one pass of the main loop enters the game in the cottage
        Application::StateHandler* handler = this->app->FindStateHandlerByName(this->app->GetCurrentState());
        ASSERT_NE(nullptr, handler);
        handler->OnFrame();
        this->app->OnFrame();
        ASSERT_STREQ("Game", this->app->GetCurrentState().Get());
        ASSERT_TRUE(Managers::ActionManager::HasInstance());
    }
    void TearDown() override { apptest::CloseAndDelete(this->app); }
    virtual const char* Level() const { return "cottage"; }
    // a frame of the game the seconds after the last: every clock and the physics go on by them
    // (the fades count input and interface time) and the game's managers step
    static void Advance(double seconds)
    {
        Game::TimeSource* clocks[] = {Game::SystemTimeSource::Instance(), Game::GameTimeSource::Instance(),
                                      Game::InputTimeSource::Instance(), Game::GuiTimeSource::Instance()};
        for (Game::TimeSource* clock : clocks)
        {
            // the clock's own part, without what the system clock does besides for the servers
            clock->Game::TimeSource::UpdateTime(seconds);
        }
        Physics::Server* physics = Physics::Server::Instance();
        physics->SetTime(physics->GetTime() + seconds);
        Game::Server::Instance()->OnFrame();
    }

    void RunRows(const std::set<std::string>& classes);

    apptest::TestVekApp* app = nullptr;
    std::vector<const char*> words;
};

// Each row of the classes waits in the sequence on the story's hidden entity, comes back from
// the save as it went, and runs after the load.
void PendingActionGameTest::RunRows(const std::set<std::string>& classes)
{
    Foundation::Factory* factory = Foundation::Factory::Instance();
    Game::Entity* dummy = Managers::ActionManager::Instance()->GetActionDummy();
    ASSERT_NE(nullptr, dummy);
    Game::Entity* pc = Managers::VekPcManager::Instance()->GetPcEntity();
    ASSERT_NE(nullptr, pc);
    for (const std::string& name : classes)
    {
        Game::Entity* runner = pendingsave::RunOnABeing.count(name) ? pc : dummy;
        const std::string className = "Actions::" + name;
        SCOPED_TRACE(className);
        // a stop names the class it happened with
        fprintf(stderr, "pending save in the game: %s\n", className.c_str());
        const Foundation::Rtti* rtti = factory->FindClass(className.c_str());
        ASSERT_NE(nullptr, rtti);
        Managers::VekCutsceneManager* cutscenes = Managers::VekCutsceneManager::Instance();
        if (pendingsave::RunInACutscene.count(name))
        {
            cutscenes->StartCutscene(pendingsave::SampleCutscene, true);
            ASSERT_TRUE(cutscenes->IsCutscenePlaying());
        }
        Ptr<Actions::Action> pending = pendingsave::MakeRow(name);
        ASSERT_TRUE(pending.isvalid()) << "the class has a row";
        const std::string validation = Validation(pending);
        EXPECT_EQ("valid", validation) << "the row's text is sound";

        Ptr<Actions::SequenceAction> loaded = pendingsave::SavedMidWaitAndRead(pending, runner, Advance);
        ASSERT_TRUE(loaded.isvalid());
        Actions::Action* child = loaded->GetActions()[1];
        if (pendingsave::CannotWait.count(name))
        {
            EXPECT_FALSE(child->IsInstanceOf(*rtti)) << pendingsave::CannotWait.at(name);
        }
        else
        {
            EXPECT_TRUE(child->IsInstanceOf(*rtti));
            EXPECT_EQ(validation, Validation(child)) << "what the action needs came back with it";
        }

        // the load goes on: the wait ends and the pending action runs, within half a minute (a
        // walk along a path takes its time; frames short enough for the physics to keep the
        // walker on the ground)
        bool running = true;
        for (int frame = 0; running && (frame < 600); frame++)
        {
            Advance(0.05);
            running = loaded->Trigger();
        }
        EXPECT_FALSE(running) << "the sequence ends";
        if (cutscenes->IsCutscenePlaying())
        {
            cutscenes->FinishCutscene();
        }
    }
}
}

namespace
{
class PendingActionGardenTest : public PendingActionGameTest
{
protected:
    const char* Level() const override { return "garden"; }
};

// Every registered class but the garden's, in the cottage where the game starts.
TEST_F(PendingActionGameTest, APendingActionOfEveryClassComesBackFromASaveAndRuns)
{
    std::set<std::string> classes = pendingsave::RegisteredActionClasses();
    for (const std::string& name : pendingsave::RunInTheGarden)
    {
        classes.erase(name);
    }
    this->RunRows(classes);
}

// The classes whose rows name what the garden has, in the garden.
TEST_F(PendingActionGardenTest, APendingActionOfAGardenClassComesBackFromASaveAndRuns)
{
    // the level's waypoints joined their path as they came (their waypoint property)
    Managers::WaypointManager* waypoints = Managers::WaypointManager::Instance();
    ASSERT_EQ(3, waypoints->GetNumWaypoints("MaraRound"));
    this->RunRows(pendingsave::RunInTheGarden);
}
}
