// Applying layers over the whole engine and the sample world: the game state is entered again
// for the same level in set-up mode 3, and the level loads the rows of the new layers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attr/frameworkattributes.h"
#include "db2/reader.h"
#include "gamestateworld.h"

using gamestatetest::GameStateWorldTest;
using gamestatetest::RecordingGameState;

namespace
{
using Strings = std::vector<std::string>;

class LayerManagerGlTest : public GameStateWorldTest
{
protected:
    // "_Layers" of the level's row as stored in the current game
    static std::string StoredLayers(const char* level)
    {
        Ptr<Db2::Reader> reader = Db2::Reader::Create();
        reader->SetTableName("_Instance_Levels");
        reader->AddFilterAttribute(Attr::Attribute(Attr::Id, level));
        EXPECT_TRUE(reader->Open());
        EXPECT_EQ(1, reader->GetNumRows());
        reader->SetToRow(0);
        const std::string layers = reader->GetString(Attr::Layers_).Get();
        reader->Close();
        return layers;
    }
    Strings ActiveLayers() const
    {
        Strings names;
        for (int i = 0; i < this->layers->GetActiveLayers().Size(); i++)
        {
            names.push_back(this->layers->GetActiveLayers()[i].Get());
        }
        return names;
    }
};
}

TEST_F(LayerManagerGlTest, ApplyingReentersTheGameStateForTheLevelWithTheRowsOfTheNewLayers)
{
    Strings idsAfterFirstApply;
    Strings idsAfterSecondApply;
    std::string storedAfterFirstApply;
    RecordingGameState* state = this->gameState;
    // the orchard starts with High and UltraHigh: the lamp ("Low;High") and the can of no layer
    state->frames = {
        [&] {
            EXPECT_EQ((Strings{"High", "UltraHigh"}), this->ActiveLayers());
            EXPECT_EQ((Strings{"lamp", "orchard", "watering_can"}), this->EntityIds());
            this->layers->DeactivateLayer("High");
            this->layers->DeactivateLayer("UltraHigh");
            this->layers->ActivateLayer("Low");
            this->layers->ApplyLayers();
            return state->GetName();
        },
        [&] {
            idsAfterFirstApply = this->EntityIds();
            storedAfterFirstApply = StoredLayers("orchard");
            this->layers->ActivateLayer("High");
            this->layers->DeactivateLayer("Low");
            this->layers->ApplyLayers();
            return state->GetName();
        },
        [&] {
            idsAfterSecondApply = this->EntityIds();
            return zString("Exit");
        },
    };
    state->SetSetupMode(Application::GameStateHandler::LoadLevel);
    state->SetLevelName("orchard");
    this->app->SetState("Game");
    this->app->Run();

    // the level's row took the list when the world was left, before it loaded again
    EXPECT_EQ("Low", storedAfterFirstApply);
    EXPECT_EQ((Strings{"lamp", "orchard", "spare_oil_can", "watering_can"}), idsAfterFirstApply);
    EXPECT_EQ((Strings{"lamp", "orchard", "watering_can"}), idsAfterSecondApply);
    EXPECT_EQ(Application::GameStateHandler::LoadLevel, state->GetSetupMode());
    EXPECT_EQ((Strings{"enter 3 orchard", "OnLoadBefore orchard On Load Before...",
                       "OnLoadAfter started On Load After...", "leave Game", "enter 3 orchard",
                       "OnLoadBefore orchard On Load Before...", "OnLoadAfter started On Load After...",
                       "leave Game", "enter 3 orchard", "OnLoadBefore orchard On Load Before...",
                       "OnLoadAfter started On Load After...", "leave Exit"}),
              state->events);
    EXPECT_EQ("High", StoredLayers("orchard"));
}

TEST_F(LayerManagerGlTest, ApplyingWithoutAChangeKeepsTheStateRunning)
{
    RecordingGameState* state = this->gameState;
    state->frames = {
        [&] {
            // present already: no change
            this->layers->ActivateLayer("High");
            this->layers->DeactivateLayer("Low");
            this->layers->ApplyLayers();
            return state->GetName();
        },
    };
    state->SetSetupMode(Application::GameStateHandler::LoadLevel);
    state->SetLevelName("orchard");
    this->app->SetState("Game");
    this->app->Run();
    EXPECT_EQ((Strings{"enter 3 orchard", "OnLoadBefore orchard On Load Before...",
                       "OnLoadAfter started On Load After...", "leave Exit"}),
              state->events);
}
