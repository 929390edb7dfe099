// The time- and mouse-driven text widgets without a device: the tooltip's size, place and
// fade-in, the fade-out label, the ticker's run and the slide's brush colour.
#include "textfixture.h"

#include "gui/zguifadeouttextlabel.h"
#include "gui/zguiresource.h"
#include "gui/zguislide.h"
#include "gui/zguitickerwidget.h"
#include "gui/zguitooltip.h"
#include "input/zinputevent.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
constexpr float W = TextRecordingGfx::CharWidth;
constexpr float H = TextRecordingGfx::LineHeight;

class TimedTextTest : public TextGuiTest
{
protected:
    void SetUp() override
    {
        TextGuiTest::SetUp();
        zDisplayMode2 mode;
        mode.SetWidth(1024);
        mode.SetHeight(768);
        this->gfx->SetDisplayMode(mode);
    }

    // the tooltip the GUI server drives, found by its first call
    zGuiToolTip* NewToolTip()
    {
        zGuiToolTip* tip = static_cast<zGuiToolTip*>(this->ks->New("zguitooltip", "/res/gui/Tooltip"));
        this->gui->ShowToolTip("", vector4());
        return tip;
    }

    void MoveMouse(float x, float y)
    {
        this->Mouse(zInputEvent::MouseMove, 0, x, y);
        this->Frame();
    }

    // what a widget's Render drew as text
    std::vector<TextDraw> Drawn(zGuiWidget* w)
    {
        this->textGfx->draws.clear();
        w->Render();
        return this->textGfx->draws;
    }
};
}

TEST_F(TimedTextTest, TheTooltipSizesItselfToItsTextAndSitsBelowTheMouseInsideTheScreen)
{
    zGuiToolTip* tip = this->NewToolTip();
    const float cursor = 32.0f / 768.0f;
    const struct
    {
        const char* text;
        float mouseX, mouseY;
        rectangle expected;
    } cases[] = {
        // text width + twice the border (0.005) + 0.0025; one line high, no vertical border
        {"abcd", 0.5f, 0.5f, {vector2(0.5f, 0.5f + cursor), vector2(0.5525f, 0.5f + cursor + H)}},
        // an empty text is still a small box of one line
        {"", 0.2f, 0.1f, {vector2(0.2f, 0.1f + cursor), vector2(0.2125f, 0.1f + cursor + H)}},
        // near the right and bottom edges it moves inside keeping its size
        {"abcdefghij", 0.99f, 0.99f, {vector2(1.0f - 0.1125f, 1.0f - H), vector2(1.0f, 1.0f)}},
    };
    for (const auto& c : cases)
    {
        this->MoveMouse(c.mouseX, c.mouseY);
        this->gui->ShowToolTip(c.text, vector4(0.0f, 0.0f, 0.0f, 1.0f));
        ASSERT_TRUE(tip->IsShown());
        ExpectRect(c.expected, tip->GetRect(), c.text);
        EXPECT_NEAR(c.expected.width(), tip->GetSize().x, 1e-6f);
        // the box follows the mouse
        this->MoveMouse(c.mouseX * 0.5f, c.mouseY * 0.5f);
        EXPECT_NEAR(c.mouseX * 0.5f, tip->GetRect().lo.x, 1e-6f) << c.text;
        tip->Hide();
    }
    // a bigger border makes a bigger box
    tip->SetBorder(vector2(0.01f, 0.02f));
    tip->SetText("ab");
    EXPECT_NEAR(0.02f + 0.02f + 0.0025f, tip->GetSize().x, 1e-6f);
    EXPECT_NEAR(H + 0.04f, tip->GetSize().y, 1e-6f);
}

TEST_F(TimedTextTest, TheTooltipFadesInOnTheTimeServerClockAndRestoresTheGlobalColour)
{
    zGuiToolTip* tip = this->NewToolTip();
    const vector4 global(1.0f, 1.0f, 1.0f, 0.8f);
    this->gui->SetGlobalColor(global);
    this->gui->ShowToolTip("tip", vector4(0.0f, 0.0f, 0.0f, 1.0f));
    const struct
    {
        double time;
        bool again;  // asked for with the same text before the frame
        float alpha;
    } cases[] = {
        // the first frame after showing is transparent and starts the fade
        {100.0, false, 0.0f},
        {100.075, true, 0.5f},
        // asking again with the same text does not start the fade anew
        {100.12, true, 0.8f},
        {100.15, false, 1.0f},
        {100.5, false, 1.0f},
    };
    for (const auto& c : cases)
    {
        this->timeServer->SetTime(c.time);
        if (c.again)
        {
            this->gui->ShowToolTip("tip", vector4(0.0f, 0.0f, 0.0f, 1.0f));
        }
        const std::vector<TextDraw> drawn = this->Drawn(tip);
        ASSERT_EQ(1u, drawn.size()) << c.time;
        EXPECT_EQ("tip", drawn[0].text);
        EXPECT_NEAR(c.alpha, drawn[0].color.w, 1e-4f) << c.time;
        EXPECT_TRUE(this->gui->GetGlobalColor().isequal(global, 0.0f));
    }
    // every new show fades in again
    tip->Hide();
    this->gui->ShowToolTip("tip", vector4(0.0f, 0.0f, 0.0f, 1.0f));
    this->timeServer->SetTime(101.0);
    EXPECT_NEAR(0.0f, this->Drawn(tip)[0].color.w, 1e-6f);
}

TEST_F(TimedTextTest, TheFadeOutLabelFadesItsTextOverTenSecondsAfterEachText)
{
    zGuiWindow* window = this->NewWindow(rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)));
    zGuiFadeOutTextLabel* label = static_cast<zGuiFadeOutTextLabel*>(
        this->NewLabel(window, "fade", rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 0.1f)), "zguifadeouttextlabel"));
    // "setcolor" sets the colour the fade starts from
    this->Run(std::string(label->GetFullName().Get()) + ".setcolor 1 0.5 0 0.8");
    this->timeServer->SetTime(200.0);
    label->SetText("Saved");
    const struct
    {
        double time;
        bool drawn;
        float alpha;
    } cases[] = {
        {200.0, true, 0.8f}, {205.0, true, 0.4f}, {209.0, true, 0.08f}, {210.0, true, 0.0f}, {210.01, false, 0.0f},
    };
    for (const auto& c : cases)
    {
        this->timeServer->SetTime(c.time);
        const std::vector<TextDraw> drawn = this->Drawn(label);
        ASSERT_EQ(c.drawn ? 1u : 0u, drawn.size()) << c.time;
        if (c.drawn)
        {
            EXPECT_NEAR(c.alpha, drawn[0].color.w, 1e-5f) << c.time;
            EXPECT_FLOAT_EQ(0.5f, drawn[0].color.y);
            // "getcolor" gives the colour of the last draw
            EXPECT_FLOAT_EQ(c.alpha, label->GetColor().w);
        }
    }
    // a new text brings it back at full strength
    label->SetText("Saved again");
    EXPECT_NEAR(0.8f, this->Drawn(label)[0].color.w, 1e-6f);
}

TEST_F(TimedTextTest, TheTickerScrollsItsTextFromTheRightEdgeOncePerRestart)
{
    zGuiWindow* window = this->NewWindow(rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)));
    zGuiTickerWidget* ticker = static_cast<zGuiTickerWidget*>(
        this->NewLabel(window, "ticker", rectangle(vector2(0.0f, 0.8f), vector2(1.0f, 0.9f)), "zguitickerwidget"));
    ticker->SetDefaultBrush("never drawn");
    const std::string path = window->GetFullName().Get() + std::string("/ticker");
    EXPECT_EQ("3.0", this->Run(path + ".getscrollspeed"));
    this->Run(path + ".setscrollspeed 0.5");
    ticker->SetText("twenty characters...");  // 0.2 wide

    // never restarted: nothing
    EXPECT_TRUE(this->Drawn(ticker).empty());
    EXPECT_TRUE(ticker->IsFinished());
    this->Run(path + ".restart");
    const struct
    {
        double time;
        bool drawn;
        float left, right;
    } cases[] = {
        {100.0, false, 0, 0},
        // clipped at the widget's right edge
        {100.2, true, 0.9f, 1.0f},
        {101.0, true, 0.5f, 0.7f},
        // running out past the left edge of the screen
        {102.39, true, -0.195f, 0.005f},
        // 2.4 s after the restart the text has left the screen: the run is over
        {102.41, false, 0, 0},
        {101.0, false, 0, 0},
    };
    for (const auto& c : cases)
    {
        this->timeServer->SetTime(c.time);
        const std::vector<TextDraw> drawn = this->Drawn(ticker);
        ASSERT_EQ(c.drawn ? 1u : 0u, drawn.size()) << c.time;
        if (c.drawn)
        {
            ExpectRect(rectangle(vector2(c.left, 0.8f), vector2(c.right, 0.9f)), drawn[0].rect, std::to_string(c.time));
            EXPECT_EQ(unsigned(zFont2::Left | zFont2::VCenter), drawn[0].flags);
        }
    }
    EXPECT_TRUE(ticker->IsFinished());

    // a new text during a run keeps it going with the new width
    this->timeServer->SetTime(110.0);
    ticker->Restart();
    this->timeServer->SetTime(111.0);
    ticker->SetText("ab");
    ASSERT_EQ(1u, this->Drawn(ticker).size());
    ExpectRect(rectangle(vector2(0.5f, 0.8f), vector2(0.5f + 2 * W, 0.9f)), this->Drawn(ticker)[0].rect);

    // hidden: nothing
    ticker->Hide();
    EXPECT_FALSE(ticker->Render());
}

TEST_F(TimedTextTest, TheTickerSpeedMustBePositive)
{
    zGuiWindow* window = this->NewWindow(rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)));
    this->NewLabel(window, "ticker", rectangle(vector2(0.0f, 0.8f), vector2(1.0f, 0.9f)), "zguitickerwidget");
    const std::string path = window->GetFullName().Get() + std::string("/ticker");
    EXPECT_ENGINE_DEATH(this->Run(path + ".setscrollspeed 0"), "speed > 0.0f");
    EXPECT_ENGINE_DEATH(this->Run(path + ".setscrollspeed -1"), "speed > 0.0f");
}

TEST_F(TimedTextTest, TheSlideColoursTheSkinRecordOfItsBrush)
{
    zGuiSkin* skin = this->gui->NewSkin("user");
    skin->AddBrush("picture", "pic.dds", vector2(0.0f, 0.0f), vector2(16.0f, 16.0f), vector4(1.0f, 1.0f, 1.0f, 1.0f));
    this->gui->SetSkin(skin);
    zGuiWindow* window = this->NewWindow(rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)));
    zGuiSlide* slide = static_cast<zGuiSlide*>(
        this->NewWidget(window, "slide", rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)), "zguislide"));
    const vector4 half(1.0f, 1.0f, 1.0f, 0.5f);
    EXPECT_FALSE(slide->SetBrushColor(half));
    slide->SetDefaultBrush("picture");
    EXPECT_TRUE(slide->SetBrushColor(half));
    // every brush of that name shares the record
    zGuiBrush other("picture");
    EXPECT_TRUE(other.GetGuiResource()->GetColor().isequal(half, 0.0f));
}
