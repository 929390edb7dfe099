/*
 * Feeds the console made-up input events and reads back its edit line, the log and the texts it
 * draws, with no window or device. Key presses and characters go straight to HandleEvent in the
 * editing tests, while two tests send them through the input server's event list to check which
 * ones the console claims. Rendering ends in a graphics server that stores the texts, so Rendered
 * gives one frame as a list of strings. SetUp opens the console, and tests of the closed state
 * close it first.
 */
#include "misc/zconserver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane2/script/scriptfixture.h"
#include "gfx2/zdisplaymode2.h"
#include "gfx2/zgfxserver2.h"
#include "input/zinputevent.h"
#include "input/zinputserver.h"
#include "kernel/zenv.h"
#include "kernel/zloghandler.h"
#include "kernel/zmodule.h"
#include "util/zlinebuffer.h"

namespace
{
// A graphics server without a device that keeps the texts it is given; its display is 160
// pixels high, which makes ten rows of text.
class TextGfxServer : public zGfxServer2
{
public:
    // One recorded DrawText call with its arguments.
    struct Text
    {
        std::string text;
        vector4 color;
        rectangle rect;
        unsigned int flags;
        bool immediate;
    };

    // The render tests depend on this height: with ten rows, each row takes 0.1 of the screen
    // height.
    TextGfxServer() { this->mode.SetHeight(160); }
    const zDisplayMode2& GetDisplayMode() const override { return this->mode; }
    void DrawText(const char* text, const vector4& color, const rectangle& rect, unsigned int flags,
                  bool immediate) override
    {
        // The text is copied into a string, so the record does not depend on how long the caller's
        // buffer lives.
        this->texts.push_back({text, color, rect, flags, immediate});
    }

    zDisplayMode2 mode;
    std::vector<Text> texts;
};
}

z_implement_class(ztextgfxserver, TextGfxServer, "zgfxserver2", nullptr)

namespace
{
// A Tcl kernel with the console, the input server and the text-keeping graphics server.
class ConServerTest : public scripttest::ScriptTest
{
protected:
    void SetUp() override
    {
        scripttest::ScriptTest::SetUp();
        this->ks->AddModule("ztextgfxserver", ztextgfxserver_init, ztextgfxserver_new);
        this->gfx = static_cast<TextGfxServer*>(this->ks->New("ztextgfxserver", "/sys/servers/gfx"));
        this->input = static_cast<zInputServer*>(this->ks->New("zinputserver", "/sys/servers/input"));
        this->con = static_cast<zConServer*>(this->ks->New("zconserver", "/sys/servers/console"));
        // HandleEvent, HandleInput and Render are tested mostly on an open console; a closed one
        // leaves the input events alone.
        this->con->Open();
    }

    // offers one event; whether the console took it
    bool Event(int type, int index)
    {
        zInputEvent e;
        e.SetType(type);
        e.SetIndex(index);
        return this->con->HandleEvent(&e);
    }
    // Two sets of names meet here: zInputEvent::KeyDown and KeyUp are the press and the release,
    // while zConServer::KeyDown and KeyUp are the arrow keys.
    void Key(int key)
    {
        this->Event(zInputEvent::KeyDown, key);
        this->Event(zInputEvent::KeyUp, key);
    }
    void CtrlKey(int key)
    {
        // Ctrl goes down before the key and up after it, so the console sees the key while Ctrl is
        // held, and plain keys that follow are not taken for Ctrl keys.
        this->Event(zInputEvent::KeyDown, zConServer::KeyCtrl);
        this->Key(key);
        this->Event(zInputEvent::KeyUp, zConServer::KeyCtrl);
    }
    void Type(const std::string& text)
    {
        for (char c : text)
        {
            // A Char event carries the character code as its index. The cast keeps codes above 127
            // from turning negative where char is signed.
            this->Event(zInputEvent::Char, static_cast<unsigned char>(c));
        }
    }
    // types a line and presses Return; the log written meanwhile
    std::string Enter(const std::string& text)
    {
        // The line runs while the Return key is being handled, so the log is complete when the
        // lambda ends. With an empty text this just presses Return on whatever the edit line
        // already holds.
        return scripttest::CaptureOutput([&] {
            this->Type(text);
            this->Key(zConServer::KeyReturn);
        });
    }
    std::string Line() const { return this->con->GetEditLine(); }
    // the newest lines of the log's line buffer, newest first
    std::vector<std::string> NewestLogLines(int num) const
    {
        // num must not exceed 8, the room for the pointers GetLines fills in.
        const char* lines[8];
        const int n = this->ks->GetLogHandler()->GetLineBuffer()->GetLines(lines, num);
        // Copied into strings because the pointers refer to the log's own buffer, which later
        // output can change.
        return std::vector<std::string>(lines, lines + n);
    }
    // the texts drawn by one Render
    std::vector<std::string> Rendered()
    {
        // Cleared first, so the list holds one frame. It stays filled afterwards, and tests read
        // colours and rectangles from it.
        this->gfx->texts.clear();
        this->con->Render();
        std::vector<std::string> texts;
        for (const TextGfxServer::Text& t : this->gfx->texts)
        {
            texts.push_back(t.text);
        }
        return texts;
    }

    TextGfxServer* gfx = nullptr;
    zInputServer* input = nullptr;
    zConServer* con = nullptr;
};
}

TEST_F(ConServerTest, TheConsoleIsASingletonWithBothDisplaysClosedAtFirst)
{
    // SetUp opened the console, so it is closed again before its state is checked.
    this->Run("/sys/servers/console.close");
    EXPECT_EQ(this->con, zConServer::Instance());
    EXPECT_FALSE(this->con->IsOpen());
    EXPECT_FALSE(this->con->IsWatching());
    this->Run("/sys/servers/console.toggle");
    EXPECT_TRUE(this->con->IsOpen());
    this->Run("/sys/servers/console.toggle");
    EXPECT_FALSE(this->con->IsOpen());
    this->Run("/sys/servers/console.open");
    EXPECT_TRUE(this->con->IsOpen());
}

TEST_F(ConServerTest, ATypedLineRunsAndItsPromptAndResultGoToTheLog)
{
    const std::string log = this->Enter("expr {6 * 7}");
    EXPECT_EQ("/> expr {6 * 7}\n42\n", log);
    // The line buffer holds the same two lines as the log, without their newlines and in reverse
    // order.
    EXPECT_EQ((std::vector<std::string>{"42", "/> expr {6 * 7}"}), this->NewestLogLines(2));
    EXPECT_EQ("", this->Line());
    EXPECT_EQ(0, this->con->GetCursorPos());
    EXPECT_EQ(0, this->con->GetScrollOffset());
}

TEST_F(ConServerTest, AnEmptyLineWritesOnlyThePromptAndIsNotKept)
{
    EXPECT_EQ("/> \n", this->Enter(""));
    // An arrow up recalls nothing, which shows that the empty line did not enter the history.
    this->Key(zConServer::KeyUp);
    EXPECT_EQ("", this->Line());
}

TEST_F(ConServerTest, AScriptErrorIsLoggedAndTheProgramGoesOn)
{
    const std::string log = this->Enter("nosuchcommand");
    EXPECT_NE(std::string::npos, log.find("*** Tcl error")) << log;
    // The console survives a failing line without leaving the script server's own fail-on-error
    // setting switched off.
    EXPECT_TRUE(this->tcl->GetFailOnError());
    EXPECT_EQ("/> set a 5\n5\n", this->Enter("set a 5"));
}

TEST_F(ConServerTest, TheHistoryIsRecalledOlderAndNewer)
{
    this->Enter("set a 1");
    this->Enter("set b 2");
    // With "set a 1" and "set b 2" entered, going up stops at the oldest line and going down past
    // the newest gives an empty line. Further presses at either end change nothing.
    const struct
    {
        int key;
        const char* line;
    } steps[] = {
        {zConServer::KeyUp, "set b 2"},   {zConServer::KeyUp, "set a 1"},  {zConServer::KeyUp, "set a 1"},
        {zConServer::KeyDown, "set b 2"}, {zConServer::KeyDown, ""},       {zConServer::KeyDown, ""},
    };
    for (const auto& step : steps)
    {
        this->Key(step.key);
        EXPECT_EQ(step.line, this->Line());
        // A recalled line puts the cursor at its end: 7 for "set b 2", 0 for the empty line.
        EXPECT_EQ(int(strlen(step.line)), this->con->GetCursorPos());
    }
}

TEST_F(ConServerTest, TheCursorStopsAtBothEndsAndDeletionsThereChangeNothing)
{
    this->Type("abc");
    // The cursor stands at 3, behind the last character, so there is nothing to delete.
    this->Key(zConServer::KeyDelete);
    EXPECT_EQ("abc", this->Line());
    this->Key(zConServer::KeyRight);
    EXPECT_EQ(3, this->con->GetCursorPos());
    this->Key(zConServer::KeyHome);
    this->Key(zConServer::KeyBackspace);
    this->Key(zConServer::KeyLeft);
    EXPECT_EQ("abc", this->Line());
    EXPECT_EQ(0, this->con->GetCursorPos());
    // At position 0 Delete removes the "a" under the cursor; at the end of "bc" Backspace then
    // removes the "c" before it.
    this->Key(zConServer::KeyDelete);
    EXPECT_EQ("bc", this->Line());
    this->Key(zConServer::KeyEnd);
    this->Key(zConServer::KeyBackspace);
    EXPECT_EQ("b", this->Line());
}

TEST_F(ConServerTest, InsertModeShiftsTheRestAndOverstrikeReplaces)
{
    this->Type("acd");
    // Two steps left move the cursor from 3 to 1, so "b" lands between "a" and "c" and leaves the
    // cursor at 2.
    this->Key(zConServer::KeyLeft);
    this->Key(zConServer::KeyLeft);
    this->Type("b");
    EXPECT_EQ("abcd", this->Line());
    this->Key(zConServer::KeyInsert);
    EXPECT_TRUE(this->con->GetOverstrike());
    // X and Y replace "c" and "d". The cursor is then at the end, where overstrike has nothing to
    // replace and appends.
    this->Type("XY");
    EXPECT_EQ("abXY", this->Line());
    this->Type("ZW");
    EXPECT_EQ("abXYZW", this->Line());
}

TEST_F(ConServerTest, ControlMovesTheCursorByWords)
{
    this->Type("one two three");
    // The words start at 0, 4 and 8 and the cursor at 13. Moving left stops at the start of a
    // word, and moving right goes to the start of the next one.
    this->CtrlKey(zConServer::KeyLeft);
    EXPECT_EQ(8, this->con->GetCursorPos());
    this->CtrlKey(zConServer::KeyLeft);
    EXPECT_EQ(4, this->con->GetCursorPos());
    this->CtrlKey(zConServer::KeyRight);
    EXPECT_EQ(8, this->con->GetCursorPos());
}

TEST_F(ConServerTest, TheEditLineNeverHoldsMoreThan511Characters)
{
    this->Type(std::string(600, 'x'));
    EXPECT_EQ(511u, this->Line().size());
    // A full line still accepts a character at the front, and its length stays at the limit.
    this->Key(zConServer::KeyHome);
    this->Type("y");
    EXPECT_EQ(511u, this->Line().size());
    EXPECT_EQ('y', this->Line()[0]);
}

TEST_F(ConServerTest, TabCompletesCommandsAndChildNamesAndCyclesThroughThem)
{
    this->Type("/sys/servers/ti");
    this->Key(zConServer::KeyTab);
    EXPECT_EQ("/sys/servers/time", this->Line());
    // After a dot the completion offers commands of the object instead of child names.
    this->Type(".getti");
    this->Key(zConServer::KeyTab);
    EXPECT_EQ("/sys/servers/time.gettime", this->Line());

    // Types nothing, but Return runs the completed line and leaves an empty one for the next case.
    this->Enter("");
    // The path follows a bracket, so the completion has to work on the last word and keep the text
    // before it.
    this->Type("puts [/sys/servers/con");
    this->Key(zConServer::KeyTab);
    EXPECT_EQ("puts [/sys/servers/console", this->Line());
    this->Type(".");
    std::vector<std::string> seen;
    for (int i = 0; i < 6; i++)
    {
        // Each further Tab replaces the previous proposal instead of adding to it.
        this->Key(zConServer::KeyTab);
        seen.push_back(this->Line());
    }
    EXPECT_EQ("puts [/sys/servers/console.open", seen[0]);
    EXPECT_EQ("puts [/sys/servers/console.close", seen[1]);
    // the cycle comes round again after the console's five commands and those of zroot
    EXPECT_NE(seen[0], seen[5]);

    // a prefix nothing starts with stays as it is
    this->Enter("");
    this->Type("/sys/qq");
    this->Key(zConServer::KeyTab);
    EXPECT_EQ("/sys/qq", this->Line());
}

TEST_F(ConServerTest, TheConsoleTakesTheEventsOfItsKeysOnly)
{
    // The type counts as well as the index. Tab is reported as not taken even though the console
    // completes on it.
    struct Row
    {
        int type;
        int index;
        bool taken;
    } rows[] = {
        {zInputEvent::KeyDown, 30, true},                      // a letter
        {zInputEvent::KeyUp, 30, true},
        {zInputEvent::KeyDown, 29, true},                      // a digit
        {zInputEvent::KeyDown, zConServer::KeyLeft, true},
        {zInputEvent::KeyDown, 3, false},                      // "esc"
        {zInputEvent::KeyDown, zConServer::KeyTab, false},
        {zInputEvent::KeyDown, 84, false},                     // a function key
        {zInputEvent::Char, 'a', true},
        {zInputEvent::Char, 13, false},
        {zInputEvent::ButtonDown, 0, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.type) + "/" + std::to_string(row.index));
        EXPECT_EQ(row.taken, this->Event(row.type, row.index));
    }
}

TEST_F(ConServerTest, TheInputServersEventsAreMarkedWhileTheConsoleIsOpen)
{
    const int keys[] = {30, 3, zConServer::KeyUp};
    for (int key : keys)
    {
        zInputEvent* e = this->input->NewEvent();
        e->SetType(zInputEvent::KeyDown);
        e->SetIndex(key);
        this->input->LinkEvent(e);
    }
    // Events are marked, not removed, so the whole list can still be walked afterwards. Key 3 is
    // the one left for others.
    this->con->HandleInput();
    std::vector<bool> consumed;
    for (zInputEvent* e = this->input->FirstEvent(); e; e = this->input->NextEvent(e))
    {
        consumed.push_back(e->IsConsumed());
    }
    EXPECT_EQ((std::vector<bool>{true, false, true}), consumed);

    // Emptied so that FirstEvent below returns the new event and not an already marked one.
    this->input->FlushEvents();
    this->con->Close();
    zInputEvent* e = this->input->NewEvent();
    e->SetType(zInputEvent::KeyDown);
    e->SetIndex(30);
    this->input->LinkEvent(e);
    this->con->HandleInput();
    EXPECT_FALSE(this->input->FirstEvent()->IsConsumed());
    this->input->FlushEvents();
}

TEST_F(ConServerTest, AKeyTheOpenConsoleTakesFiresNoBindingInTheInputFrame)
{
    this->input->BeginMap();
    ASSERT_TRUE(this->input->Map("keyb0:up.down", "look"));
    this->input->EndMap();
    auto frameWithUpKey = [this] {
        zInputEvent* e = this->input->NewEvent();
        e->SetType(zInputEvent::KeyDown);
        // The mapping names keyb0, so the event has to come from the keyboard device to match it.
        e->SetDeviceId(zInputEvent::Keyboard);
        e->SetIndex(zConServer::KeyUp);
        this->input->LinkEvent(e);
        // HandleInput is not called here: the input server's Trigger has to let the open console
        // claim its events before bindings are matched.
        this->input->Trigger();
        this->input->FlushEvents();
        const bool fired = this->input->GetButton("look");
        this->input->Trigger();  // a frame without events releases the key's edge
        return fired;
    };
    EXPECT_FALSE(frameWithUpKey());
    this->con->Close();
    EXPECT_TRUE(frameWithUpKey());
}

TEST_F(ConServerTest, TheConsoleShowsTheNewestLogLinesAndThePromptWithTheCursor)
{
    scripttest::CaptureOutput([&] {
        for (int i = 0; i < 20; i++)
        {
            LogPrintf("line %d\n", i);
        }
    });
    // One step left from the end puts the cursor between "a" and "b", where the drawn line shows a
    // bar.
    this->Type("ab");
    this->Key(zConServer::KeyLeft);
    const std::vector<std::string> texts = this->Rendered();
    // ten rows: seven log lines, oldest first, then the input line
    ASSERT_EQ(8u, texts.size());
    EXPECT_EQ("line 13\n", texts[0]);
    EXPECT_EQ("line 19\n", texts[6]);
    EXPECT_EQ("/> a|b\n", texts[7]);
    const TextGfxServer::Text& first = this->gfx->texts[0];
    EXPECT_EQ(10u, first.flags);
    EXPECT_FALSE(first.immediate);
    EXPECT_FLOAT_EQ(0.9f, first.color.y);
    EXPECT_FLOAT_EQ(0.1f, this->gfx->texts[1].rect.lo.y);
    EXPECT_FLOAT_EQ(1.0f, this->gfx->texts[1].rect.hi.x);
}

TEST_F(ConServerTest, ControlUpAndDownScrollTheLogViewWithinItsEnds)
{
    scripttest::CaptureOutput([&] {
        for (int i = 0; i < 20; i++)
        {
            LogPrintf("line %d\n", i);
        }
    });
    // The temporary vector lives until the end of the statement, which is enough because just the
    // count is kept.
    const int total = this->ks->GetLogHandler()->GetLineBuffer()->GetLines(
        std::vector<const char*>(512).data(), 512);
    this->CtrlKey(zConServer::KeyUp);
    EXPECT_EQ("line 12\n", this->Rendered()[0]);
    for (int i = 0; i < 600; i++)
    {
        this->CtrlKey(zConServer::KeyUp);
    }
    std::vector<std::string> texts = this->Rendered();
    // the oldest line is at the top and stays there
    const char* lines[512];
    const int c = this->ks->GetLogHandler()->GetLineBuffer()->GetLines(lines, 512);
    EXPECT_EQ(total, c);
    // GetLines returns the newest line first, so the oldest is at the last index.
    EXPECT_EQ(std::string(lines[c - 1]) + "\n", texts[0]);
    this->CtrlKey(zConServer::KeyUp);
    EXPECT_EQ(texts, this->Rendered());
    for (int i = 0; i < 600; i++)
    {
        this->CtrlKey(zConServer::KeyDown);
    }
    EXPECT_EQ("line 13\n", this->Rendered()[0]);
    // The offset has to stop at the oldest line and not merely look stopped. Up was pressed 602
    // times and down 600 times, so a counter without a limit would still be at 2 here.
    EXPECT_EQ(0, this->con->GetScrollOffset());
}

TEST_F(ConServerTest, TheWatchersListTheMatchingValuesWhileTheConsoleIsClosed)
{
    static_cast<zEnv*>(this->ks->New("zenv", "/sys/var/fps"))->SetF(59.5f);
    static_cast<zEnv*>(this->ks->New("zenv", "/sys/var/frames"))->SetI(120);
    static_cast<zEnv*>(this->ks->New("zenv", "/sys/var/vsync"))->SetB(true);
    // A plain zroot sits among the variables as an entry that holds no value.
    this->ks->New("zroot", "/sys/var/notavalue");
    this->Run("/sys/servers/console.watch f*");
    // Watching is already on, but the open console draws the log and the prompt instead of the
    // list.
    EXPECT_NE(std::vector<std::string>({"fps: 59.500000\n", "frames: 120\n"}), this->Rendered());
    this->con->Close();
    EXPECT_EQ((std::vector<std::string>{"fps: 59.500000\n", "frames: 120\n"}), this->Rendered());
    EXPECT_FLOAT_EQ(0.43f, this->gfx->texts[0].color.x);
    this->Run("/sys/servers/console.watch *");
    const std::vector<std::string> all = this->Rendered();
    // The list is not sorted by name: this variable comes before fps and frames. A value whose
    // type has no text form is still listed.
    EXPECT_EQ("mem_highwatersize: <unknown data type>\n", all[0]);
    EXPECT_EQ("vsync: true\n", all.back());
    this->Run("/sys/servers/console.unwatch");
    EXPECT_TRUE(this->Rendered().empty());
}
