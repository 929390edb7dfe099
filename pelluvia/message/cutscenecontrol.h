#pragma once
//------------------------------------------------------------------------------
//  Message::CutsceneControl: controls the cut-scene camera.
//
//  Sent by the talk and start-cut-scene actions and the game's cut-scene code. Handled by the cut-
//  scene camera property.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class CutsceneControl : public Msg
{
    FOUNDATION_DECLARE_CLASS(CutsceneControl);
    MESSAGE_DECLARE_ID;

public:
    CutsceneControl();

    void SetCommand(int v);
    int GetCommand() const;

    // in: 0, 1 or 2, each one of the cut-scene camera property's three control operations (0)
    int command;
};

//------------------------------------------------------------------------------
inline void CutsceneControl::SetCommand(int v)
{
    this->command = v;
}

inline int CutsceneControl::GetCommand() const
{
    return this->command;
}
}
