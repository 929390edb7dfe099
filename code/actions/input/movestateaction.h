#pragma once
//------------------------------------------------------------------------------
//  Actions::MoveStateAction: the common part of the actions that forbid or
//  allow the player to walk (Actions::DontMovePc, Actions::SetMoving): one
//  required bool argument, whose name each class gives, that goes to the
//  input manager's SetMoveState (the player character's "MoveState"; while
//  it is false ground clicks send the player nowhere, clicks on entities
//  still count). True unless read. Saves the flag after the framework part.
//  The class itself is no story action. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class MoveStateAction : public VekAction
{
public:
    MoveStateAction();
    ~MoveStateAction() override;

    // the input manager's SetMoveState with the flag
    void Execute() override;
    // the class's argument, required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the base's, then the flag
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetMoveFlag(bool b);
    bool GetMoveFlag() const;

protected:
    // the argument's name; set by each class's constructor
    const char* argName;
    bool moveFlag;
};

//------------------------------------------------------------------------------
inline void MoveStateAction::SetMoveFlag(bool b)
{
    this->moveFlag = b;
}

inline bool MoveStateAction::GetMoveFlag() const
{
    return this->moveFlag;
}
}
