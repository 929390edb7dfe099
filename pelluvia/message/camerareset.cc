/*
 * Defines the class and id of the reset message, which carries no data.
 */
#include "message/camerareset.h"

FOUNDATION_IMPLEMENT_CLASS(Message::CameraReset, "Message::CameraReset", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::CameraReset);
