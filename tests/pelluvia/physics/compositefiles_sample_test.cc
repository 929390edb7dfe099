// The sample's composite files, read from the built data folder ("physics:" is export:physics/)
// as the program reads them: the crate that comes to rest on the cottage floor, the door's two
// states, the floor as static scenery and the ragdoll of the person rig.
#include <gtest/gtest.h>

#include "character/zcharacter2.h"
#include "character/zskinanimator.h"
#include "foundation/ptr.h"
#include "levelfixture.h"
#include "physics/boxshape.h"
#include "physics/compositeloader.h"
#include "physics/entity.h"
#include "physics/hingejoint.h"
#include "physics/ragdoll.h"
#include "physics/server.h"
#include "script/zpersistserver.h"

using namespace Physics;

namespace
{
// the physics server opened on the sample's materials, its mesh cache opened and a level made
// current; "physics:" is the built data folder's
class CompositeFilesSampleTest : public physicstest::LevelTest
{
protected:
    CompositeLoader loader;
};
}

TEST_F(CompositeFilesSampleTest, TheCrateDroppedOnTheCottageFloorComesToRestAndIsDisabled)
{
    zArray<Ptr<Shape>> floor = this->loader.LoadMeshShapes("floor", matrix44());
    ASSERT_EQ(1, floor.Size());
    EXPECT_EQ(Material("Wood"), floor[0]->GetMaterialType());
    this->level->AttachShape(floor[0]);

    zArray<Ptr<Composite>> crates = this->loader.Load("crate");
    ASSERT_EQ(1, crates.Size());
    Composite* crate = crates[0];
    ASSERT_EQ(1, crate->GetNumBodies());
    ASSERT_EQ(1, crate->GetBodyAt(0)->GetNumShapes());
    ASSERT_TRUE(crate->GetBodyAt(0)->GetShapeAt(0)->IsInstanceOf(BoxShape::RTTI));
    // dropped from half a unit above its resting place (the file puts the body 0.3 up)
    Ptr<Entity> entity = this->AttachEntity(Entity::Create(), crate, vector3(1.0f, 0.5f, 0.5f));
    entity->SetEnabled(true);
    this->StepFrames(300);
    const vector3 pos = crate->GetBodyAt(0)->GetTransform().translation();
    EXPECT_NEAR(0.3f, pos.y, 0.01f);
    EXPECT_NEAR(1.0f, pos.x, 0.05f);
    EXPECT_NEAR(0.5f, pos.z, 0.05f);
    EXPECT_FALSE(entity->IsEnabled());
}

TEST_F(CompositeFilesSampleTest, TheDoorHasAClosedAndAnOpenStateOnAHinge)
{
    zArray<Ptr<Composite>> states = this->loader.Load("door");
    ASSERT_EQ(2, states.Size());
    const char* names[] = { "closed", "open" };
    for (int i = 0; i < 2; i++)
    {
        SCOPED_TRACE(names[i]);
        Composite* state = states[i];
        EXPECT_STREQ(names[i], state->GetName().Get());
        ASSERT_EQ(1, state->GetNumBodies());
        ASSERT_EQ(1, state->GetNumJoints());
        ASSERT_EQ(Joint::HingeJoint, state->GetJointAt(0)->GetType());
        HingeJoint* hinge = static_cast<HingeJoint*>(state->GetJointAt(0));
        EXPECT_EQ(state->GetBodyAt(0), hinge->GetBody1());
        // a quarter turn between the stops, the closed leaf at one and the open at the other
        EXPECT_NEAR(3.14159265f / 2.0f, hinge->AxisParams().hiStop - hinge->AxisParams().loStop, 1e-5f);
    }
    // the open leaf stands where the closed one swings to: along z from the hinge
    EXPECT_TRUE(states[1]->GetBodyAt(0)->GetInitialTransform().translation().isequal(vector3(0, 1, 0.45f), 1e-5f));
}

TEST_F(CompositeFilesSampleTest, ThePersonsRagdollBindsToEveryBodyOfTheSampleRig)
{
    this->ks->New("ztclserver", "/sys/servers/script");
    this->ks->New("zvariableserver", "/sys/servers/variable");
    this->ks->New("zresourceserver", "/sys/servers/resource");
    this->ks->New("zanimationserver", "/sys/servers/anim");
    this->ks->New("zroot", "/usr");
    zSkinAnimator* rig = static_cast<zSkinAnimator*>(
        this->ks->GetPersistServer()->LoadObject("export:characters/skinanimator.z2", "/usr/rig"));
    ASSERT_NE(nullptr, rig);

    zArray<Ptr<Composite>> composites = this->loader.Load("person");
    ASSERT_EQ(1, composites.Size());
    ASSERT_TRUE(composites[0]->IsInstanceOf(Ragdoll::RTTI));
    Ragdoll* ragdoll = static_cast<Ragdoll*>(composites[0].get());
    EXPECT_EQ(11, ragdoll->GetNumBodies());
    EXPECT_EQ(10, ragdoll->GetNumJoints());

    zCharacter2* character = new zCharacter2(rig->GetCharacter());
    ragdoll->SetCharacter(character);
    // a joint name the rig lacks would stop the program here
    ragdoll->Bind();
    for (int i = 0; i < ragdoll->GetNumBodies(); i++)
    {
        EXPECT_GE(ragdoll->GetBodyAt(i)->GetLinkIndex(), 0) << ragdoll->GetBodyAt(i)->GetName().Get();
    }
    // it stands as the figure does: attached, each body where the file puts it
    ragdoll->Attach(this->server->GetOdeWorldId(), this->server->GetOdeDynamicSpaceId(),
                    this->server->GetOdeStaticSpaceId());
    EXPECT_TRUE(ragdoll->GetBodyByName("head")->GetTransform().translation().isequal(vector3(0, 1.6f, 0), 1e-5f));
    ragdoll->Detach();
    ragdoll->SetCharacter(nullptr);
    character->Release();
}
