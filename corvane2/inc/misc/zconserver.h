#pragma once
//------------------------------------------------------------------------------
//  zConServer: the developer console drawn over the frame. A singleton at
//  "/sys/servers/console" with two displays, both closed at start:
//  - the console: the newest log lines, and a command line with the script
//    server's prompt, editing keys, a history of typed commands (Up / Down),
//    name completion (Tab: child objects and script commands) and Return,
//    which runs the line through the main script server with script errors
//    logged instead of fatal;
//  - the watchers: the environment values under "/sys/var" whose names
//    match a wildcard pattern.
//
//  The input server hands it each frame's events (HandleInput); the events
//  of the keys it uses are marked consumed while the console is open, so the
//  input mapping ignores them. The render path calls Render after the GUI;
//  text goes through the graphics server's text output, deferred to the
//  frame's text pass. Main thread only.
//------------------------------------------------------------------------------
#include "kernel/zref.h"
#include "kernel/zroot.h"
#include "platform/input/keys.h"
#include "util/zeditline.h"
#include "util/zlinebuffer.h"
#include "util/zstring.h"
#include "util/ztabcomplete.h"

class zClass;
class zInputEvent;
class zInputServer;
class zScriptServer;

class zConServer : public zRoot
{
public:
    // the engine key codes the console reacts to (KeyBackspace ...)
    using enum platform::KeyCode;
    enum
    {
        EditLineSize = 512,  // bytes of the command line, terminator included
        FontHeight = 16,     // pixels per text row
    };

    zConServer();
    ~zConServer() override;
    // the console, null while there is none
    static zConServer* Instance();

    //--- displays ---------------------------------------------------------------
    void Open();
    void Close();
    void Toggle();
    bool IsOpen() const;
    // shows the values under "/sys/var" whose names match pattern
    void Watch(const char* pattern);
    void Unwatch();
    bool IsWatching() const;

    //--- per frame -----------------------------------------------------------------
    // offers the input server's events of the frame to HandleEvent while open, and marks
    // the ones it takes as consumed
    void HandleInput();
    // one event; true when the console takes it
    bool HandleEvent(zInputEvent* event);
    // draws the console when open, else the watchers when open
    void Render();

    //--- the command line -------------------------------------------------------------
    const char* GetEditLine() const;
    int GetCursorPos() const;
    bool GetOverstrike() const;
    int GetScrollOffset() const;
    int GetHistoryCursor() const;

    // whether the console takes the key events of that engine key code while open
    static bool IsConsoleKey(int key);

private:
    void HandleKeyDown(int key);
    void Execute();
    void HistoryOlder();
    void HistoryNewer();
    // the history line back lines before the newest; back is cut to what the ring holds
    const char* HistoryLine(int& back) const;
    void SetEditLine(const char* text);
    void Complete();
    // collects the completion candidates for the word at the cursor
    void CollectCandidates(const zString& word);
    void RenderConsole(int displayHeight);
    void RenderWatchers(int displayHeight);
    // one row of text at y (0..1 of the display)
    void DrawRow(const char* text, float y, float r, float g, float b);

    static zConServer* Singleton;

    zAutoRef<zInputServer> inputServer;
    zAutoRef<zScriptServer> scriptServer;
    zClass* envClass;        // "zenv"; the kernel's
    bool consoleOpen;
    bool watchersOpen;
    int historyCursor;       // how many lines back the edit line was taken from
    zLineBuffer history;     // the typed commands
    bool ctrlDown;
    int scrollOffset;        // lines the log view is scrolled back
    zString watchPattern;
    zEditLine editLine;      // cursor and insert / overstrike mode included
    zTabComplete completion;
    bool completing;         // the last key was Tab: the next Tab takes the next candidate
};

//------------------------------------------------------------------------------
inline zConServer* zConServer::Instance()
{
    return Singleton;
}

inline bool zConServer::IsOpen() const
{
    return this->consoleOpen;
}

inline bool zConServer::IsWatching() const
{
    return this->watchersOpen;
}

inline const char* zConServer::GetEditLine() const
{
    return this->editLine.GetContent();
}

inline int zConServer::GetCursorPos() const
{
    return this->editLine.GetCursorPos();
}

inline bool zConServer::GetOverstrike() const
{
    return this->editLine.GetOverstrike();
}

inline int zConServer::GetScrollOffset() const
{
    return this->scrollOffset;
}

inline int zConServer::GetHistoryCursor() const
{
    return this->historyCursor;
}
