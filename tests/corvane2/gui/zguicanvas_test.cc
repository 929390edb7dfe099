// Canvases without a device: the vertex array built from the lines (a point per segment
// start and one at the last segment's end, in display fractions of the canvas rectangle),
// the rebuild after the rectangle or the lines changed, and the request while not dirty.
#include "guifixture.h"

#include <cstdio>
#include <string>

#include "corvane2/kernel/kernelfixture.h"
#include "gui/zguicanvas.h"

using namespace guitest;

namespace
{
class CanvasTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        this->OpenGui();
        zGuiWindow* window = this->NewWindow(rectangle(vector2(0.1f, 0.2f), vector2(0.9f, 1.0f)));
        this->canvas = static_cast<zGuiCanvas*>(
            this->NewWidget(window, "canvas", rectangle(vector2(0.1f, 0.0f), vector2(0.5f, 0.2f)), "zguicanvas"));
    }

    void ExpectVertex(int i, float x, float y)
    {
        EXPECT_NEAR(x, this->canvas->GetVertex(i).x, 1e-6f) << "vertex " << i;
        EXPECT_NEAR(y, this->canvas->GetVertex(i).y, 1e-6f) << "vertex " << i;
    }

    zGuiCanvas* canvas = nullptr;
};
}

TEST_F(CanvasTest, ALineOfThreeSegmentsBecomesFourVerticesInTheCanvasRectangle)
{
    const vector4 red(1.0f, 0.0f, 0.0f, 1.0f);
    const int line = this->canvas->BeginLine(red);
    this->canvas->AddSegment(line, vector2(0.0f, 0.0f), vector2(0.5f, 1.0f));
    this->canvas->AddSegment(line, vector2(0.5f, 1.0f), vector2(0.5f, -1.0f));
    this->canvas->AddSegment(line, vector2(1.0f, 0.0f), vector2(0.0f, 0.5f));
    const int second = this->canvas->BeginLine(vector4(0.0f, 0.0f, 1.0f, 1.0f));
    this->canvas->AddSegment(second, vector2(0.25f, 0.5f), vector2(0.5f, 0.0f));
    // a line without segments has no points and no strip to draw
    this->canvas->BeginLine(red);
    ASSERT_TRUE(this->canvas->IsDirty());
    this->canvas->UpdateVertices();
    EXPECT_FALSE(this->canvas->IsDirty());

    // the canvas lies at (0.2, 0.2) - (0.6, 0.4) on the screen
    ASSERT_EQ(6, this->canvas->GetNumVertices());
    ExpectVertex(0, 0.2f, 0.2f);
    ExpectVertex(1, 0.4f, 0.4f);
    ExpectVertex(2, 0.6f, 0.2f);
    ExpectVertex(3, 0.6f, 0.3f);
    ExpectVertex(4, 0.3f, 0.3f);
    ExpectVertex(5, 0.5f, 0.3f);
    ASSERT_EQ(3, this->canvas->GetNumDrawRanges());
    EXPECT_EQ(0, this->canvas->GetDrawRange(0).firstVertex);
    EXPECT_EQ(4, this->canvas->GetDrawRange(0).numVertices);
    EXPECT_TRUE(this->canvas->GetDrawRange(0).color.isequal(red, 0.0f));
    EXPECT_EQ(4, this->canvas->GetDrawRange(1).firstVertex);
    EXPECT_EQ(2, this->canvas->GetDrawRange(1).numVertices);
    EXPECT_EQ(0, this->canvas->GetDrawRange(2).numVertices);
}

TEST_F(CanvasTest, ANewRectangleOrFocusRebuildsAndARebuildWhileNotDirtyIsOnlyLogged)
{
    const int line = this->canvas->BeginLine(vector4(1.0f, 1.0f, 1.0f, 1.0f));
    this->canvas->AddSegment(line, vector2(0.0f, 0.0f), vector2(1.0f, 1.0f));
    this->canvas->UpdateVertices();
    ExpectVertex(1, 0.6f, 0.4f);

    EXPECT_EQ("Canvas not dirty!\n", kerneltest::CaptureOutput([&] { this->canvas->UpdateVertices(); }));
    ExpectVertex(1, 0.6f, 0.4f);

    this->canvas->SetRect(rectangle(vector2(0.0f, 0.0f), vector2(0.8f, 0.8f)));
    EXPECT_TRUE(this->canvas->IsDirty());
    this->canvas->UpdateVertices();
    ExpectVertex(0, 0.1f, 0.2f);
    ExpectVertex(1, 0.9f, 1.0f);

    this->canvas->OnObtainFocus();
    EXPECT_TRUE(this->canvas->IsDirty());
    this->canvas->UpdateVertices();
    this->canvas->Clear();
    this->canvas->UpdateVertices();
    EXPECT_EQ(0, this->canvas->GetNumVertices());
    EXPECT_EQ(0, this->canvas->GetNumDrawRanges());
}
