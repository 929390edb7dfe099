/*
 * Builds the graphics entities for an object's states from its loaded resource, and later moves
 * one state's entities to where physics has them. CreateGraphics finds the state nodes, tells the
 * game entity about them and fills a dictionary of entity lists keyed by state name. For a state
 * with linked bodies it also writes into each such body the position of its entity in that list.
 * SwitchState reads those positions back, so it needs the dictionary and the physics entity of an
 * earlier CreateGraphics call.
 */
#include "util/stategfxutil.h"

#include "game/entity.h"
#include "graphics/entity.h"
#include "graphics/resource.h"
#include "graphics/resourcemanager.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/zref.h"
#include "message/configurestates.h"
#include "physics/composite.h"
#include "physics/rigidbody.h"
#include "physics/stateentity.h"
#include "scene/zscenenode.h"
#include "util/physicsgfxutil.h"

namespace Util
{
const char* StateGfxUtil::StateObjectAttr = "ysStateObject";
// Cannot clash with a state node of the same name: the entry is added only when no state nodes
// were found.
const char* StateGfxUtil::DefaultState = "default";

namespace
{
// the children of the resource node's "model" child that are state nodes, in child order
zArray<zSceneNode*> FindStateNodes(zSceneNode* resourceNode)
{
    zArray<zSceneNode*> stateNodes;
    zRoot* modelNode = resourceNode->Find("model");
    // A resource without a "model" child yields an empty list, which sends CreateGraphics down its
    // "default" path.
    if (0 == modelNode)
    {
        return stateNodes;
    }
    const zClass* tformNodeClass = zKernelServer::Instance()->FindClass("ztransformnode");
    z_assert(tformNodeClass);
    // Visits direct children only; a marked node deeper in the hierarchy is not a state.
    for (zRoot* child = modelNode->GetHead(); 0 != child; child = child->GetSucc())
    {
        // The type test has to come before the static_cast below, which checks nothing itself.
        if (!child->IsA(tformNodeClass))
        {
            continue;
        }
        zSceneNode* node = static_cast<zSceneNode*>(child);
        // An attribute that is present but false counts the same as a missing one.
        if (node->HasAttr(StateGfxUtil::StateObjectAttr) && node->GetBoolAttr(StateGfxUtil::StateObjectAttr))
        {
            stateNodes.Append(node);
        }
    }
    return stateNodes;
}

// whether the slash-separated path names scene nodes below node, as a resource of that deep
// name would need to load them
bool HasSceneNodes(zSceneNode* node, const zString& path)
{
    const zArray<zString> names = path.Tokenize("/");
    zRoot* current = node;
    // Each name is looked up below the node found for the previous one: "shadow/open" finds
    // "shadow" below node, then "open" below "shadow". A path that yields no names passes.
    for (int i = 0; i < names.Size(); i++)
    {
        current = current->Find(names[i].Get());
        if (0 == current || !current->IsA("zscenenode"))
        {
            return false;
        }
    }
    return true;
}

// one entity for the whole state node, placed where the physics entity is
Ptr<Graphics::Entity> NewStateNodeEntity(Physics::StateEntity* physicsEntity, zSceneNode* resourceNode,
                                         const zString& resourceName, const zString& stateName)
{
    Ptr<Graphics::Entity> graphicsEntity = Graphics::Entity::Create();
    graphicsEntity->SetTransform(physicsEntity->GetTransform());
    StateGfxUtil::SetResourceNames(graphicsEntity, resourceNode, resourceName, stateName);
    return graphicsEntity;
}
}

//------------------------------------------------------------------------------
StateGfxUtil::StateGraphics StateGfxUtil::CreateGraphics(Game::Entity* gameEntity, const zString& resourceName,
                                                         Physics::StateEntity* physicsEntity)
{
    z_assert(physicsEntity);
    z_assert(resourceName.IsValid());
    z_assert(gameEntity);
    Graphics::ResourceManager* resourceManager = Graphics::ResourceManager::Instance();
    // Stays loaded until the UnloadResource at the end, because the node pointers collected below
    // are used throughout the building of the lists.
    Ptr<Graphics::Resource> resource = resourceManager->LoadManagedResource(resourceName);
    zSceneNode* resourceNode = resource->GetNode();
    const zArray<zSceneNode*> stateNodes = FindStateNodes(resourceNode);

    // the state property reads each state's sound, transition time and transitions from them
    Ptr<Message::ConfigureStates> msg = Message::ConfigureStates::Create();
    zArray<zRef<zSceneNode>> nodeRefs;
    for (int i = 0; i < stateNodes.Size(); i++)
    {
        nodeRefs.Append(zRef<zSceneNode>(stateNodes[i]));
    }
    msg->SetStateNodes(nodeRefs);
    // Sent even when there are no state nodes; the list in the message is then empty.
    gameEntity->HandleMessage(msg);

    StateGraphics stateGraphics;
    for (int i = 0; i < stateNodes.Size(); i++)
    {
        const zString stateName = stateNodes[i]->GetName();
        GraphicsEntities graphicsEntities;
        // A state unknown to physics still gets its graphics, as one entity at the physics
        // entity's own transform.
        if (!physicsEntity->HasState(stateName))
        {
            graphicsEntities.Append(NewStateNodeEntity(physicsEntity, resourceNode, resourceName, stateName));
        }
        else
        {
            Physics::Composite* composite = physicsEntity->GetStateComposite(stateName);
            z_assert(0 != composite);
            if (composite->HasLinkType(Physics::RigidBody::ModelNode))
            {
                for (int b = 0; b < composite->GetNumBodies(); b++)
                {
                    Physics::RigidBody* body = composite->GetBodyAt(b);
                    if (!body->IsLinkValid(Physics::RigidBody::ModelNode))
                    {
                        continue;
                    }
                    // The size before the append is the index the new entity will have. Unlinked
                    // bodies use up no index: if the second of three bodies has no model link, the
                    // third gets index 1, not 2. SwitchState relies on this number.
                    body->SetLinkIndex(graphicsEntities.Size());
                    Ptr<Graphics::Entity> graphicsEntity = Graphics::Entity::Create();
                    graphicsEntity->SetTransform(body->GetTransform());
                    graphicsEntity->SetResourceName(PhysicsGfxUtil::LinkResourceName(
                        resourceName, body->GetLinkName(Physics::RigidBody::ModelNode)));
                    if (body->IsLinkValid(Physics::RigidBody::ShadowNode))
                    {
                        // a shadow the resource lacks would stop the program when the entity
                        // loads it: the body goes without
                        const zString& shadowLink = body->GetLinkName(Physics::RigidBody::ShadowNode);
                        if (HasSceneNodes(resourceNode, shadowLink))
                        {
                            graphicsEntity->SetShadowResourceName(
                                PhysicsGfxUtil::LinkResourceName(resourceName, shadowLink));
                        }
                        else
                        {
                            LogPrintf("Util::StateGfxUtil: '%s' has no shadow node '%s' for a body of state "
                                      "'%s'; it is shown without a shadow\n",
                                      resourceName.Get(), shadowLink.Get(), stateName.Get());
                        }
                    }
                    // Comes after the names and the transform are set, since the resources are
                    // loaded here and their nodes corrected for the body's initial position.
                    AttachToBody(body, graphicsEntity);
                    graphicsEntities.Append(graphicsEntity);
                }
            }
            else
            {
                graphicsEntities.Append(NewStateNodeEntity(physicsEntity, resourceNode, resourceName, stateName));
            }
        }
        stateGraphics.Add(stateName, graphicsEntities);
    }

    if (stateNodes.Size() == 0)
    {
        // set up unattached, like the entities of the states: the owner attaches what it shows
        GraphicsEntities graphicsEntities = PhysicsGfxUtil::CreateGraphicsEntities(physicsEntity);
        PhysicsGfxUtil::SetupGraphicsEntities(resourceName, physicsEntity, graphicsEntities, false);
        stateGraphics.Add(DefaultState, graphicsEntities);
    }
    // Balances the load above; resourceNode and stateNodes must not be used past this point.
    resourceManager->UnloadResource(resource);
    return stateGraphics;
}

//------------------------------------------------------------------------------
void StateGfxUtil::SwitchState(const zString& stateName, Physics::StateEntity* physicsEntity,
                               StateGraphics& stateGraphics)
{
    z_assert(stateName.IsValid());
    z_assert(physicsEntity);
    Physics::Composite* stateComposite = physicsEntity->GetStateComposite(stateName);
    // Stricter than CreateGraphics, which accepts a state without a composite: such a state must
    // not be passed here.
    z_assert(0 != stateComposite);
    GraphicsEntities& stateGraphicsEntities = stateGraphics[stateName];
    // The same test and the same skipping of unlinked bodies as in CreateGraphics, so that only
    // bodies given an index there are asked for one.
    if (stateComposite->HasLinkType(Physics::RigidBody::ModelNode))
    {
        for (int i = 0; i < stateComposite->GetNumBodies(); i++)
        {
            Physics::RigidBody* body = stateComposite->GetBodyAt(i);
            if (!body->IsLinkValid(Physics::RigidBody::ModelNode))
            {
                continue;
            }
            const int linkIndex = body->GetLinkIndex();
            // Catches a body whose index does not belong to this state's list, for instance when
            // the dictionary was built for another physics entity.
            z_assert((linkIndex >= 0) && (linkIndex < stateGraphicsEntities.Size()));
            stateGraphicsEntities[linkIndex]->SetTransform(body->GetTransform());
        }
    }
    else
    {
        for (int i = 0; i < stateGraphicsEntities.Size(); i++)
        {
            // An entity that has no resource at this moment is passed over and keeps its earlier
            // transform.
            if (0 != stateGraphicsEntities[i]->GetResource())
            {
                stateGraphicsEntities[i]->SetTransform(stateComposite->GetTransform());
            }
        }
    }
}

//------------------------------------------------------------------------------
void StateGfxUtil::SetResourceNames(Graphics::Entity* graphicsEntity, zSceneNode* resourceNode,
                                    const zString& resourceName, const zString& stateName)
{
    // Works on a copy because the trim changes the string. With the slash gone, "gates/big/" and
    // state "open" give "gates/big/model/open" instead of a doubled slash.
    zString baseName = resourceName;
    baseName.TrimRight("/");
    graphicsEntity->SetResourceName(baseName + "/model/" + stateName);
    // the shadow is optional for each state: a state the "shadow" child does not hold has none,
    // since the entity could not load a node that is not there
    if (HasSceneNodes(resourceNode, zString("shadow/") + stateName))
    {
        graphicsEntity->SetShadowResourceName(baseName + "/shadow/" + stateName);
    }
}

//------------------------------------------------------------------------------
void StateGfxUtil::AttachToBody(Physics::RigidBody* body, Graphics::Entity* graphicsEntity)
{
    z_assert(0 != body);
    z_assert(0 != graphicsEntity);
    // The load must come first: the correction works on the nodes of the loaded resource, so the
    // entity's resource names have to be set before this call.
    graphicsEntity->ValidateResource();
    PhysicsGfxUtil::CorrectResourceNodes(graphicsEntity, body);
}
}
