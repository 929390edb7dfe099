/*
 * Steps a game clock by hand and checks the intensity and transform that Util::LightFlickerUtil
 * writes to a light. The fixture hands the light to the flicker; each frame then needs the clock
 * advanced before Update, because the flicker follows game time and not the number of calls.
 */
#include "util/lightflickerutil.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/gametimesource.h"
#include "pelluvia/graphics/graphicsfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
// A light entity (not in a level: the flicker only sets its values) and the game clock.
class LightFlickerUtilTest : public gfxtest::GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        this->clock = Game::GameTimeSource::Create();
        this->light = Graphics::LightEntity::Create();
        this->flicker.SetLightEntity(this->light);
    }
    // The flicker is a plain member, destroyed only after TearDown, so its light is cleared by
    // hand first. Light and clock then go while the base fixture is still up.
    void TearDown() override
    {
        this->flicker.SetLightEntity(0);
        this->light = 0;
        this->clock = 0;
        GraphicsTest::TearDown();
    }

    Ptr<Game::GameTimeSource> clock;
    Ptr<Graphics::LightEntity> light;
    Util::LightFlickerUtil flicker;
};

// Over a minute of game time the intensity wanders around 1 and never leaves [0.5, 1.5]. (The
// noise along the line it reads reaches only about +-0.5, so the swing is about half the bound.)
TEST_F(LightFlickerUtilTest, TheIntensitySwingsAroundOneByTheFlickerIntensity)
{
    // Both start outside the expected range, so the first frame replaces them.
    float low = 10.0f;
    float high = -10.0f;
    float farthest = 0.0f;
    for (int frame = 0; frame < 3000; frame++)
    {
        this->clock->UpdateTime(0.02);
        this->flicker.Update();
        low = std::min(low, this->light->GetIntensity());
        high = std::max(high, this->light->GetIntensity());
        const vector3 p = this->light->GetLightTransform().translation();
        // The largest offset on a single axis, not the distance: (0.2, 0.2, 0.2) counts as 0.2.
        farthest = std::max({farthest, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    }
    EXPECT_GE(low, 0.5f);
    EXPECT_LE(high, 1.5f);
    // A constant intensity of 1 would satisfy the two bounds above, so the swing must also pass
    // 0.9 and 1.1.
    EXPECT_LT(low, 0.9f) << "it does flicker";
    EXPECT_GT(high, 1.1f);
    EXPECT_LE(farthest, 0.25f);
    EXPECT_GT(farthest, 0.05f) << "and the light moves";
}

TEST_F(LightFlickerUtilTest, APausedGameHoldsTheFlameStill)
{
    this->clock->UpdateTime(0.37);
    this->flicker.Update();
    // Exact equality is meant: the same game time must give the same intensity.
    const float before = this->light->GetIntensity();
    this->clock->Pause();
    this->clock->UpdateTime(0.5);
    this->flicker.Update();
    EXPECT_EQ(before, this->light->GetIntensity());
}

TEST_F(LightFlickerUtilTest, ADisabledFlickerLeavesTheLightAlone)
{
    // A value other than 1, so that a reset to the middle of the swing would show too.
    this->light->SetIntensity(0.8f);
    this->flicker.SetEnabled(false);
    this->clock->UpdateTime(0.37);
    this->flicker.Update();
    EXPECT_EQ(0.8f, this->light->GetIntensity());
    EXPECT_EQ(matrix44(), this->light->GetLightTransform());
    // While disabled, Update must also accept having no light.
    this->flicker.SetLightEntity(0);
    this->flicker.Update();
}

TEST_F(LightFlickerUtilTest, AnEnabledFlickerWithoutALightIsFatal)
{
    // SetEnabled is not called here, so this also relies on a flicker being enabled from the
    // start.
    this->flicker.SetLightEntity(0);
    EXPECT_ENGINE_DEATH(this->flicker.Update(),
                        testenv::AssertionRegex("this->lightEntity.isvalid()", "util/lightflickerutil.cc"));
}
}
