#pragma once
//------------------------------------------------------------------------------
//  Managers::CounterManager: the story's named integer counters, which the
//  designers' scripts count up, reset and compare.
//
//  A counter exists once something added it; its users test HasCounterVariable
//  and add the counter (at 0) before they change or compare it, so a counter
//  nothing has set reads as 0. Names are compared byte by byte (case counts,
//  nothing is trimmed); any name is accepted, the empty one too.
//
//  The counters travel with the game: OnSave writes them into the game
//  database's "CounterTable" (when a level is left and when the game is
//  saved) and OnLoad reads them back after each level load. Deactivation (the
//  end of the game) forgets them.
//
//  A singleton the game state handler creates for each game. Main thread
//  only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/manager.h"
#include "managers/variables/namednumbertable.h"
#include "util/zstring.h"

namespace Managers
{
class CounterManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(CounterManager);

public:
    // "0 == Singleton"
    CounterManager();
    // "Singleton"
    ~CounterManager() override;
    static CounterManager* Instance();
    static bool HasInstance();

    // forgets every counter, then the base's
    void OnDeactivate() override;
    // Load
    void OnLoad() override;
    // Save, then the base's
    void OnSave() override;

    bool HasCounterVariable(const zString& var) const;
    // a new counter at 0; fatal when it exists
    void AddCounterVariable(const zString& var);
    // fatal when there is no such counter
    int GetCounter(const zString& var) const;
    // to 0; false (and nothing changes) when there is no such counter
    bool ResetCounterVariable(const zString& var);
    // adds the amount (which may be negative); false (and nothing changes) when there is no such
    // counter
    bool AddToCounterVariable(const zString& var, int amount);
    // writes "CounterTable"
    void Save();
    // reads "CounterTable" when the game database has it
    void Load();

    // the counters, by name
    const NamedNumberTable::Numbers& GetCounters() const;

private:
    static CounterManager* Singleton;

    NamedNumberTable::Numbers counters;
};

//------------------------------------------------------------------------------
inline const NamedNumberTable::Numbers& CounterManager::GetCounters() const
{
    return this->counters;
}
}

namespace Attr
{
// a counter's value in "CounterTable"
extern const IntAttributeDefinition CounterValue;
}
