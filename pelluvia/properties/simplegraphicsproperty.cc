/*
 * Shows an entity as one graphics entity that exists from activation to deactivation. Activation
 * asks two virtual methods for the resource name and the start matrix, creates the graphics entity
 * and attaches it to the current graphics level; after that, UpdateTransform messages overwrite
 * its matrix. The pointer to it is the only state kept here, and null is a normal value: an empty
 * resource leaves it null while the property is active, so message handling and deactivation test
 * it first.
 */
#include "properties/simplegraphicsproperty.h"

#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "graphics/level.h"
#include "graphics/serverlink.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "message/updatetransform.h"
#include "properties/entitylogname.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::SimpleGraphicsProperty, "Properties::SimpleGraphicsProperty",
                           Properties::AbstractGraphicsProperty);

namespace Properties
{
//------------------------------------------------------------------------------
SimpleGraphicsProperty::SimpleGraphicsProperty()
{
}

//------------------------------------------------------------------------------
SimpleGraphicsProperty::~SimpleGraphicsProperty()
{
    // OnDeactivate is what resets the pointer, so a property destroyed after an activation that
    // made a graphics entity, with no deactivation between, stops here.
    z_assert(this->graphicsEntity == 0);
}

//------------------------------------------------------------------------------
void SimpleGraphicsProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::UpdateTransform::Id);
    AbstractGraphicsProperty::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void SimpleGraphicsProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (msg->CheckId(Message::UpdateTransform::Id))
    {
        // With no graphics entity the message is used up without effect; it does not go on to the
        // base.
        if (this->graphicsEntity.isvalid())
        {
            this->graphicsEntity->SetTransform(static_cast<Message::UpdateTransform*>(msg)->GetMatrix());
        }
    }
    else
    {
        AbstractGraphicsProperty::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
void SimpleGraphicsProperty::SetupDefaultAttributes()
{
    AbstractGraphicsProperty::SetupDefaultAttributes();
    this->GetEntity()->AddAttr(Attr::Graphics);
}

//------------------------------------------------------------------------------
void SimpleGraphicsProperty::OnActivate()
{
    AbstractGraphicsProperty::OnActivate();
    z_assert(this->GetEntity()->HasAttr(Attr::Transform));
    // Activating twice in a row would overwrite the pointer and leave the first graphics entity
    // attached, with nothing here left to remove it.
    z_assert(this->graphicsEntity == 0);
    const zString resource = this->GetGraphicsResource();
    if (resource.IsEmpty())
    {
        // the resource loader would stop the program on an empty name
        LogPrintf("Properties::SimpleGraphicsProperty: entity '%s' has no 'Graphics'; it shows nothing\n",
                  EntityLogName(this->GetEntity()).Get());
        return;
    }
    this->graphicsEntity = Graphics::Entity::Create();
    this->graphicsEntity->SetResourceName(resource);
    // Set before AttachEntity, so the graphics entity enters the level already in place and does
    // not wait for the first UpdateTransform.
    this->graphicsEntity->SetTransform(this->GetGraphicsTransform());
    Graphics::Level* graphicsLevel = Graphics::ServerLink::GetLevel();
    z_assert(graphicsLevel);
    graphicsLevel->AttachEntity(this->graphicsEntity);
}

//------------------------------------------------------------------------------
void SimpleGraphicsProperty::OnDeactivate()
{
    if (this->graphicsEntity.isvalid())
    {
        Graphics::Level* gfxLevel = Graphics::ServerLink::GetLevel();
        z_assert(gfxLevel);
        // A graphics entity without a cell skips the removal and is only released.
        if (0 != this->graphicsEntity->GetCell())
        {
            gfxLevel->RemoveEntity(this->graphicsEntity);
        }
        this->graphicsEntity = 0;
    }
    AbstractGraphicsProperty::OnDeactivate();
}

//------------------------------------------------------------------------------
matrix44 SimpleGraphicsProperty::GetGraphicsTransform() const
{
    z_assert(this->GetEntity()->HasAttr(Attr::Transform));
    return this->GetEntity()->GetMatrix44(Attr::Transform);
}

//------------------------------------------------------------------------------
Graphics::Entity* SimpleGraphicsProperty::GetGraphicsEntity() const
{
    z_assert(this->graphicsEntity != 0);
    // The caller gets a plain pointer while the property keeps the reference that OnDeactivate
    // drops; where the resource may be empty, ask HasGraphicsEntity first.
    return this->graphicsEntity.get_unsafe();
}

bool SimpleGraphicsProperty::HasGraphicsEntity() const
{
    return this->graphicsEntity.isvalid();
}
}
