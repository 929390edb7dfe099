// The input manager on the framework input and a physics level of the test's own: it takes the
// input server's mouse while active, its probes of the exit and trigger properties find the
// live entities whose bodies touch a box or a sphere, never by a probe shape, and the bodies it
// lists at the level's start are left out of the user interaction's mouse ray.
#include <gtest/gtest.h>

#include <vector>

#include "attr/attributetable.h"
#include "envqueryworld.h"
#include "managers/input/vekinputmanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/player/vekpcmanager.h"
#include "properties/abstractphysicsproperty.h"

namespace
{
// the physics property of an entity whose body the test placed in the level
class PlacedBodyProperty : public Properties::AbstractPhysicsProperty
{
public:
    explicit PlacedBodyProperty(Physics::Entity* body) : body(body)
    {
        this->OnCreated();
    }
    Physics::Entity* GetPhysicsEntity() const override { return this->body.get_unsafe(); }

    Ptr<Physics::Entity> body;
};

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

// A collide object hanging over a chest is what the mouse ray meets first, until the input
// manager's level start has listed its body: then the user interaction finds the chest under it.
TEST_F(VekInputProbesTest, TheUserInteractionsMouseRayPassesTheBodiesListedAtTheLevelsStart)
{
    this->Ground();
    Game::Entity* chest = this->Thing();
    this->CubeOf(chest);
    // a row of its own, for the attributes of its physics property
    Ptr<Attr::AttributeTable> beamRow = Attr::AttributeTable::Create();
    beamRow->AddRow();
    Ptr<Game::Entity> beam = Game::Entity::Create();
    beam->SetCategory("CollideObject");
    beam->SetAttrTable(beamRow);
    beam->SetAttrTableRowIndex(0);
    this->CubeOf(beam, vector3(0.0f, 2.5f, 0.0f));
    beam->AttachProperty(new PlacedBodyProperty(this->bodies.back()));
    this->entities->AttachEntity(beam);
    // the ray is the physics one only while there is a player character
    Ptr<Managers::VekPcManager> pcs = Managers::VekPcManager::Create();
    pcs->SetPcEntity(this->Thing());
    Ptr<Managers::UserInteraction> ui = Managers::UserInteraction::Create();
    ui->OnActivate();
    this->manager->OnActivate();
    // the mouse over the centre, where both stand
    this->MoveMouse(0.5f, 0.5f);

    EXPECT_EQ(beam.get_unsafe(), ui->GetEntityUnderMouse()) << "nothing is listed before the level starts";
    this->manager->OnStart();
    const zArray<unsigned int>& excluded = this->manager->GetRayExcludedIds();
    ASSERT_EQ(1, excluded.Size());
    EXPECT_EQ(this->bodies.back()->GetUniqueId(), excluded[0]);
    EXPECT_EQ(chest, ui->GetEntityUnderMouse());

    this->manager->OnDeactivate();
    ui->OnDeactivate();
    pcs->SetPcEntity(nullptr);
}
}
