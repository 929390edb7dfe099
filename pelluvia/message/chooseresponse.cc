/*
 * Defines the message's class and id; an index never set stays 0, the same value as choosing the
 * first answer.
 */
#include "message/chooseresponse.h"

FOUNDATION_IMPLEMENT_CLASS(Message::ChooseResponse, "Message::ChooseResponse", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::ChooseResponse);

namespace Message
{
//------------------------------------------------------------------------------
ChooseResponse::ChooseResponse() :
    responseIndex(0)
{
}
}
