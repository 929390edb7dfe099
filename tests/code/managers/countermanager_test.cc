// The counters: what the story's operations do to them, the names they tell apart, and how they
// travel through the game database ("CounterTable").
#include "managers/variables/countermanager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamedbfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Managers::CounterManager;
using Strings = std::vector<std::string>;

// Each test gets its own active manager over a new game, so no counter passes from one test to the
// next. Held reads what the manager has in memory and Stored what the table has; the save and load
// tests compare the two.
class CounterManagerTest : public gamedbtest::GameDbTest
{
protected:
    void SetUp() override
    {
        gamedbtest::GameDbTest::SetUp();
        this->counters = CounterManager::Create();
        this->counters->OnActivate();
    }
    void TearDown() override
    {
        // A test may have deactivated the manager itself, so only an active one is deactivated
        // here.
        if (this->counters->IsActive())
        {
            this->counters->OnDeactivate();
        }
        // The manager is let go before the base closes down the database server it was used with.
        this->counters = 0;
        gamedbtest::GameDbTest::TearDown();
    }
    // as every user that changes or compares a counter: it exists first
    void Touch(const char* name)
    {
        // Adding a name that is already held is an assertion, so the check lets a test touch the
        // same counter repeatedly.
        if (!this->counters->HasCounterVariable(name))
        {
            this->counters->AddCounterVariable(name);
        }
    }
    // the counters held, "name:value" in name order
    Strings Held() const
    {
        return AsText(this->counters->GetCounters());
    }
    Strings Stored()
    {
        // The rows take the same "name:value" form as Held, so one expected list can serve for
        // both.
        return this->Rows("CounterTable", "Id || ':' || CounterValue");
    }

    Ptr<CounterManager> counters;
};

TEST_F(CounterManagerTest, ANewGameStartsWithoutCountersAndAComparedCounterIsLeftAtZero)
{
    // No CounterTable exists yet at this point, so the load has to cope with its absence and leave
    // the manager empty.
    this->counters->OnLoad();
    EXPECT_TRUE(this->Held().empty());
    this->Touch("BellRings");
    EXPECT_EQ(0, this->counters->GetCounter("BellRings"));
    EXPECT_EQ(Strings{"BellRings:0"}, this->Held());
}

TEST_F(CounterManagerTest, TheOperationsChangeOnlyCountersThatExist)
{
    // The steps run in order on one manager, so held is the full state after the step and depends
    // on all rows before it.
    struct Step
    {
        const char* op;    // "add" (AddToCounterVariable), "reset", "new" (AddCounterVariable)
        const char* name;
        int amount;
        bool result;
        Strings held;
    };
    // Bell goes 0, 3, then 3 - 5 = -2, and back to 0 by the reset. "Bell" and " bell" are other
    // names than "bell": the first gets its own value, the second is refused because it was never
    // added. Capitals sort before small letters, hence "Bell" ahead of "bell". The last row goes
    // one past the largest int and expects the sum to wrap to -2147483648.
    const Step steps[] = {
        {"reset", "bell", 0, false, {}},
        {"add", "bell", 3, false, {}},
        {"new", "bell", 0, true, {"bell:0"}},
        {"add", "bell", 3, true, {"bell:3"}},
        {"add", "bell", -5, true, {"bell:-2"}},
        {"new", "Bell", 0, true, {"Bell:0", "bell:-2"}},
        {"add", "Bell", 7, true, {"Bell:7", "bell:-2"}},
        {"add", " bell", 1, false, {"Bell:7", "bell:-2"}},
        {"reset", "bell", 0, true, {"Bell:7", "bell:0"}},
        {"new", "", 0, true, {":0", "Bell:7", "bell:0"}},
        {"add", "", 2147483647, true, {":2147483647", "Bell:7", "bell:0"}},
        {"add", "", 1, true, {":-2147483648", "Bell:7", "bell:0"}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(std::string(step.op) + " '" + step.name + "' " + std::to_string(step.amount));
        const std::string op(step.op);
        // AddCounterVariable is called without a result to check, so the "new" rows keep this true
        // and must expect true.
        bool result = true;
        if (op == "add")
        {
            result = this->counters->AddToCounterVariable(step.name, step.amount);
        }
        else if (op == "reset")
        {
            result = this->counters->ResetCounterVariable(step.name);
        }
        else
        {
            this->counters->AddCounterVariable(step.name);
        }
        EXPECT_EQ(step.result, result);
        EXPECT_EQ(step.held, this->Held());
    }
}

TEST_F(CounterManagerTest, AddingAnExistingCounterOrReadingAMissingOneIsAnAssertion)
{
    this->counters->AddCounterVariable("bell");
    EXPECT_ENGINE_DEATH(this->counters->AddCounterVariable("bell"),
                        testenv::AssertionRegex("!this->HasCounterVariable(var)",
                                                "code/managers/variables/countermanager.cc"));
    // Only "bell" exists, so this also shows that reading tells upper and lower case apart.
    EXPECT_ENGINE_DEATH(this->counters->GetCounter("Bell"),
                        testenv::AssertionRegex("this->HasCounterVariable(var)",
                                                "code/managers/variables/countermanager.cc"));
}

TEST_F(CounterManagerTest, SavedCountersComeBackWithTheirValuesAndDeactivationForgetsThem)
{
    this->Touch("bell");
    this->counters->AddToCounterVariable("bell", 4);
    this->Touch("Visits");
    this->counters->AddToCounterVariable("Visits", -1);
    this->counters->OnSave();
    EXPECT_EQ((Strings{"Visits:-1", "bell:4"}), this->Stored());

    // The old manager is emptied and replaced, so the values checked after OnLoad can only come
    // from the table.
    this->counters->OnDeactivate();
    EXPECT_TRUE(this->Held().empty());
    this->counters = 0;
    this->counters = CounterManager::Create();
    this->counters->OnActivate();
    this->counters->OnLoad();
    EXPECT_EQ((Strings{"Visits:-1", "bell:4"}), this->Held());

    // a later save replaces the rows of its names and leaves the others
    this->Run("INSERT INTO CounterTable VALUES ('old', 9)");
    // The row "old" went into the table after the load, so the manager does not hold it. Bell
    // becomes 4 + 1 = 5 and replaces its row, while "old" must survive the save.
    this->counters->AddToCounterVariable("bell", 1);
    this->counters->OnSave();
    EXPECT_EQ((Strings{"Visits:-1", "bell:5", "old:9"}), this->Stored());
}

// The counters stay with the game from level to level: the load after a level change reads
// what the leave wrote into a manager that still holds them.
TEST_F(CounterManagerTest, TheLoadAfterALevelChangeKeepsOneCounterPerName)
{
    this->Touch("bell");
    this->counters->AddToCounterVariable("bell", 2);
    this->counters->OnSave();
    // The manager still holds bell:2 when the same row is read again. A load that appended without
    // looking would show the name twice in Held, and a reset might then reach only one of the two.
    this->counters->OnLoad();
    EXPECT_EQ(Strings{"bell:2"}, this->Held());
    EXPECT_TRUE(this->counters->ResetCounterVariable("bell"));
    EXPECT_EQ(0, this->counters->GetCounter("bell"));
}

TEST_F(CounterManagerTest, ATableWithoutItsValueColumnIsLoggedAndReadAsEmpty)
{
    // The plain CREATE works only because a new game has no CounterTable; after a save of counters
    // the statement would fail.
    this->Run("CREATE TABLE CounterTable (\"Id\" TEXT PRIMARY KEY, \"Other\" INTEGER)");
    this->Run("INSERT INTO CounterTable VALUES ('bell', 3)");
    this->Reopen();
    this->counters->OnLoad();
    EXPECT_TRUE(this->Held().empty());
    // The message names both columns, although only CounterValue is missing here.
    EXPECT_TRUE(this->log.Contains("table 'CounterTable' lacks the column 'Id' or 'CounterValue'")) << this->log.text;
}
}
