#pragma once
//------------------------------------------------------------------------------
//  Message::GetCurrentAnimStateOf: asks a character which clip currently
//  stands for a movement state ("Drehung_90_links", "Trippelschritte", ...).
//  The character's animation property answers by filling in the clip; an
//  unanswered question is fatal when read, since a turn cannot choose a clip.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "kernel/zassert.h"
#include "util/zstring.h"

namespace Message
{
class GetCurrentAnimStateOf : public Msg
{
    FOUNDATION_DECLARE_CLASS(GetCurrentAnimStateOf);
    MESSAGE_DECLARE_ID;

public:
    void SetState(const zString& s)
    {
        z_assert(!s.IsEmpty());
        this->state = s;
    }
    const zString& GetState() const { return this->state; }
    void SetCurrent(const zString& s) { this->current = s; }
    const zString& GetCurrent() const
    {
        z_assert(!this->current.IsEmpty());
        return this->current;
    }
    bool HasCurrent() const { return !this->current.IsEmpty(); }

private:
    zString state;
    zString current;
};
}
