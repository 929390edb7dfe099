// Text views without a device: filling the lines, scrolling by counts, the line breaking
// the console uses, the selected text, the script commands and the fatal errors. The shown
// view with its scroll bar is tested on the device (zguitextview_gl_test.cc).
#include "textfixture.h"

#include <algorithm>

#include "gui/zguitextview.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
// Runs a text view in a full-screen window on a recording graphics server with fixed character and
// line sizes, so that page sizes, scroll offsets and break positions can be worked out by hand.
// SetUp makes a new window and view for each test, Fill replaces the view's lines, and Lines joins
// them into one string to compare. Fonts are resolved late: a font has to be validated before it
// can be applied, and applied before text can be broken into lines. The last test checks that
// misuse stops the engine with a known text.
class TextViewTest : public TextGuiTest
{
protected:
    void SetUp() override
    {
        TextGuiTest::SetUp();
        // The window covers the whole unit square, so the view's rectangle inside it is also its
        // screen rectangle.
        this->window = this->NewWindow(rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)));
        // lines are 0.025 high in the recording graphics server: room for four
        this->view = static_cast<zGuiTextView*>(
            this->NewWidget(this->window, "view", rectangle(vector2(0.1f, 0.1f), vector2(0.5f, 0.2f)), "zguitextview"));
    }

    // BeginAppend drops the lines of an earlier Fill, so the table tests can call this once per
    // case. EndAppend is left out because it scrolls to the last page, which would disturb tests
    // that set their own offset.
    void Fill(int n)
    {
        this->view->BeginAppend();
        for (int i = 0; i < n; i++)
        {
            this->view->AppendLine(("line " + std::to_string(i)).c_str());
        }
    }

    // The bar goes in front of each line but the first. A view with no lines and a view with one
    // empty line therefore both give an empty string, and only GetNumLines tells them apart.
    std::string Lines()
    {
        std::string out;
        for (int i = 0; i < this->view->GetNumLines(); i++)
        {
            out += std::string(i ? "|" : "") + this->view->GetLine(i);
        }
        return out;
    }

    zGuiWindow* window = nullptr;
    zGuiTextView* view = nullptr;
};
}

TEST_F(TextViewTest, TextIsSplitIntoColouredLinesAtNewlines)
{
    const vector4 red(1.0f, 0.0f, 0.0f, 1.0f);
    const struct
    {
        const char* text;
        const char* lines;
    } cases[] = {
        {"one", "one"},
        {"one\ntwo", "one|two"},
        {"one\n\ntwo\n", "one|two"},
        {"\n\n", ""},
        {"", ""},  // one empty line
    };
    // Newlines only separate pieces here, and empty pieces are dropped: "one\n\ntwo\n" gives two
    // lines and "\n\n" gives none.
    for (const auto& c : cases)
    {
        this->view->BeginAppend();
        this->view->AppendColoredText(c.text, red);
        EXPECT_EQ(c.lines, this->Lines()) << c.text;
        // The empty text is left out of the colour check.
        for (int i = 0; *c.text && (i < this->view->GetNumLines()); i++)
        {
            EXPECT_TRUE(this->view->GetLineColor(i).isequal(red, 0.0f));
        }
    }
    // The view still holds the last case of the table, the empty text.
    EXPECT_EQ(1, this->view->GetNumLines()) << "an empty text appends one empty line";
    EXPECT_STREQ("", this->view->GetLine(0));
    // Without a new BeginAppend this goes behind the empty line, so it gets index 1. AppendText
    // takes no colour and uses the view's text colour, black until it is set.
    this->view->AppendText("black");
    EXPECT_TRUE(this->view->GetLineColor(1).isequal(vector4(0.0f, 0.0f, 0.0f, 1.0f), 0.0f));
}

TEST_F(TextViewTest, ScrollingKeepsTheLastPageFull)
{
    // The view is 0.1 high, and 0.1 / 0.025 gives four lines. With ten lines the largest offset is
    // thus 10 - 4 = 6: going down 5 from 4 would reach 9 and stops at 6. With three lines the
    // limit would be negative and becomes 0.
    EXPECT_EQ(4, this->view->GetNumVisibleLines());
    EXPECT_FLOAT_EQ(TextRecordingGfx::LineHeight, this->view->GetLineHeight());
    const struct
    {
        const char* what;
        int lines;
        int start;
        bool up;
        int count;
        int offset;
    } cases[] = {
        {"down within the lines", 10, 0, false, 3, 3},
        {"down stops at the last page", 10, 4, false, 5, 6},
        {"down in a short list stays at 0", 3, 0, false, 1, 0},
        {"up", 10, 6, true, 2, 4},
        {"up stops at 0", 10, 2, true, 5, 0},
    };
    for (const auto& c : cases)
    {
        this->Fill(c.lines);
        this->view->SetLineOffset(c.start);
        if (c.up)
        {
            this->view->LineUp(c.count);
        }
        else
        {
            this->view->LineDown(c.count);
        }
        EXPECT_EQ(c.offset, this->view->GetLineOffset()) << c.what;
    }
    this->Fill(10);
    this->view->SetLineOffset(0);
    // EndAppend moves the offset from 0 to the last page by itself.
    this->view->EndAppend();
    EXPECT_EQ(6, this->view->GetLineOffset()) << "the last line shows at the bottom";
}

TEST_F(TextViewTest, BreakLinesFitsWordsIntoTheWidth)
{
    // every character is 0.01 wide
    this->gfx->SetFont(nullptr);
    // BreakLines is static and measures with the font set in the graphics server, so without one
    // it has to stop. This check comes before a font is applied below.
    EXPECT_ENGINE_DEATH(
        {
            zString out;
            zGuiTextView::BreakLines(zString("abc"), rectangle(vector2(0.0f, 0.0f), vector2(0.1f, 0.1f)), out);
        },
        testenv::AssertionRegex("gfxServer->GetFont() != 0", "gui/zguitextview.cc"));
    // ValidateFont has to come first, as ApplyFont asserts that the font reference is valid.
    this->view->ValidateFont();
    this->view->ApplyFont();
    const std::string longWord(2000, 'x');
    // The widths end in half a character so that float rounding cannot decide a case: 0.075 holds
    // seven characters and 0.065 six. A word that fits on a line of its own moves there whole, as
    // "def" does. A word too long for any line starts in the space left: at five characters per
    // line "ab abcdefgh" begins with "ab ab".
    const struct
    {
        std::string text;
        float width;
        std::string lines;
    } cases[] = {
        {"", 0.1f, ""},
        {"abc def", 0.075f, "abc def"},
        {"abc def", 0.065f, "abc\ndef"},
        {"  abc    def  ", 0.075f, "abc def"},
        {"abcdefgh", 0.035f, "abc\ndef\ngh"},
        {"ab abcdefgh", 0.055f, "ab ab\ncdefg\nh"},
        {"abcd ef", 0.045f, "abcd\nef"},
        // a character wider than the whole width still gets a line of its own
        {"abc", 0.005f, "a\nb\nc"},
        {longWord, 0.995f, std::string(99, 'x') + "\n" + std::string(99, 'x')},
    };
    for (const auto& c : cases)
    {
        zString out;
        // The rectangle starts at 0.2 to show that only its width counts, not its position.
        zGuiTextView::BreakLines(zString(c.text.c_str()), rectangle(vector2(0.2f, 0.0f), vector2(0.2f + c.width, 0.1f)),
                                 out);
        std::string got = out.Get();
        // The long word is checked by counts, as its table entry spells out just the first two
        // lines.
        if (c.text == longWord)
        {
            // 2000 characters in lines of 99: twenty full lines and one of 20
            EXPECT_EQ(std::string(99, 'x'), got.substr(0, 99));
            EXPECT_EQ(20u, size_t(std::count(got.begin(), got.end(), '\n')));
            EXPECT_EQ(2000u + 20u, got.size());
            continue;
        }
        EXPECT_EQ(c.lines, got) << "'" << c.text << "' into " << c.width;
    }
}

TEST_F(TextViewTest, TheSelectionTextIsNullOutsideTheLines)
{
    this->Fill(3);
    const struct
    {
        int index;
        const char* text;
    } cases[] = {{0, "line 0"}, {2, "line 2"}, {3, nullptr}, {-1, nullptr}};
    for (const auto& c : cases)
    {
        // Any index can be set, even -1 or 3, one past the last line. The range is checked when
        // the selected text is asked for.
        this->view->SetSelectionIndex(c.index);
        if (c.text)
        {
            EXPECT_STREQ(c.text, this->view->GetSelection());
        }
        else
        {
            EXPECT_EQ(nullptr, this->view->GetSelection()) << c.index;
        }
    }
}

TEST_F(TextViewTest, ScriptCommandsFillTheViewWithoutScrollingIt)
{
    const std::string self = this->view->GetFullName().Get();
    auto cmd = [&](const std::string& c) { return this->Run(self + "." + c); };
    EXPECT_EQ("GuiSmall", cmd("getfont"));
    EXPECT_FLOAT_EQ(0.005f, std::stof(cmd("getborder")));
    cmd("setborder 0.01");
    EXPECT_FLOAT_EQ(0.01f, this->view->GetBorder());
    cmd("settextcolor 1 0.5 0 1");
    EXPECT_TRUE(this->view->GetTextColor().isequal(vector4(1.0f, 0.5f, 0.0f, 1.0f), 0.0f));
    cmd("beginappend");
    for (int i = 0; i < 10; i++)
    {
        // The braces keep the text with its space together as one script argument.
        cmd("appendline {line " + std::to_string(i) + "}");
    }
    // The script command leaves the offset at 0, while the C++ call EndAppend scrolls to the last
    // page.
    cmd("endappend");
    EXPECT_EQ(10, this->view->GetNumLines());
    EXPECT_EQ(0, this->view->GetLineOffset());
    EXPECT_EQ("4", cmd("getnumvisiblelines"));
    cmd("setselectionenabled true");
    EXPECT_EQ("true", cmd("getselectionenabled"));
    // The index is kept as given, although the view has only ten lines.
    cmd("setselectionindex 42");
    EXPECT_EQ("42", cmd("getselectionindex"));
}

TEST_F(TextViewTest, WrongUseStopsWithTheTexts)
{
    EXPECT_ENGINE_DEATH(this->view->ApplyFont(), testenv::AssertionRegex("this->refFont.isvalid()", "gui/zguitextview.cc"));
    EXPECT_ENGINE_DEATH(this->view->LineUp(0), testenv::AssertionRegex("numLines > 0", "gui/zguitextview.cc"));
    EXPECT_ENGINE_DEATH(this->view->LineDown(-1), testenv::AssertionRegex("numLines > 0", "gui/zguitextview.cc"));
    // Setting an unknown font name does not stop by itself. The name is looked up once a line has
    // to be measured, here to count the visible lines.
    this->view->SetFont("NoSuchFont");
    EXPECT_ENGINE_DEATH(this->view->GetNumVisibleLines(), "zGuiTextView view: Unknown font 'NoSuchFont'!");
}
