// Tooltip elements on "ysGui" nodes made in the kernel, in the application opened as the
// program opens it (its graphics server, so text labels draw their texts): registration with
// the UI server, the server's show and hide through the element, placement at the screen edges,
// the fade-in over engine time, an advanced tooltip's text drawn and then faded in; the engine
// GUI's tooltip without one.
#include <gtest/gtest.h>

#include <string>

#include "appfixture.h"
#include "guinodes.h"
#include "input2/inputevent.h"
#include "kernel/ztimeserver.h"
#include "ui/advancedtooltip.h"
#include "ui/factorymanager.h"
#include "ui/server.h"
#include "ui/tooltip.h"

namespace
{
class TooltipTest : public apptest::AppTest
{
protected:
    void SetUp() override
    {
        apptest::AppTest::SetUp();
        ASSERT_TRUE(this->OpenApp());
        this->ui = UI::Server::Instance();
        this->time = zTimeServer::Instance();
        this->time->StopTime();
        this->time->SetTime(10.0);
    }

    void TearDown() override
    {
        this->tooltip.Destroy();
        apptest::AppTest::TearDown();
    }

    // a tooltip of the type with a text label of 0.4 by 0.1 of the view space (a tenth of the
    // screen wide, a thirtieth high), alpha 0.8, not fitted to its texts; made again when one was
    UI::Tooltip* NewTooltip(const char* type = "Tooltip")
    {
        this->tooltip.Destroy();
        zTransformNode* node = uitest::NewGuiNode(nullptr, "tooltiptest", type, vector3(0.0f, 0.0f, 0.0f),
                                                  vector3(0.0f, 0.0f, 0.0f), vector3(0.2f, 0.05f, 0.01f));
        node->SetBoolAttr("ysGuiShowBackground", false);
        zTransformNode* text =
            uitest::NewTextLabelGuiNode(node, "text", "", vector3(0.0f, 0.0f, 0.0f), vector2(0.4f, 0.1f));
        text->SetFloatAttr("ysGuiAlpha", 0.8f);
        text->SetVector4Attr("ysGuiColor", vector4(1.0f, 1.0f, 1.0f, 0.8f));
        auto* t = static_cast<UI::Tooltip*>(this->tooltip.Build(node, type));
        t->SetAutoSize(false);
        return t;
    }

    // the mouse at p (0 to 1 of the screen) as the input server hands it to the UI
    void MoveTo(const vector2& p)
    {
        Input2::InputEvent e;
        e.SetType(Input2::InputEvent::MouseMove);
        e.SetRelMousePos(p);
        e.SetAbsMousePos(vector2(p.x * 320.0f, p.y * 240.0f));
        this->ui->HandleInput(e);
    }

    static float Alpha(UI::Tooltip* t)
    {
        return t->GetTextLabel()->GetTextRenderer()->GetColor().w;
    }

    // one frame of the UI: the tooltip asked for (unless text is null), then rendered
    void Frame(UI::Tooltip* t, const char* text, double dt = 0.0)
    {
        this->time->SetTime(this->time->GetTime() + dt);
        if (text)
        {
            this->ui->ShowToolTip(text);
        }
        t->OnFrame();
        this->ui->Render();
    }

    UI::Server* ui = nullptr;
    zTimeServer* time = nullptr;
    uitest::GuiRoot tooltip;
};
}

TEST_F(TooltipTest, ATooltipElementTakesTheServersShowAndHide)
{
    EXPECT_EQ(nullptr, this->ui->GetToolTipElement());
    // without one the engine GUI shows it; the server holds nothing
    this->ui->ShowToolTip("Oil can");
    EXPECT_FALSE(this->ui->IsToolTipShown());
    UI::Tooltip* t = this->NewTooltip();
    EXPECT_EQ(t, this->ui->GetToolTipElement());
    EXPECT_FALSE(t->IsVisible());
    this->ui->ShowToolTip("Oil can");
    EXPECT_TRUE(this->ui->IsToolTipShown());
    EXPECT_EQ("Oil can", std::string(t->GetText().Get()));
    this->ui->Render();
    EXPECT_TRUE(t->IsVisible());
    // nobody asks in the next frame: it goes
    this->ui->Render();
    EXPECT_FALSE(t->IsVisible());
    EXPECT_FALSE(this->ui->IsToolTipShown());
    // a tooltip taking over cancels the one shown
    this->ui->ShowToolTip("Oil can");
    ASSERT_TRUE(this->ui->IsToolTipShown());
    Ptr<UI::Tooltip> other = UI::Tooltip::Create();
    this->ui->SetToolTipElement(other.get());
    EXPECT_FALSE(t->IsShown());
    EXPECT_FALSE(t->IsVisible());
    EXPECT_FALSE(this->ui->IsToolTipShownThisFrame());
    this->ui->SetToolTipElement(t);
    // destroyed, it is forgotten
    this->tooltip.Destroy();
    EXPECT_EQ(nullptr, this->ui->GetToolTipElement());
}

TEST_F(TooltipTest, NearTheRightOrBottomEdgeItFlipsToTheOtherSideOfTheMouse)
{
    UI::Tooltip* t = this->NewTooltip();
    t->SetMouseOffset(vector2(0.06f, 0.03f));
    const float w = 0.1f;
    const float h = 1.0f / 30.0f;
    struct Row
    {
        vector2 mouse;
        vector2 centre;
    };
    const Row rows[] = {
        {vector2(0.5f, 0.5f), vector2(0.56f, 0.53f)},
        {vector2(0.98f, 0.5f), vector2(0.98f - w / 2.0f, 0.53f)},
        {vector2(0.5f, 0.99f), vector2(0.56f, 0.99f - h / 2.0f)},
        {vector2(0.97f, 0.98f), vector2(0.97f - w / 2.0f, 0.98f - h / 2.0f)},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << r.mouse.x << " " << r.mouse.y);
        this->MoveTo(r.mouse);
        t->UpdatePosition();
        const vector2 c = t->GetScreenPosition();
        EXPECT_NEAR(r.centre.x, c.x, 1e-4f);
        EXPECT_NEAR(r.centre.y, c.y, 1e-4f);
    }
    // a negative offset past the left or top edge flips to the right and below
    t->SetMouseOffset(vector2(-0.1f, -0.1f));
    this->MoveTo(vector2(0.02f, 0.02f));
    t->UpdatePosition();
    EXPECT_NEAR(0.02f + w / 2.0f, t->GetScreenPosition().x, 1e-4f);
    EXPECT_NEAR(0.02f + h / 2.0f, t->GetScreenPosition().y, 1e-4f);
}

TEST_F(TooltipTest, TheFadeInFollowsTheFadeTime)
{
    struct Row
    {
        double fadeTime;
        bool fading;
        float firstFrame;   // alpha after the first frame shown
        float secondFrame;  // after a further 0.1 s
    };
    const Row rows[] = {
        {0.0, true, 0.8f, 0.8f},    // no time to fade: at once
        {0.5, false, 0.8f, 0.8f},   // fading off: at once
        {0.01, true, 0.0f, 0.8f},   // the first faded frame is full
        {0.5, true, 0.0f, 0.16f},   // a fifth of the way after 0.1 s
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << r.fadeTime << " " << r.fading);
        this->ui->SetToolTipFadeTime(r.fadeTime);
        this->ui->SetToolTipFading(r.fading);
        UI::Tooltip* t = this->NewTooltip();
        this->Frame(t, "Rusty key");
        EXPECT_NEAR(r.firstFrame, Alpha(t), 1e-5f);
        this->Frame(t, "Rusty key", 0.1);
        EXPECT_NEAR(r.secondFrame, Alpha(t), 1e-4f);
    }
}

TEST_F(TooltipTest, TheSameTextDoesNotRestartTheFadeButAnotherDoes)
{
    this->ui->SetToolTipFadeTime(1.0);
    UI::Tooltip* t = this->NewTooltip();
    this->Frame(t, "Gate");
    this->Frame(t, "Gate", 0.5);
    EXPECT_NEAR(0.4f, Alpha(t), 1e-4f);
    this->Frame(t, "Gate", 0.25);
    EXPECT_NEAR(0.6f, Alpha(t), 1e-4f);
    // another text: hidden (transparent), shown again, fading from the start
    this->ui->ShowToolTip("Bench");
    EXPECT_NEAR(0.0f, Alpha(t), 1e-5f);
    this->Frame(t, "Bench");
    this->Frame(t, "Bench", 0.5);
    EXPECT_NEAR(0.4f, Alpha(t), 1e-4f);
    this->Frame(t, "Bench", 1.0);
    EXPECT_NEAR(0.8f, Alpha(t), 1e-5f);
}

TEST_F(TooltipTest, AnAdvancedTooltipCarriesItsChildrenAndStaysVisibleWhenHidden)
{
    UI::Tooltip* base = this->NewTooltip("AdvancedTooltip");
    ASSERT_TRUE(base->IsA(UI::AdvancedTooltip::RTTI));
    auto* t = static_cast<UI::AdvancedTooltip*>(base);
    // the label was its one child
    EXPECT_EQ(1, t->GetNumEntries());
    EXPECT_TRUE(t->IsVisible());
    EXPECT_FALSE(t->GetTextLabel()->IsVisible());
    this->ui->SetToolTipFadeTime(0.0);
    this->Frame(t, "Letter");
    EXPECT_TRUE(t->GetTextLabel()->IsVisible());
    this->ui->HideToolTip();
    EXPECT_TRUE(t->IsVisible());
    EXPECT_FALSE(t->IsShown());
    EXPECT_FALSE(t->GetTextLabel()->IsVisible());
    // an element carried already only takes the new offset
    t->AddElement(t->GetTextLabel(), vector2(0.1f, 0.0f), 0);
    EXPECT_EQ(1, t->GetNumEntries());
    EXPECT_FLOAT_EQ(0.1f, t->GetEntry(0).offset.x);
}

// The label draws a new text in its own frame: the tooltip holds it transparent until it is
// drawn, then fades it in. Holding it without letting the label draw kept it invisible for good.
TEST_F(TooltipTest, AnAdvancedTooltipDrawsItsTextThenFadesItIn)
{
    this->ui->SetToolTipFadeTime(0.5);
    UI::Tooltip* t = this->NewTooltip("AdvancedTooltip");
    Util::TextRenderer* text = t->GetTextLabel()->GetTextRenderer();
    this->Frame(t, "Letter");
    // drawn, still transparent
    EXPECT_FALSE(text->IsDirty());
    EXPECT_NE(nullptr, text->GetTexture());
    EXPECT_TRUE(t->GetTextLabel()->IsVisible());
    EXPECT_NEAR(0.0f, Alpha(t), 1e-5f);
    // the fade starts with the next frame and takes half a second
    this->Frame(t, "Letter");
    EXPECT_NEAR(0.0f, Alpha(t), 1e-5f);
    this->Frame(t, "Letter", 0.25);
    EXPECT_NEAR(0.4f, Alpha(t), 1e-4f);
    EXPECT_FALSE(text->IsDirty());
    this->Frame(t, "Letter", 0.5);
    EXPECT_NEAR(0.8f, Alpha(t), 1e-5f);
    // a steady tooltip stays full
    this->Frame(t, "Letter", 0.1);
    EXPECT_NEAR(0.8f, Alpha(t), 1e-5f);
    EXPECT_FALSE(text->IsDirty());
    // another text is drawn and faded in again
    this->Frame(t, "Lamp");
    EXPECT_FALSE(text->IsDirty());
    EXPECT_EQ("Lamp", std::string(t->GetText().Get()));
    this->Frame(t, "Lamp");
    this->Frame(t, "Lamp", 0.25);
    EXPECT_NEAR(0.4f, Alpha(t), 1e-4f);
}
