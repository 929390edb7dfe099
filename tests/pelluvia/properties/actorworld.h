#pragma once
// Characters in the placement and physics properties' level: an open navigation server (no map
// until a test gives one), a floor at y = 0, and characters with the actor properties the test
// names. A recorder on a character keeps the movement and animation messages it handles.
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/ptr.h"
#include "game/entity.h"
#include "graphics/animtable.h"
#include "mathlib/vector3.h"
#include "message/port.h"
#include "navigation/map.h"
#include "navigation/path3d.h"
#include "navigation/server.h"
#include "properties/actorphysicsproperty.h"
#include "propertyworld.h"

namespace propertytest
{
// the movement and animation messages an entity handles, in order
class MoveRecorder : public Message::Port
{
    FOUNDATION_DECLARE_CLASS(MoveRecorder);

public:
    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;

    struct Walk
    {
        vector3 direction;
        float factor;
    };
    std::vector<Walk> walks;
    int stops = 0;
    // base animation names of the Message::GfxSetAnimation requests
    std::vector<std::string> animations;
    std::vector<double> timeOffsets;
    std::vector<float> randomValues;
};

// an actor physics property whose go-tos walk the path the test gives instead of searching
class ScriptedPathActorPhysics : public Properties::ActorPhysicsProperty
{
    FOUNDATION_DECLARE_CLASS(ScriptedPathActorPhysics);

public:
    std::vector<vector3> points;

protected:
    Ptr<Navigation::Path3D> FindPath(const vector3& from, const vector3& to) override;
};

class ActorWorldTest : public PropertyWorldTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // "people/hero" (one joint "root"; clips idle_a, walk, pose of the animation table fixture's
    // rig) and the mapping "Hero" (Idle as idle_a, Gehen as walk, Laufen as pose, and the further
    // rows of name and clip) in an open animation table; the rig's animation file
    std::string WriteHero(const std::vector<std::vector<std::string>>& moreRows = {});
    // a character row of the resource with the mapping and skin set, of the properties
    Game::Entity* Actor(const char* resource, const char* animSet, const char* characterSet,
                        std::initializer_list<const char*> properties);
    // a character of the properties (class names without "Properties::") standing at place
    Game::Entity* Character(const char* id, const matrix44& place, std::initializer_list<const char*> properties);
    // a recorder of the entity's messages, from now on
    MoveRecorder* Record(Game::Entity* entity);
    // the entity's actor physics property
    static Properties::ActorPhysicsProperty* ActorOf(Game::Entity* entity);
    // frames of 1/60 s until the entity's "Moving" clears or the frames run out; the frames run
    int WalkUntilStopped(Game::Entity* entity, int maxFrames);
    // a place facing the direction (horizontal): the entity's z axis points against it
    static matrix44 Facing(const vector3& pos, const vector3& direction);
    static void Goto(Game::Entity* entity, const vector3& pos, float distance);
    static void Walk(Game::Entity* entity, const vector3& direction, float factor = 1.0f);

    Ptr<Navigation::Server> navServer;
    Ptr<Graphics::AnimTable> animTable;
};
}
FOUNDATION_REGISTER_CLASS(propertytest::ScriptedPathActorPhysics);
