#pragma once
//------------------------------------------------------------------------------
//  Message::GetLookText: asks an entity for its look-at text (its
//  "TooltipText", answered by the look property). Empty when nobody answers.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "util/zstring.h"

namespace Message
{
class GetLookText : public Msg
{
    FOUNDATION_DECLARE_CLASS(GetLookText);
    MESSAGE_DECLARE_ID;

public:
    void SetText(const zString& s) { this->text = s; }
    const zString& GetText() const { return this->text; }

private:
    zString text;
};
}
FOUNDATION_REGISTER_CLASS(Message::GetLookText);
