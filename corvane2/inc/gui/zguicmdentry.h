#pragma once
//------------------------------------------------------------------------------
//  zGuiCmdEntry: the engine's interactive command line, a developer tool. It
//  shows the newest lines of the kernel's log, then a prompt line with the
//  command being typed (a "|" marks the cursor), and runs each entered line
//  through the script server with its own current object. Up and Down walk
//  the command history; Tab completes object names below the current object
//  (or below the path typed before the last "/"), cycling through the matches.
//
//  Whatever is typed runs in the full script interpreter: that is the job of
//  a developer console, so the entry belongs only in developer windows. A
//  script error of a typed command is logged instead of stopping the
//  program.
//------------------------------------------------------------------------------
#include "gui/zguitextview.h"
#include "kernel/zref.h"
#include "platform/input/keys.h"
#include "script/zscriptserver.h"
#include "util/zarray.h"
#include "util/zeditline.h"
#include "util/zstring.h"
#include "util/ztabcomplete.h"

class zGuiCmdEntry : public zGuiTextView
{
public:
    // the input server's codes of the keys the command line edits with (KeyBackspace ...)
    using enum platform::KeyCode;
    enum
    {
        LineSize = 1024,  // bytes of the command line, terminator included
        MaxLogLines = 512,
    };

    zGuiCmdEntry();
    ~zGuiCmdEntry() override;

    void OnChar(unsigned char chr) override;
    // edits, runs, walks the history or completes; the view's selection keys do not apply
    bool OnKeyDown(int key) override;
    void OnKeyUp(int key) override;
    void OnShow() override;
    // rebuilds the lines: the log's newest lines, then the prompt line while focused
    void OnFrame() override;

    // the command being typed and its cursor
    const char* GetCommand() const { return this->lineEditor.GetContent(); }
    int GetCursorPos() const { return this->lineEditor.GetCursorPos(); }
    bool GetOverstrike() const { return this->lineEditor.GetOverstrike(); }
    // the executed commands, oldest first
    int GetNumHistory() const { return this->history.Size(); }
    const char* GetHistory(int i) const { return this->history[i].Get(); }
    // the object the typed commands run under
    zRoot* GetCwd() const { return this->refCwd.isvalid() ? this->refCwd.get() : nullptr; }

protected:
    // runs the typed line and empties it
    void Execute();
    void HistoryPrevious();
    void HistoryNext();
    // the names the next Tab may offer, for the word before the cursor
    void UpdateTabCompletion();
    void Complete();
    // the script server's prompt text with the entry's current object
    zString Prompt();
    // the entry's current object; when it was deleted (by a typed command or anyone else),
    // the root, with a line in the log
    zRoot* CurrentObject();

    zAutoRef<zScriptServer> refScriptServer;
    zEditLine lineEditor;
    bool ctrlDown;
    int historyIndex;
    zArray<zString> history;
    zRef<zRoot> refCwd;
    zTabComplete tabComplete;
};
