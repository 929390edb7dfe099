// Icons dragged with the mouse on "ysGui" nodes made in the kernel (no device): a click is no
// drag, the drag begins beyond 3 pixels, axis locks and the drag rectangle hold the icon, a
// right click puts it back, and tooltips stay off while it is dragged; an icon that goes, loses
// the focus or is let go beyond the window ends its drag.
#include <gtest/gtest.h>

#include "gfx2/zgfxserver2.h"
#include "ui/icon.h"
#include "uifixture.h"

using Input2::InputEvent;

namespace
{
class IconTest : public uitest::ControlTest
{
protected:
    // an icon of 0.2 by 0.2 at view-space x, y; its shape one node down
    UI::Icon* NewIcon(float x, float y)
    {
        zTransformNode* node = this->NewSized(this->frameNode, "icon", "Icon", vector3(x, y, 0.0f), vector2(0.2f, 0.2f));
        zTransformNode* look = this->NewNode(node, "normal", "", vector3(0.0f, 0.0f, 0.0f), vector3(0.0f, 0.0f, 0.0f),
                                             vector3(0.5f, 0.5f, 0.01f));
        this->shape = this->NewShape(look, "shape", "textures:system/white.dds");
        this->shape->SetRenderPri(3);
        this->Build();
        return this->Child<UI::Icon>("icon");
    }

    // the mouse moved by whole display pixels from p
    static vector2 Pixels(const vector2& p, float dx, float dy)
    {
        return vector2(p.x + dx / 1024.0f, p.y + dy / 768.0f);
    }

    zShapeNode* shape = nullptr;
};
}

TEST_F(IconTest, AClickPostsOnlyTheButtonDown)
{
    UI::Icon* icon = this->NewIcon(0.0f, 0.0f);
    const vector2 at = icon->GetScreenPosition();
    this->MoveTo(at);
    this->Put(InputEvent::MouseButtonDown);
    EXPECT_TRUE(icon->IsArmed());
    this->Put(InputEvent::MouseButtonUp);
    EXPECT_EQ((std::vector<std::string>{"UI_LBUTTONDOWN"}), this->events->names);
    EXPECT_FALSE(icon->IsArmed());
    EXPECT_FALSE(icon->IsDragging());
}

TEST_F(IconTest, ThreePixelsDoNotDragAndFourDo)
{
    UI::Icon* icon = this->NewIcon(0.0f, 0.0f);
    const vector2 at = icon->GetScreenPosition();
    this->MoveTo(at);
    this->Put(InputEvent::MouseButtonDown);
    this->MoveTo(Pixels(at, 3.0f, 0.0f));
    EXPECT_FALSE(icon->IsDragging());
    this->MoveTo(Pixels(at, 0.0f, -3.0f));
    EXPECT_FALSE(icon->IsDragging());
    this->MoveTo(Pixels(at, 4.0f, 0.0f));
    EXPECT_TRUE(icon->IsDragging());
    EXPECT_EQ(icon, this->ui->GetFocusElement());
    // drawn above the other shapes while dragged
    EXPECT_EQ(100, this->shape->GetRenderPri());
    this->MoveTo(Pixels(at, 100.0f, 50.0f));
    EXPECT_NEAR(Pixels(at, 100.0f, 50.0f).x, icon->GetScreenPosition().x, 1e-5f);
    EXPECT_NEAR(Pixels(at, 100.0f, 50.0f).y, icon->GetScreenPosition().y, 1e-5f);
    this->Put(InputEvent::MouseButtonUp);
    EXPECT_EQ((std::vector<std::string>{"UI_LBUTTONDOWN", "UI_DragBegin", "UI_DragEnd"}), this->events->names);
    EXPECT_FALSE(icon->IsDragging());
    EXPECT_EQ(nullptr, this->ui->GetFocusElement());
    EXPECT_EQ(3, this->shape->GetRenderPri());
    // it stays where it was dropped
    EXPECT_NEAR(Pixels(at, 100.0f, 50.0f).x, icon->GetScreenPosition().x, 1e-5f);
}

TEST_F(IconTest, AxisLocksMoveAndClampOnTheirAxisOnly)
{
    struct Case
    {
        int axes;
        bool xMoves, yMoves;
    };
    const Case cases[] = {{UI::Icon::HorizontalOnly, true, false}, {UI::Icon::VerticalOnly, false, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.axes);
        this->TearDown();
        this->SetUp();
        UI::Icon* icon = this->NewIcon(0.0f, 0.0f);
        const vector2 at = icon->GetScreenPosition();
        const rectangle r = icon->GetScreenSpaceRect();
        // room of 0.1 either way on both axes
        icon->SetDragRect(rectangle(vector2(r.lo.x - 0.1f, r.lo.y - 0.1f), vector2(r.hi.x + 0.1f, r.hi.y + 0.1f)));
        icon->SetDragAxes(c.axes);
        this->MoveTo(at);
        this->Put(InputEvent::MouseButtonDown);
        // the first move past the threshold begins the drag, the next moves the icon
        this->MoveTo(Pixels(at, 10.0f, 10.0f));
        this->MoveTo(vector2(at.x + 0.3f, at.y + 0.3f));
        const vector2 p = icon->GetScreenPosition();
        EXPECT_NEAR(c.xMoves ? at.x + 0.1f : at.x, p.x, 1e-5f);
        EXPECT_NEAR(c.yMoves ? at.y + 0.1f : at.y, p.y, 1e-5f);
        this->Put(InputEvent::MouseButtonUp);
    }
}

TEST_F(IconTest, ARestrictedIconStaysInsideAndTheReleaseDoesNotMoveIt)
{
    UI::Icon* icon = this->NewIcon(0.0f, 0.0f);
    const vector2 at = icon->GetScreenPosition();
    const rectangle r = icon->GetScreenSpaceRect();
    const rectangle area(vector2(r.lo.x - 0.05f, r.lo.y), vector2(r.hi.x + 0.2f, r.hi.y + 0.05f));
    icon->SetDragRect(area);
    EXPECT_TRUE(icon->IsRestricted());
    this->MoveTo(at);
    this->Put(InputEvent::MouseButtonDown);
    this->MoveTo(Pixels(at, 10.0f, 0.0f));
    this->MoveTo(vector2(0.95f, 0.02f));
    const rectangle inside = icon->GetScreenSpaceRect();
    EXPECT_NEAR(area.hi.x, inside.hi.x, 1e-5f);
    EXPECT_NEAR(area.lo.y, inside.lo.y, 1e-5f);
    this->Put(InputEvent::MouseButtonUp);
    EXPECT_NEAR(area.hi.x, icon->GetScreenSpaceRect().hi.x, 1e-5f);
}

TEST_F(IconTest, ARightClickPutsItBackUnlessThatIsOff)
{
    for (bool cancelOff : {false, true})
    {
        SCOPED_TRACE(cancelOff);
        this->TearDown();
        this->SetUp();
        UI::Icon* icon = this->NewIcon(0.0f, 0.0f);
        icon->SetNoRightButtonCancel(cancelOff);
        const vector2 at = icon->GetScreenPosition();
        this->MoveTo(at);
        this->Put(InputEvent::MouseButtonDown);
        const vector2 away(at.x + 0.2f, at.y + 0.1f);
        this->MoveTo(Pixels(at, 10.0f, 0.0f));
        this->MoveTo(away);
        this->Put(InputEvent::MouseButtonDown, InputEvent::RightButton);
        const vector2 p = icon->GetScreenPosition();
        if (cancelOff)
        {
            EXPECT_TRUE(icon->IsDragging());
            EXPECT_NEAR(away.x, p.x, 1e-5f);
            this->Put(InputEvent::MouseButtonUp);
            EXPECT_EQ("UI_DragEnd", this->events->names.back());
        }
        else
        {
            EXPECT_FALSE(icon->IsDragging());
            EXPECT_NEAR(at.x, p.x, 1e-5f);
            EXPECT_NEAR(at.y, p.y, 1e-5f);
            EXPECT_EQ("UI_DragCancel", this->events->names.back());
            EXPECT_EQ(nullptr, this->ui->GetFocusElement());
            EXPECT_EQ(3, this->shape->GetRenderPri());
        }
    }
}

TEST_F(IconTest, NoTooltipsWhileDragging)
{
    UI::Icon* icon = this->NewIcon(0.0f, 0.0f);
    const vector2 at = icon->GetScreenPosition();
    this->MoveTo(at);
    this->Put(InputEvent::MouseButtonDown);
    this->MoveTo(Pixels(at, 10.0f, 0.0f));
    ASSERT_TRUE(icon->IsDragging());
    EXPECT_FALSE(this->ui->AreToolTipsEnabled());
    this->ui->ShowToolTip("tip");
    EXPECT_FALSE(this->ui->IsToolTipShownThisFrame());
    this->Put(InputEvent::MouseButtonUp);
    EXPECT_TRUE(this->ui->AreToolTipsEnabled());
    this->ui->ShowToolTip("tip");
    EXPECT_TRUE(this->ui->IsToolTipShownThisFrame());
}

// The inventory closing under a dragged item, or another element taking the focus from it:
// what the drag switched off or lifted comes back, or the tooltips stay off for good.
TEST_F(IconTest, AnIconDestroyedOrLosingTheFocusWhileDraggedGivesBackTooltipsCursorAndPriority)
{
    for (bool destroyed : {true, false})
    {
        SCOPED_TRACE(destroyed ? "destroyed" : "focus taken");
        this->TearDown();
        this->SetUp();
        zGfxServer2::Instance()->SetCursorVisibility(zGfxServer2::Custom);
        UI::Icon* icon = this->NewIcon(0.0f, 0.0f);
        Ptr<UI::Icon> held(icon);
        icon->SetHideCursor(true);
        const vector2 at = icon->GetScreenPosition();
        this->MoveTo(at);
        this->Put(InputEvent::MouseButtonDown);
        this->MoveTo(Pixels(at, 40.0f, 20.0f));
        ASSERT_TRUE(icon->IsDragging());
        ASSERT_FALSE(this->ui->AreToolTipsEnabled());
        ASSERT_EQ(zGfxServer2::None, zGfxServer2::Instance()->GetCursorVisibility());
        ASSERT_EQ(100, this->shape->GetRenderPri());
        if (destroyed)
        {
            this->frame->RemoveChildElement(icon);
            EXPECT_FALSE(icon->IsValid());
            // a destroyed icon posts nothing
            EXPECT_EQ((std::vector<std::string>{"UI_LBUTTONDOWN", "UI_DragBegin"}), this->events->names);
        }
        else
        {
            // the icon's window is open (a closing one hears nothing of the drag)
            this->eventWindow->Open();
            uitest::RecordingControl* other =
                this->AddControl(this->frame, "other", vector3(1.0f, 1.0f, 0.0f), vector3(0.1f, 0.1f, 0.1f));
            other->SetFocus(true);
            // as a right click would: back where the drag began
            EXPECT_EQ("UI_DragCancel", this->events->names.back());
            EXPECT_NEAR(at.x, icon->GetScreenPosition().x, 1e-5f);
            EXPECT_NEAR(at.y, icon->GetScreenPosition().y, 1e-5f);
            EXPECT_EQ(other, this->ui->GetFocusElement());
        }
        EXPECT_FALSE(icon->IsDragging());
        EXPECT_FALSE(icon->IsArmed());
        EXPECT_TRUE(this->ui->AreToolTipsEnabled());
        EXPECT_EQ(zGfxServer2::Custom, zGfxServer2::Instance()->GetCursorVisibility());
        EXPECT_EQ(3, this->shape->GetRenderPri());
        this->ui->ShowToolTip("tip");
        EXPECT_TRUE(this->ui->IsToolTipShownThisFrame());
    }
}

TEST_F(IconTest, ADragLetGoBeyondTheWindowsEdgeEndsWhereTheMouseLastWasOnIt)
{
    UI::Icon* icon = this->NewIcon(0.0f, 0.0f);
    const vector2 at = icon->GetScreenPosition();
    this->MoveTo(at);
    this->Put(InputEvent::MouseButtonDown);
    const vector2 edge = Pixels(at, 120.0f, 0.0f);
    this->MoveTo(edge);
    ASSERT_TRUE(icon->IsDragging());
    // the mouse leaves the window and the button comes up out there
    this->MoveTo(vector2(1.3f, edge.y));
    this->Send(InputEvent::MouseButtonUp, vector2(1.3f, edge.y));
    EXPECT_FALSE(icon->IsDragging());
    EXPECT_EQ("UI_DragEnd", this->events->names.back());
    EXPECT_EQ(nullptr, this->ui->GetFocusElement());
    EXPECT_TRUE(this->ui->AreToolTipsEnabled());
    EXPECT_NEAR(edge.x, icon->GetScreenPosition().x, 1e-5f);
    // the next move drags nothing
    this->MoveTo(at);
    EXPECT_NEAR(edge.x, icon->GetScreenPosition().x, 1e-5f);
}
