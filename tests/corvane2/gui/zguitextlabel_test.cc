// Text labels without a device: the flags, rectangle and colour the text is drawn with,
// the font resolved once, the script commands, texts from the locale server and the fatal
// errors.
#include "textfixture.h"

#include "file/zfileserver2.h"
#include "locale/zlocaleserver.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
// The window does not start at the origin, so a label rectangle taken for a screen rectangle shows
// up as a wrong result. What the label draws is read from the draws recorded by textGfx, most
// often through DrawOnce; script commands go through Cmd.
class TextLabelTest : public TextGuiTest
{
protected:
    void SetUp() override
    {
        TextGuiTest::SetUp();
        this->window = this->NewWindow(rectangle(vector2(0.2f, 0.1f), vector2(0.8f, 0.9f)));
        this->label = this->NewLabel(this->window, "lbl", rectangle(vector2(0.1f, 0.2f), vector2(0.5f, 0.3f)));
    }

    // the one text the label drew in a Render
    TextDraw DrawOnce()
    {
        // Draws from earlier calls would otherwise be counted with this one.
        this->textGfx->draws.clear();
        EXPECT_TRUE(this->label->Render());
        EXPECT_EQ(1u, this->textGfx->draws.size());
        // ASSERT_EQ cannot be used in a function that returns a value, and EXPECT_EQ goes on after
        // a failure, so an empty list has to be handled here before back() is called.
        return this->textGfx->draws.empty() ? TextDraw() : this->textGfx->draws.back();
    }

    // The command may carry its arguments, as in "setborder 0.5 0.25"; the label's full name is
    // put in front.
    std::string Cmd(const std::string& command)
    {
        return this->Run(std::string(this->label->GetFullName().Get()) + "." + command);
    }

    zGuiWindow* window = nullptr;
    zGuiTextLabel* label = nullptr;
};
}

TEST_F(TextLabelTest, TheSettingsGiveTheFontFlags)
{
    const struct
    {
        int align;
        bool clipping;
        bool wordBreak;
        bool vCenter;
        // Clipping works the other way round from the rest: the flag appears when the setting is
        // off. Word break and vertical centring add their flag when they are on.
        unsigned int flags;
    } cases[] = {
        {zGuiTextLabel::Center, true, false, true, zFont2::Center | zFont2::VCenter},
        {zGuiTextLabel::Left, true, false, true, zFont2::Left | zFont2::VCenter},
        {zGuiTextLabel::Right, false, false, false, zFont2::Right | zFont2::NoClip},
        {zGuiTextLabel::Left, true, true, false, zFont2::Left | zFont2::WordBreak},
        // an alignment no command gives is drawn centred
        {5, false, true, true, zFont2::Center | zFont2::NoClip | zFont2::WordBreak | zFont2::VCenter},
    };
    // An empty text draws nothing, and DrawOnce expects exactly one draw.
    this->label->SetText("Text");
    for (const auto& c : cases)
    {
        this->label->SetAlignment(c.align);
        this->label->SetClipping(c.clipping);
        this->label->SetWordBreak(c.wordBreak);
        this->label->SetVCenter(c.vCenter);
        EXPECT_EQ(c.flags, this->DrawOnce().flags) << "align " << c.align;
    }
}

TEST_F(TextLabelTest, TheTextIsDrawnInsideTheBorderAndShiftedWhilePressed)
{
    this->label->SetText("Text");
    // window (0.2, 0.1) + label (0.1, 0.2)..(0.5, 0.3), border (0.005, 0)
    TextDraw d = this->DrawOnce();
    EXPECT_EQ("Text", d.text);
    EXPECT_EQ("GuiDefault", d.font);
    // Left is 0.2 + 0.1 + 0.005 = 0.305 and right 0.2 + 0.5 - 0.005 = 0.695. The border has no
    // height, so top and bottom are 0.1 + 0.2 and 0.1 + 0.3.
    ExpectRect(rectangle(vector2(0.305f, 0.3f), vector2(0.695f, 0.4f)), d.rect);
    EXPECT_TRUE(d.color.isequal(vector4(1.0f, 1.0f, 1.0f, 1.0f), 0.0f));

    this->label->SetBorder(vector2(0.01f, 0.02f));
    this->textGfx->draws.clear();
    this->label->RenderText(true);
    ASSERT_EQ(1u, this->textGfx->draws.size());
    // The new border alone would give (0.31, 0.32)..(0.69, 0.38). Pressed adds 0.0015 to both
    // corners in x and y, so the rectangle moves and keeps its size.
    ExpectRect(rectangle(vector2(0.3115f, 0.3215f), vector2(0.6915f, 0.3815f)), this->textGfx->draws[0].rect);
}

TEST_F(TextLabelTest, ABlinkingTextAlternatesItsColourEveryThreeTenthsOfASecond)
{
    const vector4 color(0.2f, 0.4f, 0.6f, 1.0f);
    const vector4 blink(0.9f, 0.9f, 0.9f, 1.0f);
    this->label->SetText("Text");
    this->label->SetColor(color);
    this->label->SetBlinkRate(10.0);
    this->label->SetBlinking(true, 0.0);
    // the text period is 0.6 s of GUI time whatever the brush's blink rate
    const struct
    {
        // The label's own colour fills the first 0.3 s of a period and the blink colour the rest.
        // 100.6 is 0.4 into the period, so blink; 100.9 is 0.1 into the next, so the own colour;
        // 101.15 is 0.35 into it, so blink again. Pressed text keeps its own colour even at 100.6.
        double time;
        bool pressed;
        // A reference, so the two colours have to be declared before the table and outlive it.
        const vector4& expected;
    } cases[] = {
        // 100.2 is a whole number of periods
        {100.3, false, color}, {100.6, false, blink}, {100.9, false, color},
        {101.15, false, blink}, {100.6, true, color},
    };
    for (const auto& c : cases)
    {
        this->gui->SetTime(c.time);
        this->textGfx->draws.clear();
        this->label->RenderText(c.pressed);
        ASSERT_EQ(1u, this->textGfx->draws.size());
        EXPECT_TRUE(this->textGfx->draws[0].color.isequal(c.expected, 0.0f)) << "time " << c.time;
    }
}

TEST_F(TextLabelTest, AnEmptyTextDrawsNothingAndNeverNeedsItsFont)
{
    this->label->SetFont("NoSuchFont");
    this->textGfx->draws.clear();
    EXPECT_TRUE(this->label->Render());
    EXPECT_TRUE(this->textGfx->draws.empty());
    this->label->Hide();
    // False stands for a hidden label; the shown label with nothing to draw returned true above.
    EXPECT_FALSE(this->label->Render());
    this->label->Show();
    // With a text the font is needed, and both drawing and measuring stop at the unknown name.
    this->label->SetText("now");
    EXPECT_ENGINE_DEATH(this->label->Render(), "zGuiTextLabel lbl: Unknown font 'NoSuchFont'!");
    EXPECT_ENGINE_DEATH(this->label->GetTextExtent(), "zGuiTextLabel lbl: Unknown font 'NoSuchFont'!");
}

TEST_F(TextLabelTest, TheFontIsResolvedOnceAndTheGraphicsFontIsRestoredAfterMeasuring)
{
    this->label->SetText("Text");
    EXPECT_EQ("GuiDefault", this->DrawOnce().font);
    // The draw before has already resolved the font. From then on SetFont changes the name that
    // getfont reports, but the label goes on drawing with GuiDefault, so a font has to be set
    // before the first draw.
    this->label->SetFont("GuiSmall");
    EXPECT_EQ("GuiSmall", this->Cmd("getfont"));
    EXPECT_EQ("GuiDefault", this->DrawOnce().font);

    zGuiTextLabel* other = this->NewLabel(this->window, "other", rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)));
    other->SetFont("GuiSmall");
    other->ValidateFont();
    // Null differs from the font the measuring needs, so the last check can tell whether the
    // earlier setting was put back.
    this->gfx->SetFont(nullptr);
    other->SetText("12345");
    const vector2 extent = other->GetTextExtent();
    EXPECT_FLOAT_EQ(5 * TextRecordingGfx::CharWidth, extent.x);
    EXPECT_EQ(nullptr, this->gfx->GetFont());
}

TEST_F(TextLabelTest, ScriptCommandsSetAndGetTheLabel)
{
    const struct
    {
        // The rows run in order on one label, and a get row depends on the set rows before it.
        // getint reads the number at the start of the text: "17 apples" gives 17 and "abc" gives
        // 0.
        const char* command;
        const char* result;
    } cases[] = {
        {"setint 42", ""},
        {"gettext", "42"},
        {"settext abc", ""},
        {"getint", "0"},
        {"settext {17 apples}", ""},
        {"getint", "17"},
        {"gettext", "17 apples"},
        {"getalignment", "center"},
        {"setalignment left", ""},
        {"getalignment", "left"},
        {"setalignment right", ""},
        {"getalignment", "right"},
        {"setalignment center", ""},
        {"getalignment", "center"},
        {"setcolor 0.5 0.25 1 0.75", ""},
        {"getcolor", "0.5 0.25 1.0 0.75"},
        {"setborder 0.5 0.25", ""},
        {"getborder", "0.5 0.25"},
        {"getclipping", "true"},
        {"setclipping false", ""},
        {"getclipping", "false"},
        {"setvcenter false", ""},
        {"setfont GuiSmall", ""},
        {"getfont", "GuiSmall"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.result, this->Cmd(c.command)) << c.command;
    }
    const TextDraw d = this->DrawOnce();
    EXPECT_EQ(unsigned(zFont2::Center | zFont2::NoClip), d.flags);
    EXPECT_EQ("GuiSmall", d.font);
    EXPECT_TRUE(d.color.isequal(vector4(0.5f, 0.25f, 1.0f, 0.75f), 0.0f));
    // The border of 0.5 by 0.25 is larger than half the label, and the edges cross without being
    // clamped: left 0.3 + 0.5 = 0.8, right 0.7 - 0.5 = 0.2, top 0.3 + 0.25 = 0.55, bottom 0.4 -
    // 0.25 = 0.15.
    ExpectRect(rectangle(vector2(0.8f, 0.55f), vector2(0.2f, 0.15f)), d.rect);
    // the extent of the text in the label's font, without the border
    EXPECT_EQ("0.090 0.025",
              this->Run("format {%.3f %.3f} {*}[" + std::string(this->label->GetFullName().Get()) + ".gettextextent]"));

    // an alignment set directly that no name stands for reads as right and draws centred
    this->label->SetAlignment(5);
    EXPECT_EQ("right", this->Cmd("getalignment"));
    EXPECT_EQ(unsigned(zFont2::Center | zFont2::NoClip), this->DrawOnce().flags);
}

TEST_F(TextLabelTest, WrongInputStopsWithTheTexts)
{
    EXPECT_ENGINE_DEATH(this->Cmd("setalignment Center"), "zguitextlabel.setalign: Invalid align string 'Center'");
    EXPECT_ENGINE_DEATH(this->label->SetText(nullptr),
                        testenv::AssertionRegex("text", "gui/zguitextlabel.cc"));
    // This assertion is expected from the header, not from the .cc file as for SetText.
    EXPECT_ENGINE_DEATH(this->label->SetFont(nullptr), testenv::AssertionRegex("name", "gui/zguitextlabel.h"));
}

TEST_F(TextLabelTest, ATextFromTheLocaleServerShowsThePlaceholderForAMissingId)
{
    zLocaleServer* locale = static_cast<zLocaleServer*>(this->ks->New("zlocaleserver", "/sys/servers/locale"));
    ASSERT_TRUE(locale->Open());
    // The assign has to exist before the table is added, because its file name starts with
    // "tables:".
    zFileServer2::Instance()->SetAssign("tables", BRINHOLT_DATA_DIR "/export/tables");
    locale->AddLocaleTable("tables:locale.xml", "Text");
    const struct
    {
        const char* id;
        // The placeholder carries the id, so a missing text can be traced from the screen.
        const char* shown;
    } cases[] = {
        {"menu_new_game", "New Game"},
        {"menu_gone", "LOCALIZE: 'menu_gone'"},
    };
    for (const auto& c : cases)
    {
        this->label->SetText(locale->GetLocaleText(c.id).Get());
        EXPECT_EQ(c.shown, this->DrawOnce().text);
    }
}

TEST_F(TextLabelTest, ASavedLabelKeepsItsWidgetStateButNotItsText)
{
    // text, font, colours and alignment belong to whoever builds the label
    this->label->SetText("Saved?");
    this->label->SetFont("GuiSmall");
    this->label->SetDefaultBrush("b");
    const std::string file = testenv::MakeTempDir("save") + "/lbl.tcl";
    ASSERT_TRUE(this->label->SaveAs(file.c_str()));
    const std::string text = testenv::ReadFile(file);
    // Finding the brush shows that the state was really written; without it the two checks for
    // missing commands would pass on an empty file.
    EXPECT_NE(std::string::npos, text.find(".setdefaultbrush")) << text;
    EXPECT_NE(std::string::npos, text.find("zguitextlabel")) << text;
    EXPECT_EQ(std::string::npos, text.find(".settext")) << text;
    EXPECT_EQ(std::string::npos, text.find(".setfont")) << text;
}
