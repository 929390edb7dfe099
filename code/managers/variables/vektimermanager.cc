/*
 * Runs named timers that count game time and end by system time. The timers sit in one array in
 * the order they were added, and one name may occur more than once: changes apply to all timers of
 * a name, while queries answer for the last one. Each frame adds to the counts and removes the
 * timers that are due. Pausing turns the time left into the new duration, and continuing restarts
 * it from the present moment. Saving writes the array to a table, and loading appends the saved
 * timers whose names are not running.
 */
#include "managers/variables/vektimermanager.h"

#include "attr/frameworkattributes.h"
#include "db2/column.h"
#include "db2/database.h"
#include "db2/factory.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "db2/writer.h"
#include "game/gametimesource.h"
#include "game/systemtimesource.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekTimerManager, "Managers::VekTimerManager", Game::Manager);

namespace Attr
{
const BoolAttributeDefinition TimerPaused("TimerPaused", ReadOnly, false);
const FloatAttributeDefinition CurrentTimerTime("CurrentTimerTime", ReadOnly, 0.0f);
const BoolAttributeDefinition TimerTerminate("TimerTerminate", ReadOnly, false);
const FloatAttributeDefinition StartTimerTime("StartTimerTime", ReadOnly, 0.0f);
const BoolAttributeDefinition IsTimerActive("IsTimerActive", ReadOnly, false);
const FloatAttributeDefinition SecondsToRun("SecondsToRun", ReadOnly, 0.0f);
}

namespace Managers
{
namespace
{
const char* const TimerTable = "TimerTable";

}

VekTimerManager* VekTimerManager::Singleton = 0;

//------------------------------------------------------------------------------
VekTimerManager::VekTimerManager()
{
    z_assert(0 == Singleton);
    Singleton = this;
}

VekTimerManager::~VekTimerManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

VekTimerManager* VekTimerManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool VekTimerManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
//  Counting is game time (it stands while the game is paused); the end is
//  system time from the start. The timer after a removed one takes its index
//  and is visited in the same pass.
//------------------------------------------------------------------------------
void VekTimerManager::OnFrame()
{
    const Game::GameTimeSource* gameTime = Game::GameTimeSource::Instance();
    // While the game is paused the timers gain nothing, but the loop still runs, so one that is
    // due by system time ends even then.
    const double frameTime = gameTime->IsPaused() ? 0.0 : gameTime->GetFrameTime();
    const double now = Game::SystemTimeSource::Instance()->GetTime();
    int i = 0;
    while (i < this->timers.Size())
    {
        Timer& timer = this->timers[i];
        // A timer paused by name neither counts nor ends. Its start time is out of date until
        // ContinueTimer sets it, so the test below must not see it.
        if (timer.timerPaused)
        {
            i++;
            continue;
        }
        timer.currentTimerTime += frameTime;
        // Three cases keep the timer: it is inactive, it carries the terminate flag, or its time
        // is not up. Started at 100 with 5 seconds to run, it stays at 104.9 and goes at 105. A
        // timer with the terminate flag counts on until something removes it by name.
        if (!timer.isTimerActive || timer.timerTerminate || (now < timer.startTimerTime + timer.secondsToRun))
        {
            i++;
            continue;
        }
        // copied: the flags of every timer of the name change before this one goes
        const zString name = timer.name;
        // This reaches the other timers of the name too: they stay in the array and go on
        // counting, but being inactive they no longer end by time.
        this->SetTimerActive(name, false);
        // The index is not advanced, because the next timer has moved into this place. From here
        // on the reference taken above must not be used for the ended timer.
        this->timers.Erase(i);
    }
}

//------------------------------------------------------------------------------
//  The table is written anew: the writer replaces rows but never removes one,
//  and a row of a timer that has ended since the last save would otherwise
//  bring it back at the next load.
//------------------------------------------------------------------------------
void VekTimerManager::OnSave()
{
    Db2::Database* db = Db2::Server::Instance()->GetDatabase();
    z_assert(0 != db);
    // Tested first, since a game's first save finds no table to delete.
    if (db->HasTable(TimerTable))
    {
        db->DeleteTable(TimerTable);
    }
    Ptr<Db2::Writer> dbWriter = Db2::Factory::Instance()->CreateWriter();
    dbWriter->SetTableName(TimerTable);
    // The name is the row's key, so timers that share a name also share a row.
    dbWriter->AddColumn(Db2::Column(Attr::Id, Db2::Column::Primary));
    dbWriter->AddColumn(Db2::Column(Attr::TimerPaused, Db2::Column::Default));
    dbWriter->AddColumn(Db2::Column(Attr::CurrentTimerTime, Db2::Column::Default));
    dbWriter->AddColumn(Db2::Column(Attr::TimerTerminate, Db2::Column::Default));
    dbWriter->AddColumn(Db2::Column(Attr::StartTimerTime, Db2::Column::Default));
    dbWriter->AddColumn(Db2::Column(Attr::IsTimerActive, Db2::Column::Default));
    dbWriter->AddColumn(Db2::Column(Attr::SecondsToRun, Db2::Column::Default));
    if (!dbWriter->Open())
    {
        FatalError("VekTimerManager::OnSave(): failed to write timer table!");
    }
    for (int i = 0; i < this->timers.Size(); i++)
    {
        const Timer& timer = this->timers[i];
        dbWriter->BeginRow();
        dbWriter->SetString(Attr::Id, timer.name);
        dbWriter->SetBool(Attr::TimerPaused, timer.timerPaused);
        dbWriter->SetFloat(Attr::CurrentTimerTime, float(timer.currentTimerTime));
        dbWriter->SetBool(Attr::TimerTerminate, timer.timerTerminate);
        dbWriter->SetFloat(Attr::StartTimerTime, float(timer.startTimerTime));
        dbWriter->SetBool(Attr::IsTimerActive, timer.isTimerActive);
        dbWriter->SetFloat(Attr::SecondsToRun, timer.secondsToRun);
        dbWriter->EndRow();
    }
    dbWriter->Close();
    Game::Manager::OnSave();
}

//------------------------------------------------------------------------------
//  After a level change every saved timer still runs here: only names that do
//  not run are read, so no timer is doubled. A table of a damaged save that
//  lacks a column is logged and read as empty.
//------------------------------------------------------------------------------
void VekTimerManager::OnLoad()
{
    Db2::Database* db = Db2::Server::Instance()->GetDatabase();
    z_assert(0 != db);
    // No table means no timers were saved; those already running are left alone.
    if (!db->HasTable(TimerTable))
    {
        return;
    }
    Ptr<Db2::Reader> dbReader = Db2::Factory::Instance()->CreateReader();
    dbReader->SetTableName(TimerTable);
    if (!dbReader->Open())
    {
        FatalError("VekTimerManager::OnLoad(): failed to read timer table!");
    }
    const Attr::AttrId columns[] = {Attr::Id,           Attr::TimerPaused,   Attr::CurrentTimerTime, Attr::TimerTerminate,
                                    Attr::StartTimerTime, Attr::IsTimerActive, Attr::SecondsToRun};
    // The columns are all checked before a row is read, so a timer is not built from part of its
    // values. A new saved field needs its column both here and in OnSave.
    for (const Attr::AttrId& column : columns)
    {
        if (!dbReader->HasAttr(column))
        {
            LogPrintf("VekTimerManager::OnLoad(): table '%s' lacks the column '%s'; no timer is read\n", TimerTable,
                      column.GetName().Get());
            // This path leaves early, so it closes the reader itself.
            dbReader->Close();
            return;
        }
    }
    // Taken before the rows are read: a row is compared with the timers that ran before the load,
    // not with those this loop appends.
    const int numRunning = this->timers.Size();
    for (int row = 0; row < dbReader->GetNumRows(); row++)
    {
        dbReader->SetToRow(row);
        Timer timer;
        timer.name = dbReader->GetString(Attr::Id);
        bool running = false;
        for (int i = 0; (i < numRunning) && !running; i++)
        {
            running = (this->timers[i].name == timer.name);
        }
        // The running timer wins over its row, as its count and its flags may have moved on since
        // the save.
        if (running)
        {
            continue;
        }
        timer.timerPaused = dbReader->GetBool(Attr::TimerPaused);
        timer.currentTimerTime = dbReader->GetFloat(Attr::CurrentTimerTime);
        timer.timerTerminate = dbReader->GetBool(Attr::TimerTerminate);
        timer.startTimerTime = dbReader->GetFloat(Attr::StartTimerTime);
        timer.isTimerActive = dbReader->GetBool(Attr::IsTimerActive);
        timer.secondsToRun = dbReader->GetFloat(Attr::SecondsToRun);
        this->timers.Append(timer);
    }
    dbReader->Close();
}

//------------------------------------------------------------------------------
void VekTimerManager::StartTimer(float seconds, const zString& name)
{
    // Starting a name again replaces its timers, paused or not, so after this call exactly one
    // timer has the name and its duration counts from now.
    this->RemoveTimers(name);
    this->AppendTimer(name, seconds, false);
}

void VekTimerManager::AddTimer(const zString& name, bool terminate)
{
    // Unlike StartTimer this leaves older timers of the name in place. The duration is 0, so the
    // end falls on the start: if the timer is active and lacks the terminate flag, the next frame
    // that visits it unpaused removes it.
    this->AppendTimer(name, 0.0f, terminate);
}

bool VekTimerManager::HasTimer(const zString& name) const
{
    return InvalidIndex != this->FindLast(name);
}

double VekTimerManager::GetTimerTime(const zString& name) const
{
    const int index = this->FindLast(name);
    // An unknown name gives 0.0, the same as a timer that has not counted yet; HasTimer tells the
    // two apart.
    return (InvalidIndex != index) ? this->timers[index].currentTimerTime : 0.0;
}

bool VekTimerManager::IsTimerPaused(const zString& name) const
{
    const int index = this->FindLast(name);
    return (InvalidIndex != index) && this->timers[index].timerPaused;
}

//------------------------------------------------------------------------------
//  A timer paused twice keeps what was left at the first pause; one already
//  due keeps nothing, so it ends in the first frame after it continues.
//------------------------------------------------------------------------------
void VekTimerManager::PauseTimer(const zString& name)
{
    // Read once, so that all timers of the name are paused at the same moment.
    const double now = Game::SystemTimeSource::Instance()->GetTime();
    for (int i = 0; i < this->timers.Size(); i++)
    {
        Timer& timer = this->timers[i];
        // A timer already paused is skipped because its start time is no longer current: taking
        // the elapsed time off again would shorten what is left.
        if ((timer.name != name) || !timer.isTimerActive || timer.timerPaused)
        {
            continue;
        }
        timer.timerPaused = true;
        const double elapsed = now - timer.startTimerTime;
        // The duration becomes the time left. Started at 100 with 10 seconds and paused at 104, a
        // timer keeps 6; paused at 112 it keeps 0 rather than -2.
        timer.secondsToRun = (timer.secondsToRun >= elapsed) ? float(timer.secondsToRun - elapsed) : 0.0f;
    }
}

void VekTimerManager::ContinueTimer(const zString& name)
{
    const double now = Game::SystemTimeSource::Instance()->GetTime();
    for (int i = 0; i < this->timers.Size(); i++)
    {
        Timer& timer = this->timers[i];
        if ((timer.name == name) && timer.timerPaused)
        {
            timer.timerPaused = false;
            // The new start goes with the shortened duration. With 6 seconds left and continued at
            // 200, the timer is due at 206; with the old start the time spent paused would count
            // against it.
            timer.startTimerTime = now;
        }
    }
}

// Changes the flag and nothing else: no timer is added, moved or removed, which lets OnFrame call
// it in the middle of its pass.
void VekTimerManager::SetTimerActive(const zString& name, bool active)
{
    for (int i = 0; i < this->timers.Size(); i++)
    {
        if (this->timers[i].name == name)
        {
            this->timers[i].isTimerActive = active;
        }
    }
}

void VekTimerManager::TerminateTimer(const zString& name)
{
    // An unknown name is no error; the call then does nothing.
    if (this->HasTimer(name))
    {
        this->SetTimerActive(name, false);
        this->RemoveTimers(name);
    }
}

//------------------------------------------------------------------------------
int VekTimerManager::FindLast(const zString& name) const
{
    // Searches from the back because new timers are appended, so the one added last under the name
    // is found first.
    for (int i = this->timers.Size() - 1; i >= 0; i--)
    {
        if (this->timers[i].name == name)
        {
            return i;
        }
    }
    return InvalidIndex;
}

void VekTimerManager::RemoveTimers(const zString& name)
{
    int i = 0;
    while (i < this->timers.Size())
    {
        if (this->timers[i].name == name)
        {
            // The index stays, since the next timer moves into this place. Advancing here would
            // skip the second of two neighbours with the same name.
            this->timers.Erase(i);
        }
        else
        {
            i++;
        }
    }
}

void VekTimerManager::AppendTimer(const zString& name, float seconds, bool terminate)
{
    Timer timer;
    timer.name = name;
    timer.secondsToRun = seconds;
    // Taken from the same system clock that OnFrame compares with; a game time here would not fit
    // that test.
    timer.startTimerTime = Game::SystemTimeSource::Instance()->GetTime();
    timer.timerTerminate = terminate;
    // Must go to the end: FindLast takes the highest index as the latest timer of a name.
    this->timers.Append(timer);
}
}
