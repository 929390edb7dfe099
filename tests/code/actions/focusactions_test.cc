// Actions::SetFocus on the entity tests' small world with the game's camera, player-character and
// safe minigame managers: where the camera focus goes, what the safe minigame hears of it, and
// the tokens the action is saved with.
#include <string>

#include <gtest/gtest.h>

#include "actions/camera/setfocus.h"
#include "gameworld.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/input/vekinputmanager.h"
#include "managers/minigame/veksafeminigamemanager.h"
#include "managers/player/vekpcmanager.h"
#include "story/actionreader.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Managers::VekCameraManager;
using Managers::VekPcManager;
using Managers::VekSafeMinigameManager;

// SetFocus returns no result, so the tests run it and then ask these managers what changed. Each
// test gets new ones and starts without a focus or a player.
class SetFocusTest : public gametest::GameWorldTest
{
protected:
    void SetUp() override
    {
        gametest::GameWorldTest::SetUp();
        this->camera = VekCameraManager::Create();
        this->pcs = VekPcManager::Create();
        this->safe = VekSafeMinigameManager::Create();
    }
    void TearDown() override
    {
        // The managers are released in the reverse order of their creation, before the base
        // fixture takes down the world they belong to.
        this->safe = 0;
        this->pcs = 0;
        this->camera = 0;
        gametest::GameWorldTest::TearDown();
    }
    Ptr<Actions::Action> Make(const char* cmd)
    {
        Ptr<Actions::Action> action = Actions::Action::CreateActionFromString(cmd);
        // This is EXPECT because gtest's ASSERT cannot be used in a function that returns a value.
        // After a failure the caller still gets the invalid action, and the command is in the
        // message.
        EXPECT_TRUE(action.isvalid()) << cmd;
        return action;
    }

    Ptr<VekCameraManager> camera;
    Ptr<VekPcManager> pcs;
    Ptr<VekSafeMinigameManager> safe;
};

// With status=false the name does not choose the focus: "Nobody" belongs to no entity, and the
// camera still goes to the player.
TEST_F(SetFocusTest, StatusFalseFocusesThePlayerWhateverTheName)
{
    Ptr<Game::Entity> tobin = this->Named("Tobin");
    this->Named("Mara");
    this->pcs->SetPcEntity(tobin);
    for (const char* cmd : {"SetFocus EntityName=Mara status=false", "SetFocus EntityName=Nobody status=false",
                            "SetFocus EntityName=Tobin status=false"})
    {
        SCOPED_TRACE(cmd);
        // The focus is cleared for each row; otherwise the second and third would pass on what the
        // first left behind.
        this->camera->SetFocusEntity(0);
        this->Make(cmd)->Execute();
        EXPECT_EQ(tobin.get(), this->camera->GetFocusEntity());
        EXPECT_FALSE(this->camera->IsFocusChangePending()) << "a direct focus starts no transition";
    }
}

TEST_F(SetFocusTest, StatusTrueFocusesTheFirstLiveEntityOfTheName)
{
    Ptr<Game::Entity> tobin = this->Named("Tobin");
    // Only the twin made first is kept, as it is the one expected. The second is there to make the
    // name ambiguous.
    Ptr<Game::Entity> first = this->Named("Twin");
    this->Named("Twin");
    // With a player set, taking the wrong branch would show up as a focus on Tobin.
    this->pcs->SetPcEntity(tobin);
    this->Make("SetFocus EntityName=Twin status=true")->Execute();
    EXPECT_EQ(first.get(), this->camera->GetFocusEntity());
    EXPECT_FALSE(this->camera->IsFocusChangePending()) << "a direct focus starts no transition";
}

// Neither failure stops the engine. In the first case the name finds nobody; in the second Mara
// exists, but no player was set, and she is not used in his place.
TEST_F(SetFocusTest, AnUnknownNameOrNoPlayerIsLoggedAndChangesNothing)
{
    Ptr<Game::Entity> mara = this->Named("Mara");
    const struct
    {
        const char* cmd;
        const char* logged;
    } cases[] = {
        {"SetFocus EntityName=Nobody status=true", "no live entity is named 'Nobody'"},
        {"SetFocus EntityName=Mara status=false", "there is no player character"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cmd);
        this->Make(c.cmd)->Execute();
        // No focus was set in this test, so null means that the failed action left the camera
        // alone.
        EXPECT_EQ(nullptr, this->camera->GetFocusEntity());
        EXPECT_FALSE(this->camera->IsFocusChangePending());
        EXPECT_TRUE(this->engineLog.Contains(c.logged)) << this->engineLog.text;
    }
}

// The entity named Tresor is the safe. Mara goes through both statuses first, to show that
// changing the focus to or from anything else leaves the minigame untouched.
TEST_F(SetFocusTest, TheSafeMinigameHearsOfFocusChangesOnTheSafeOnly)
{
    Ptr<Game::Entity> tobin = this->Named("Tobin");
    this->Named("Tresor");
    this->Named("Mara");
    this->pcs->SetPcEntity(tobin);
    for (const char* cmd : {"SetFocus EntityName=Mara status=true", "SetFocus EntityName=Mara status=false"})
    {
        SCOPED_TRACE(cmd);
        this->Make(cmd)->Execute();
        EXPECT_EQ(nullptr, this->safe->GetSafeEntity());
        EXPECT_FALSE(this->safe->IsRestoreMovePending());
    }
    // This is the way out of the safe: the camera goes to the player, while the name still tells
    // the minigame which entity is being left, so its restoring move becomes pending.
    this->Make("SetFocus EntityName=Tresor status=false")->Execute();
    EXPECT_EQ(tobin.get(), this->camera->GetFocusEntity());
    EXPECT_TRUE(this->safe->IsRestoreMovePending());
    // the focus on the safe starts the minigame, which this level's safe lacks the wheels for
    Ptr<Managers::VekInputManager> input = Managers::VekInputManager::Create();
    EXPECT_ENGINE_DEATH(this->Make("SetFocus EntityName=Tresor status=true")->Execute(),
                        "lockEntities.Size\\(\\) == 6");
    EXPECT_EQ(nullptr, this->safe->GetSafeEntity());
}

TEST_F(SetFocusTest, TheSafeMinigameAcceptsSetFocusAloneAndIgnoresOtherMessages)
{
    this->Named("Tresor");
    EXPECT_TRUE(this->safe->AcceptsMessage(Actions::SetFocus::Id));
    EXPECT_FALSE(this->safe->AcceptsMessage(Actions::VekAction::Id));
    // This action names the safe too, and it is handed over directly without asking
    // AcceptsMessage. HandleMessage therefore has to tell the kinds of action apart by itself.
    Ptr<Actions::Action> other = this->Make("SetCamToFocus entity=Tresor");
    this->safe->HandleMessage(other);
    EXPECT_EQ(nullptr, this->safe->GetSafeEntity());
    EXPECT_FALSE(this->safe->IsRestoreMovePending());
}

TEST_F(SetFocusTest, BothArgumentsAreRequiredAndTheNameMustNotBeEmpty)
{
    EXPECT_ENGINE_DEATH(this->Make("SetFocus status=true"), "Missing argument: 'EntityName'");
    EXPECT_ENGINE_DEATH(this->Make("SetFocus EntityName=Mara"), "status");
    // Made without a command, the action skips the reading that would stop on a missing argument.
    // Its name is empty, and Execute's own assertion is reached.
    Ptr<Actions::SetFocus> unnamed = Actions::SetFocus::Create();
    EXPECT_ENGINE_DEATH(unnamed->Execute(), testenv::AssertionRegex("this->GetEntityName().IsValid()",
                                                                    "code/actions/camera/setfocus.cc"));
}

TEST_F(SetFocusTest, ItIsSavedWithTheNameAndTheStatus)
{
    const struct
    {
        const char* cmd;
        const char* saved;
        bool status;
    } cases[] = {
        {"SetFocus EntityName=Tresor status=true", "Actions::SetFocus;none*;0.000000;Tresor*;true;", true},
        {"SetFocus EntityName=Tresor status=false", "Actions::SetFocus;none*;0.000000;Tresor*;false;", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cmd);
        // One class serves both directions: this one collects the text that Write produces, and a
        // second one is given that text to read.
        Story::ActionReader writer;
        this->Make(c.cmd)->Write(writer);
        EXPECT_STREQ(c.saved, writer.GetText().Get());
        Story::ActionReader reader;
        reader.SetText(writer.GetText());
        Ptr<Actions::Action> back = reader.ReadAction();
        ASSERT_TRUE(back.isvalid()) << reader.GetFailure().Get();
        // The cast below is unchecked, so the class that was read has to be confirmed first.
        ASSERT_TRUE(back->IsA(Actions::SetFocus::RTTI));
        const Actions::SetFocus* focus = static_cast<Actions::SetFocus*>(back.get());
        EXPECT_EQ(std::string("Tresor"), focus->GetEntityName().Get());
        EXPECT_EQ(c.status, focus->GetStatus());
    }
}
}
