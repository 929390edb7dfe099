/*
 * Defines the location transfer's id and its class entry, named without the namespace.
 */
#include "msg/location/transfertolocation.h"

FOUNDATION_IMPLEMENT_CLASS(Message::TransferToLocation, "TransferToLocation", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::TransferToLocation);
