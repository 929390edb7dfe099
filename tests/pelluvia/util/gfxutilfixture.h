#pragma once
// The graphics set-up utilities over a running engine: the graphics fixture (a Foundation server,
// "gfxlib:" in the test's own folder, an open resource manager) with a graphics level made the
// server's, and an open physics server reading the built data folder's tables and composites
// ("physics:"), so that physics entities can load and attach their composites.
#include <string>
#include <vector>

#include "foundation/ptr.h"
#include "game/entity.h"
#include "graphics/entity.h"
#include "graphics/level.h"
#include "mathlib/matrix44.h"
#include "pelluvia/graphics/graphicsfixture.h"
#include "message/port.h"
#include "physics/entity.h"
#include "physics/server.h"
#include "physics/stateentity.h"
#include "util/zarray.h"

namespace gfxutiltest
{
// one body of a composite made in code: its links (empty: none) and initial transform
struct BodySpec
{
    std::string model;
    std::string shadow;
    matrix44 initial;
};

// every element of actual within 1e-4 of expected's
void ExpectNear(const matrix44& expected, const matrix44& actual, const char* what);

// keeps the names of the state nodes each Message::ConfigureStates carried
class StateNodesPort : public Message::Port
{
    FOUNDATION_DECLARE_CLASS(StateNodesPort);

public:
    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;

    std::vector<std::vector<std::string>> received;
};

class GfxUtilTest : public gfxtest::GraphicsTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // "gfxlib:", "shaders:" and "textures:" become the built data folder's, where the sample's
    // scene objects are, and a display (160 x 96) and the scene server over the sample's
    // render path open: the objects' meshes and shaders load with them
    void UseSampleData();
    // an active state entity of the sample's composite file, at place; deactivated in TearDown
    Physics::StateEntity* States(const char* file, const matrix44& place);
    // a physics entity holding a composite (a ragdoll when asked) of bodies as specified, each
    // body at its initial transform times place, the composite at place
    Ptr<Physics::Entity> EntityOf(const std::vector<BodySpec>& bodies, const matrix44& place = matrix44(),
                                  bool ragdoll = false);
    // entities the level may hold: TearDown takes them out of it
    void Keep(const zArray<Ptr<Graphics::Entity>>& entities);

    // a transform: rotation of degrees about y, then translation
    static matrix44 Place(const vector3& pos, float degreesY = 0.0f);

    Ptr<Graphics::Level> level;
    Ptr<Physics::Server> physicsServer;
    std::vector<Ptr<Graphics::Entity>> kept;
    std::vector<Ptr<Physics::StateEntity>> stateEntities;
    // a game entity whose dispatcher hands ConfigureStates to port
    Ptr<Game::Entity> gameEntity;
    Ptr<StateNodesPort> port;
    bool displayOpen = false;
};
}
