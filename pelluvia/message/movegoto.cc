/*
 * Registers the go-to request; only the arrival distance is preset in this constructor.
 */
#include "message/movegoto.h"

FOUNDATION_IMPLEMENT_CLASS(Message::MoveGoto, "Message::MoveGoto", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::MoveGoto);

namespace Message
{
MoveGoto::MoveGoto() :
    distance(0.5f)
{
}
}
