// The game-state and input actions (and Look) on the interaction tests' world, with the input
// manager: what each reads, defaults to, saves, and does to the game state and the input.
#include <gtest/gtest.h>

#include "actions/input/dontmovepc.h"
#include "actions/input/setinputstifle.h"
#include "actions/input/setmoving.h"
#include "actions/interaction/look.h"
#include "actions/interaction/setnewgamestate.h"
#include "interactionworld.h"
#include "managers/input/vekinputmanager.h"
#include "story/actionreader.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Managers::UserInteraction;

// The actions are not handed the input manager but find it themselves, so it has to exist before a
// command is run.
class GameStateInputActionTest : public interactiontest::InteractionWorldTest
{
protected:
    void SetUp() override
    {
        interactiontest::InteractionWorldTest::SetUp();
        this->input = Managers::VekInputManager::Create();
    }
    void TearDown() override
    {
        // The manager is released before the base fixture takes its world down.
        this->input = 0;
        interactiontest::InteractionWorldTest::TearDown();
    }
    // The action is gone after this call, so only its effects can be checked. Tests that ask the
    // action itself use MakeAction.
    void Run(const char* cmd) { this->MakeAction(cmd)->Execute(); }

    Ptr<Managers::VekInputManager> input;
};

// Each row checks two things: the text of a save, and the two settings that the text leaves out.
// For "SetInputStifle state=true executeafter=yes track=2" only "true" follows the common fields.
TEST_F(GameStateInputActionTest, CommandTextsReadTheirArgumentsAndSaveTheirFields)
{
    struct Row
    {
        const char* cmd;
        const char* saved;   // written and, read back, written again
        // This is not part of the saved text, so it is asked of an action newly made from the
        // command.
        bool executeAfter;   // as read
        // It is -1 where the command gives no track or the action does not read one.
        int track;
    };
    // Several spellings of a boolean are covered: yes, on and TRUE read as true, off and no as
    // false. The "maybe" has no effect, because SetNewGameState never looks at that argument.
    const Row rows[] = {
        {"SetNewGameState gameState=Journal", "Actions::SetNewGameState;none*;0.000000;Journal*;Normal*;false;", false,
         -1},
        // the state to reset is saved ahead of the flag; "executeafter" and "track" are not read
        {"SetNewGameState gameState=Normal reset=true gameStateToReset=Journal executeafter=true track=3",
         "Actions::SetNewGameState;none*;0.000000;Normal*;Journal*;true;", false, -1},
        {"SetNewGameState gameState=Normal executeafter=maybe",
         "Actions::SetNewGameState;none*;0.000000;Normal*;Normal*;false;", false, -1},
        {"SetInputStifle state=true executeafter=yes track=2", "Actions::SetInputStifle;none*;0.000000;true;", true, 2},
        {"SetInputStifle state=off", "Actions::SetInputStifle;none*;0.000000;false;", false, -1},
        {"DontMovePc canMove=false", "Actions::DontMovePc;none*;0.000000;false;", false, -1},
        {"DontMovePc canMove=TRUE track=1", "Actions::DontMovePc;none*;0.000000;true;", false, 1},
        {"SetMoving ismoving=no", "Actions::SetMoving;none*;0.000000;false;", false, -1},
        {"SetMoving ismoving=on executeafter=on", "Actions::SetMoving;none*;0.000000;true;", true, -1},
        {"Look executeafter=true", "Actions::Look;none*;0.000000;", true, -1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.cmd);
        this->ExpectSaved(row.cmd, row.saved);
        // The cast is unchecked, so each command in the table has to make a VekAction.
        Ptr<Actions::VekAction> action = static_cast<Actions::VekAction*>(this->MakeAction(row.cmd).get_unsafe());
        EXPECT_EQ(row.executeAfter, action->GetExecuteAfter());
        EXPECT_EQ(row.track, action->GetTrack());
    }
}

TEST_F(GameStateInputActionTest, RequiredArgumentsAreFatalWhenMissingAndTheRestHaveDefaults)
{
    // DontMovePc and SetMoving both carry a move flag but under different names, and neither
    // accepts the other's: "ismoving" does not stand in for "canMove", nor the reverse.
    const std::pair<const char*, const char*> missing[] = {
        {"SetNewGameState reset=true", "CmdLine: arg 'gameState' not found in line 'SetNewGameState reset=true'!"},
        {"SetInputStifle", "CmdLine: arg 'state' not found in line 'SetInputStifle'!"},
        {"DontMovePc ismoving=false", "CmdLine: arg 'canMove' not found in line 'DontMovePc ismoving=false'!"},
        {"SetMoving canMove=false", "CmdLine: arg 'ismoving' not found in line 'SetMoving canMove=false'!"},
    };
    for (const auto& row : missing)
    {
        SCOPED_TRACE(row.first);
        // Creating the action is enough to stop the engine; nothing has to be executed.
        EXPECT_ENGINE_DEATH(Actions::Action::CreateActionFromString(row.first), row.second);
    }

    // Actions made without a command show the defaults of their fields, as no argument has been
    // read into them.
    Ptr<Actions::SetNewGameState> state = Actions::SetNewGameState::Create();
    EXPECT_EQ(std::string("Normal"), state->GetGameState().Get());
    EXPECT_EQ(std::string("Normal"), state->GetGameStateToReset().Get());
    EXPECT_FALSE(state->GetReset());
    EXPECT_EQ(UserInteraction::Normal, state->GetStateCode());
    Ptr<Actions::SetInputStifle> stifle = Actions::SetInputStifle::Create();
    // This default and the two move flags below agree in effect: the input is not stifled and the
    // player may move.
    EXPECT_FALSE(stifle->GetState());
    Ptr<Actions::DontMovePc> dontMove = Actions::DontMovePc::Create();
    EXPECT_TRUE(dontMove->GetMoveFlag());
    Ptr<Actions::SetMoving> moving = Actions::SetMoving::Create();
    EXPECT_TRUE(moving->GetMoveFlag());
}

// The states form a stack whose top is the current one. A reset removes a named state, but only
// once that state is on top.
TEST_F(GameStateInputActionTest, SetNewGameStatePushesOrLeavesAStateAndAnUnknownNameIsEleven)
{
    this->Run("SetNewGameState gameState=DialogRunning");
    this->Run("SetNewGameState gameState=Journal");
    EXPECT_EQ(UserInteraction::Journal, this->ui->GetGameState());
    // the dialog is not on top: its reset waits for the journal's
    this->Run("SetNewGameState gameState=Normal reset=true gameStateToReset=DialogRunning");
    EXPECT_EQ(UserInteraction::Journal, this->ui->GetGameState());
    // The request is kept rather than dropped, and nothing changes yet: Journal still covers
    // DialogRunning.
    EXPECT_EQ(1, this->ui->GetNumPendingResets());
    // Journal leaves, and the waiting reset then takes DialogRunning with it. The stack goes from
    // two entries to none, and an empty stack counts as Normal.
    this->Run("SetNewGameState gameState=Normal reset=true gameStateToReset=Journal");
    EXPECT_EQ(UserInteraction::Normal, this->ui->GetGameState());
    EXPECT_EQ(0, this->ui->GetGameStateStack().Size());

    // "reset" with the state to reset left at Normal pushes
    this->Run("SetNewGameState gameState=AnimPlays reset=true");
    EXPECT_EQ(UserInteraction::AnimPlays, this->ui->GetGameState());
    EXPECT_EQ(1, this->ui->GetGameStateStack().Size());

    // Names are matched with their case, so "normal" is not "Normal". An unknown name is no error:
    // it becomes a state of its own, and the game enters it.
    Ptr<Actions::Action> unknown = this->MakeAction("SetNewGameState gameState=normal");
    unknown->Execute();
    EXPECT_EQ(UserInteraction::UnknownState, this->ui->GetGameState());
    EXPECT_EQ(UserInteraction::UnknownState, static_cast<Actions::SetNewGameState*>(unknown.get_unsafe())->GetStateCode());
    // An empty name is treated differently from an unknown one and stops at the assertion.
    EXPECT_ENGINE_DEATH(this->Run("SetNewGameState gameState=\"\""), "this->gameState.IsValid\\(\\)");
}

// If the save lost the state to reset, it would fall back to Normal, and the action would then
// push a state instead of leaving Journal.
TEST_F(GameStateInputActionTest, ASavedSetNewGameStateLeavesTheStateItsOriginalWould)
{
    this->Run("SetNewGameState gameState=DialogRunning");
    this->Run("SetNewGameState gameState=Journal");
    Ptr<Actions::Action> leave = this->MakeAction("SetNewGameState gameState=Normal reset=true gameStateToReset=Journal");
    Ptr<Actions::Action> read = this->RoundTrip(leave);
    ASSERT_TRUE(read.isvalid());
    EXPECT_EQ(std::string("Journal"), static_cast<Actions::SetNewGameState*>(read.get_unsafe())->GetGameStateToReset().Get());
    read->Execute();
    EXPECT_EQ(UserInteraction::DialogRunning, this->ui->GetGameState()) << "Journal left, not Normal pushed";
    // Of the two states pushed above only DialogRunning is left, and it is current again.
    EXPECT_EQ(1, this->ui->GetGameStateStack().Size());
}

TEST_F(GameStateInputActionTest, ASaveWithoutTheStateToResetStillReadsAndPushesItsState)
{
    // two records written before the state to reset was kept, one after the other
    Story::ActionReader reader;
    // These records hold one string where newer ones hold two: the flag follows directly after the
    // state. Reading the first must not run on into the second, which is why there are two of
    // them.
    reader.SetText("Actions::SetNewGameState;none*;0.000000;Normal*;true;"
                   "Actions::SetNewGameState;none*;0.000000;AnimPlays*;false;");
    Ptr<Actions::Action> first = reader.ReadAction();
    Ptr<Actions::Action> second = reader.ReadAction();
    ASSERT_FALSE(reader.HasFailed()) << reader.GetFailure().Get();
    ASSERT_TRUE(first.isvalid());
    ASSERT_TRUE(second.isvalid());
    const Actions::SetNewGameState* old = static_cast<Actions::SetNewGameState*>(first.get_unsafe());
    EXPECT_EQ(std::string("Normal"), old->GetGameState().Get());
    // The missing field takes its default. Together with reset=true that means a push, as for a
    // command that leaves it out.
    EXPECT_EQ(std::string("Normal"), old->GetGameStateToReset().Get());
    EXPECT_TRUE(old->GetReset());
    EXPECT_EQ(std::string("AnimPlays"), static_cast<Actions::SetNewGameState*>(second.get_unsafe())->GetGameState().Get());

    this->Run("SetNewGameState gameState=Journal");
    first->Execute();
    EXPECT_EQ(UserInteraction::Normal, this->ui->GetGameState());
    // The state alone cannot tell the two outcomes apart, since leaving Journal would give Normal
    // too. The stack can: it would then be empty.
    EXPECT_EQ(1, this->ui->GetGameStateStack().Size()) << "Normal pushed, not Journal left, as such a save always did";
    // and it is saved in the new form from then on
    EXPECT_EQ("Actions::SetNewGameState;none*;0.000000;Normal*;Normal*;true;", Saved(first));
}

TEST_F(GameStateInputActionTest, SetInputStifleSwitchesTheInputOffUntilASecondSwitchesItOn)
{
    // The flag says whether to stifle, so true is what switches the input off.
    this->Run("SetInputStifle state=true");
    EXPECT_TRUE(this->input->GetMouseStifle());
    this->Run("SetInputStifle state=false");
    EXPECT_FALSE(this->input->GetMouseStifle());
}

TEST_F(GameStateInputActionTest, DontMovePcAndSetMovingSetThePlayersMoveState)
{
    // Tobin is made with the move attribute and set as the player before any command runs, because
    // the actions write to the player as well as to the input manager.
    Ptr<Game::Entity> tobin = this->Offering("NPC", "Tobin", {}, {Attr::MoveState});
    this->pcManager->SetPcEntity(tobin);
    struct Row
    {
        const char* cmd;
        bool canMove;
    };
    // The wanted value changes from row to row, so each command has to do something to pass. The
    // two actions share one state and undo each other, and canMove=true permits walking in spite
    // of the class's name.
    const Row rows[] = {
        {"DontMovePc canMove=false", false},
        {"SetMoving ismoving=true", true},
        {"SetMoving ismoving=false", false},
        {"DontMovePc canMove=true", true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.cmd);
        this->Run(row.cmd);
        EXPECT_EQ(row.canMove, this->input->IsWalkAllowed());
        EXPECT_EQ(row.canMove, tobin->GetBool(Attr::MoveState));
    }
}

TEST_F(GameStateInputActionTest, LookIsHandedToItsEntity)
{
    Ptr<Game::Entity> picture = this->Offering("Item", "Picture", {});
    Ptr<Actions::Look> look = Actions::Look::Create();
    // The entity is set directly, as the action is made without a command.
    look->SetEntity(picture);
    look->Execute();
    // The picture hears the action itself, listed under its class name: Look is its own message.
    EXPECT_EQ((Strings{"Picture:Actions::Look"}), this->heard);
}
}
