// The actor animation property: the base animation chosen from the movement messages, with its
// random values drawn from the engine's generator.
#include "properties/actoranimationproperty.h"

#include <gtest/gtest.h>

#include "actorworld.h"
#include "attr/frameworkattributes.h"
#include "mathlib/zrandom.h"
#include "message/movesetvelocity.h"
#include "message/movestop.h"
#include "message/moveturn.h"

namespace
{
using propertytest::MoveRecorder;

// Sends movement messages to a character carrying the animation property and checks which clips it
// asks for. Each test makes a character with its own list of properties, attaches a recorder
// before the first message, and then reads the recorded animations, time offsets and random
// values. A walk gives Gehen or Laufen by the entity's RelVelocity, and a stop gives Idle. Where
// random values are compared, the generator is seeded twice, so the property draws the numbers the
// test drew.
class ActorAnimationTest : public propertytest::ActorWorldTest
{
protected:
    static void Send(Game::Entity* entity, Message::Msg* msg)
    {
        // Holds a reference during the call: the tests pass messages straight from Create, and
        // nobody else keeps them alive.
        Ptr<Message::Msg> keep = msg;
        entity->HandleMessage(msg);
    }
};

TEST_F(ActorAnimationTest, AWalkPlaysGehenUpTo0Point75AndLaufenAbove)
{
    const struct
    {
        float relVelocity;
        // 0.75 and 0.7501 bracket the limit: the limit itself still belongs to Gehen.
        const char* expected;
    } cases[] = {{0.5f, "Gehen"}, {0.75f, "Gehen"}, {0.7501f, "Laufen"}, {2.0f, "Laufen"}};
    Game::Entity* entity = this->Character("tobin", Facing(vector3(0, 0, 0), vector3(1, 0, 0)),
                                           {"ActorPhysicsProperty", "ActorAnimationProperty"});
    MoveRecorder* rec = this->Record(entity);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.relVelocity);
        // The recorder serves all four cases, so without this the count would be 2 in the second
        // one.
        rec->animations.clear();
        entity->SetFloat(Attr::RelVelocity, c.relVelocity);
        Walk(entity, vector3(1, 0, 0));
        ASSERT_EQ(1u, rec->animations.size());
        EXPECT_EQ(c.expected, rec->animations[0]);
    }
}

TEST_F(ActorAnimationTest, WithoutRelVelocityAWalkPlaysGehen)
{
    Game::Entity* entity = this->Character("tobin", Facing(vector3(0, 0, 0), vector3(1, 0, 0)),
                                           {"ActorAnimationProperty"});
    // Makes sure the attribute is really absent: at a value of 1.0 the walk would play Laufen.
    ASSERT_FALSE(entity->HasAttr(Attr::RelVelocity));
    MoveRecorder* rec = this->Record(entity);
    Walk(entity, vector3(1, 0, 0));
    EXPECT_EQ(std::vector<std::string>{"Gehen"}, rec->animations);
}

TEST_F(ActorAnimationTest, AStopPlaysIdleAndTurnsAndVelocitiesPlayNothing)
{
    Game::Entity* entity = this->Character("tobin", Facing(vector3(0, 0, 0), vector3(1, 0, 0)),
                                           {"ActorAnimationProperty"});
    MoveRecorder* rec = this->Record(entity);
    Send(entity, Message::MoveTurn::Create());
    Send(entity, Message::MoveSetVelocity::Create());
    EXPECT_TRUE(rec->animations.empty());
    zRandom::Seed(1234);
    // The order of the two draws matters: the first is compared with the time offset, the second
    // with the random value.
    const float offset = zRandom::Unit();
    const float start = zRandom::Unit();
    zRandom::Seed(1234);
    Send(entity, Message::MoveStop::Create());
    ASSERT_EQ(std::vector<std::string>{"Idle"}, rec->animations);
    EXPECT_DOUBLE_EQ(double(offset), rec->timeOffsets[0]);
    EXPECT_FLOAT_EQ(start, rec->randomValues[0]);
}

// A go-to walks with one walk request a frame, each asking for the same clip (at the default
// "RelVelocity" of 1.0 that is the run).
TEST_F(ActorAnimationTest, AGotoAsksForTheWalkEveryFrameAndIdleAtTheEnd)
{
    Game::Entity* entity = this->Character("tobin", Facing(vector3(-1.5f, 0, 0), vector3(1, 0, 0)),
                                           {"ActorPhysicsProperty", "ActorAnimationProperty"});
    MoveRecorder* rec = this->Record(entity);
    Goto(entity, vector3(1.5f, 0, 0), 0.5f);
    this->WalkUntilStopped(entity, 600);
    ASSERT_GT(rec->animations.size(), 10u);
    EXPECT_EQ("Idle", rec->animations.back());
    // Ends one short of the last entry, which is the Idle checked above.
    for (size_t i = 0; i + 1 < rec->animations.size(); i++)
    {
        EXPECT_EQ("Laufen", rec->animations[i]);
    }
}
}
