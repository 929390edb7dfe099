#include "properties/dialog/talkproperty.h"

#include "actions/dialog/setactivedelta.h"
#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::TalkProperty, "Properties::TalkProperty", Game::Property);

namespace Attr
{
const StringAttributeDefinition ActiveDelta("ActiveDelta", ReadWrite, zString());
}

namespace Properties
{
//------------------------------------------------------------------------------
TalkProperty::TalkProperty()
{
}

TalkProperty::~TalkProperty()
{
}

//------------------------------------------------------------------------------
void TalkProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::SetActiveDelta::Id);
    Game::Property::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void TalkProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (msg->CheckId(Actions::SetActiveDelta::Id))
    {
        if (this->GetEntity()->HasAttr(Attr::ActiveDelta))
        {
            this->GetEntity()->SetString(Attr::ActiveDelta,
                                         static_cast<Actions::SetActiveDelta*>(msg)->GetActiveDelta());
        }
        return;
    }
    Game::Property::HandleMessage(msg);
}
}
