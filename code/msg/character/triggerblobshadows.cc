/*
 * Defines the blob-shadow switch's id and its class entry, named without the namespace.
 */
#include "msg/character/triggerblobshadows.h"

FOUNDATION_IMPLEMENT_CLASS(Message::TriggerBlobShadows, "TriggerBlobShadows", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::TriggerBlobShadows);
