/*
 * Checks when a MoveTurn message swaps its given direction for the line between two entities. Both
 * tests set the target first and the turning entity last, so that last call is the one that can
 * change the direction.
 */
#include "message/moveturn.h"

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "pelluvia/managers/entityworld.h"

namespace
{
using namespace entityworld;

class MoveTurnTest : public EntityWorldTest
{
};

TEST_F(MoveTurnTest, TwoPlacedEntitiesTurnTheDirectionTowardsTheTargetAndDropTheCameraFlag)
{
    Ptr<Game::Entity> turner = this->AttachNew();
    Ptr<Game::Entity> target = this->AttachNew();
    turner->SetMatrix44(Attr::Transform, At(1.0f, 0.0f, 2.0f));
    target->SetMatrix44(Attr::Transform, At(4.0f, 1.0f, -2.0f));

    Ptr<Message::MoveTurn> turn = Message::MoveTurn::Create();
    turn->SetDirection(vector3(0.0f, 0.0f, 1.0f));
    turn->SetCamRelative(true);
    turn->SetTargetEntity(target);
    EXPECT_EQ(vector3(0.0f, 0.0f, 1.0f), turn->GetDirection());
    EXPECT_TRUE(turn->GetCamRelative());

    turn->SetTurningEntity(turner);
    // Target minus turner, height included and length kept: (4 - 1, 1 - 0, -2 - 2) = (3, 1, -4).
    EXPECT_EQ(vector3(3.0f, 1.0f, -4.0f), turn->GetDirection());
    EXPECT_FALSE(turn->GetCamRelative());
}

TEST_F(MoveTurnTest, AnEntityWithoutATransformLeavesTheGivenDirection)
{
    Ptr<Game::Entity> turner = this->AttachNew();
    Ptr<Game::Entity> target = Game::Entity::Create();
    target->SetCategory("Abstract");
    Ptr<Message::MoveTurn> turn = Message::MoveTurn::Create();
    turn->SetTargetEntity(target);
    turn->SetTurningEntity(turner);
    // The test sets no direction, so (1, 0, 0) is the value a new message starts with.
    EXPECT_EQ(vector3(1.0f, 0.0f, 0.0f), turn->GetDirection());
}
}
