#pragma once
// A level being built, for the managers that bind environment objects and world services to
// the game loop: the graphics set-up utilities' fixture (a graphics level of the test's own
// scene objects, an open physics server) and a current game whose world knows the category
// "_Environment", with the category, entity, factory and environment-entity managers attached
// to an open game server and the level "cottage" loaded (no environment rows).
//
// Scene objects: "scenery/floor" (its composite is the sample floor's collide mesh),
// "scenery/crate" (the sample crate's movable body, its box a "model" node), "scenery/rock" (no
// composite). Paths: "anims:" is a folder of the test's own, where WritePath puts them; a game
// time source runs, advanced by NextGameFrame.
#include <string>
#include <vector>

#include "db2/server.h"
#include "db2/valuetable.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/gametimesource.h"
#include "game/property.h"
#include "game/server.h"
#include "loader/userprofile.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "managers/enventitymanager.h"
#include "managers/factorymanager.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "pelluvia/util/gfxutilfixture.h"

namespace enventitytest
{
// a row of the level's environment table
struct Row
{
    const char* id;
    const char* graphics;
    const char* animPath;
    matrix44 transform;
    const char* physics = "";
};

class EnvWorldTest : public gfxutiltest::GfxUtilTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // the type record of what the factory makes for the name
    static const Foundation::Rtti* MadeFor(const char* name);
    // a text animation "anims:<name>.zanim2" of one group of keys a second apart that moves
    // its object from key to key along positions (no turn, scale 1); repeating when loop
    void WritePath(const std::string& name, const std::vector<vector3>& positions, bool loop);
    // one game frame: the game time advances by frameTime, the physics clock with it, and the
    // entity manager runs its frame
    void NextGameFrame(double frameTime);
    // a new row of the environment table; its index
    int AddRow(const Row& row);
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
    Ptr<Game::GameTimeSource> gameTime;
    std::string animsDir;
    std::string physicsDir;   // "physics:"
};
}
