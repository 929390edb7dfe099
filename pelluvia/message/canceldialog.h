#pragma once
//------------------------------------------------------------------------------
//  Message::CancelDialog: ends the running dialog and closes its window.
//  Sent by the dialog window when the player leaves the dialog.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class CancelDialog : public Msg
{
    FOUNDATION_DECLARE_CLASS(CancelDialog);
    MESSAGE_DECLARE_ID;
};
}
