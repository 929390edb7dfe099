#pragma once
// A level being built, for the managers that bind environment objects and world services to
// the game loop: the graphics set-up utilities' fixture (a graphics level of the test's own
// scene objects, an open physics server) and a current game whose world knows the category
// "_Environment", with the category, entity, factory and environment-entity managers attached
// to an open game server and the level "cottage" loaded (no environment rows).
//
// Scene objects: "scenery/floor" (its composite is the sample floor's collide mesh),
// "scenery/crate" (the sample crate's movable body), "scenery/rock" (no composite). The
// properties that own environment entities are made by name; where this build has none of that
// name, stand-ins that log their activation take the name.
#include <string>
#include <vector>

#include "db2/server.h"
#include "db2/valuetable.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/property.h"
#include "game/server.h"
#include "loader/userprofile.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "managers/enventitymanager.h"
#include "managers/factorymanager.h"
#include "mathlib/matrix44.h"
#include "pelluvia/util/gfxutilfixture.h"

namespace enventitytest
{
// the type names of the stand-ins activated, in order
std::vector<std::string>& ActivationLog();

// a property that notes its activation, standing in for a framework property made by name
class StandInProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(StandInProperty);

public:
    void OnActivate() override;
};

class GraphicsStandIn : public StandInProperty
{
    FOUNDATION_DECLARE_CLASS(GraphicsStandIn);
};

class PathAnimStandIn : public StandInProperty
{
    FOUNDATION_DECLARE_CLASS(PathAnimStandIn);
};

class PhysicsStandIn : public StandInProperty
{
    FOUNDATION_DECLARE_CLASS(PhysicsStandIn);
};

// a row of the level's environment table
struct Row
{
    const char* id;
    const char* graphics;
    const char* animPath;
    matrix44 transform;
};

class EnvWorldTest : public gfxutiltest::GfxUtilTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // the stand-in takes the name unless a class of that name exists
    static void RegisterStandIn(const char* name, const Foundation::Rtti* rtti);
    // the type record of what the factory makes for the name
    static const Foundation::Rtti* MadeFor(const char* name);
    // a new row of the environment table, built into an object; its index
    int Add(const Row& row);
    // the entities of the entity manager other than the shared one
    std::vector<Game::Entity*> OwnEntities() const;
    // the type records of the entity's properties, in attach order
    static std::vector<const Foundation::Rtti*> PropertyTypes(Game::Entity* entity);

    Ptr<Loader::UserProfile> profile;
    Ptr<Db2::Server> dbServer;
    Ptr<Game::Server> gameServer;
    Ptr<Managers::CategoryManager> categories;
    Ptr<Managers::EntityManager> entities;
    Ptr<Managers::FactoryManager> factory;
    Ptr<Managers::EnvEntityManager> envEntities;
    Ptr<Db2::ValueTable> table;
};
}
