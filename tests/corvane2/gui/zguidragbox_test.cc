// Drag boxes without a device, driven through the GUI server's input routing: the threshold,
// the spanned rectangle clamped to the screen, the four drag events and their order, the
// right click that cancels, a disabled box, and the threshold command.
#include "guifixture.h"

#include <string>

#include "gui/zguidragbox.h"
#include "input/zinputevent.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
using Events = std::vector<std::string>;

class DragBoxTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        this->OpenGui();
        this->box = static_cast<zGuiDragBox*>(this->ks->New("zguidragbox", "/res/gui/DragBox"));
        this->gui->SetDragBox(this->box);
        this->box->Show();
        // out of the way: a widget under the mouse would make it be over the GUI
        this->listener = static_cast<RecordingWidget*>(this->NewWidget(
            this->gui->GetRootWindowPointer(), "listener", rectangle(vector2(0.0f, 0.0f), vector2(0.0f, 0.0f)),
            "ztestrecorder"));
        this->listener->Hide();
        this->gui->RegisterEventListener(this->listener);
    }

    // the drag events the listener got since the last call, as "<event> <widget>"
    Events Take()
    {
        Events events;
        const std::string prefix = "listener: DragBox";
        for (const std::string& line : Log())
        {
            if (line.compare(0, prefix.size(), prefix) == 0)
            {
                events.push_back(line.substr(10));
            }
        }
        Log().clear();
        return events;
    }

    // one frame with one mouse event at p
    void Step(int type, int button, const vector2& p)
    {
        this->Mouse(type, button, p.x, p.y);
        this->Frame();
    }

    // a left-button drag from a to b, released at b
    void Drag(const vector2& a, const vector2& b)
    {
        this->Step(zInputEvent::ButtonDown, 0, a);
        this->Step(zInputEvent::MouseMove, 0, b);
        this->Step(zInputEvent::ButtonUp, 0, b);
    }

    zGuiDragBox* box = nullptr;
    RecordingWidget* listener = nullptr;
};

void ExpectRect(const rectangle& r, float x0, float y0, float x1, float y1)
{
    EXPECT_FLOAT_EQ(x0, r.lo.x);
    EXPECT_FLOAT_EQ(y0, r.lo.y);
    EXPECT_FLOAT_EQ(x1, r.hi.x);
    EXPECT_FLOAT_EQ(y1, r.hi.y);
}
}

TEST_F(DragBoxTest, ADragBeyondTheThresholdSpansTheRectangleAndPostsStartedUpdatedFinished)
{
    EXPECT_FLOAT_EQ(0.029296875f, this->box->GetDragThreshold());
    EXPECT_STREQ("dragbox", this->box->GetDefaultBrush());
    this->Step(zInputEvent::ButtonDown, 0, vector2(0.2f, 0.2f));
    EXPECT_TRUE(this->box->IsDragging());
    this->Step(zInputEvent::MouseMove, 0, vector2(0.22f, 0.4f));
    EXPECT_FALSE(this->box->IsValid()) << "0.02 across is within the threshold";
    this->Step(zInputEvent::MouseMove, 0, vector2(0.25f, 0.5f));
    this->Step(zInputEvent::MouseMove, 0, vector2(0.3f, 0.45f));
    this->Step(zInputEvent::ButtonUp, 0, vector2(0.25f, 0.5f));
    EXPECT_EQ((Events{"DragBoxStarted DragBox", "DragBoxUpdated DragBox", "DragBoxUpdated DragBox",
                      "DragBoxFinished DragBox"}),
              this->Take());
    EXPECT_FALSE(this->box->IsDragging());
    ExpectRect(this->box->GetDragRect(), 0.2f, 0.2f, 0.25f, 0.5f);
    ExpectRect(this->box->GetRect(), 0.2f, 0.2f, 0.25f, 0.5f);

    // a drag up and to the left spans the same kind of rectangle
    this->Drag(vector2(0.8f, 0.9f), vector2(0.6f, 0.3f));
    ExpectRect(this->box->GetDragRect(), 0.6f, 0.3f, 0.8f, 0.9f);
    EXPECT_EQ(3u, this->Take().size());
}

TEST_F(DragBoxTest, ADragWithinTheThresholdInEitherDirectionPostsNothing)
{
    const struct
    {
        vector2 to;
    } cases[] = {{vector2(0.21f, 0.5f)}, {vector2(0.5f, 0.21f)}, {vector2(0.2f, 0.2f)}};
    for (const auto& c : cases)
    {
        this->Drag(vector2(0.2f, 0.2f), c.to);
        EXPECT_EQ(Events{}, this->Take()) << c.to.x << "," << c.to.y;
        EXPECT_FALSE(this->box->IsValid());
    }
    ExpectRect(this->box->GetDragRect(), 0.0f, 0.0f, 0.0f, 0.0f);
}

TEST_F(DragBoxTest, ADragBeyondTheScreenIsClampedToIt)
{
    this->Drag(vector2(0.5f, 0.5f), vector2(1.3f, -0.2f));
    ExpectRect(this->box->GetDragRect(), 0.5f, 0.0f, 1.0f, 0.5f);
    this->Drag(vector2(0.5f, 0.5f), vector2(-0.5f, 1.5f));
    ExpectRect(this->box->GetDragRect(), 0.0f, 0.5f, 0.5f, 1.0f);
}

TEST_F(DragBoxTest, ARightClickCancelsTheDragAndNoFinishFollows)
{
    this->Step(zInputEvent::ButtonDown, 0, vector2(0.2f, 0.2f));
    this->Step(zInputEvent::MouseMove, 0, vector2(0.5f, 0.5f));
    this->Step(zInputEvent::ButtonDown, 1, vector2(0.5f, 0.5f));
    EXPECT_FALSE(this->box->IsDragging());
    this->Step(zInputEvent::MouseMove, 0, vector2(0.6f, 0.7f));
    this->Step(zInputEvent::ButtonUp, 0, vector2(0.6f, 0.7f));
    EXPECT_EQ((Events{"DragBoxStarted DragBox", "DragBoxUpdated DragBox", "DragBoxCancelled DragBox"}), this->Take());
    ExpectRect(this->box->GetDragRect(), 0.2f, 0.2f, 0.5f, 0.5f);

    // a right click without a drag cancels nothing
    this->Step(zInputEvent::ButtonDown, 1, vector2(0.5f, 0.5f));
    EXPECT_EQ(Events{}, this->Take());
}

TEST_F(DragBoxTest, ALeftClickOnTheGuiStartsNoDragAndADisabledBoxIgnoresTheMouse)
{
    this->NewWindow(rectangle(vector2(0.0f, 0.0f), vector2(0.5f, 0.5f)));
    this->Step(zInputEvent::MouseMove, 0, vector2(0.1f, 0.1f));
    this->Drag(vector2(0.1f, 0.1f), vector2(0.9f, 0.9f));
    EXPECT_EQ(Events{}, this->Take()) << "the button went down over a window";

    this->box->Disable();
    this->Drag(vector2(0.6f, 0.6f), vector2(0.9f, 0.9f));
    EXPECT_EQ(Events{}, this->Take());
    EXPECT_FALSE(this->box->IsDragging());
}

TEST_F(DragBoxTest, TheThresholdIsSetByScriptAndMustBePositive)
{
    this->Run("/res/gui/DragBox.setdragthreshold 0.25");
    EXPECT_FLOAT_EQ(0.25f, std::stof(this->Run("/res/gui/DragBox.getdragthreshold")));
    this->Drag(vector2(0.2f, 0.2f), vector2(0.4f, 0.6f));
    EXPECT_EQ(Events{}, this->Take()) << "0.2 across is within the new threshold";
    EXPECT_ENGINE_DEATH(this->box->SetDragThreshold(0.0f), testenv::AssertionRegex("s > 0.0f", "gui/zguidragbox.cc"));
    // the rectangle is only spanned during a drag
    EXPECT_FALSE(this->box->IsDragging());
}
