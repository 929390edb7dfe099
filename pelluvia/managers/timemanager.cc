/*
 * Turns the engine clock into one bounded frame time and passes it to the attached time sources.
 * Attaching activates a source and keeps it in an array of counted handles, which the update,
 * pause, continue, reset and save loops walk by index. The measurement carries over from frame to
 * frame in lastTime, so OnActivate has to run before the first Update. Loading finds its sources
 * by class name among those already attached, so sources must be attached before OnLoad for their
 * saved rows to take effect.
 */
#include "managers/timemanager.h"

#include "db2/database.h"
#include "db2/factory.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "db2/writer.h"
#include "kernel/zlog.h"
#include "kernel/ztimeserver.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::TimeManager, "Managers::TimeManager", Game::Manager);

namespace Managers
{
// Set by the constructor and cleared by the destructor; 0 means that no manager exists.
TimeManager* TimeManager::Singleton = 0;

namespace
{
// OnSave and OnLoad share this name, so a load looks for the same table a save wrote.
const char* const TimeSourcesTable = "TimeSources";
}

//------------------------------------------------------------------------------
TimeManager::TimeManager() :
    timeFactor(1.0),
    lastTime(0.0)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
TimeManager::~TimeManager()
{
    z_assert(0 != Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
TimeManager* TimeManager::Instance()
{
    // Code that may run without a time manager has to ask HasInstance first.
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool TimeManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void TimeManager::OnActivate()
{
    // Without this the first Update would measure from 0.0: at engine time 40.0 it would see a 40
    // s frame and hand out the clamped 0.25 s.
    this->lastTime = zTimeServer::Instance()->GetTime();
    Game::Manager::OnActivate();
}

//------------------------------------------------------------------------------
void TimeManager::OnDeactivate()
{
    // Each pass takes out the entry at index 0, so the loop ends only because RemoveTimeSource
    // erases what it is given; an override has to do the same.
    while (this->timeSourceArray.Size() > 0)
    {
        this->RemoveTimeSource(this->timeSourceArray[0].get_unsafe());
    }
    Game::Manager::OnDeactivate();
}

//------------------------------------------------------------------------------
//  The source is held before it is looked up: comparing a bare pointer with
//  the array's handles would make a temporary handle, and a new source (count
//  0) would die with it.
//------------------------------------------------------------------------------
void TimeManager::AttachTimeSource(Game::TimeSource* timeSource)
{
    z_assert(timeSource);
    Ptr<Game::TimeSource> held(timeSource);
    z_assert(!this->timeSourceArray.Find(held));
    // The source is activated before it is in the array, so a lookup made from its OnActivate does
    // not find it yet.
    timeSource->OnActivate();
    this->timeSourceArray.Append(held);
}

//------------------------------------------------------------------------------
void TimeManager::RemoveTimeSource(Game::TimeSource* timeSource)
{
    z_assert(timeSource);
    // Keeps the source alive until this method returns, even when the array's handle was the last
    // other one.
    Ptr<Game::TimeSource> held(timeSource);
    int index = this->timeSourceArray.FindIndex(held);
    z_assert(-1 != index);
    // The source is still in the array while it deactivates. The index was taken before this call,
    // so OnDeactivate must not remove sources itself, or Erase could hit the wrong entry.
    timeSource->OnDeactivate();
    this->timeSourceArray.Erase(index);
}

//------------------------------------------------------------------------------
Game::TimeSource* TimeManager::GetTimeSourceByClassName(const zString& className) const
{
    z_assert(className.IsValid());
    for (int i = 0; i < this->timeSourceArray.Size(); i++)
    {
        // The first match in the array wins, so with two sources of one class the later one can't
        // be reached by name.
        if (this->timeSourceArray[i]->GetRtti()->GetName() == className)
        {
            return this->timeSourceArray[i].get_unsafe();
        }
    }
    return 0;
}

//------------------------------------------------------------------------------
void TimeManager::Reset()
{
    for (int i = 0; i < this->timeSourceArray.Size(); i++)
    {
        this->timeSourceArray[i]->Reset();
    }
}

//------------------------------------------------------------------------------
void TimeManager::Pause()
{
    for (int i = 0; i < this->timeSourceArray.Size(); i++)
    {
        this->timeSourceArray[i]->Pause();
    }
}

//------------------------------------------------------------------------------
void TimeManager::Continue()
{
    for (int i = 0; i < this->timeSourceArray.Size(); i++)
    {
        this->timeSourceArray[i]->Continue();
    }
}

//------------------------------------------------------------------------------
//  A clamped frame moves lastTime as far as the sources moved, so the next
//  frame measures from where the clocks stand rather than catching up on
//  the stall.
//------------------------------------------------------------------------------
void TimeManager::Update()
{
    zTimeServer* timeServer = zTimeServer::Instance();
    timeServer->Trigger();
    double now = timeServer->GetTime();

    // With factor 1.0 and lastTime 10.0, a now of 10.016 gives 0.016 s and passes unclamped, while
    // a now of 13.0 gives 3.0 s and is cut to 0.25.
    double frameTime = (now - this->lastTime) * this->timeFactor;
    if (frameTime <= 0.0)
    {
        // Reached when the clock stood still or ran back. A positive frame shorter than
        // MinFrameTime does not come here and is passed on as measured.
        frameTime = MinFrameTime;
        this->lastTime = now - frameTime;
    }
    else if (frameTime > MaxFrameTime)
    {
        frameTime = MaxFrameTime;
        this->lastTime = now - frameTime;
    }
    // After either clamp this lands on now: for the 3.0 s stall, lastTime was set to 12.75 and
    // becomes 13.0, so the lost 2.75 s are not made up later.
    this->lastTime += frameTime;

    for (int i = 0; i < this->timeSourceArray.Size(); i++)
    {
        this->timeSourceArray[i]->UpdateTime(frameTime);
    }
}

//------------------------------------------------------------------------------
void TimeManager::OnSave()
{
    Ptr<Db2::Writer> dbWriter = Db2::Factory::Instance()->CreateWriter();
    dbWriter->SetTableName(TimeSourcesTable);
    dbWriter->AddColumn(Db2::Column(Attr::TimeSourceId, Db2::Column::Primary));
    dbWriter->AddColumn(Db2::Column(Attr::TimeSourceTime, Db2::Column::Default));
    dbWriter->AddColumn(Db2::Column(Attr::TimeSourceFactor, Db2::Column::Default));
    // The columns are declared before the table is opened. If opening fails, nothing is written
    // and no message is logged.
    if (dbWriter->Open())
    {
        for (int i = 0; i < this->timeSourceArray.Size(); i++)
        {
            this->timeSourceArray[i]->OnSave(dbWriter);
        }
        dbWriter->Close();
    }
}

//------------------------------------------------------------------------------
//  A table that lacks one of the three columns, or a row without a class
//  name, is logged and skipped: the sources keep running from where they
//  are rather than the load stopping on a damaged save.
//------------------------------------------------------------------------------
void TimeManager::OnLoad()
{
    Db2::Database* db = Db2::Server::Instance()->GetDatabase();
    z_assert(db);
    if (!db->HasTable(TimeSourcesTable))
    {
        return;
    }
    Ptr<Db2::Reader> dbReader = Db2::Factory::Instance()->CreateReader();
    dbReader->SetTableName(TimeSourcesTable);
    if (!dbReader->Open())
    {
        return;
    }
    // All three columns are checked before the first row is read, so no source is restored from a
    // table that lacks one of them.
    if (!dbReader->HasAttr(Attr::TimeSourceId) || !dbReader->HasAttr(Attr::TimeSourceTime) ||
        !dbReader->HasAttr(Attr::TimeSourceFactor))
    {
        LogPrintf("Managers::TimeManager::OnLoad(): table '%s' lacks one of the columns '%s', '%s', '%s'; "
                  "the time sources keep their state\n",
                  TimeSourcesTable, Attr::TimeSourceId.GetName().Get(), Attr::TimeSourceTime.GetName().Get(),
                  Attr::TimeSourceFactor.GetName().Get());
    }
    else
    {
        for (int row = 0; row < dbReader->GetNumRows(); row++)
        {
            dbReader->SetToRow(row);
            const zString& className = dbReader->GetString(Attr::TimeSourceId);
            if (!className.IsValid())
            {
                LogPrintf("Managers::TimeManager::OnLoad(): row %d of table '%s' has no '%s'; skipped\n", row,
                          TimeSourcesTable, Attr::TimeSourceId.GetName().Get());
                continue;
            }
            Game::TimeSource* timeSource = this->GetTimeSourceByClassName(className);
            // A row whose class has no attached source is passed over without a message. Otherwise
            // the source reads its own values from the row selected above.
            if (0 != timeSource)
            {
                timeSource->OnLoad(dbReader);
            }
        }
    }
    // Reached from both branches, so the opened reader is also closed when the columns were
    // incomplete.
    dbReader->Close();
}

//------------------------------------------------------------------------------
void TimeManager::OnRenderDebug()
{
    Game::Manager::OnRenderDebug();
}
}
