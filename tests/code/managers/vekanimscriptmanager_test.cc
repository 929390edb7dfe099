// The animation-script manager over animation-script and hot-spot tables made by the test: states
// with their defaults, lists, scripts of several states, hot-spot data and its replacement, a world
// without the tables, loading again, and the designers' errors that stop the program.
#include "managers/anim/vekanimscriptmanager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "msg/behaviour/getanimscriptdata.h"
#include "pelluvia/managers/entityworld.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Manager = Managers::VekAnimScriptManager;

const char* const FullTable =
    "CREATE TABLE '_Template_AnimScriptList' ( \"AnimScriptID\" TEXT,\"ScriptState\" TEXT,\"Animation\" TEXT,"
    "\"HotSpot\" TEXT,\"HotSpotFrames\" TEXT,\"HotSpotDataID\" TEXT,\"Loops\" INTEGER,\"Sequence\" INTEGER,"
    "\"MSE_BaseBlending\" INTEGER,\"NextScriptState\" TEXT,\"PivotInterpolation\" INTEGER,\"AnimationFadeIn\" REAL)";
const char* const HotSpotTable =
    "CREATE TABLE '_Template_HotSpotDataTable' ( \"HotSpotDataID\" TEXT,\"HotSpotActions\" TEXT,\"HardPoint\" TEXT,"
    "\"Plug\" TEXT,\"Unplug\" TEXT,\"Item\" TEXT)";

// the world file with the rows of the test's table; the manager attached to the game server
class AnimScriptManagerTest : public entityworld::EntityWorldTest
{
protected:
    void SetUp() override
    {
        entityworld::EntityWorldTest::SetUp();
        this->manager = Manager::Create();
        this->gameServer->AttachManager(this->manager);
    }
    void TearDown() override
    {
        this->gameServer->RemoveManager(this->manager);
        this->manager = 0;
        entityworld::EntityWorldTest::TearDown();
    }
    void AddTables(std::vector<std::string>& statements) override
    {
        const std::vector<std::string> rows = this->Rows();
        statements.insert(statements.end(), rows.begin(), rows.end());
    }
    // the table and its rows
    virtual std::vector<std::string> Rows() const
    {
        return {
            FullTable,
            // two states of one script; the hot-spot frames have an empty part between them
            "INSERT INTO _Template_AnimScriptList VALUES ('Kneel', 'Down', 'Aufheben', 'grab;drop', '10;;30', "
            "'pick;let', 2, 1, 1, 'Up', 1, 0.4)",
            "INSERT INTO _Template_AnimScriptList VALUES ('Kneel', 'Up', 'Idle', '', '', '', 1, 0, 0, '', 0, 0.0)",
            "INSERT INTO _Template_AnimScriptList VALUES ('Sit', 'Up', 'Sitzen', NULL, NULL, NULL, NULL, NULL, NULL, "
            "NULL, NULL, NULL)",
            HotSpotTable,
            "INSERT INTO _Template_HotSpotDataTable VALUES ('pick', 'PrintConsole msg=a;PrintConsole msg=b', "
            "'hand_r;;belt', 'Yes;false', 'no;ON', 'Rusty Key;Lantern')",
            "INSERT INTO _Template_HotSpotDataTable VALUES ('let', NULL, NULL, NULL, NULL, NULL)",
        };
    }

    Ptr<Manager> manager;
};

TEST_F(AnimScriptManagerTest, ItReadsEachStateOfEachScript)
{
    this->manager->OnLoad();
    ASSERT_TRUE(this->manager->HasScriptState("Kneel", "Down"));
    const Manager::ScriptState& down = this->manager->GetScriptState("Kneel", "Down");
    EXPECT_STREQ("Aufheben", down.animation.Get());
    ASSERT_EQ(2, down.hotSpotIDs.Size());
    EXPECT_STREQ("drop", down.hotSpotIDs[1].Get());
    ASSERT_EQ(2, down.hotSpotFrames.Size()) << "the empty part is dropped";
    EXPECT_STREQ("30", down.hotSpotFrames[1].Get());
    ASSERT_EQ(2, down.hotSpotDataIDs.Size());
    EXPECT_STREQ("let", down.hotSpotDataIDs[1].Get());
    EXPECT_EQ(2, down.loops);
    EXPECT_TRUE(down.sequence);
    EXPECT_TRUE(down.baseBlending);
    EXPECT_STREQ("Up", down.nextScriptState.Get());
    EXPECT_TRUE(down.pivotInterpolation);
    EXPECT_FLOAT_EQ(0.4f, down.fadeIn);

    const Manager::ScriptState& up = this->manager->GetScriptState("Kneel", "Up");
    EXPECT_STREQ("Idle", up.animation.Get());
    EXPECT_FALSE(up.sequence);
    EXPECT_EQ(-1.0f, up.fadeIn) << "a stored 0 is the animation's own fade-in";
    // a state name of another script is its own
    const Manager::ScriptState& sit = this->manager->GetScriptState("Sit", "Up");
    EXPECT_STREQ("Sitzen", sit.animation.Get());
    EXPECT_EQ(0, sit.hotSpotIDs.Size());
    EXPECT_EQ(-1.0f, sit.fadeIn);
    EXPECT_FALSE(this->manager->HasScriptState("Kneel", "Sit"));
    EXPECT_FALSE(this->manager->HasScriptState("kneel", "Down")) << "names are matched exactly";
    EXPECT_ENGINE_DEATH(this->manager->GetScriptState("Kneel", "Sit"), "HasScriptState\\( id, state \\)");
}

TEST_F(AnimScriptManagerTest, ItReadsTheHotSpotDataWithAHardPointEachForItsParts)
{
    this->manager->OnLoad();
    ASSERT_TRUE(this->manager->HasHotSpotActionID("pick"));
    const Manager::HotSpotData& pick = this->manager->GetHotSpotAction("pick");
    ASSERT_EQ(2, pick.actions.Size());
    EXPECT_STREQ("PrintConsole msg=b", pick.actions[1].Get());
    ASSERT_EQ(2, pick.hardPoints.Size()) << "the empty part is dropped";
    EXPECT_STREQ("hand_r", pick.hardPoints[0].hardPoint.Get());
    EXPECT_TRUE(pick.hardPoints[0].plug);
    EXPECT_FALSE(pick.hardPoints[0].unplug);
    EXPECT_STREQ("Rusty Key", pick.hardPoints[0].item.Get());
    EXPECT_STREQ("belt", pick.hardPoints[1].hardPoint.Get());
    EXPECT_FALSE(pick.hardPoints[1].plug);
    EXPECT_TRUE(pick.hardPoints[1].unplug);
    EXPECT_STREQ("Lantern", pick.hardPoints[1].item.Get());
    const Manager::HotSpotData& let = this->manager->GetHotSpotAction("let");
    EXPECT_EQ(0, let.actions.Size());
    EXPECT_EQ(0, let.hardPoints.Size());
    EXPECT_FALSE(this->manager->HasHotSpotActionID("Pick"));
    EXPECT_ENGINE_DEATH(this->manager->GetHotSpotAction("drop"), "HasHotSpotActionID\\( id \\)");
}

TEST_F(AnimScriptManagerTest, ReplacedHotSpotDataStaysReplaced)
{
    this->manager->OnLoad();
    Manager::HotSpotData changed;
    changed.actions.Append("PrintConsole msg=c");
    this->manager->SetHotSpotAction("pick", changed);
    EXPECT_EQ(1, this->manager->GetHotSpotAction("pick").actions.Size());
    EXPECT_EQ(0, this->manager->GetHotSpotAction("pick").hardPoints.Size());
    // the next level's load keeps it
    this->manager->OnLoad();
    EXPECT_STREQ("PrintConsole msg=c", this->manager->GetHotSpotAction("pick").actions[0].Get());
    EXPECT_ENGINE_DEATH(this->manager->SetHotSpotAction("drop", changed), "HotSpotId not found");
}

// The game loads level after level into the one manager: every load meets the same rows.
TEST_F(AnimScriptManagerTest, LoadingAgainKeepsWhatTheFirstLoadRead)
{
    this->manager->OnLoad();
    this->manager->OnLoad();
    EXPECT_TRUE(this->manager->HasScriptState("Kneel", "Down"));
    EXPECT_TRUE(this->manager->HasScriptState("Sit", "Up"));
    EXPECT_TRUE(this->manager->HasHotSpotActionID("pick"));
}

TEST_F(AnimScriptManagerTest, TheScriptDataQuestionIsTakenAndChangesNothing)
{
    this->manager->OnLoad();
    EXPECT_TRUE(this->manager->AcceptsMessage(Message::GetAnimScriptData::Id));
    Ptr<Message::GetAnimScriptData> ask = Message::GetAnimScriptData::Create();
    ask->SetAnimScriptID("Kneel");
    ask->SetState("Down");
    this->manager->HandleMessage(ask);
    EXPECT_EQ(0, ask->GetCount()) << "nothing is answered";
    EXPECT_STREQ("Aufheben", this->manager->GetScriptState("Kneel", "Down").animation.Get());
    EXPECT_EQ(2, this->manager->GetScriptState("Kneel", "Down").hotSpotIDs.Size());
}

TEST_F(AnimScriptManagerTest, ThereIsOneManagerAtATime)
{
    EXPECT_TRUE(Manager::HasInstance());
    EXPECT_EQ(this->manager.get(), Manager::Instance());
    EXPECT_ENGINE_DEATH(Manager::Create(), "0 == Singleton");
}

// a world without the table
class NoAnimScriptsTest : public AnimScriptManagerTest
{
protected:
    std::vector<std::string> Rows() const override { return {}; }
};

TEST_F(NoAnimScriptsTest, AWorldWithoutTheTablesHasNoScriptsAndNoHotSpotData)
{
    this->manager->OnLoad();
    EXPECT_FALSE(this->manager->HasScriptState("Kneel", "Down"));
    EXPECT_FALSE(this->manager->HasHotSpotActionID("pick"));
}

// a table of only the three required columns
class PlainAnimScriptsTest : public AnimScriptManagerTest
{
protected:
    std::vector<std::string> Rows() const override
    {
        return {"CREATE TABLE '_Template_AnimScriptList' ( \"AnimScriptID\" TEXT,\"ScriptState\" TEXT,\"Animation\" TEXT)",
                "INSERT INTO _Template_AnimScriptList VALUES ('Kneel', 'Down', 'Aufheben')"};
    }
};

TEST_F(PlainAnimScriptsTest, AbsentColumnsKeepTheDefaults)
{
    this->manager->OnLoad();
    const Manager::ScriptState& down = this->manager->GetScriptState("Kneel", "Down");
    EXPECT_STREQ("Aufheben", down.animation.Get());
    EXPECT_EQ(0, down.loops);
    EXPECT_FALSE(down.sequence);
    EXPECT_FALSE(down.baseBlending);
    EXPECT_TRUE(down.nextScriptState.IsEmpty());
    EXPECT_EQ(-1.0f, down.fadeIn);
}

// the designers' errors
class TwiceTheSameStateTest : public AnimScriptManagerTest
{
protected:
    std::vector<std::string> Rows() const override
    {
        return {FullTable,
                "INSERT INTO _Template_AnimScriptList VALUES ('Kneel', 'Down', 'Aufheben', '', '', '', 1, 0, 0, '', 0, 0)",
                "INSERT INTO _Template_AnimScriptList VALUES ('Kneel', 'Down', 'Idle', '', '', '', 1, 0, 0, '', 0, 0)"};
    }
};

TEST_F(TwiceTheSameStateTest, TheSameScriptAndStateTwiceStopTheProgram)
{
    EXPECT_ENGINE_DEATH(this->manager->OnLoad(), "VekAnimScriptManager::Load\\(\\): Down is not unique!");
}

class UnevenHotSpotsTest : public AnimScriptManagerTest
{
protected:
    std::vector<std::string> Rows() const override
    {
        return {FullTable, "INSERT INTO _Template_AnimScriptList VALUES ('Kneel', 'Down', 'Aufheben', 'grab;drop', "
                           "'10', 'pick;let', 1, 0, 0, '', 0, 0)"};
    }
};

TEST_F(UnevenHotSpotsTest, HotSpotListsOfDifferentLengthsStopTheProgram)
{
    EXPECT_ENGINE_DEATH(this->manager->OnLoad(), "hotSpotFrames.Size\\(\\) == hotSpotIDs.Size\\(\\)");
}

class NoAnimationColumnTest : public AnimScriptManagerTest
{
protected:
    std::vector<std::string> Rows() const override
    {
        return {"CREATE TABLE '_Template_AnimScriptList' ( \"AnimScriptID\" TEXT,\"ScriptState\" TEXT)",
                "INSERT INTO _Template_AnimScriptList VALUES ('Kneel', 'Down')"};
    }
};

TEST_F(NoAnimationColumnTest, ARowWithoutItsAnimationStopsTheProgram)
{
    EXPECT_ENGINE_DEATH(this->manager->OnLoad(), "dbReader->HasAttr\\( Attr::Animation \\)");
}

// hot-spot data the designers got wrong, one row each
class BrokenHotSpotDataTest : public AnimScriptManagerTest, public testing::WithParamInterface<int>
{
protected:
    struct Case
    {
        const char* row;
        const char* death;
    };
    static const Case Cases[];
    std::vector<std::string> Rows() const override
    {
        return {HotSpotTable,
                "INSERT INTO _Template_HotSpotDataTable VALUES ('pick', '', 'hand_r', 'yes', 'no', 'Rusty Key')",
                Cases[GetParam()].row};
    }
};

const BrokenHotSpotDataTest::Case BrokenHotSpotDataTest::Cases[] = {
    {"INSERT INTO _Template_HotSpotDataTable VALUES ('pick', '', '', '', '', '')",
     "VekAnimScriptManager::Load\\(\\): pick is not unique!"},
    {"INSERT INTO _Template_HotSpotDataTable VALUES ('drop', '', 'hand_r', '1', 'no', 'Rusty Key')",
     "Invalid string value for bool!"},
    {"INSERT INTO _Template_HotSpotDataTable VALUES ('drop', '', 'hand_r;belt', 'yes', 'no;no', 'Rusty Key;Lantern')",
     "hardPoints.Size\\(\\) == plugData.Size\\(\\)"},
    {"INSERT INTO _Template_HotSpotDataTable VALUES ('drop', '', 'hand_r;belt', 'yes;no', 'no', 'Rusty Key;Lantern')",
     "hardPoints.Size\\(\\) == unplugData.Size\\(\\)"},
    {"INSERT INTO _Template_HotSpotDataTable VALUES ('drop', '', 'hand_r;belt', 'yes;no', 'no;no', 'Rusty Key')",
     "hardPoints.Size\\(\\) == items.Size\\(\\)"},
};

TEST_P(BrokenHotSpotDataTest, StopsTheProgram)
{
    SCOPED_TRACE(Cases[GetParam()].row);
    EXPECT_ENGINE_DEATH(this->manager->OnLoad(), Cases[GetParam()].death);
}

INSTANTIATE_TEST_SUITE_P(Rows, BrokenHotSpotDataTest, testing::Range(0, 5));
}
