// The command entry: the log's newest lines above a prompt line with the typed command,
// commands run under the entry's own current object, the history, word moves with Control,
// Tab completion of object names, and typed script errors that are logged, not fatal.
#include "widgetskinfixture.h"

#include <cstring>

#include "gui/zguicmdentry.h"
#include "kernel/zlog.h"
#include "support/capturinglog.h"

using namespace guitest;

namespace
{
// Fixture with one focused command entry and a small object tree under /usr/fruit. Type and Keys
// call the entry's handlers directly instead of sending input events, so the tests do not depend
// on mouse position or focus handling.
class CmdEntryTest : public WidgetSkinTest
{
protected:
    void SetUp() override
    {
        this->displayWidth = 256;
        this->displayHeight = 256;
        WidgetSkinTest::SetUp();
        // Two names share the start "ap" and one stands alone under "b", which gives Tab
        // completion both a cycle and a single match.
        for (const char* name : {"/usr/fruit/apple", "/usr/fruit/apricot", "/usr/fruit/banana"})
        {
            this->ks->New("zroot", name);
        }
        this->entry = static_cast<zGuiCmdEntry*>(this->NewInWindow("zguicmdentry", "cmd", this->entryRect));
        this->ShowAt(this->entry, this->entryRect);
        // The prompt line is only there while the entry has the focus, and LastLine depends on it.
        this->entry->OnObtainFocus();
    }

    void Type(const std::string& text)
    {
        for (char c : text)
        {
            // The cast keeps a byte above 127 from arriving as a negative number where char is
            // signed.
            this->entry->OnChar(static_cast<unsigned char>(c));
        }
    }

    void Keys(std::initializer_list<int> keys)
    {
        for (int k : keys)
        {
            this->entry->OnKeyDown(k);
        }
    }

    std::string LastLine()
    {
        // OnFrame comes first so that the lines read afterwards include what was just typed or
        // logged. With no lines at all the result is an empty string, not an access at index -1.
        this->entry->OnFrame();
        const int n = this->entry->GetNumLines();
        return n ? this->entry->GetLine(n - 1) : "";
    }

    const rectangle entryRect = rectangle(vector2(0.05f, 0.05f), vector2(0.95f, 0.95f));
    zGuiCmdEntry* entry = nullptr;
};

constexpr int Return = zGuiCmdEntry::KeyReturn;
constexpr int Up = zGuiCmdEntry::KeyUp;
constexpr int Down = zGuiCmdEntry::KeyDown;
constexpr int Tab = zGuiCmdEntry::KeyTab;
}

TEST_F(CmdEntryTest, ThePromptLineFollowsTheNewestLogLines)
{
    LogPrintf("first line\n");
    LogPrintf("second line\n");
    this->Type("echo");
    // The cursor stands at 4 after typing "echo"; two steps left put it at 2, so the prompt shows
    // the cursor bar as "ec|ho".
    this->Keys({zGuiCmdEntry::KeyLeft, zGuiCmdEntry::KeyLeft});
    const std::string prompt = this->LastLine();
    EXPECT_EQ(std::string(this->entry->GetCwd()->GetFullName().Get()) + "> ec|ho", prompt);
    const int n = this->entry->GetNumLines();
    // The prompt is the last line, so the log lines lie at n - 2 and n - 3. The assertion keeps
    // those indices from going below 0.
    ASSERT_GE(n, 3);
    EXPECT_EQ("second line", std::string(this->entry->GetLine(n - 2)));
    EXPECT_EQ("first line", std::string(this->entry->GetLine(n - 3)));
    EXPECT_LE(n, this->entry->GetNumVisibleLines()) << "only what fits is shown";

    this->entry->OnLoseFocus();
    // With the prompt gone, the newest log line moves up to the last place.
    EXPECT_EQ("second line", this->LastLine()) << "no prompt without the focus";
}

TEST_F(CmdEntryTest, ReturnRunsTheCommandUnderTheEntrysObjectAndRemembersIt)
{
    // The part in brackets runs first and calls getname on the current object, so the variable
    // records which object the command ran under.
    this->Type("set ::ran [.getname]");
    this->Keys({Return});
    EXPECT_STREQ("", this->entry->GetCommand());
    EXPECT_EQ(0, this->entry->GetCursorPos());

    // selecting another object moves the command line there, not the kernel
    zRoot* before = this->ks->GetCwd();
    this->Type("sel /usr/fruit");
    this->Keys({Return});
    EXPECT_EQ(before, this->ks->GetCwd());
    EXPECT_EQ(this->ks->Lookup("/usr/fruit"), this->entry->GetCwd());
    EXPECT_EQ("/usr/fruit> |", this->LastLine());
    this->Type("set ::ran [.getname]");
    this->Keys({Return});
    // "fruit" can only come from /usr/fruit, so the line typed after sel did run under the newly
    // selected object.
    EXPECT_EQ("fruit", this->Run("set ::ran"));

    // a typed script error is logged and the line goes on working
    this->Type("nosuchcommand 1 2");
    this->Keys({Return});
    this->Keys({Return});  // an empty line runs but is not remembered
    // Four lines are kept: set, sel, set again and the failing one. A repeated line with another
    // between is stored anew, and a failing command is remembered too. Index 3 is the newest.
    EXPECT_EQ(4, this->entry->GetNumHistory());
    EXPECT_STREQ("nosuchcommand 1 2", this->entry->GetHistory(3));

    // By history index the walk goes 3, 2, 3, 3, 2, 1, 0, 0: the first Up gives the newest entry,
    // and both ends hold without wrapping or clearing the line.
    const struct
    {
        int key;
        const char* command;
    } walk[] = {
        {Up, "nosuchcommand 1 2"}, {Up, "set ::ran [.getname]"}, {Down, "nosuchcommand 1 2"},
        {Down, "nosuchcommand 1 2"}, {Up, "set ::ran [.getname]"}, {Up, "sel /usr/fruit"},
        {Up, "set ::ran [.getname]"}, {Up, "set ::ran [.getname]"},
    };
    for (const auto& w : walk)
    {
        this->Keys({w.key});
        EXPECT_STREQ(w.command, this->entry->GetCommand());
        EXPECT_EQ(int(std::strlen(w.command)), this->entry->GetCursorPos()) << "the cursor at the end";
    }
    const bool overstrike = this->entry->GetOverstrike();
    this->Keys({Down});
    EXPECT_EQ(overstrike, this->entry->GetOverstrike()) << "Down only walks the history";
    this->Keys({zGuiCmdEntry::KeyInsert});
    EXPECT_NE(overstrike, this->entry->GetOverstrike());
}

TEST_F(CmdEntryTest, TabCyclesThroughTheMatchingChildNames)
{
    const struct
    {
        const char* typed;
        std::vector<std::string> completions;
    } cases[] = {
        {"sel /usr/fruit/ap", {"sel /usr/fruit/apple", "sel /usr/fruit/apricot", "sel /usr/fruit/apple"}},
        {"sel /usr/fruit/b", {"sel /usr/fruit/banana", "sel /usr/fruit/banana"}},
        {"sel /usr/fruit/x", {"sel /usr/fruit/x"}},
    };
    for (const auto& c : cases)
    {
        // Backspace removes what is left of the cursor, so the cursor goes to the end first;
        // otherwise the loop would stop at 0 with text remaining.
        this->Keys({zGuiCmdEntry::KeyEnd});
        while (this->entry->GetCursorPos() > 0)
        {
            this->Keys({zGuiCmdEntry::KeyBackspace});
        }
        this->Type(c.typed);
        for (const std::string& expected : c.completions)
        {
            this->Keys({Tab});
            EXPECT_EQ(expected, this->entry->GetCommand()) << c.typed;
        }
    }
    // after selecting the folder, bare names complete below it
    this->Keys({zGuiCmdEntry::KeyHome});
    while (*this->entry->GetCommand())
    {
        this->Keys({zGuiCmdEntry::KeyDelete});
    }
    this->Type("sel /usr/fruit");
    this->Keys({Return});
    this->Type("ba");
    this->Keys({Tab});
    EXPECT_STREQ("banana", this->entry->GetCommand());
}

TEST_F(CmdEntryTest, ControlMakesTheArrowsMoveByWords)
{
    // The words start at 0, 4 and 9, with two spaces before the last, and the cursor begins at 14.
    // Word moves land on these starts in both directions and skip the double space as one gap.
    this->Type("one two  three");
    const struct
    {
        bool ctrl;
        int key;
        int cursor;
    } steps[] = {
        {true, zGuiCmdEntry::KeyLeft, 9}, {true, zGuiCmdEntry::KeyLeft, 4}, {true, zGuiCmdEntry::KeyLeft, 0},
        {true, zGuiCmdEntry::KeyRight, 4}, {true, zGuiCmdEntry::KeyRight, 9}, {false, zGuiCmdEntry::KeyLeft, 8},
        {false, zGuiCmdEntry::KeyRight, 9},
    };
    for (const auto& s : steps)
    {
        if (s.ctrl)
        {
            // The entry remembers Control between calls, so the arrow that follows is taken as a
            // word move until the key-up arrives.
            this->entry->OnKeyDown(zGuiCmdEntry::KeyCtrl);
        }
        else
        {
            this->entry->OnKeyUp(zGuiCmdEntry::KeyCtrl);
        }
        this->entry->OnKeyDown(s.key);
        EXPECT_EQ(s.cursor, this->entry->GetCursorPos()) << s.ctrl << " " << s.key;
    }
}

TEST_F(CmdEntryTest, ACommandThatDeletesTheCurrentObjectLeavesTheLineAtTheRoot)
{
    this->Type("sel /usr/fruit/apple");
    this->Keys({Return});
    // Asserted because the deletion below tests nothing unless apple really is the entry's current
    // object.
    ASSERT_EQ(this->ks->Lookup("/usr/fruit/apple"), this->entry->GetCwd());

    testenv::CapturingLog log;
    // The handler is a local object, so it has to be taken out again before the test ends. That
    // happens right after the command, which also limits the captured text to what the command
    // logged.
    this->ks->SetLogHandler(&log);
    this->Type("delete /usr/fruit/apple");
    this->Keys({Return});
    this->ks->SetLogHandler(nullptr);
    EXPECT_EQ(nullptr, this->ks->Lookup("/usr/fruit/apple"));
    EXPECT_EQ(this->ks->GetRoot(), this->entry->GetCwd());
    EXPECT_TRUE(log.Contains("zGuiCmdEntry cmd: the current object was deleted, commands run under '/' now"))
        << log.text;
    EXPECT_EQ("/> |", this->LastLine());

    // the line goes on working from there
    this->Type("sel usr/fruit");
    this->Keys({Return});
    EXPECT_EQ(this->ks->Lookup("/usr/fruit"), this->entry->GetCwd());
}
