// The picking property on entities of the small managers' world (without rows of their own),
// with the environment query manager it registers with; the mouse test itself is the
// manager's (its own tests).
#include "properties/pickingproperty.h"

#include <gtest/gtest.h>

#include "foundation/factory.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "managers/entitymanager.h"
#include "managers/envquerymanager.h"
#include "message/beginpicking.h"
#include "message/endpicking.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "pelluvia/managers/worldfixture.h"

namespace
{
using Properties::PickingProperty;

class PickingPropertyTest : public worldtest::WorldTest
{
protected:
    void SetUp() override
    {
        worldtest::WorldTest::SetUp();
        this->envQuery = Managers::EnvQueryManager::Create();
    }
    void TearDown() override
    {
        this->entities->RemoveAllEntities();
        this->envQuery = 0;
        worldtest::WorldTest::TearDown();
    }
    // an attached entity with a picking property
    Game::Entity* Picker(PickingProperty** prop)
    {
        Ptr<Game::Entity> entity = Game::Entity::Create();
        entity->SetCategory("Actor");
        *prop = PickingProperty::Create();
        entity->AttachProperty(*prop);
        this->entities->AttachEntity(entity);
        return entity;
    }

    Ptr<Managers::EnvQueryManager> envQuery;
};

TEST_F(PickingPropertyTest, BluePrintsCreateItByClassName)
{
    Ptr<Foundation::RefCounted> object = Foundation::Factory::Instance()->Create("Properties::PickingProperty");
    EXPECT_TRUE(object->IsA(PickingProperty::RTTI));
    EXPECT_TRUE(object->IsA(Game::Property::RTTI));
}

TEST_F(PickingPropertyTest, APassRunsFromBeginPickingToEndPicking)
{
    PickingProperty* prop = nullptr;
    Game::Entity* entity = this->Picker(&prop);
    EXPECT_FALSE(prop->IsPicking());
    EXPECT_EQ(nullptr, prop->GetPhysicsEntity());

    Ptr<Message::BeginPicking> begin = Message::BeginPicking::Create();
    begin->SetRay(line3(vector3(0.0f, 10.0f, 0.0f), vector3(0.0f, -4990.0f, 0.0f)));
    entity->HandleMessage(begin);
    EXPECT_TRUE(prop->IsPicking());
    EXPECT_TRUE(prop->GetPickingRay().start().isequal(vector3(0.0f, 10.0f, 0.0f), 0.0f));
    EXPECT_TRUE(prop->GetPickingRay().end().isequal(vector3(0.0f, -4990.0f, 0.0f), 0.0f));

    entity->HandleMessage(Ptr<Message::EndPicking>(Message::EndPicking::Create()));
    EXPECT_FALSE(prop->IsPicking());
    // the ray of the last pass stays readable
    EXPECT_TRUE(prop->GetPickingRay().start().isequal(vector3(0.0f, 10.0f, 0.0f), 0.0f));
}

TEST_F(PickingPropertyTest, OnlyALiveEntityIsAPickingEntity)
{
    PickingProperty* prop = nullptr;
    Game::Entity* entity = this->Picker(&prop);
    EXPECT_TRUE(prop->IsActive());
    // asleep, the property is not active and not a port: a pass cannot reach it
    this->entities->MakeEntitySleeping(entity);
    EXPECT_FALSE(prop->IsActive());
    entity->HandleMessage(Ptr<Message::BeginPicking>(Message::BeginPicking::Create()));
    EXPECT_FALSE(prop->IsPicking());
    this->entities->MakeEntityLive(entity);
    EXPECT_TRUE(prop->IsActive());
}

TEST_F(PickingPropertyTest, ActivationNeedsTheEnvironmentQueryManager)
{
    this->envQuery = 0;
    PickingProperty* prop = nullptr;
    EXPECT_ENGINE_DEATH(this->Picker(&prop), testenv::AssertionRegex("0 != Singleton", "managers/envquerymanager.cc"));
}
}
