/*
 * Supplies the out-of-line class and message id definitions that the header's two declaring macros
 * need.
 */
#include "msg/anim/getalternativeanimstateof.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GetAlternativeAnimStateOf, "Message::GetAlternativeAnimStateOf", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GetAlternativeAnimStateOf);
