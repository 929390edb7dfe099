#pragma once
//------------------------------------------------------------------------------
//  Message::GetAnimScriptData: asks the animation-script manager about a
//  state of an animation script (the script's id and the state's name) and
//  has room for a count in the answer. The manager accepts it and leaves it
//  unanswered: the behaviour property reads the states through the
//  manager's own interface.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "util/zstring.h"

namespace Message
{
class GetAnimScriptData : public Msg
{
    FOUNDATION_DECLARE_CLASS(GetAnimScriptData);
    MESSAGE_DECLARE_ID;

public:
    void SetAnimScriptID(const zString& s) { this->animScriptID = s; }
    const zString& GetAnimScriptID() const { return this->animScriptID; }
    void SetState(const zString& s) { this->state = s; }
    const zString& GetState() const { return this->state; }
    void SetCount(int n) { this->count = n; }
    int GetCount() const { return this->count; }

private:
    zString animScriptID;
    zString state;
    int count = 0;
};
}
