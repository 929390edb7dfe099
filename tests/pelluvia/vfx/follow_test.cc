// Effects that follow a game entity: their transform is an offset in the entity's frame, and
// they end in the first frame after the entity was deactivated.
#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "effectserverfixture.h"
#include "pelluvia/managers/entityworld.h"
#include "vfx/server.h"

namespace
{
using FollowTest = vfxtest::WithEffectServer<entityworld::EntityWorldTest>;

TEST_F(FollowTest, TheTransformIsAnOffsetInTheEntitysFrame)
{
    Ptr<Game::Entity> entity = this->AttachNew();
    matrix44 placed;
    // The rotation goes in first and the translation after it, so the entity ends up turned a
    // quarter about y and standing at x = 10.
    placed.rotate_y(Z_HALF_PI);
    placed.set_translation(vector3(10.0f, 0.0f, 0.0f));
    entity->SetMatrix44(Attr::Transform, placed);

    Ptr<VFX::Effect> effect = VFX::Effect::Create();
    effect->SetTransform(At(0.0f, 2.0f, 1.0f));
    effect->SetEntity(entity);
    vector3 pos = effect->GetTransform().translation();
    // The offset (0, 2, 1) is one unit along the entity's own z, so the entity's z axis is added
    // to its position. Reading that axis from the matrix keeps the test free of the sign
    // convention of rotate_y. The height stays 2 because a turn about y leaves y alone.
    EXPECT_NEAR(10.0f + placed.z_axis().x, pos.x, 1e-5f) << "the offset turns with the entity";
    EXPECT_NEAR(2.0f, pos.y, 1e-5f);
    EXPECT_NEAR(placed.z_axis().z, pos.z, 1e-5f);

    // The effect isn't touched and no frame runs, yet the new place shows at once: -4 + 1 = -3.
    entity->SetMatrix44(Attr::Transform, At(0.0f, 0.0f, -4.0f));
    EXPECT_NEAR(-3.0f, effect->GetTransform().translation().z, 1e-5f) << "and moves with it";
}

TEST_F(FollowTest, LookAtModeTurnsTheEntitysFrame)
{
    Ptr<Game::Entity> entity = this->AttachNew();
    entity->SetMatrix44(Attr::Transform, At(0.0f, 0.0f, 0.0f));
    Ptr<VFX::Effect> effect = VFX::Effect::Create();
    effect->SetTransform(At(0.0f, 0.0f, 1.0f));
    effect->SetEntity(entity);
    // The entity is unrotated at the origin, so without this mode the offset would stay at z = 1
    // and both checks would fail.
    effect->SetLookAtMode(1);
    effect->SetLookAtPoint(vector3(-5.0f, 0.0f, 0.0f));
    // z points from the target to the entity: +x; the offset along z lands on +x
    EXPECT_NEAR(1.0f, effect->GetTransform().translation().x, 1e-5f);
    EXPECT_NEAR(0.0f, effect->GetTransform().translation().z, 1e-5f);
}

TEST_F(FollowTest, ADeactivatedEntityEndsItsEffectsInTheNextFrame)
{
    Ptr<Game::Entity> entity = this->AttachNew();
    entity->SetMatrix44(Attr::Transform, At(3.0f, 0.0f, 0.0f));
    Ptr<VFX::Effect> follower = VFX::Effect::Create();
    follower->SetEntity(entity);
    Ptr<VFX::ShakeEffect> shake = this->server->CreateShakeEffect(matrix44(), 2.0f, 0.0f, 1.0f);
    shake->SetEntity(entity);
    Ptr<VFX::Effect> bystander = VFX::Effect::Create();
    // The cast gives the braced list one element type; with a ShakeEffect pointer among Effect
    // pointers it would not compile.
    for (VFX::Effect* e : {follower.get(), static_cast<VFX::Effect*>(shake.get()), bystander.get()})
    {
        this->server->AttachEffect(e);
    }
    // One frame runs while the entity is still active, so the endings checked later come from its
    // removal and not from the first frame.
    this->server->EndFrame();
    EXPECT_FLOAT_EQ(1.0f, this->server->ComputeShakeIntensity(vector3(3.0f, 0.0f, 0.0f)))
        << "the shake stands where the entity is";

    this->entityManager->RemoveEntity(entity);
    EXPECT_TRUE(follower->IsPlaying()) << "nothing happens before the frame";
    EXPECT_EQ(vector3(0.0f, 0.0f, 0.0f), follower->GetTransform().translation())
        << "a deactivated entity lends no frame";
    this->server->EndFrame();
    EXPECT_TRUE(follower->IsFinished());
    EXPECT_TRUE(shake->IsFinished());
    EXPECT_FALSE(bystander->IsFinished());
    // Finished effects leave the server's list in the same frame that ends them. The count is
    // asserted because the next line reads index 0.
    ASSERT_EQ(1, this->server->GetNumEffects());
    EXPECT_EQ(bystander.get(), this->server->GetEffectAt(0));
}

// Waiting effects end too: the entity they would have followed is gone.
TEST_F(FollowTest, AWaitingEffectOfADeactivatedEntityNeverStarts)
{
    Ptr<Game::Entity> entity = this->AttachNew();
    Ptr<VFX::Effect> effect = VFX::Effect::Create();
    effect->SetEntity(entity);
    effect->SetStartDelay(1.0);
    this->server->SetTime(0.0);
    this->server->AttachEffect(effect);
    this->entityManager->RemoveEntity(entity);
    // The delay ran out at 1.0, so by 5.0 the effect would be playing if its entity were still
    // there.
    this->server->SetTime(5.0);
    this->server->EndFrame();
    EXPECT_TRUE(effect->IsFinished());
    EXPECT_DOUBLE_EQ(0.0, effect->GetStartTime()) << "it never played";
}
}
