// Text entries without a device: editing keys and characters, the maximum length, overstrike,
// the file-name and address filters, activation and commit through the GUI's input routing,
// the cursor block and its blinking, the script commands and the fatal errors.
#include "textfixture.h"

#include <cmath>

#include "gui/zguiipaddressentry.h"
#include "gui/zguitextentry.h"
#include "support/capturinglog.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
// Each test gets one entry in a window that covers the whole screen, and a hidden widget
// registered as event listener. Tests of the editing itself call OnKeyDown and OnChar directly;
// tests of the routing go through Click, Press and Key and then read Heard, which joins the logged
// events of the entry with the number of times its command ran.
class TextEntryTest : public TextGuiTest
{
protected:
    void SetUp() override
    {
        TextGuiTest::SetUp();
        this->window = this->NewWindow(rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)));
        this->entry = this->NewEntry("entry");
        this->entry->SetCommand("incr ::actions");
        this->ear = this->NewWidget(this->gui->GetRootWindowPointer(), "ear", rectangle());
        this->ear->Hide();
        this->gui->RegisterEventListener(this->ear);
        // Heard reads the variable even when no action has run, so it has to exist before the
        // first call.
        this->Run("set ::actions 0");
        // Building the widgets may log events too; clearing here makes the first Heard report the
        // test's own events.
        Log().clear();
    }

    // The cast is unchecked, so className has to name zGuiTextEntry or a class derived from it.
    // The window spans (0, 0)..(1, 1), so the rectangle is also the one on the screen: a click at
    // (0.3, 0.15) hits the entry and one at (0.8, 0.8) misses it.
    zGuiTextEntry* NewEntry(const char* name, const char* className = "zguitextentry")
    {
        return static_cast<zGuiTextEntry*>(
            this->NewLabel(this->window, name, rectangle(vector2(0.1f, 0.1f), vector2(0.5f, 0.2f)), className));
    }

    // the entry's events since the last call, and the number of actions run; button-up and
    // key-up events come from the widget's own handlers, which the entry leaves alone
    std::string Heard()
    {
        std::string out;
        const std::string suffix = " entry";
        for (const std::string& line : Log())
        {
            // Lines of other widgets are skipped, so an entry made under another name, such as
            // "ip", is not reported here.
            if (line.size() > suffix.size() && 0 == line.compare(line.size() - suffix.size(), suffix.size(), suffix))
            {
                // A line is a prefix of five characters, the event name and the suffix of six. For
                // Action that makes 17 characters, and substr(5, 17 - 5 - 6) gives back the six of
                // the name.
                const std::string name = line.substr(5, line.size() - 5 - suffix.size());
                if (name != "ButtonUp" && name != "KeyUp")
                {
                    out += name + " ";
                }
            }
        }
        Log().clear();
        // The events start afresh with each call but the counter does not: it is a running total
        // until a test sets ::actions back to 0.
        return out + "actions " + this->Run("set ::actions");
    }

    // The move comes first so that the pointer is already over the target when the button goes
    // down.
    void Click(float x, float y)
    {
        this->Mouse(zInputEvent::MouseMove, 0, x, y);
        this->Mouse(zInputEvent::ButtonDown, 0, x, y);
        this->Mouse(zInputEvent::ButtonUp, 0, x, y);
        this->Frame();
    }

    // Takes the way through the input events and a frame, so the GUI decides who gets the key;
    // OnKeyDown on the entry would skip that decision.
    void Press(int key)
    {
        this->Key(zInputEvent::KeyDown, key);
        this->Key(zInputEvent::KeyUp, key);
        this->Frame();
    }

    zGuiWindow* window = nullptr;
    zGuiTextEntry* entry = nullptr;
    zGuiWidget* ear = nullptr;
};

// one editing step: a character when key is 0, else a key
struct Edit
{
    int key;
    char chr;
};
constexpr int Bs = zGuiTextEntry::KeyBackspace;
constexpr int End = zGuiTextEntry::KeyEnd;
constexpr int Home = zGuiTextEntry::KeyHome;
// Left and Right without a class name are key codes in this file; the alignments of the same name
// are written zGuiTextLabel::Left and zGuiTextLabel::Right.
constexpr int Left = zGuiTextEntry::KeyLeft;
constexpr int Right = zGuiTextEntry::KeyRight;
constexpr int Ins = zGuiTextEntry::KeyInsert;
constexpr int Del = zGuiTextEntry::KeyDelete;

// Key 0 marks a step as a character. The loop ends at the terminating zero, so a zero character
// cannot be typed this way.
std::vector<Edit> Type(const char* s)
{
    std::vector<Edit> out;
    for (; *s; s++)
    {
        out.push_back({0, *s});
    }
    return out;
}

// Lets a case chain typing and keys in reading order. The left side is taken by value and
// extended, so neither operand of the caller changes.
std::vector<Edit> operator+(std::vector<Edit> a, const std::vector<Edit>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Edit> Keys(std::initializer_list<int> keys)
{
    std::vector<Edit> out;
    for (int k : keys)
    {
        out.push_back({k, 0});
    }
    return out;
}
}

TEST_F(TextEntryTest, EditingKeysAndCharactersChangeTheContentAndCursor)
{
    // Two cases traced: "abcde" with Home, Right, Right has the cursor at 2; backspace removes b
    // and moves it to 1, delete then removes c, leaving "ade" with the cursor at 1. In "abc" with
    // Home and Insert, X replaces a; after the second Insert, Y is put in before b, giving "XYbc"
    // and cursor 2.
    const struct
    {
        const char* what;
        // The maximum is one more than the characters the entry holds: with 5, "abcdef" stops at
        // "abcd", and an x inserted at the front pushes the d out.
        int maxLength;
        bool overstrike;
        bool fileName;
        const char* start;
        std::vector<Edit> edits;
        const char* content;
        int cursor;
    } cases[] = {
        {"typing past the maximum drops the rest", 5, false, false, "", Type("abcdef"), "abcd", 4},
        {"a full line in insert mode loses its last character", 5, false, false, "", Type("abcdef") + Keys({Home}) + Type("x"), "xabc", 1},
        {"overstrike at the end appends", 48, true, false, "abc", Keys({End}) + Type("d"), "abcd", 4},
        {"overstrike inside replaces", 48, true, false, "abc", Keys({Home, Right}) + Type("X"), "aXc", 2},
        {"insert toggles overstrike", 48, false, false, "abc", Keys({Home, Ins}) + Type("X") + Keys({Ins}) + Type("Y"), "XYbc", 2},
        {"backspace at 0 and delete at the end do nothing", 48, false, false, "abc", Keys({Home, Bs, End, Del}), "abc", 3},
        {"left at 0 and right at the end stay put", 48, false, false, "abc", Keys({Home, Left, End, Right, Right}), "abc", 3},
        {"backspace and delete", 48, false, false, "abcde", Keys({Home, Right, Right, Bs, Del}), "ade", 1},
        {"control characters are dropped, 8-bit codes kept", 48, false, false, "", Type("a\x01\t\xe9"), "a\xe9", 2},
        {"file names refuse separators, dots and wildcards", 48, false, true, "", Type("a:b/c.d\\e*f?g<h>i|j\"k"), "abcdefghijk", 11},
        {"file names refuse a leading blank only", 48, false, true, "", Type(" a b"), "a b", 3},
    };
    for (const auto& c : cases)
    {
        // This comes before SetText because a new maximum length empties the entry.
        this->entry->SetMaxLength(c.maxLength);
        this->entry->SetOverstrike(c.overstrike);
        this->entry->SetFileNameMode(c.fileName);
        this->entry->SetText(c.start);
        // The entry is still active from the case before. Going through inactive gives each case a
        // fresh activation, which puts the cursor at its initial position.
        this->entry->SetActive(false);
        this->entry->SetActive(true);
        for (const Edit& e : c.edits)
        {
            if (e.key)
            {
                // A key the entry edits with counts as taken even when it changes nothing, as with
                // backspace at 0 or delete at the end.
                EXPECT_TRUE(this->entry->OnKeyDown(e.key)) << c.what;
            }
            else
            {
                // Plain char may be signed; without the cast 0xe9 could arrive as -23 instead of
                // 233 and no longer be the 8-bit code the case means.
                this->entry->OnChar(static_cast<unsigned char>(e.chr));
            }
        }
        EXPECT_STREQ(c.content, this->entry->GetText()) << c.what;
        EXPECT_EQ(c.cursor, this->entry->GetCursorPos()) << c.what;
    }
}

TEST_F(TextEntryTest, TheAddressEntryTakesDigitsAndDotsOnly)
{
    auto* ip = static_cast<zGuiIpAddressEntry*>(this->NewEntry("ip", "zguiipaddressentry"));
    for (char ch : std::string("192.168x.."))
    {
        ip->OnChar(static_cast<unsigned char>(ch));
    }
    EXPECT_STREQ("", ip->GetText()) << "an inactive entry takes nothing";
    ip->SetActive(true);
    // The x and the a are dropped and both dots stay: the filter looks at single characters, not
    // at whether the result is a complete address.
    for (char ch : std::string("192.168x..a"))
    {
        ip->OnChar(static_cast<unsigned char>(ch));
    }
    EXPECT_STREQ("192.168..", ip->GetText());
}

TEST_F(TextEntryTest, AnInactiveEntryIgnoresKeysAndCharacters)
{
    this->entry->SetText("abc");
    this->entry->OnChar('x');
    EXPECT_FALSE(this->entry->OnKeyDown(Bs));
    // Return must not commit here either; the count of 0 at the end of the test covers this call
    // as well.
    EXPECT_FALSE(this->entry->OnKeyDown(zGuiTextEntry::KeyReturn));
    EXPECT_STREQ("abc", this->entry->GetText());
    this->entry->SetActive(true);
    // The false result leaves the key to others, even though the entry is active by now.
    EXPECT_FALSE(this->entry->OnKeyDown(29)) << "keys it does not edit with are not taken";
    EXPECT_EQ("actions 0", this->Heard());
}

TEST_F(TextEntryTest, AClickActivatesAndTypedCharactersArriveThroughTheInputServer)
{
    const struct
    {
        int initial;
        // With "abc" the initial position right means 3, behind the last character, and left means
        // 0.
        int cursor;
    } cases[] = {{zGuiTextLabel::Right, 3}, {zGuiTextLabel::Left, 0}};
    for (const auto& c : cases)
    {
        // The second round starts with the entry active from the first, and a click into an active
        // entry would not place the cursor.
        this->entry->SetActive(false);
        this->entry->SetInitialCursorPos(c.initial);
        this->entry->SetText("abc");
        this->Click(0.3f, 0.15f);
        ASSERT_TRUE(this->entry->GetActive());
        EXPECT_EQ(c.cursor, this->entry->GetCursorPos());
        // a second click into the active entry leaves the cursor where it is
        this->entry->OnKeyDown(Right);
        // From 0 the key moves the cursor to 1, from 3 it stays at 3. The next click lands at
        // another x, so a cursor placed by the mouse position would show.
        const int moved = this->entry->GetCursorPos();
        this->Click(0.2f, 0.15f);
        EXPECT_EQ(moved, this->entry->GetCursorPos());
    }
    // the platform layer hands typed text over as 8-bit codes; they reach the entry as they are
    this->entry->SetText("");
    this->Key(zInputEvent::Char, 'h');
    this->Key(zInputEvent::Char, 0xE9);
    this->Frame();
    // The code 0xE9 is stored as one byte and not turned into a two-byte UTF-8 sequence.
    EXPECT_STREQ("h\xe9", this->entry->GetText());
    EXPECT_EQ("actions 0", this->Heard()) << "the entry posts no Char, ButtonDown or KeyDown events";
}

TEST_F(TextEntryTest, ReturnAndEscapeCommitOnlyAfterTheEntryWasDrawn)
{
    this->entry->SetEmptyText("unnamed");
    const int keys[] = {zGuiTextEntry::KeyReturn, zGuiTextEntry::KeyEscape};
    for (int key : keys)
    {
        // The round before left "unnamed" in the entry; it has to be empty again for the empty
        // text to be taken.
        this->entry->SetText("");
        this->entry->SetActive(true);
        // activated in the same frame as the key: the key is not the entry's
        this->Press(key);
        EXPECT_TRUE(this->entry->GetActive()) << key;
        EXPECT_EQ("actions 0", this->Heard()) << key;
        // One drawing after the activation is what makes the same key commit on the next press.
        this->entry->Render();
        this->Press(key);
        EXPECT_FALSE(this->entry->GetActive()) << key;
        EXPECT_STREQ("unnamed", this->entry->GetText()) << "an empty entry takes the empty text";
        EXPECT_EQ("Action actions 1", this->Heard()) << key;
        // Heard reports a running total, and the second key expects 1 as well.
        this->Run("set ::actions 0");
    }
}

TEST_F(TextEntryTest, AClickOutsideOrHidingCommitsButSettingInactiveDoesNot)
{
    this->entry->SetText("name");
    this->entry->SetHideCommand("set ::hidden 1");
    // The variable needs a value before the end of the test reads it, because the hide command
    // that would set it is expected not to run.
    this->Run("set ::hidden 0");

    this->Click(0.3f, 0.15f);
    this->Click(0.8f, 0.8f);
    EXPECT_FALSE(this->entry->GetActive());
    EXPECT_EQ("Action actions 1", this->Heard());

    this->entry->SetActive(true);
    this->entry->SetActive(false);
    // The total is still 1 from the click outside: SetActive(false) gives up the activation
    // without an Action event and without running the command. The counter is not reset in this
    // test, so the commit by Hide below makes it 2.
    EXPECT_EQ("actions 1", this->Heard());

    this->entry->SetActive(true);
    this->entry->Hide();
    EXPECT_FALSE(this->entry->GetActive());
    EXPECT_EQ("Action actions 2", this->Heard());
    EXPECT_EQ("0", this->Run("set ::hidden")) << "hiding an entry does not run its hide command";
    EXPECT_STREQ("name", this->entry->GetText());
}

TEST_F(TextEntryTest, TheCursorBlockSitsOverTheCharacterAtTheCursor)
{
    // entry (0.1, 0.1)..(0.5, 0.2), border (0.005, 0); characters 0.01 wide, 0.025 high
    this->entry->SetText("abcd");
    this->entry->SetActive(true);
    this->entry->OnKeyDown(Home);
    this->entry->OnKeyDown(Right);
    // The block is one character high and centred on the middle of the entry, 0.15, so it reaches
    // 0.0125 up and down.
    const float top = 0.15f - 0.0125f;
    const float bottom = 0.15f + 0.0125f;
    const struct
    {
        int align;
        int cursor;
        // Left edge of the block. Left: 0.105 plus one character, 0.115. Right: three characters
        // lie from the cursor to the end, so 0.495 - 0.03 = 0.465. Center: the inner width 0.39
        // less the text's 0.04 leaves 0.35, half of it goes in front, and one character more gives
        // 0.29.
        float x;
        unsigned int flags;
    } cases[] = {
        {zGuiTextLabel::Left, 1, 0.105f + 0.01f, zFont2::Left | zFont2::VCenter},
        {zGuiTextLabel::Right, 1, 0.495f - 0.03f, zFont2::Right | zFont2::VCenter},
        {zGuiTextLabel::Center, 1, 0.105f + 0.01f + (0.39f - 0.04f) * 0.5f, zFont2::Center | zFont2::VCenter},
        // at the end the block is as wide as a blank
        {zGuiTextLabel::Left, 4, 0.105f + 0.04f, zFont2::Left | zFont2::VCenter},
    };
    for (const auto& c : cases)
    {
        this->entry->SetAlignment(c.align);
        // The cursor stays at 1 from the keys above until this row moves it to the end, so a row
        // with cursor 1 has to stand before it.
        if (4 == c.cursor)
        {
            this->entry->OnKeyDown(End);
        }
        ExpectRect(rectangle(vector2(c.x, top), vector2(c.x + 0.01f, bottom)), this->entry->GetCursorRect(),
                   "align " + std::to_string(c.align));
        this->textGfx->draws.clear();
        EXPECT_TRUE(this->entry->Render());
        ASSERT_EQ(1u, this->textGfx->draws.size());
        EXPECT_EQ("abcd", this->textGfx->draws[0].text);
        EXPECT_EQ(c.flags, this->textGfx->draws[0].flags);
        // The text gets the same inner rectangle for every alignment; the flags alone tell the
        // font where to place it.
        ExpectRect(rectangle(vector2(0.105f, 0.1f), vector2(0.495f, 0.2f)), this->textGfx->draws[0].rect);
    }
}

TEST_F(TextEntryTest, TheCursorBlinksOnGuiTimeOnlyWhileTheEntryBlinks)
{
    EXPECT_FALSE(this->entry->IsCursorVisible()) << "inactive";
    this->entry->SetActive(true);
    this->entry->SetBlinkRate(1.0);
    // At rate 1.0 a blinking cursor is hidden in the first half of each second and shown in the
    // second: 3.4 leaves 0.4, hidden, and 3.6 leaves 0.6, shown. Without blinking it is visible at
    // both times.
    const struct
    {
        bool blinking;
        double time;
        bool visible;
    } cases[] = {
        {false, 0.2, true}, {false, 0.7, true}, {true, 0.2, false}, {true, 0.7, true}, {true, 3.4, false}, {true, 3.6, true},
    };
    for (const auto& c : cases)
    {
        this->entry->SetBlinking(c.blinking, 0.0);
        this->gui->SetTime(c.time);
        EXPECT_EQ(c.visible, this->entry->IsCursorVisible()) << c.blinking << " " << c.time;
    }
}

TEST_F(TextEntryTest, ScriptCommandsReachTheEditedContent)
{
    const std::string self = this->entry->GetFullName().Get();
    auto cmd = [&](const std::string& c) { return this->Run(self + "." + c); };
    EXPECT_EQ("48", cmd("getmaxlength"));
    // The braces make the three words one argument for the script.
    cmd("settext {a long name}");
    EXPECT_EQ("a long name", cmd("gettext"));
    cmd("setmaxlength 5");
    EXPECT_EQ("5", cmd("getmaxlength"));
    EXPECT_EQ("", cmd("gettext")) << "a new length empties the entry";
    cmd("settext abcdefgh");
    // Of the eight characters four fit, since the maximum is 5.
    EXPECT_EQ("abcd", cmd("gettext"));
    cmd("setint 42");
    EXPECT_EQ("42", cmd("getint"));
    EXPECT_EQ("", cmd("getemptytext"));
    cmd("setemptytext none");
    EXPECT_EQ("none", cmd("getemptytext"));
    EXPECT_EQ(":null:", cmd("getcursorbrush"));
    cmd("setcursorbrush cursor");
    EXPECT_EQ("cursor", cmd("getcursorbrush"));
    cmd("setinitialcursorpos left");
    EXPECT_EQ(int(zGuiTextLabel::Left), this->entry->GetInitialCursorPos());
    cmd("setoverstrike true");
    EXPECT_TRUE(this->entry->GetOverstrike());
    cmd("setactive true");
    EXPECT_EQ("true", cmd("getactive"));
    // The content is "42", yet the cursor is at 0, because the activation used the initial
    // position left set above.
    EXPECT_EQ(0, this->entry->GetCursorPos());
}

TEST_F(TextEntryTest, AMaximumLengthBelowOneIsRefusedWithALineAndChangesNothing)
{
    const std::string self = this->entry->GetFullName().Get();
    this->entry->SetText("kept");
    // Zero is the first refused value and -3 stands for the negative ones.
    for (const char* m : {"0", "-3"})
    {
        SCOPED_TRACE(m);
        testenv::CapturingLog log;
        this->ks->SetLogHandler(&log);
        this->Run(self + ".setmaxlength " + m);
        // The handler is a local object, so it has to be taken out before the round ends and
        // destroys it.
        this->ks->SetLogHandler(nullptr);
        EXPECT_TRUE(log.Contains(std::string("zGuiTextEntry entry: maximum length ") + m + " refused, it stays 48"))
            << log.text;
        EXPECT_EQ(48, this->entry->GetMaxLength());
        EXPECT_STREQ("kept", this->entry->GetText());
    }
    // the entry goes on taking typed characters
    this->entry->SetActive(true);
    // Activation put the cursor behind the text, so the character is appended.
    this->entry->OnChar('s');
    EXPECT_STREQ("kepts", this->entry->GetText());
}

TEST_F(TextEntryTest, WrongInputStopsWithTheTexts)
{
    const std::string self = this->entry->GetFullName().Get();
    // The names are case-sensitive: "left" is accepted, "Left" is fatal.
    EXPECT_ENGINE_DEATH(this->Run(self + ".setinitialcursorpos Left"),
                        "zguitextentry.setinitialcursorpos: Invalid string 'Left'");
    // The expected text is the asserted condition itself, so renaming the parameter in the engine
    // source means changing it here too.
    EXPECT_ENGINE_DEATH(this->entry->SetInitialCursorPos(zGuiTextLabel::Center),
                        testenv::AssertionRegex("pos != Center", "gui/zguitextentry.cc"));
    EXPECT_ENGINE_DEATH(this->entry->SetText(nullptr), testenv::AssertionRegex("text", "gui/zguitextentry.cc"));
    EXPECT_ENGINE_DEATH(this->entry->SetEmptyText(nullptr), testenv::AssertionRegex("text", "gui/zguitextentry.cc"));
    // The entry is empty here and Render still stops at the font, while a plain label with an
    // empty text draws without ever looking its font up.
    EXPECT_ENGINE_DEATH(
        {
            this->entry->SetFont("NoSuchFont");
            this->entry->Render();
        },
        "zGuiTextLabel entry: Unknown font 'NoSuchFont'!");
}
