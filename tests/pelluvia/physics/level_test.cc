// The fixed-step level: how many steps a frame runs, the world it makes, which pairs get
// contacts, and the collision sounds with their volumes and throttling.
#include "physics/level.h"

#include <gtest/gtest.h>

#include <cmath>

#include "corvane2/gfx2/meshfixture.h"
#include "kernel/zenv.h"
#include "kernel/zkernelserver.h"
#include "levelfixture.h"
#include "physics/balljoint.h"
#include "physics/boxshape.h"
#include "physics/composite.h"
#include "physics/entity.h"
#include "physics/filterset.h"
#include "physics/meshshape.h"
#include "physics/odelibrary.h"
#include "physics/rigidbody.h"
#include "physics/server.h"
#include "physics/simulationspaces.h"
#include "physics/sphereshape.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace Physics;
using physicstest::LevelTest;

namespace
{
// counts the level's calls
class StepCountingEntity : public Entity
{
public:
    // Each override first hands the call to Entity, so that the entity behaves as usual, and then
    // counts it.
    void OnStepBefore() override
    {
        Entity::OnStepBefore();
        this->stepsBefore++;
    }
    void OnStepAfter() override
    {
        Entity::OnStepAfter();
        this->stepsAfter++;
    }
    void OnFrameBefore() override
    {
        Entity::OnFrameBefore();
        this->framesBefore++;
    }
    void OnFrameAfter() override
    {
        Entity::OnFrameAfter();
        this->framesAfter++;
    }

    // The counters only grow and are never reset, so a test compares them with the values it noted
    // before a frame.
    int stepsBefore = 0;
    int stepsAfter = 0;
    int framesBefore = 0;
    int framesAfter = 0;
};

// refuses every contact of its shapes, counting them as usual
class VetoEntity : public Entity
{
public:
    bool OnCollide(Shape* collidee) override
    {
        // The base class keeps the collision counters, so it is called even though its answer is
        // dropped. Returning false is what refuses the contact.
        Entity::OnCollide(collidee);
        return false;
    }
};

// Reads one of the level's statistics from the kernel's variables by name. A variable that does
// not exist gives -1, which no count can equal, so a missing one fails the comparison instead of
// passing for zero.
int WatchedInt(const char* name)
{
    zEnv* env = static_cast<zEnv*>(zKernelServer::Instance()->Lookup((std::string("/sys/var/") + name).c_str()));
    return (0 != env) ? env->GetI() : -1;
}
}

TEST_F(LevelTest, EachFrameRunsTheFixedStepsThatReachItsTime)
{
    struct Case
    {
        const char* what;
        double advance;        // from the stamp, seconds
        int steps;             // steps run
        int stepsThisFrame;    // whole steps in the lag
        double stampAfter;     // relative to the stamp before
    };
    // The rows run in order on one level, each starting from the stamp the last one left: 10.0,
    // 10.0, 10.504, 11.004, 11.024 and finally 10.924. Steps of 0.01 run until the stamp has
    // reached the frame's time. A lag of 0.015 therefore takes two steps and ends at 0.02,
    // although only one whole step fits into it.
    const Case cases[] = {
        {"equal time: nothing to do", 0.0, 0, 0, 0.0},
        {"more than half a second behind: the lag is dropped", 0.504, 0, 0, 0.504},
        {"just under half a second: caught up, one step ahead", 0.495, 50, 49, 0.5},
        {"a step and a half: two steps, the world 0.005 ahead", 0.015, 2, 1, 0.02},
        {"time going back: the stamp follows", -0.1, 0, 0, -0.1},
    };
    // An empty composite has no bodies to collide, which leaves only the calls to count.
    Ptr<StepCountingEntity> entity = new StepCountingEntity;
    this->AttachEntity(entity, this->server->CreateComposite(), vector3(0.0f, 0.0f, 0.0f));
    this->TriggerAt(10.0);   // far behind: the stamp jumps to the time
    ASSERT_DOUBLE_EQ(10.0, this->level->GetSimTimeStamp());

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Read anew for each row, because the stamp need not be the time last triggered: after the
        // 0.495 row it is 0.005 ahead of it.
        const double stamp = this->level->GetSimTimeStamp();
        const int stepsBefore = entity->stepsBefore;
        const int framesBefore = entity->framesBefore;
        this->TriggerAt(stamp + c.advance);
        EXPECT_EQ(c.steps, this->level->GetNumSteps());
        EXPECT_EQ(c.steps, entity->stepsBefore - stepsBefore);
        // Before and after calls must come in pairs, whatever the number of steps.
        EXPECT_EQ(entity->stepsBefore, entity->stepsAfter);
        EXPECT_EQ(c.stepsThisFrame, this->level->GetStepsThisFrame());
        // Adding 0.01 up to fifty times gathers rounding errors, hence the small tolerance.
        EXPECT_NEAR(stamp + c.stampAfter, this->level->GetSimTimeStamp(), 1e-9);
        EXPECT_EQ(framesBefore + 1, entity->framesBefore) << "the frame calls run with or without steps";
        EXPECT_EQ(entity->framesBefore, entity->framesAfter);
        EXPECT_EQ(c.steps, WatchedInt("statsPelluPhysicsSteps"));
    }
}

TEST_F(LevelTest, AFrameWithoutStepsKeepsTheLastAverages)
{
    Ptr<Entity> box = this->AttachEntity(new Entity, BodyComposite("Wood", vector3(1, 1, 1)), vector3(0, 0, 0));
    // The floor's top is at -1.0 + 0.5 = -0.5, just where the box's underside is, so the pair
    // touches from the first step.
    Ptr<Entity> floor =
        this->AttachEntity(new Entity, StaticBoxComposite("Wood", vector3(10, 1, 10)), vector3(0, -1.0f, 0));
    box->SetEnabled(true);
    this->TriggerAt(1.0);
    this->TriggerAt(1.02);
    ASSERT_EQ(2, this->level->GetNumSteps());
    // The variable holds an average per step, not a sum: two steps with one touch each give 1, not
    // 2.
    const int collided = WatchedInt("statsPelluPhysicsCollided");
    EXPECT_EQ(1, collided) << "the box touches the floor once a step";
    EXPECT_GE(WatchedInt("statsPelluPhysicsSpaceCollideCalled"), 1);

    // The same time again means no steps, and so nothing to average over. The step count drops to
    // 0, while the average of the last frame that had steps stays readable.
    this->TriggerAt(1.02);
    EXPECT_EQ(0, WatchedInt("statsPelluPhysicsSteps"));
    EXPECT_EQ(collided, WatchedInt("statsPelluPhysicsCollided"));
}

TEST_F(LevelTest, TheWorldIsSetUpWithTheLevelsParameters)
{
    dWorldID world = this->level->GetOdeWorldId();
    ASSERT_NE(nullptr, world);
    // The server passes on the current level's world, so code that asks either of them works in
    // the same one.
    EXPECT_EQ(world, this->server->GetOdeWorldId());
    EXPECT_EQ(20, dWorldGetQuickStepNumIterations(world));
    dVector3 gravity;
    dWorldGetGravity(world, gravity);
    // Gravity is compared within 1e-6 because -9.81 may have passed through a float on its way to
    // ODE.
    EXPECT_NEAR(0.0, gravity[0], 1e-6);
    EXPECT_NEAR(-9.81, gravity[1], 1e-6);
    EXPECT_NEAR(0.0, gravity[2], 1e-6);
    EXPECT_NEAR(0.001, dWorldGetContactSurfaceLayer(world), 1e-9);
    EXPECT_NEAR(100.0, dWorldGetContactMaxCorrectingVel(world), 1e-9);
    EXPECT_NEAR(0.2, dWorldGetERP(world), 1e-9);
    EXPECT_NEAR(0.001, dWorldGetCFM(world), 1e-9);
    // ODE puts a body to sleep once it has stayed below both the linear and the angular threshold
    // for the given number of steps: here 5 steps, 0.05 s. The tests that wait for a body to come
    // to rest depend on this.
    EXPECT_NE(0, dWorldGetAutoDisableFlag(world));
    EXPECT_EQ(5, dWorldGetAutoDisableSteps(world));
    EXPECT_NEAR(0.05, dWorldGetAutoDisableLinearThreshold(world), 1e-9);
    EXPECT_NEAR(0.1, dWorldGetAutoDisableAngularThreshold(world), 1e-9);

    dSpaceID common = this->level->GetOdeCommonSpaceId();
    // An ODE space is itself a geom, which is what allows the cast. The common space has no parent
    // and contains the static and the dynamic space, so one walk from it reaches the geoms of
    // both.
    EXPECT_EQ(nullptr, dGeomGetSpace(reinterpret_cast<dGeomID>(common)));
    EXPECT_EQ(common, dGeomGetSpace(reinterpret_cast<dGeomID>(this->level->GetOdeStaticSpaceId())));
    EXPECT_EQ(common, dGeomGetSpace(reinterpret_cast<dGeomID>(this->level->GetOdeDynamicSpaceId())));

    const SimulationSpaces* current = SimulationSpaces::Current();
    ASSERT_NE(nullptr, current);
    EXPECT_EQ(world, current->world);
    EXPECT_EQ(this->level->GetOdeStaticSpaceId(), current->staticSpace);
    EXPECT_EQ(this->level->GetOdeDynamicSpaceId(), current->dynamicSpace);
    // The step size on which the step counts and times in these tests are built.
    EXPECT_DOUBLE_EQ(0.01, current->stepSize);
}

TEST_F(LevelTest, JointedBodiesTouchOnlyWhenBothAllowIt)
{
    struct Case
    {
        bool first;
        bool second;
        bool touch;
    };
    // The flags are joined by "and": one body that refuses is enough to suppress the contact,
    // whichever of the two it is.
    const Case cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "collide flags " << c.first << ", " << c.second);
        // two overlapping boxes held together by a ball joint, floating without gravity
        dWorldSetGravity(this->level->GetOdeWorldId(), 0, 0, 0);
        Ptr<Composite> composite = this->server->CreateComposite();
        composite->BeginBodies(2);
        for (int i = 0; i < 2; i++)
        {
            // The body is borrowed from a composite made only for this; the Ptr holds on to it
            // when that composite goes. Placed at x = 0 and x = 0.4, the unit boxes overlap by
            // 0.6.
            Ptr<RigidBody> body = BodyComposite("Wood", vector3(1, 1, 1))->GetBodyAt(0);
            body->SetInitialTransform(Place(vector3(0.4f * float(i), 0, 0)));
            body->SetCollideWithJointedBodies(0 == i ? c.first : c.second);
            composite->AddBody(body);
        }
        composite->EndBodies();
        Ptr<BallJoint> joint = this->server->CreateBallJoint();
        // The joint refers to the bodies held by the composite, so it is made after EndBodies.
        joint->SetBodies(composite->GetBodyAt(0), composite->GetBodyAt(1));
        composite->BeginJoints(1);
        composite->AddJoint(joint);
        composite->EndJoints();
        Ptr<StepCountingEntity> entity = new StepCountingEntity;
        // At a height of 5 with no floor in the level, the only pair that can touch is the two
        // boxes.
        this->AttachEntity(entity, composite, vector3(0, 5, 0));
        entity->SetEnabled(true);

        this->StepFrames(1);
        EXPECT_EQ(c.touch ? 1 : 0, this->level->GetNumCollided());
        // Without this the next round's boxes would appear inside these and add pairs to the
        // count.
        this->level->RemoveEntity(entity);
    }
}

TEST_F(LevelTest, AVetoedCollisionCountsButMakesNoContact)
{
    struct Case
    {
        bool veto;
        bool fallsThrough;
    };
    for (const Case c : {Case{false, false}, Case{true, true}})
    {
        SCOPED_TRACE(c.veto ? "vetoed" : "allowed");
        Ptr<Entity> floor =
            this->AttachEntity(new Entity, StaticBoxComposite("Wood", vector3(10, 1, 10)), vector3(0, -0.5f, 0));
        Ptr<Entity> box = c.veto ? Ptr<Entity>(new VetoEntity) : Ptr<Entity>(new Entity);
        this->AttachEntity(box, BodyComposite("Wood", vector3(1, 1, 1)), vector3(0, 0.45f, 0));
        box->SetEnabled(true);

        // The box starts 0.05 deep in the floor, so a single step is enough for exactly one touch.
        this->StepFrames(1);
        EXPECT_EQ(1, box->GetNumStaticCollisions()) << "the touch of the floor is counted either way";
        EXPECT_EQ(1, this->level->GetNumCollided());
        // Another second of steps separates the cases. Refused contacts leave the box in free
        // fall, nearly five units without damping and far past the -1 limit. Allowed ones push it
        // up from 0.45 to half its height above the floor's top at 0.
        this->StepFrames(100);
        const float y = box->GetTransform().translation().y;
        if (c.fallsThrough)
        {
            EXPECT_LT(y, -1.0f);
        }
        else
        {
            EXPECT_NEAR(0.5f, y, 0.05f) << "the box rests on the floor";
        }
        // Both go before the next round, which puts a new pair in the same place.
        this->level->RemoveEntity(box);
        this->level->RemoveEntity(floor);
    }
}

TEST_F(LevelTest, ACollisionSoundsWithItsApproachingSpeed)
{
    struct Case
    {
        float speed;    // towards the floor, units per second
        bool heard;
        float volume;
    };
    // The rows agree with a volume that rises evenly from 0 at a speed of 0.3 to 1 at 4.3 and
    // stays there: (2.3 - 0.3) / 4 = 0.5, and 9.0 gives 1.0 as well. At exactly 0.3 nothing is
    // played.
    const Case cases[] = {{0.3f, false, 0.0f}, {2.3f, true, 0.5f}, {4.3f, true, 1.0f}, {9.0f, true, 1.0f}};
    Ptr<Entity> floor =
        this->AttachEntity(new Entity, StaticBoxComposite("Metal", vector3(10, 1, 10)), vector3(0, -0.5f, 0));
    // The size is left empty and a radius of 0.5 given, which makes the body a ball. It waits at a
    // height of 100, out of reach of the floor, until its turn.
    Ptr<Entity> ball = this->AttachEntity(new Entity, BodyComposite("Metal", vector3(), 0.5f), vector3(0, 100, 0));
    // undamped: the body meets the floor at exactly the speed it was given
    ball->GetComposite()->GetBodyAt(0)->SetEnableDamping(false);
    double when = 1.0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.speed << " units per second");
        this->level->sounds.clear();
        when += 1.0;   // long after the last sound of the pair
        // A full second of lag is more than the level catches up with, so it is dropped and the
        // ball is not moved by it.
        this->TriggerAt(when);
        // just touching the floor, moving down; gravity adds nothing before the collision
        ball->SetTransform(Place(vector3(0, 0.499f, 0)));
        ball->SetEnabled(true);
        // The speed is set last, after the ball has been placed and woken, so neither of those
        // calls can change it before the step.
        dBodySetLinearVel(ball->GetComposite()->GetBodyAt(0)->GetBodyId(), 0, -c.speed, 0);
        // One step's worth of time, so the ball meets the floor once, at the speed just set.
        when += 0.01;
        this->TriggerAt(when);
        if (c.heard)
        {
            ASSERT_EQ(1u, this->level->sounds.size());
            EXPECT_EQ("bell", this->level->sounds[0].name);
            EXPECT_NEAR(c.volume, this->level->sounds[0].volume, 1e-4);
            // The sound carries the velocity with its sign, downwards here, while the volume
            // depends on the speed of approach.
            EXPECT_NEAR(-c.speed, this->level->sounds[0].velocity.y, 1e-4);
            // The sound comes from the point of contact at the floor's top, y = 0, and not from
            // the ball's centre half a unit higher.
            EXPECT_NEAR(0.0f, this->level->sounds[0].position.y, 0.01f);
        }
        else
        {
            EXPECT_TRUE(this->level->sounds.empty());
        }
        // Lifted off again, so that the next round does not begin with the pair still touching.
        ball->SetTransform(Place(vector3(0, 100, 0)));
    }
}

TEST_F(LevelTest, APairThatHitsAgainSoonStaysSilent)
{
    struct Case
    {
        double gap;   // seconds between the two hits
        size_t sounds;
    };
    // The wait for one pair lies somewhere between the two gaps: after 0.2 s the second hit is
    // still swallowed, after 0.3 s it is heard again.
    const Case cases[] = {{0.2, 1}, {0.3, 2}};
    Ptr<Entity> floor =
        this->AttachEntity(new Entity, StaticBoxComposite("Metal", vector3(10, 1, 10)), vector3(0, -0.5f, 0));
    Ptr<Entity> ball = this->AttachEntity(new Entity, BodyComposite("Metal", vector3(), 0.5f), vector3(0, 100, 0));
    double when = 1.0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "hit again after " << c.gap << " s");
        this->level->sounds.clear();
        when += 1.0;
        this->TriggerAt(when);
        for (double hit : {when, when + c.gap})
        {
            // Stops one step short of the hit. For the first hit this goes back 0.01 from the time
            // just triggered, and the stamp follows. For the second it runs the steps of the gap
            // while the ball falls harmlessly from 100.
            this->TriggerAt(hit - 0.01);
            ball->SetTransform(Place(vector3(0, 0.499f, 0)));
            ball->SetEnabled(true);
            // A speed of 3 would be heard on its own, so a silent second hit is due to the pair's
            // wait and not to its volume.
            dBodySetLinearVel(ball->GetComposite()->GetBodyAt(0)->GetBodyId(), 0, -3.0, 0);
            this->TriggerAt(hit);
            ball->SetTransform(Place(vector3(0, 100, 0)));
        }
        // The next round counts from the last hit, and with the added second it starts well after
        // the pair's wait.
        when += c.gap;
        EXPECT_EQ(c.sounds, this->level->sounds.size());
    }
}

TEST_F(LevelTest, ResistingContactIsSilentAndBodiesAtRestMakeNoSound)
{
    Ptr<Entity> floor =
        this->AttachEntity(new Entity, StaticBoxComposite("Metal", vector3(10, 1, 10)), vector3(0, -0.5f, 0));
    // The ball's underside is at 0.499 - 0.5 = -0.001, so it is in contact from the start and
    // never drops onto the floor.
    Ptr<Entity> ball = this->AttachEntity(new Entity, BodyComposite("Metal", vector3(), 0.5f), vector3(0, 0.499f, 0));
    ball->SetEnabled(true);
    this->TriggerAt(1.0);
    // Gravity adds 9.81 * 0.01 = 0.098 units per second in a step, well under the 0.3 that already
    // makes no sound. Two seconds are also plenty for the five quiet steps after which ODE
    // disables the ball.
    this->StepFrames(200);
    EXPECT_TRUE(this->level->sounds.empty()) << "a ball laid on the floor never hits it";
    EXPECT_FALSE(ball->IsEnabled()) << "it came to rest and was disabled";
}

TEST_F(LevelTest, EntitiesAndShapesLeftInADeactivatedLevelAreTakenOut)
{
    Ptr<Entity> box = this->AttachEntity(new Entity, BodyComposite("Wood", vector3(1, 1, 1)), vector3(0, 1, 0));
    Ptr<BoxShape> shape = this->server->CreateBoxShape(matrix44(), Material("Wood"), vector3(1, 1, 1));
    // This shape belongs to the level directly and not to an entity, so the level has to clear two
    // separate lists when it goes.
    this->level->AttachShape(shape);
    ASSERT_TRUE(shape->IsAttached());

    // Taking the level away closes its world and ODE with it. Whatever is still attached must let
    // go of its bodies and geoms first, or it would be left with ids of things that no longer
    // exist.
    this->server->SetLevel(0);
    EXPECT_EQ(nullptr, box->GetLevel());
    EXPECT_FALSE(box->IsActive());
    EXPECT_FALSE(box->IsAttached()) << "its bodies went before the world they lived in";
    EXPECT_FALSE(shape->IsAttached());
    // The level object itself outlives this, since the fixture still holds it, and can be asked
    // for its counts.
    EXPECT_EQ(0, this->level->GetNumEntities());
    EXPECT_EQ(0, this->level->GetNumShapes());
    EXPECT_EQ(nullptr, SimulationSpaces::Current());
    EXPECT_FALSE(OdeLibrary::IsOpen());

    // the entity can live on in the next level
    this->server->SetLevel(this->level);
    // The entity kept its composite, which now gets new bodies in the new world.
    this->level->AttachEntity(box);
    EXPECT_TRUE(box->IsAttached());
}

TEST_F(LevelTest, AnEntityNobodyHoldsYetIsKeptByTheLevel)
{
    // A plain pointer on purpose: Create hands out the entity without a counted reference. If the
    // level let a temporary Ptr come and go before taking its own, the count would go from 0 to 1
    // and back to 0, and the entity would be destroyed during the attach.
    Entity* entity = Entity::Create();
    entity->SetComposite(BodyComposite("Wood", vector3(1, 1, 1)));
    this->level->AttachEntity(entity);
    ASSERT_EQ(1, this->level->GetNumEntities());
    EXPECT_EQ(1, entity->GetRefCount()) << "the level's reference is the only one";
    EXPECT_TRUE(entity->IsAttached());
}

TEST_F(LevelTest, AttachAndRemoveCheckTheirEntity)
{
    Ptr<Entity> box = this->AttachEntity(new Entity, BodyComposite("Wood", vector3(1, 1, 1)), vector3(0, 1, 0));
    EXPECT_ENGINE_DEATH(this->level->AttachEntity(box),
                        testenv::AssertionRegex("entity->GetLevel() == 0", "physics/level.cc"));
    // This entity was never attached, so its level is null and not the one asked to remove it.
    Ptr<Entity> loose = new Entity;
    EXPECT_ENGINE_DEATH(this->level->RemoveEntity(loose),
                        testenv::AssertionRegex("entity->GetLevel() == this", "physics/level.cc"));
    EXPECT_ENGINE_DEATH(this->level->AttachShape(0), testenv::AssertionRegex("shape", "physics/level.cc"));
}

// Static shapes come from the level's data: one that cannot attach (a malformed or missing
// collide mesh, a sphere of negative radius) is left out with a log line, and the level goes on
// with the rest.
TEST_F(LevelTest, AShapeThatCannotAttachIsLeftOutAndTheLevelGoesOn)
{
    meshtest::MeshData outside = meshtest::Cube();
    outside.indices[3] = 9;  // past the last vertex
    const std::string dir = testenv::MakeTempDir("levelmeshes");
    const std::string badFile = dir + "/bad.z3d2";
    ASSERT_TRUE(testenv::WriteFile(badFile, meshtest::ToZ3d2(outside)));
    // Creating the shape succeeds even with a bad file; the refusal comes only when it is
    // attached.
    Ptr<MeshShape> badMesh = this->server->CreateMeshShape(matrix44(), Material("Wood"), badFile.c_str(), 0);
    const std::string missingFile = dir + "/missing.zvx2";
    Ptr<MeshShape> missingMesh =
        this->server->CreateMeshShape(matrix44(), Material("Wood"), missingFile.c_str(), 0);
    Ptr<SphereShape> badSphere = this->server->CreateSphereShape(matrix44(), Material("Wood"), -1.0f);
    Ptr<BoxShape> box = this->server->CreateBoxShape(matrix44(), Material("Wood"), vector3(1, 1, 1));

    // A refused shape is reported by the return value and two log lines, one naming the file and
    // one the kind of shape, with no assertion, because the cause lies in data and not in the
    // calling code.
    EXPECT_FALSE(this->level->AttachShape(badMesh));
    EXPECT_TRUE(this->log.Contains("no collide mesh from '" + badFile + "'")) << this->log.text;
    EXPECT_TRUE(this->log.Contains("a Physics::MeshShape could not be attached")) << this->log.text;
    EXPECT_FALSE(this->level->AttachShape(missingMesh));
    EXPECT_TRUE(this->log.Contains("no collide mesh from '" + missingFile + "'")) << this->log.text;
    EXPECT_FALSE(this->level->AttachShape(badSphere));
    // The good shape comes last, to show that three refusals in a row leave the level able to take
    // it.
    EXPECT_TRUE(this->level->AttachShape(box));
    EXPECT_FALSE(badMesh->IsAttached());
    EXPECT_FALSE(badSphere->IsAttached());
    ASSERT_EQ(1, this->level->GetNumShapes()) << "only the box is held";
    EXPECT_EQ(box.get(), this->level->GetShapeAt(0));

    // the owner removes what it handed over, refused or not
    this->level->RemoveShape(badMesh);
    this->level->RemoveShape(box);
    // Removing the refused mesh, which the level never held, has to do nothing; the count drops to
    // 0 through the box alone.
    EXPECT_EQ(0, this->level->GetNumShapes());
    this->StepFrames(2);
}

// A composite file's static collide mesh that is refused: the composite stands without it.
TEST_F(LevelTest, ACompositesRefusedStaticShapeIsLeftOutAndTheRestAttaches)
{
    meshtest::MeshData outside = meshtest::Cube();
    // Index 50 points past the cube's vertices, this time in the .zvx2 form of the mesh.
    outside.indices[0] = 50;
    const std::string dir = testenv::MakeTempDir("compositemeshes");
    const std::string badFile = dir + "/bad.zvx2";
    ASSERT_TRUE(testenv::WriteFile(badFile, meshtest::ToZvx2(outside)));
    Ptr<Composite> composite = BodyComposite("Wood", vector3(1, 1, 1));
    composite->SetName("shed");
    composite->BeginShapes(2);
    Ptr<MeshShape> bad = this->server->CreateMeshShape(matrix44(), Material("Wood"), badFile.c_str(), 0);
    Ptr<BoxShape> wall = this->server->CreateBoxShape(matrix44(), Material("Wood"), vector3(2, 2, 0.2f));
    // The bad shape goes in first, so the wall attaches only if the composite carries on after a
    // refusal.
    composite->AddShape(bad);
    composite->AddShape(wall);
    composite->EndShapes();
    Ptr<Entity> shed = this->AttachEntity(new Entity, composite, vector3(0, 1, 0));

    EXPECT_TRUE(shed->IsAttached());
    EXPECT_FALSE(bad->IsAttached());
    EXPECT_TRUE(wall->IsAttached());
    EXPECT_TRUE(this->log.Contains("'shed' goes without a Physics::MeshShape")) << this->log.text;
    this->StepFrames(2);
    this->level->RemoveEntity(shed);
    // Removal goes through both shapes, the one that never attached included, and must still reach
    // the wall.
    EXPECT_FALSE(wall->IsAttached());
}

namespace
{
// runs a query from inside the level's collision handling
class QueryingEntity : public Entity
{
public:
    bool OnCollide(Shape* collidee) override
    {
        zArray<ContactPoint> contacts;
        // The query runs before the base class handles the touch, while the level is still going
        // through its pairs. The probe is a plain pointer, so the test that sets it has to keep
        // the shape alive.
        this->probe->Collide(FilterSet(), contacts);
        return Entity::OnCollide(collidee);
    }
    Shape* probe = nullptr;
};
}

TEST_F(LevelTest, AQueryFromInsideTheCollisionsOfAStepIsRefused)
{
    // The floor reaches only to x = 5, so a probe at x = 20 touches nothing, and the query's
    // refusal cannot depend on what it would find.
    Ptr<SphereShape> probe = this->server->CreateSphereShape(Place(vector3(20, 0, 0)), Material("Probe"), 0.5f);
    this->level->AttachShape(probe);
    Ptr<Entity> floor =
        this->AttachEntity(new Entity, StaticBoxComposite("Wood", vector3(10, 1, 10)), vector3(0, -0.5f, 0));
    Ptr<QueryingEntity> box = new QueryingEntity;
    // Set before the first step, since OnCollide uses the probe without checking it.
    box->probe = probe;
    this->AttachEntity(box, BodyComposite("Wood", vector3(1, 1, 1)), vector3(0, 0.45f, 0));
    box->SetEnabled(true);
    this->TriggerAt(1.0);
    // The box starts 0.05 deep in the floor, so the first step calls OnCollide and with it the
    // query.
    EXPECT_ENGINE_DEATH(this->StepFrames(1), testenv::AssertionRegex("!physicsLevel->colliding", "physics/shape.cc"));

    // outside the collisions the same query runs
    zArray<ContactPoint> contacts;
    // Same probe and same empty filter; the only difference is that no collision pass is running.
    probe->Collide(FilterSet(), contacts);
    EXPECT_EQ(0, contacts.Size());
}
