/*
 * Defines the runtime class, derived from Message::Msg, and the id for the anim-set query.
 */
#include "msg/anim/getanimsetdata.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GetAnimSetData, "Message::GetAnimSetData", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GetAnimSetData);
