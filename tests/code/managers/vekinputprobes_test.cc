// The input manager on the framework input and a physics level of the test's own: it takes the
// input server's mouse while active, and its probes of the exit and trigger properties find the
// live entities whose bodies touch a box or a sphere, never by a probe shape.
#include <gtest/gtest.h>

#include <vector>

#include "envqueryworld.h"
#include "managers/input/vekinputmanager.h"

namespace
{
class VekInputProbesTest : public envquerytest::EnvQueryWorldTest
{
protected:
    void SetUp() override
    {
        envquerytest::EnvQueryWorldTest::SetUp();
        this->manager = Managers::VekInputManager::Create();
    }
    void TearDown() override
    {
        this->manager = 0;
        this->entities->RemoveAllEntities();
        envquerytest::EnvQueryWorldTest::TearDown();
    }
    Game::Entity* Thing()
    {
        Ptr<Game::Entity> entity = Game::Entity::Create();
        entity->SetCategory("Thing");
        this->entities->AttachEntity(entity);
        return entity;
    }

    Ptr<Managers::VekInputManager> manager;
};

TEST_F(VekInputProbesTest, WhileActiveItTakesTheInputServersMouse)
{
    const int before = this->input->GetNumInputHandlers();
    this->manager->OnActivate();
    EXPECT_EQ(before + 1, this->input->GetNumInputHandlers());
    this->manager->OnDeactivate();
    EXPECT_EQ(before, this->input->GetNumInputHandlers());
}

TEST_F(VekInputProbesTest, ProbesFindTheLiveEntitiesTouchingTheShapeButNoProbe)
{
    Game::Entity* crate = this->Thing();
    Game::Entity* looker = this->Thing();
    Game::Entity* sleeper = this->Thing();
    this->CubeOf(crate, vector3(-1.0f, 0.5f, 0.0f));
    // a character's look-ahead probe in the middle of the volumes
    this->CubeOf(looker, vector3(0.0f, 0.5f, 0.0f), "Probe");
    this->CubeOf(sleeper, vector3(1.0f, 0.5f, 0.0f));
    this->entities->MakeEntitySleeping(sleeper);

    matrix44 box;
    box.scale(vector3(4.0f, 2.0f, 4.0f));
    box.translate(vector3(0.0f, 0.5f, 0.0f));
    const std::vector<int> expected{crate->GetUniqueId()};
    EXPECT_EQ(expected, Ids(this->manager->GetEntitiesInBox(vector3(4.0f, 2.0f, 4.0f), box)));
    EXPECT_EQ(expected, Ids(this->manager->GetEntitiesInSphere(vector3(0.0f, 0.5f, 0.0f), 2.0f)));
    EXPECT_TRUE(this->manager->GetEntitiesInSphere(vector3(10.0f, 0.5f, 10.0f), 1.0f).IsEmpty());
}
}
