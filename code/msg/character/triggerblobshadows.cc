#include "msg/character/triggerblobshadows.h"

FOUNDATION_IMPLEMENT_CLASS(Message::TriggerBlobShadows, "Message::TriggerBlobShadows", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::TriggerBlobShadows);
