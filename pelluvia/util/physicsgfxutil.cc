/*
 * Keeps a physics entity and its visible counterparts in step. Creation, set-up and the per-frame
 * update each look at the composite again and take the same branch, so the composite must not
 * change form between them. The array returned by creation has to be passed unchanged to the other
 * two, because linked bodies remember only a position in it. Set-up gives the entities resource
 * names and a first transform, and for linked bodies also shifts the loaded nodes into the body's
 * frame. After that an update needs to copy transforms only, plus the joints of a ragdoll. Nothing
 * is stored here between calls.
 */
#include "util/physicsgfxutil.h"

#include "graphics/charentity.h"
#include "graphics/entity.h"
#include "graphics/level.h"
#include "graphics/resource.h"
#include "graphics/serverlink.h"
#include "physics/composite.h"
#include "physics/entity.h"
#include "physics/ragdoll.h"
#include "physics/rigidbody.h"
#include "scene/ztransformnode.h"

namespace Util
{
namespace
{
// Reads the composite's type without a null test, so the callers handle a missing composite before
// they ask.
bool IsRagdoll(const Physics::Composite* composite)
{
    return composite->IsA(Physics::Ragdoll::RTTI);
}

// the node's local matrix times the inverse of the body's initial transform, unless the node
// had its matrix set before: resources are shared, and a second set-up of the same resource
// must not move its nodes again
void CorrectNode(zSceneNode* node, const Physics::RigidBody* body)
{
    // Only transform nodes carry the matrix changed below, and the type test has to come before
    // the static cast. A missing node or one of another type is left as it is.
    if (0 == node || !node->IsA("ztransformnode"))
    {
        return;
    }
    zTransformNode* tformNode = static_cast<zTransformNode*>(node);
    if (tformNode->IsTransformLocked())
    {
        return;
    }
    matrix44 m = tformNode->GetTransform();
    // Takes the body's starting placement out of the node, since the entity will add the body's
    // current one. With plain translations: a node at height 2 whose body starts at height 2 ends
    // at 0, and the entity at the body's height 2 shows it at 2 again. Without this step it would
    // appear at 4.
    m *= body->GetInverseInitialTransform();
    tformNode->SetTransform(m);
}
}

//------------------------------------------------------------------------------
Graphics::Level* PhysicsGfxUtil::CurrentLevel()
{
    // the graphics server keeps its current level in the link the graphics layer reads
    Graphics::Level* graphicsLevel = Graphics::ServerLink::GetLevel();
    z_assert(graphicsLevel);
    return graphicsLevel;
}

//------------------------------------------------------------------------------
Graphics::Entity* PhysicsGfxUtil::LinkedEntity(const Physics::RigidBody* body, const GraphicsEntities& graphicsEntities)
{
    // The index counts linked bodies, not all bodies. If the first and third of three bodies have
    // model links, they hold 0 and 1, so the third body finds its entity at position 1. It fits
    // only the array from the creation call that assigned it.
    const int linkIndex = body->GetLinkIndex();
    z_assert(linkIndex >= 0 && linkIndex < graphicsEntities.Size());
    return graphicsEntities[linkIndex];
}

//------------------------------------------------------------------------------
zString PhysicsGfxUtil::LinkResourceName(const zString& resourceName, const zString& linkName)
{
    zString name = resourceName;
    // Trimming first makes "door" and "door/" give the same path: with the link name "wing" both
    // become "door/wing".
    name.TrimRight("/");
    name.Append("/");
    name.Append(linkName);
    return name;
}

//------------------------------------------------------------------------------
void PhysicsGfxUtil::CorrectResourceNodes(Graphics::Entity* graphicsEntity, Physics::RigidBody* body)
{
    z_assert(0 != graphicsEntity);
    z_assert(0 != body);
    // An entity that has no resource yet is passed over without an error, so its node would stay
    // uncorrected. Callers therefore see to the resource first.
    if (graphicsEntity->GetResource())
    {
        CorrectNode(graphicsEntity->GetResource()->GetNode(), body);
    }
    // The shadow gets the same body's correction as the model, which keeps the two aligned. Bodies
    // without a shadow link skip it.
    if (body->IsLinkValid(Physics::RigidBody::ShadowNode) && graphicsEntity->GetShadowResource())
    {
        CorrectNode(graphicsEntity->GetShadowResource()->GetNode(), body);
    }
}

//------------------------------------------------------------------------------
PhysicsGfxUtil::GraphicsEntities PhysicsGfxUtil::CreateGraphicsEntities(Physics::Entity* physicsEntity)
{
    z_assert(physicsEntity);
    Physics::Composite* composite = physicsEntity->GetComposite();
    GraphicsEntities graphicsEntities;
    if (0 == composite)
    {
        // its composite file gave nothing (logged when it loaded): shown whole, as a
        // composite without bodies would be
        graphicsEntities.Append(Graphics::Entity::Create());
    }
    else if (IsRagdoll(composite))
    {
        Physics::Ragdoll* ragdoll = static_cast<Physics::Ragdoll*>(composite);
        z_assert(ragdoll);
        // the ragdoll's set-up and update need the engine character of a character entity
        graphicsEntities.Append(Graphics::CharEntity::Create());
    }
    else if (composite->HasLinkType(Physics::RigidBody::ModelNode))
    {
        for (int i = 0; i < composite->GetNumBodies(); i++)
        {
            Physics::RigidBody* body = composite->GetBodyAt(i);
            if (body->IsLinkValid(Physics::RigidBody::ModelNode))
            {
                // The size before the append is the position the new entity is about to take, so
                // this line must stay ahead of the append. Bodies without a model link get no
                // index here, which is why the later loops test the link before they look up an
                // entity.
                body->SetLinkIndex(graphicsEntities.Size());
                graphicsEntities.Append(Graphics::Entity::Create());
            }
        }
    }
    else
    {
        graphicsEntities.Append(Graphics::Entity::Create());
    }
    return graphicsEntities;
}

//------------------------------------------------------------------------------
bool PhysicsGfxUtil::SetupGraphicsEntities(const zString& resourceName, Physics::Entity* physicsEntity,
                                           const GraphicsEntities& graphicsEntities, bool attachToLevel)
{
    z_assert(physicsEntity);
    Physics::Composite* composite = physicsEntity->GetComposite();
    if (0 == composite)
    {
        // With no composite to ask, the placement comes from the physics entity itself.
        SetupWhole(resourceName, physicsEntity->GetTransform(), graphicsEntities, attachToLevel);
        return false;
    }
    if (IsRagdoll(composite))
    {
        z_assert(graphicsEntities.Size() > 0);
        // The ragdoll form consists of one entity, so the first element is the whole array.
        return SetupRagdoll(resourceName, physicsEntity, graphicsEntities[0], attachToLevel);
    }
    return SetupComposite(resourceName, composite, graphicsEntities, attachToLevel);
}

//------------------------------------------------------------------------------
bool PhysicsGfxUtil::SetupComposite(const zString& resourceName, Physics::Composite* composite,
                                    const GraphicsEntities& graphicsEntities, bool attachToLevel)
{
    z_assert(composite);
    // The same test as in CreateGraphicsEntities, so an array with a single entity arrives here
    // exactly when no body has a model link.
    if (!composite->HasLinkType(Physics::RigidBody::ModelNode))
    {
        SetupWhole(resourceName, composite->GetTransform(), graphicsEntities, attachToLevel);
        return false;
    }
    z_assert(resourceName.IsValid());
    z_assert(graphicsEntities.Size() > 0);
    // Looked up before the loop and whatever attachToLevel says, so a current level is required
    // even when nothing gets attached.
    Graphics::Level* graphicsLevel = CurrentLevel();

    for (int i = 0; i < composite->GetNumBodies(); i++)
    {
        Physics::RigidBody* body = composite->GetBodyAt(i);
        if (!body->IsLinkValid(Physics::RigidBody::ModelNode))
        {
            continue;
        }
        Graphics::Entity* graphicsEntity = LinkedEntity(body, graphicsEntities);
        graphicsEntity->SetTransform(body->GetTransform());
        // Both resource names are set before the entity is attached or validated below, since
        // those steps and the node correction work with the named resources.
        graphicsEntity->SetResourceName(LinkResourceName(resourceName, body->GetLinkName(Physics::RigidBody::ModelNode)));
        if (body->IsLinkValid(Physics::RigidBody::ShadowNode))
        {
            graphicsEntity->SetShadowResourceName(
                LinkResourceName(resourceName, body->GetLinkName(Physics::RigidBody::ShadowNode)));
        }
        if (attachToLevel)
        {
            graphicsLevel->AttachEntity(graphicsEntity);
        }
        else
        {
            // Without an attach the resource is requested explicitly, because the correction that
            // follows needs its nodes.
            graphicsEntity->ValidateResource();
        }
        // Has to come last: it edits the nodes of the resources named above. Bodies that share a
        // resource node are covered by the lock test in CorrectNode.
        CorrectResourceNodes(graphicsEntity, body);
    }
    return true;
}

//------------------------------------------------------------------------------
void PhysicsGfxUtil::SetupWhole(const zString& resourceName, const matrix44& transform,
                                const GraphicsEntities& graphicsEntities, bool attachToLevel)
{
    z_assert(resourceName.IsValid());
    z_assert(graphicsEntities.Size() > 0);
    Graphics::Level* graphicsLevel = CurrentLevel();
    // Set-up insists on exactly one entity, since several under the same name and transform would
    // show the model more than once.
    z_assert(graphicsEntities.Size() == 1);
    Graphics::Entity* graphicsEntity = graphicsEntities[0];
    graphicsEntity->SetResourceName(resourceName);
    // The entity takes the composite's own transform, the frame the resource is modelled in, so no
    // node correction follows as it does for linked bodies.
    graphicsEntity->SetTransform(transform);
    if (attachToLevel)
    {
        graphicsLevel->AttachEntity(graphicsEntity);
    }
}

//------------------------------------------------------------------------------
bool PhysicsGfxUtil::SetupRagdoll(const zString& resourceName, Physics::Entity* physicsEntity,
                                  Graphics::Entity* graphicsEntity, bool attachToLevel)
{
    z_assert(physicsEntity);
    // The cast to a character entity below relies on this check. It holds for arrays made by
    // CreateGraphicsEntities while the composite was already a ragdoll.
    z_assert(graphicsEntity && graphicsEntity->IsA(Graphics::CharEntity::RTTI));
    Graphics::Level* graphicsLevel = CurrentLevel();
    Physics::Composite* composite = physicsEntity->GetComposite();
    Physics::Ragdoll* ragdoll = static_cast<Physics::Ragdoll*>(composite);
    z_assert(ragdoll && ragdoll->IsA(Physics::Ragdoll::RTTI));

    Graphics::CharEntity* charEntity = static_cast<Graphics::CharEntity*>(graphicsEntity);
    charEntity->SetTransform(physicsEntity->GetTransform());
    charEntity->SetResourceName(resourceName);
    if (attachToLevel)
    {
        graphicsLevel->AttachEntity(charEntity);
    }
    // Fetched only once the resource name is set and any attach is done. A character must exist by
    // now, attached or not, as the assertion is fatal.
    zCharacter2* corvCharacter = charEntity->GetCharacter();
    z_assert(corvCharacter);
    // The ragdoll receives its character before Bind. UpdateRagdoll later writes joints without
    // passing a character, so it depends on this having run.
    ragdoll->SetCharacter(corvCharacter);
    ragdoll->Bind();
    return true;
}

//------------------------------------------------------------------------------
bool PhysicsGfxUtil::UpdateGraphicsTransforms(Physics::Entity* physicsEntity, const GraphicsEntities& graphicsEntities)
{
    z_assert(physicsEntity);
    Physics::Composite* composite = physicsEntity->GetComposite();
    // The tests run in the same order as in set-up: no composite, then ragdoll, then the rest. The
    // null test has to stay first because IsRagdoll reads the composite.
    if (0 == composite)
    {
        UpdateWhole(physicsEntity->GetTransform(), graphicsEntities);
        return false;
    }
    if (IsRagdoll(composite))
    {
        z_assert(graphicsEntities.Size() > 0);
        return UpdateRagdoll(physicsEntity, graphicsEntities[0]);
    }
    return UpdateComposite(composite, graphicsEntities);
}

//------------------------------------------------------------------------------
bool PhysicsGfxUtil::UpdateComposite(Physics::Composite* composite, const GraphicsEntities& graphicsEntities)
{
    z_assert(composite);
    z_assert(graphicsEntities.Size() > 0);
    if (!composite->HasLinkType(Physics::RigidBody::ModelNode))
    {
        UpdateWhole(composite->GetTransform(), graphicsEntities);
        return false;
    }
    for (int i = 0; i < composite->GetNumBodies(); i++)
    {
        Physics::RigidBody* body = composite->GetBodyAt(i);
        if (!body->IsLinkValid(Physics::RigidBody::ModelNode))
        {
            continue;
        }
        // Copying the transform is enough, because set-up already removed the body's initial
        // placement from the nodes.
        LinkedEntity(body, graphicsEntities)->SetTransform(body->GetTransform());
    }
    return true;
}

//------------------------------------------------------------------------------
void PhysicsGfxUtil::UpdateWhole(const matrix44& transform, const GraphicsEntities& graphicsEntities)
{
    z_assert(graphicsEntities.Size() > 0);
    for (int i = 0; i < graphicsEntities.Size(); i++)
    {
        graphicsEntities[i]->SetTransform(transform);
    }
}

//------------------------------------------------------------------------------
bool PhysicsGfxUtil::UpdateRagdoll(Physics::Entity* physicsEntity, Graphics::Entity* graphicsEntity)
{
    z_assert(physicsEntity);
    z_assert(graphicsEntity && graphicsEntity->IsA(Graphics::CharEntity::RTTI));
    Physics::Composite* composite = physicsEntity->GetComposite();
    Physics::Ragdoll* ragdoll = static_cast<Physics::Ragdoll*>(composite);
    z_assert(ragdoll && ragdoll->IsA(Physics::Ragdoll::RTTI));
    // The entity carries the placement of the whole figure, while the joints written next pose the
    // skeleton.
    graphicsEntity->SetTransform(physicsEntity->GetTransform());
    ragdoll->WriteJointsToCharacter();
    return true;
}
}
