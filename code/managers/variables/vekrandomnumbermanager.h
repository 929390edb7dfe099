#pragma once
//------------------------------------------------------------------------------
//  Managers::VekRandomNumberManager: named random numbers. A script rolls a
//  die of some number of sides under a name; later tests compare against the
//  value, which stays until the name is rolled again, across levels and in
//  saved games.
//
//  The empty name stands for "default" in every operation. Names are compared
//  byte by byte. Every roll seeds the engine's generator (zRandom, values
//  0..32767) from the wall clock's whole seconds before it draws, so two rolls
//  of one number of sides within one second give the same value.
//
//  OnSave writes the numbers into the game database's "RandomTable"; OnLoad
//  reads them back after each level load; deactivation forgets them.
//
//  A singleton the game state handler creates for each game. Main thread
//  only.
//------------------------------------------------------------------------------
#include <ctime>

#include "attr/attributedefinition.h"
#include "game/manager.h"
#include "managers/variables/namednumbertable.h"
#include "util/zstring.h"

namespace Managers
{
class VekRandomNumberManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(VekRandomNumberManager);

public:
    // the wall clock's whole seconds, which every roll seeds the generator with
    using SecondsClock = std::time_t (*)();

    // "0 == Singleton"
    VekRandomNumberManager();
    // "Singleton"
    ~VekRandomNumberManager() override;
    static VekRandomNumberManager* Instance();
    static bool HasInstance();

    // forgets every number, then the base's
    void OnDeactivate() override;
    // Load
    void OnLoad() override;
    // Save, then the base's
    void OnSave() override;

    bool HasRandomNumberVariable(const zString& randomName) const;
    // fatal when there is no such number
    int GetRandomNumber(const zString& randomName) const;
    // rolls 1..sides (sides must not be 0) and keeps it under the name, replacing its value
    void CreateRandomNumber(const zString& randomName, int sides);
    // writes "RandomTable"
    void Save();
    // reads "RandomTable" when the game database has it
    void Load();

    // the numbers, by name
    const NamedNumberTable::Numbers& GetRandomNumbers() const;
    // another clock for the seeds (tests fix the second); not null
    void SetSecondsClock(SecondsClock clock);

private:
    static VekRandomNumberManager* Singleton;

    NamedNumberTable::Numbers numbers;
    SecondsClock secondsClock;
};

//------------------------------------------------------------------------------
inline const NamedNumberTable::Numbers& VekRandomNumberManager::GetRandomNumbers() const
{
    return this->numbers;
}
}

namespace Attr
{
// a random number's value in "RandomTable"
extern const IntAttributeDefinition RandomValue;
}
