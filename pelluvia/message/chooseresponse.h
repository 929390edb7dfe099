#pragma once
//------------------------------------------------------------------------------
//  Message::ChooseResponse: the player chose one of the answers the dialog
//  window offers; the index is the answer's position in the offered list.
//  Sent by the dialog window to the dialog manager.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class ChooseResponse : public Msg
{
    FOUNDATION_DECLARE_CLASS(ChooseResponse);
    MESSAGE_DECLARE_ID;

public:
    ChooseResponse();

    void SetResponseIndex(int i);
    int GetResponseIndex() const;

private:
    int responseIndex;
};

//------------------------------------------------------------------------------
inline void ChooseResponse::SetResponseIndex(int i)
{
    this->responseIndex = i;
}

inline int ChooseResponse::GetResponseIndex() const
{
    return this->responseIndex;
}
}
