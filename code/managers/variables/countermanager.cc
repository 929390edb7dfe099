/*
 * Keeps a dictionary of named integers and moves it to and from the game database. Scripts test
 * for a name, add it, then change or read it; the load and save hooks pass the same dictionary to
 * NamedNumberTable, which does the database work. Adding a known name or reading an unknown one is
 * a caller's error and asserts, while resetting or changing an unknown one just reports false.
 */
#include "managers/variables/countermanager.h"

#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::CounterManager, "Managers::CounterManager", Game::Manager);

namespace Attr
{
const IntAttributeDefinition CounterValue("CounterValue", ReadOnly, 0);
}

namespace Managers
{
namespace
{
const char* const CounterTable = "CounterTable";
}

CounterManager* CounterManager::Singleton = 0;

//------------------------------------------------------------------------------
CounterManager::CounterManager()
{
    z_assert(0 == Singleton);
    Singleton = this;
}

CounterManager::~CounterManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

CounterManager* CounterManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool CounterManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void CounterManager::OnDeactivate()
{
    // Without this the next activation of the same manager would start with the old counters.
    this->counters.Clear();
    Game::Manager::OnDeactivate();
}

void CounterManager::OnLoad()
{
    this->Load();
}

void CounterManager::OnSave()
{
    this->Save();
    Game::Manager::OnSave();
}

//------------------------------------------------------------------------------
bool CounterManager::HasCounterVariable(const zString& var) const
{
    return this->counters.Contains(var);
}

void CounterManager::AddCounterVariable(const zString& var)
{
    // The dictionary may hold a key twice, so the check is what keeps names unique here.
    z_assert(!this->HasCounterVariable(var));
    this->counters.Add(var, 0);
}

int CounterManager::GetCounter(const zString& var) const
{
    z_assert(this->HasCounterVariable(var));
    return this->counters[var];
}

bool CounterManager::ResetCounterVariable(const zString& var)
{
    if (!this->HasCounterVariable(var))
    {
        return false;
    }
    this->counters[var] = 0;
    return true;
}

// Never creates the counter itself. With a counter at 5, an amount of -7 leaves -2; with one at
// 2147483647, an amount of 1 leaves -2147483648.
bool CounterManager::AddToCounterVariable(const zString& var, int amount)
{
    if (!this->HasCounterVariable(var))
    {
        return false;
    }
    // the sum wraps as the game's 32-bit counters always did, rather than being undefined
    this->counters[var] = int(unsigned(this->counters[var]) + unsigned(amount));
    return true;
}

//------------------------------------------------------------------------------
void CounterManager::Save()
{
    NamedNumberTable::Save(CounterTable, Attr::CounterValue, this->counters,
                           "CounterManager::Save(): failed to write counter table!");
}

void CounterManager::Load()
{
    // Merges rather than replaces: a counter that has no row in the table keeps its present value.
    NamedNumberTable::Load(CounterTable, Attr::CounterValue, this->counters,
                           "CounterManager::Load(): failed to read counter table!");
}
}
