// The generation state's tuning options: defaults, each option reaching its field, the link
// distance following the step size, a value switch in last place, and values the generation
// tool would refuse reported by option name before anything is generated.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "application/generatenavigationmap.h"
#include "kernel/zkernelserver.h"
#include "support/capturinglog.h"

namespace
{
using Application::GenerateNavigationMap;
using Util::NavMapSettings;

class NavMapOptionsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        this->ks = new zKernelServer;
        this->ks->SetLogHandler(&this->log);
    }
    void TearDown() override
    {
        this->ks->SetLogHandler(nullptr);
        delete this->ks;
    }

    // reads the settings from the words after the program's placeholder word 0
    bool Read(std::vector<const char*> words, NavMapSettings& settings)
    {
        this->words = {"brinholt", "-genNavMap", "-level", "cottage"};
        this->words.insert(this->words.end(), words.begin(), words.end());
        return GenerateNavigationMap::ReadSettings(zCmdLineArgs(int(this->words.size()), this->words.data()),
                                                   settings);
    }

    zKernelServer* ks = nullptr;
    testenv::CapturingLog log;
    std::vector<const char*> words;
};

TEST_F(NavMapOptionsTest, NoOptionsGiveTheDefaults)
{
    NavMapSettings s;
    s.stepSize = 9.0f;  // the read starts from the defaults, not from what it is given
    ASSERT_TRUE(this->Read({}, s));
    EXPECT_FLOAT_EQ(1.0f, s.stepSize);
    EXPECT_FLOAT_EQ(0.75f, s.radius);
    EXPECT_FLOAT_EQ(0.2f, s.groundClearance);
    EXPECT_FLOAT_EQ(45.0f, s.maxNodeSlope);
    EXPECT_FLOAT_EQ(45.0f, s.maxConnectSlope);
    EXPECT_EQ(50, s.minNodeCount);
    EXPECT_EQ(1, s.numReduceSteps);
    EXPECT_NEAR(1.556f, s.maxLinkDist, 0.001f);
    EXPECT_TRUE(this->log.text.empty()) << this->log.text;
}

TEST_F(NavMapOptionsTest, EachOptionSetsItsField)
{
    NavMapSettings s;
    ASSERT_TRUE(this->Read({"-rayCheckStepSize", "0.5", "-sphereCheckRadius", "0.4", "-sphereGroundClearance", "0",
                            "-maxNodeSlope", "30", "-maxConnectSlope", "20", "-minNodeCount", "12",
                            "-numReduceSteps", "2"},
                           s));
    EXPECT_FLOAT_EQ(0.5f, s.stepSize);
    EXPECT_FLOAT_EQ(0.4f, s.radius);
    EXPECT_FLOAT_EQ(0.0f, s.groundClearance);
    EXPECT_FLOAT_EQ(30.0f, s.maxNodeSlope);
    EXPECT_FLOAT_EQ(20.0f, s.maxConnectSlope);
    EXPECT_EQ(12, s.minNodeCount);
    EXPECT_EQ(2, s.numReduceSteps);
    // the link distance is no option: it follows the step size
    EXPECT_FLOAT_EQ(std::sqrt(2.0f) * 0.5f * 1.1f, s.maxLinkDist);
}

TEST_F(NavMapOptionsTest, AnOptionInLastPlaceWithoutItsValueKeepsTheDefault)
{
    NavMapSettings s;
    ASSERT_TRUE(this->Read({"-minNodeCount"}, s));
    EXPECT_EQ(50, s.minNodeCount);
    ASSERT_TRUE(this->Read({"-numReduceSteps", "0", "-rayCheckStepSize"}, s));
    EXPECT_FLOAT_EQ(1.0f, s.stepSize);
    EXPECT_EQ(0, s.numReduceSteps);
}

TEST_F(NavMapOptionsTest, ValuesTheToolWouldRefuseAreReportedByOptionName)
{
    struct Row
    {
        std::vector<const char*> words;
        const char* option;
    };
    const Row rows[] = {
        {{"-rayCheckStepSize", "0"}, "-rayCheckStepSize"},
        // not a number reads as 0
        {{"-rayCheckStepSize", "fine"}, "-rayCheckStepSize"},
        // so small a step makes the derived link distance too short
        {{"-rayCheckStepSize", "0.05"}, "-rayCheckStepSize"},
        {{"-sphereCheckRadius", "0.1"}, "-sphereCheckRadius"},
        {{"-sphereGroundClearance", "-1"}, "-sphereGroundClearance"},
        {{"-maxNodeSlope", "-5"}, "-maxNodeSlope"},
        {{"-maxConnectSlope", "-5"}, "-maxConnectSlope"},
        {{"-minNodeCount", "0"}, "-minNodeCount"},
        {{"-numReduceSteps", "3"}, "-numReduceSteps"},
        {{"-numReduceSteps", "-1"}, "-numReduceSteps"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.option);
        this->log.text.clear();
        NavMapSettings s;
        EXPECT_FALSE(this->Read(row.words, s));
        const std::string named = std::string("option '") + row.option + "' has a value out of";
        EXPECT_TRUE(this->log.Contains(named)) << this->log.text;
    }
}

TEST_F(NavMapOptionsTest, EveryRefusedOptionIsNamedAndGoodOnesAreNot)
{
    NavMapSettings s;
    EXPECT_FALSE(this->Read({"-minNodeCount", "0", "-maxNodeSlope", "30", "-numReduceSteps", "5"}, s));
    EXPECT_TRUE(this->log.Contains("'-minNodeCount'"));
    EXPECT_TRUE(this->log.Contains("'-numReduceSteps'"));
    EXPECT_FALSE(this->log.Contains("'-maxNodeSlope'"));
}
}
