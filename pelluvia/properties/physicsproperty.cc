/*
 * Ties a body in the physics level to its game entity in both directions. Messages push or place
 * the body while physics is enabled, and OnMoveAfter carries the body's own movement back as a
 * transform message and a velocity. EnablePhysics makes the body on first use and puts it in the
 * level, DisablePhysics only takes it out, and OnDeactivate drops it. The enabled state implies a
 * held body, which is why the message and move code use it after testing IsEnabled alone. Once a
 * composite has proved missing, a flag stops further tries.
 */
#include "properties/physicsproperty.h"

#include "attr/frameworkattributes.h"
#include "file/zfileserver2.h"
#include "game/entity.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "message/applyimpulseatpos.h"
#include "message/settransform.h"
#include "message/updatetransform.h"
#include "physics/level.h"
#include "physics/server.h"
#include "properties/currentphysicslevel.h"
#include "properties/entitylogname.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::PhysicsProperty, "Properties::PhysicsProperty",
                           Properties::AbstractPhysicsProperty);

namespace Properties
{
//------------------------------------------------------------------------------
PhysicsProperty::PhysicsProperty() :
    compositeMissing(false)
{
}

//------------------------------------------------------------------------------
PhysicsProperty::~PhysicsProperty()
{
    // The body is dropped in OnDeactivate, so the property has to be deactivated before it is
    // destroyed.
    z_assert(!this->physicsEntity.isvalid());
}

//------------------------------------------------------------------------------
void PhysicsProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::SetTransform::Id);
    this->RegisterMessage(Message::ApplyImpulseAtPos::Id);
    AbstractPhysicsProperty::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
//  The request goes on to the transformable property in every case, so the
//  notice that moves "Transform" and the graphics follows the body's move.
//------------------------------------------------------------------------------
void PhysicsProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(0 != msg);
    if (this->IsEnabled())
    {
        if (msg->CheckId(Message::SetTransform::Id))
        {
            this->physicsEntity->SetTransform(static_cast<Message::SetTransform*>(msg)->GetMatrix());
        }
        else if (msg->CheckId(Message::ApplyImpulseAtPos::Id))
        {
            z_assert(this->physicsEntity.isvalid());
            const Message::ApplyImpulseAtPos* impulse = static_cast<Message::ApplyImpulseAtPos*>(msg);
            this->physicsEntity->ApplyImpulseAtPos(impulse->GetImpulse(), impulse->GetPosition(),
                                                   impulse->GetMultiplyByMass());
        }
    }
    // Reached while disabled too, so an entity without a body can still be placed by SetTransform.
    AbstractPhysicsProperty::HandleMessage(msg);
}

//------------------------------------------------------------------------------
void PhysicsProperty::SetupDefaultAttributes()
{
    AbstractPhysicsProperty::SetupDefaultAttributes();
    this->GetEntity()->AddAttr(Attr::VelocityVector);
}

//------------------------------------------------------------------------------
void PhysicsProperty::SetupCallbacks()
{
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::MoveAfter);
}

//------------------------------------------------------------------------------
void PhysicsProperty::OnDeactivate()
{
    // The base goes first: disabling takes the body out of the level through the pointer that the
    // next line clears.
    AbstractPhysicsProperty::OnDeactivate();
    this->physicsEntity = 0;
}

//------------------------------------------------------------------------------
//  A handler of the notice may deactivate the entity (and so this property):
//  the velocity is written only while the property is still active.
//------------------------------------------------------------------------------
void PhysicsProperty::OnMoveAfter()
{
    if (!this->IsEnabled() || !this->physicsEntity->HasTransformChanged())
    {
        return;
    }
    // Held in local pointers because a handler of the message may deactivate the property, which
    // clears the member while this method is still running.
    Ptr<Physics::Entity> body = this->physicsEntity;
    Ptr<Game::Entity> entity = this->GetEntity();
    Ptr<Message::UpdateTransform> update = Message::UpdateTransform::Create();
    update->SetMatrix(body->GetTransform());
    entity->HandleMessage(update);
    if (this->IsActive())
    {
        entity->SetVector3(Attr::VelocityVector, body->GetVelocity());
    }
}

//------------------------------------------------------------------------------
Physics::Entity* PhysicsProperty::GetPhysicsEntity() const
{
    return this->physicsEntity.get_unsafe();
}

//------------------------------------------------------------------------------
Physics::Entity* PhysicsProperty::CreatePhysicsEntity() const
{
    // EnablePhysics names, tags and places what is returned, so an override only has to choose the
    // class.
    return Physics::Entity::Create();
}

//------------------------------------------------------------------------------
//  The composite file is looked for through the file server before a body is
//  made: a state body stops the program on a file that gives no composite.
//------------------------------------------------------------------------------
zString PhysicsProperty::GetCompositeName()
{
    const Game::Entity* entity = this->GetEntity();
    // The flag is tested first, so a composite that failed once is neither searched for nor logged
    // again. Nothing in this class resets it, so it also holds through later activations.
    if (this->compositeMissing || !entity->HasAttr(Attr::Physics) || entity->GetString(Attr::Physics).IsEmpty())
    {
        return zString();
    }
    const zString& name = entity->GetString(Attr::Physics);
    zString path;
    // Only the test uses the full path. For a Physics attribute of "barrel" it looks for
    // "physics:barrel.xml", while the caller gets the bare "barrel" as resource name.
    path.Format("physics:%s.xml", name.Get());
    if (!zFileServer2::Instance()->FileExists(path))
    {
        LogPrintf("Properties::PhysicsProperty: entity '%s': no physics composite file '%s'; it goes without "
                  "physics\n",
                  EntityLogName(entity).Get(), path.Get());
        this->compositeMissing = true;
        return zString();
    }
    return name;
}

//------------------------------------------------------------------------------
void PhysicsProperty::EnablePhysics()
{
    z_assert(!this->IsEnabled());
    // A body kept from an earlier enabling skips this block and keeps its name and user data.
    if (!this->physicsEntity.isvalid())
    {
        const zString compositeName = this->GetCompositeName();
        if (compositeName.IsEmpty())
        {
            // Returning before the base call leaves the property disabled, so OnMoveAfter and the
            // message branches do nothing.
            return;
        }
        this->physicsEntity = this->CreatePhysicsEntity();
        this->physicsEntity->SetResourceName(compositeName);
        this->physicsEntity->SetUserData(this->GetEntity()->GetUniqueId());
    }
    // Set again on each enabling, before the body enters the level: messages may have moved the
    // entity while the body was out, and a reused body would come back at its old place.
    this->physicsEntity->SetTransform(this->GetEntity()->GetMatrix44(Attr::Transform));
    Physics::Level* physicsLevel = CurrentPhysicsLevel();
    physicsLevel->AttachEntity(this->physicsEntity);
    // The entity is already attached here, so giving up means taking it out of the level before
    // the pointer is cleared. The log line comes before both because it reads the name from the
    // body.
    if (0 == this->physicsEntity->GetComposite())
    {
        // the physics entity has logged the file that gave nothing
        LogPrintf("Properties::PhysicsProperty: entity '%s': the physics composite '%s' gives no body; it goes "
                  "without physics\n",
                  EntityLogName(this->GetEntity()).Get(), this->physicsEntity->GetResourceName().Get());
        physicsLevel->RemoveEntity(this->physicsEntity);
        this->physicsEntity = 0;
        this->compositeMissing = true;
        return;
    }
    AbstractPhysicsProperty::EnablePhysics();
}

//------------------------------------------------------------------------------
void PhysicsProperty::DisablePhysics()
{
    z_assert(this->IsEnabled());
    // The member is left set, which is what lets the next EnablePhysics reuse the body.
    CurrentPhysicsLevel()->RemoveEntity(this->physicsEntity);
    AbstractPhysicsProperty::DisablePhysics();
}
}
