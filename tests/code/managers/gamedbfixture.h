#pragma once
// A current game for the managers that keep their state in the game database: the database
// server's new game of the profile "default", and the game's system and game time sources, whose
// clocks only the test moves.
#include <string>
#include <vector>

#include "foundation/ptr.h"
#include "game/gametimesource.h"
#include "game/systemtimesource.h"
#include "managers/variables/namednumbertable.h"
#include "pelluvia/db2/serverfixture.h"
#include "support/capturinglog.h"

namespace gamedbtest
{
class GameDbTest : public db2test::ServerTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // the system clock moves on (nothing else does)
    void PassSystemTime(double seconds);
    // one frame of the game clock (the source's own update: paused, it records the frame only)
    void PassGameTime(double seconds);
    // the values of one text expression over the table's columns, sorted; e.g. the expression
    // "Id || ':' || CounterValue"
    std::vector<std::string> Rows(const char* table, const char* expression);
    // runs a statement on the open game database
    void Run(const char* sql);
    // closes and opens the current game again, so that the database sees tables Run made
    void Reopen();
    // named numbers as "name:value", in name order
    static std::vector<std::string> AsText(const Managers::NamedNumberTable::Numbers& numbers);

    Ptr<Game::SystemTimeSource> systemTime;
    Ptr<Game::GameTimeSource> gameTime;
    testenv::CapturingLog log;
};
}
