/*
 * Defines the class and id; data naming this message must say "StartAnimation", without the
 * namespace.
 */
#include "msg/anim/startanimation.h"

FOUNDATION_IMPLEMENT_CLASS(Message::StartAnimation, "StartAnimation", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::StartAnimation);
