/*
 * Lets an ambience bubble be switched by Actions::SetActive. HandleMessage turns that message into
 * an EnableAmbienceBubble with the same status and sends it to the owning entity; everything else
 * goes to the base class, which does the actual switching.
 */
#include "properties/location/vekambiencebubbleproperty.h"

#include "actions/trigger/setactive.h"
#include "game/entity.h"
#include "kernel/zlog.h"
#include "managers/camera/vekcameramanager.h"
#include "message/enableambiencebubble.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::VekAmbienceBubbleProperty, "Properties::VekAmbienceBubbleProperty",
                           Properties::AmbienceBubbleProperty);

namespace Properties
{
//------------------------------------------------------------------------------
VekAmbienceBubbleProperty::VekAmbienceBubbleProperty()
{
}

VekAmbienceBubbleProperty::~VekAmbienceBubbleProperty()
{
}

//------------------------------------------------------------------------------
void VekAmbienceBubbleProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::SetActive::Id);
    AmbienceBubbleProperty::SetupAcceptedMessages();
}

void VekAmbienceBubbleProperty::HandleMessage(Message::Msg* msg)
{
    if (0 == msg)
    {
        LogPrintf("Properties::VekAmbienceBubbleProperty: a null message; dropped\n");
        return;
    }
    if (msg->CheckId(Actions::SetActive::Id))
    {
        Ptr<Message::EnableAmbienceBubble> enable = Message::EnableAmbienceBubble::Create();
        enable->SetEnabled(static_cast<Actions::SetActive*>(msg)->GetStatus());
        // Sent through the entity instead of straight to the base class, so it takes the normal
        // message path. It carries a different id, so if it arrives here again it falls through to
        // the base and is not translated twice.
        this->GetEntity()->HandleMessage(enable);
        return;
    }
    AmbienceBubbleProperty::HandleMessage(msg);
}

void VekAmbienceBubbleProperty::SetupDefaultAttributes()
{
    AmbienceBubbleProperty::SetupDefaultAttributes();
    this->GetEntity()->AddAttr(Attr::BackUpTransform);
}
}
