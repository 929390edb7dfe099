/*
 * Lets a picking ray hit a character's separate joint shapes in place of its one coarse body.
 * Activation loads the shapes and ties each to a joint. BeginPicking makes them visible to rays,
 * moves them to the current pose and switches the coarse body off, and EndPicking turns this
 * round. The shape list outlives the physics entity, which is made anew at each enabling and
 * dropped at each disabling, so shapes are attached and given their owner each time. OnBeginFrame
 * disables physics once a whole frame has gone by without a pass. PolyPickingEnabled set to false
 * leaves the coarse body as the target.
 */
#include "properties/pickingproperty.h"

#include <cmath>

#include "attr/frameworkattributes.h"
#include "character/zcharjoint.h"
#include "file/zfileserver2.h"
#include "game/entity.h"
#include "graphics/charentity.h"
#include "kernel/zassert.h"
#include "managers/envquerymanager.h"
#include "mathlib/bbox3.h"
#include "mathlib/zmath.h"
#include "message/addpickingshape.h"
#include "message/beginpicking.h"
#include "message/endpicking.h"
#include "message/removepickingshape.h"
#include "message/updatetransform.h"
#include "physics/composite.h"
#include "physics/compositeloader.h"
#include "physics/entity.h"
#include "physics/level.h"
#include "physics/odeconvert.h"
#include "physics/rigidbody.h"
#include "physics/server.h"
#include "physics/shape.h"
#include "properties/actorgraphicsproperty.h"
#include "properties/actorphysicsproperty.h"
#include "properties/currentphysicslevel.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::PickingProperty, "Properties::PickingProperty",
                           Properties::AbstractPhysicsProperty);

namespace Properties
{
namespace
{
// Every bit set: as a category it meets any collide mask that is not zero.
const unsigned int AllBits = ~0u;
// the character body's category while it is not switched off
const unsigned int CharacterBodyCategory = 2;

}

//------------------------------------------------------------------------------
PickingProperty::PickingProperty() :
    bodyOff(false),
    passAged(false)
{
}

//------------------------------------------------------------------------------
PickingProperty::~PickingProperty()
{
    z_assert(!this->physicsEntity.isvalid());
}

//------------------------------------------------------------------------------
void PickingProperty::SetupAcceptedMessages()
{
    // HandleMessage has no branch of its own for this one; it goes to the base. The shapes need no
    // update here, since each pass places them afresh.
    this->RegisterMessage(Message::UpdateTransform::Id);
    this->RegisterMessage(Message::BeginPicking::Id);
    this->RegisterMessage(Message::EndPicking::Id);
    this->RegisterMessage(Message::AddPickingShape::Id);
    this->RegisterMessage(Message::RemovePickingShape::Id);
    AbstractPhysicsProperty::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void PickingProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(0 != msg);
    if (msg->CheckId(Message::AddPickingShape::Id))
    {
        const Message::AddPickingShape* add = static_cast<Message::AddPickingShape*>(msg);
        // Removing first makes the message a replacement: the joint's earlier shape goes before
        // the new composite is loaded. If the joint has none, nothing is removed.
        this->RemoveShape(add->GetName());
        this->LoadShapes(add->GetName(), add->GetCompositeName());
    }
    else if (msg->CheckId(Message::RemovePickingShape::Id))
    {
        this->RemoveShape(static_cast<Message::RemovePickingShape*>(msg)->GetName());
    }
    else if (msg->CheckId(Message::BeginPicking::Id))
    {
        this->BeginPicking(static_cast<Message::BeginPicking*>(msg)->GetRay());
    }
    else if (msg->CheckId(Message::EndPicking::Id))
    {
        this->EndPicking();
    }
    else
    {
        AbstractPhysicsProperty::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
void PickingProperty::SetupDefaultAttributes()
{
    Game::Entity* entity = this->GetEntity();
    entity->AddAttr(Attr::PickingPhysics);
    entity->AddAttr(Attr::PolyPickingEnabled);
    AbstractPhysicsProperty::SetupDefaultAttributes();
}

//------------------------------------------------------------------------------
void PickingProperty::SetupCallbacks()
{
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::BeginFrame);
}

//------------------------------------------------------------------------------
//  The picking composite is named after the entity's resource, so it is
//  looked for (through the file server, like every file) under the name the
//  data gives; a name the file server does not find switches precise picking
//  off.
//------------------------------------------------------------------------------
void PickingProperty::OnActivate()
{
    Game::Entity* entity = this->GetEntity();
    // Set before LoadShapes runs, because a missing file or an unknown joint sets it to false
    // there.
    entity->SetBool(Attr::PolyPickingEnabled, true);
    if (!entity->HasAttr(Attr::Graphics))
    {
        AssertFailed("this->entity->HasAttr(Attr::Graphics)", __FILE__, __LINE__);
    }
    zString name = entity->GetString(Attr::Graphics);
    // A character set shares one picking file beside its skeleton: Graphics "chars/guard" becomes
    // "chars/guard/skeleton", which LoadShapes looks for as "physics:chars/guard/skeleton.xml".
    // Without a set the name stays "chars/guard".
    if (entity->HasAttr(Attr::CharacterSet) && !entity->GetString(Attr::CharacterSet).IsEmpty())
    {
        name.Append("/skeleton");
    }
    entity->SetString(Attr::PickingPhysics, name);

    // enables physics: the shapes are attached as they are loaded
    AbstractPhysicsProperty::OnActivate();
    z_assert(0 != this->physicsEntity);
    Physics::Composite* physicsComposite = this->physicsEntity->GetComposite();
    z_assert(0 != physicsComposite);

    // An empty joint name means that each body in the file names its own joint.
    this->LoadShapes(zString(), name);

    ActorPhysicsProperty* physics =
        static_cast<ActorPhysicsProperty*>(entity->FindProperty(ActorPhysicsProperty::RTTI));
    // The actor's physics property must already hold its body and composite at this point, so it
    // has to be activated before this one.
    z_assert(0 != physics);
    z_assert(0 != physics->GetPhysicsEntity());
    Physics::Composite* composite = physics->GetPhysicsEntity()->GetComposite();
    z_assert(0 != composite);
    // May stay null when the composite has no body of that name; SetCharacterBodyBits then does
    // nothing.
    this->characterBody = composite->GetBodyByName("CharEntityBody");

    Managers::EnvQueryManager::Instance()->AddPickingEntity(entity);
}

//------------------------------------------------------------------------------
//  The manager may be gone already when the world is torn down after it.
//------------------------------------------------------------------------------
void PickingProperty::OnDeactivate()
{
    // The list has to be walked before it is cleared, or the level would keep shapes that this
    // property no longer knows. The base call at the end then finds no shapes left to detach.
    this->DetachShapes();
    this->pickingShapes.Clear();
    if (Managers::EnvQueryManager::HasInstance())
    {
        Managers::EnvQueryManager::Instance()->RemovePickingEntity(this->GetEntity());
    }
    this->characterBody = 0;
    this->bodyOff = false;
    this->passAged = false;
    AbstractPhysicsProperty::OnDeactivate();
}

//------------------------------------------------------------------------------
//  A pass keeps physics for the rest of its frame and the next one, so that
//  a mouse that rests over the character does not attach and detach the
//  shapes every frame.
//------------------------------------------------------------------------------
void PickingProperty::OnBeginFrame()
{
    // PlaceShapes clears the flag. After a pass in frame 5, the start of frame 6 finds it false
    // and sets it, and the start of frame 7 finds it true and disables physics. Another pass in
    // frame 6 clears it again and puts this off by one frame.
    if (this->passAged && this->IsEnabled())
    {
        // the shapes leave the level with the physics entity
        this->DisablePhysics();
    }
    this->passAged = true;
}

//------------------------------------------------------------------------------
Physics::Entity* PickingProperty::GetPhysicsEntity() const
{
    return this->physicsEntity.get_unsafe();
}

//------------------------------------------------------------------------------
void PickingProperty::EnablePhysics()
{
    z_assert(!this->IsEnabled());
    Game::Entity* entity = this->GetEntity();
    this->physicsEntity = Physics::Entity::Create();
    this->physicsEntity->SetUserData(entity->GetUniqueId());
    this->physicsEntity->SetTransform(entity->GetMatrix44(Attr::Transform));
    // The composite is empty: the picking shapes are attached to the level on their own and refer
    // to this entity as owner. The unique id set above leads from a hit back to the game entity.
    this->physicsEntity->SetComposite(Physics::Server::Instance()->CreateComposite());
    CurrentPhysicsLevel()->AttachEntity(this->physicsEntity);
    // Shapes already in the list are not attached here; PlaceShapes calls AttachShapes right after
    // this.
    AbstractPhysicsProperty::EnablePhysics();
}

//------------------------------------------------------------------------------
void PickingProperty::DisablePhysics()
{
    z_assert(this->IsEnabled());
    // the shapes name the entity as their owner: they leave the level with it
    this->DetachShapes();
    CurrentPhysicsLevel()->RemoveEntity(this->physicsEntity);
    // Unlike the shapes, this entity is not kept. DetachShapes has already cleared their owner, so
    // none of them points to it.
    this->physicsEntity = 0;
    AbstractPhysicsProperty::DisablePhysics();
}

//------------------------------------------------------------------------------
Physics::Shape* PickingProperty::GetPickingShapeAt(int index) const
{
    return this->pickingShapes[index].shape;
}

//------------------------------------------------------------------------------
const zString& PickingProperty::GetPickingJointAt(int index) const
{
    return this->pickingShapes[index].joint->name;
}

//------------------------------------------------------------------------------
void PickingProperty::LoadShapes(const zString& jointName, const zString& recourceName)
{
    z_assert("" != recourceName);
    zString fileName;
    fileName.Format("physics:%s.xml", recourceName.Get());
    Game::Entity* entity = this->GetEntity();
    // Only the character's own file may be absent. For a shape added by message the test is
    // skipped, and the composite must load or the assertion below fails.
    if (jointName.IsEmpty() && !zFileServer2::Instance()->FileExists(fileName))
    {
        entity->SetBool(Attr::PolyPickingEnabled, false);
        return;
    }

    // the loader reads "physics:<name>.xml" through the file server as well
    Physics::CompositeLoader loader;
    zArray<Ptr<Physics::Composite>> composites = loader.Load(recourceName);
    // Only the first composite in the file is used. The array holds it until this method returns.
    Physics::Composite* composite = composites.IsEmpty() ? 0 : composites[0].get();
    z_assert(0 != composite);

    ActorGraphicsProperty* graphics =
        static_cast<ActorGraphicsProperty*>(entity->FindProperty(ActorGraphicsProperty::RTTI));
    z_assert(0 != graphics);
    Graphics::CharEntity* charEntity = graphics->GetCharEntity();
    z_assert(0 != charEntity);

    for (int i = 0; i < composite->GetNumBodies(); i++)
    {
        Physics::RigidBody* rBody = composite->GetBodyAt(i);
        z_assert(0 != rBody);
        Physics::Shape* shape = (rBody->GetNumShapes() > 0) ? rBody->GetShapeAt(0) : 0;
        z_assert(0 != shape);
        z_assert(!shape->IsAttached());
        // the body goes with the composite; the shape stays, static
        shape->SetRigidBody(0);
        // While physics is disabled the shape is only recorded; AttachShapes puts it into the
        // level at the next pass.
        if (this->IsEnabled())
        {
            CurrentPhysicsLevel()->AttachShape(shape);
        }
        // With both masks zero the shape meets nothing, neither rays nor bodies. BeginPicking
        // raises the category for the length of a pass.
        shape->SetCategoryBits(0);
        shape->SetCollideBits(0);

        PickingShape record;
        record.shape = shape;
        // The shape's offset from its joint, saved now because PlaceShapes overwrites the shape's
        // transform in each pass.
        record.localMatrix = shape->GetTransform();
        // A given joint name wins over the body names, so every body of an added composite goes to
        // that one joint.
        zString name = jointName;
        if (name.IsEmpty())
        {
            name = rBody->GetName();
            name.Substitute("_Picking", "");
        }
        const int jointIndex = name.IsEmpty() ? -1 : charEntity->GetJointIndexByName(name);
        if (-1 == jointIndex)
        {
            // the coarse body is what the ray hits from now on; the other shapes still load
            entity->SetBool(Attr::PolyPickingEnabled, false);
            if (this->IsEnabled())
            {
                // The shape was attached above and will not be recorded, so no later detach would
                // find it.
                CurrentPhysicsLevel()->RemoveShape(shape);
            }
            continue;
        }
        zCharJoint* joint = charEntity->GetJoint(jointIndex);
        z_assert(0 != joint);
        record.joint = joint;
        if (this->IsEnabled())
        {
            shape->SetEntity(this->physicsEntity);
        }
        this->pickingShapes.Append(record);
    }
}

//------------------------------------------------------------------------------
void PickingProperty::RemoveShape(const zString& jointName)
{
    for (int i = 0; i < this->pickingShapes.Size(); i++)
    {
        if (this->pickingShapes[i].joint->name == jointName)
        {
            if (this->IsEnabled())
            {
                CurrentPhysicsLevel()->RemoveShape(this->pickingShapes[i].shape);
            }
            // Erasing shifts the later entries down, so the loop ends here. Only the first shape
            // on the joint is removed; a second one stays until it is asked for again.
            this->pickingShapes.Erase(i);
            return;
        }
    }
}

//------------------------------------------------------------------------------
//  A ray that passes within the length of the character's box diagonal of
//  its centre may hit any part of it.
//------------------------------------------------------------------------------
void PickingProperty::BeginPicking(const line3& ray)
{
    this->pickingRay = ray;
    Game::Entity* entity = this->GetEntity();
    // From here on, each early return leaves shapes and coarse body as they were. The EndPicking
    // that follows then finds bodyOff false and does not touch the body.
    if (!entity->GetBool(Attr::PolyPickingEnabled))
    {
        return;
    }
    ActorGraphicsProperty* graphicProperty =
        static_cast<ActorGraphicsProperty*>(entity->FindProperty(ActorGraphicsProperty::RTTI));
    z_assert(0 != graphicProperty);
    if (!graphicProperty->IsActive())
    {
        return;
    }
    Graphics::CharEntity* graphicEntity = graphicProperty->GetCharEntity();
    z_assert(0 != graphicEntity);
    const bbox3& box = graphicEntity->GetBox();
    // The full diagonal is twice the radius of the sphere around the box, so this test is
    // generous. A box of 1 by 2 by 1 has a diagonal of about 2.45: a ray 2 away goes on, one 3
    // away is dropped.
    if (ray.distance(box.center()) > box.size().len())
    {
        return;
    }
    for (int i = 0; i < this->pickingShapes.Size(); i++)
    {
        this->pickingShapes[i].shape->SetCategoryBits(AllBits);
    }
    // Reached only by rays that come near, so the cost of updating the skeleton and attaching
    // shapes falls on few characters.
    this->PlaceShapes();
}

//------------------------------------------------------------------------------
void PickingProperty::EndPicking()
{
    if (!this->GetEntity()->GetBool(Attr::PolyPickingEnabled))
    {
        return;
    }
    for (int i = 0; i < this->pickingShapes.Size(); i++)
    {
        this->pickingShapes[i].shape->SetCategoryBits(0);
    }
    // Set only by a pass that got as far as PlaceShapes, so the body's masks are restored just
    // when they were cleared.
    if (this->bodyOff)
    {
        this->bodyOff = false;
        this->SetCharacterBodyBits(CharacterBodyCategory, AllBits);
    }
}

//------------------------------------------------------------------------------
//  The joints stand where the character's last evaluation put them; it is
//  brought up to this frame first (once a frame, whoever asks). The joint's
//  unscaled matrix is used, so that its scale counts once.
//------------------------------------------------------------------------------
void PickingProperty::PlaceShapes()
{
    this->bodyOff = true;
    // Marks physics as used in this frame, which holds off the disabling in OnBeginFrame.
    this->passAged = false;
    if (!this->IsEnabled())
    {
        this->EnablePhysics();
        // EnablePhysics has just made a new physics entity, so the recorded shapes must enter the
        // level again and take it as owner. When physics is still on from the last pass, both
        // steps are skipped.
        this->AttachShapes();
    }

    ActorGraphicsProperty* graphics =
        static_cast<ActorGraphicsProperty*>(this->GetEntity()->FindProperty(ActorGraphicsProperty::RTTI));
    Graphics::CharEntity* charEntity = graphics->GetCharEntity();
    charEntity->UpdateSkeleton(false);
    const matrix44& c = charEntity->GetTransform();
    matrix44 y;
    // Half a turn about the y axis, between joint space and the character's own: a point at (1, 2,
    // 3) goes to (-1, 2, -3).
    y.rotate_y(Z_PI);
    for (int i = 0; i < this->pickingShapes.Size(); i++)
    {
        const PickingShape& record = this->pickingShapes[i];
        z_assert(0 != record.joint);
        // Starts from the saved offset and not from the shape's present transform, or the joint's
        // movement would add up from pass to pass. The factors then lead outwards: joint scale,
        // joint matrix, half turn, character in the world.
        matrix44 m = record.localMatrix;
        m.scale(record.joint->scale);
        m *= record.joint->worldUnscaledMatrix;
        m *= y;
        m *= c;
        // a character placed or posed out of this world would take ODE with it
        if (Physics::IsFinite(m))
        {
            record.shape->SetTransform(m);
        }
    }
    // Both masks go to zero so that the ray passes through the coarse body, which would otherwise
    // hide the joint shapes inside it.
    this->SetCharacterBodyBits(0, 0);
}

//------------------------------------------------------------------------------
void PickingProperty::AttachShapes()
{
    if (!this->IsEnabled())
    {
        return;
    }
    Physics::Level* physicsLevel = CurrentPhysicsLevel();
    for (int i = 0; i < this->pickingShapes.Size(); i++)
    {
        Physics::Shape* shape = this->pickingShapes[i].shape;
        physicsLevel->AttachShape(shape);
        // The owner is set each time because the physics entity is a different one after every
        // enabling.
        shape->SetEntity(this->physicsEntity);
    }
}

//------------------------------------------------------------------------------
void PickingProperty::DetachShapes()
{
    if (!this->IsEnabled())
    {
        return;
    }
    Physics::Level* physicsLevel = CurrentPhysicsLevel();
    for (int i = 0; i < this->pickingShapes.Size(); i++)
    {
        Physics::Shape* shape = this->pickingShapes[i].shape;
        // A shape that is not in the level is passed over, but its owner is still cleared below,
        // since the caller may be about to drop the physics entity.
        if (shape->IsAttached())
        {
            physicsLevel->RemoveShape(shape);
        }
        shape->SetEntity(0);
    }
}

//------------------------------------------------------------------------------
void PickingProperty::SetCharacterBodyBits(unsigned int category, unsigned int collide)
{
    AbstractPhysicsProperty* physics = static_cast<AbstractPhysicsProperty*>(
        this->GetEntity()->FindProperty(ActorPhysicsProperty::RTTI));
    z_assert(0 != physics);
    // Does nothing while the actor's physics is disabled or the body is unknown or has no shape.
    // Only the body's first shape is switched.
    if (physics->IsEnabled() && this->characterBody.isvalid() && (this->characterBody->GetNumShapes() > 0))
    {
        Physics::Shape* shape = this->characterBody->GetShapeAt(0);
        shape->SetCategoryBits(category);
        shape->SetCollideBits(collide);
    }
}
}
