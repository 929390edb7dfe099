#pragma once
//------------------------------------------------------------------------------
//  Actions::DoQuit: ends the running game and returns to the main screen
//  (the game state's QuitToMainScreen). No arguments of its own.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class DoQuit : public VekAction
{
    FOUNDATION_DECLARE_CLASS(DoQuit);
    MESSAGE_DECLARE_ID;

public:
    DoQuit();
    ~DoQuit() override;

    // the application must have the game's state "Game" ("gameState")
    void Execute() override;
    // an empty report: there is nothing to check
    bool Validate(Ptr<Util::InfoLog> log) override;
    void AssertValid() override;
    void ParseArgs(const Util::CmdLineArgs& args) override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::DoQuit);
