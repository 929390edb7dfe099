#pragma once
//------------------------------------------------------------------------------
//  Message::StartDialog: asks the dialog manager to start the dialog of a
//  speaker (an entity name). Sent by the force-dialog action at the end of
//  the player character's walk to the speaker.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "util/zstring.h"

namespace Message
{
class StartDialog : public Msg
{
    FOUNDATION_DECLARE_CLASS(StartDialog);
    MESSAGE_DECLARE_ID;

public:
    StartDialog();

    // not empty
    void SetSpeaker(const zString& speaker);
    // fatal while unset
    const zString& GetSpeaker() const;

private:
    zString speaker;
};
}
