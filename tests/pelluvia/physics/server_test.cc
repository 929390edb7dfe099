// The physics server: its level, the ODE world each level activation makes, the entity registry
// and the creation operations.
#include "physics/server.h"

#include <gtest/gtest.h>

#include "levelfixture.h"
#include "physics/boxshape.h"
#include "physics/capsuleshape.h"
#include "physics/entity.h"
#include "physics/meshshape.h"
#include "physics/odelibrary.h"
#include "physics/simulationspaces.h"
#include "physics/sphereshape.h"
#include "physicsfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace Physics;
using physicstest::LevelTest;

TEST_F(LevelTest, TriggerWithoutALevelDoesNothing)
{
    // The fixture has already made this->level current. Passing 0 deactivates it, but the
    // fixture's own pointer keeps the object alive, so its time can still be read below.
    this->server->SetLevel(0);
    this->server->SetTime(5.0);
    this->server->Trigger();
    EXPECT_EQ(nullptr, this->server->GetLevel());
    EXPECT_DOUBLE_EQ(0.0, this->level->GetTime()) << "the level that is not current is not told the time";
    EXPECT_DOUBLE_EQ(5.0, this->server->GetTime());
    this->server->SetLevel(0);   // again: nothing to drop
    // GetLevel() answers null without a level, while GetOdeWorldId() requires one and asserts.
    // Callers have to check the level first.
    EXPECT_ENGINE_DEATH(this->server->GetOdeWorldId(), testenv::AssertionRegex("this->curLevel.isvalid()", "physics/server.cc"));
}

TEST_F(LevelTest, TriggerHandsTheLevelTheServerTime)
{
    this->server->SetTime(3.25);
    this->server->Trigger();
    EXPECT_DOUBLE_EQ(3.25, this->level->GetTime());
}

TEST_F(LevelTest, SettingTheCurrentLevelAgainMakesANewWorld)
{
    ASSERT_EQ(1, this->level->activations);
    ASSERT_TRUE(OdeLibrary::IsOpen());
    // Passing the level that is already current is no shortcut: it is deactivated and activated
    // again, taking the counts from 1 and 0 to 2 and 1.
    this->server->SetLevel(this->level);
    EXPECT_EQ(1, this->level->deactivations) << "the old world went first";
    EXPECT_EQ(2, this->level->activations);
    // Only checked for being there: the allocator may hand out a freed address again, so a
    // comparison with the old handle would prove nothing. The two counters show that the world was
    // rebuilt.
    EXPECT_NE(nullptr, this->server->GetOdeWorldId());
    EXPECT_EQ(this->level->GetOdeWorldId(), SimulationSpaces::Current()->world);
    EXPECT_TRUE(OdeLibrary::IsOpen());

    // another level replaces it: the old one is inactive and ODE is closed and opened in between
    Ptr<physicstest::RecordingLevel> other = physicstest::RecordingLevel::Create();
    this->server->SetLevel(other);
    EXPECT_FALSE(this->level->IsActive());
    EXPECT_TRUE(other->IsActive());
    this->server->SetLevel(0);
    EXPECT_FALSE(other->IsActive());
    EXPECT_FALSE(OdeLibrary::IsOpen()) << "dCloseODE after the last world";
    EXPECT_EQ(nullptr, SimulationSpaces::Current());
}

TEST_F(LevelTest, EntitiesAreFoundByTheirUniqueId)
{
    EXPECT_EQ(nullptr, this->server->FindEntityByUniqueId(0)) << "ids start at 1";
    // Taken as a baseline, so the last check does not depend on how many entities the fixture
    // brings: two are added and one goes, which leaves before + 1.
    const int before = this->server->GetNumEntities();
    Ptr<Entity> a = Entity::Create();
    Ptr<Entity> b = Entity::Create();
    // Ids are handed out consecutively, so this holds only while no other entity is created
    // between the two lines above.
    EXPECT_EQ(a->GetUniqueId() + 1, b->GetUniqueId());
    EXPECT_EQ(a.get(), this->server->FindEntityByUniqueId(a->GetUniqueId()));
    EXPECT_EQ(b.get(), this->server->FindEntityByUniqueId(b->GetUniqueId()));
    // Copied first, because the entity can no longer be asked for its id after the next line.
    const unsigned int gone = a->GetUniqueId();
    // This Ptr holds the only reference, so clearing it destroys the entity. The registry finds
    // entities without keeping them alive.
    a = 0;
    EXPECT_EQ(nullptr, this->server->FindEntityByUniqueId(gone)) << "an entity leaves when destroyed";
    EXPECT_EQ(before + 1, this->server->GetNumEntities());
}

TEST_F(LevelTest, CreatedShapesKeepTheirValuesAndHaveNoGeometryYet)
{
    matrix44 m;
    m.translate(vector3(1, 2, 3));
    const int wood = Material("Wood");
    Ptr<BoxShape> box = this->server->CreateBoxShape(m, wood, vector3(1, 2, 3));
    Ptr<SphereShape> sphere = this->server->CreateSphereShape(m, wood, 0.5f);
    Ptr<CapsuleShape> capsule = this->server->CreateCapsuleShape(m, wood, 0.3f, 0.95f);
    Ptr<MeshShape> mesh = this->server->CreateMeshShape(m, wood, "meshes:floor.nvx2", 2);
    // The casts turn each Ptr into a plain Shape*, since the braced list needs one element type.
    // The Ptrs above go on owning the shapes during the loop.
    for (Shape* shape : {static_cast<Shape*>(box), static_cast<Shape*>(sphere), static_cast<Shape*>(capsule),
                         static_cast<Shape*>(mesh)})
    {
        EXPECT_FALSE(shape->IsAttached());
        EXPECT_EQ(wood, shape->GetMaterialType());
        EXPECT_EQ(vector3(1, 2, 3), shape->GetTransform().translation());
    }
    EXPECT_EQ(vector3(1, 2, 3), box->GetSize());
    EXPECT_FLOAT_EQ(0.5f, sphere->GetRadius());
    EXPECT_FLOAT_EQ(0.3f, capsule->GetRadius());
    EXPECT_FLOAT_EQ(0.95f, capsule->GetLength());
    EXPECT_EQ(zString("meshes:floor.nvx2"), mesh->GetFilename());
    EXPECT_EQ(2, mesh->GetMeshGroupIndex());
}

TEST_F(LevelTest, TheServerIsASingletonThatClosesBeforeItGoes)
{
    EXPECT_EQ(this->server.get(), Server::Instance());
    // The fixture's server already holds the singleton and is open, so a second Create() and a
    // second Open() each hit an assertion.
    EXPECT_ENGINE_DEATH(Server::Create(), testenv::AssertionRegex("0 == Singleton", "physics/server.cc"));
    EXPECT_ENGINE_DEATH(this->server->Open(), testenv::AssertionRegex("!this->isOpen", "physics/server.cc"));
    this->server->Close();
    EXPECT_EQ(nullptr, this->server->GetLevel()) << "closing drops the level";
    EXPECT_FALSE(this->level->IsActive());
    EXPECT_ENGINE_DEATH(this->server->SetLevel(this->level), testenv::AssertionRegex("this->isOpen", "physics/server.cc"));
}

namespace
{
// Makes the kernel server but no physics server, so that each test can write its material table
// first and then open a server on it.
class ServerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        this->ks = new zKernelServer;
        // The handler is a member of the fixture. TearDown() deletes the kernel server before the
        // members go, so the pointer stays valid as long as it is used.
        this->ks->SetLogHandler(&this->log);
    }
    // A test's local Ptr<Server> is released when its body ends, before this runs, so the server
    // goes before the kernel server.
    void TearDown() override { delete this->ks; }

    zKernelServer* ks = nullptr;
    testenv::CapturingLog log;
};
}

TEST_F(ServerTest, ARefusedMaterialTableStopsTheOpen)
{
    // the sample's table with a density that is not a number
    std::string xml = testenv::ReadFile(BRINHOLT_DATA_DIR "/data/tables/materials.xml");
    const std::string density = "ss:Type=\"Number\">1.0<";
    // Stops the test if the sample no longer has such a cell; replace() would otherwise throw on
    // npos.
    ASSERT_NE(std::string::npos, xml.find(density));
    // Changes the first match only: one bad density is enough to refuse the whole table.
    xml.replace(xml.find(density), density.size(), "ss:Type=\"Number\">nan<");
    physicstest::WriteMaterialFile("refused-materials", xml);
    Ptr<Server> server = Server::Create();
    EXPECT_ENGINE_DEATH(server->Open(), "failed to load the physics material table");
}

// A table the reader accepts but without a material the physics names itself stops the open
// here, with the table's line naming it, rather than at the first mass computed from -1.
TEST_F(ServerTest, ATableWithoutTheMaterialsThePhysicsNamesStopsTheOpen)
{
    std::string xml = testenv::ReadFile(BRINHOLT_DATA_DIR "/data/tables/materials.xml");
    // renamed in every sheet, so the file itself stays consistent
    const std::string name = ">Character<";
    // Without a match the loop below would change nothing and the server would open on an intact
    // table. The angle brackets in name limit the match to cells holding exactly that word.
    ASSERT_NE(std::string::npos, xml.find(name));
    // The search resumes at the place just replaced. The new text does not contain name, so no
    // cell is found twice and the loop ends.
    for (size_t at = xml.find(name); at != std::string::npos; at = xml.find(name, at))
    {
        xml.replace(at, name.size(), ">Charakter<");
    }
    physicstest::WriteMaterialFile("misspelt-materials", xml);
    Ptr<Server> server = Server::Create();
    EXPECT_ENGINE_DEATH(server->Open(), "failed to load the physics material table");
}
