// The time property in a level being built: the game time since activation in "Time".
#include "properties/timeproperty.h"

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "propertyworld.h"

namespace
{
using propertytest::PropertyWorldTest;

TEST_F(PropertyWorldTest, TheTimePropertyCountsGameTimeFromActivationAndStandsStillWhileItIsPaused)
{
    this->NextGameFrame(3.0);
    Game::Entity* entity = this->Make({"clock", "", "", matrix44()}, {"TimeProperty"});
    entity->OnBeginFrame();
    EXPECT_FLOAT_EQ(0.0f, entity->GetFloat(Attr::Time)) << "in the frame of activation";

    // the entity manager's frame runs the begin-frame step
    this->NextGameFrame(0.5);
    EXPECT_FLOAT_EQ(0.5f, entity->GetFloat(Attr::Time));
    this->NextGameFrame(0.25);
    EXPECT_FLOAT_EQ(0.75f, entity->GetFloat(Attr::Time));

    this->gameTime->Pause();
    this->NextGameFrame(0.5);
    this->NextGameFrame(0.5);
    EXPECT_FLOAT_EQ(0.75f, entity->GetFloat(Attr::Time)) << "paused";
    this->gameTime->Continue();
    this->NextGameFrame(0.5);
    EXPECT_FLOAT_EQ(1.25f, entity->GetFloat(Attr::Time));
}
}
