/*
 * Sets up physics, a graphics level and a game entity side by side for tests, and records the
 * state node names sent to that entity. SetUp points the file assigns at the test data before
 * opening physics, then attaches the recording port to the entity's dispatcher. The display stays
 * closed unless a test calls UseSampleData. Activated state entities and graphics entities passed
 * to Keep are held in lists, which TearDown empties while both levels still exist, before it
 * closes the display and then physics.
 */
#include "pelluvia/util/gfxutilfixture.h"

#include <cmath>

#include "file/zfileserver2.h"
#include "gfx2/zgfxserver2.h"
#include "message/configurestates.h"
#include "message/dispatcher.h"
#include "pelluvia/graphics/sampledisplay.h"
#include "scene/zsceneserver.h"
#include "physics/composite.h"
#include "physics/level.h"
#include "physics/meshcache.h"
#include "physics/ragdoll.h"
#include "physics/rigidbody.h"

FOUNDATION_IMPLEMENT_CLASS(gfxutiltest::StateNodesPort, "gfxutiltest::StateNodesPort", Message::Port);

namespace gfxutiltest
{
void StateNodesPort::SetupAcceptedMessages()
{
    // The only message accepted, which is what makes the unchecked cast in HandleMessage valid.
    this->RegisterMessage(Message::ConfigureStates::Id);
}

void StateNodesPort::HandleMessage(Message::Msg* msg)
{
    const Message::ConfigureStates* configure = static_cast<Message::ConfigureStates*>(msg);
    std::vector<std::string> names;
    for (int i = 0; i < configure->GetStateNodes().Size(); i++)
    {
        names.push_back(configure->GetStateNodes()[i]->GetName());
    }
    // One entry per message, even when it carries no nodes, so tests can check how often and in
    // what order messages came.
    this->received.push_back(names);
}

void GfxUtilTest::SetUp()
{
    GraphicsTest::SetUp();
    zFileServer2* fs = zFileServer2::Instance();
    fs->SetAssign("data", BRINHOLT_DATA_DIR "/data/");
    fs->SetAssign("export", BRINHOLT_DATA_DIR "/export/");
    fs->SetAssign("meshes", BRINHOLT_DATA_DIR "/export/meshes/");
    fs->SetAssign("physics", BRINHOLT_DATA_DIR "/export/physics/");
    this->physicsServer = Physics::Server::Create();
    ASSERT_TRUE(this->physicsServer->Open());
    Physics::MeshCache::Instance()->Open();
    // state entities attach their composites to the current level's world
    this->physicsServer->SetLevel(Physics::Level::Create());
    this->level = this->NewLevel(2, bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(50.0f, 50.0f, 50.0f)));
    this->gameEntity = Game::Entity::Create();
    this->port = StateNodesPort::Create();
    this->gameEntity->GetDispatcher()->AttachPort(this->port);
}

void GfxUtilTest::TearDown()
{
    for (Ptr<Graphics::Entity>& entity : this->kept)
    {
        // An entity without a cell has already left the level, perhaps removed by the test, and
        // must not be removed twice.
        if (0 != entity->GetCell())
        {
            this->level->RemoveEntity(entity);
        }
    }
    this->kept.clear();
    for (Ptr<Physics::StateEntity>& entity : this->stateEntities)
    {
        if (entity->IsActive())
        {
            entity->OnDeactivate();
        }
    }
    this->stateEntities.clear();
    this->gameEntity = 0;
    this->port = 0;
    this->level = 0;
    // Set only by UseSampleData; other tests have no display or scene to close.
    if (this->displayOpen)
    {
        // the meshes go with their trees, before the device
        this->resourceManager->Close();
        zSceneServer* scene = zSceneServer::Instance();
        if (scene->IsOpen())
        {
            scene->Close();
        }
        zGfxServer2* gfx = zGfxServer2::Instance();
        if (gfx->IsDisplayOpen())
        {
            gfx->CloseDisplay();
        }
    }
    if (this->physicsServer->IsOpen())
    {
        this->physicsServer->SetLevel(0);
        this->physicsServer->Close();
    }
    this->physicsServer = 0;
    GraphicsTest::TearDown();
}

void GfxUtilTest::UseSampleData()
{
    zFileServer2* fs = zFileServer2::Instance();
    // the device's own effects (the shadow server's) are read from "home:export/shaders/"
    fs->SetAssign("home", BRINHOLT_DATA_DIR "/");
    fs->SetAssign("gfxlib", BRINHOLT_DATA_DIR "/export/gfxlib/");
    fs->SetAssign("shaders", BRINHOLT_DATA_DIR "/export/shaders/");
    fs->SetAssign("textures", BRINHOLT_DATA_DIR "/export/textures/");
    zGfxServer2* gfx = zGfxServer2::Instance();
    gfx->SetDisplayMode(sampletest::WindowedMode(160, 96));
    ASSERT_TRUE(gfx->OpenDisplay());
    // Set before the scene is opened, so TearDown still closes the display if opening the scene
    // fails.
    this->displayOpen = true;
    zSceneServer* scene = zSceneServer::Instance();
    scene->SetRenderPathFilename("shaders:renderpath.xml");
    ASSERT_TRUE(scene->Open());
}

Physics::StateEntity* GfxUtilTest::States(const char* file, const matrix44& place)
{
    Ptr<Physics::StateEntity> entity = Physics::StateEntity::Create();
    entity->SetResourceName(file);
    entity->SetTransform(place);
    // Comes after the resource name and transform, so activation finds both in place. The returned
    // pointer stays valid until TearDown, as the list holds the entity.
    entity->OnActivate();
    this->stateEntities.push_back(entity);
    return entity;
}

Ptr<Physics::Entity> GfxUtilTest::EntityOf(const std::vector<BodySpec>& bodies, const matrix44& place, bool ragdoll)
{
    Ptr<Physics::Composite> composite;
    if (ragdoll)
    {
        composite = Physics::Ragdoll::Create();
    }
    else
    {
        composite = Physics::Composite::Create();
    }
    // Announces the number of bodies, so exactly that many AddBody calls must follow before
    // EndBodies.
    composite->BeginBodies(static_cast<int>(bodies.size()));
    for (size_t i = 0; i < bodies.size(); i++)
    {
        Ptr<Physics::RigidBody> body = Physics::RigidBody::Create();
        body->SetName(("body" + std::to_string(i)).c_str());
        body->SetLinkName(Physics::RigidBody::ModelNode, bodies[i].model.c_str());
        body->SetLinkName(Physics::RigidBody::ShadowNode, bodies[i].shadow.c_str());
        body->SetInitialTransform(bodies[i].initial);
        matrix44 m = bodies[i].initial;
        // The body's own transform comes first, then the entity's: a body at (1, 0, 0) in an
        // entity moved by (5, 0, 0) lands at (6, 0, 0).
        m *= place;
        body->SetTransform(m);
        composite->AddBody(body);
    }
    composite->EndBodies();
    Ptr<Physics::Entity> entity = Physics::Entity::Create();
    entity->SetTransform(place);
    entity->SetComposite(composite);
    return entity;
}

void GfxUtilTest::Keep(const zArray<Ptr<Graphics::Entity>>& entities)
{
    for (int i = 0; i < entities.Size(); i++)
    {
        this->kept.push_back(entities[i]);
    }
}

matrix44 GfxUtilTest::Place(const vector3& pos, float degreesY)
{
    matrix44 m;
    // Turned before it is moved, so the position is exactly pos. The other order would swing pos
    // around the origin.
    m.rotate_y(degreesY * 3.14159265f / 180.0f);
    m.translate(pos);
    return m;
}

void ExpectNear(const matrix44& expected, const matrix44& actual, const char* what)
{
    for (int r = 0; r < 4; r++)
    {
        for (int c = 0; c < 4; c++)
        {
            // Compares with a tolerance per element, as chained products rarely match bit for bit,
            // and goes on after a miss so that every wrong element is listed.
            EXPECT_NEAR(expected.m[r][c], actual.m[r][c], 1e-4f) << what << " [" << r << "][" << c << "]";
        }
    }
}
}
