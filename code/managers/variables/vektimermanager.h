#pragma once
//------------------------------------------------------------------------------
//  Managers::VekTimerManager: the game's named timers. A timer counts how
//  long it has run in game time; one started with a run time ends by itself
//  once that much system time has passed since its start. The cut-scene
//  clock "globalCutscene" is a timer without a run time ("TimerTerminate"),
//  which lives until it is terminated.
//
//  Timers are kept in creation order; several may bear one name (only
//  AddTimer makes that possible), and the queries then answer for the last.
//  Operations on a name without a timer do nothing and read as 0 or false.
//
//  Each frame every timer not paused counts the game time source's frame
//  time (nothing while that source is paused); an active timer with a run
//  time whose end (start + run time, system time) has come ends: every timer
//  of its name becomes inactive and it is removed.
//
//  Pausing keeps what is left of the run time; continuing starts the rest
//  from the moment of continuing, so a paused timer neither counts nor ends.
//
//  OnSave writes the running timers into the game database's "TimerTable"
//  (that table holds exactly them afterwards, so an ended timer does not come
//  back with a later load); OnLoad reads back the timers whose names are not
//  running (after a level change they all still are). The start times are
//  system time, which is saved and restored with the game. Deactivation keeps
//  the timers.
//
//  A singleton the game state handler creates for each game. Main thread
//  only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/manager.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Managers
{
class VekTimerManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(VekTimerManager);

public:
    // one timer; the names in quotes are its columns in "TimerTable"
    struct Timer
    {
        zString name;                   // "Id"
        float secondsToRun = 0.0f;      // "SecondsToRun": run time, system time
        bool isTimerActive = true;      // "IsTimerActive": false only just before removal
        double startTimerTime = 0.0;    // "StartTimerTime": start, system time
        bool timerPaused = false;       // "TimerPaused"
        bool timerTerminate = false;    // "TimerTerminate": no run time, lives until terminated
        double currentTimerTime = 0.0;  // "CurrentTimerTime": game time counted
    };

    // "0 == Singleton"
    VekTimerManager();
    // "Singleton"
    ~VekTimerManager() override;
    static VekTimerManager* Instance();
    static bool HasInstance();

    // counts the frame and ends the timers whose run time is over
    void OnFrame() override;
    // reads "TimerTable" when the game database has it
    void OnLoad() override;
    // writes "TimerTable", then the base's
    void OnSave() override;

    // replaces every timer of the name by one that runs for the seconds from now
    void StartTimer(float seconds, const zString& name);
    // appends a timer without a run time, leaving the others of the name
    void AddTimer(const zString& name, bool terminate);
    bool HasTimer(const zString& name) const;
    // the game time the last timer of the name has counted; 0 without one
    double GetTimerTime(const zString& name) const;
    // false without one
    bool IsTimerPaused(const zString& name) const;
    // every active timer of the name stops counting and keeps what is left of its run time
    void PauseTimer(const zString& name);
    // every paused timer of the name counts again; the rest of its run time starts now
    void ContinueTimer(const zString& name);
    void SetTimerActive(const zString& name, bool active);
    // removes every timer of the name
    void TerminateTimer(const zString& name);

    // the timers, in creation order
    const zArray<Timer>& GetTimers() const;

private:
    static VekTimerManager* Singleton;

    // the index of the last timer of the name; InvalidIndex without one
    int FindLast(const zString& name) const;
    void RemoveTimers(const zString& name);
    void AppendTimer(const zString& name, float seconds, bool terminate);

    zArray<Timer> timers;
};

//------------------------------------------------------------------------------
inline const zArray<VekTimerManager::Timer>& VekTimerManager::GetTimers() const
{
    return this->timers;
}
}

namespace Attr
{
// the columns of "TimerTable" besides "Id"
extern const BoolAttributeDefinition TimerPaused;
extern const FloatAttributeDefinition CurrentTimerTime;
extern const BoolAttributeDefinition TimerTerminate;
extern const FloatAttributeDefinition StartTimerTime;
extern const BoolAttributeDefinition IsTimerActive;
extern const FloatAttributeDefinition SecondsToRun;
}
