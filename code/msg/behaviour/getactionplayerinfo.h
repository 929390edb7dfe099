#pragma once
//------------------------------------------------------------------------------
//  Message::GetActionPlayerInfo: asks an entity what its action player is
//  running. The answer is the class name of the child that the running
//  sequence is in ("Actions::PlayAnimationEx", "Actions::PerformGoto", ...),
//  or "" when the entity is idle or has no action player. Callers compare it
//  to decide whether the character is busy. Not made by name.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "util/zstring.h"

namespace Message
{
class GetActionPlayerInfo : public Msg
{
    FOUNDATION_DECLARE_CLASS(GetActionPlayerInfo);
    MESSAGE_DECLARE_ID;

public:
    void SetActionClass(const zString& s) { this->actionClass = s; }
    // "" when nothing runs
    const zString& GetActionClass() const { return this->actionClass; }

private:
    zString actionClass;
};
}
