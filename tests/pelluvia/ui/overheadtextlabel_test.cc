// Overhead text labels on "ysGui" nodes made in the kernel (no device): placed over a world
// position through a camera up to the maximum distance and never from behind it, below the
// screen otherwise; shown only while their display time runs; never clicked.
#include <gtest/gtest.h>

#include "gfx2/zcamera2.h"
#include "graphics/cameraentity.h"
#include "ui/overheadtextlabel.h"
#include "uifixture.h"

namespace
{
class OverHeadTextLabelTest : public uitest::UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // graphics entities keep their variables there
        this->ks->New("zvariableserver", "/sys/servers/variable");
        this->camera = Graphics::CameraEntity::Create();
        this->camera->SetCamera(zCamera2(60.0f, 4.0f / 3.0f, 0.1f, 1000.0f));
        this->camera->SetTransform(matrix44());
    }
    void TearDown() override
    {
        this->camera = nullptr;
        UiTest::TearDown();
    }
    UI::OverHeadTextLabel* NewLabel()
    {
        zTransformNode* node =
            this->NewNode(nullptr, "over", "OverHeadTextLabel", vector3(0.0f, 0.0f, 0.0f), vector3(0.0f, 0.0f, 0.0f),
                          vector3(0.5f, 0.1f, 0.01f));
        this->NewTextLabelNode(node, "name", "Mara", vector3(0.0f, 0.0f, 0.0f), vector2(1.0f, 0.2f));
        return static_cast<UI::OverHeadTextLabel*>(this->NewRoot(node, "OverHeadTextLabel").get());
    }

    Ptr<Graphics::CameraEntity> camera;
};
}

TEST_F(OverHeadTextLabelTest, PlacedUpToTheMaximumDistanceAndNeverFromBehind)
{
    UI::OverHeadTextLabel* label = this->NewLabel();
    EXPECT_FALSE(label->Inside(vector2(0.5f, 0.5f)));
    const struct
    {
        vector3 world;
        bool placed;
    } cases[] = {
        {vector3(0.0f, 0.0f, -100.0f), true},  {vector3(0.0f, 0.0f, -100.01f), false},
        {vector3(0.0f, 0.0f, -5.0f), true},    {vector3(0.0f, 0.0f, 5.0f), false},
        {vector3(1.0f, 0.0f, 50.0f), false},   {vector3(0.0f, 0.0f, 0.0f), false},
        {vector3(0.0f, 2.0f, -10.0f), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.world.x << " " << c.world.y << " " << c.world.z);
        label->PlaceAt(c.world, this->camera.get());
        const vector2 at = label->GetScreenPosition();
        if (c.placed)
        {
            EXPECT_NEAR(c.world.len(), label->GetDistance(), 1e-3f);
            EXPECT_NEAR(0.5f, at.x, 1e-3f);
            // above the middle when the position is higher than the camera
            EXPECT_LE(at.y, 0.5f + 1e-3f);
            EXPECT_GE(at.y, 0.0f);
        }
        else
        {
            EXPECT_FLOAT_EQ(-1.0f, label->GetDistance());
            EXPECT_NEAR(0.0f, at.x, 1e-3f);
            EXPECT_NEAR(2.0f, at.y, 1e-3f);
        }
    }
}

TEST_F(OverHeadTextLabelTest, ShownOnlyWhileItsDisplayTimeRuns)
{
    const struct
    {
        double start, length, now;
        bool shown;
    } cases[] = {
        {0.0, 5.0, 1.0, false}, {1.0, 0.0, 1.0, false}, {1.0, 5.0, 6.0, true},
        {1.0, 5.0, 6.01, false}, {2.0, 5.0, 3.0, true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.shown, UI::OverHeadTextLabel::IsDisplaying(c.start, c.length, c.now))
            << c.start << " " << c.length << " " << c.now;
    }
    UI::OverHeadTextLabel* label = this->NewLabel();
    // never displayed: hidden on its first frame
    label->SetVisible(true);
    label->OnFrame();
    EXPECT_FALSE(label->IsVisible());
    // displayed (its text kept: an empty one changes nothing): shown from now for the time
    label->Display("", 4.0);
    EXPECT_STREQ("Mara", label->GetTextLabel()->GetText().Get());
    EXPECT_TRUE(label->IsVisible());
    EXPECT_DOUBLE_EQ(4.0, label->GetDisplayTime());
    EXPECT_GT(label->GetDisplayStart(), 0.0);
    // a display of no time ends at once
    label->Display("", 0.0);
    EXPECT_FALSE(label->IsVisible());
}
