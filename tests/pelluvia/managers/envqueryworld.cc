/*
 * Builds and takes down the small world in which the environment query manager is tested, and
 * offers helpers to fill it. SetUp goes from the base fixture through physics, camera and world
 * database to the managers, since each stage uses what the earlier ones made. The helpers then put
 * shapes into the physics level and mouse events into the input, and a test runs the manager's
 * OnFrame to see their effect. Physics bodies and game entities are linked only by the unique id
 * that Box stores as user data. TearDown must remove the entities while the query manager still
 * exists.
 */
#include "envqueryworld.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "file/zfileserver2.h"
#include "gfx2/zcamera2.h"
#include "mathlib/zmath.h"
#include "physics/boxshape.h"
#include "physics/materialtable.h"
#include "support/testenv.h"

namespace envquerytest
{
//------------------------------------------------------------------------------
void EnvQueryWorldTest::SetUp()
{
    // The base fixture comes first: the data directory, graphics server and input used below are
    // inherited from it.
    uitest::UiTest::SetUp();
    // the sample's material table, where the physics server reads it
    std::filesystem::create_directories(this->dataDir + "/tables");
    // Some tests run SetUp several times, so the file may be there already; without the overwrite
    // option copy_file would throw.
    std::filesystem::copy_file(BRINHOLT_DATA_DIR "/data/tables/materials.xml",
                               this->dataDir + "/tables/materials.xml",
                               std::filesystem::copy_options::overwrite_existing);
    this->physics = Physics::Server::Create();
    ASSERT_TRUE(this->physics->Open());
    this->level = Physics::Level::Create();
    this->physics->SetLevel(this->level);

    zCamera2 camera;
    this->gfx->SetCamera(camera);
    matrix44 view;
    // The matrix is built as the camera's placement in the world and then inverted, because the
    // view transform takes world space to camera space.
    view.rotate_x(-Z_HALF_PI);
    view.translate(vector3(0.0f, 10.0f, 0.0f));
    view.invert_affine();
    this->gfx->SetTransform(zGfxServer2::View, view);

    // a current game whose world knows the categories "Thing" and "CollideObject" (the game's
    // bodies the mouse ray passes), without tables
    zFileServer2* fs = zFileServer2::Instance();
    // Both assigns have to be set before the "export:" paths below are resolved.
    fs->SetAssign("user", testenv::MakeTempDir("user").c_str());
    fs->SetAssign("export", testenv::MakeTempDir("export").c_str());
    fs->MakePath("export:db");
    const std::string worldPath = fs->ManglePath("export:db/world.db4").Get();
    // A file left from an earlier run would make the CREATE TABLE fail. Removing a file that does
    // not exist is no error.
    std::filesystem::remove(worldPath);
    sqlite3* world = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(worldPath.c_str(), &world));
    EXPECT_EQ(SQLITE_OK, sqlite3_exec(world,
                                      "CREATE TABLE '_Categories' (\"CategoryName\" TEXT PRIMARY KEY, "
                                      "\"IsVirtualCategory\" INTEGER, \"IsSpecialCategory\" INTEGER, "
                                      "\"CategoryTemplateTable\" TEXT, \"CategoryInstanceTable\" TEXT);"
                                      "INSERT INTO _Categories VALUES ('Thing', 0, 0, '', '');"
                                      "INSERT INTO _Categories VALUES ('CollideObject', 0, 0, '', '')",
                                      nullptr, nullptr, nullptr));
    // These run after _Categories exists, so a derived fixture can insert its own categories into
    // it.
    for (const std::string& statement : this->MoreStatements())
    {
        EXPECT_EQ(SQLITE_OK, sqlite3_exec(world, statement.c_str(), nullptr, nullptr, nullptr)) << statement;
    }
    // The connection is closed before NewGame works with the world file.
    sqlite3_close(world);
    Loader::UserProfile::SetApplicationNames("V", "A");
    this->db = Db2::Server::Create();
    this->profile = Loader::UserProfile::Create();
    this->profile->SetName("default");
    ASSERT_TRUE(this->db->NewGame(this->profile));
    this->categories = Managers::CategoryManager::Create();
    // This manager and the query manager are activated by hand, so TearDown has to deactivate them
    // by hand too.
    this->categories->OnActivate();

    this->entities = Managers::EntityManager::Create();
    this->envQuery = Managers::EnvQueryManager::Create();
    this->envQuery->OnActivate();
    this->MoveMouse(0.5f, 0.5f);
}

//------------------------------------------------------------------------------
void EnvQueryWorldTest::TearDown()
{
    // A failed ASSERT leaves SetUp early with later members still null, hence the validity checks
    // here and below.
    if (this->envQuery.isvalid() && this->envQuery->IsActive())
    {
        this->envQuery->OnDeactivate();
    }
    if (this->entities.isvalid())
    {
        // Deactivating picking entities makes them unregister from the query manager, which
        // asserts that its list is empty when it is released. This must therefore stay ahead of
        // the release below.
        this->entities->RemoveAllEntities();
    }
    this->envQuery = 0;
    this->entities = 0;
    if (this->categories.isvalid() && this->categories->IsActive())
    {
        this->categories->OnDeactivate();
    }
    this->categories = 0;
    if (this->db.isvalid() && this->db->IsOpen())
    {
        this->db->CloseDatabase();
    }
    this->db = 0;
    this->profile = 0;
    // The bodies are let go before the physics server closes.
    this->bodies.clear();
    if (this->physics.isvalid() && this->physics->IsOpen())
    {
        this->physics->Close();
    }
    this->level = 0;
    this->physics = 0;
    uitest::UiTest::TearDown();
}

//------------------------------------------------------------------------------
void EnvQueryWorldTest::MoveMouse(float x, float y)
{
    Input2::InputEvent e;
    e.SetType(Input2::InputEvent::MouseMove);
    e.SetRelMousePos(vector2(x, y));
    // The pixel position assumes a display of 1024 by 768, so 0.5, 0.5 becomes 512, 384.
    e.SetAbsMousePos(vector2(x * 1024.0f, y * 768.0f));
    this->input->PutEvent(e);
}

//------------------------------------------------------------------------------
void EnvQueryWorldTest::Box(const vector3& size, const vector3& pos, const char* material, bool owned,
                             Game::Entity* owner)
{
    Ptr<Physics::BoxShape> box = Physics::BoxShape::Create();
    box->SetSize(size);
    matrix44 m;
    m.translate(pos);
    box->SetTransform(m);
    box->SetMaterialType(Physics::MaterialTable::StringToMaterial(material));
    // Without owned the shape gets no physics entity, is not added to bodies, and the owner
    // argument is ignored.
    if (owned)
    {
        Ptr<Physics::Entity> body = Physics::Entity::Create();
        body->SetUserData(owner ? owner->GetUniqueId() : 0);
        box->SetEntity(body);
        // The list keeps the body referenced and lets a test reach the newest one through
        // bodies.back().
        this->bodies.push_back(body);
    }
    // The shape is attached last, with size, place, material and entity already set.
    this->level->AttachShape(box);
}

//------------------------------------------------------------------------------
void EnvQueryWorldTest::CubeOf(Game::Entity* owner, const vector3& pos, const char* material)
{
    this->Box(vector3(1.0f, 1.0f, 1.0f), pos, material, true, owner);
}

//------------------------------------------------------------------------------
void EnvQueryWorldTest::Ground()
{
    // The box is one unit high and centred at -0.5, which puts its top at 0.
    this->Box(vector3(20.0f, 1.0f, 20.0f), vector3(0.0f, -0.5f, 0.0f));
}

//------------------------------------------------------------------------------
std::vector<int> EnvQueryWorldTest::Ids(const zArray<Ptr<Game::Entity>>& found)
{
    // A std::vector of ids can be compared and printed by EXPECT_EQ directly.
    std::vector<int> ids;
    for (int i = 0; i < found.Size(); i++)
    {
        ids.push_back(found[i]->GetUniqueId());
    }
    return ids;
}
}
