/*
 * Rolls dice under names and remembers the results. A roll takes the seconds from a replaceable
 * clock, seeds the generator, draws once and stores the value in the dictionary; tests read it
 * from there without rolling again. Loading and saving hand that dictionary to NamedNumberTable.
 * Names given to the lookup and roll methods first pass through RandomNumberName, so that they
 * agree on the key.
 */
#include "managers/variables/vekrandomnumbermanager.h"

#include "kernel/zassert.h"
#include "mathlib/zrandom.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekRandomNumberManager, "Managers::VekRandomNumberManager", Game::Manager);

namespace Attr
{
const IntAttributeDefinition RandomValue("RandomValue", ReadOnly, 0);
}

namespace Managers
{
namespace
{
const char* const RandomTable = "RandomTable";

// the name the empty name stands for
zString RandomNumberName(const zString& randomName)
{
    // The mapping happens before the dictionary is touched, so an empty name and "default" share
    // one entry, in memory as in the saved table.
    return randomName.IsEmpty() ? zString("default") : randomName;
}

// A wrapper, because std::time takes a pointer argument and so does not fit the SecondsClock type.
std::time_t WallClockSeconds()
{
    return std::time(nullptr);
}
}

VekRandomNumberManager* VekRandomNumberManager::Singleton = 0;

//------------------------------------------------------------------------------
VekRandomNumberManager::VekRandomNumberManager() :
    secondsClock(WallClockSeconds)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

VekRandomNumberManager::~VekRandomNumberManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

VekRandomNumberManager* VekRandomNumberManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool VekRandomNumberManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void VekRandomNumberManager::OnDeactivate()
{
    this->numbers.Clear();
    Game::Manager::OnDeactivate();
}

void VekRandomNumberManager::OnLoad()
{
    this->Load();
}

void VekRandomNumberManager::OnSave()
{
    this->Save();
    Game::Manager::OnSave();
}

//------------------------------------------------------------------------------
bool VekRandomNumberManager::HasRandomNumberVariable(const zString& randomName) const
{
    return this->numbers.Contains(RandomNumberName(randomName));
}

int VekRandomNumberManager::GetRandomNumber(const zString& randomName) const
{
    z_assert(this->HasRandomNumberVariable(randomName));
    return this->numbers[RandomNumberName(randomName)];
}

//------------------------------------------------------------------------------
//  Seeding from the clock at every roll is the game's own rule: the designers'
//  scripts were tuned to it (two rolls of one second agree).
//------------------------------------------------------------------------------
void VekRandomNumberManager::CreateRandomNumber(const zString& randomName, int sides)
{
    // A zero would make the remainder below a division by zero.
    z_assert(0 != sides);
    zRandom::Seed(static_cast<unsigned int>(this->secondsClock()));
    // The remainder runs from 0 to sides - 1, and the 1 shifts it to 1 to sides: a draw of 20 with
    // 6 sides gives 20 % 6 + 1 = 3.
    NamedNumberTable::Set(this->numbers, RandomNumberName(randomName), zRandom::Next() % sides + 1);
}

void VekRandomNumberManager::SetSecondsClock(SecondsClock clock)
{
    // The next roll calls the clock without a test of its own, so null is refused here.
    z_assert(0 != clock);
    this->secondsClock = clock;
}

//------------------------------------------------------------------------------
void VekRandomNumberManager::Save()
{
    NamedNumberTable::Save(RandomTable, Attr::RandomValue, this->numbers,
                           "RandomNumberManager::Save(): failed to write random number table!");
}

void VekRandomNumberManager::Load()
{
    // A name without a row keeps the number it has; a name with a row takes the saved one.
    NamedNumberTable::Load(RandomTable, Attr::RandomValue, this->numbers,
                           "RandomNumberManager::Load(): failed to read random number table!");
}
}
