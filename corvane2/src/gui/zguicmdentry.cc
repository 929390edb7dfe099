/*
 * Runs a one-line script prompt inside a text view. Typed characters and keys edit a line buffer;
 * Return runs the line through the script server, logs prompt, command and result, and stores the
 * command in a history that the arrow keys walk. The view is rebuilt on each frame from the
 * kernel's log lines plus, with focus, the prompt and the line being edited. The entry remembers
 * its own current object, taken from the kernel on show, and pushes it on the kernel around
 * prompt, command and name lookup, popping it again afterwards.
 */
#include "gui/zguicmdentry.h"

#include <cstring>

#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/zloghandler.h"
#include "kernel/zmodule.h"
#include "util/zlinebuffer.h"

// no commands of its own: the text view's apply
z_implement_class(zguicmdentry, zGuiCmdEntry, "zguitextview", nullptr)

//------------------------------------------------------------------------------
zGuiCmdEntry::zGuiCmdEntry() :
    refScriptServer("/sys/servers/script"),
    lineEditor(LineSize),
    ctrlDown(false),
    historyIndex(0),
    history(16, 16)
{
}

zGuiCmdEntry::~zGuiCmdEntry()
{
}

//------------------------------------------------------------------------------
zRoot* zGuiCmdEntry::CurrentObject()
{
    if (!this->refCwd.isvalid())
    {
        zRoot* root = zKernelServer::Instance()->GetRoot();
        LogPrintf("zGuiCmdEntry %s: the current object was deleted, commands run under '%s' now\n", this->GetName(),
                  root->GetName());
        this->refCwd.set(root);
    }
    return this->refCwd.get();
}

zString zGuiCmdEntry::Prompt()
{
    zKernelServer* ks = zKernelServer::Instance();
    // The script server takes no object argument, so the entry's own object is made the kernel's
    // current one for the call; push and pop must stay paired.
    ks->PushCwd(this->CurrentObject());
    zString prompt = this->refScriptServer->Prompt();
    ks->PopCwd();
    return prompt;
}

void zGuiCmdEntry::OnShow()
{
    // Must come before UpdateTabCompletion, which collects no names while refCwd is unset.
    this->refCwd.set(zKernelServer::Instance()->GetCwd());
    this->UpdateTabCompletion();
    zGuiTextView::OnShow();
}

void zGuiCmdEntry::OnFrame()
{
    this->BeginAppend();

    zLogHandler* log = zKernelServer::Instance()->GetLogHandler();
    zLineBuffer* lines = log ? log->GetLineBuffer() : nullptr;
    if (lines)
    {
        // One row stays free for the input line: with 20 visible rows at most 19 log lines are
        // fetched.
        const int maxLines = this->GetNumVisibleLines() - 1;
        if (maxLines >= 1)
        {
            z_assert(maxLines < 512);
            const char* newest[MaxLogLines];
            const int num = lines->GetLines(newest, maxLines);
            // Walked backwards, so entry 0 is appended last and stands directly above the input
            // line.
            for (int i = num - 1; i >= 0; i--)
            {
                this->AppendLine(newest[i]);
            }
        }
    }

    if (this->hasFocus)
    {
        const char* content = this->lineEditor.GetContent();
        const int cursor = this->lineEditor.GetCursorPos();
        zString line = this->Prompt();
        // The bar marks the cursor: the content "sel foo" with the cursor at 3 shows as "sel| foo"
        // after the prompt.
        line.AppendRange(content, cursor);
        line.Append("|");
        line.Append(content + cursor);
        this->AppendLine(line.Get());
    }

    this->UpdateSlider();
    zGuiTextView::OnFrame();
}

//------------------------------------------------------------------------------
void zGuiCmdEntry::OnChar(unsigned char chr)
{
    if (this->lineEditor.IsValidChar(static_cast<char>(chr)))
    {
        this->lineEditor.InsertChar(static_cast<char>(chr));
        this->UpdateTabCompletion();
    }
    zGuiWidget::OnChar(chr);
}

bool zGuiCmdEntry::OnKeyDown(int key)
{
    zEditLine& line = this->lineEditor;
    switch (key)
    {
    case KeyBackspace:
        line.Backspace();
        break;
    case KeyTab:
        // Leaves without rebuilding the candidates, so that a second Tab goes on with the prefix
        // that was typed instead of starting over with the inserted name.
        this->Complete();
        return false;
    case KeyReturn:
        this->Execute();
        break;
    case KeyCtrl:
        this->ctrlDown = true;
        return false;
    case KeyEnd:
        line.CursorEnd();
        break;
    case KeyHome:
        line.CursorHome();
        break;
    case KeyLeft:
        if (this->ctrlDown)
        {
            line.CursorWordLeft();
        }
        else
        {
            line.CursorLeft();
        }
        break;
    case KeyUp:
        this->HistoryPrevious();
        break;
    case KeyRight:
        if (this->ctrlDown)
        {
            line.CursorWordRight();
        }
        else
        {
            line.CursorRight();
        }
        break;
    case KeyDown:
        this->HistoryNext();
        break;
    case KeyInsert:
        // the mode changes, not the word before the cursor: the candidates stay
        line.ToggleOverstrike();
        return true;
    case KeyDelete:
        line.Delete();
        break;
    default:
        return false;
    }
    this->UpdateTabCompletion();
    return true;
}

void zGuiCmdEntry::OnKeyUp(int key)
{
    if (KeyCtrl == key)
    {
        this->ctrlDown = false;
    }
}

//------------------------------------------------------------------------------
void zGuiCmdEntry::HistoryPrevious()
{
    if (0 == this->history.Size())
    {
        return;
    }
    if (this->historyIndex > 0)
    {
        this->historyIndex--;
    }
    this->lineEditor.Set(this->history[this->historyIndex].Get());
    this->lineEditor.CursorEnd();
}

void zGuiCmdEntry::HistoryNext()
{
    if (0 == this->history.Size())
    {
        return;
    }
    if (this->historyIndex < this->history.Size() - 1)
    {
        this->historyIndex++;
    }
    this->lineEditor.Set(this->history[this->historyIndex].Get());
    this->lineEditor.CursorEnd();
}

void zGuiCmdEntry::Execute()
{
    zKernelServer* ks = zKernelServer::Instance();
    // Taken before the run: a command that selects another object would change the prompt, and the
    // log line has to show where the command was entered.
    const zString prompt = this->Prompt();
    ks->PushCwd(this->CurrentObject());

    // A copy, because the line editor goes away with the entry if the command releases it.
    const zString command(this->lineEditor.GetContent());
    LogPrintf("%s%s\n", prompt.Get(), command.Get());

    zScriptServer* script = this->refScriptServer.get();
    // The setting is switched off for this run and then restored through the local pointer, which
    // works even if the entry is gone.
    const bool failOnError = script->GetFailOnError();
    script->SetFailOnError(false);
    zString result;
    // the command may release this entry (closing the console window at once)
    const zRef<zGuiCmdEntry> self(this);
    script->Run(command.Get(), result);
    script->SetFailOnError(failOnError);
    if (!result.IsEmpty())
    {
        LogPrintf("%s\n", result.Get());
    }
    if (!self.isvalid())
    {
        ks->PopCwd();
        return;
    }

    if (!command.IsEmpty())
    {
        this->history.Append(command);
        // One past the newest entry, so the next Up starts with the command just run.
        this->historyIndex = this->history.Size();
    }
    this->lineEditor.Set("");

    // a command that deleted the current object leaves the kernel at the root (or wherever a
    // later "sel" of the same line went)
    if (ks->GetCwd() != this->CurrentObject())
    {
        // the command selected another object: the following commands run there
        this->refCwd.set(ks->GetCwd());
        this->UpdateTabCompletion();
    }
    ks->PopCwd();
}

//------------------------------------------------------------------------------
void zGuiCmdEntry::UpdateTabCompletion()
{
    const zString word = this->lineEditor.GetWordToCursor();
    const char* w = word.Get();
    const char* sep = std::strrchr(w, '/');
    if (!sep)
    {
        sep = std::strrchr(w, '\\');
    }
    if (!sep)
    {
        sep = std::strrchr(w, ':');
    }
    zString path;
    if (sep)
    {
        // The separator stays in the path: "/gui/ro" splits into the path "/gui/" and the prefix
        // "ro". A slash wins over a backslash or colon further right.
        path.Set(w, static_cast<int>(sep - w) + 1);
    }
    this->tabComplete.SetPrefix(zString(sep ? sep + 1 : w));
    this->tabComplete.ClearCandidates();

    zKernelServer* ks = zKernelServer::Instance();
    if (!this->refCwd.isvalid())
    {
        // not shown yet; showing takes the kernel's current object
        return;
    }
    ks->PushCwd(this->refCwd.get());
    // Without a path the children of the entry's own object are offered; a path that finds nothing
    // leaves the list empty.
    zRoot* obj = path.IsEmpty() ? ks->GetCwd() : ks->Lookup(path.Get());
    if (obj)
    {
        for (zRoot* child = obj->GetHead(); child; child = child->GetSucc())
        {
            this->tabComplete.AddCandidate(zString(child->GetName()));
        }
    }
    ks->PopCwd();
}

void zGuiCmdEntry::Complete()
{
    const zString result = this->tabComplete.GetNextCandidate();
    if (!result.IsEmpty())
    {
        // The typed part goes first, since a candidate is a whole name: "/gui/ro" shrinks to
        // "/gui/" and then becomes "/gui/root" for a child named root.
        this->lineEditor.DeleteToSeparator(" /");
        this->lineEditor.InsertString(result.Get());
    }
}
