/*
 * Builds an entity's graphics at activation, moves them as transform messages arrive and takes
 * them down at deactivation. SetupGraphicsEntity chooses between graphics made for a physics body
 * and graphics made from the resource's segments, and remembers the body in bodyEntity.
 * UpdateGraphicsTransforms later compares that pointer with the current physics entity to decide
 * whether the graphics can follow single bodies or must move as one. The list of graphics entities
 * is shared by these steps; it has to be empty before setup and again before destruction.
 */
#include "properties/graphicsproperty.h"

#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "graphics/level.h"
#include "graphics/serverlink.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "message/gfxgetgraphicsentities.h"
#include "message/gfxsetvisible.h"
#include "message/updatetransform.h"
#include "physics/entity.h"
#include "properties/abstractphysicsproperty.h"
#include "properties/entitylogname.h"
#include "util/physicsgfxutil.h"
#include "util/segmentedgfxutil.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::GraphicsProperty, "Properties::GraphicsProperty",
                           Properties::AbstractGraphicsProperty);

namespace Properties
{
//------------------------------------------------------------------------------
GraphicsProperty::GraphicsProperty()
{
}

//------------------------------------------------------------------------------
GraphicsProperty::~GraphicsProperty()
{
    z_assert(this->graphicsEntities.Size() == 0);
}

//------------------------------------------------------------------------------
void GraphicsProperty::SetupAcceptedMessages()
{
    // Each id registered here has its own branch in HandleMessage; a new message needs both, since
    // an id without a branch falls through to the base class.
    this->RegisterMessage(Message::UpdateTransform::Id);
    this->RegisterMessage(Message::GfxSetVisible::Id);
    this->RegisterMessage(Message::GfxGetGraphicsEntities::Id);
    AbstractGraphicsProperty::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void GraphicsProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (msg->CheckId(Message::UpdateTransform::Id))
    {
        // Without force, the message's matrix counts only when there is no physics entity to
        // follow.
        this->UpdateGraphicsTransforms(static_cast<Message::UpdateTransform*>(msg)->GetMatrix(), false);
    }
    else if (msg->CheckId(Message::GfxSetVisible::Id))
    {
        this->SetVisible(static_cast<Message::GfxSetVisible*>(msg)->GetVisible());
    }
    else if (msg->CheckId(Message::GfxGetGraphicsEntities::Id))
    {
        static_cast<Message::GfxGetGraphicsEntities*>(msg)->SetEntities(this->graphicsEntities);
    }
    else
    {
        AbstractGraphicsProperty::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
void GraphicsProperty::SetupDefaultAttributes()
{
    AbstractGraphicsProperty::SetupDefaultAttributes();
    this->GetEntity()->AddAttr(Attr::Graphics);
}

//------------------------------------------------------------------------------
void GraphicsProperty::OnActivate()
{
    AbstractGraphicsProperty::OnActivate();
    // Setup comes after the base's activation and is virtual, so a derived class can build other
    // graphics at this same point.
    this->SetupGraphicsEntity();
}

//------------------------------------------------------------------------------
void GraphicsProperty::OnDeactivate()
{
    Graphics::Level* graphicsLevel = Graphics::ServerLink::GetLevel();
    for (int i = 0; i < this->graphicsEntities.Size(); i++)
    {
        Graphics::Entity* graphicsEntity = this->graphicsEntities[i];
        // An entity without a cell is not in the level, so there is nothing to remove. The level
        // is asserted only inside this branch, which lets a property that shows nothing deactivate
        // without a graphics level.
        if (0 != graphicsEntity->GetCell())
        {
            z_assert(graphicsLevel);
            graphicsLevel->RemoveEntity(graphicsEntity);
        }
    }
    this->graphicsEntities.Clear();
    // Dropping the reference keeps this property from holding the physics entity alive, and stops
    // a later activation that makes segments from being taken for one made for this body.
    this->bodyEntity = 0;
    AbstractGraphicsProperty::OnDeactivate();
}

//------------------------------------------------------------------------------
//  The physics property must have been activated first for its bodies to
//  decide the graphics: the entity's properties activate in attach order.
//------------------------------------------------------------------------------
void GraphicsProperty::SetupGraphicsEntity()
{
    z_assert(this->graphicsEntities.Size() == 0);
    const zString resource = this->GetGraphicsResource();
    if (resource.IsEmpty())
    {
        // the resource loader would stop the program on an empty name
        LogPrintf("Properties::GraphicsProperty: entity '%s' has no 'Graphics'; it shows nothing\n",
                  EntityLogName(this->GetEntity()).Get());
        return;
    }
    // The result is null when there is no body to build from, and that alone selects the segment
    // branch below.
    Physics::Entity* physicsEntity = AbstractPhysicsProperty::FindBody(this->GetEntity());
    if (0 != physicsEntity)
    {
        this->graphicsEntities = Util::PhysicsGfxUtil::CreateGraphicsEntities(physicsEntity);
        // A body must yield at least one graphics entity; an empty list would look the same as an
        // entity with no resource, and later updates would silently skip it.
        z_assert(this->graphicsEntities.Size() > 0);
        Util::PhysicsGfxUtil::SetupGraphicsEntities(resource, physicsEntity, this->graphicsEntities, true);
        // Set only in this branch: a null bodyEntity marks the graphics as segments.
        this->bodyEntity = physicsEntity;
    }
    else
    {
        const Game::Entity* entity = this->GetEntity();
        // "Transform" is not declared by this class, so it may be absent; the segments then start
        // at a default-constructed matrix.
        const matrix44 transform = entity->HasAttr(Attr::Transform) ? entity->GetMatrix44(Attr::Transform) : matrix44();
        this->graphicsEntities = Util::SegmentedGfxUtil::CreateGraphics(resource, transform, true);
    }
}

//------------------------------------------------------------------------------
void GraphicsProperty::UpdateGraphicsTransforms(const matrix44& m, bool force)
{
    // Nothing was built or the property is inactive, so the physics lookup can be spared.
    if (this->graphicsEntities.Size() == 0)
    {
        return;
    }
    AbstractPhysicsProperty* physicsProperty = AbstractPhysicsProperty::FindIn(this->GetEntity());
    // Force is tested first, so a forced call places the graphics at m even when an enabled body
    // exists. If neither this branch nor the enabled one below applies, the graphics stay where
    // they are.
    if (force || (0 == physicsProperty) || (0 == physicsProperty->GetPhysicsEntity()))
    {
        for (int i = 0; i < this->graphicsEntities.Size(); i++)
        {
            this->graphicsEntities[i]->SetTransform(m);
        }
    }
    else if (physicsProperty->IsEnabled())
    {
        Physics::Entity* physicsEntity = physicsProperty->GetPhysicsEntity();
        // The graphics match the rigid bodies one by one only for the physics entity they were
        // made for. Segments have a null bodyEntity, which never equals the non-null physicsEntity
        // here, so they take the other branch.
        if (this->bodyEntity == physicsEntity)
        {
            Util::PhysicsGfxUtil::UpdateGraphicsTransforms(physicsEntity, this->graphicsEntities);
        }
        else
        {
            // segments made before the body existed know no bodies: they follow it as a whole
            const matrix44 bodyTransform = physicsEntity->GetTransform();
            for (int i = 0; i < this->graphicsEntities.Size(); i++)
            {
                this->graphicsEntities[i]->SetTransform(bodyTransform);
            }
        }
    }
}

//------------------------------------------------------------------------------
void GraphicsProperty::SetVisible(bool visible)
{
    // The level is required even when the list is empty, so this must not be called in a world
    // without graphics.
    z_assert(0 != Graphics::ServerLink::GetLevel());
    for (int i = 0; i < this->graphicsEntities.Size(); i++)
    {
        this->graphicsEntities[i]->SetVisible(visible);
    }
}
}
