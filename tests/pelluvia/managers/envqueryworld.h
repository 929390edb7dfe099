#pragma once
// The environment query manager on the framework input, the UI and a physics level of the
// test's own: a camera 10 units above the origin looks straight down, so the mouse at the
// centre of the screen sends its ray down the y axis. Game entities are of the category
// "Thing" (or "CollideObject"; neither has tables) of a world database of the test's own, and
// own their physics entities through the physics entity's user data, as the properties do it.
// The mouse starts at the centre.
#include <string>
#include <vector>

#include "db2/server.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "loader/userprofile.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "managers/envquerymanager.h"
#include "physics/entity.h"
#include "physics/level.h"
#include "physics/server.h"
#include "uifixture.h"

namespace envquerytest
{
class EnvQueryWorldTest : public uitest::UiTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // more statements for the world file (categories with tables of their own), run before the
    // game opens it
    virtual std::vector<std::string> MoreStatements() const { return {}; }
    // a mouse move to the position (0 to 1 of the screen)
    void MoveMouse(float x, float y);
    // a static box of size edges centred at pos, owned by a physics entity whose user data is
    // the game entity's id (0 without one); the ground when owner is false
    void Box(const vector3& size, const vector3& pos, const char* material = "Wood", bool owned = false,
             Game::Entity* owner = nullptr);
    // a unit cube of the entity standing on the origin's ground (top at y = 1)
    void CubeOf(Game::Entity* owner, const vector3& pos = vector3(0.0f, 0.5f, 0.0f), const char* material = "Wood");
    // a ground of 20 by 20 whose top is at y = 0
    void Ground();
    // the entities' unique ids in order
    static std::vector<int> Ids(const zArray<Ptr<Game::Entity>>& found);

    Ptr<Physics::Server> physics;
    Ptr<Physics::Level> level;
    Ptr<Db2::Server> db;
    Ptr<Loader::UserProfile> profile;
    Ptr<Managers::CategoryManager> categories;
    Ptr<Managers::EntityManager> entities;
    Ptr<Managers::EnvQueryManager> envQuery;
    std::vector<Ptr<Physics::Entity>> bodies;
};
}
