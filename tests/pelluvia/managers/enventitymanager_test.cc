// The environment-entity manager in a level being built: which rows share the one environment
// entity and which get one of their own, what the shared entity's two properties receive, and
// what deactivation lets go.
#include "managers/enventitymanager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "envworldfixture.h"
#include "physics/level.h"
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
    EXPECT_EQ(shared, this->entities->GetEntities()[0].get());
    EXPECT_EQ("_Environment", std::string(shared->GetCategory().Get()));
    EXPECT_TRUE(shared->IsActive());
    EXPECT_EQ((std::vector<const Foundation::Rtti*>{&Properties::EnvironmentGraphicsProperty::RTTI,
                                                   &Properties::EnvironmentCollideProperty::RTTI}),
              PropertyTypes(shared));
    EXPECT_TRUE(enventitytest::ActivationLog().empty());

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
    };
    const Case cases[] = {
        {"a path animation beats the floor's collide mesh",
         {"boat", "scenery/floor", "paths/boat", Place(vector3(3.0f, 0.0f, 0.0f))},
         {"Properties::GraphicsProperty", "Properties::PathAnimProperty"}},
        {"a composite of movable bodies only",
         {"crate_1", "scenery/crate", "", Place(vector3(0.0f, 0.0f, 3.0f))},
         {"Properties::PhysicsProperty", "Properties::GraphicsProperty"}},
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

        // nothing of the row reaches the shared entity, which the row still makes
        ASSERT_NE(nullptr, this->envEntities->GetEnvironmentEntity()) << c.what;
        EXPECT_EQ(0, this->envEntities->GetGraphicsProperty()->GetNumEntries()) << c.what;
        EXPECT_EQ(0, this->envEntities->GetCollideProperty()->GetNumEntries()) << c.what;
        EXPECT_TRUE(this->envEntities->GetGraphicsEntities(c.row.id).IsEmpty()) << c.what;
    }
    EXPECT_EQ(0, this->physicsServer->GetLevel()->GetNumShapes());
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
