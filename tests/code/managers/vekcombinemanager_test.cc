// The combine manager over combination tables made by the test, on the item tests' world: what
// a combination changes, says and runs, the locked and failure answers, and when the manager
// listens at all.
#include <gtest/gtest.h>

#include "actions/interaction/combine.h"
#include "gametestclasses.h"
#include "itemworld.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/player/vekpcmanager.h"
#include "support/testenv.h"

namespace
{
class VekCombineManagerTest : public itemtest::ItemWorldTest
{
protected:
    void AddTables(std::vector<std::string>& statements) override
    {
        statements.push_back("CREATE TABLE '_Template_Combines' ( \"CombineTextId\" TEXT,\"ItemA\" TEXT,"
                             "\"ItemB\" TEXT,\"HideItemA\" INTEGER,\"HideItemB\" INTEGER,\"ResultItems\" TEXT,"
                             "\"CombineActions\" TEXT,\"CombineConditions\" TEXT)");
        // the oil can and the rusty key make the oiled key; the can on the gate is locked
        statements.push_back("INSERT INTO _Template_Combines VALUES ('oilKey', 'Oil Can', 'Rusty Key', 0, 1, "
                             "'Oiled Key;', 'TestNote label=oiled;TestNote label=done', '')");
        statements.push_back("INSERT INTO _Template_Combines VALUES ('oilGate', 'Oil Can', 'Gate', 0, 0, '', "
                             "'TestNote label=gate', 'False')");
        statements.push_back("CREATE TABLE '_Template_CombineTexts' ( \"Id\" TEXT,\"CombineText\" TEXT,"
                             "\"CombineSoundId\" TEXT,\"CombineIsLockedText\" TEXT,\"CombineIsStillLockedText\" TEXT)");
        statements.push_back("INSERT INTO _Template_CombineTexts VALUES ('oilKey', 'The key is oiled.', 'oil', '', '')");
        statements.push_back("INSERT INTO _Template_CombineTexts VALUES ('oilGate', 'x', '', 'It is locked.', "
                             "'Still locked.')");
    }
    void SetUp() override
    {
        itemtest::ItemWorldTest::SetUp();
        this->cursor = Managers::MouseCursorManager::Create();
        this->pcs = Managers::VekPcManager::Create();
        this->tobin = this->Item("Tobin", "", {});
        this->pcs->SetPcEntity(this->tobin);
        this->combiner = Managers::VekCombineManager::Create();
        this->combiner->OnLoad();
        gametest::NoteAction::notes.clear();
        this->can = this->Carried("Oil Can");
        this->key = this->Carried("Rusty Key");
        this->oiled = this->Carried("Oiled Key");
        this->oiled->SetBool(Attr::InventoryHide, true);
        this->inventory->UpdateVisibleItems();
    }
    void TearDown() override
    {
        this->can = this->key = this->oiled = 0;
        this->combiner = 0;
        this->pcs = 0;
        this->tobin = 0;
        this->cursor = 0;
        itemtest::ItemWorldTest::TearDown();
    }
    Ptr<Game::Entity> Carried(const char* name)
    {
        Ptr<Game::Entity> item = this->Item(name, "", {});
        this->inventory->AddItem(item);
        return item;
    }
    // takes a, uses it on b and hands the manager the combine action of b's entity
    void Use(const char* a, const char* b, Game::Entity* target = nullptr)
    {
        this->cursor->SetItemCursor(a);
        this->combiner->StartCombine(a);
        this->combiner->SetCombineTarget(b);
        this->Send(target);
    }
    void Send(Game::Entity* target)
    {
        Ptr<Actions::Combine> combine = Actions::Combine::Create();
        if (target)
        {
            combine->SetEntity(target);
        }
        this->combiner->HandleMessage(combine);
    }
    void ExpectIdle()
    {
        EXPECT_FALSE(this->combiner->IsCombineActive());
        EXPECT_STREQ("", this->combiner->GetHeldItem().Get());
        EXPECT_STREQ("", this->combiner->GetTargetItem().Get());
        EXPECT_FALSE(this->cursor->IsItemCursorActive());
        EXPECT_EQ(-1, this->inventory->GetSelectedIndex());
    }

    Ptr<Managers::MouseCursorManager> cursor;
    Ptr<Managers::VekPcManager> pcs;
    Ptr<Game::Entity> tobin;
    Ptr<Managers::VekCombineManager> combiner;
    Ptr<Game::Entity> can;
    Ptr<Game::Entity> key;
    Ptr<Game::Entity> oiled;
};

TEST_F(VekCombineManagerTest, TheTablesAreReadInRowOrderWithTheirTexts)
{
    const zArray<Managers::VekCombineManager::CombineEntry>& combines = this->combiner->GetCombines();
    ASSERT_EQ(2, combines.Size());
    EXPECT_STREQ("Rusty Key", combines[0].itemB.Get());
    EXPECT_TRUE(combines[0].hideItemB);
    ASSERT_EQ(1, combines[0].resultItems.Size());
    EXPECT_EQ(2, combines[0].combineActions.Size());
    EXPECT_STREQ("The key is oiled.", combines[0].combineText.Get());
    EXPECT_EQ(1, combines[1].combineConditions.Size());
    ASSERT_EQ(2, combines[1].lockedTexts.Size());
    // the table has no locked sound columns: those lists are empty
    EXPECT_TRUE(combines[1].lockedSoundIds.IsEmpty());
}

TEST_F(VekCombineManagerTest, ASuccessfulCombinationHidesShowsRunsItsActionsSpeaksAndEndsIdle)
{
    // taken the other way round from the table's order
    this->Use("Rusty Key", "Oil Can", this->can);
    EXPECT_TRUE(this->key->GetBool(Attr::InventoryHide));
    EXPECT_FALSE(this->can->GetBool(Attr::InventoryHide));
    EXPECT_FALSE(this->oiled->GetBool(Attr::InventoryHide));
    EXPECT_EQ((std::vector<std::string>{"oiled", "done"}), gametest::NoteAction::notes);
    EXPECT_STREQ("The key is oiled.", this->off->GetText().Get());
    EXPECT_EQ(Managers::VekOffManager::Combine, this->off->GetTextKind());
    this->ExpectIdle();
}

TEST_F(VekCombineManagerTest, AnItemOnItselfGoesBackWithoutAWord)
{
    this->Use("Oil Can", "Oil Can", this->can);
    EXPECT_FALSE(this->off->IsOffTextShown());
    EXPECT_TRUE(gametest::NoteAction::notes.empty());
    this->ExpectIdle();
}

TEST_F(VekCombineManagerTest, ALockedPairAnswersItsLockedTextThenItsStillLockedText)
{
    this->Use("Oil Can", "Gate");
    EXPECT_STREQ("It is locked.", this->off->GetText().Get());
    this->ExpectIdle();
    this->Use("Gate", "Oil Can");
    EXPECT_STREQ("Still locked.", this->off->GetText().Get());
    EXPECT_TRUE(gametest::NoteAction::notes.empty());
    EXPECT_FALSE(this->can->GetBool(Attr::InventoryHide));
}

TEST_F(VekCombineManagerTest, APairWithoutACombinationAnswersAFailureTextAndChangesNothing)
{
    for (int i = 0; i < 20; i++)
    {
        this->Use("Rusty Key", "Gate");
        const std::string text = this->off->GetText().Get();
        ASSERT_EQ(0u, text.find("combineConditionFailed")) << text;
        const int n = std::stoi(text.substr(22));
        EXPECT_TRUE(n >= 1 && n <= 10) << text;
        EXPECT_EQ(Managers::VekOffManager::Narrator, this->off->GetTextKind());
    }
    EXPECT_FALSE(this->key->GetBool(Attr::InventoryHide));
    this->ExpectIdle();
}

TEST_F(VekCombineManagerTest, ACombinationIsIgnoredWhileALookAtTextShowsAndFatalWhenNoneIsInProgress)
{
    Managers::VekOffManager::LookAtText gate;
    gate.texts[Managers::VekOffManager::LookAtText::EntityId] = "look_gate";
    gate.texts[Managers::VekOffManager::LookAtText::Text] = "A gate.";
    this->off->AddLookAtRecord(gate);
    this->off->StartOffText("look_gate", Managers::VekOffManager::LookAt);
    this->Use("Rusty Key", "Oil Can", this->can);
    EXPECT_TRUE(this->combiner->IsCombineActive());
    EXPECT_FALSE(this->key->GetBool(Attr::InventoryHide));
    this->off->ClearOff();
    this->Send(this->can);
    EXPECT_TRUE(this->key->GetBool(Attr::InventoryHide));
    EXPECT_ENGINE_DEATH(this->Send(this->can), "this->combineActiv");
}

TEST_F(VekCombineManagerTest, APendingCombinationWaitsForItsTarget)
{
    this->combiner->StartCombine("Oil Can");
    this->combiner->SetCombineTarget("Rusty Key");
    EXPECT_TRUE(this->combiner->IsCombinable("Oil Can", "Rusty Key"));
    EXPECT_TRUE(this->combiner->IsCombinePending());
    this->Send(this->oiled);
    EXPECT_TRUE(this->combiner->IsCombineActive());
    this->Send(this->key);
    EXPECT_FALSE(this->combiner->IsCombinePending());
    EXPECT_TRUE(this->key->GetBool(Attr::InventoryHide));
    this->ExpectIdle();
    // a locked pair is not combinable
    EXPECT_FALSE(this->combiner->IsCombinable("Gate", "Oil Can"));
}
}
