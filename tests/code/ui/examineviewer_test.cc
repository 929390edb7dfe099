// How the examine window looks at its item: the distance kept strictly between its bounds, the
// turning that explores an item once and only about both axes, and the reset.
#include <gtest/gtest.h>

#include "corvane2/kernel/kernelfixture.h"
#include "foundation/ptr.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/examineobjectinterface.h"
#include "ui/examineviewer.h"

namespace
{
// Fixture that keeps the window a viewer is constructed with. The window is made after the kernel
// is up and released before the kernel goes down.
class ExamineViewerTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override
    {
        kerneltest::KernelTest::SetUp();
        this->window = UI::ExamineObjectInterface::Create();
    }
    void TearDown() override
    {
        this->window = nullptr;
        kerneltest::KernelTest::TearDown();
    }
    Ptr<UI::ExamineObjectInterface> window;
};

TEST_F(ExamineViewerTest, TheDistanceStaysStrictlyBetweenItsBounds)
{
    // The drag times the step is taken off the distance. From 4.9 the step is 1.225, so the rows
    // aim at 5.0, 6.125, 0.4 and 4.5. The first three do not lie strictly between 1.0 and 5.0 and
    // leave the distance at 4.9: a move out of range is dropped whole, not clamped to the bound.
    const struct
    {
        const char* what;
        float drag;   // dx; the step at 4.9 is 4.9 * 0.25
        float zoom;
    } rows[] = {
        {"a drag to 5.0 stops short of the far bound", -0.1f / (4.9f * 0.25f), 4.9f},
        {"a drag past it too", -1.0f, 4.9f},
        {"a drag past the near bound stops short of it", 4.5f / (4.9f * 0.25f), 4.9f},
        {"a drag within the bounds is taken", 0.4f / (4.9f * 0.25f), 4.5f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        // A new viewer for each row, so that no row starts from the distance another one left.
        UI::ExamineViewer viewer(this->window);
        viewer.Initialize();
        // In order: distance, near bound, far bound, explored before, angle to explore, and the
        // starting turns about x and y.
        viewer.Setup(4.9f, 1.0f, 5.0f, false, 1.0f, 0.0f, 0.0f);
        // The three flags are turn, zoom and reset, followed by the drag in x and y.
        viewer.SetInput(false, true, false, row.drag, 0.0f);
        viewer.Update();
        EXPECT_NEAR(row.zoom, viewer.GetZoom(), 1e-4f);
    }
}

TEST_F(ExamineViewerTest, ThePictureIsNearerTheCameraByTheDistance)
{
    UI::ExamineViewer viewer(this->window);
    viewer.Initialize();
    viewer.Setup(2.0f, 1.0f, 5.0f, false, 1.0f, 0.0f, 0.0f);
    viewer.Update();
    // No input was given, so this is the distance from Setup, found as the z translation.
    EXPECT_NEAR(2.0f, viewer.GetViewMatrix().translation().z, 1e-5f);
}

TEST_F(ExamineViewerTest, TurningExploresOnlyAboutBothAxesAndOnlyOnce)
{
    UI::ExamineViewer viewer(this->window);
    viewer.Initialize();
    // The starting turns are not zero, so a reset to them can be told from a reset to zero.
    viewer.Setup(2.0f, 1.0f, 5.0f, false, 0.5f, 0.2f, -0.1f);
    // about y alone, far past the angle
    viewer.SetInput(true, false, false, 10.0f, 0.0f);
    EXPECT_FALSE(viewer.Update());
    EXPECT_FALSE(viewer.IsExplored()) << "one axis never explores";
    // A drag of 10 in x turns by -3.0 about y, which is -0.3 for each unit and well past the angle
    // of 0.5.
    EXPECT_NEAR(-0.1f - 3.0f, viewer.GetRotY(), 1e-4f);
    EXPECT_NEAR(0.2f, viewer.GetRotX(), 1e-6f);
    // then about x too
    viewer.SetInput(true, false, false, 0.0f, 2.0f);
    // This input has no drag in x, so the turn about y made by the earlier update still counts.
    // Update answers true for the update that explores the item.
    EXPECT_TRUE(viewer.Update());
    EXPECT_TRUE(viewer.IsExplored());
    // more turning explores nothing again
    viewer.SetInput(true, false, false, 5.0f, 5.0f);
    EXPECT_FALSE(viewer.Update());
    // the reset puts it back where it started
    viewer.SetInput(false, false, true, 0.0f, 0.0f);
    viewer.Update();
    EXPECT_NEAR(0.2f, viewer.GetRotX(), 1e-6f);
    EXPECT_NEAR(-0.1f, viewer.GetRotY(), 1e-6f);
}

TEST_F(ExamineViewerTest, AnItemExploredBeforeIsNeverExploredAgain)
{
    UI::ExamineViewer viewer(this->window);
    viewer.Initialize();
    viewer.Setup(2.0f, 1.0f, 5.0f, true, 0.1f, 0.0f, 0.0f);
    EXPECT_EQ(0.0f, viewer.GetExplorationAngle()) << "an explored item takes no angle";
    viewer.SetInput(true, false, false, 10.0f, 10.0f);
    // The drag goes far about both axes, so it is the explored flag from Setup that holds the
    // answer at false.
    EXPECT_FALSE(viewer.Update());
    EXPECT_TRUE(viewer.IsExplored());
}

TEST_F(ExamineViewerTest, AViewerNeedsItsWindow)
{
    // The window is a precondition of the constructor: null stops the program there and not at a
    // later use.
    EXPECT_ENGINE_DEATH(UI::ExamineViewer{nullptr}, "ui");
}
}
