// The actor physics property over the physics level: go-tos along given and searched paths, the
// probe's steering round what stands ahead, walks, placements and the smoothed, upright
// transform, following, and what is refused.
#include "properties/actorphysicsproperty.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "actorworld.h"
#include "attr/frameworkattributes.h"
#include "mathlib/polar2.h"
#include "mathlib/zmath.h"
#include "message/movefollow.h"
#include "message/movesetvelocity.h"
#include "message/moveturn.h"
#include "message/settransform.h"
#include "navigation/navmaploader.h"
#include "physics/charentity.h"
#include "physics/materialtable.h"
#include "properties/entitylogname.h"
#include "support/testenv.h"

namespace
{
using propertytest::MoveRecorder;
using propertytest::ScriptedPathActorPhysics;

// Drives characters through the physics level with movement messages and checks the walks and
// stops they send, their attributes and their bodies. A go-to takes its points from a search or,
// with the scripted property, from the test, and then sends walks until it stops. A recorder
// attached before the go-to also catches what is sent within that call, while later steps need a
// game frame each. The entity's Transform follows the body at the next frame and stays upright, so
// tests look at either the body or the attribute on purpose. Input that is not finite is refused
// before it reaches the body.
class ActorPhysicsTest : public propertytest::ActorWorldTest
{
protected:
    // a character walking given paths, standing at the origin facing +x
    Game::Entity* Scripted(const std::vector<vector3>& points, const vector3& pos = vector3(0.0f, 0.0f, 0.0f))
    {
        Game::Entity* entity = this->Character("tobin", Facing(pos, vector3(1.0f, 0.0f, 0.0f)),
                                               {"ScriptedPathActorPhysics"});
        // The cast relies on the property list above naming the scripted class. The points are set
        // before any go-to is sent, since the go-to's own call already uses them.
        static_cast<ScriptedPathActorPhysics*>(ActorOf(entity))->points = points;
        return entity;
    }
    static Physics::CharEntity* Body(Game::Entity* entity)
    {
        // GetPhysicsEntity gives null while physics is disabled, and the cast passes that null on,
        // so a caller has to expect it after DisablePhysics.
        return static_cast<Physics::CharEntity*>(ActorOf(entity)->GetPhysicsEntity());
    }
    // Gives the angle of the z axis around the vertical, so a matrix made by rotate_y(0.3) has the
    // heading 0.3. Values lie between 0 and 2 pi, which is why headings on either side of zero
    // must not be compared by plain subtraction.
    static float HeadingOf(const matrix44& m)
    {
        polar2 p;
        p.set(m.z_axis());
        return p.rho;
    }
    // Hands a matrix to the property as a message. With physics enabled, Attr::Transform shows it
    // after the next frame; with physics disabled, it does so at once.
    static void Place(Game::Entity* entity, const matrix44& m)
    {
        Ptr<Message::SetTransform> msg = Message::SetTransform::Create();
        msg->SetMatrix(m);
        entity->HandleMessage(msg);
    }
    // a line of the property's log about the entity
    static std::string Named(Game::Entity* entity, const char* text)
    {
        return std::string("entity '") + Properties::EntityLogName(entity).Get() + "': " + text;
    }
    // Reads the entity's attribute and not its body, so right after a placement this is still the
    // old position.
    static vector3 Position(Game::Entity* entity)
    {
        return entity->GetMatrix44(Attr::Transform).translation();
    }
};

TEST_F(ActorPhysicsTest, TheBodyIsACharacterThatNoProbeBlocks)
{
    Game::Entity* entity = this->Character("tobin", Facing(vector3(1.0f, 0.0f, 0.0f), vector3(1, 0, 0)),
                                           {"ActorPhysicsProperty"});
    Physics::CharEntity* body = Body(entity);
    ASSERT_NE(nullptr, body);
    EXPECT_TRUE(body->IsA(Physics::CharEntity::RTTI));
    // The user data leads from the body back to its entity.
    EXPECT_EQ(entity->GetUniqueId(), body->GetUserData());
    // FindIndex gives InvalidIndex for a material that is not in the set, so this passes when
    // Probe is among the materials the ground check filters out.
    EXPECT_NE(InvalidIndex,
              body->GetGroundFilterSet().GetMaterialTypes().FindIndex(Physics::MaterialTable::StringToMaterial("Probe")));
    EXPECT_FALSE(entity->GetBool(Attr::Moving));
    // Later tests count on these two starting values: a walk's speed is their product, 2.5 * 1.0 =
    // 2.5.
    EXPECT_FLOAT_EQ(2.5f, entity->GetFloat(Attr::MaxVelocity));
    EXPECT_FLOAT_EQ(1.0f, entity->GetFloat(Attr::RelVelocity));
}

// Go-to steps over given paths: the walks sent in the go-to's own call and in the next frame.
TEST_F(ActorPhysicsTest, GotoStepsAlongThePath)
{
    struct Case
    {
        const char* what;
        std::vector<vector3> points;
        float distance;
        int stopsAtOnce;         // MoveStop in the go-to's call
        int walksAtOnce;         // MoveDirection in the go-to's call
        int walksAfterFrame;     // in all, after one frame
        vector3 firstDirection;  // of the first walk, when there is one
    };
    // In the second row the point at 0.1 uses up the go-to's call, so the walk towards (3, 0, 0)
    // comes with the next frame: 0 walks at once, 1 after it. In the third row the points at -2
    // and -1 lie behind the character and are skipped within the call, so the first walk already
    // heads for +x.
    const Case cases[] = {
        {"a target within the go-to distance stops in the same call", {vector3(0.3f, 0, 0)}, 0.5f, 1, 0, 0, {}},
        {"a point nearer than 0.2 advances without a walk", {vector3(0.1f, 0, 0), vector3(3, 0, 0)}, 0.5f, 0, 0, 1,
         vector3(1, 0, 0)},
        {"passed points are skipped before the first walk",
         {vector3(-2, 0, 0), vector3(-1, 0, 0), vector3(3, 0, 0)}, 0.5f, 0, 1, 2, vector3(1, 0, 0)},
        {"the last point farther than the go-to distance walks", {vector3(0, 0, 3)}, 0.5f, 0, 1, 2,
         vector3(0, 0, 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Game::Entity* entity = this->Scripted(c.points);
        MoveRecorder* rec = this->Record(entity);
        // The goal lies off the given points on purpose: a walk straight to (9, 0, 9) would be
        // diagonal and fail the direction checks.
        Goto(entity, vector3(9, 0, 9), c.distance);
        EXPECT_EQ(c.stopsAtOnce, rec->stops);
        EXPECT_EQ(c.walksAtOnce, int(rec->walks.size()));
        // Moving stays set after the call except where the go-to has already stopped.
        EXPECT_EQ(0 == c.stopsAtOnce, entity->GetBool(Attr::Moving));
        this->NextGameFrame(1.0 / 60.0);
        EXPECT_EQ(c.walksAfterFrame, int(rec->walks.size()));
        // The first row stops without a single walk, so there is no walks[0] to look at.
        if (!rec->walks.empty())
        {
            EXPECT_NEAR(c.firstDirection.x, rec->walks[0].direction.x, 1e-4f);
            EXPECT_NEAR(c.firstDirection.z, rec->walks[0].direction.z, 1e-4f);
        }
        // The next row's character starts at the same origin and must not meet this one there.
        this->entities->RemoveEntity(entity);
    }
}

TEST_F(ActorPhysicsTest, AGotoWithoutAMapWalksStraightAndStopsThere)
{
    // across the floor (6 by 5 round the origin)
    Game::Entity* entity = this->Character("tobin", Facing(vector3(0, 0, -2), vector3(1, 0, 0)), {"ActorPhysicsProperty"});
    MoveRecorder* rec = this->Record(entity);
    Goto(entity, vector3(0.0f, 0.0f, 2.0f), 0.5f);
    ASSERT_EQ(1u, rec->walks.size());
    EXPECT_NEAR(1.0f, rec->walks[0].direction.z, 1e-4f);
    // The factor of the walk is the distance still to go: from z = -2 to z = 2 that is 4.
    EXPECT_NEAR(4.0f, rec->walks[0].factor, 1e-3f);

    const int frames = this->WalkUntilStopped(entity, 600);
    // Using up all 600 frames would mean that the character did not stop by itself.
    EXPECT_LT(frames, 600);
    EXPECT_EQ(1, rec->stops);
    // The go-to distance of 0.5 with 0.1 allowed on top.
    EXPECT_LT((Position(entity) - vector3(0.0f, 0.0f, 2.0f)).len(), 0.6f);
    // faces where it walked, upright
    const matrix44& m = entity->GetMatrix44(Attr::Transform);
    EXPECT_NEAR(1.0f, m.y_axis().y, 1e-4f);
    // Characters face along their negative z axis, so after a walk towards +z the axis points to
    // -z.
    EXPECT_NEAR(-1.0f, m.z_axis().z, 0.05f);
    EXPECT_EQ(vector3(0, 0, 0), entity->GetVector3(Attr::VelocityVector));
}

TEST_F(ActorPhysicsTest, AGotoOnTheCottageMapEndsWithAStop)
{
    Ptr<Navigation::Map> map = Navigation::NavMapLoader::LoadMap("cottage", "meshes:cottage_navmesh.z3d2");
    ASSERT_TRUE(map.isvalid());
    // The map has to be set before the go-to, whose search runs on it.
    this->navServer->SetMap(map);
    // from the door's side of the room to the stove's
    Game::Entity* entity = this->Character("tobin", Facing(vector3(1.6f, 0, 1.2f), vector3(-1, 0, 0)),
                                           {"ActorPhysicsProperty"});
    MoveRecorder* rec = this->Record(entity);
    Goto(entity, vector3(-1.6f, 0.0f, -1.2f), 0.3f);
    const int frames = this->WalkUntilStopped(entity, 900);
    EXPECT_LT(frames, 900);
    EXPECT_EQ(1, rec->stops);
    // The two points are 4 apart (3.2 in x, 2.4 in z), which takes many frames. More than 10 walks
    // rule out a go-to that gave up near its start.
    EXPECT_GT(rec->walks.size(), 10u);
    EXPECT_LT((Position(entity) - vector3(-1.6f, 0.0f, -1.2f)).len(), 0.5f);
}

// A search that cannot finish in the go-to's call waits; one that never finishes (its map
// closed under it, nobody continues it) is given up after the bound, with a stop and a line.
TEST_F(ActorPhysicsTest, AnIncompleteSearchWaitsAndIsGivenUpAfterTheBound)
{
    // a grid too large for one slice of the search, the target off it on a lone node
    std::vector<vector3> positions;
    Ptr<Navigation::Map> map = Navigation::Map::Create();
    const zArray<int> none;
    const int side = 60;
    for (int z = 0; z < side; z++)
    {
        for (int x = 0; x < side; x++)
        {
            // Relies on nodes being numbered in the order they are added, so that i = z * 60 + x.
            // The neighbours i - 1 and i - side then exist already: for x = 3 and z = 2, node 123
            // is connected to 122 and 63.
            const int i = map->AddNode(vector3(float(x) * 0.5f, 0.0f, float(z) * 0.5f), none);
            if (x > 0)
            {
                map->Connect(i, i - 1);
            }
            if (z > 0)
            {
                map->Connect(i, i - side);
            }
        }
    }
    // The grid ends at 59 * 0.5 = 29.5, so this node lies beyond it. It is connected to nothing,
    // and no path can reach it.
    map->AddNode(vector3(40.0f, 0.0f, 40.0f), none);
    this->navServer->SetMap(map);
    Game::Entity* entity = this->Character("tobin", Facing(vector3(0.5f, 0, 0.5f), vector3(1, 0, 0)),
                                           {"ActorPhysicsProperty"});
    MoveRecorder* rec = this->Record(entity);
    Goto(entity, vector3(40.0f, 0.0f, 40.0f), 0.5f);
    // An open task shows that the search did not finish within the go-to's call. Without that, the
    // waiting below would not be tested.
    ASSERT_EQ(1, this->navServer->GetNumPathTasks());
    this->navServer->Close();

    this->NextGameFrame(0.5);
    EXPECT_EQ(0, rec->stops);
    EXPECT_TRUE(rec->walks.empty());
    EXPECT_TRUE(entity->GetBool(Attr::Moving));
    // With the frame above this makes up to 22 half seconds, 11 in all, which is past the bound of
    // 10. The loop ends early once the go-to is given up.
    for (int i = 0; i < 21 && entity->GetBool(Attr::Moving); i++)
    {
        this->NextGameFrame(0.5);
    }
    EXPECT_EQ(1, rec->stops);
    EXPECT_FALSE(entity->GetBool(Attr::Moving));
    EXPECT_TRUE(rec->walks.empty());
    EXPECT_TRUE(this->log.Contains(Named(entity, "the path search did not finish in 10 seconds, the go-to is given up")));
    // Undoes the Close above before the fixture is torn down.
    this->navServer->Open();
}

// The probe's steering, with a character walking to (6, 0, 0) from the origin facing +x and
// something standing just ahead, a little to its left (-z).
TEST_F(ActorPhysicsTest, TheProbeSteersRoundWhatStandsAhead)
{
    enum Kind
    {
        Crate,
        Actor
    };
    enum Expect
    {
        Straight,   // the walk goes on along the path
        Right,      // turns to +z
        Left,       // turns to -z
        GoalStop    // the goal is occupied: a stop, no walk
    };
    struct Case
    {
        const char* what;
        Kind kind;
        vector3 pos;
        vector3 facing;  // of an actor
        bool moving;     // of an actor
        vector3 goal;
        Expect expect;
    };
    // The second and third rows share one spot and differ in the moving flag and a slight turn of
    // the facing. In the fourth the other stands at z = -0.3 and we still turn to -z: for an actor
    // the facing decides, while for the crate in the first row it is the side it stands on.
    const Case cases[] = {
        {"a crate nearly straight ahead: away from its side", Crate, vector3(0.6f, 0, -0.45f), vector3(1, 0, 0), false,
         vector3(6, 0, 0), Right},
        {"a walker the same way: no evasion", Actor, vector3(1.0f, 0, -0.3f), vector3(1, 0, 0), true,
         vector3(6, 0, 0), Straight},
        {"the same one standing: evades to the side its facing gives", Actor, vector3(1.0f, 0, -0.3f),
         vector3(1, 0, 0.2f), false, vector3(6, 0, 0), Right},
        {"one coming head-on, turned to our left side: we go left", Actor, vector3(1.0f, 0, -0.3f),
         vector3(-1, 0, 0.2f), true, vector3(6, 0, 0), Left},
        {"one on the goal nearer than probeRadius - 0.3: the goal is occupied", Actor, vector3(1.2f, 0, 0),
         vector3(0, 0, 1), false, vector3(1.2f, 0, 0), GoalStop},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Made before the walking character, since the walk checked below is sent within the
        // go-to's own call and the obstacle must be there by then.
        Game::Entity* other = (Crate == c.kind)
                                  ? this->Make(propertytest::PropertyWorldTest::Crate(Facing(c.pos, vector3(1, 0, 0))),
                                               {"PhysicsProperty"})
                                  : this->Character("mara", Facing(c.pos, c.facing), {"ActorPhysicsProperty"});
        if (c.moving)
        {
            // Set by hand, so the other counts as walking but is given no walk and keeps its
            // place.
            other->SetBool(Attr::Moving, true);
        }
        // The goal is the single point of the path, so without steering the walk would run exactly
        // along +x.
        Game::Entity* entity = this->Scripted({c.goal});
        MoveRecorder* rec = this->Record(entity);
        Goto(entity, c.goal, 0.5f);
        if (GoalStop == c.expect)
        {
            EXPECT_EQ(1, rec->stops);
            EXPECT_TRUE(rec->walks.empty());
        }
        else
        {
            ASSERT_EQ(1u, rec->walks.size());
            // close by, the evasion outweighs the path: only its side is certain
            const vector3 d = rec->walks[0].direction;
            switch (c.expect)
            {
            // The path has no z part, so whatever z the direction has comes from the steering.
            case Straight: EXPECT_NEAR(0.0f, d.z, 1e-5f); break;
            case Right: EXPECT_GT(d.z, 0.05f); break;
            default: EXPECT_LT(d.z, -0.05f); break;
            }
        }
        // Both are removed before the next row, whose character starts at the origin again and
        // would find them in its way.
        this->entities->RemoveEntity(entity);
        this->entities->RemoveEntity(other);
        this->NextGameFrame(1.0 / 60.0);
    }
}

TEST_F(ActorPhysicsTest, SetVelocityScalesTheNextWalk)
{
    Game::Entity* entity = this->Character("tobin", Facing(vector3(0, 0, 0), vector3(1, 0, 0)), {"ActorPhysicsProperty"});
    Walk(entity, vector3(0, 0, 3), 100.0f);
    // Neither the length 3 of the direction nor the 100 enters the speed, which is MaxVelocity *
    // RelVelocity = 2.5 * 1.0.
    EXPECT_NEAR(2.5f, Body(entity)->GetDesiredVelocity().len(), 1e-4f);
    EXPECT_TRUE(entity->GetBool(Attr::Moving));
    Ptr<Message::MoveSetVelocity> faster = Message::MoveSetVelocity::Create();
    faster->SetRelVelocity(2.0f);
    entity->HandleMessage(faster);
    EXPECT_FLOAT_EQ(2.0f, entity->GetFloat(Attr::RelVelocity));
    // The new factor is stored by the message and shows in the next walk: 2.5 * 2.0 = 5.0.
    Walk(entity, vector3(0, 0, 3), 100.0f);
    EXPECT_NEAR(5.0f, Body(entity)->GetDesiredVelocity().len(), 1e-4f);
    // The z part divided by the whole speed is 1, so all of it goes along +z.
    EXPECT_NEAR(1.0f, Body(entity)->GetDesiredVelocity().z / 5.0f, 1e-4f);
    // a camera-independent walk is flattened: the height of the direction is dropped
    Walk(entity, vector3(0, 5, 1), 100.0f);
    EXPECT_NEAR(0.0f, Body(entity)->GetDesiredVelocity().y, 1e-6f);
}

TEST_F(ActorPhysicsTest, APlacementLandsInTransformAtTheNextMoveAfter)
{
    const matrix44 start = Facing(vector3(0, 0, 0), vector3(1, 0, 0));
    Game::Entity* entity = this->Character("tobin", start, {"ActorPhysicsProperty"});
    this->NextGameFrame(1.0 / 60.0);
    const matrix44 there = Facing(vector3(1.5f, 0, -1.0f), vector3(0, 0, 1));
    Place(entity, there);
    // Directly after the message the attribute still has the old x of 0 and not 1.5. It changes in
    // the frame that follows.
    EXPECT_NEAR(0.0f, Position(entity).x, 0.05f);
    this->NextGameFrame(1.0 / 60.0);
    EXPECT_LT((Position(entity) - vector3(1.5f, 0, -1.0f)).len(), 0.05f);
    EXPECT_NEAR(HeadingOf(there), HeadingOf(entity->GetMatrix44(Attr::Transform)), 1e-3f);
}

TEST_F(ActorPhysicsTest, TheHeadingTurnsTheShortWayAcrossZero)
{
    const struct
    {
        const char* what;
        float from;
        // From 0.3 to 2 pi - 0.3 the short way is 0.6 across zero, while the long way through pi
        // is about 5.68. The second case runs the same stretch in the other direction.
        float to;
    } cases[] = {{"down across 0", 0.3f, Z_TWO_PI - 0.3f}, {"up across 2 pi", Z_TWO_PI - 0.3f, 0.3f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        matrix44 m;
        m.rotate_y(c.from);
        Game::Entity* entity = this->Character("tobin", m, {"ActorPhysicsProperty"});
        ASSERT_NEAR(c.from, HeadingOf(entity->GetMatrix44(Attr::Transform)), 1e-4f);
        matrix44 goal;
        goal.rotate_y(c.to);
        Ptr<Message::MoveTurn> turn = Message::MoveTurn::Create();
        // Negated because a character faces along its negative z axis: turning towards this
        // direction brings its z axis onto that of the goal.
        turn->SetDirection(-goal.z_axis());
        entity->HandleMessage(turn);
        // Sixty frames make one second, the time the smoothing gets to come within 0.01 of the
        // goal.
        for (int i = 0; i < 60; i++)
        {
            this->NextGameFrame(1.0 / 60.0);
            const float h = HeadingOf(entity->GetMatrix44(Attr::Transform));
            // never the long way round through pi
            EXPECT_TRUE(h < 0.31f || h > Z_TWO_PI - 0.31f) << h;
        }
        // Compared with angle_delta, as two headings just either side of zero would differ by
        // nearly 2 pi when subtracted.
        EXPECT_NEAR(0.0f, angle_delta(c.to, HeadingOf(entity->GetMatrix44(Attr::Transform))), 0.01f);
        this->entities->RemoveEntity(entity);
    }
}

TEST_F(ActorPhysicsTest, TheEntityStaysUprightWhileItsBodyTilts)
{
    Game::Entity* entity = this->Character("tobin", Facing(vector3(0, 0, 0), vector3(1, 0, 0)), {"ActorPhysicsProperty"});
    matrix44 tilted;
    tilted.rotate_x(0.5f);
    tilted.rotate_y(0.8f);
    // Moved last, so that the two rotations do not turn the position as well.
    tilted.translate(vector3(0.5f, 0.0f, 0.5f));
    Place(entity, tilted);
    // Makes sure the body really took the tilt, or the upright entity would prove nothing. The y
    // part of its y axis is cos(0.5), about 0.88, so the difference is about 0.12.
    ASSERT_GT(std::fabs(Body(entity)->GetTransform().y_axis().y - 1.0f), 0.05f);
    for (int i = 0; i < 5; i++)
    {
        this->NextGameFrame(1.0 / 60.0);
    }
    const matrix44& m = entity->GetMatrix44(Attr::Transform);
    EXPECT_NEAR(1.0f, m.y_axis().y, 1e-5f);
    EXPECT_NEAR(0.0f, m.z_axis().y, 1e-5f);
    // Tilting about x does not change where the z axis points over the ground, so the heading of
    // 0.8 has to survive the straightening.
    EXPECT_NEAR(HeadingOf(tilted), HeadingOf(m), 1e-3f);
}

// Following survives the go-tos it issues itself; it ends at the follow distance or when the
// target is gone.
TEST_F(ActorPhysicsTest, FollowingSurvivesItsOwnGotosAndEndsNearTheTarget)
{
    Game::Entity* mara = this->Character("mara", Facing(vector3(2.5f, 0, 0), vector3(1, 0, 0)), {"ActorPhysicsProperty"});
    Game::Entity* tobin = this->Character("tobin", Facing(vector3(-2.5f, 0, 0), vector3(1, 0, 0)), {"ActorPhysicsProperty"});
    MoveRecorder* rec = this->Record(tobin);
    Ptr<Message::MoveFollow> follow = Message::MoveFollow::Create();
    // The target is given by its id, and the test later removes that entity while it is being
    // followed.
    follow->SetTargetEntityId(mara->GetUniqueId());
    // The two start 5 apart, well outside this distance, so there is a way to walk before the
    // following ends.
    follow->SetDistance(1.5f);
    tobin->HandleMessage(follow);
    EXPECT_TRUE(tobin->GetBool(Attr::Following));
    this->NextGameFrame(1.0 / 60.0);
    this->NextGameFrame(1.0);   // past the one-second wait of the first go-to
    EXPECT_TRUE(tobin->GetBool(Attr::Following));
    EXPECT_TRUE(tobin->GetBool(Attr::Moving));
    EXPECT_FALSE(rec->walks.empty());
    int frames = 0;
    while (frames < 600 && tobin->GetBool(Attr::Following))
    {
        this->NextGameFrame(1.0 / 60.0);
        frames++;
    }
    EXPECT_LT(frames, 600);
    EXPECT_LT((Position(mara) - Position(tobin)).len(), 1.6f);

    // a vanished target ends the following with a stop
    tobin->HandleMessage(follow);
    ASSERT_TRUE(tobin->GetBool(Attr::Following));
    // Counted after the following has started again, so that the one stop more comes from the
    // removal of the target.
    const int stops = rec->stops;
    this->entities->RemoveEntity(mara);
    this->NextGameFrame(1.0 / 60.0);
    EXPECT_FALSE(tobin->GetBool(Attr::Following));
    EXPECT_EQ(stops + 1, rec->stops);
}

TEST_F(ActorPhysicsTest, NonFiniteInputNeverReachesTheBody)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Game::Entity* entity = this->Character("tobin", Facing(vector3(0, 0, 0), vector3(1, 0, 0)), {"ActorPhysicsProperty"});
    // Kept for the comparison at the end: the body should still be where it stood before the bad
    // input.
    const matrix44 before = Body(entity)->GetTransform();
    Walk(entity, vector3(nan, 0, 1));
    Goto(entity, vector3(inf, 0, 0), 0.5f);
    matrix44 bad;
    bad.translate(vector3(0, nan, 0));
    Place(entity, bad);
    Ptr<Message::MoveTurn> turn = Message::MoveTurn::Create();
    turn->SetDirection(vector3(inf, 0, 0));
    entity->HandleMessage(turn);
    Ptr<Message::MoveSetVelocity> speed = Message::MoveSetVelocity::Create();
    speed->SetRelVelocity(nan);
    entity->HandleMessage(speed);
    // The refused factor leaves the starting value of 1.0 in place.
    EXPECT_FLOAT_EQ(1.0f, entity->GetFloat(Attr::RelVelocity));
    EXPECT_EQ(vector3(0, 0, 0), Body(entity)->GetDesiredVelocity());
    EXPECT_FALSE(entity->GetBool(Attr::Moving));
    // A placement reaches Transform with the next frame, so one has to pass before it is certain
    // that nothing bad was left waiting.
    this->NextGameFrame(1.0 / 60.0);
    const vector3 p = Body(entity)->GetTransform().translation();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_LT((p - before.translation()).len(), 0.05f);
    EXPECT_TRUE(this->log.Contains(Named(entity, "a walk in a direction that is not finite is ignored")));
    EXPECT_TRUE(this->log.Contains(Named(entity, "a go-to a position that is not finite is ignored")));
    EXPECT_TRUE(this->log.Contains(Named(entity, "a placement that is not finite is ignored")));
    EXPECT_TRUE(this->log.Contains(Named(entity, "a speed factor that is not finite is ignored")));
}

TEST_F(ActorPhysicsTest, WhileDisabledSetTransformMovesTheEntityAtOnce)
{
    Game::Entity* entity = this->Character("tobin", Facing(vector3(0, 0, 0), vector3(1, 0, 0)), {"ActorPhysicsProperty"});
    ActorOf(entity)->DisablePhysics();
    // Without a body there is no frame step to carry a placement over, so the property writes the
    // attribute itself.
    EXPECT_EQ(nullptr, ActorOf(entity)->GetPhysicsEntity());
    Place(entity, Facing(vector3(2, 0, 2), vector3(1, 0, 0)));
    // The tolerance is far tighter than in the test with physics enabled: the matrix has to arrive
    // unsmoothed and without a frame in between.
    EXPECT_LT((Position(entity) - vector3(2, 0, 2)).len(), 1e-5f);
    ActorOf(entity)->EnablePhysics();
}

TEST_F(ActorPhysicsTest, TheDirectionRecordPointsFromTheSecondEntityToTheFirst)
{
    Game::Entity* tobin = this->Character("tobin", Facing(vector3(1, 0, 1), vector3(1, 0, 0)), {"TransformableProperty"});
    Game::Entity* mara = this->Character("mara", Facing(vector3(1, 0, -2), vector3(1, 0, 0)), {"TransformableProperty"});
    Properties::ActorPhysicsProperty::DirectionRecord record;
    record.vector = vector3(0, 1, 0);
    // Any value but 0 would do: it has to stay while one entity is absent and become 0 once the
    // direction is worked out.
    record.state = 7;
    record.first = tobin;
    EXPECT_EQ(vector3(0, 1, 0), record.GetDirection()) << "one entity only: unchanged";
    EXPECT_EQ(7, record.state);
    record.second = mara;
    const vector3 d = record.GetDirection();
    EXPECT_NEAR(0.0f, d.x, 1e-6f);
    // From mara at z = -2 to tobin at z = 1 is (0, 0, 3), which becomes (0, 0, 1) at unit length.
    EXPECT_NEAR(1.0f, d.z, 1e-6f);
    // The result is also written back into the record, replacing the (0, 1, 0) set above.
    EXPECT_EQ(d, record.vector);
    EXPECT_EQ(0, record.state);
}
}
