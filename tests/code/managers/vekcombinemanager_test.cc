// The combine manager over combination tables made by the test, on the item tests' world: what
// a combination changes, says and runs, the locked and failure answers, and when the manager
// listens at all.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actions/interaction/combine.h"
#include "gametestclasses.h"
#include "itemworld.h"
#include "db2/database.h"
#include "db2/server.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/minigame/veksafeminigamemanager.h"
#include "managers/player/vekpcmanager.h"
#include "mathlib/zrandom.h"
#include "storytestclasses.h"
#include "support/testenv.h"

namespace combinetest
{
// an action that is used up by a run, as a played-down loop count is: it notes the uses it has
// left and the game state it runs in, then has none left
class SpendAction : public Actions::VekAction
{
    FOUNDATION_DECLARE_CLASS(SpendAction);

public:
    // The uses come from the row's text, so 'TestSpend uses=2' gives uses = 2. The same args are
    // then passed on to the base class.
    void ParseArgs(const Util::CmdLineArgs& args) override
    {
        this->uses = args.GetIntArg("uses");
        Actions::VekAction::ParseArgs(args);
    }
    void Execute() override
    {
        // The note is taken before the reset below. It shows at once whether this object was still
        // unspent and which state it ran in, as in "uses=2 in AnimPlays"; an object run a second
        // time would note uses=0.
        notes.push_back("uses=" + std::to_string(this->uses) + " in " +
                        Managers::UserInteraction::GameStateToString(
                            Managers::UserInteraction::Instance()->GetGameState()));
        this->uses = 0;
    }

    int uses = 0;
    // Static because the action objects are made from the table's text and the test holds none of
    // them. The list outlives a test, so SetUp clears it.
    static std::vector<std::string> notes;
};
std::vector<std::string> SpendAction::notes;

// an action that runs what the test gives it
class HookAction : public Actions::VekAction
{
    FOUNDATION_DECLARE_CLASS(HookAction);

public:
    void ParseArgs(const Util::CmdLineArgs& args) override { Actions::VekAction::ParseArgs(args); }
    void Execute() override
    {
        // Calling an empty std::function throws std::bad_function_call. SetUp leaves the hook
        // empty, so this action does nothing unless a test has set one.
        if (hook)
        {
            hook();
        }
    }
    // A hook may capture the fixture of the test that set it, and that fixture is gone when the
    // test ends. SetUp therefore resets the hook before the next test can run it.
    static std::function<void()> hook;
};
std::function<void()> HookAction::hook;

}
FOUNDATION_REGISTER_CLASS(combinetest::SpendAction);
FOUNDATION_REGISTER_CLASS(combinetest::HookAction);
// The combination rows write TestHook and TestSpend, without the Actions:: that the registered
// names carry. If a name changes here, the rows in AddTables must change with it.
FOUNDATION_IMPLEMENT_CLASS(combinetest::HookAction, "Actions::TestHook", Actions::VekAction);
FOUNDATION_IMPLEMENT_CLASS(combinetest::SpendAction, "Actions::TestSpend", Actions::VekAction);

namespace
{
using combinetest::HookAction;
using combinetest::SpendAction;
using storytest::SwitchCondition;
using Managers::UserInteraction;
using Managers::VekCombineManager;

class VekCombineManagerTest : public itemtest::ItemWorldTest
{
protected:
    // The order of the combination rows matters. The table test finds them by index (0 is oilKey,
    // 1 is oilGate, 4 is benchCan) and expects nine, so a new row belongs at the end and raises
    // that count.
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
        // the oiled key on the gate: two rows, the first waits for the switch, the second never
        // holds; the bench has locked rows without locked texts, with and without actions
        statements.push_back("INSERT INTO _Template_Combines VALUES ('keyGateFirst', 'Oiled Key', 'Gate', 0, 0, '', "
                             "'TestNote label=first', 'True;TestSwitch name=gate')");
        // The two items are swapped against keyGateFirst, so both rows stand for the same pair
        // whichever item is held. The locked texts differ between the rows, so an answer from the
        // wrong row would show.
        statements.push_back("INSERT INTO _Template_Combines VALUES ('keyGateSecond', 'Gate', 'Oiled Key', 0, 0, '', "
                             "'TestNote label=second', 'False')");
        statements.push_back("INSERT INTO _Template_Combines VALUES ('benchCan', 'Oil Can', 'Bench', 0, 0, '', "
                             "'TestNote label=bench', 'False')");
        statements.push_back("INSERT INTO _Template_Combines VALUES ('benchKey', 'Rusty Key', 'Bench', 0, 0, '', "
                             "'', 'False')");
        // spent actions; the safe's writing set on the stock list
        statements.push_back("INSERT INTO _Template_Combines VALUES ('spend', 'Oil Can', 'Lamp', 0, 0, '', "
                             "'TestSpend uses=2', '')");
        // This result list has no closing semicolon, while oilKey's 'Oiled Key;' has one and still
        // counts as a single item. The result has to be carried for the row to combine, so the
        // test that uses this row adds the copy itself.
        statements.push_back("INSERT INTO _Template_Combines VALUES ('safeList', 'c_schreibset', 'lagerliste', 0, 0, "
                             "'c_lagerliste_kopie', '', '')");
        // actions that do what the test asks
        statements.push_back("INSERT INTO _Template_Combines VALUES ('hook', 'Oiled Key', 'Lamp', 0, 0, '', "
                             "'TestHook', '')");
        statements.push_back("CREATE TABLE '_Template_CombineTexts' ( \"Id\" TEXT,\"CombineText\" TEXT,"
                             "\"CombineSoundId\" TEXT,\"CombineIsLockedText\" TEXT,\"CombineIsLockedSoundId\" TEXT,"
                             "\"CombineIsStillLockedText\" TEXT)");
        // Text rows belong to the combination row whose CombineTextId equals their Id. benchCan,
        // benchKey, spend and hook have no text row, which is what the tests of the drawn failure
        // texts and of empty texts build on.
        statements.push_back("INSERT INTO _Template_CombineTexts VALUES ('oilKey', 'The key is oiled.', 'oil', '', "
                             "'', '')");
        statements.push_back("INSERT INTO _Template_CombineTexts VALUES ('oilGate', 'x', '', 'It is locked.', "
                             "'locked_cue', 'Still locked.')");
        statements.push_back("INSERT INTO _Template_CombineTexts VALUES ('keyGateFirst', 'The gate opens.', '', "
                             "'Not yet.', '', 'Still not.')");
        statements.push_back("INSERT INTO _Template_CombineTexts VALUES ('keyGateSecond', 'never', '', "
                             "'second locked', '', 'second still')");
        statements.push_back("INSERT INTO _Template_CombineTexts VALUES ('safeList', 'A copy of the list.', '', "
                             "'', '', '')");
    }
    void SetUp() override
    {
        // The base comes first because Item and the inventory used below belong to its world. The
        // combine manager is created after the interaction, cursor and player managers, and
        // TearDown lets it go before them.
        itemtest::ItemWorldTest::SetUp();
        this->interaction = UserInteraction::Create();
        this->cursor = Managers::MouseCursorManager::Create();
        this->pcs = Managers::VekPcManager::Create();
        this->tobin = this->Item("Tobin", "", {});
        this->pcs->SetPcEntity(this->tobin);
        this->combiner = Managers::VekCombineManager::Create();
        this->combiner->OnLoad();
        // The notes, the hook and the switch values are static and would otherwise carry over from
        // the test before.
        gametest::NoteAction::notes.clear();
        SpendAction::notes.clear();
        HookAction::hook = nullptr;
        SwitchCondition::values.clear();
        this->can = this->Carried("Oil Can");
        this->key = this->Carried("Rusty Key");
        this->oiled = this->Carried("Oiled Key");
        // The result of oilKey is carried from the start but hidden, and a success shows it by
        // clearing this flag. The visible list is refreshed afterwards, because the flag was
        // changed behind the inventory's back.
        this->oiled->SetBool(Attr::InventoryHide, true);
        this->inventory->UpdateVisibleItems();
    }
    void TearDown() override
    {
        // The references are dropped before the base takes its world down, items first and then
        // the managers in the reverse of their creation. The combiner may already be null here,
        // since one test releases it from within an action.
        this->can = this->key = this->oiled = 0;
        this->combiner = 0;
        this->pcs = 0;
        this->tobin = 0;
        this->cursor = 0;
        this->interaction = 0;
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
        // The cursor is set by hand so that ExpectIdle can tell that the manager has put it away.
        // StartCombine is fatal while a combination is in progress, so a second Use works only if
        // the first one has ended.
        this->cursor->SetItemCursor(a);
        this->combiner->StartCombine(a);
        this->combiner->SetCombineTarget(b);
        this->Send(target);
    }
    void Send(Game::Entity* target)
    {
        Ptr<Actions::Combine> combine = Actions::Combine::Create();
        // Without a target the action goes out with no entity at all. Many tests use it that way,
        // and the manager still acts on it unless the combination is pending.
        if (target)
        {
            combine->SetEntity(target);
        }
        this->combiner->HandleMessage(combine);
    }
    void ExpectIdle()
    {
        // Idle means that no combination is active, both item names are empty, the item cursor is
        // gone and nothing is selected in the inventory, where -1 stands for no selection. Failed
        // and locked uses must end like this too, not just successes.
        EXPECT_FALSE(this->combiner->IsCombineActive());
        EXPECT_STREQ("", this->combiner->GetHeldItem().Get());
        EXPECT_STREQ("", this->combiner->GetTargetItem().Get());
        EXPECT_FALSE(this->cursor->IsItemCursorActive());
        EXPECT_EQ(-1, this->inventory->GetSelectedIndex());
    }

    // the failure text shown after a use of a on b with the generator seeded; the number the
    // same seed rolls with the roll given
    int FailureNumber(const char* a, const char* b)
    {
        this->Use(a, b);
        const std::string text = this->off->GetText().Get();
        // A find result of 0 means that the text begins with this key. EXPECT is used because
        // gtest's ASSERT macros return without a value and cannot stand in a function that returns
        // an int.
        EXPECT_EQ(0u, text.find("combineConditionFailed")) << text;
        EXPECT_EQ(Managers::VekOffManager::Narrator, this->off->GetTextKind());
        // The key "combineConditionFailed" is 22 characters long, so the number starts at index
        // 22: "combineConditionFailed7" gives 7.
        return std::stoi(text.substr(22));
    }

    Ptr<UserInteraction> interaction;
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
    // These are the nine INSERTs into _Template_Combines, in the order AddTables makes them.
    ASSERT_EQ(9, combines.Size());
    EXPECT_STREQ("Rusty Key", combines[0].itemB.Get());
    EXPECT_TRUE(combines[0].hideItemB);
    // 'Oiled Key;' is one item: the part after the closing semicolon adds no empty entry.
    ASSERT_EQ(1, combines[0].resultItems.Size());
    EXPECT_EQ(2, combines[0].combineActions.Size());
    EXPECT_STREQ("The key is oiled.", combines[0].combineText.Get());
    EXPECT_EQ(1, combines[1].combineConditions.Size());
    // The locked text comes first and the still-locked text second, each from its own column.
    ASSERT_EQ(2, combines[1].lockedTexts.Size());
    // the table has one locked sound column and no delays: the lists are that long
    ASSERT_EQ(1, combines[1].lockedSoundIds.Size());
    EXPECT_STREQ("locked_cue", combines[1].lockedSoundIds[0].Get());
    EXPECT_TRUE(combines[1].lockedSoundDelays.IsEmpty());
    // a row without a text row has empty texts
    EXPECT_STREQ("", combines[4].combineText.Get());
    EXPECT_TRUE(combines[4].lockedTexts.IsEmpty());
}

TEST_F(VekCombineManagerTest, ASuccessfulCombinationHidesShowsRunsItsActionsSpeaksAndEndsIdle)
{
    // taken the other way round from the table's order
    this->Use("Rusty Key", "Oil Can", this->can);
    // The row hides its ItemB, the rusty key, although here that is the held item and not the
    // target. The hide flags follow the row's columns, not the roles the items play in a use.
    EXPECT_TRUE(this->key->GetBool(Attr::InventoryHide));
    EXPECT_FALSE(this->can->GetBool(Attr::InventoryHide));
    EXPECT_FALSE(this->oiled->GetBool(Attr::InventoryHide));
    // Both actions run, in the order the row lists them. The extra parentheses keep the
    // preprocessor from splitting the macro's arguments at the comma inside the braces.
    EXPECT_EQ((std::vector<std::string>{"oiled", "done"}), gametest::NoteAction::notes);
    EXPECT_STREQ("The key is oiled.", this->off->GetText().Get());
    EXPECT_EQ(Managers::VekOffManager::Combine, this->off->GetTextKind());
    this->ExpectIdle();
    // the actions ran inside AnimPlays, which their sequence's last step left
    const std::vector<std::string>& lines = this->console->lines;
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "Game State is set to AnimPlays"));
    EXPECT_EQ(UserInteraction::Normal, this->interaction->GetGameState());
    EXPECT_TRUE(this->interaction->GetGameStateStack().IsEmpty());
}

TEST_F(VekCombineManagerTest, EveryUseRunsFreshCopiesOfTheActionsInsideAnimPlays)
{
    this->Use("Oil Can", "Lamp");
    this->Use("Lamp", "Oil Can");
    // the row's own action would have had no uses left the second time
    EXPECT_EQ((std::vector<std::string>{"uses=2 in AnimPlays", "uses=2 in AnimPlays"}), SpendAction::notes);
    EXPECT_EQ(UserInteraction::Normal, this->interaction->GetGameState());
}

TEST_F(VekCombineManagerTest, ASuccessDuringADialogChangesTheInventoryAndRunsTheActionsButSaysNothing)
{
    // The dialog state set here is the one the manager has to return to. A manager that simply
    // went back to Normal after the actions would pass the other success tests but fail this one.
    this->interaction->SetGameState(UserInteraction::DialogRunning, false);
    this->Use("Oil Can", "Rusty Key", this->key);
    EXPECT_TRUE(this->key->GetBool(Attr::InventoryHide));
    EXPECT_FALSE(this->oiled->GetBool(Attr::InventoryHide));
    EXPECT_EQ((std::vector<std::string>{"oiled", "done"}), gametest::NoteAction::notes);
    EXPECT_FALSE(this->off->IsOffTextShown());
    // back in the dialog once the actions are done
    EXPECT_EQ(UserInteraction::DialogRunning, this->interaction->GetGameState());
    this->ExpectIdle();
}

TEST_F(VekCombineManagerTest, OfTwoRowsTheFirstWhoseConditionsHoldWinsElseTheFirstRowAnswersLocked)
{
    this->Use("Oiled Key", "Gate");
    EXPECT_STREQ("Not yet.", this->off->GetText().Get());
    // The names are swapped, yet the answer moves on to the still-locked text. That an answer was
    // already given is remembered for the row, not for one order of its items.
    this->Use("Gate", "Oiled Key");
    EXPECT_STREQ("Still not.", this->off->GetText().Get());
    EXPECT_TRUE(gametest::NoteAction::notes.empty());
    // keyGateFirst has two conditions, 'True' and the switch, and both must hold. The switch is
    // the one that kept the row locked so far, and keyGateSecond stays locked by its 'False'.
    SwitchCondition::values["gate"] = true;
    this->Use("Gate", "Oiled Key");
    EXPECT_STREQ("The gate opens.", this->off->GetText().Get());
    EXPECT_EQ((std::vector<std::string>{"first"}), gametest::NoteAction::notes);
    this->ExpectIdle();
}

TEST_F(VekCombineManagerTest, ALockedRowWithoutLockedTextsAnswers11Or12WithActionsElse1To10)
{
    struct Row
    {
        const char* a;
        const char* b;
        // The three numbers are how many draws are made, the highest value of a draw and the
        // offset added. {1, 2, 10} is one draw of 1 or 2 plus 10, so 11 or 12.
        VekCombineManager::RandomRoll roll;
    };
    // Each roll is the one the manager is expected to use for that pair. The two Bench pairs have
    // rows whose condition is 'False'; what tells them apart is whether the row has actions.
    const Row rows[] = {
        {"Oil Can", "Bench", {1, 2, 10}},     // locked, with actions
        {"Rusty Key", "Bench", {1, 10, 0}},   // locked, without actions
        {"Rusty Key", "Lamp", {1, 10, 0}},    // no combination at all
    };
    for (const Row& row : rows)
    {
        for (unsigned int seed = 1; seed <= 12; seed++)
        {
            SCOPED_TRACE(std::string(row.a) + " on " + row.b + ", seed " + std::to_string(seed));
            // The generator is seeded twice with the same value, once for the expected roll and
            // once for the manager's. The numbers agree only if the manager makes the same roll
            // and draws nothing before it.
            zRandom::Seed(seed);
            const int expected = row.roll.Roll();
            zRandom::Seed(seed);
            EXPECT_EQ(expected, this->FailureNumber(row.a, row.b));
            this->ExpectIdle();
        }
    }
    EXPECT_TRUE(gametest::NoteAction::notes.empty());
    EXPECT_FALSE(this->can->GetBool(Attr::InventoryHide));
}

TEST_F(VekCombineManagerTest, RandomRollsAddTheirDrawsToTheOffset)
{
    // A fixed seed makes the 200 rounds the same in every run.
    zRandom::Seed(7);
    for (int i = 0; i < 200; i++)
    {
        const int n = VekCombineManager::RandomRoll{1, 10, 0}.Roll();
        ASSERT_TRUE(n >= 1 && n <= 10) << n;
        const int m = VekCombineManager::RandomRoll{1, 2, 10}.Roll();
        ASSERT_TRUE(m == 11 || m == 12) << m;
        // Three draws of 1 to 6 are added up, so the sum lies between 3 and 18.
        const int sum = VekCombineManager::RandomRoll{3, 6, 0}.Roll();
        ASSERT_TRUE(sum >= 3 && sum <= 18) << sum;
    }
    // With no draws at all the result is the offset alone.
    EXPECT_EQ(5, (VekCombineManager::RandomRoll{0, 10, 5}.Roll()));
}

TEST_F(VekCombineManagerTest, TheWritingSetOnTheStockListEndsTheSafeMinigame)
{
    Ptr<Managers::VekSafeMinigameManager> safe = Managers::VekSafeMinigameManager::Create();
    // the copy of the list, the combination's result, carried hidden until it is made
    Ptr<Game::Entity> copy = this->Carried("c_lagerliste_kopie");
    // The copy is set up as SetUp does with the oiled key: carried, so that the row can give it,
    // and hidden, because it has not been made yet.
    copy->SetBool(Attr::InventoryHide, true);
    this->inventory->UpdateVisibleItems();
    // the other way round it is an ordinary combination
    this->interaction->SetGameState(UserInteraction::SafeMinigameActive, false);
    this->Use("lagerliste", "c_schreibset");
    EXPECT_FALSE(safe->IsExitRequested());
    EXPECT_STREQ("A copy of the list.", this->off->GetText().Get());
    // Unlike the dialog state, the safe's state is not returned to after the actions, even when no
    // exit was requested. That is why it is set again before the second use.
    EXPECT_EQ(UserInteraction::Normal, this->interaction->GetGameState());

    this->interaction->SetGameState(UserInteraction::SafeMinigameActive, false);
    this->Use("c_schreibset", "lagerliste");
    // Only the writing set held and used on the list asks the minigame to end. Both orders find
    // the same row, so the order of the names decides this.
    EXPECT_TRUE(safe->IsExitRequested());
    EXPECT_EQ(UserInteraction::Normal, this->interaction->GetGameState());
    this->ExpectIdle();
}

// A result item not carried where the player is (left hidden in another location's level) cannot
// be shown there: the row does not combine, so nothing is taken, no action runs, and the row
// answers as a locked one; with the result at hand again it combines.
TEST_F(VekCombineManagerTest, ACombinationWhoseResultIsNotAtHandTakesNothingAndAnswersLocked)
{
    // The entity still exists in the fixture; it is just no longer carried, and that is enough to
    // stop the row.
    this->inventory->RemoveItem(this->oiled);
    EXPECT_FALSE(this->combiner->IsCombinable("Oil Can", "Rusty Key"));
    EXPECT_FALSE(this->combiner->IsCombinePending());
    this->Use("Oil Can", "Rusty Key", this->key);
    EXPECT_FALSE(this->key->GetBool(Attr::InventoryHide)) << "the rusty key is not taken";
    EXPECT_FALSE(this->can->GetBool(Attr::InventoryHide));
    EXPECT_TRUE(gametest::NoteAction::notes.empty()) << "no action runs";
    // This rules out the success text and leaves open which locked or failure answer is given.
    EXPECT_STRNE("The key is oiled.", this->off->GetText().Get());
    EXPECT_TRUE(this->messageLog.Contains("combination 'oilKey' cannot give 'Oiled Key' here")) << this->messageLog.text;
    EXPECT_EQ(UserInteraction::Normal, this->interaction->GetGameState());
    this->ExpectIdle();

    this->inventory->AddItem(this->oiled);
    // The item is hidden again so that the last check means something: the flag can then be false
    // only because the combination showed the item.
    this->oiled->SetBool(Attr::InventoryHide, true);
    this->inventory->UpdateVisibleItems();
    this->Use("Rusty Key", "Oil Can", this->can);
    EXPECT_TRUE(this->key->GetBool(Attr::InventoryHide));
    EXPECT_FALSE(this->oiled->GetBool(Attr::InventoryHide));
}

TEST_F(VekCombineManagerTest, BothNamesOfTheTakingAndTheTargetCallsAreOne)
{
    this->combiner->BeginCombination("Oil Can");
    // BeginCombination has already made the combination active, so a second start is fatal even
    // under the other name. The checks below show that the held item is still the first one.
    EXPECT_ENGINE_DEATH(this->combiner->StartCombine("Rusty Key"), "!this->combineActiv");
    this->combiner->SetSecondItem("Rusty Key");
    EXPECT_STREQ("Oil Can", this->combiner->GetHeldItem().Get());
    EXPECT_STREQ("Rusty Key", this->combiner->GetTargetItem().Get());
    EXPECT_ENGINE_DEATH(this->combiner->SetSecondItem(""), "b.IsValid()");
    // Ending the combination is what makes the next call fatal, since a target can be set only
    // while one is active. The empty name after it is then refused on its own account, not because
    // a combination is still running.
    this->combiner->CancelCombine();
    EXPECT_ENGINE_DEATH(this->combiner->SetCombineTarget("Rusty Key"), "this->combineActiv");
    EXPECT_ENGINE_DEATH(this->combiner->BeginCombination(""), "a.IsValid()");
    this->ExpectIdle();
}

TEST_F(VekCombineManagerTest, AnItemOnItselfGoesBackWithoutAWord)
{
    this->Use("Oil Can", "Oil Can", this->can);
    // A pair without a row answers with a drawn failure text, while the same item twice shows no
    // text at all. The combination still has to end, as the idle check confirms.
    EXPECT_FALSE(this->off->IsOffTextShown());
    EXPECT_TRUE(gametest::NoteAction::notes.empty());
    this->ExpectIdle();
}

TEST_F(VekCombineManagerTest, ALockedPairAnswersItsLockedTextThenItsStillLockedText)
{
    this->Use("Oil Can", "Gate");
    EXPECT_STREQ("It is locked.", this->off->GetText().Get());
    // A locked answer ends the combination as well, so the next Use can start a new one. That this
    // row has answered once must outlast the reset.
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
        // No row pairs these two, although each is part of other rows. The generator is not seeded
        // here, so the range is checked over 20 uses instead of an exact number.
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
    // The message was dropped, not answered: the combination is still active with both names set.
    // Sending the action again after the text is cleared completes it without a new StartCombine.
    EXPECT_TRUE(this->combiner->IsCombineActive());
    EXPECT_FALSE(this->key->GetBool(Attr::InventoryHide));
    this->off->ClearOff();
    this->Send(this->can);
    EXPECT_TRUE(this->key->GetBool(Attr::InventoryHide));
    // The success above ended the combination, and a combine action that arrives with none active
    // is fatal.
    EXPECT_ENGINE_DEATH(this->Send(this->can), "this->combineActiv");
}

TEST_F(VekCombineManagerTest, APendingCombinationWaitsForItsTarget)
{
    this->combiner->StartCombine("Oil Can");
    this->combiner->SetCombineTarget("Rusty Key");
    EXPECT_TRUE(this->combiner->IsCombinable("Oil Can", "Rusty Key"));
    // The pair has just been found combinable, and the combination now waits for the entity it was
    // aimed at.
    EXPECT_TRUE(this->combiner->IsCombinePending());
    // An entity other than the target is ignored, and the combination stays active for the right
    // one.
    this->Send(this->oiled);
    EXPECT_TRUE(this->combiner->IsCombineActive());
    this->Send(this->key);
    EXPECT_FALSE(this->combiner->IsCombinePending());
    EXPECT_TRUE(this->key->GetBool(Attr::InventoryHide));
    this->ExpectIdle();
    // a locked pair is not combinable
    EXPECT_FALSE(this->combiner->IsCombinable("Gate", "Oil Can"));
}

TEST_F(VekCombineManagerTest, ActionsThatEndTheCombinationOrDropTheManagerLeaveItToFinish)
{
    // The action runs inside the manager's own HandleMessage and drops the fixture's reference to
    // it there. The manager has to stay alive until that call is done, although the combination
    // has already been cancelled.
    HookAction::hook = [this]() {
        this->combiner->CancelCombine();
        this->combiner = 0;
    };
    this->Use("Lamp", "Oiled Key");
    EXPECT_FALSE(Managers::VekCombineManager::HasInstance()) << "gone once the combination is over";
    // ExpectIdle cannot be used here because it asks the combiner, which is gone, so the cursor
    // and the game state are checked directly.
    EXPECT_FALSE(this->cursor->IsItemCursorActive());
    EXPECT_EQ(UserInteraction::Normal, this->interaction->GetGameState());
}

TEST_F(VekCombineManagerTest, NamesAreOnlyNamesAndAPendingCombinationIgnoresACombineWithoutEntity)
{
    // a name that reads as SQL is a name without a combination
    this->Use("Oil Can", "x'); DROP TABLE _Template_Combines; --");
    EXPECT_EQ(0u, std::string(this->off->GetText().Get()).find("combineConditionFailed"));
    // The name was compared as plain text and nothing in it was run as a statement, so the table
    // is still there.
    EXPECT_TRUE(Db2::Server::Instance()->GetDatabase()->HasTable(VekCombineManager::CombinesTable));

    this->combiner->StartCombine("Oil Can");
    this->combiner->SetCombineTarget("Rusty Key");
    ASSERT_TRUE(this->combiner->IsCombinable("Oil Can", "Rusty Key"));
    // The IsCombinable call above is a step that Use does not make. After it, an action without an
    // entity is ignored like one with the wrong entity, and the combination goes on waiting for
    // the rusty key.
    this->Send(nullptr);
    EXPECT_TRUE(this->combiner->IsCombinePending());
    EXPECT_TRUE(this->combiner->IsCombineActive());
    this->Send(this->key);
    EXPECT_FALSE(this->combiner->IsCombinePending());
    EXPECT_TRUE(this->key->GetBool(Attr::InventoryHide));
}
}
