#pragma once
// The game state's world running the sample's objects that make sounds (a gate that creaks,
// bodies that knock on the floor): a game clock at 0, the sample's sound banks open (silent
// under the dummy driver), and the application in its game state.
#include "game/gametimesource.h"
#include "gamestateworld.h"
#include "samplebanks.h"

namespace gamestatetest
{
class SoundingGameWorldTest : public GameStateWorldTest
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
        this->banks.Open();
        if (this->HasFatalFailure())
        {
            return;
        }
        this->app->SetState("Game");
    }
    void TearDown() override
    {
        this->banks.Close();
        GameStateWorldTest::TearDown();
        this->gameTime = 0;
    }

    Ptr<Game::GameTimeSource> gameTime;
    sampletest::SampleBanks banks;
};
}
