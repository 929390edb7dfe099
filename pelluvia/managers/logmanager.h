#pragma once
//------------------------------------------------------------------------------
//  Managers::LogManager: keeps the most recent check reports of the story.
//
//  Reports put here are kept in a ring of the last 4000 (a full ring silently
//  drops its oldest), printed once to the engine log as an indented block
//  between "<LogEntry ...>" and "</LogEntry>", and can feed an on-screen log
//  window. The ring exists only while the manager is attached to the game
//  server: putting and fetching are valid only then. Texts are printed as
//  they are, never read as formats.
//
//  A singleton; the game's in-game state attaches it and removes it again
//  when it is left. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/manager.h"
#include "ui/logui.h"
#include "util/infolog.h"
#include "util/zarray.h"
#include "util/zringbuffer.h"
#include "util/zstring.h"

namespace Managers
{
class LogManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(LogManager);

public:
    // fatal when a log manager exists already
    LogManager();
    ~LogManager() override;
    // fatal when none exists
    static LogManager* Instance();
    static bool HasInstance();

    // the base's activation, then an empty ring
    void OnActivate() override;
    // closes and detaches the log window, drops the ring, then the base's deactivation
    void OnDeactivate() override;

    //--- virtual operations after the manager's ------------------------------------
    // the window to feed; null detaches it
    virtual void SetLogUI(UI::LogUI* logUI);
    // fatal without a window; opens it unless it is open
    virtual void OpenLogUI();
    // fatal without a window; closes it if it is open
    virtual void CloseLogUI();
    // keeps the report (which must be given), prints it and updates an open window
    virtual void PutLog(Util::InfoLog* infoLog);
    // a report of one entry
    virtual void PutLogEntry(const zString& description, const zString& source, int logLevel, const zString& entry);
    // every kept report, oldest first; they count as fetched
    virtual zArray<Ptr<Util::InfoLog>> GetLogs();
    // the reports put since the last fetch, oldest first
    virtual zArray<Ptr<Util::InfoLog>> GetNewLogs();
    // forgets every report and updates the window
    virtual void Reset();

    // the number of kept reports
    int GetNumLogs() const;
    // the ring's size
    static constexpr int Capacity = 4000;

private:
    // prints the report as a "<LogEntry ...>" block
    static void Print(const Util::InfoLog* infoLog);
    void DiscardRing();

    static LogManager* Singleton;

    zRingBuffer<Ptr<Util::InfoLog>>* ring;   // owned; exists while active
    int capacity;
    int numLogs;
    int numNewLogs;   // put since the last fetch; may exceed numLogs
    Ptr<UI::LogUI> logUI;
};

//------------------------------------------------------------------------------
inline int LogManager::GetNumLogs() const
{
    return this->numLogs;
}
}
