// The random numbers: the roll (the engine's generator seeded from the clock's seconds at every
// roll), the name "default" for the empty one, and how they travel through "RandomTable".
#include "managers/variables/vekrandomnumbermanager.h"

#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamedbfixture.h"
#include "mathlib/zrandom.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Managers::VekRandomNumberManager;
using Strings = std::vector<std::string>;

class VekRandomNumberManagerTest : public gamedbtest::GameDbTest
{
protected:
    void SetUp() override
    {
        gamedbtest::GameDbTest::SetUp();
        this->numbers = VekRandomNumberManager::Create();
        this->numbers->OnActivate();
    }
    void TearDown() override
    {
        if (this->numbers->IsActive())
        {
            this->numbers->OnDeactivate();
        }
        this->numbers = 0;
        gamedbtest::GameDbTest::TearDown();
    }
    Strings Held() const
    {
        return AsText(this->numbers->GetRandomNumbers());
    }

    Ptr<VekRandomNumberManager> numbers;
};

// The roll is the first draw after seeding with the second it happens in: the expected value is
// drawn the same way within the same second (tried again when the second turned meanwhile).
TEST_F(VekRandomNumberManagerTest, ARollIsTheFirstDrawAfterSeedingWithTheCurrentSecond)
{
    for (int sides : {6, 20, 32767, 100000, -6})
    {
        SCOPED_TRACE(sides);
        int expected = 0;
        int rolled = 0;
        for (int attempt = 0; attempt < 5; attempt++)
        {
            const std::time_t before = std::time(nullptr);
            this->numbers->CreateRandomNumber("die", sides);
            rolled = this->numbers->GetRandomNumber("die");
            zRandom::Seed(static_cast<unsigned int>(before));
            expected = zRandom::Next() % sides + 1;
            if (std::time(nullptr) == before)
            {
                break;
            }
        }
        EXPECT_EQ(expected, rolled);
        if (sides > 0)
        {
            EXPECT_GE(rolled, 1);
            EXPECT_LE(rolled, sides);
        }
    }
}

// The clock is the manager's own: with the second fixed, each roll reseeds, so every roll of a
// die repeats the first; the next second gives the next second's first draw.
TEST_F(VekRandomNumberManagerTest, EveryRollReseedsFromTheClocksSecond)
{
    static std::time_t second = 0;
    this->numbers->SetSecondsClock([] { return second; });
    for (std::time_t at : {std::time_t(1000), std::time_t(1001), std::time_t(86400)})
    {
        SCOPED_TRACE(at);
        second = at;
        zRandom::Seed(static_cast<unsigned int>(at));
        const int expected = zRandom::Next() % 20 + 1;
        for (int roll = 0; roll < 3; roll++)
        {
            zRandom::Seed(12345);   // what anything else drew meanwhile does not matter
            zRandom::Next();
            this->numbers->CreateRandomNumber("d20", 20);
            EXPECT_EQ(expected, this->numbers->GetRandomNumber("d20"));
        }
    }
}

TEST_F(VekRandomNumberManagerTest, ADieOfOneSideAlwaysGivesOne)
{
    for (int i = 0; i < 5; i++)
    {
        this->numbers->CreateRandomNumber("coin", 1);
        EXPECT_EQ(1, this->numbers->GetRandomNumber("coin"));
    }
}

TEST_F(VekRandomNumberManagerTest, TheEmptyNameIsDefaultAndARollReplacesTheValueOfItsName)
{
    EXPECT_FALSE(this->numbers->HasRandomNumberVariable(""));
    this->numbers->CreateRandomNumber("", 1);
    EXPECT_TRUE(this->numbers->HasRandomNumberVariable("default"));
    EXPECT_EQ(1, this->numbers->GetRandomNumber("default"));
    this->numbers->CreateRandomNumber("default", 1);
    this->numbers->CreateRandomNumber("Default", 1);
    EXPECT_EQ((Strings{"Default:1", "default:1"}), this->Held()) << "one value per name, case counts";
    EXPECT_EQ(1, this->numbers->GetRandomNumber(""));
}

TEST_F(VekRandomNumberManagerTest, ReadingAMissingNumberOrRollingNoSidesIsAnAssertion)
{
    EXPECT_ENGINE_DEATH(this->numbers->GetRandomNumber("die"),
                        testenv::AssertionRegex("this->HasRandomNumberVariable(randomName)",
                                                "code/managers/variables/vekrandomnumbermanager.cc"));
    EXPECT_ENGINE_DEATH(this->numbers->CreateRandomNumber("die", 0),
                        testenv::AssertionRegex("0 != sides", "code/managers/variables/vekrandomnumbermanager.cc"));
}

TEST_F(VekRandomNumberManagerTest, SavedNumbersComeBackWithTheirValuesAndDeactivationForgetsThem)
{
    this->numbers->OnLoad();
    EXPECT_TRUE(this->Held().empty()) << "a new game has no table";
    this->numbers->CreateRandomNumber("", 1);
    this->numbers->CreateRandomNumber("door", 1);
    this->numbers->OnSave();
    EXPECT_EQ((Strings{"default:1", "door:1"}), this->Rows("RandomTable", "Id || ':' || RandomValue"));
    this->Run("UPDATE RandomTable SET RandomValue = 4 WHERE Id = 'door'");

    this->numbers->OnDeactivate();
    EXPECT_TRUE(this->Held().empty());
    this->numbers = 0;
    this->numbers = VekRandomNumberManager::Create();
    this->numbers->OnActivate();
    this->numbers->OnLoad();
    EXPECT_EQ((Strings{"default:1", "door:4"}), this->Held());
    // the load after a level change reads into the numbers still held
    this->numbers->OnLoad();
    EXPECT_EQ((Strings{"default:1", "door:4"}), this->Held());
}
}
