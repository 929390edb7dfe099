#pragma once
//------------------------------------------------------------------------------
//  Actions::SetNewGameState: sets or leaves a game state from a script.
//  "gameState" (required) names the state, "reset" (optional, false) and
//  "gameStateToReset" (optional, "Normal") ask to leave a state instead: with
//  "reset" and a state to reset other than Normal the user-interaction
//  manager leaves that state towards the named one (at once when it is on
//  top of the stack, else once it is); otherwise the named state is pushed.
//  Names are the user-interaction manager's, exact: an unknown one is the
//  state 11, which has no behaviour. "executeafter" and "track" are not read.
//
//  Saves the state's name, the state to reset and the reset flag after the
//  framework part, so a copy read back leaves the state the original would;
//  a save without the state to reset reads it as "Normal".
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class SetNewGameState : public VekAction
{
    FOUNDATION_DECLARE_CLASS(SetNewGameState);
    MESSAGE_DECLARE_ID;

public:
    SetNewGameState();
    ~SetNewGameState() override;

    void Execute() override;
    // a state's name: "this->gameState.IsValid()"
    void AssertValid() override;
    // "gameState" required, "reset" and "gameStateToReset" optional; not the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the base's, then the state's name, the state to reset and the reset flag
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetGameState(const zString& s);
    const zString& GetGameState() const;
    void SetGameStateToReset(const zString& s);
    const zString& GetGameStateToReset() const;
    void SetReset(bool b);
    bool GetReset() const;
    // the code of the state the last execution named (Normal before one)
    int GetStateCode() const;

private:
    zString gameState;
    zString gameStateToReset;
    bool reset;
    int stateCode;
};

//------------------------------------------------------------------------------
inline void SetNewGameState::SetGameState(const zString& s)
{
    this->gameState = s;
}

inline const zString& SetNewGameState::GetGameState() const
{
    return this->gameState;
}

inline void SetNewGameState::SetGameStateToReset(const zString& s)
{
    this->gameStateToReset = s;
}

inline const zString& SetNewGameState::GetGameStateToReset() const
{
    return this->gameStateToReset;
}

inline void SetNewGameState::SetReset(bool b)
{
    this->reset = b;
}

inline bool SetNewGameState::GetReset() const
{
    return this->reset;
}

inline int SetNewGameState::GetStateCode() const
{
    return this->stateCode;
}
}
FOUNDATION_REGISTER_CLASS(Actions::SetNewGameState);
