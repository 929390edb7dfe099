/*
 * Turns a request to move an entity into a notice for its properties and stores the matrix each
 * notice carries. Both messages arrive in HandleMessage; a request comes back to it through the
 * entity as a notice, and only that second pass writes the attribute.
 */
#include "properties/transformableproperty.h"

#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "kernel/zassert.h"
#include "message/settransform.h"
#include "message/updatetransform.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::TransformableProperty, "Properties::TransformableProperty", Game::Property);

namespace Properties
{
//------------------------------------------------------------------------------
void TransformableProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::UpdateTransform::Id);
    this->RegisterMessage(Message::SetTransform::Id);
    Game::Property::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
//  The request does not write the attribute itself: the notice it sends
//  reaches this property too, in turn with every other one that accepts it.
//------------------------------------------------------------------------------
void TransformableProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg != 0);
    if (msg->CheckId(Message::UpdateTransform::Id))
    {
        // Stores the matrix and sends nothing on; a further notice sent to the entity from here
        // would return to this branch without end.
        this->GetEntity()->SetMatrix44(Attr::Transform, static_cast<Message::UpdateTransform*>(msg)->GetMatrix());
    }
    else if (msg->CheckId(Message::SetTransform::Id))
    {
        // A new message is needed because receivers tell request and notice apart by id. The Ptr
        // holds it for the length of the call.
        Ptr<Message::UpdateTransform> update = Message::UpdateTransform::Create();
        update->SetMatrix(static_cast<Message::SetTransform*>(msg)->GetMatrix());
        this->GetEntity()->HandleMessage(update);
    }
    else
    {
        Game::Property::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
void TransformableProperty::SetupDefaultAttributes()
{
    Game::Property::SetupDefaultAttributes();
    this->GetEntity()->AddAttr(Attr::Transform);
}
}
