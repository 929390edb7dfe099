/*
 * Defines the class entry and message id for footsteps that start.
 */
#include "msg/behaviour/playstepsound.h"

FOUNDATION_IMPLEMENT_CLASS(Message::PlayStepSound, "Message::PlayStepSound", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::PlayStepSound);
