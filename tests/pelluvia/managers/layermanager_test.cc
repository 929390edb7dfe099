// The layer manager without a world: the list read from the current level's row, changes
// and their dirty mark, the save that writes the list back only after a change, and applying
// inside and outside the game state.
#include "managers/layermanager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "application/app.h"
#include "application/gamestatehandler.h"
#include "attr/frameworkattributes.h"
#include "db2/database.h"
#include "db2/reader.h"
#include "game/server.h"
#include "managers/globalattrsmanager.h"
#include "managers/setupmanager.h"
#include "pelluvia/db2/serverfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Strings = std::vector<std::string>;

// A game state that builds no world: only its class and name matter to the layer manager.
class IdleGameState : public Application::GameStateHandler
{
public:
    void OnStateEnter(const zString&) override {}
    void OnStateLeave(const zString&) override {}
};

// A current game whose level table holds the cottage (no layers), the orchard (the high ones)
// and the attic (a NULL list); the game server with the globals, set-up and layer managers.
class LayerManagerTest : public db2test::ServerTest
{
protected:
    void SetUp() override
    {
        db2test::ServerTest::SetUp();
        // the world and the profiles start from nothing, whatever a process before (a death
        // test's child among them) left in these folders
        std::filesystem::remove(Native("export:db/world.db4"));
        std::filesystem::remove_all(Native("user:"));
        RunOn(Native("export:db/world.db4"),
              {"CREATE TABLE '_Instance_Levels' (\"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE, \"Id\" TEXT, "
               "\"Name\" TEXT, \"_Layers\" TEXT)",
               "INSERT INTO _Instance_Levels VALUES (X'0A000000000000000000000000000001', 'cottage', 'The Cottage', ''), "
               "(X'0A000000000000000000000000000002', 'orchard', 'The Orchard', 'High;UltraHigh'), (X'0A000000000000000000000000000003', 'attic', 'The Attic', NULL)"});
        ASSERT_TRUE(this->server->NewGame(this->profile));
        this->gameServer = Game::Server::Create();
        this->gameServer->Open();
        this->globals = Managers::GlobalAttrsManager::Create();
        this->setup = Managers::SetupManager::Create();
        this->layers = Managers::LayerManager::Create();
        this->gameServer->AttachManager(this->globals);
        this->gameServer->AttachManager(this->setup);
        this->gameServer->AttachManager(this->layers);
    }
    void TearDown() override
    {
        delete this->app;
        this->app = nullptr;
        this->gameServer->Close();
        this->gameServer = 0;
        this->layers = 0;
        this->setup = 0;
        this->globals = 0;
        db2test::ServerTest::TearDown();
    }
    // the layer manager's part of the game server's load pass for the level
    void LoadLevel(const char* level)
    {
        this->setup->SetCurrentLevel(level);
        this->layers->OnLoad();
    }
    Strings Active() const
    {
        Strings names;
        for (int i = 0; i < this->layers->GetActiveLayers().Size(); i++)
        {
            names.push_back(this->layers->GetActiveLayers()[i].Get());
        }
        return names;
    }
    // "Id:Name:_Layers" of every level row as stored, in "Guid" order
    Strings StoredLevels() const
    {
        Ptr<Db2::Reader> reader = Db2::Reader::Create();
        reader->SetTableName("_Instance_Levels");
        EXPECT_TRUE(reader->Open());
        Strings rows;
        for (int i = 0; i < reader->GetNumRows(); i++)
        {
            reader->SetToRow(i);
            rows.push_back(std::string(reader->GetString(Attr::Id).Get()) + ":" + reader->GetString(Attr::Name).Get() +
                           ":" + reader->GetString(Attr::Layers_).Get());
        }
        reader->Close();
        return rows;
    }
    // an application whose current state is the state given
    void EnterState(Application::StateHandler* state)
    {
        this->app = new Application::App();
        this->app->AddStateHandler(state);
        this->app->SetState(state->GetName());
    }

    Application::App* app = nullptr;
    Ptr<Game::Server> gameServer;
    Ptr<Managers::GlobalAttrsManager> globals;
    Ptr<Managers::SetupManager> setup;
    Ptr<Managers::LayerManager> layers;
};
}

TEST_F(LayerManagerTest, LoadingReadsTheListOfTheCurrentLevelsRow)
{
    struct Case
    {
        const char* level;
        Strings layers;
    };
    for (const Case& c : {Case{"orchard", {"High", "UltraHigh"}}, Case{"cottage", {}}, Case{"attic", {}},
                          // a level without a row loads the rows of no layer only
                          Case{"cellar", {}}})
    {
        SCOPED_TRACE(c.level);
        this->layers->ActivateLayer("Leftover");
        this->LoadLevel(c.level);
        EXPECT_EQ(c.layers, this->Active());
        EXPECT_FALSE(this->layers->IsDirty());
    }
}

TEST_F(LayerManagerTest, AGameWithoutTheLevelTableHasNoLayers)
{
    this->server->GetDatabase()->DeleteTable("_Instance_Levels");
    this->LoadLevel("orchard");
    EXPECT_TRUE(this->Active().empty());
}

TEST_F(LayerManagerTest, OnlyAChangeOfTheListMarksItChanged)
{
    this->LoadLevel("orchard");
    struct Step
    {
        bool activate;
        const char* name;
        Strings layers;
        bool dirty;
    };
    for (const Step& step : {Step{true, "High", {"High", "UltraHigh"}, false},
                             Step{false, "Low", {"High", "UltraHigh"}, false},
                             Step{true, "Low", {"High", "UltraHigh", "Low"}, true},
                             Step{false, "High", {"UltraHigh", "Low"}, true},
                             // an absent name leaves the mark as it was, set or not
                             Step{false, "Medium", {"UltraHigh", "Low"}, true}})
    {
        SCOPED_TRACE(std::string(step.activate ? "activate " : "deactivate ") + step.name);
        if (step.activate)
        {
            this->layers->ActivateLayer(step.name);
        }
        else
        {
            this->layers->DeactivateLayer(step.name);
        }
        EXPECT_EQ(step.layers, this->Active());
        EXPECT_EQ(step.dirty, this->layers->IsDirty());
    }
    EXPECT_TRUE(this->layers->IsLayerActive("Low"));
    EXPECT_FALSE(this->layers->IsLayerActive("High"));
}

TEST_F(LayerManagerTest, SavingWithoutAChangeWritesNothing)
{
    this->LoadLevel("cottage");
    // a value only the file has: a write of the manager's list would replace it
    RunOn(Native(this->profile->GetDatabasePath()), {"UPDATE _Instance_Levels SET _Layers = 'Other' WHERE Id = 'cottage'"});
    this->gameServer->Save();
    EXPECT_EQ((Strings{"cottage:The Cottage:Other", "orchard:The Orchard:High;UltraHigh", "attic:The Attic:"}),
              this->StoredLevels());
}

TEST_F(LayerManagerTest, SavingAfterAChangeWritesTheJoinedListIntoTheLevelsRowOnly)
{
    this->LoadLevel("cottage");
    this->layers->ActivateLayer("High");
    this->layers->ActivateLayer("UltraHigh");
    this->gameServer->Save();
    EXPECT_FALSE(this->layers->IsDirty());
    EXPECT_EQ((Strings{"cottage:The Cottage:High;UltraHigh", "orchard:The Orchard:High;UltraHigh", "attic:The Attic:"}),
              this->StoredLevels());

    // the list read back is the list written; emptied, it is written empty
    this->LoadLevel("cottage");
    EXPECT_EQ((Strings{"High", "UltraHigh"}), this->Active());
    this->layers->DeactivateLayer("High");
    this->layers->DeactivateLayer("UltraHigh");
    this->gameServer->Save();
    EXPECT_EQ("cottage:The Cottage:", this->StoredLevels()[0]);
}

TEST_F(LayerManagerTest, ALevelWithoutARowGetsNoneMadeUpForItsList)
{
    for (const char* level : {"cellar", ""})
    {
        SCOPED_TRACE(level);
        this->LoadLevel(level);
        this->layers->ActivateLayer("High");
        this->gameServer->Save();
        EXPECT_FALSE(this->layers->IsDirty());
        EXPECT_EQ((Strings{"cottage:The Cottage:", "orchard:The Orchard:High;UltraHigh", "attic:The Attic:"}),
                  this->StoredLevels());
    }
}

TEST_F(LayerManagerTest, ALayerNeedsAName)
{
    EXPECT_ENGINE_DEATH(this->layers->ActivateLayer(""), testenv::EscapeRegex("layerName.IsValid()"));
}

TEST_F(LayerManagerTest, ApplyingOutsideTheGameStateKeepsTheChangePending)
{
    this->LoadLevel("orchard");
    this->layers->ActivateLayer("Low");
    // no application at all, then a menu
    this->layers->ApplyLayers();
    Ptr<Application::StateHandler> menu = Application::StateHandler::Create();
    menu->SetName("Menu");
    this->EnterState(menu);
    this->layers->ApplyLayers();
    EXPECT_STREQ("", this->app->GetRequestedState().Get());
    EXPECT_TRUE(this->layers->IsDirty());
}

TEST_F(LayerManagerTest, ApplyingInTheGameStateAsksForItAgainInLevelMode)
{
    this->LoadLevel("orchard");
    Ptr<IdleGameState> game = new IdleGameState();
    game->SetName("Game");
    this->EnterState(game);

    // nothing changed: nothing to reload
    this->layers->ApplyLayers();
    EXPECT_STREQ("", this->app->GetRequestedState().Get());
    EXPECT_EQ(Application::GameStateHandler::EmptyWorld, game->GetSetupMode());

    this->layers->ActivateLayer("Low");
    this->layers->ApplyLayers();
    EXPECT_STREQ("Game", this->app->GetRequestedState().Get());
    EXPECT_EQ(Application::GameStateHandler::LoadLevel, game->GetSetupMode());
    EXPECT_STREQ("orchard", game->GetLevelName().Get());
    // the change is written with the save of the leaving world, not before
    EXPECT_TRUE(this->layers->IsDirty());
}
