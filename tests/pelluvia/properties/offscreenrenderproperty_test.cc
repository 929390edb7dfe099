// The offscreen render property in a level being built over the sample's display and render
// path: when it renders by the system time, where its camera stands, and its render target.
#include "properties/offscreenrenderproperty.h"

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "game/systemtimesource.h"
#include "graphics/cameraentity.h"
#include "propertyworld.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Properties::OffscreenRenderProperty;

// the system clock without the servers it would feed
class QuietSystemClock : public Game::SystemTimeSource
{
public:
    // Skips SystemTimeSource's own update and goes straight to its base class. The argument is a
    // step, not a time: it is added to the clock, so 0.02 after 10.0 reads 10.02.
    void UpdateTime(double frameTime) override { Game::TimeSource::UpdateTime(frameTime); }
};

class OffscreenRenderTest : public propertytest::PropertyWorldTest
{
protected:
    void SetUp() override
    {
        propertytest::PropertyWorldTest::SetUp();
        this->UseSampleData();
        this->systemTime = new QuietSystemClock;
        // The clock must be running before an entity is activated, because activation reads it to
        // work out the last render time: 10.0 minus an interval of 0.5 gives 9.5.
        this->systemTime->UpdateTime(10.0);
        this->PlaceCamera(this->level, vector3(0.0f, 2.0f, 5.0f), vector3(0.0f, 0.0f, 0.0f));
    }
    void TearDown() override
    {
        // The entities go while the clock still exists, and the world they live in is taken down
        // last.
        this->entities->RemoveAllEntities();
        this->systemTime = 0;
        propertytest::PropertyWorldTest::TearDown();
    }
    // an entity at place whose property renders every interval seconds, 64 x 32 pixels
    Game::Entity* Screen(float interval, const matrix44& place = matrix44())
    {
        const int row = this->AddRow({"mirror", "", "", place});
        Game::Entity* entity = this->MakeOnRow(row, {"OffscreenRenderProperty"});
        // the row's settings take effect at activation: set them, then activate again
        entity->SetFloat(Attr::RenderTargetUpdateTime, interval);
        entity->SetInt(Attr::RenderTargetWidth, 64);
        entity->SetInt(Attr::RenderTargetHeight, 32);
        entity->SetString(Attr::RenderTargetName, "MirrorTarget");
        // The attributes set above stay with the row, so the entity made next from that row
        // activates with them. The old pointer must not be used after this.
        this->entities->RemoveEntity(entity);
        return this->MakeOnRow(row, {"OffscreenRenderProperty"});
    }
    // The cast is unchecked and callers use the result at once, so the entity must have been made
    // with this property.
    static OffscreenRenderProperty* PropertyOf(Game::Entity* entity)
    {
        return static_cast<OffscreenRenderProperty*>(entity->FindProperty(OffscreenRenderProperty::RTTI));
    }

    Ptr<Game::SystemTimeSource> systemTime;
};

TEST_F(OffscreenRenderTest, ItsRenderTargetIsTheRowsAndOpenWhileTheEntityIsActive)
{
    Game::Entity* entity = this->Screen(0.0f);
    Graphics::OffscreenLevelRenderer* renderer = PropertyOf(entity)->GetRenderer();
    ASSERT_NE(nullptr, renderer);
    EXPECT_TRUE(renderer->IsOpen());
    EXPECT_STREQ("MirrorTarget", renderer->GetRenderTargetName().Get());
    // No section was set on the row, so this is the value used when none is given.
    EXPECT_STREQ("default", renderer->GetRenderPathSection().Get());
    EXPECT_EQ(64, renderer->GetWidth());
    EXPECT_EQ(32, renderer->GetHeight());
    // Holds the renderer beyond the removal of its entity, so that it can still be asked whether
    // it is open.
    Ptr<Graphics::OffscreenLevelRenderer> keep = renderer;
    this->entities->RemoveEntity(entity);
    EXPECT_FALSE(keep->IsOpen());
}

TEST_F(OffscreenRenderTest, ItRendersInTheFirstStepThenOnlyWhenMoreThanTheIntervalHasPassed)
{
    const matrix44 place = Place(vector3(1.0f, 1.5f, 2.0f), 90.0f);
    Game::Entity* entity = this->Screen(0.5f, place);
    OffscreenRenderProperty* prop = PropertyOf(entity);
    EXPECT_DOUBLE_EQ(9.5, prop->GetLastRenderTime()) << "activation time minus the interval";

    // system time of each render step, and whether it renders
    const struct
    {
        double time;
        bool renders;
    } steps[] = {
        {10.0, true},    // the first step
        {10.25, false},
        {10.5, false},   // exactly the interval: not more
        {10.51, true},
        {10.75, false},
        {11.0, false},
        {11.25, true},
        {11.25, false},
    };
    // At 10.0 the time passed is 10.0 - 9.5 = 0.5, the same as at 10.5, yet the first renders and
    // the second does not: the first step does not go by the interval. After that 10.51 - 10.0 =
    // 0.51 renders, 11.0 - 10.51 = 0.49 does not, and 11.25 - 10.51 = 0.74 does.
    double lastRender = prop->GetLastRenderTime();
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.time);
        // UpdateTime takes a step, so the wanted time is turned into a difference; the repeated
        // 11.25 gives a step of 0.
        this->systemTime->UpdateTime(step.time - this->systemTime->GetTime());
        entity->OnRender();
        if (step.renders)
        {
            EXPECT_DOUBLE_EQ(step.time, prop->GetLastRenderTime());
            lastRender = step.time;
            EXPECT_TRUE(prop->GetRenderer()->GetCamera()->GetTransform().isequal(place, 1e-6f))
                << "the camera stands where the entity does";
        }
        else
        {
            EXPECT_DOUBLE_EQ(lastRender, prop->GetLastRenderTime());
        }
    }
}

TEST_F(OffscreenRenderTest, WithoutAnIntervalTheFirstStepRendersEvenInTheFrameOfActivation)
{
    Game::Entity* entity = this->Screen(0.0f);
    OffscreenRenderProperty* prop = PropertyOf(entity);
    // Moves the camera away first, so that finding it at the entity's place afterwards can only be
    // the render step's doing.
    prop->GetRenderer()->GetCamera()->SetTransform(Place(vector3(5.0f, 5.0f, 5.0f)));
    entity->OnRender();
    EXPECT_EQ(vector3(0.0f, 0.0f, 0.0f), prop->GetRenderer()->GetCamera()->GetTransform().translation())
        << "rendered from the entity's place at once";
    this->systemTime->UpdateTime(0.02);
    entity->OnRender();
    EXPECT_DOUBLE_EQ(10.02, prop->GetLastRenderTime()) << "every frame whose clock moved";
}

TEST_F(OffscreenRenderTest, ASizeThatIsNotPositiveStopsTheProgramAfterALineNamingTheEntity)
{
    this->log.echo = true;
    const int row = this->AddRow({"broken_mirror", "", "", matrix44()});
    Game::Entity* entity = this->MakeOnRow(row, {"OffscreenRenderProperty"});
    // The running entity is not affected, as the size is read at activation. The height is left
    // alone, which is why the message below says 256.
    entity->SetInt(Attr::RenderTargetWidth, 0);
    this->entities->RemoveEntity(entity);
    EXPECT_ENGINE_DEATH(this->MakeOnRow(row, {"OffscreenRenderProperty"}),
                        testenv::EscapeRegex("OffscreenRenderProperty: entity '#") + "[0-9]+" +
                            testenv::EscapeRegex("' asks for a render target of 0 x 256 pixels") +
                            ".*" + testenv::EscapeRegex("w > 0"));
}
}
