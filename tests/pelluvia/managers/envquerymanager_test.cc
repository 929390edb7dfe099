// The environment query manager in its world of the test's own (envqueryworld.h).
#include "managers/envquerymanager.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "db2/server.h"
#include "file/zfileserver2.h"
#include "gfx2/zcamera2.h"
#include "gui/zguiwindow.h"
#include "loader/userprofile.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "mathlib/zmath.h"
#include "message/beginpicking.h"
#include "message/endpicking.h"
#include "physics/boxshape.h"
#include "physics/entity.h"
#include "physics/level.h"
#include "physics/materialtable.h"
#include "physics/server.h"
#include "game/property.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "envqueryworld.h"

namespace envquerytest
{
// what a picking entity was told, and what the manager had found at that moment
struct Told
{
    // The name GameEntity gave the property, so several picking entities can share the one log.
    std::string who;
    std::string what;          // "begin" or "end"
    bool hadIntersection;      // the manager's hit flag when the message came
    // It keeps the default line3() for an "end", because HandleMessage reads a ray only from a
    // BeginPicking.
    line3 ray;                 // the ray of a "begin"
};

// The log is a function-local static, built on the first call and shared by every test in the
// process. The fixture therefore has to empty it around each test.
std::vector<Told>& ToldLog()
{
    static std::vector<Told> log;
    return log;
}

// a picking entity's property as the manager sees it (live only, a picking entity while active)
// that logs the two messages: the picking property itself wants a character to place its
// shapes on (its own tests)
class LoggingPickingProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(LoggingPickingProperty);

public:
    // Only the two picking messages are registered here. HandleMessage logs whatever is not a
    // BeginPicking as an "end", so another id registered here would show up in the log as a false
    // "end".
    void SetupAcceptedMessages() override
    {
        this->RegisterMessage(Message::BeginPicking::Id);
        this->RegisterMessage(Message::EndPicking::Id);
        Game::Property::SetupAcceptedMessages();
    }
    // With the live pool alone, putting the entity to sleep deactivates the property, which takes
    // the entity off the manager's picking list; waking it puts the entity back.
    int GetActiveEntityPools() const override { return Game::Entity::LivePool; }
    void OnActivate() override
    {
        Game::Property::OnActivate();
        Managers::EnvQueryManager::Instance()->AddPickingEntity(this->GetEntity());
    }
    void OnDeactivate() override
    {
        // The entity may outlive the manager, so the singleton is asked for only while there is
        // one.
        if (Managers::EnvQueryManager::HasInstance())
        {
            Managers::EnvQueryManager::Instance()->RemovePickingEntity(this->GetEntity());
        }
        Game::Property::OnDeactivate();
    }
    void HandleMessage(Message::Msg* msg) override
    {
        const bool begin = msg->CheckId(Message::BeginPicking::Id);
        // The hit flag is copied while the message is being handled. Reading it after OnFrame
        // would give the same final value for both messages.
        Told told{this->name, begin ? "begin" : "end", Managers::EnvQueryManager::Instance()->HasMouseIntersection(),
                  line3()};
        if (begin)
        {
            // The cast is valid only in this branch, where CheckId has matched the BeginPicking
            // id.
            told.ray = static_cast<Message::BeginPicking*>(msg)->GetRay();
        }
        ToldLog().push_back(told);
    }
    std::string name;
};
}

FOUNDATION_IMPLEMENT_CLASS(envquerytest::LoggingPickingProperty, "envquerytest::LoggingPickingProperty",
                           Game::Property);

namespace
{
using envquerytest::LoggingPickingProperty;
using envquerytest::Told;
using envquerytest::ToldLog;
using Managers::EnvQueryManager;

class EnvQueryManagerTest : public envquerytest::EnvQueryWorldTest
{
protected:
    void SetUp() override
    {
        // The world is set up first and the log emptied last, so nothing sent during the setup
        // counts in a test.
        envquerytest::EnvQueryWorldTest::SetUp();
        ToldLog().clear();
    }
    void TearDown() override
    {
        envquerytest::EnvQueryWorldTest::TearDown();
        ToldLog().clear();
    }

    // a live game entity without a table; a picking one logs under the name
    Game::Entity* GameEntity(const char* pickingName = nullptr)
    {
        // The local Ptr lets go on return, so the raw pointer handed back stays valid only while
        // the entity manager holds the entity. A test must not use it after RemoveEntity or
        // TearDown.
        Ptr<Game::Entity> entity = Game::Entity::Create();
        entity->SetCategory("Thing");
        if (pickingName)
        {
            // The property is attached before the entity goes to the entity manager, so it is
            // already in place when the entity becomes live and registers for picking.
            LoggingPickingProperty* prop = LoggingPickingProperty::Create();
            prop->name = pickingName;
            entity->AttachProperty(prop);
        }
        this->entities->AttachEntity(entity);
        return entity;
    }
};

TEST_F(EnvQueryManagerTest, TheRayUnderTheMouseFindsTheLiveEntityAndWhereItHits)
{
    enum Scene
    {
        StaticOnly,        // the ground alone
        EntityOnGround,    // a cube of a live entity on the ground
        ProbeAboveEntity,  // a "Probe" shape of another entity hovering over the cube
        OrphanBody,        // a cube whose physics entity belongs to no game entity
        Nothing,           // nothing under the mouse
    };
    const struct
    {
        const char* label;
        Scene scene;
        bool hit;
        // The expected height tells what the ray stopped at: 0 is the top of the ground, 1 the top
        // of a unit cube centred at y = 0.5.
        float hitY;
        bool entity;
    } cases[] = {
        {"static geometry gives a position but no entity", StaticOnly, true, 0.0f, false},
        {"an entity's cube gives both", EntityOnGround, true, 1.0f, true},
        {"the ray passes through a probe shape", ProbeAboveEntity, true, 1.0f, true},
        {"a body without a game entity gives a position only", OrphanBody, true, 1.0f, false},
        {"no hit leaves the results empty", Nothing, false, 0.0f, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The framework has already run SetUp once before the test body, so each case first takes
        // that world down and builds a fresh one. The framework's own TearDown then handles the
        // world of the last case.
        this->TearDown();
        this->SetUp();
        Game::Entity* cubeOwner = nullptr;
        if (c.scene != Nothing)
        {
            this->Ground();
        }
        if (c.scene == EntityOnGround || c.scene == ProbeAboveEntity)
        {
            cubeOwner = this->GameEntity();
            this->CubeOf(cubeOwner);
        }
        if (c.scene == ProbeAboveEntity)
        {
            // This cube spans y = 2.5 to 3.5, so a ray coming down from y = 10 meets it first. If
            // probes were not ignored, the hit would be at 3.5 instead of 1.
            this->CubeOf(this->GameEntity(), vector3(0.0f, 3.0f, 0.0f), "Probe");
        }
        if (c.scene == OrphanBody)
        {
            // It is owned but has no game entity: the shape gets a physics entity whose user data
            // is 0.
            this->Box(vector3(1.0f, 1.0f, 1.0f), vector3(0.0f, 0.5f, 0.0f), "Wood", true, nullptr);
        }

        this->envQuery->OnFrame();
        EXPECT_EQ(c.hit, this->envQuery->HasMouseIntersection());
        // A miss and a hit on the ground both expect the origin, so the hit flag checked above is
        // what tells those two cases apart.
        const vector3 expectedPos = c.hit ? vector3(0.0f, c.hitY, 0.0f) : vector3(0.0f, 0.0f, 0.0f);
        EXPECT_TRUE(this->envQuery->GetMousePos3d().isequal(expectedPos, 1e-3f))
            << this->envQuery->GetMousePos3d().y;
        EXPECT_EQ(c.entity ? cubeOwner : nullptr, this->envQuery->GetEntityUnderMouse());
    }
}

TEST_F(EnvQueryManagerTest, AnEntityPutToSleepAfterTheTestIsNoLongerUnderTheMouse)
{
    this->Ground();
    Game::Entity* entity = this->GameEntity();
    this->CubeOf(entity);
    this->envQuery->OnFrame();
    ASSERT_EQ(entity, this->envQuery->GetEntityUnderMouse());

    // No OnFrame follows, so the answer has to change without a new ray test.
    this->entities->MakeEntitySleeping(entity);
    EXPECT_EQ(nullptr, this->envQuery->GetEntityUnderMouse());
    // the position stays that of the frame's test
    EXPECT_TRUE(this->envQuery->HasMouseIntersection());
}

TEST_F(EnvQueryManagerTest, TheMouseFilterSetDecidesWhatTheRayIgnores)
{
    this->Ground();
    Game::Entity* entity = this->GameEntity();
    this->CubeOf(entity);
    Physics::FilterSet ignoreCube;
    // CubeOf has just appended its body, so the last entry is the cube's. The ground has no
    // physics entity and is never in this list.
    ignoreCube.AddEntityId(this->bodies.back()->GetUniqueId());
    this->envQuery->SetMouseFilterSet(ignoreCube);
    this->envQuery->OnFrame();
    EXPECT_EQ(nullptr, this->envQuery->GetEntityUnderMouse());
    // With the cube ignored the ray goes on to the ground, so the height is 0 and not the cube's
    // 1.
    EXPECT_TRUE(this->envQuery->GetMousePos3d().isequal(vector3(0.0f, 0.0f, 0.0f), 1e-3f));

    // deactivation lets the ray see everything again, the probe material too
    this->envQuery->OnDeactivate();
    const Physics::FilterSet& f = this->envQuery->GetMouseFilterSet();
    EXPECT_TRUE(f.GetEntityIds().IsEmpty());
    EXPECT_TRUE(f.GetMaterialTypes().IsEmpty());
    EXPECT_EQ(0xffffffffu, f.GetCategoryMask());
    this->envQuery->OnActivate();
    // Exactly one material is expected, so going off and on again must not pile up a second entry.
    ASSERT_EQ(1, this->envQuery->GetMouseFilterSet().GetMaterialTypes().Size());
    EXPECT_EQ(Physics::MaterialTable::StringToMaterial("Probe"), this->envQuery->GetMouseFilterSet().GetMaterialTypes()[0]);
}

TEST_F(EnvQueryManagerTest, PickingEntitiesAreToldBeforeAndAfterTheTestInTheirOrder)
{
    // The ground gives the ray something to hit; without it the flag would be false at the "end"
    // as well.
    this->Ground();
    Game::Entity* a = this->GameEntity("a");
    this->GameEntity("b");
    this->envQuery->OnFrame();

    const std::vector<Told>& told = ToldLog();
    ASSERT_EQ(4u, told.size());
    // The manager makes two full passes over the entities, all begins and then all ends, each in
    // the order of registration.
    const char* expected[][2] = {{"a", "begin"}, {"b", "begin"}, {"a", "end"}, {"b", "end"}};
    for (size_t i = 0; i < told.size(); i++)
    {
        EXPECT_EQ(expected[i][0], told[i].who) << i;
        EXPECT_EQ(expected[i][1], told[i].what) << i;
        // the begin comes before the ray was tested, the end after it
        EXPECT_EQ(told[i].what == "end", told[i].hadIntersection) << i;
    }
    // the graphics server's mouse ray: from just below the camera straight down, 5000 units long
    const line3 mouseRay = this->gfx->ComputeWorldMouseRay(vector2(0.5f, 0.5f), 5000.0f);
    EXPECT_TRUE(told[0].ray.start().isequal(mouseRay.start(), 1e-4f));
    EXPECT_TRUE(told[0].ray.m.isequal(mouseRay.m, 1e-2f));
    EXPECT_TRUE(told[0].ray.start().isequal(vector3(0.0f, 10.0f, 0.0f), 1.0f));
    // The member m is the vector from the start of the line to its end, so a ray straight down has
    // its whole length in y.
    EXPECT_NEAR(-5000.0f, told[0].ray.m.y, 0.5f);
    EXPECT_TRUE(told[1].ray.start().isequal(mouseRay.start(), 1e-4f));

    // a removed entity is told no more; removing an entity that is not registered changes nothing
    ToldLog().clear();
    // Removing the entity deactivates its property, which unregisters it from the manager. Only
    // "b" is left, with one begin and one end.
    this->entities->RemoveEntity(a);
    Ptr<Game::Entity> stranger = Game::Entity::Create();
    this->envQuery->RemovePickingEntity(stranger);
    this->envQuery->OnFrame();
    ASSERT_EQ(2u, ToldLog().size());
    EXPECT_EQ("b", ToldLog()[0].who);
    EXPECT_EQ("b", ToldLog()[1].who);
}

TEST_F(EnvQueryManagerTest, APickingEntityTakesPartOnlyWhileLive)
{
    this->Ground();
    Game::Entity* entity = this->GameEntity("picker");
    this->entities->MakeEntitySleeping(entity);
    this->envQuery->OnFrame();
    // Sleeping has deactivated the property, so the entity is off the picking list and gets
    // neither message.
    EXPECT_TRUE(ToldLog().empty());

    this->entities->MakeEntityLive(entity);
    this->envQuery->OnFrame();
    ASSERT_EQ(2u, ToldLog().size());
    EXPECT_EQ("begin", ToldLog()[0].what);
    EXPECT_EQ("end", ToldLog()[1].what);
}

TEST_F(EnvQueryManagerTest, OverAGuiWindowThereIsNothingUnderTheMouseAndNoPickingPass)
{
    const struct
    {
        const char* label;
        bool engineGui;
    } cases[] = {
        {"a window of the framework UI", false},
        {"a modal window of the engine GUI", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        this->TearDown();
        this->SetUp();
        this->Ground();
        Game::Entity* entity = this->GameEntity("picker");
        this->CubeOf(entity);
        this->envQuery->OnFrame();
        // The entity is found before any window is open, so the empty results further down can
        // only come from the window.
        ASSERT_EQ(entity, this->envQuery->GetEntityUnderMouse());

        if (c.engineGui)
        {
            ASSERT_TRUE(this->gui->Open());
            this->gui->NewWindow("zguiwindow", true)->SetModal(true);
            this->gui->Trigger();
        }
        else
        {
            // The window covers 0.4 to 0.6 of the screen both ways and so contains the mouse at
            // 0.5. The move is sent again once the window is open, although the position is the
            // same.
            this->NewWindow("w", rectangle(vector2(0.4f, 0.4f), vector2(0.6f, 0.6f)))->Open();
            this->MoveMouse(0.5f, 0.5f);
        }
        // The frame before the window opened logged a begin and an end; they must not count
        // against the check for an empty log.
        ToldLog().clear();
        this->envQuery->OnFrame();
        EXPECT_EQ(nullptr, this->envQuery->GetEntityUnderMouse());
        EXPECT_FALSE(this->envQuery->HasMouseIntersection());
        // The earlier frame had hit the cube at y = 1, so the origin here shows that the old
        // position was cleared and not kept.
        EXPECT_TRUE(this->envQuery->GetMousePos3d().isequal(vector3(0.0f, 0.0f, 0.0f), 1e-6f));
        EXPECT_TRUE(ToldLog().empty());
    }
}

TEST_F(EnvQueryManagerTest, VolumesListOnlyEntitiesWithALiveGameEntity)
{
    Game::Entity* live = this->GameEntity();
    Game::Entity* sleeping = this->GameEntity();
    // The four bodies stand one unit from the middle on different sides, all within reach of both
    // volumes. Only their owners can decide which of them is listed.
    this->CubeOf(live, vector3(-1.0f, 0.5f, 0.0f));
    this->CubeOf(sleeping, vector3(1.0f, 0.5f, 0.0f));
    this->entities->MakeEntitySleeping(sleeping);
    // a body of no game entity, and one naming an id no entity has
    this->Box(vector3(1.0f, 1.0f, 1.0f), vector3(0.0f, 0.5f, -1.0f), "Wood", true, nullptr);
    this->Box(vector3(1.0f, 1.0f, 1.0f), vector3(0.0f, 0.5f, 1.0f), "Wood", true, nullptr);
    this->bodies.back()->SetUserData(live->GetUniqueId() + 1000);

    matrix44 box;
    box.scale(vector3(4.0f, 2.0f, 4.0f));
    box.translate(vector3(0.0f, 0.5f, 0.0f));
    const std::vector<int> expected{live->GetUniqueId()};
    EXPECT_EQ(expected, Ids(this->envQuery->GetEntitiesInBox(vector3(4.0f, 2.0f, 4.0f), box)));
    EXPECT_EQ(expected, Ids(this->envQuery->GetEntitiesInSphere(vector3(0.0f, 0.5f, 0.0f), 2.0f)));
    // away from the cubes
    EXPECT_TRUE(this->envQuery->GetEntitiesInSphere(vector3(10.0f, 0.5f, 10.0f), 1.0f).IsEmpty());
}

TEST_F(EnvQueryManagerTest, ItIsASingletonThatMustLoseItsPickingEntitiesFirst)
{
    // The fixture already holds the one instance, so a second Create has to fail.
    EXPECT_ENGINE_DEATH(EnvQueryManager::Create(),
                        testenv::AssertionRegex("0 == Singleton", "managers/envquerymanager.cc"));
    this->GameEntity("picker");
    EXPECT_ENGINE_DEATH(
        {
            this->envQuery->OnDeactivate();
            // the entity manager still holds the entity; only the manager goes
            this->envQuery = 0;
        },
        testenv::AssertionRegex("this->pickingEntities.IsEmpty()", "managers/envquerymanager.cc"));
}
}
