#pragma once
//------------------------------------------------------------------------------
//  Util::StateGfxUtil: the graphics of an object with states (a gate, a
//  chest): one list of graphics entities per state.
//
//  The states are the transform nodes below the resource's "model" child
//  that carry the bool attribute "ysStateObject". Where the physics state
//  entity has a composite for a state whose bodies carry model links, the
//  state gets one entity per linked body, so that the pieces move with their
//  bodies; otherwise the state's node is one entity. A resource without state
//  nodes gets the single entry "default", set up like any physics entity's
//  graphics. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "util/zarray.h"
#include "util/zdictionary.h"
#include "util/zstring.h"

class zSceneNode;

namespace Game
{
class Entity;
}

namespace Graphics
{
class Entity;
}

namespace Physics
{
class RigidBody;
class StateEntity;
}

namespace Util
{
class StateGfxUtil
{
public:
    using GraphicsEntities = zArray<Ptr<Graphics::Entity>>;
    using StateGraphics = zDictionary<zString, GraphicsEntities>;

    // the bool scene-node attribute that marks a state node
    static const char* StateObjectAttr;
    // the key of the one entry of a resource without state nodes
    static const char* DefaultState;

    // the graphics entities of every state, by state name; hands the game entity the state
    // nodes first (Message::ConfigureStates)
    static StateGraphics CreateGraphics(Game::Entity* gameEntity, const zString& resourceName,
                                        Physics::StateEntity* physicsEntity);
    // places the graphics of the state where its composite's bodies (or the composite) are
    static void SwitchState(const zString& stateName, Physics::StateEntity* physicsEntity,
                            StateGraphics& stateGraphics);
    // "R/model/S", and "R/shadow/S" when the resource node's "shadow" child holds a node S
    static void SetResourceNames(Graphics::Entity* graphicsEntity, zSceneNode* resourceNode,
                                 const zString& resourceName, const zString& stateName);
    // loads the entity's resources and corrects their nodes for the body's initial transform,
    // so that the entity may later simply take the body's transform
    static void AttachToBody(Physics::RigidBody* body, Graphics::Entity* graphicsEntity);
};
}
