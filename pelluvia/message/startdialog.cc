/*
 * Carries the speaker's name from sender to handler and asserts on both sides that it is not
 * empty.
 */
#include "message/startdialog.h"

#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Message::StartDialog, "Message::StartDialog", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::StartDialog);

namespace Message
{
//------------------------------------------------------------------------------
StartDialog::StartDialog()
{
}

//------------------------------------------------------------------------------
void StartDialog::SetSpeaker(const zString& speaker)
{
    // Catches an empty name at the sender, before the message is handed on.
    z_assert(speaker.IsValid());
    this->speaker = speaker;
}

//------------------------------------------------------------------------------
const zString& StartDialog::GetSpeaker() const
{
    // A new message has no speaker yet, so reading before SetSpeaker fails here.
    z_assert(this->speaker.IsValid());
    return this->speaker;
}
}
