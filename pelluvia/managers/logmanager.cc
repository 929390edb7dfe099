/*
 * Takes in story reports, keeps them in a ring of fixed capacity, prints them to the engine log
 * and tells an optional window about them. Reports enter through PutLog, which PutLogEntry also
 * uses after building a report of one entry. GetLogs and GetNewLogs hand them out again, both
 * marking everything as fetched. The ring is created by Reset, which OnActivate calls, and is
 * dropped on deactivation, so putting and fetching assert that it exists. Two counters go with the
 * ring: the reports it holds and those put since the last fetch.
 */
#include "managers/logmanager.h"

#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::LogManager, "Managers::LogManager", Game::Manager);

namespace Managers
{
LogManager* LogManager::Singleton = 0;

//------------------------------------------------------------------------------
LogManager::LogManager() :
    ring(0),
    capacity(Capacity),
    numLogs(0),
    numNewLogs(0)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
LogManager::~LogManager()
{
    // Covers a manager destroyed while still active; after a deactivation the ring is already null
    // and this does nothing.
    this->DiscardRing();
    z_assert(0 != Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
LogManager* LogManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool LogManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void LogManager::OnActivate()
{
    Game::Manager::OnActivate();
    // Besides clearing, this is what allocates the ring, so PutLog fails its assert before this
    // point.
    this->Reset();
}

//------------------------------------------------------------------------------
void LogManager::OnDeactivate()
{
    if (this->logUI.isvalid())
    {
        // The window is closed while the reference is still held; once that is cleared there is no
        // way left to reach it.
        if (this->logUI->IsOpen())
        {
            this->logUI->Close();
        }
        this->logUI = 0;
    }
    this->DiscardRing();
    Game::Manager::OnDeactivate();
}

//------------------------------------------------------------------------------
void LogManager::DiscardRing()
{
    delete this->ring;
    // The null lets a second discard pass harmlessly and makes the asserts in PutLog and the fetch
    // methods catch use without a ring.
    this->ring = 0;
}

//------------------------------------------------------------------------------
void LogManager::SetLogUI(UI::LogUI* logUI)
{
    // Only swaps the reference: a window set earlier is not closed here.
    this->logUI = logUI;
}

//------------------------------------------------------------------------------
void LogManager::OpenLogUI()
{
    z_assert2(this->logUI != 0, "No LogUI has been set!");
    if (!this->logUI->IsOpen())
    {
        this->logUI->Open();
    }
}

//------------------------------------------------------------------------------
void LogManager::CloseLogUI()
{
    z_assert2(this->logUI != 0, "No LogUI has been set!");
    if (this->logUI->IsOpen())
    {
        this->logUI->Close();
    }
}

//------------------------------------------------------------------------------
void LogManager::PutLog(Util::InfoLog* infoLog)
{
    z_assert(infoLog != 0);
    z_assert(this->ring);
    // With 4000 reports held, the next one drops the oldest (numLogs 3999) and is then added (4000
    // again). numNewLogs is not lowered for the dropped report, so without a fetch it goes on to
    // 4001.
    if (this->ring->IsFull())
    {
        // the ring leaves a slot's element as it is: empty it, so the report goes now
        *this->ring->GetTail() = 0;
        this->ring->DeleteTail();
        this->numLogs--;
    }
    *this->ring->Add() = infoLog;
    Print(infoLog);
    this->numLogs++;
    this->numNewLogs++;
    // Ring and counters are complete by now, so a window that fetches during its update finds the
    // new report.
    if (this->logUI.isvalid() && this->logUI->IsOpen())
    {
        this->logUI->Update();
    }
}

//------------------------------------------------------------------------------
void LogManager::PutLogEntry(const zString& description, const zString& source, int logLevel,
                             const zString& entry)
{
    // The local reference keeps the report alive until the ring has taken its own.
    Ptr<Util::InfoLog> infoLog = Util::InfoLog::Create();
    infoLog->SetDescription(description);
    infoLog->SetSource(source);
    infoLog->SetLogLevel(logLevel);
    infoLog->AddEntry(entry);
    this->PutLog(infoLog);
}

//------------------------------------------------------------------------------
//  The block goes through "%s": descriptions and lines are data and may
//  hold percent signs.
//------------------------------------------------------------------------------
void LogManager::Print(const Util::InfoLog* infoLog)
{
    zString text("<LogEntry Description='");
    text.Append(infoLog->GetDescription());
    text.Append("' Source='");
    text.Append(infoLog->GetSource());
    text.Append("' LogLevel='");
    text.Append(Util::InfoLog::LogLevelToString(infoLog->GetLogLevel()));
    text.Append("'>\n");
    infoLog->AppendIndentedLines(text, 4, 1, false);
    text.Append("</LogEntry>\n");
    LogPrintf("%s", text.Get());
}

//------------------------------------------------------------------------------
zArray<Ptr<Util::InfoLog>> LogManager::GetLogs()
{
    z_assert(this->ring);
    zArray<Ptr<Util::InfoLog>> logs(this->numLogs, 16);
    // The tail is the oldest report. The array shares the reports with the ring, so they outlive
    // being dropped from it.
    for (Ptr<Util::InfoLog>* log = this->ring->GetTail(); log; log = this->ring->GetSucc(log))
    {
        logs.Append(*log);
    }
    this->numNewLogs = 0;
    return logs;
}

//------------------------------------------------------------------------------
zArray<Ptr<Util::InfoLog>> LogManager::GetNewLogs()
{
    z_assert(this->ring);
    // If 4100 reports came since the last fetch and 4000 are kept, walking back 4100 would run
    // past the oldest, so all kept ones are returned. An empty ring (0 and 0) also goes this way
    // and never needs a head.
    if (this->numNewLogs >= this->numLogs)
    {
        return this->GetLogs();
    }
    // walk back from the newest, then hand them out oldest first
    zArray<Ptr<Util::InfoLog>> logs(this->numNewLogs, 16);
    Ptr<Util::InfoLog>* log = this->ring->GetHead();
    // The head already is the newest, hence the start at 1: for three new reports two steps back
    // reach the oldest of them, and the second loop appends three going forward. With none new
    // neither loop runs and the result is empty.
    for (int i = 1; i < this->numNewLogs; i++)
    {
        log = this->ring->GetPred(log);
    }
    for (int i = 0; i < this->numNewLogs; i++)
    {
        logs.Append(*log);
        log = this->ring->GetSucc(log);
    }
    this->numNewLogs = 0;
    return logs;
}

//------------------------------------------------------------------------------
void LogManager::Reset()
{
    this->DiscardRing();
    this->ring = new zRingBuffer<Ptr<Util::InfoLog>>(this->capacity);
    this->numLogs = 0;
    this->numNewLogs = 0;
    // Unlike in PutLog, the window is updated here even while it is closed.
    if (this->logUI.isvalid())
    {
        this->logUI->Update();
    }
}
}
