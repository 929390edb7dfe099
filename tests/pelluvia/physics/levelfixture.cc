/*
 * Gives each test a kernel, an open physics server and a current level that records what it is
 * asked to play. SetUp builds these in order of dependence and TearDown releases them in reverse,
 * with the kernel last. Tests move the simulation on through TriggerAt, which keeps the fixture's
 * clock and the server's time the same. The composite helpers go through the server's factory
 * methods, and AttachEntity puts their result into the level.
 */
#include "levelfixture.h"

#include "file/zfileserver2.h"
#include "physics/boxshape.h"
#include "physics/composite.h"
#include "physics/entity.h"
#include "physics/materialtable.h"
#include "physics/meshcache.h"
#include "physics/rigidbody.h"
#include "physics/server.h"
#include "physics/sphereshape.h"

FOUNDATION_IMPLEMENT_CLASS(physicstest::RecordingLevel, "physicstest::RecordingLevel", Physics::Level);

namespace physicstest
{
void RecordingLevel::OnActivate()
{
    Level::OnActivate();
    this->activations++;
}

void RecordingLevel::OnDeactivate()
{
    Level::OnDeactivate();
    this->deactivations++;
}

void RecordingLevel::PlayCollisionSound(const zString& soundName, const vector3& position, const vector3& velocity,
                                        float volume)
{
    this->sounds.push_back({soundName.Get(), position, velocity, volume});
}

//------------------------------------------------------------------------------
void LevelTest::SetUp()
{
    this->ks = new zKernelServer;
    this->ks->SetLogHandler(&this->log);
    zFileServer2* fs = zFileServer2::Instance();
    // The assigns come before Open, which needs them to find the sample's material table.
    fs->SetAssign("data", BRINHOLT_DATA_DIR "/data/");
    fs->SetAssign("export", BRINHOLT_DATA_DIR "/export/");
    fs->SetAssign("meshes", BRINHOLT_DATA_DIR "/export/meshes/");
    fs->SetAssign("physics", BRINHOLT_DATA_DIR "/export/physics/");
    this->server = Physics::Server::Create();
    // A failed Open ends SetUp here, with no level made; TearDown still runs and copes with that
    // through its IsOpen check.
    ASSERT_TRUE(this->server->Open());
    Physics::MeshCache::Instance()->Open();
    this->level = RecordingLevel::Create();
    this->server->SetLevel(this->level);
}

void LevelTest::TearDown()
{
    if (this->server->IsOpen())
    {
        this->server->Close();
    }
    this->level = 0;
    this->server = 0;
    delete this->ks;
    this->ks = nullptr;
}

void LevelTest::TriggerAt(double t)
{
    this->time = t;
    this->server->SetTime(t);
    this->server->Trigger();
}

void LevelTest::StepFrames(int n)
{
    for (int i = 0; i < n; i++)
    {
        // The new time is stored by TriggerAt, so steps add up across calls: after TriggerAt(1.0),
        // StepFrames(2) triggers at 1.01 and 1.02.
        this->TriggerAt(this->time + 0.01);
    }
}

int LevelTest::Material(const char* name)
{
    const int t = Physics::MaterialTable::StringToMaterial(name);
    // EXPECT does not stop the helper, so an unknown name still returns -1 to the caller.
    EXPECT_NE(-1, t) << "the sample has no material " << name;
    return t;
}

matrix44 LevelTest::Place(const vector3& pos)
{
    matrix44 m;
    m.translate(pos);
    return m;
}

Ptr<Physics::Composite> LevelTest::BodyComposite(const char* material, const vector3& boxSize, float radius)
{
    Physics::Server* server = Physics::Server::Instance();
    Ptr<Physics::Shape> shape;
    // A positive radius wins and boxSize is then ignored; zero or less builds the box.
    if (radius > 0.0f)
    {
        shape = server->CreateSphereShape(matrix44(), Material(material), radius);
    }
    else
    {
        shape = server->CreateBoxShape(matrix44(), Material(material), boxSize);
    }
    Ptr<Physics::RigidBody> body = server->CreateRigidBody();
    body->BeginShapes(1);
    body->AddShape(shape);
    body->EndShapes();
    Ptr<Physics::Composite> composite = server->CreateComposite();
    composite->BeginBodies(1);
    composite->AddBody(body);
    composite->EndBodies();
    return composite;
}

Ptr<Physics::Composite> LevelTest::StaticBoxComposite(const char* material, const vector3& size)
{
    Physics::Server* server = Physics::Server::Instance();
    Ptr<Physics::Composite> composite = server->CreateComposite();
    composite->BeginShapes(1);
    // The shape goes straight into the composite without a rigid body, which is what makes it
    // static.
    composite->AddShape(server->CreateBoxShape(matrix44(), Material(material), size));
    composite->EndShapes();
    return composite;
}

Ptr<Physics::Entity> LevelTest::AttachEntity(Physics::Entity* entity, Physics::Composite* composite,
                                             const vector3& pos)
{
    Ptr<Physics::Entity> held = entity;
    // Transform and composite are set before the level receives the entity.
    held->SetTransform(Place(pos));
    held->SetComposite(composite);
    this->level->AttachEntity(held);
    return held;
}
}
