// The text renderer's layout side over a running engine without a display: fonts built from the
// settings and shared by name, the setters' effect on them, the markup, line breaking and
// measuring. Fonts measure through the engine's font path (any typeface maps to an installed one).
#include "util/textrenderer.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file/zfileserver2.h"
#include "foundation/ptr.h"
#include "foundation/server.h"
#include "gfx2/zgfxserver2.h"
#include "graphics/server.h"
#include "kernel/zkernelserver.h"
#include "locale/zlocaleserver.h"
#include "managers/logmanager.h"
#include "resource/zresource.h"
#include "resource/zresourceserver.h"
#include "support/capturinglog.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/server.h"

namespace
{
using Util::TextRenderer;

// keeps the message output apart from the ordinary log
class TextLog : public testenv::CapturingLog
{
public:
    void Message(const char* msg, va_list args) override
    {
        // vsnprintf cuts a longer message at 4095 characters and still ends it with a null, so the
        // append below stays within the buffer.
        char buf[4096];
        vsnprintf(buf, sizeof(buf), msg, args);
        // Messages are appended without a separator and stay until a test clears them, so tests
        // search for a part of the text or check that there is none.
        this->messages += buf;
    }
    std::string messages;
};

// Runs each test in an engine of its own. Renderers made through NewRenderer live until TearDown,
// and the first of them supplies the fonts that Fonts, Lines, Width and FontIndex share. Laying
// out and identifying fonts therefore work on the same font objects, which is what lets FontIndex
// compare pointers.
class TextRendererTest : public testing::Test
{
protected:
    void SetUp() override
    {
        this->foundation = new Foundation::Server("Quayside", "Brinholt", "bin:Brinholt - 1.0");
        // The log handler and the "home" assign are set before Open, so that opening already logs
        // into the fixture and finds the temporary directory.
        this->foundation->GetKernelServer()->SetLogHandler(&this->log);
        zFileServer2::Instance()->SetAssign("home", (testenv::MakeTempDir("home") + "/").c_str());
        // A failure here leaves SetUp and skips the test body, but TearDown still runs; it copes
        // because foundation is set and an empty graphics pointer can be cleared.
        ASSERT_TRUE(this->foundation->Open());
        this->graphics = Graphics::Server::Create();
        this->SetDisplayHeight(768);
    }

    void TearDown() override
    {
        // Renderers go first because they hold fonts, which are resources of the running engine;
        // then the graphics server, and the foundation last. The log is a member of the fixture,
        // so it outlives the foundation that writes to it.
        this->renderers.clear();
        this->graphics = 0;
        this->foundation->Close();
        delete this->foundation;
    }

    // the framework's and the engine's display, 1024 wide
    void SetDisplayHeight(int height)
    {
        // Both servers get the same mode, so that the framework and the engine below it agree on
        // the height that font sizes are scaled by.
        zDisplayMode2 mode;
        mode.SetWidth(1024);
        mode.SetHeight(uint16_t(height));
        this->graphics->SetDisplayMode(mode);
        zGfxServer2::Instance()->SetDisplayMode(mode);
    }

    // The returned pointer is borrowed: the list keeps the reference. Growing the list moves the
    // Ptr objects and not the renderers, so pointers handed out earlier stay good until TearDown.
    TextRenderer* NewRenderer()
    {
        this->renderers.push_back(TextRenderer::Create());
        return this->renderers.back();
    }

    const TextRenderer::FontArray& Fonts()
    {
        // Makes a renderer with default settings if the test has none yet. Otherwise the test's
        // first renderer is used, so a change to its typeface, height or style also changes what
        // Width and Lines measure with.
        if (this->renderers.empty())
        {
            this->NewRenderer();
        }
        return this->renderers.front()->GetFonts();
    }

    // the lines of a text laid out over the whole screen width in the test colour
    zArray<TextRenderer::TextLine> Lines(const std::string& text, float width = 1.0f)
    {
        // Just the width varies, as it is what decides where words wrap; the height stays at the
        // full screen.
        const rectangle rect(vector2(0.0f, 0.0f), vector2(width, 1.0f));
        return TextRenderer::BreakLines(zString(text.c_str()), rect, this->Fonts(), 0, TextColor);
    }

    // the element texts of each line
    static std::vector<std::vector<std::string>> Texts(const zArray<TextRenderer::TextLine>& lines)
    {
        std::vector<std::vector<std::string>> out;
        for (int l = 0; l < lines.Size(); l++)
        {
            // Added before the elements are read, so a line without elements would show as an
            // empty list instead of vanishing from the result.
            out.emplace_back();
            for (int e = 0; e < lines[l].elements.Size(); e++)
            {
                out.back().push_back(lines[l].elements[e].text.Get());
            }
        }
        return out;
    }

    // Gives 0 for plain, 1 for bold, 2 for italic and 3 for bold italic. The fonts are compared by
    // address, so an equal font from another set would not match and gives -1.
    int FontIndex(const TextRenderer::TextElement& element)
    {
        for (int i = 0; i < TextRenderer::NumFonts; i++)
        {
            if (this->Fonts()[i].get() == element.GetFont())
            {
                return i;
            }
        }
        return -1;
    }

    // The extent in the plain font. Expected widths are measured and not written as numbers,
    // because the installed typeface may differ between machines.
    float Width(const char* text) { return TextRenderer::GetFontTextExtent(this->Fonts()[0].get(), text).x; }

    static const vector4 TextColor;
    TextLog log;
    Foundation::Server* foundation = nullptr;
    Ptr<Graphics::Server> graphics;
    std::vector<Ptr<TextRenderer>> renderers;
};

// Four different components, with an alpha other than 1, so that a swapped channel or an alpha
// replaced by markup shows up in a comparison.
const vector4 TextRendererTest::TextColor(0.2f, 0.4f, 0.6f, 0.5f);

//------------------------------------------------------------------------------
TEST_F(TextRendererTest, FontHeightsScaleWithTheDisplayOverTheUisReferenceHeight)
{
    // The expected height is fontHeight * displayHeight / referenceHeight with the fraction
    // dropped. For example, 10 * 600 / 768 = 7.8 gives 7, and 15 * 768 / 384 gives 30.
    struct Row
    {
        int displayHeight;
        int referenceHeight;   // 0: no UI server (768 by default)
        int fontHeight;
        int expected;
    } rows[] = {
        {768, 0, 10, 10}, {1536, 0, 10, 20}, {1536, 768, 10, 20}, {600, 0, 10, 7}, {768, 384, 15, 30},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << r.displayHeight << " / " << r.referenceHeight);
        // Declared inside the loop so that a UI server made for one row is not held into the next;
        // a row with reference height 0 leaves it null.
        Ptr<UI::Server> ui;
        if (r.referenceHeight > 0)
        {
            ui = UI::Server::Create();
            ui->SetDisplaySize(1024, r.referenceHeight);
        }
        this->SetDisplayHeight(r.displayHeight);
        // A new renderer for each row, with its height set before the first GetFonts, so that the
        // fonts are built for the display height just set.
        Ptr<TextRenderer> renderer = TextRenderer::Create();
        renderer->SetFontHeight(r.fontHeight);
        const TextRenderer::FontArray& fonts = renderer->GetFonts();
        ASSERT_EQ(fonts.Size(), 4);
        for (int i = 0; i < 4; i++)
        {
            EXPECT_EQ(fonts[i]->GetFontDesc().GetHeight(), r.expected) << "font " << i;
        }
    }
}

TEST_F(TextRendererTest, TheFourFontsTakeTheirStylesAndAreSharedByName)
{
    TextRenderer* a = this->NewRenderer();
    TextRenderer* b = this->NewRenderer();
    const TextRenderer::FontArray& fa = a->GetFonts();
    const TextRenderer::FontArray& fb = b->GetFonts();
    // The third part of a font's name is its weight code, 2 for Normal and 3 for Bold, and the
    // last group starts with the italic digit. The names are the keys under which the resource
    // server shares the fonts, so two renderers with equal settings get the same objects.
    struct Row
    {
        const char* name;
        zFontDesc::Weight weight;
        bool italic;
    } rows[] = {
        {"Arial_10_2_000", zFontDesc::Normal, false},
        {"Arial_10_3_000", zFontDesc::Bold, false},
        {"Arial_10_2_100", zFontDesc::Normal, true},
        {"Arial_10_3_100", zFontDesc::Bold, true},
    };
    for (int i = 0; i < 4; i++)
    {
        SCOPED_TRACE(rows[i].name);
        // Equal addresses show that the second renderer took the existing font and did not build
        // its own copy.
        EXPECT_EQ(fa[i].get(), fb[i].get());
        EXPECT_EQ(zResourceServer::Instance()->FindResource(rows[i].name, zResource::Font), fa[i].get());
        EXPECT_EQ(fa[i]->GetFontDesc().GetWeight(), rows[i].weight);
        EXPECT_EQ(fa[i]->GetFontDesc().GetItalic(), rows[i].italic);
        EXPECT_TRUE(fa[i]->IsLoaded());
    }
    // one renderer letting its fonts go leaves the other's in use
    zFont2* bold = fb[1].get();
    a->ReleaseFonts();
    EXPECT_EQ(zResourceServer::Instance()->FindResource("Arial_10_3_000", zResource::Font), bold);
    EXPECT_TRUE(b->GetFonts()[1].isvalid());
}

TEST_F(TextRendererTest, BoldStepsStopAtExtraBoldAndAFontFileNamesTheFonts)
{
    TextRenderer* r = this->NewRenderer();
    // The second and fourth fonts are one weight step bolder than the renderer's own. ExtraBold
    // has no step above it, so fonts[1] stays at ExtraBold.
    r->SetWeight(zFontDesc::ExtraBold);
    r->SetUnderline(true);
    const TextRenderer::FontArray& fonts = r->GetFonts();
    EXPECT_EQ(fonts[1]->GetFontDesc().GetWeight(), zFontDesc::ExtraBold);
    // The name follows from the settings: weight code 4 for ExtraBold, then 1 for italic, as this
    // is the fourth font, and 1 for the underline.
    EXPECT_EQ(zResourceServer::Instance()->FindResource("Arial_10_4_110", zResource::Font), fonts[3].get());
}

//------------------------------------------------------------------------------
TEST_F(TextRendererTest, SettersMarkDirtyAndKeepReleaseOrRebuildTheFonts)
{
    // What a setter does to fonts that are already built: Kept leaves them as they are, Released
    // drops them until the next GetFonts, and Rebuilt replaces them within the setter, so HasFonts
    // stays true. Inside this test the name hides the fixture's Fonts method.
    enum Fonts { Kept, Released, Rebuilt };
    // The "same" rows rely on a new renderer's defaults, such as the text "Text", Arial, height 10
    // and Normal weight; changing a default breaks them. Some setters differ from their
    // neighbours: a weight given by code releases the fonts while one given by name keeps them,
    // SetColor marks dirty even for an equal colour, and SetRect does not mark dirty at all.
    struct Row
    {
        const char* name;
        std::function<void(TextRenderer*)> set;
        bool dirty;
        Fonts fonts;
    } rows[] = {
        {"text", [](TextRenderer* r) { r->SetText("Other"); }, true, Kept},
        {"same text", [](TextRenderer* r) { r->SetText("Text"); }, false, Kept},
        {"type face", [](TextRenderer* r) { r->SetTypeFace("DejaVu Serif"); }, true, Released},
        {"same type face", [](TextRenderer* r) { r->SetTypeFace("Arial"); }, false, Kept},
        {"height", [](TextRenderer* r) { r->SetFontHeight(12); }, true, Released},
        {"same height", [](TextRenderer* r) { r->SetFontHeight(10); }, false, Kept},
        {"weight code", [](TextRenderer* r) { r->SetWeight(zFontDesc::Light); }, true, Released},
        {"weight name", [](TextRenderer* r) { r->SetWeight(zString("Light")); }, true, Kept},
        {"same weight name", [](TextRenderer* r) { r->SetWeight(zString("Normal")); }, false, Kept},
        {"italic", [](TextRenderer* r) { r->SetItalic(true); }, true, Rebuilt},
        {"same italic", [](TextRenderer* r) { r->SetItalic(false); }, false, Kept},
        {"underline", [](TextRenderer* r) { r->SetUnderline(true); }, true, Rebuilt},
        {"anti-aliased", [](TextRenderer* r) { r->SetAntiAliased(true); }, true, Rebuilt},
        {"font file", [](TextRenderer* r) { r->SetFontFile("fonts:other.ttf"); }, true, Kept},
        {"h alignment", [](TextRenderer* r) { r->SetHAlignment(TextRenderer::Right); }, true, Kept},
        {"same v alignment", [](TextRenderer* r) { r->SetVAlignment(TextRenderer::Center); }, false, Kept},
        {"localize", [](TextRenderer* r) { r->SetLocalize(false); }, true, Kept},
        {"word break", [](TextRenderer* r) { r->SetWordBreak(true); }, true, Kept},
        {"border", [](TextRenderer* r) { r->SetBorder(0.1f, 0.0f, 0.0f, 0.0f); }, true, Kept},
        {"same border", [](TextRenderer* r) { r->SetBorder(0.0f, 0.0f, 0.0f, 0.0f); }, false, Kept},
        {"same colour", [](TextRenderer* r) { r->SetColor(vector4(0.0f, 0.0f, 0.0f, 0.0f)); }, true, Kept},
        {"rect", [](TextRenderer* r) { r->SetRect(rectangle(vector2(0.1f, 0.1f), vector2(0.5f, 0.5f))); }, false,
         Kept},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Ptr<TextRenderer> r = TextRenderer::Create();
        // names, not addresses: a released font's memory may serve the next one
        const std::string before = r->GetFonts()[0]->GetName();
        // Cleared after the first GetFonts, which gives the setter fonts to act on, so that the
        // flag read below is the setter's doing.
        r->SetDirty(false);
        row.set(r);
        EXPECT_EQ(r->IsDirty(), row.dirty);
        switch (row.fonts)
        {
        case Kept:
            ASSERT_TRUE(r->HasFonts());
            EXPECT_EQ(r->GetFonts()[0]->GetName(), before);
            break;
        case Released:
            // Has to come before GetFonts, which would build the fonts again and hide the release.
            EXPECT_FALSE(r->HasFonts());
            EXPECT_NE(r->GetFonts()[0]->GetName(), before) << "the next GetFonts builds them with the new value";
            break;
        case Rebuilt:
            ASSERT_TRUE(r->HasFonts());
            // The fonts are present without a further build, and the changed name shows that they
            // carry the new setting.
            EXPECT_NE(r->GetFonts()[0]->GetName(), before);
            break;
        }
    }
}

TEST_F(TextRendererTest, AReleasedFontHeightComesBackAtTheNewHeight)
{
    TextRenderer* r = this->NewRenderer();
    // Builds the fonts at the default height first; without this there would be nothing for
    // SetFontHeight to release.
    EXPECT_EQ(r->GetFonts()[0]->GetFontDesc().GetHeight(), 10);
    r->SetFontHeight(14);
    EXPECT_EQ(r->GetFonts()[0]->GetFontDesc().GetHeight(), 14);
    EXPECT_EQ(r->GetFonts()[3]->GetFontDesc().GetHeight(), 14);
}

//------------------------------------------------------------------------------
TEST_F(TextRendererTest, MarkupSwitchesFontsAndColoursPerWord)
{
    // The tag gives red, green and blue only, so the alpha of the surrounding text, 0.5, has to
    // survive.
    const vector4 red(1.0f, 0.0f, 0.0f, TextColor.w);
    struct Element
    {
        const char* text;
        int font;
        vector4 color;
    };
    // Each word is an element with one font and one colour, and the single blank between two words
    // is not an element. Bold counts 1 and italic 2 in the font index, so both together give 3 in
    // either order of nesting. A style lasts over several words until its closer.
    struct Row
    {
        const char* text;
        std::vector<Element> elements;
    } rows[] = {
        {"<b>bold</b> plain", {{"bold", 1, TextColor}, {"plain", 0, TextColor}}},
        {"<b><i>both</i></b> after", {{"both", 3, TextColor}, {"after", 0, TextColor}}},
        {"<i><b>both</b></i>", {{"both", 3, TextColor}}},
        {"<i>one two</i> three", {{"one", 2, TextColor}, {"two", 2, TextColor}, {"three", 0, TextColor}}},
        {"<color=#ff0000>red</color> plain", {{"red", 0, red}, {"plain", 0, TextColor}}},
        {"<b><color=#FF0000>both</color></b>", {{"both", 1, red}}},
        // a closer stays with its word's style, the next word is plain again
        {"a<b>b</b> c", {{"ab", 1, TextColor}, {"c", 0, TextColor}}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        const zArray<TextRenderer::TextLine> lines = this->Lines(row.text);
        ASSERT_EQ(lines.Size(), 1);
        // Refers into the local lines array, which has to stay alive for the rest of the
        // iteration.
        const auto& elements = lines[0].elements;
        ASSERT_EQ(elements.Size(), int(row.elements.size()));
        for (int i = 0; i < elements.Size(); i++)
        {
            EXPECT_STREQ(elements[i].text.Get(), row.elements[size_t(i)].text);
            EXPECT_EQ(this->FontIndex(elements[i]), row.elements[size_t(i)].font) << i;
            EXPECT_TRUE(elements[i].color == row.elements[size_t(i)].color) << i;
        }
    }
    // Valid markup of all the rows must not have produced a single message.
    EXPECT_TRUE(this->log.messages.empty()) << this->log.messages;
}

// Tags that do not fit are drawn as they stand and reported; none of them stops the program.
TEST_F(TextRendererTest, InvalidTagsAreDrawnAsTheyStandAndReported)
{
    // The broken tag stays in the drawn text, while a valid tag in the same text still works: in
    // "<b>x</i>" the opener is taken out and sets font 1, and the unmatched closer is drawn. The
    // message and logged fields are parts to search for, not whole outputs.
    struct Row
    {
        const char* text;
        const char* drawn;       // the first element's text
        int font;                // the first element's font
        const char* message;     // on the message output; null: none
        const char* logged;      // in the engine log (no log manager runs)
    } rows[] = {
        {"stray</color> x", "stray</color>", 0,
         "WARNING: Invalid TextToken: </color> \n Check your text syntax! \n Color is set to default color.",
         "ParseTextTokens: Invalid TextToken: </color>\n"},
        {"<u>odd</u>", "<u>odd</u>", 0, nullptr,
         "ParseTextTokens: <u>is no valid textToken. \n Token will be ignored.\n"},
        {"</b>word", "</b>word", 0,
         "WARNING: Invalid TextToken: </b> \n Check your text syntax! \n Text parsing might crash.",
         "ParseTextTokens: Invalid TextToken: </b>\n"},
        {"</i>word", "</i>word", 0, "WARNING: Invalid TextToken: </i> \n", "Invalid TextToken: </i>\n"},
        {"<b>x</i>", "x</i>", 1, "WARNING: Invalid TextToken: </i> \n", "Invalid TextToken: </i>\n"},
        {"<color=#12>x", "<color=#12>x", 0, "WARNING: Invalid TextToken: <color=#12> \n",
         "Invalid TextToken: <color=#12>\n"},
        {"<color=#gg0000>x", "<color=#gg0000>x", 0, "Invalid TextToken: <color=#gg0000>", "<color=#gg0000>"},
        {"<color=red>x", "<color=red>x", 0, "Invalid TextToken: <color=red>", "<color=red>"},
        {"<color=#ff00", "<color=#ff00", 0, "Invalid TextToken: <color=#ff00", "<color=#ff00"},
        {"end<b", "end<b", 0, nullptr, "<bis no valid textToken."},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        // Both texts grow with each call, so without clearing them a row could pass on the output
        // of the one before.
        this->log.text.clear();
        this->log.messages.clear();
        const zArray<TextRenderer::TextLine> lines = this->Lines(row.text);
        // These two are assertions because the checks below index the first line and its first
        // element; some rows give more than one element.
        ASSERT_GE(lines.Size(), 1);
        ASSERT_GE(lines[0].elements.Size(), 1);
        EXPECT_STREQ(lines[0].elements[0].text.Get(), row.drawn);
        EXPECT_EQ(this->FontIndex(lines[0].elements[0]), row.font);
        // A faulty colour tag must leave the colour passed in, so this holds for all the rows.
        EXPECT_TRUE(lines[0].elements[0].color == TextColor);
        // A null message demands that the message output stays empty; the engine log is expected
        // to have an entry in either case.
        if (row.message)
        {
            EXPECT_NE(this->log.messages.find(row.message), std::string::npos) << this->log.messages;
        }
        else
        {
            EXPECT_TRUE(this->log.messages.empty()) << this->log.messages;
        }
        EXPECT_TRUE(this->log.Contains(row.logged)) << this->log.text;
    }
}

TEST_F(TextRendererTest, WithAnActiveLogManagerInvalidTagsBecomeWarningLogs)
{
    Ptr<Managers::LogManager> manager = Managers::LogManager::Create();
    // Activation is what makes the manager receive the reports; compare the end of the test, where
    // it is gone.
    manager->OnActivate();
    // Two invalid tags, "</color>" and "<u>", give two logs in the order of the text.
    this->Lines("stray</color> <u>x");
    zArray<Ptr<Util::InfoLog>> logs = manager->GetNewLogs();
    ASSERT_EQ(logs.Size(), 2);
    EXPECT_STREQ(logs[0]->GetDescription().Get(), "Invalid TextToken: </color>");
    EXPECT_STREQ(logs[0]->GetSource().Get(), "ParseTextTokens");
    EXPECT_EQ(logs[0]->GetLogLevel(), Util::InfoLog::Warning);
    // The report appears twice in a log, as its description and as its one line.
    ASSERT_EQ(logs[0]->GetLines().Size(), 1);
    EXPECT_STREQ(logs[0]->GetLines()[0].Get(), "Invalid TextToken: </color>");
    EXPECT_STREQ(logs[1]->GetDescription().Get(), "<u>is no valid textToken. \n Token will be ignored.");
    EXPECT_STREQ(logs[1]->GetLines()[0].Get(), "<u>is no valid textToken. \n Token will be ignored.");
    // Deactivated and then released, so that the next invalid tag finds no manager and goes to the
    // engine log.
    manager->OnDeactivate();
    manager = 0;
    // once the manager has gone, the engine log keeps them
    this->log.text.clear();
    this->Lines("x</color>");
    EXPECT_TRUE(this->log.Contains("ParseTextTokens: Invalid TextToken: </color>")) << this->log.text;
}

//------------------------------------------------------------------------------
TEST_F(TextRendererTest, BreakLinesKeepsExtraBlanksAndBreaksAtNewlines)
{
    typedef std::vector<std::vector<std::string>> Layout;
    // One blank after a word separates and is dropped; further blanks form one element, so three
    // blanks leave two. A blank at the start has no word before it and is kept. A backslash
    // followed by n or r breaks the line like the real character, while any other backslash is
    // text. Breaks at the end add no empty lines, but one at the start or between words does.
    struct Row
    {
        const char* text;
        Layout lines;
    } rows[] = {
        {"one two", {{"one", "two"}}},
        {"one  two", {{"one", " ", "two"}}},
        {"one   two", {{"one", "  ", "two"}}},
        {"one two  ", {{"one", "two", " "}}},
        {"one ", {{"one"}}},
        {" one", {{" ", "one"}}},
        {"<b>bold</b>\nnext", {{"bold"}, {"next"}}},
        {"one\\ntwo", {{"one"}, {"two"}}},
        {"one\\rtwo", {{"one"}, {"two"}}},
        {"one\ntwo", {{"one"}, {"two"}}},
        {"one\rtwo", {{"one"}, {"two"}}},
        {"one\n\ntwo", {{"one"}, {""}, {"two"}}},
        {"one\\n\\ntwo", {{"one"}, {""}, {"two"}}},
        {"one\n", {{"one"}}},
        {"one\\n", {{"one"}}},
        {"one\n\n", {{"one"}}},
        {"one\\n\\n", {{"one"}}},
        {"one \ntwo", {{"one", ""}, {"two"}}},
        {"end\\", {{"end\\"}}},
        {"a\\qb", {{"a\\qb"}}},
        {"\n", {}},
        {"\nx", {{""}, {"x"}}},
    };
    for (const Row& row : rows)
    {
        // Printed through PrintToString so that line breaks in the row's text appear escaped in a
        // failure message.
        SCOPED_TRACE(testing::PrintToString(std::string(row.text)));
        EXPECT_EQ(Texts(this->Lines(row.text)), row.lines);
    }
}

TEST_F(TextRendererTest, ATaggedWordBeforeALineBreakTakesItsStyle)
{
    // The break follows the closing tag directly, with no blank to end the word. The word has to
    // be stored in italic before the closer's return to plain takes effect.
    const zArray<TextRenderer::TextLine> lines = this->Lines("<i>slanted</i>\\nplain");
    ASSERT_EQ(lines.Size(), 2);
    EXPECT_STREQ(lines[0].elements[0].text.Get(), "slanted");
    EXPECT_EQ(this->FontIndex(lines[0].elements[0]), 2);
    EXPECT_EQ(this->FontIndex(lines[1].elements[0]), 0);
}

TEST_F(TextRendererTest, WordsWrapAtTheRectangleWidthAndWidthsAddUp)
{
    const float word = this->Width("wwww");
    const float space = this->Width(" ");
    // With a zero width for the word or the blank, the sums below would hold without showing
    // anything about wrapping.
    ASSERT_GT(word, 0.0f);
    ASSERT_GT(space, 0.0f);
    // room for two words and a blank, not three: a word that does not fit takes the blank
    // that followed the last one off its line and starts the next
    const zArray<TextRenderer::TextLine> lines = this->Lines("wwww wwww wwww wwww", 3.0f * space + 2.0f * word);
    // The width leaves room for two words, the blank between them, the blank after them and one
    // more blank as slack against rounding, so the third word is what overflows.
    ASSERT_EQ(Texts(lines), (std::vector<std::vector<std::string>>{{"wwww", "wwww"}, {"wwww", "wwww"}}));
    EXPECT_FLOAT_EQ(lines[0].width, 2.0f * word + space);
    EXPECT_FLOAT_EQ(lines[1].width, 2.0f * word);
    for (int i = 0; i < lines[0].elements.Size(); i++)
    {
        // An element's width covers its word alone; the blank between the words is counted in the
        // line's width.
        EXPECT_FLOAT_EQ(lines[0].elements[i].width, word);
    }
    // a narrower rectangle than one word still gives each word a line of its own
    EXPECT_EQ(this->Lines("wwww wwww", 0.0f).Size(), 2);
}

//------------------------------------------------------------------------------
TEST_F(TextRendererTest, MultiLineMeasuresLinesAndSingleLineSumsThem)
{
    const rectangle rect(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f));
    // Positions in this text: "one" is 0 to 2, "two" is 4 to 6 and "three" is 8 to 12, with line
    // breaks at 3 and 7. A range from 4 to 7 with the end left out is therefore "two".
    const zString text("one\ntwo\nthree");
    // "Qg" has a capital and a descender; its height is what a line counts, whatever letters the
    // line holds.
    const vector2 qg = TextRenderer::GetFontTextExtent(this->Fonts()[0].get(), "Qg");
    const float space = this->Width(" ");
    ASSERT_GT(qg.y, 0.0f);

    // Start 0 and end -1 mean the whole text. With several lines the height is the sum of the
    // lines and the width that of the widest, here "three".
    const vector2 multi = TextRenderer::MeasureText(text, rect, this->Fonts(), 0, TextColor, 0, -1, true);
    EXPECT_FLOAT_EQ(multi.y, 3.0f * qg.y);
    EXPECT_FLOAT_EQ(multi.x, this->Width("three"));

    const vector2 single = TextRenderer::MeasureText(text, rect, this->Fonts(), 0, TextColor, 0, -1, false);
    EXPECT_FLOAT_EQ(single.y, qg.y);
    // On a single line the two line breaks each count as a blank.
    EXPECT_FLOAT_EQ(single.x, this->Width("one") + this->Width("two") + this->Width("three") + 2.0f * space);

    // a part of the text, and one character where start and end meet
    EXPECT_FLOAT_EQ(TextRenderer::MeasureText(text, rect, this->Fonts(), 0, TextColor, 4, 7, true).x,
                    this->Width("two"));
    EXPECT_FLOAT_EQ(TextRenderer::MeasureText(text, rect, this->Fonts(), 0, TextColor, 4, 4, false).x,
                    this->Width("t"));
}

TEST_F(TextRendererTest, TheRenderersExtentUsesItsTextBorderAndLocalizeSetting)
{
    TextRenderer* r = this->NewRenderer();
    // Turned off so that the texts are measured as written and not looked up as locale keys.
    r->SetLocalize(false);
    r->SetText("");
    EXPECT_TRUE(r->GetTextExtent(true) == vector2(0.0f, 0.0f));
    r->SetText("one two");
    const vector2 wide = r->GetTextExtent(true);
    EXPECT_FLOAT_EQ(wide.x, this->Width("one") + this->Width(" ") + this->Width("two"));
    // a border that leaves room for one word only puts the words on two lines
    r->SetBorder(0.0f, 1.0f - this->Width("two") * 1.5f, 0.0f, 0.0f);
    // The border takes all but one and a half times the width of "two", so the second word wraps
    // and the height doubles.
    EXPECT_FLOAT_EQ(r->GetTextExtent(true).y, 2.0f * wide.y);
}

TEST_F(TextRendererTest, MeasuringOutsideTheTextIsAnAssertion)
{
    const rectangle rect(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f));
    const zString text("abc");
    // Creates the renderer and its fonts beforehand, so that the calls expected to die do nothing
    // but measure.
    this->Fonts();
    // The text has three characters, so 3 would be the largest allowed end and 4 is the first one
    // past it.
    EXPECT_ENGINE_DEATH(TextRenderer::MeasureText(text, rect, this->Fonts(), 0, TextColor, 0, 4, false),
                        testenv::EscapeRegex("endPos <= t.Length() && endPos >= startPos"));
    // A start equal to the length is already outside, even with -1 for the end: there is no
    // character 3 to begin with.
    EXPECT_ENGINE_DEATH(TextRenderer::MeasureText(text, rect, this->Fonts(), 0, TextColor, 3, -1, false),
                        testenv::EscapeRegex("startPos >= 0 && startPos < t.Length()"));
}

// Bytes that are no valid text for the font (broken sequences, a lead byte at the very end) are
// drawn as stand-ins: measuring gives a size and reads nothing past the text.
TEST_F(TextRendererTest, BytesTheFontCannotMapAreMeasuredAsStandIns)
{
    const char* const texts[] = {"\xff\xfe", "caf\xc3", "\xe2\x82", "ok \x81\x8d\x8f"};
    for (const char* t : texts)
    {
        // PrintToString escapes the unprintable bytes, which keeps a failure message readable.
        SCOPED_TRACE(testing::PrintToString(std::string(t)));
        const zArray<TextRenderer::TextLine> lines = this->Lines(t);
        ASSERT_GE(lines.Size(), 1);
        EXPECT_GT(lines[0].width, 0.0f);
        // A width can be greater than zero and still be infinite, so this is checked as well.
        EXPECT_TRUE(std::isfinite(lines[0].width));
    }
}

//------------------------------------------------------------------------------
TEST(TextRendererNames, WeightsAndAlignmentsConvertByName)
{
    // Names are matched with their case, so "bold" is unknown just like "Heavy". Unknown names and
    // the empty name fall back to Normal.
    struct WeightRow
    {
        const char* name;
        TextRenderer::Weight weight;
    } weights[] = {
        {"", zFontDesc::Normal}, {"Bold", zFontDesc::Bold}, {"Thin", zFontDesc::Thin},
        {"ExtraBold", zFontDesc::ExtraBold}, {"bold", zFontDesc::Normal}, {"Heavy", zFontDesc::Normal},
    };
    for (const WeightRow& r : weights)
    {
        EXPECT_EQ(TextRenderer::StringToWeight(zString(r.name)), r.weight) << r.name;
    }
    EXPECT_STREQ(TextRenderer::WeightToString(zFontDesc::Light), "Light");
    EXPECT_STREQ(TextRenderer::WeightToString(zFontDesc::ExtraBold), "ExtraBold");

    // Listed in the order of their codes, since the loop uses the index as the expected value:
    // "Left" is 0 and "VCenter" is 5. Keep the order when adding one.
    const char* const alignments[] = {"Left", "Right", "Center", "Bottom", "Top", "VCenter"};
    for (int i = 0; i < 6; i++)
    {
        EXPECT_EQ(TextRenderer::StringToAlignment(zString(alignments[i])), i);
        EXPECT_STREQ(TextRenderer::AlignmentToString(i), alignments[i]);
    }
    EXPECT_EQ(TextRenderer::StringToAlignment(zString("Middle")), TextRenderer::Left);
    // 6 is the first code past the list and gives an empty string, where WeightToString asserts on
    // a code out of range.
    EXPECT_STREQ(TextRenderer::AlignmentToString(6), "");
}

TEST(TextRendererNames, AnUnknownWeightCodeOrABlankNameIsAnAssertion)
{
    EXPECT_ENGINE_DEATH(TextRenderer::WeightToString(5), testenv::EscapeRegex("w <= ExtraBold"));
    // A single blank is not treated like the empty name, which converts to Normal, but stops at an
    // assertion.
    EXPECT_ENGINE_DEATH(TextRenderer::StringToWeight(zString(" ")), "CORVANE ASSERTION");
}

TEST_F(TextRendererTest, RenderFlagsFollowTheAlignmentsAndWordBreak)
{
    TextRenderer* r = this->NewRenderer();
    // The defaults, left and vertically centred. The comparison below is exact, so it also shows
    // that new alignments replace these flags and are not added to them.
    EXPECT_EQ(r->GetRenderFlags(), zFont2::Left | zFont2::Center);
    r->SetHAlignment(TextRenderer::Right);
    r->SetVAlignment(TextRenderer::Bottom);
    r->SetWordBreak(true);
    EXPECT_EQ(r->GetRenderFlags(), zFont2::Right | zFont2::Bottom | zFont2::WordBreak);
}
}

namespace
{
TEST_F(TextRendererTest, RenderingWithoutAShaderNodeIsAnAssertion)
{
    // A renderer straight from Create has no shader node yet, which is all this case needs.
    TextRenderer* r = this->NewRenderer();
    EXPECT_ENGINE_DEATH(r->RenderTexture(), testenv::EscapeRegex("this->shaderNode.isvalid()"));
}
}

// A caret position counts in the text as the user typed or saw it; the locale may give a
// translation that is empty or ends before it.
TEST_F(TextRendererTest, ATranslationEmptyOrShorterThanTheCaretIsMeasuredAsItStands)
{
    const std::string dir = testenv::MakeTempDir("caretlocale");
    // A spreadsheet whose first row names the columns "ID" and "Text". One key translates to two
    // characters and the other to an empty text.
    ASSERT_TRUE(testenv::WriteFile(
        dir + "/locale.xml",
        "<?xml version=\"1.0\"?>\n"
        "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
        "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
        " <Worksheet ss:Name=\"Locale\"><Table>\n"
        "  <Row><Cell><Data ss:Type=\"String\">ID</Data></Cell><Cell><Data ss:Type=\"String\">Text</Data></Cell></Row>\n"
        "  <Row><Cell><Data ss:Type=\"String\">caret_short</Data></Cell>"
        "<Cell><Data ss:Type=\"String\">Hi</Data></Cell></Row>\n"
        "  <Row><Cell><Data ss:Type=\"String\">caret_empty</Data></Cell>"
        "<Cell><Data ss:Type=\"String\"></Data></Cell></Row>\n"
        " </Table></Worksheet>\n"
        "</Workbook>\n"));
    zLocaleServer* locale = zLocaleServer::Instance();
    ASSERT_TRUE(locale);
    // The second argument picks the column with the translations by its heading, so it has to
    // match the first row of the sheet.
    locale->AddLocaleTable(zString((dir + "/locale.xml").c_str()), zString("Text"));
    // The lookups are checked before anything is measured, so that a table that did not load is
    // not mistaken for a measuring error.
    ASSERT_STREQ("Hi", locale->GetLocaleText(zString("caret_short")).Get());
    ASSERT_STREQ("", locale->GetLocaleText(zString("caret_empty")).Get());

    TextRenderer* r = this->NewRenderer();
    r->SetLocalize(true);
    // The key has 11 characters, so caret positions 5 and 8 lie within it but past the end of
    // "Hi", which has 2.
    r->SetText("caret_short");
    const float hi = this->Width("Hi");
    ASSERT_GT(hi, 0.0f);
    EXPECT_FLOAT_EQ(hi, r->GetTextExtent(false, 0, 8).x) << "an end past the translation measures it whole";
    // The end is cut from 8 to 2 and the start stays at 1, which leaves the "i". MeasureText
    // asserts on such an end, so GetTextExtent has to fit the range to the translation first.
    EXPECT_FLOAT_EQ(this->Width("i"), r->GetTextExtent(false, 1, 8).x);
    EXPECT_TRUE(r->GetTextExtent(false, 5, 8) == vector2(0.0f, 0.0f)) << "a start past its end measures nothing";
    EXPECT_FLOAT_EQ(hi, r->GetTextExtent(true).x);

    r->SetText("caret_empty");
    // With nothing to measure, a closed range, the whole text and a range with an open end all
    // have to give a zero size.
    EXPECT_TRUE(r->GetTextExtent(false, 0, 3) == vector2(0.0f, 0.0f));
    EXPECT_TRUE(r->GetTextExtent(true) == vector2(0.0f, 0.0f));
    EXPECT_TRUE(r->GetTextExtent(false, 4, -1) == vector2(0.0f, 0.0f));
}
