/*
 * Registers the joint query, which reads as not found and in world space until changed.
 */
#include "message/gfxgetjointmatrix.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GfxGetJointMatrix, "Message::GfxGetJointMatrix", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GfxGetJointMatrix);

namespace Message
{
GfxGetJointMatrix::GfxGetJointMatrix() :
    found(false),
    local(false)
{
}
}
