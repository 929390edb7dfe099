// The sample garden over the whole engine and the built data folder, with the game's world state
// actions: the story's text that opens the garden gate switches it open and takes its blockade
// off the navigation map, so that a walk leads through the gateway, also in a game saved
// through the game's save slots and loaded again.
#include <gtest/gtest.h>

#include <string>

#include "actions/states/changestate.h"
#include "attr/frameworkattributes.h"
#include "game/gametimesource.h"
#include "gamestateworld.h"
#include "managers/location/veksavegamemanager.h"
#include "navigation/path3d.h"
#include "properties/stateproperty.h"
#include "navigation/server.h"
#include "recordingconsole.h"
#include "story/action.h"
#include "story/actionreader.h"

using gamestatetest::GameStateWorldTest;

namespace
{
// the text the story opens the gate with
const char* const OpenTheGate = "ChangeState entity=GardenGate state=open;DeactivateBlockade objectName=GardenGate";

// inside the fence, on the gravel path, and outside beyond the gate (at (0, 0, 3.8))
const vector3 OnThePath(0.0f, 0.0f, 1.5f);
const vector3 BeyondTheGate(0.0f, 0.0f, 6.0f);

class SampleGardenGlTest : public GameStateWorldTest
{
protected:
    void SetUp() override
    {
        GameStateWorldTest::SetUp();
        if (this->HasFatalFailure())
        {
            return;
        }
        this->gameTime = Game::GameTimeSource::Create();
        this->gameTime->UpdateTime(0.0);
        this->console = new gametest::RecordingConsole;
        this->slots = Managers::VekSaveGameManager::Create();
        this->app->SetState("Game");
    }
    void TearDown() override
    {
        GameStateWorldTest::TearDown();
        this->slots = 0;
        this->console = 0;
        this->gameTime = 0;
    }
    Game::Entity* Gate() const
    {
        for (Game::Entity* entity : this->entities->GetEntities())
        {
            if (entity->HasAttr(Attr::Name) && (entity->GetString(Attr::Name) == "GardenGate"))
            {
                return entity;
            }
        }
        return nullptr;
    }
    // the story's list as the story keeps it: made from its text, then saved and read back
    // through the token text, and run one action after the other
    static void RunStoryText(const char* text)
    {
        zArray<Ptr<Actions::Action>> actions = Actions::Action::CreateActionListFromString(text);
        ASSERT_EQ(2, actions.Size());
        for (int i = 0; i < actions.Size(); i++)
        {
            Story::ActionReader writer;
            actions[i]->Write(writer);
            Story::ActionReader reader;
            reader.SetText(writer.GetText());
            Ptr<Actions::Action> read = reader.ReadAction();
            ASSERT_TRUE(read.isvalid()) << reader.GetFailure().Get();
            read->Execute();
        }
    }
    // the searched path from the gravel path to beyond the gate, after at most a few frames
    static Ptr<Navigation::Path3D> Walk()
    {
        Ptr<Navigation::Path3D> path = Navigation::Server::Instance()->FindPath(OnThePath, BeyondTheGate);
        for (int frame = 0; (frame < 100) && !path->IsCompleted(); frame++)
        {
            Navigation::Server::Instance()->OnBeginFrame();
        }
        EXPECT_TRUE(path->IsCompleted());
        return path;
    }
    // a corner of the path lies in the gateway, between its posts
    static bool ThroughTheGateway(const Navigation::Path3D* path)
    {
        const zArray<vector3>& points = path->GetPoints();
        for (int i = 0; i < points.Size(); i++)
        {
            if ((fabsf(points[i].x) < 1.0f) && (fabsf(points[i].z - 3.8f) < 1.0f))
            {
                return true;
            }
        }
        return false;
    }
    void Frame(double frameTime)
    {
        this->gameTime->UpdateTime(frameTime);
        this->physics->SetTime(this->physics->GetTime() + frameTime);
        this->entities->OnFrame();
    }

    Ptr<Game::GameTimeSource> gameTime;
    Ptr<gametest::RecordingConsole> console;
    Ptr<Managers::VekSaveGameManager> slots;
};

TEST_F(SampleGardenGlTest, TheStorysTextOpensTheGateAndAWalkLeadsThroughTheGatewayAlsoAfterLoading)
{
    // a new game in the garden, where the gate stands in the gateway
    this->saveGames->SetStartLevelOverride("garden");
    ASSERT_TRUE(this->saveGames->NewGame());
    gamestatetest::LeaveWorld();
    ASSERT_TRUE(this->saveGames->ContinueGame());
    Game::Entity* gate = this->Gate();
    ASSERT_NE(nullptr, gate);
    ASSERT_NE(nullptr, Navigation::Server::Instance()->GetMap());
    EXPECT_FALSE(ThroughTheGateway(Walk())) << "the shut gate blocks the way";

    RunStoryText(OpenTheGate);
    this->Frame(1.0);
    this->Frame(0.6);
    EXPECT_STREQ("open", gate->GetString(Attr::State).Get());
    Ptr<Navigation::Path3D> open = Walk();
    EXPECT_TRUE(ThroughTheGateway(open));
    EXPECT_GT(open->CountSegments(), 1);

    // saved through the game's slots, as the save screen saves, after its screenshot of the
    // garden from the level's camera
    this->slots->TakeScreenshot();
    EXPECT_TRUE(this->slots->ScreenshotExists());
    ASSERT_TRUE(this->slots->SaveGame("gate.bh"));
    EXPECT_FALSE(this->slots->ScreenshotExists()) << "the temporary screenshot goes with the save";
    gamestatetest::LeaveWorld();
    ASSERT_TRUE(this->saveGames->LoadGame("gate.bh"));
    gate = this->Gate();
    ASSERT_NE(nullptr, gate);
    EXPECT_STREQ("open", gate->GetString(Attr::State).Get());
    EXPECT_FALSE(gate->GetBool(Attr::BlockadeIsActive));
    EXPECT_TRUE(ThroughTheGateway(Walk())) << "the loaded game keeps the way open";
}
}

namespace
{
// The gate saved within its opening opens after the load: the story that waits for it open can go
// on ("Open the garden gate" closes).
TEST_F(SampleGardenGlTest, AGateSavedWhileItOpensIsOpenSoonAfterTheLoad)
{
    this->saveGames->SetStartLevelOverride("garden");
    ASSERT_TRUE(this->saveGames->NewGame());
    gamestatetest::LeaveWorld();
    ASSERT_TRUE(this->saveGames->ContinueGame());
    Game::Entity* gate = this->Gate();
    ASSERT_NE(nullptr, gate);

    RunStoryText(OpenTheGate);
    this->Frame(0.5);
    const std::string opening = gate->GetString(Attr::State).Get();
    ASSERT_NE("open", opening) << "the gate is still on its way";
    this->slots->TakeScreenshot();
    ASSERT_TRUE(this->slots->SaveGame("opening.bh"));
    gamestatetest::LeaveWorld();

    ASSERT_TRUE(this->saveGames->LoadGame("opening.bh"));
    gate = this->Gate();
    ASSERT_NE(nullptr, gate);
    EXPECT_EQ(opening, gate->GetString(Attr::State).Get()) << "loaded on its way";
    this->Frame(0.5);
    this->Frame(0.6);
    EXPECT_STREQ("open", gate->GetString(Attr::State).Get()) << "the rest of the opening has run";
}
}
