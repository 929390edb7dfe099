/*
 * Defines the marker transfer's id and its class entry, named without the namespace.
 */
#include "msg/location/transfertomarker.h"

FOUNDATION_IMPLEMENT_CLASS(Message::TransferToMarker, "TransferToMarker", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::TransferToMarker);
