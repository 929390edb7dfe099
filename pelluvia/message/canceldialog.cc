/*
 * Defines the class and id of the cancel message, which carries no data.
 */
#include "message/canceldialog.h"

FOUNDATION_IMPLEMENT_CLASS(Message::CancelDialog, "Message::CancelDialog", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::CancelDialog);
