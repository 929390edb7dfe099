// The environment-entity manager in a level being built: which rows share the one environment
// entity and which get one of their own, what the shared entity's two properties receive, and
// what deactivation lets go.
#include "managers/enventitymanager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "envworldfixture.h"
#include "attr/frameworkattributes.h"
#include "message/animplay.h"
#include "message/animrewind.h"
#include "message/animstop.h"
#include "message/animupdate.h"
#include "message/applyimpulseatpos.h"
#include "message/gfxgetgraphicsentities.h"
#include "physics/level.h"
#include "properties/pathanimproperty.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Managers::EnvEntityManager;
using enventitytest::Row;
using gfxutiltest::ExpectNear;

class EnvEntityManagerTest : public enventitytest::EnvWorldTest
{
};

TEST_F(EnvEntityManagerTest, StaticRowsShareOneEntityKeyedByTheirIds)
{
    EXPECT_EQ(nullptr, this->envEntities->GetEnvironmentEntity());
    const matrix44 first = Place(vector3(1.0f, 0.0f, 2.0f));
    const matrix44 second = Place(vector3(-4.0f, 0.0f, 3.0f), 90.0f);
    this->Add({"floor_a", "scenery/floor", "", first});
    Game::Entity* shared = this->envEntities->GetEnvironmentEntity();
    ASSERT_NE(nullptr, shared);
    this->Add({"floor_b", "scenery/floor", "", second});
    this->Add({"rock_1", "scenery/rock", "", first});

    // one game entity for all three, made by the first row: the two properties in that order
    EXPECT_EQ(shared, this->envEntities->GetEnvironmentEntity());
    ASSERT_EQ(1, this->entities->GetEntities().Size());
    EXPECT_EQ(shared, *this->entities->GetEntities().begin());
    EXPECT_EQ("_Environment", std::string(shared->GetCategory().Get()));
    EXPECT_TRUE(shared->IsActive());
    EXPECT_EQ((std::vector<const Foundation::Rtti*>{&Properties::EnvironmentGraphicsProperty::RTTI,
                                                   &Properties::EnvironmentCollideProperty::RTTI}),
              PropertyTypes(shared));

    // each row is its own graphics entry, attached at the row's transform
    Properties::EnvironmentGraphicsProperty* graphics = this->envEntities->GetGraphicsProperty();
    EXPECT_EQ(3, graphics->GetNumEntries());
    const struct
    {
        const char* id;
        matrix44 at;
    } placed[] = {{"floor_a", first}, {"floor_b", second}, {"rock_1", first}};
    for (const auto& p : placed)
    {
        zArray<Ptr<Graphics::Entity>> gfx = this->envEntities->GetGraphicsEntities(p.id);
        ASSERT_EQ(1, gfx.Size()) << p.id;
        EXPECT_NE(nullptr, gfx[0]->GetCell()) << p.id;
        ExpectNear(p.at, gfx[0]->GetTransform(), p.id);
    }
    EXPECT_NE(this->envEntities->GetGraphicsEntities("floor_a")[0].get(),
              this->envEntities->GetGraphicsEntities("floor_b")[0].get());

    // the floor's composite is a collide mesh: both floors collide, the rock without one does not
    Properties::EnvironmentCollideProperty* collide = this->envEntities->GetCollideProperty();
    EXPECT_EQ(2, collide->GetNumEntries());
    EXPECT_TRUE(collide->HasShapes("floor_a"));
    EXPECT_TRUE(collide->HasShapes("floor_b"));
    EXPECT_FALSE(collide->HasShapes("rock_1"));
    Physics::Level* physicsLevel = this->physicsServer->GetLevel();
    EXPECT_EQ(collide->GetShapes("floor_a").Size() + collide->GetShapes("floor_b").Size(),
              physicsLevel->GetNumShapes());
}

TEST_F(EnvEntityManagerTest, MovingObjectsGetEntitiesOfTheirOwn)
{
    struct Case
    {
        const char* what;
        Row row;
        std::vector<const char*> properties;   // names made by the factory, in attach order
        int bodies;                            // bodies in the physics level after the row
    };
    Row boat{"boat", "scenery/floor", "anims:boat.zanim2", Place(vector3(3.0f, 0.0f, 0.0f))};
    Row crate{"crate_1", "scenery/crate", "", Place(vector3(0.0f, 0.0f, 3.0f))};
    crate.physics = "scenery/crate";
    this->WritePath("boat", {vector3(0.0f, 0.0f, 0.0f), vector3(1.0f, 0.0f, 0.0f)}, true);
    const Case cases[] = {
        {"a path animation beats the floor's collide mesh", boat,
         {"Properties::GraphicsProperty", "Properties::PathAnimProperty"}, 0},
        {"a composite of movable bodies only", crate, {"Properties::PhysicsProperty", "Properties::GraphicsProperty"}, 1},
    };
    int made = 0;
    for (const Case& c : cases)
    {
        const int rowIndex = this->Add(c.row);
        made++;
        std::vector<Game::Entity*> own = this->OwnEntities();
        ASSERT_EQ(size_t(made), own.size()) << c.what;
        Game::Entity* entity = own.back();
        EXPECT_EQ("_Environment", std::string(entity->GetCategory().Get())) << c.what;
        EXPECT_EQ(this->table.get(), entity->GetAttrTable()) << c.what;
        EXPECT_EQ(rowIndex, entity->GetAttrTableRowIndex()) << c.what;
        EXPECT_TRUE(entity->IsLive()) << c.what;
        EXPECT_TRUE(entity->IsActive()) << c.what;
        std::vector<const Foundation::Rtti*> expected;
        for (const char* name : c.properties)
        {
            expected.push_back(MadeFor(name));
        }
        EXPECT_EQ(expected, PropertyTypes(entity)) << c.what;
        EXPECT_EQ(c.bodies, this->physicsServer->GetLevel()->GetNumEntities()) << c.what;

        // the entity shows the row's graphics itself, at the row's place
        Ptr<Message::GfxGetGraphicsEntities> ask = Message::GfxGetGraphicsEntities::Create();
        entity->HandleMessage(ask);
        ASSERT_EQ(1, ask->GetEntities().Size()) << c.what;
        EXPECT_NE(nullptr, ask->GetEntities()[0]->GetCell()) << c.what;

        // nothing of the row reaches the shared entity, which the row still makes
        ASSERT_NE(nullptr, this->envEntities->GetEnvironmentEntity()) << c.what;
        EXPECT_EQ(0, this->envEntities->GetGraphicsProperty()->GetNumEntries()) << c.what;
        EXPECT_EQ(0, this->envEntities->GetCollideProperty()->GetNumEntries()) << c.what;
        EXPECT_TRUE(this->envEntities->GetGraphicsEntities(c.row.id).IsEmpty()) << c.what;
    }
    EXPECT_EQ(0, this->physicsServer->GetLevel()->GetNumShapes());
}

TEST_F(EnvEntityManagerTest, APathRowsGraphicsFollowThePathAndItsControls)
{
    // one key a second: along x for the boat, along z for the cart
    this->WritePath("boat", {vector3(0.0f, 0.0f, 0.0f), vector3(1.0f, 0.0f, 0.0f), vector3(2.0f, 0.0f, 0.0f),
                             vector3(3.0f, 0.0f, 0.0f), vector3(4.0f, 0.0f, 0.0f)},
                    true);
    this->WritePath("cart", {vector3(0.0f, 0.0f, 0.0f), vector3(0.0f, 0.0f, 1.0f), vector3(0.0f, 0.0f, 2.0f)}, true);
    this->gameTime->UpdateTime(0.0);
    this->Add({"boat", "scenery/rock", "anims:boat.zanim2", Place(vector3(9.0f, 0.0f, 9.0f))});
    Game::Entity* boat = this->OwnEntities().at(0);
    Ptr<Message::GfxGetGraphicsEntities> ask = Message::GfxGetGraphicsEntities::Create();
    boat->HandleMessage(ask);
    ASSERT_EQ(1, ask->GetEntities().Size());
    Ptr<Graphics::Entity> gfx = ask->GetEntities()[0];
    // activation puts it at the path's start and plays
    ExpectNear(Place(vector3(0.0f, 0.0f, 0.0f)), gfx->GetTransform(), "at activation");
    EXPECT_TRUE(boat->GetBool(Attr::AnimPlaying));

    // each frame samples the clock, then advances it by the game's frame time
    struct Step
    {
        const char* what;
        Ptr<Message::Msg> msg;   // sent before the frame, when set
        double frameTime;
        vector3 at;              // where the graphics are after the frame
    };
    Ptr<Message::AnimUpdate> toCart = Message::AnimUpdate::Create();
    toCart->SetAnimation("anims:cart.zanim2");
    const Step steps[] = {
        {"the first frame samples the start", nullptr, 1.5, vector3(0.0f, 0.0f, 0.0f)},
        {"the next samples a second and a half on", nullptr, 1.0, vector3(1.5f, 0.0f, 0.0f)},
        {"stopped, it holds", Message::AnimStop::Create(), 1.0, vector3(1.5f, 0.0f, 0.0f)},
        {"played again, it goes on from where it stood", Message::AnimPlay::Create(), 1.0,
         vector3(2.5f, 0.0f, 0.0f)},
        // the clock, at 3.5 s, lies past the 3 s of the cart's path: it wraps to 0.5 s
        {"another path takes over at the same clock, looping", toCart.get(), 0.5, vector3(0.0f, 0.0f, 0.5f)},
        {"and runs on from there", nullptr, 0.5, vector3(0.0f, 0.0f, 1.0f)},
    };
    for (const Step& step : steps)
    {
        if (step.msg.isvalid())
        {
            boat->HandleMessage(step.msg);
        }
        this->NextGameFrame(step.frameTime);
        ExpectNear(Place(step.at), gfx->GetTransform(), step.what);
    }

    // a rewind puts it at the start at once, stopped or not
    const Ptr<Message::AnimStop> stop = Message::AnimStop::Create();
    const Ptr<Message::AnimRewind> rewind = Message::AnimRewind::Create();
    boat->HandleMessage(stop);
    boat->HandleMessage(rewind);
    ExpectNear(Place(vector3(0.0f, 0.0f, 0.0f)), gfx->GetTransform(), "rewound");
    EXPECT_FALSE(boat->GetBool(Attr::AnimPlaying));
}

TEST_F(EnvEntityManagerTest, APathThatIsMissingLeavesTheRowStandingIdle)
{
    const matrix44 at = Place(vector3(2.0f, 0.0f, -1.0f), 30.0f);
    this->Add({"drifter", "scenery/rock", "anims:nowhere.zanim2", at});
    Game::Entity* entity = this->OwnEntities().at(0);
    EXPECT_TRUE(this->log.Contains("no animation file 'anims:nowhere.zanim2'; it stays idle"));
    EXPECT_FALSE(entity->GetBool(Attr::AnimPlaying));
    Ptr<Message::GfxGetGraphicsEntities> ask = Message::GfxGetGraphicsEntities::Create();
    entity->HandleMessage(ask);
    ASSERT_EQ(1, ask->GetEntities().Size());
    // the controls find nothing to play; the graphics stay at the row's place
    const Ptr<Message::AnimPlay> play = Message::AnimPlay::Create();
    const Ptr<Message::AnimRewind> rewind = Message::AnimRewind::Create();
    entity->HandleMessage(play);
    entity->HandleMessage(rewind);
    this->NextGameFrame(0.5);
    EXPECT_FALSE(entity->GetBool(Attr::AnimPlaying));
    ExpectNear(at, ask->GetEntities()[0]->GetTransform(), "idle");
}

TEST_F(EnvEntityManagerTest, AMovableRowFallsWithItsBody)
{
    // the sample floor's collide mesh lies at the height 0
    this->Add({"floor_a", "scenery/floor", "", Place(vector3(0.0f, 0.0f, 0.0f))});
    Row crate{"crate_1", "scenery/crate", "", Place(vector3(1.0f, 2.0f, 1.0f))};
    crate.physics = "scenery/crate";
    this->Add(crate);
    Game::Entity* entity = this->OwnEntities().at(0);
    Ptr<Message::GfxGetGraphicsEntities> ask = Message::GfxGetGraphicsEntities::Create();
    entity->HandleMessage(ask);
    ASSERT_EQ(1, ask->GetEntities().Size());
    Ptr<Graphics::Entity> gfx = ask->GetEntities()[0];
    // the body's place: the crate's box is 0.3 above the row's origin
    ExpectNear(Place(vector3(1.0f, 2.3f, 1.0f)), gfx->GetTransform(), "placed");

    // a nudge wakes the body; it falls and the graphics go with it
    Ptr<Message::ApplyImpulseAtPos> nudge = Message::ApplyImpulseAtPos::Create();
    entity->HandleMessage(nudge);
    float lastHeight = gfx->GetTransform().translation().y;
    for (int frame = 0; frame < 20; frame++)
    {
        this->NextGameFrame(0.01);
        const float height = gfx->GetTransform().translation().y;
        EXPECT_LT(height, lastHeight) << "frame " << frame;
        lastHeight = height;
    }
    EXPECT_NEAR(entity->GetMatrix44(Attr::Transform).translation().y + 0.3f, lastHeight, 1e-4f);
    for (int frame = 0; frame < 300; frame++)
    {
        this->NextGameFrame(0.01);
    }
    // it comes to rest on the floor
    EXPECT_NEAR(0.3f, gfx->GetTransform().translation().y, 0.05f);
}

TEST_F(EnvEntityManagerTest, RowsThatCannotBeBuiltAreLoggedAndSkipped)
{
    struct Case
    {
        const char* what;
        Row row;
        const char* logged;
    };
    const Case cases[] = {
        {"no graphics", {"bare", "", "", Place(vector3(0.0f, 0.0f, 0.0f))},
         "environment row 0 ('bare') has no 'Graphics'; skipped"},
        {"no graphics, with a path", {"drifter", "", "paths/boat", Place(vector3(0.0f, 0.0f, 0.0f))},
         "environment row 1 ('drifter') has no 'Graphics'; skipped"},
        {"a static object without an id", {"", "scenery/floor", "", Place(vector3(0.0f, 0.0f, 0.0f))},
         "static environment row 2 ('scenery/floor') has no '_ID'; skipped"},
    };
    for (const Case& c : cases)
    {
        this->Add(c.row);
        EXPECT_TRUE(this->log.Contains(c.logged)) << c.what;
    }
    EXPECT_TRUE(this->OwnEntities().empty());
    EXPECT_EQ(0, this->envEntities->GetGraphicsProperty()->GetNumEntries());
    EXPECT_EQ(0, this->envEntities->GetCollideProperty()->GetNumEntries());
    EXPECT_EQ(0, this->physicsServer->GetLevel()->GetNumShapes());
    // the rows after them are built as usual
    this->Add({"floor_a", "scenery/floor", "", Place(vector3(0.0f, 0.0f, 0.0f))});
    EXPECT_EQ(1, this->envEntities->GetGraphicsProperty()->GetNumEntries());
}

TEST_F(EnvEntityManagerTest, DeactivationForgetsTheSharedEntityAndCleanupEmptiesTheLevels)
{
    this->Add({"floor_a", "scenery/floor", "", Place(vector3(0.0f, 0.0f, 0.0f))});
    Ptr<Game::Entity> shared = this->envEntities->GetEnvironmentEntity();
    Ptr<Graphics::Entity> gfx = this->envEntities->GetGraphicsEntities("floor_a")[0];
    ASSERT_LT(0, this->physicsServer->GetLevel()->GetNumShapes());

    // the manager lets go; the entity stays with the entity manager until the world is cleaned up
    this->gameServer->RemoveManager(this->envEntities);
    EXPECT_EQ(nullptr, this->envEntities->GetEnvironmentEntity());
    EXPECT_EQ(nullptr, this->envEntities->GetGraphicsProperty());
    EXPECT_EQ(nullptr, this->envEntities->GetCollideProperty());
    EXPECT_TRUE(this->envEntities->GetGraphicsEntities("floor_a").IsEmpty());
    EXPECT_TRUE(shared->IsActive());
    EXPECT_NE(nullptr, gfx->GetCell());

    this->entities->RemoveAllEntities();
    EXPECT_FALSE(shared->IsActive());
    EXPECT_EQ(nullptr, gfx->GetCell());
    EXPECT_EQ(0, this->physicsServer->GetLevel()->GetNumShapes());

    // the next level starts a shared entity of its own
    this->gameServer->AttachManager(this->envEntities);
    this->Add({"floor_a", "scenery/floor", "", Place(vector3(0.0f, 0.0f, 0.0f))});
    EXPECT_NE(shared.get(), this->envEntities->GetEnvironmentEntity());
}

TEST_F(EnvEntityManagerTest, BrokenCallsAreAssertions)
{
    EXPECT_ENGINE_DEATH(EnvEntityManager::Create(),
                        testenv::AssertionRegex("0 == Singleton", "managers/enventitymanager.cc"));
    EXPECT_ENGINE_DEATH(this->envEntities->CreateEnvironmentObject(nullptr, 0),
                        testenv::AssertionRegex("0 != instTable", "managers/enventitymanager.cc"));
    EXPECT_ENGINE_DEATH(this->envEntities->CreateEnvironmentObject(this->table, InvalidIndex),
                        testenv::AssertionRegex("InvalidIndex != instTableRowIndex", "managers/enventitymanager.cc"));
    // one id given twice to the collide property
    this->Add({"floor_a", "scenery/floor", "", Place(vector3(0.0f, 0.0f, 0.0f))});
    EXPECT_ENGINE_DEATH(this->Add({"floor_a", "scenery/floor", "", Place(vector3(5.0f, 0.0f, 0.0f))}),
                        testenv::AssertionRegex("!this->entries.Contains(id)",
                                                "properties/environmentcollideproperty.cc"));
}
}
