// Condition blocks built from the rows of one condition table of a database made by the test,
// read through a reader of their own or through the script template manager's copy.
#include "story/conditionblock.h"

#include <gtest/gtest.h>

#include "managers/scripttemplatemanager.h"
#include "story/and.h"
#include "story/not.h"
#include "story/or.h"
#include "story/storyattributes.h"
#include "storytablesfixture.h"
#include "storytestclasses.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Strings = std::vector<std::string>;
using storytest::SwitchCondition;

// Each case runs twice: rows read for the block alone, and rows from the script template
// manager, which holds the table when the block is loaded.
class ConditionBlockTest : public storytablestest::StoryTablesTest, public testing::WithParamInterface<bool>
{
protected:
    void TearDown() override
    {
        this->manager = 0;
        storytablestest::StoryTablesTest::TearDown();
    }

    // the rows are in the table: with the parameter, the manager reads it now
    void TableDone()
    {
        if (GetParam())
        {
            this->manager = Managers::ScriptTemplateManager::Create();
            this->manager->AddTable("_Conditions", Attr::ConditionBlockGUID);
        }
    }

    Ptr<Story::ConditionBlock> Load(int block, int start)
    {
        Ptr<Story::ConditionBlock> conditionBlock = Story::ConditionBlock::Create();
        conditionBlock->Load(G(block), G(start), "_Conditions");
        return conditionBlock;
    }

    void Atom(int block, int node, const std::string& name)
    {
        this->AddCondition("_Conditions", block, node, "Atom", "TestSwitch name=" + name);
    }

    Ptr<Managers::ScriptTemplateManager> manager;
};

TEST_P(ConditionBlockTest, AnAndAsksItsChildrenInTheOrderOfItsContent)
{
    this->AddCondition("_Conditions", 1, 10, "And", Texts({11, 12}));
    this->Atom(1, 11, "a");
    this->Atom(1, 12, "b");
    this->AddCondition("_Conditions", 2, 20, "And", Texts({22, 21}));
    this->Atom(2, 21, "a");
    this->Atom(2, 22, "b");
    this->TableDone();

    SwitchCondition::values = {{"a", true}, {"b", true}};
    EXPECT_TRUE(this->Load(1, 10)->Evaluate());
    EXPECT_TRUE(this->Load(2, 20)->Evaluate());
    EXPECT_EQ((Strings{"a", "b", "b", "a"}), SwitchCondition::asked);

    SwitchCondition::values["b"] = false;
    SwitchCondition::asked.clear();
    EXPECT_FALSE(this->Load(1, 10)->Evaluate());
    EXPECT_FALSE(this->Load(2, 20)->Evaluate());
    EXPECT_EQ((Strings{"a", "b", "b"}), SwitchCondition::asked);
}

TEST_P(ConditionBlockTest, AStartGuidThatNamesNoRowLeavesTheBlockEmptyAndTrue)
{
    this->AddCondition("_Conditions", 1, 10, "Atom", "TestSwitch name=a");
    this->TableDone();
    Ptr<Story::ConditionBlock> block = this->Load(1, 99);
    EXPECT_TRUE(block->IsLoaded());
    EXPECT_EQ(0, block->GetConditions().Size());
    EXPECT_TRUE(block->Evaluate());
    EXPECT_TRUE(SwitchCondition::asked.empty());
}

TEST_P(ConditionBlockTest, AnUnloadedBlockAnswersTrue)
{
    this->TableDone();
    Ptr<Story::ConditionBlock> block = Story::ConditionBlock::Create();
    EXPECT_FALSE(block->IsLoaded());
    EXPECT_TRUE(block->Evaluate());
}

TEST_P(ConditionBlockTest, AnAtomAtTheRootIsAsked)
{
    this->Atom(1, 10, "a");
    this->TableDone();
    Ptr<Story::ConditionBlock> block = this->Load(1, 10);
    EXPECT_FALSE(block->Evaluate());
    SwitchCondition::values["a"] = true;
    EXPECT_TRUE(block->Evaluate());
    EXPECT_EQ((Strings{"a", "a"}), SwitchCondition::asked);
}

TEST_P(ConditionBlockTest, AnOrNamingAGuidOfNoRowOfTheBlockGetsOnlyTheRowsItNames)
{
    this->AddCondition("_Conditions", 1, 10, "Or", Texts({11, 30}));
    this->Atom(1, 11, "a");
    // a node of another block is no node of this one
    this->Atom(2, 30, "c");
    this->TableDone();
    Ptr<Story::ConditionBlock> block = this->Load(1, 10);
    ASSERT_EQ(1, block->GetConditions().Size());
    Conditions::Or* root = static_cast<Conditions::Or*>(block->GetConditions()[0].get());
    ASSERT_TRUE(root->IsA(Conditions::Or::RTTI));
    EXPECT_EQ(1, root->GetConditions().Size());
    SwitchCondition::values["c"] = true;
    EXPECT_FALSE(block->Evaluate());
}

TEST_P(ConditionBlockTest, ANotNamingTwoGuidsNegatesTheFirstOnly)
{
    this->AddCondition("_Conditions", 1, 10, "Not", Texts({11, 12}));
    this->Atom(1, 11, "a");
    this->Atom(1, 12, "b");
    this->TableDone();
    SwitchCondition::values = {{"a", true}, {"b", false}};
    Ptr<Story::ConditionBlock> block = this->Load(1, 10);
    EXPECT_FALSE(block->Evaluate());
    SwitchCondition::values["a"] = false;
    EXPECT_TRUE(block->Evaluate());
    EXPECT_EQ((Strings{"a", "a"}), SwitchCondition::asked);
}

TEST_P(ConditionBlockTest, AnAtomNamedByTwoCompositesIsOneObject)
{
    this->AddCondition("_Conditions", 1, 10, "And", Texts({11, 12}));
    this->Atom(1, 11, "a");
    this->AddCondition("_Conditions", 1, 12, "Or", Texts({11}));
    this->TableDone();
    Ptr<Story::ConditionBlock> block = this->Load(1, 10);
    Conditions::And* root = static_cast<Conditions::And*>(block->GetConditions()[0].get());
    ASSERT_EQ(2, root->GetConditions().Size());
    Conditions::Or* inner = static_cast<Conditions::Or*>(root->GetConditions()[1].get());
    ASSERT_TRUE(inner->IsA(Conditions::Or::RTTI));
    EXPECT_EQ(root->GetConditions()[0].get(), inner->GetConditions()[0].get());
}

TEST_P(ConditionBlockTest, EveryTypeTextButAtomOrAndNotMakesAnAnd)
{
    const Strings types = {"And", "and", "", "OR", "Whatever"};
    for (size_t i = 0; i < types.size(); i++)
    {
        this->AddCondition("_Conditions", 1, 10 + int(i), types[i], Texts({1}));
    }
    this->Atom(1, 1, "a");
    this->TableDone();
    for (size_t i = 0; i < types.size(); i++)
    {
        SCOPED_TRACE("type '" + types[i] + "'");
        Ptr<Story::ConditionBlock> block = this->Load(1, 10 + int(i));
        ASSERT_EQ(1, block->GetConditions().Size());
        EXPECT_TRUE(block->GetConditions()[0]->IsA(Conditions::And::RTTI));
    }
}

TEST_P(ConditionBlockTest, ASecondLoadKeepsTheFirstTree)
{
    this->Atom(1, 10, "a");
    this->Atom(1, 11, "b");
    this->TableDone();
    Ptr<Story::ConditionBlock> block = this->Load(1, 10);
    Conditions::Condition* first = block->GetConditions()[0];
    block->Load(G(1), G(11), "_Conditions");
    ASSERT_EQ(1, block->GetConditions().Size());
    EXPECT_EQ(first, block->GetConditions()[0].get());
    EXPECT_TRUE(block->IsLoaded());
}

TEST_P(ConditionBlockTest, ValidationAsksEveryRootIntoTheOneLog)
{
    this->AddCondition("_Conditions", 1, 10, "And", Texts({11, 12}));
    this->AddCondition("_Conditions", 1, 11, "Atom", "TestAnswer valid=false tag=first");
    this->AddCondition("_Conditions", 1, 12, "Atom", "TestAnswer valid=false tag=second");
    this->AddCondition("_Conditions", 2, 20, "Atom", "TestAnswer");
    this->TableDone();
    Ptr<Util::InfoLog> log = Util::InfoLog::Create();
    EXPECT_FALSE(this->Load(1, 10)->Validate(log));
    std::string lines;
    for (int i = 0; i < log->GetLines().Size(); i++)
    {
        lines += std::string(log->GetLines()[i].Get()) + "\n";
    }
    EXPECT_NE(std::string::npos, lines.find("first is invalid")) << lines;
    EXPECT_NE(std::string::npos, lines.find("second is invalid")) << lines;

    Ptr<Util::InfoLog> clean = Util::InfoLog::Create();
    EXPECT_TRUE(this->Load(2, 20)->Validate(clean));
    EXPECT_FALSE(clean->HasEntries());
}

INSTANTIATE_TEST_SUITE_P(Rows, ConditionBlockTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "FromTheScriptTemplateManager" : "ReadForTheBlock";
                         });

//------------------------------------------------------------------------------
class ConditionBlockCacheTest : public storytablestest::StoryTablesTest
{
};

TEST_F(ConditionBlockCacheTest, ARegisteredTableServesItsRowsAsTheyWereWhenRead)
{
    this->AddCondition("_Conditions", 1, 10, "Atom", "TestSwitch name=old");
    Ptr<Managers::ScriptTemplateManager> manager = Managers::ScriptTemplateManager::Create();
    manager->AddTable("_Conditions", Attr::ConditionBlockGUID);
    this->Execute("UPDATE _Conditions SET ConditionContent = 'TestSwitch name=new'");

    Ptr<Story::ConditionBlock> cached = Story::ConditionBlock::Create();
    cached->Load(G(1), G(10), "_Conditions");
    cached->Evaluate();
    manager = 0;
    Ptr<Story::ConditionBlock> fresh = Story::ConditionBlock::Create();
    fresh->Load(G(1), G(10), "_Conditions");
    fresh->Evaluate();
    EXPECT_EQ((Strings{"old", "new"}), SwitchCondition::asked);
}

TEST_F(ConditionBlockCacheTest, BrokenRowsStopTheProgram)
{
    const std::string file = "story/conditionblock.cc";
    struct Case
    {
        const char* what;
        std::string type;
        std::string content;
        std::string regex;
    };
    const std::vector<Case> cases = {
        {"two conditions in an atom", "Atom", "TestSwitch name=a;TestSwitch name=b",
         testenv::AssertionMsgRegex("More than one element in atom condition", "condition.Size() == 1", file)},
        {"no condition in an atom", "Atom", " ; ",
         testenv::AssertionMsgRegex("More than one element in atom condition", "condition.Size() == 1", file)},
        {"an unknown class", "Atom", "Vanish what=key", "Unknown class \"Conditions::Vanish\""},
        {"an empty Or", "Or", ";",
         testenv::AssertionMsgRegex("Or condition has no content", "condGuids.Size() > 0", file)},
        {"an empty And", "And", "",
         testenv::AssertionMsgRegex("And condition has no content", "condGuids.Size() > 0", file)},
        {"an empty Not", "Not", "",
         testenv::AssertionMsgRegex("Not condition has no content", "condGuids.Size() > 0", file)},
        {"a Not naming no row", "Not", Text(77),
         testenv::AssertionMsgRegex("Not condition has no content", "content.Size() > 0", file)},
        {"an Or naming no row", "Or", Text(77), "conditions.Size()"},
        {"a child that is no GUID", "And", "not-a-guid", "RPC_S_OK == success"},
    };
    for (size_t i = 0; i < cases.size(); i++)
    {
        SCOPED_TRACE(cases[i].what);
        this->AddCondition("_Conditions", 100 + int(i), 10, cases[i].type, cases[i].content);
        EXPECT_ENGINE_DEATH(
            {
                Ptr<Story::ConditionBlock> block = Story::ConditionBlock::Create();
                block->Load(G(100 + int(i)), G(10), "_Conditions");
            },
            cases[i].regex);
    }
}

// A row that names itself, or a ring of rows, would recurse without end at the first question:
// the block stops as it is built, naming the table and a row of the cycle.
TEST_F(ConditionBlockCacheTest, ARowThatNamesItselfOrACycleOfRowsStopsTheProgramWithTableAndRowNamed)
{
    // block 200: an And that names itself; block 201: Or 10 -> Not 11 -> And 12 -> Or 10, beside
    // an atom; block 202: a node named twice without a cycle is built
    this->AddCondition("_Conditions", 200, 10, "And", Text(10));
    this->AddCondition("_Conditions", 201, 10, "Or", Texts({13, 11}));
    this->AddCondition("_Conditions", 201, 11, "Not", Text(12));
    this->AddCondition("_Conditions", 201, 12, "And", Texts({13, 10}));
    this->AddCondition("_Conditions", 201, 13, "Atom", "TestSwitch name=a");
    this->AddCondition("_Conditions", 202, 10, "And", Texts({11, 12}));
    this->AddCondition("_Conditions", 202, 11, "Or", Text(12));
    this->AddCondition("_Conditions", 202, 12, "Atom", "TestSwitch name=b");
    for (int block : {200, 201})
    {
        SCOPED_TRACE(block);
        EXPECT_ENGINE_DEATH(
            {
                Ptr<Story::ConditionBlock> loaded = Story::ConditionBlock::Create();
                loaded->Load(G(block), G(10), "_Conditions");
            },
            "condition table '_Conditions', row '" + Text(10) + "' \\((And|Or)\\) names itself");
    }
    Ptr<Story::ConditionBlock> shared = Story::ConditionBlock::Create();
    shared->Load(G(202), G(10), "_Conditions");
    ASSERT_EQ(1, shared->GetConditions().Size());
}

TEST_F(ConditionBlockCacheTest, MisuseStopsTheProgram)
{
    const std::string file = "story/conditionblock.cc";
    Ptr<Story::ConditionBlock> block = Story::ConditionBlock::Create();
    EXPECT_ENGINE_DEATH(block->Load(zGuid(), G(1), "_Conditions"),
                        testenv::AssertionRegex("blockGuid.IsValid()", file));
    EXPECT_ENGINE_DEATH(block->Load(G(1), zGuid(), "_Conditions"),
                        testenv::AssertionRegex("startId.IsValid()", file));
    EXPECT_ENGINE_DEATH(block->Load(G(1), G(1), ""), testenv::AssertionRegex("table.IsValid()", file));
    EXPECT_ENGINE_DEATH(block->Load(G(1), G(1), "_NoSuchTable"),
                        "Db2::Reader\\(\\): database has no table '_NoSuchTable'!");
    Ptr<Managers::ScriptTemplateManager> manager = Managers::ScriptTemplateManager::Create();
    manager->AddTable("_Conditions", Attr::ConditionBlockGUID);
    EXPECT_ENGINE_DEATH(block->Load(G(5), G(1), "_Conditions"), "blocks.Contains\\(guid\\)");
}
}
