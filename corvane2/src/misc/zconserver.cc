/*
 * Draws a text console or a list of watched environment values over the picture and runs the
 * script commands typed into it. HandleInput passes input events to the edit line while the
 * console is open; Return sends the line through Execute to the script server and the log, and
 * RenderConsole shows the log's line buffer with the edit line below it. Entered lines go to a
 * history buffer that the up and down keys step through, and Tab replaces the word before the
 * cursor with candidates from the object tree. Key handling changes the scroll offset, and drawing
 * brings it back into range.
 */
#include "misc/zconserver.h"

#include <cstring>

#include "gfx2/zgfxserver2.h"
#include "input/zinputevent.h"
#include "input/zinputserver.h"
#include "kernel/zassert.h"
#include "kernel/zclass.h"
#include "kernel/zcmdproto.h"
#include "kernel/zenv.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/zloghandler.h"
#include "kernel/zmodule.h"
#include "mathlib/rectangle.h"
#include "mathlib/vector4.h"
#include "script/zscriptserver.h"
#include "util/zhashlist.h"

void zconserver_initcmds(zClass* cl);
z_implement_class(zconserver, zConServer, "zroot", zconserver_initcmds)

zConServer* zConServer::Singleton = nullptr;

namespace
{
const unsigned int TextFlags = 10;  // left (8) and top (2)
// Longest text DrawRow passes on, not counting the newline it appends.
const int MaxTextLength = 1020;
// where a name to complete begins: after a blank, an opening bracket, brace or quote, or a semicolon
const char* const WordSeparators = " \t[{\";";
}

zConServer::zConServer() :
    inputServer("/sys/servers/input"),
    scriptServer("/sys/servers/script"),
    envClass(nullptr),
    consoleOpen(false),
    watchersOpen(false),
    historyCursor(0),
    ctrlDown(false),
    scrollOffset(0),
    editLine(EditLineSize),
    completing(false)
{
    // One console server may exist at a time; the destructor clears the pointer so that a later
    // one can be made.
    z_assert(0 == Singleton);
    Singleton = this;
    // Looked up once here because RenderWatchers tests children against it at every draw. The zenv
    // class must therefore be known to the kernel before a console server is created.
    this->envClass = zKernelServer::Instance()->FindClass("zenv");
    z_assert(this->envClass);
}

zConServer::~zConServer()
{
    z_assert(Singleton);
    Singleton = nullptr;
}

//------------------------------------------------------------------------------
//  Displays
//------------------------------------------------------------------------------
void zConServer::Open()
{
    this->consoleOpen = true;
}

void zConServer::Close()
{
    this->consoleOpen = false;
}

void zConServer::Toggle()
{
    this->consoleOpen = !this->consoleOpen;
}

// Replaces any earlier pattern. The list shows only while the console is closed, since Render
// gives the console precedence.
void zConServer::Watch(const char* pattern)
{
    this->watchersOpen = true;
    this->watchPattern = pattern;
}

void zConServer::Unwatch()
{
    this->watchersOpen = false;
}

//------------------------------------------------------------------------------
//  Input
//------------------------------------------------------------------------------
bool zConServer::IsConsoleKey(int key)
{
    // Keys the console claims on press and release, whether or not HandleKeyDown has an action for
    // them. The test from KeyEnd to KeyDown depends on the order of the key codes, so renumbering
    // them changes the set.
    return (KeyBackspace == key) || (KeyReturn == key) || (KeyShift == key) || (KeyCtrl == key) ||
           (KeySpace == key) || ((key >= KeyEnd) && (key <= KeyDown)) || (KeyInsert == key) ||
           (KeyDelete == key) || ((key >= 29) && (key <= 64)) || ((key >= 68) && (key <= 83));
}

void zConServer::HandleInput()
{
    // A closed console leaves the events unmarked for their other readers.
    if (!this->consoleOpen)
    {
        return;
    }
    zInputServer* input = this->inputServer.check();
    if (!input)
    {
        return;
    }
    for (zInputEvent* e = input->FirstEvent(); e; e = input->NextEvent(e))
    {
        if (this->HandleEvent(e))
        {
            // The event stays in the list and keeps its other flags; readers have to look at the
            // Consumed flag themselves.
            e->SetFlags(e->GetFlags() | zInputEvent::Consumed);
        }
    }
}

// Returns true when the console claims the event. Text arrives as Char events and editing keys as
// KeyDown events, so a letter key's press is claimed without inserting anything.
bool zConServer::HandleEvent(zInputEvent* event)
{
    z_assert(event);
    const int index = event->GetIndex();
    switch (event->GetType())
    {
    // Codes below 32 are control characters and are refused, so a Return that also arrives as
    // character 13 does not end up in the line, while 65 inserts an 'A'.
    case zInputEvent::Char:
        // one byte per character in the line
        if ((index > 31) && (index < 256))
        {
            // The word has changed, so the next Tab must gather fresh candidates instead of
            // stepping through the old ones.
            this->completing = false;
            this->editLine.InsertChar(static_cast<char>(index));
            return true;
        }
        return false;
    case zInputEvent::KeyUp:
        if (KeyCtrl == index)
        {
            this->ctrlDown = false;
        }
        // The release is claimed like the press, so other readers do not see one half of the pair
        // unclaimed.
        return IsConsoleKey(index);
    case zInputEvent::KeyDown:
        // Tested before the code that clears the completing flag, since repeated Tabs have to step
        // on through the same candidates.
        if (KeyTab == index)
        {
            // completion, but the tab key stays the input mapping's as well
            this->Complete();
            return false;
        }
        if (!IsConsoleKey(index))
        {
            return false;
        }
        // Shift and Ctrl alone do not touch the line, so a completion in progress survives them;
        // any other console key ends it.
        if ((KeyShift != index) && (KeyCtrl != index))
        {
            this->completing = false;
        }
        this->HandleKeyDown(index);
        return true;
    default:
        return false;
    }
}

void zConServer::HandleKeyDown(int key)
{
    switch (key)
    {
    case KeyBackspace:
        this->editLine.Backspace();
        break;
    case KeyReturn:
        this->Execute();
        break;
    case KeyCtrl:
        this->ctrlDown = true;
        break;
    case KeyEnd:
        this->editLine.CursorEnd();
        break;
    case KeyHome:
        this->editLine.CursorHome();
        break;
    case KeyLeft:
        if (this->ctrlDown)
        {
            this->editLine.CursorWordLeft();
        }
        else
        {
            this->editLine.CursorLeft();
        }
        break;
    case KeyUp:
        if (this->ctrlDown)
        {
            // No upper limit is applied here because the number of log lines is known only when
            // drawing; RenderConsole cuts the offset back.
            this->scrollOffset++;
        }
        else
        {
            this->HistoryOlder();
        }
        break;
    case KeyRight:
        if (this->ctrlDown)
        {
            this->editLine.CursorWordRight();
        }
        else
        {
            this->editLine.CursorRight();
        }
        break;
    case KeyDown:
        if (this->ctrlDown)
        {
            // below 0 the view would be empty until the next draw put it right
            if (this->scrollOffset > 0)
            {
                this->scrollOffset--;
            }
        }
        else
        {
            this->HistoryNewer();
        }
        break;
    case KeyInsert:
        this->editLine.ToggleOverstrike();
        break;
    case KeyDelete:
        this->editLine.Delete();
        break;
    default:
        // a key of the console's set without an action of its own (letters come as chars)
        break;
    }
}

//------------------------------------------------------------------------------
//  The command line
//------------------------------------------------------------------------------
void zConServer::Execute()
{
    // Zero stands for the head line of the history, so the next step back starts again from the
    // newest entry.
    this->historyCursor = 0;
    const zString line = this->editLine.GetContent();
    // An empty line is neither stored nor run, but it is still logged with the prompt, as in a
    // shell.
    if (!line.IsEmpty())
    {
        this->history.Put(line.Get());
        // The newline ends the entry, so the next command gets a line of its own.
        this->history.Put("\n");
    }
    zScriptServer* script = this->scriptServer.check();
    // Without a script server the line is still logged and stored, only not run.
    const zString prompt = script ? script->Prompt() : zString("");
    LogPrintf("%s%s\n", prompt.Get(), line.Get());
    if (!line.IsEmpty() && script)
    {
        // a typed command's error is logged; it must not end the program
        const bool failOnError = script->GetFailOnError();
        script->SetFailOnError(false);
        zString result;
        script->Run(line.Get(), result);
        // The setting belongs to the shared script server, so the value found before the command
        // is put back for its other users.
        script->SetFailOnError(failOnError);
        if (!result.IsEmpty())
        {
            LogPrintf("%s\n", result.Get());
        }
    }
    this->editLine.Set("");
    // Back to the newest log lines, so the command's output is in view.
    this->scrollOffset = 0;
}

const char* zConServer::HistoryLine(int& back) const
{
    int k = this->history.GetHeadLine();
    int steps = 0;
    while (steps < back)
    {
        if (k == this->history.GetTailLine())
        {
            break;
        }
        // The lines form a ring, so the one before index 0 is the last index.
        k = (0 == k) ? (zLineBuffer::Z_NUM_LINES - 1) : (k - 1);
        steps++;
    }
    back = steps;
    return this->history.GetLine(k);
}

// Steps the cursor first and takes the step back if the history is too short. With two older lines
// and the cursor at 2, it asks for 3, gets 2, returns to 2 and shows the oldest line again.
void zConServer::HistoryOlder()
{
    this->historyCursor++;
    int back = this->historyCursor;
    const char* line = this->HistoryLine(back);
    if (back < this->historyCursor)
    {
        this->historyCursor--;
    }
    this->SetEditLine(line);
}

// At 0 the cursor stays put and the head line replaces whatever is in the edit line.
void zConServer::HistoryNewer()
{
    if (this->historyCursor > 0)
    {
        this->historyCursor--;
    }
    int back = this->historyCursor;
    this->SetEditLine(this->HistoryLine(back));
}

void zConServer::SetEditLine(const char* text)
{
    this->editLine.Set(text);
    this->editLine.CursorEnd();
}

//------------------------------------------------------------------------------
//  Completion
//------------------------------------------------------------------------------
namespace
{
// the script commands of an object's class and its super classes, each once
void AddCommandNames(zRoot* obj, const zString& lead, zTabComplete& completion, zArray<zString>& seen)
{
    // A null object gives no names, so callers can pass a failed lookup straight in.
    for (zClass* cl = obj ? obj->GetClass() : nullptr; cl; cl = cl->GetSuperClass())
    {
        zHashList* cmds = cl->GetCmdList();
        for (zHashNode* n = cmds ? cmds->GetHead() : nullptr; n; n = n->GetSucc())
        {
            // The candidate replaces the whole typed word, so the part before the name has to be
            // put back in front of it.
            zString name = lead;
            name.Append(static_cast<zCmdProto*>(n)->GetName());
            // A command defined again in a subclass is found in both classes' lists and would
            // otherwise be offered twice.
            if (seen.FindIndex(name) < 0)
            {
                seen.Append(name);
                completion.AddCandidate(name);
            }
        }
    }
}

// Returns -1 when the character is absent; for "a/b/c" and '/' it gives 3.
int LastIndexOf(const zString& str, char c)
{
    int last = -1;
    for (int i = 0; i < str.Length(); i++)
    {
        last = (c == str[i]) ? i : last;
    }
    return last;
}

// Adds each child with lead in front: lead "/sys/" and child "var" give "/sys/var". Names are not
// filtered here; the typed word goes to the completion through SetPrefix.
void AddChildNames(zRoot* obj, const zString& lead, zTabComplete& completion)
{
    for (zRoot* child = obj ? obj->GetHead() : nullptr; child; child = child->GetSucc())
    {
        zString name = lead;
        name.Append(child->GetName());
        completion.AddCandidate(name);
    }
}
}

void zConServer::CollectCandidates(const zString& word)
{
    zKernelServer* ks = zKernelServer::Instance();
    // The completion object is reused, so the names gathered for the previous word must go first.
    this->completion.ClearCandidates();
    this->completion.SetPrefix(word);
    zArray<zString> seen;
    const int dot = LastIndexOf(word, '.');
    // The last dot starts a command name only if it is not part of ".." and no slash follows it.
    // "/sys.op" asks for commands of "/sys" and ".op" for those of the current object, but "../x"
    // and "a.b/c" are treated as paths.
    const bool commandDot = (dot >= 0) && ((dot == 0) || (word[dot - 1] != '.')) &&
                            ((dot + 1 >= word.Length()) || (word[dot + 1] != '.')) &&
                            (word.FindCharIndex('/', dot) < 0);
    if (commandDot)
    {
        // "path.cmd": the commands of the object at path (the current object when empty)
        const zString path = word.ExtractRange(0, dot);
        zRoot* obj = path.IsEmpty() ? ks->GetCwd() : ks->Lookup(path.Get());
        AddCommandNames(obj, word.ExtractRange(0, dot + 1), this->completion, seen);
        return;
    }
    // "/sys/va" looks in "/sys" with lead "/sys/". In "/va" the slash is at 0 and the part before
    // it is empty, so the root is named explicitly.
    const int slash = LastIndexOf(word, '/');
    if (slash >= 0)
    {
        // "dir/name": the children of the object at dir
        const zString dir = (0 == slash) ? zString("/") : word.ExtractRange(0, slash);
        AddChildNames(ks->Lookup(dir.Get()), word.ExtractRange(0, slash + 1), this->completion);
        return;
    }
    // A bare word may be a child or a command of the current object, so both kinds are offered.
    AddChildNames(ks->GetCwd(), zString(""), this->completion);
    AddCommandNames(ks->GetCwd(), zString(""), this->completion, seen);
}

// The first Tab gathers candidates for the word left of the cursor; further Tabs take the next one
// until another edit clears the completing flag.
void zConServer::Complete()
{
    if (!this->completing)
    {
        const char* text = this->editLine.GetContent();
        int start = this->editLine.GetCursorPos();
        // Walks left to the nearest separator: with the cursor at the end of "set [get na" the
        // word is "na".
        while ((start > 0) && !strchr(WordSeparators, text[start - 1]))
        {
            start--;
        }
        zString word;
        word.Set(text + start, this->editLine.GetCursorPos() - start);
        this->CollectCandidates(word);
        this->completing = true;
    }
    const zString next = this->completion.GetNextCandidate();
    // Uses the same separators as the scan above, so the word that was looked up is the one
    // replaced.
    this->editLine.DeleteToSeparator(WordSeparators);
    this->editLine.InsertString(next.Get());
}

//------------------------------------------------------------------------------
//  Drawing
//------------------------------------------------------------------------------
void zConServer::Render()
{
    zGfxServer2* gfx = zGfxServer2::Instance();
    if (!gfx)
    {
        return;
    }
    const int displayHeight = gfx->GetDisplayMode().GetHeight();
    // Only one display is drawn at a time; the watchers return when the console closes.
    if (this->consoleOpen)
    {
        this->RenderConsole(displayHeight);
    }
    else if (this->watchersOpen)
    {
        this->RenderWatchers(displayHeight);
    }
}

// Draws one line at height y, where 0 is the top of the display and 1 the bottom. Longer text is
// cut at MaxTextLength.
void zConServer::DrawRow(const char* text, float y, float r, float g, float b)
{
    zString row;
    row.Set(text, static_cast<int>(strnlen(text, MaxTextLength)));
    row.Append("\n");
    zGfxServer2::Instance()->DrawText(row.Get(), vector4(r, g, b, 1.0f), rectangle(vector2(0.0f, y), vector2(1.0f, 1.0f)),
                                      TextFlags, false);
}

void zConServer::RenderConsole(int displayHeight)
{
    const int fontHeight = FontHeight;
    z_assert(this->consoleOpen);
    z_assert(fontHeight > 0);
    z_assert(displayHeight > 0);
    zLogHandler* logHandler = zKernelServer::Instance()->GetLogHandler();
    zLineBuffer* lineBuffer = logHandler ? logHandler->GetLineBuffer() : nullptr;
    if (!lineBuffer)
    {
        return;
    }
    // Also the limit for scrolling: lines beyond the 512 fetched cannot be reached.
    const char* lines[512];
    const int c = lineBuffer->GetLines(lines, 512);
    const int rows = displayHeight / fontHeight;
    int top = rows + this->scrollOffset - 4;
    // Scrolled past the oldest line. With 40 rows, 100 lines and offset 70, top would be 106; it
    // becomes 99 and the offset 63, which gives 99 again next time (40 + 63 - 4).
    if (top >= c)
    {
        top = c - 1;
        this->scrollOffset = c - rows + 3;
    }
    int bottom = top - (rows - 4);
    // Too few lines to fill the view. With 40 rows and 20 lines, top is 19 and bottom -17, so
    // bottom becomes 0 and the negative offset set above is reset.
    if (bottom < 0)
    {
        bottom = 0;
        this->scrollOffset = 0;
    }
    const float dy = 1.0f / static_cast<float>(rows);
    float y = 0.0f;
    // Runs from high index to low, so the line at bottom ends up directly above the input row.
    for (int i = top; i >= bottom; i--)
    {
        this->DrawRow(lines[i], y, 1.0f, 0.9f, 0.5f);
        y += dy;
    }
    zScriptServer* script = this->scriptServer.check();
    zString input = script ? script->Prompt() : zString("");
    const char* text = this->editLine.GetContent();
    const int cursor = this->editLine.GetCursorPos();
    // The bar marks the cursor: "ab" with the cursor at 1 is shown as "a|b" after the prompt.
    input.AppendRange(text, cursor);
    input.Append("|");
    input.Append(text + cursor);
    this->DrawRow(input.Get(), y, 1.0f, 0.9f, 0.5f);
}

void zConServer::RenderWatchers(int displayHeight)
{
    const int fontHeight = FontHeight;
    z_assert(this->watchersOpen);
    z_assert(this->envClass);
    z_assert(fontHeight > 0);
    z_assert(displayHeight > 0);
    zRoot* vars = zKernelServer::Instance()->Lookup("/sys/var");
    if (!vars)
    {
        return;
    }
    const int rows = displayHeight / fontHeight;
    const float dy = 1.0f / static_cast<float>(rows);
    float y = 0.0f;
    for (zRoot* child = vars->GetHead(); child; child = child->GetSucc())
    {
        // The class test also makes the cast to zEnv below valid, as /sys/var may hold other
        // objects.
        if (!child->IsA(this->envClass) || !zString::MatchPattern(child->GetName(), this->watchPattern))
        {
            continue;
        }
        const zEnv* env = static_cast<const zEnv*>(child);
        zString line;
        switch (env->GetType())
        {
        case zArg::Int:
            line.Format("%s: %d\n", env->GetName(), env->GetI());
            break;
        case zArg::Float:
            line.Format("%s: %f\n", env->GetName(), env->GetF());
            break;
        case zArg::String:
            // A null string is shown as empty, since %s must not be given a null pointer.
            line.Format("%s: %s\n", env->GetName(), env->GetS() ? env->GetS() : "");
            break;
        case zArg::Bool:
            line.Format("%s: %s\n", env->GetName(), env->GetB() ? "true" : "false");
            break;
        case zArg::Float4:
        {
            // Named yv because y already holds the row position.
            float x, yv, z, w;
            env->GetF4(x, yv, z, w);
            line.Format("%s: %f %f %f %f\n", env->GetName(), x, yv, z, w);
            break;
        }
        default:
            line.Format("%s: <unknown data type>\n", env->GetName());
            break;
        }
        zGfxServer2::Instance()->DrawText(line.Get(), vector4(0.43f, 0.69f, 1.0f, 1.0f),
                                          rectangle(vector2(0.0f, y), vector2(1.0f, 1.0f)), TextFlags, false);
        // Reached only for entries that were drawn, so skipped ones leave no gaps.
        y += dy;
    }
}
