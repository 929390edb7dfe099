// The walking character: its desired velocity limited to the frame's movement, the ray that
// holds its feet on the ground, and a ragdoll that has no character to bind to or is none.
#include "physics/charentity.h"

#include <gtest/gtest.h>

#include "character/zcharacter2.h"
#include "levelfixture.h"
#include "physics/composite.h"
#include "physics/materialtable.h"
#include "physics/rigidbody.h"
#include "physics/server.h"

using namespace Physics;
using physicstest::LevelTest;

namespace
{
class CharEntityTest : public LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        // a floor whose top is at y = 0 around the origin
        this->floor =
            this->AttachEntity(new Entity, StaticBoxComposite("Wood", vector3(10, 1, 10)), vector3(0, -0.5f, 0));
        this->TriggerAt(1.0);
    }
    void TearDown() override
    {
        this->floor = 0;
        LevelTest::TearDown();
    }

    Ptr<CharEntity> Character(const vector3& feet)
    {
        Ptr<CharEntity> character = CharEntity::Create();
        character->SetTransform(Place(feet));
        this->level->AttachEntity(character);
        return character;
    }

    Ptr<Entity> floor;
};
}

TEST_F(CharEntityTest, TheDesiredVelocityKeepsTheFrameWithinItsMaximumMovement)
{
    struct Case
    {
        double frame;          // seconds of the frame: its whole steps scale the velocity
        float maxMovement;
        vector3 expected;
    };
    const Case cases[] = {
        {0.025, 0.2f, vector3(3, 0, 4)},       // 5 * 0.02 = 0.1 is within 0.2
        {0.025, 0.05f, vector3(1.5f, 0, 2)},   // scaled to 0.05 / 0.02 = 2.5
        {0.0, 0.05f, vector3(3, 0, 4)},        // no step this frame: nothing to limit
    };
    Ptr<CharEntity> character = this->Character(vector3(0, 0, 0));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "maximum " << c.maxMovement << " in " << c.frame << " s");
        this->TriggerAt(this->level->GetSimTimeStamp() + c.frame);
        character->SetDesiredVelocity(vector3(3, 0, 4), c.maxMovement);
        const vector3 v = character->GetVelocity();
        EXPECT_NEAR(c.expected.x, v.x, 1e-5);
        EXPECT_NEAR(c.expected.y, v.y, 1e-5);
        EXPECT_NEAR(c.expected.z, v.z, 1e-5);
    }
}

TEST_F(CharEntityTest, TheGroundRayPullsTheFeetOntoTheGround)
{
    struct Case
    {
        const char* what;
        vector3 feet;
        float vertical;      // target velocity
        bool ground;
    };
    const Case cases[] = {
        {"0.1 above the ground", vector3(0, 0.1f, 0), -5.0f, true},
        {"0.1 below the ground", vector3(0, -0.1f, 0), 5.0f, true},
        {"nothing below within the ray", vector3(50, 0, 0), -30.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Ptr<CharEntity> character = this->Character(c.feet);
        character->SetDesiredVelocity(vector3(1, 0, 0), 100.0f);
        this->StepFrames(1);
        EXPECT_NEAR(c.vertical, character->GetTargetVelocity().y, 1e-3);
        EXPECT_FLOAT_EQ(1.0f, character->GetTargetVelocity().x);
        EXPECT_EQ(c.ground ? MaterialTable::StringToMaterial("Wood") : -1, character->GetGroundMaterial());
        this->level->RemoveEntity(character);
    }
}

TEST_F(CharEntityTest, ABlockedCharacterReportsItsDesiredVelocity)
{
    // a wall right in front of the character's way
    Ptr<Entity> wall =
        this->AttachEntity(new Entity, StaticBoxComposite("Wood", vector3(0.2f, 4, 4)), vector3(0.6f, 2, 0));
    Ptr<CharEntity> character = this->Character(vector3(0, 0, 0));
    for (int i = 0; i < 50; i++)
    {
        character->SetDesiredVelocity(vector3(2, 0, 0), 100.0f);
        this->StepFrames(1);
    }
    EXPECT_LT(character->GetTransform().translation().x, 0.3f) << "the wall holds it";
    EXPECT_EQ(vector3(2, 0, 0), character->GetVelocity());
    EXPECT_GT(character->GetNumStaticCollisions(), 0);
}

TEST_F(CharEntityTest, ItStandsUprightWithItsFeetWhereTheyWereSet)
{
    Ptr<CharEntity> character = this->Character(vector3(1, 0, 2));
    // turned a quarter about y: facing along -x
    matrix44 m;
    m.rotate_y(1.5707963f);
    m.translate(vector3(1, 0, 2));
    character->SetTransform(m);
    const matrix44 back = character->GetTransform();
    EXPECT_NEAR(1.0f, back.y_axis().y, 1e-5) << "upright";
    EXPECT_NEAR(m.z_axis().x, back.z_axis().x, 1e-5);
    EXPECT_NEAR(m.z_axis().z, back.z_axis().z, 1e-5);
    EXPECT_EQ(vector3(1, 0, 2), back.translation());
    const vector3 body = character->GetBaseBody()->GetTransform().translation();
    EXPECT_NEAR(0.5f, body.y, 1e-5) << "the body origin sits radius + hover above the feet";

    // standing still, it falls asleep and stays on the ground
    this->StepFrames(50);
    EXPECT_FALSE(character->IsEnabled());
    EXPECT_NEAR(0.0f, character->GetTransform().translation().y, 0.05f);
}

TEST_F(CharEntityTest, ARagdollWithoutACharacterToBindIsLeftOut)
{
    Ptr<CharEntity> character = CharEntity::Create();
    character->SetResourceName("ragdoll");
    character->SetTransform(Place(vector3(0, 0, 0)));
    this->level->AttachEntity(character);
    EXPECT_TRUE(this->log.Contains("no character to bind the ragdoll 'physics:ragdoll.xml'")) << this->log.text;
    EXPECT_EQ(nullptr, character->GetRagdollComposite());
    EXPECT_TRUE(character->IsAttached()) << "the capsule walks on";
    this->level->RemoveEntity(character);
    EXPECT_EQ(nullptr, character->GetBaseBody()) << "deactivation releases the bodies";
}

// The ragdoll's file is a level author's: a first composite without type="ragdoll" (the sample
// crate here) is no ragdoll; it is left out, logged, and the character walks on its capsule.
TEST_F(CharEntityTest, ARagdollFileWhoseFirstCompositeIsNoRagdollIsLeftOut)
{
    zCharacter2* engineCharacter = new zCharacter2;
    Ptr<CharEntity> character = CharEntity::Create();
    character->SetResourceName("crate");
    character->SetCharacter(engineCharacter);
    engineCharacter->Release();
    character->SetTransform(Place(vector3(0, 0, 0)));
    this->level->AttachEntity(character);
    EXPECT_TRUE(this->log.Contains("the first composite of 'physics:crate.xml' is no ragdoll, the ragdoll is left out"))
        << this->log.text;
    EXPECT_EQ(nullptr, character->GetRagdollComposite());
    EXPECT_TRUE(character->IsAttached()) << "the capsule walks on";
    this->StepFrames(2);
    this->level->RemoveEntity(character);
}
