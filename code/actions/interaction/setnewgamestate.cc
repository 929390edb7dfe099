#include "actions/interaction/setnewgamestate.h"

#include "kernel/zassert.h"
#include "managers/interaction/userinteraction.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetNewGameState, "Actions::SetNewGameState", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetNewGameState);

namespace Actions
{
//------------------------------------------------------------------------------
SetNewGameState::SetNewGameState() :
    gameState("Normal"),
    gameStateToReset("Normal"),
    reset(false),
    stateCode(Managers::UserInteraction::Normal)
{
}

SetNewGameState::~SetNewGameState()
{
}

//------------------------------------------------------------------------------
void SetNewGameState::ParseArgs(const Util::CmdLineArgs& args)
{
    this->gameState = args.GetStringArg("gameState");
    if (args.HasArg("reset"))
    {
        this->reset = args.GetBoolArg("reset");
    }
    if (args.HasArg("gameStateToReset"))
    {
        this->gameStateToReset = args.GetStringArg("gameStateToReset");
    }
}

//------------------------------------------------------------------------------
void SetNewGameState::AssertValid()
{
    z_assert(this->gameState.IsValid());
}

//------------------------------------------------------------------------------
void SetNewGameState::Execute()
{
    this->AssertValid();
    Managers::UserInteraction* ui = Managers::UserInteraction::Instance();
    this->stateCode = Managers::UserInteraction::GameStateFromString(this->gameState);
    const int resetCode = Managers::UserInteraction::GameStateFromString(this->gameStateToReset);
    if (this->reset && (Managers::UserInteraction::Normal != resetCode))
    {
        ui->ResetGameState(this->stateCode, resetCode);
    }
    else
    {
        ui->SetGameState(this->stateCode, false);
    }
}

//------------------------------------------------------------------------------
//  The state to reset sits between the state's name and the reset flag:
//  saves from before it was kept go straight from the name to the flag, and
//  a text there cannot be mistaken for the flag, whatever record follows.
//  Such a save keeps "Normal" to reset and so pushes its state, as it did.
//------------------------------------------------------------------------------
void SetNewGameState::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->gameState);
    reader.WriteString(this->gameStateToReset);
    reader.WriteBool(this->reset);
}

void SetNewGameState::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->gameState = reader.ReadString();
    if (reader.NextIsString())
    {
        this->gameStateToReset = reader.ReadString();
    }
    this->reset = reader.ReadBool();
}
}
