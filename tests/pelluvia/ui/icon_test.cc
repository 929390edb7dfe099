// Icons dragged with the mouse on "ysGui" nodes made in the kernel (no device): a click is no
// drag, the drag begins beyond 3 pixels, axis locks and the drag rectangle hold the icon, a
// right click puts it back, and tooltips stay off while it is dragged.
#include <gtest/gtest.h>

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
