// The user-interaction manager on the item tests' world: the game states with their stack and
// pending resets, what a click runs, which item is the default, the cursor it chooses and the
// tooltips it hands to the off-voice.
#include <gtest/gtest.h>

#include "actions/interaction/combine.h"
#include "application/vekapp.h"
#include "attr/frameworkattributes.h"
#include "file/zfileserver2.h"
#include "locale/zlocaleserver.h"
#include "input2/inputevent.h"
#include "input2/inputserver.h"
#include "interactionworld.h"
#include "managers/envquerymanager.h"
#include "managers/input/vekinputmanager.h"
#include "msg/interaction/isclicked.h"
#include "actions/inventory/setfull.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Managers::MouseCursorManager;
using Managers::UserInteraction;
using Offer = interactiontest::OfferingProperty::Offer;

// Drives the manager by direct calls, without attaching it to the game server. The default actions
// are therefore loaded by hand in SetUp; the mouse fixture further down attaches the manager and
// gets the same table through activation.
class UserInteractionTest : public interactiontest::InteractionWorldTest
{
protected:
    void SetUp() override
    {
        interactiontest::InteractionWorldTest::SetUp();
        this->ui->LoadDefaultActions();
    }
    // the stack, bottom first
    std::vector<int> Stack() const
    {
        // Copied into a std::vector so that a test can compare the whole stack with a literal such
        // as {3, 4} and see both sides when it fails.
        std::vector<int> stack;
        for (int i = 0; i < this->ui->GetGameStateStack().Size(); i++)
        {
            stack.push_back(this->ui->GetGameStateStack()[i]);
        }
        return stack;
    }
};

TEST_F(UserInteractionTest, GameStateNamesAreExactAndAnyOtherTextIsEleven)
{
    struct Row
    {
        const char* name;
        int code;
    };
    // The match is exact in case and length: "normal" and "Normal " with a trailing blank both
    // give 11, as the empty text does.
    const Row rows[] = {
        {"Normal", 0},  {"Stairs", 8},        {"CloseUp", 7},    {"SafeMinigameActive", 1},
        {"DialogRunning", 3}, {"Journal", 4}, {"ExamineItem", 5}, {"Cutscene", 6},
        {"AnimPlays", 9}, {"GamePaused", 2},  {"normal", 11},    {"", 11},
        {"Normal ", 11},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.code, UserInteraction::GameStateFromString(row.name));
        // Names with a code from 0 to 9 must survive the round trip. 11 is left out because
        // several texts lead to it and its own name is empty, so there is no way back.
        if (11 != row.code)
        {
            EXPECT_STREQ(row.name, UserInteraction::GameStateToString(row.code));
        }
    }
    EXPECT_STREQ("", UserInteraction::GameStateToString(11));
    EXPECT_STREQ("", UserInteraction::GameStateToString(10));
}

TEST_F(UserInteractionTest, JournalOverADialogLeavesInEitherOrder)
{
    // Both orders run on the same manager. The checks at the end of the body, Normal with nothing
    // stacked or waiting, are thus also the starting condition of the second pass.
    for (bool journalFirst : {true, false})
    {
        SCOPED_TRACE(journalFirst ? "the journal closes first" : "the dialog closes first");
        this->ui->SetGameState(UserInteraction::DialogRunning, false);
        this->ui->SetGameState(UserInteraction::Journal, false);
        EXPECT_EQ((std::vector<int>{3, 4}), this->Stack());
        EXPECT_EQ((Strings{"Game State is set to DialogRunning", "Game State is set to Journal"}), this->TakeLines());

        if (journalFirst)
        {
            // The second argument names the state to leave, the first the state to go to once the
            // stack is empty. Here 4 is popped from {3, 4}, so the dialog below becomes current
            // and the Normal asked for is not used yet.
            this->ui->ResetGameState(UserInteraction::Normal, UserInteraction::Journal);
            EXPECT_EQ(UserInteraction::DialogRunning, this->ui->GetGameState());
            EXPECT_EQ((std::vector<int>{3}), this->Stack());
            this->ui->ResetGameState(UserInteraction::Normal, UserInteraction::DialogRunning);
            EXPECT_EQ((Strings{"Game State is resettet to DialogRunning !!!!", "Game State is resettet to Normal !!!!"}),
                      this->TakeLines());
        }
        else
        {
            // the dialog is not on top: its reset waits
            this->ui->ResetGameState(UserInteraction::Normal, UserInteraction::DialogRunning);
            EXPECT_EQ(UserInteraction::Journal, this->ui->GetGameState());
            EXPECT_EQ(1, this->ui->GetNumPendingResets());
            EXPECT_TRUE(this->TakeLines().empty());
            // the journal's pops it, then the waiting one pops the dialog
            this->ui->ResetGameState(UserInteraction::Normal, UserInteraction::Journal);
            // One call prints two lines: popping 4 uncovers 3, which matches the waiting reset,
            // and popping 3 empties the stack and leads to Normal. The end is the same as when the
            // journal closes first.
            EXPECT_EQ((Strings{"Game State is resettet to DialogRunning !!!!", "Game State is resettet to Normal !!!!"}),
                      this->TakeLines());
        }
        EXPECT_EQ(UserInteraction::Normal, this->ui->GetGameState());
        EXPECT_TRUE(this->Stack().empty());
        EXPECT_EQ(0, this->ui->GetNumPendingResets());
    }
}

// The stack is {9, 3, 4}. The dialog's reset waits, the journal's pops 4, and the waiting one then
// pops 3. Both asked for Normal, yet the 9 that remains decides the state: the requested target
// counts only when the last entry goes.
TEST_F(UserInteractionTest, AWaitingResetReturnsToTheStateBelowWhenMoreLieUnderIt)
{
    this->ui->SetGameState(UserInteraction::AnimPlays, false);
    this->ui->SetGameState(UserInteraction::DialogRunning, false);
    this->ui->SetGameState(UserInteraction::Journal, false);
    this->ui->ResetGameState(UserInteraction::Normal, UserInteraction::DialogRunning);
    this->ui->ResetGameState(UserInteraction::Normal, UserInteraction::Journal);
    EXPECT_EQ(UserInteraction::AnimPlays, this->ui->GetGameState());
    EXPECT_EQ((std::vector<int>{9}), this->Stack());
    EXPECT_EQ(0, this->ui->GetNumPendingResets());
}

// A reset for another state must not empty the stack, even when a single entry is left on it. It
// is kept as waiting, and it has to be gone again once the journal's own reset has emptied the
// stack.
TEST_F(UserInteractionTest, ALoneEntryIsLeftOnlyByTheResetOfItsOwnState)
{
    this->ui->SetGameState(UserInteraction::Journal, false);
    this->TakeLines();
    this->ui->ResetGameState(UserInteraction::Normal, UserInteraction::DialogRunning);
    EXPECT_EQ(UserInteraction::Journal, this->ui->GetGameState()) << "the dialog's reset does not close the journal";
    EXPECT_EQ((std::vector<int>{4}), this->Stack());
    EXPECT_EQ(1, this->ui->GetNumPendingResets());
    EXPECT_TRUE(this->TakeLines().empty());
    this->ui->ResetGameState(UserInteraction::Normal, UserInteraction::Journal);
    EXPECT_EQ(UserInteraction::Normal, this->ui->GetGameState());
    EXPECT_TRUE(this->Stack().empty());
    EXPECT_EQ(0, this->ui->GetNumPendingResets());
}

TEST_F(UserInteractionTest, AResetWhoseStateNeverComesOnTopWaitsUntilTheStackIsEmptyThenNormalFollows)
{
    this->ui->SetGameState(UserInteraction::DialogRunning, false);
    this->ui->SetGameState(UserInteraction::Journal, false);
    // Cutscene was not pushed, so this reset cannot match an entry. It still counts as waiting
    // after the journal has been popped from {3, 4}, because the 3 then on top is not its state
    // either.
    this->ui->ResetGameState(UserInteraction::Normal, UserInteraction::Cutscene);
    this->ui->ResetGameState(UserInteraction::Normal, UserInteraction::Journal);
    EXPECT_EQ(UserInteraction::DialogRunning, this->ui->GetGameState());
    EXPECT_EQ(1, this->ui->GetNumPendingResets());
    this->TakeLines();
    // the last entry leaves towards AnimPlays; the waiting reset then finds the stack empty
    this->ui->ResetGameState(UserInteraction::AnimPlays, UserInteraction::DialogRunning);
    EXPECT_EQ((Strings{"Game State is resettet to AnimPlays !!!!", "Game State is resettet to Normal !!!!"}),
              this->TakeLines());
    EXPECT_EQ(UserInteraction::Normal, this->ui->GetGameState());
    EXPECT_EQ(0, this->ui->GetNumPendingResets());
    // with an empty stack a reset does nothing
    this->ui->ResetGameState(UserInteraction::Journal, UserInteraction::Normal);
    EXPECT_EQ(UserInteraction::Normal, this->ui->GetGameState());
    EXPECT_TRUE(this->TakeLines().empty());
}

TEST_F(UserInteractionTest, NormalWithoutTheResetFlagEmptiesStackAndWaitingResetsAndIsPushedItself)
{
    this->ui->SetGameState(UserInteraction::DialogRunning, false);
    this->ui->SetGameState(UserInteraction::Journal, false);
    // Puts one reset in the waiting list, so that the next call has both a filled stack, {3, 4},
    // and a waiting reset to discard.
    this->ui->ResetGameState(UserInteraction::Normal, UserInteraction::Cutscene);
    ASSERT_EQ(1, this->ui->GetNumPendingResets()) << "a state never on top waits";
    this->TakeLines();

    this->ui->SetGameState(UserInteraction::Normal, false);
    EXPECT_EQ((std::vector<int>{0}), this->Stack());
    EXPECT_EQ(0, this->ui->GetNumPendingResets());
    EXPECT_EQ((Strings{"Game State is set to Normal"}), this->TakeLines());

    // the same state again: pushed once more, and nothing printed
    this->ui->SetGameState(UserInteraction::Normal, false);
    EXPECT_EQ((std::vector<int>{0, 0}), this->Stack());
    EXPECT_TRUE(this->TakeLines().empty());
    EXPECT_TRUE(this->ui->IsInNormalState());
}

TEST_F(UserInteractionTest, TheResetFlagReplacesTheStateWithoutTouchingTheStack)
{
    this->ui->SetGameState(UserInteraction::Journal, false);
    this->ui->SetGameState(UserInteraction::GamePaused, true);
    EXPECT_EQ(UserInteraction::GamePaused, this->ui->GetGameState());
    EXPECT_FALSE(this->ui->IsInNormalState());
    EXPECT_EQ((std::vector<int>{4}), this->Stack());
    // Setting the current state again prints nothing, which is why the check below finds two lines
    // for three calls. The wording also differs by flag: "is set to" without it, "is resettet to"
    // with it.
    this->ui->SetGameState(UserInteraction::GamePaused, true);
    EXPECT_EQ((Strings{"Game State is set to Journal", "Game State is resettet to GamePaused !!!!"}), this->TakeLines());
    // an unknown code prints an empty name
    this->ui->SetGameState(UserInteraction::UnknownState, true);
    EXPECT_EQ((Strings{"Game State is resettet to  !!!!"}), this->TakeLines());
}

TEST_F(UserInteractionTest, PausingTheApplicationReplacesTheStateAndResumingReturnsToNormal)
{
    // The application object is local to the test. Opening its menu acts like the reset flag: the
    // state is replaced while the journal's 4 stays on the stack.
    Application::VekApp app;
    this->ui->SetGameState(UserInteraction::Journal, false);
    app.SetIngameMenuOpen(true);
    EXPECT_EQ(UserInteraction::GamePaused, this->ui->GetGameState());
    EXPECT_EQ((std::vector<int>{4}), this->Stack());
    // Resuming does not go back to the journal that was open before the pause. It ends in Normal
    // and takes the journal's entry off the stack as well.
    app.SetIngameMenuOpen(false);
    EXPECT_EQ(UserInteraction::Normal, this->ui->GetGameState());
    EXPECT_TRUE(this->Stack().empty());
}

TEST_F(UserInteractionTest, ADialogClosesTheInventory)
{
    this->inventory->OpenInventory();
    // The journal serves as the counter-check: it leaves the inventory open, so the closing that
    // follows is due to the dialog and not to just any change of state.
    this->ui->SetGameState(UserInteraction::Journal, false);
    EXPECT_TRUE(this->inventory->IsInventoryOpen());
    this->ui->SetGameState(UserInteraction::DialogRunning, false);
    EXPECT_FALSE(this->inventory->IsInventoryOpen());
}

TEST_F(UserInteractionTest, AClickRunsTheDefaultItemOrLooksAndStopsThePlayerFirst)
{
    // With Tobin as the player character, the stop sent to him is recorded in heard next to what
    // the clicked entity runs, so the order of the two can be checked.
    Ptr<Game::Entity> tobin = this->Offering("NPC", "Tobin", {});
    this->pcManager->SetPcEntity(tobin);
    // The flag in an offer selects the button: false puts it in the left list, true in the right
    // one. The can thus has three left items, SetFull, Talk and Look at 0 to 2, and one right
    // item. CountItems and GetItem take the same flag.
    Ptr<Game::Entity> can = this->Offering(
        "Item", "Oil Can", {{"SetFull item=Jar value=true", false}, {"Talk", false}, {"Look", true}, {"Look", false}});

    this->ui->CollectItems(can);
    ASSERT_EQ(3, this->ui->CountItems(false));
    ASSERT_EQ(1, this->ui->CountItems(true));
    EXPECT_EQ(std::string("Actions::SetFull"), this->ui->GetItem(0, false)->GetActionName().Get());
    // Talk comes before Look in the table
    EXPECT_EQ(1, this->ui->GetDefaultItemIndex());

    this->ui->ExecuteClick(true, false, can);
    EXPECT_EQ((Strings{"Tobin:Message::MoveStop", "Oil Can:Actions::Talk"}), this->heard);
    this->heard.clear();
    // The right click uses its own list, whose one item is Look, although Look also stands in the
    // left list behind Talk.
    this->ui->ExecuteClick(false, true, can);
    EXPECT_EQ((Strings{"Tobin:Message::MoveStop", "Oil Can:Actions::Look"}), this->heard);
}

TEST_F(UserInteractionTest, AClickWithoutAnItemForItsButtonDoesNothing)
{
    Ptr<Game::Entity> tobin = this->Offering("NPC", "Tobin", {});
    this->pcManager->SetPcEntity(tobin);
    struct Row
    {
        const char* what;
        std::vector<Offer> offers;
        bool left;
    };
    // The third row's offer has a third field, false, for an item that may not run. It shows that
    // an item being listed for the button is not enough for the click to run it.
    const Row rows[] = {
        {"a right click on left items only", {{"Talk", false}}, false},
        {"a left click on right items only", {{"Look", true}}, true},
        {"a left click on an item that may not run", {{"Talk", false, false}}, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        Ptr<Game::Entity> entity = this->Offering("Item", "Bench", row.offers);
        this->ui->CollectItems(entity);
        this->heard.clear();
        // Only lines from the bench count as a failure below. A stop for Tobin may be recorded in
        // some rows, so heard as a whole cannot be expected to be empty.
        this->ui->ExecuteClick(row.left, !row.left, entity);
        // the player stops only when the button has a list
        for (const std::string& line : this->heard)
        {
            EXPECT_EQ(std::string::npos, line.find("Bench:")) << line;
        }
    }
    // A click needs an entity: null is a broken precondition that ends in an assertion, not a
    // click that is quietly ignored.
    EXPECT_ENGINE_DEATH(this->ui->ExecuteClick(true, false, 0), "entityUnderMouse");
}

TEST_F(UserInteractionTest, ADefaultItemIsTheCombineWhileAnItemIsInHandElseByTheTableElseTheFirst)
{
    // The left list is SetFull 0, Combine 1, Talk 2. Without an item in hand the table picks Talk,
    // so 2; with the oil can in hand Combine goes first, so 1.
    Ptr<Game::Entity> chest = this->Offering("Item", "Chest", {{"SetFull item=Jar value=true", false}, {"Combine", false}, {"Talk", false}});
    this->ui->CollectItems(chest);
    EXPECT_EQ(2, this->ui->GetDefaultItemIndex());
    this->combine->StartCombine("Oil Can");
    EXPECT_EQ(1, this->ui->GetDefaultItemIndex());
    // Must come before the box is collected. With the oil can still in hand, the box's Combine at
    // index 1 would be the default, and the fallback to the first item would not be tested.
    this->combine->CancelCombine();

    // Neither action of the box is in the default action table, so the first item is taken.
    // Collecting the box replaces the chest's three items with its two, which makes index 2 the
    // first one out of range below.
    Ptr<Game::Entity> box = this->Offering("Item", "Box", {{"SetFull item=Jar value=true", false}, {"Combine", false}});
    this->ui->CollectItems(box);
    EXPECT_EQ(0, this->ui->GetDefaultItemIndex());
    EXPECT_ENGINE_DEATH(this->ui->GetItem(2, false), "i < CountItems");
}

TEST_F(UserInteractionTest, IsClickedDoesNothingDuringACutsceneOrWithNothingUnderTheMouse)
{
    // The player character is set so that a needless stop would show up in heard; the empty list
    // at the end rules that out too.
    Ptr<Game::Entity> tobin = this->Offering("NPC", "Tobin", {});
    this->pcManager->SetPcEntity(tobin);
    // no mouse position known: nothing is under it
    EXPECT_EQ(nullptr, this->ui->GetEntityUnderMouse());
    // Sent without an entity, so the manager has to go by what is under the mouse. The same
    // message is sent again in the cutscene for the right button.
    Ptr<Message::IsClicked> click = Message::IsClicked::Create();
    this->ui->HandleMessage(click);
    this->ui->SetGameState(UserInteraction::Cutscene, false);
    click->SetLeftButton(false);
    this->ui->HandleMessage(click);
    EXPECT_TRUE(this->heard.empty());
}

// A confirmed click acts on the entity pressed on, as it offers its interactions then, though
// another has come under the mouse and offered its own since (the letter the safe's handle
// opened the door to); nothing for an entity that has left the level, nor in a state in which
// nothing offers interactions.
TEST_F(UserInteractionTest, AClickActsOnTheEntityPressedOnNotOnWhatTheMouseFindsSince)
{
    Ptr<Game::Entity> tobin = this->Offering("NPC", "Tobin", {});
    this->pcManager->SetPcEntity(tobin);
    // The two entities offer different left actions and carry different names, so the recorded
    // line tells whose item ran: Griff's Talk, or the letter's Look.
    Ptr<Game::Entity> handle = this->Offering("Item", "Griff", {{"Talk", false}, {"Look", true}});
    Ptr<Game::Entity> letter = this->Offering("Item", "Letter", {{"Look", false}, {"Look", true}});
    struct Row
    {
        const char* what;
        int state;
        bool left;
        bool live;
        Strings expected;
    };
    // The expected lines are compared whole and in order, with Tobin's stop before the action. An
    // empty list means that he is not stopped either: this holds for the entity that is gone,
    // during an animation and in the journal.
    const Row rows[] = {
        {"a left click", UserInteraction::Normal, true, true, {"Tobin:Message::MoveStop", "Griff:Actions::Talk"}},
        {"a right click", UserInteraction::Normal, false, true, {"Tobin:Message::MoveStop", "Griff:Actions::Look"}},
        {"in the safe's lock", UserInteraction::SafeMinigameActive, true, true,
         {"Tobin:Message::MoveStop", "Griff:Actions::Talk"}},
        {"the entity gone from the level", UserInteraction::Normal, true, false, {}},
        {"while an animation plays", UserInteraction::AnimPlays, true, true, {}},
        {"in the journal", UserInteraction::Journal, true, true, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        this->ui->SetGameState(row.state, false);
        if (!row.live)
        {
            // Taken out of the level while the local pointer keeps the object alive, so the
            // message can still carry it. It is attached again after the check because the later
            // rows use the same handle.
            this->entityManager->RemoveEntity(handle);
        }
        // the letter under the mouse now: its interactions are the collected ones
        this->ui->CollectItems(letter);
        this->heard.clear();
        Ptr<Message::IsClicked> click = Message::IsClicked::Create();
        click->SetLeftButton(row.left);
        click->SetEntity(handle);
        this->ui->HandleMessage(click);
        EXPECT_EQ(row.expected, this->heard);
        if (!row.live)
        {
            this->entityManager->AttachEntity(handle);
        }
        // Leaves the row's state before the next one: going to Normal from another state also
        // empties the stack, so a row such as the journal does not lie under the rows after it.
        this->ui->SetGameState(UserInteraction::Normal, false);
    }
}

// the cursor chosen for the entity under the mouse (none: null) in the state
TEST_F(UserInteractionTest, TheCursorFollowsTheStateAndWhatTheEntityOffers)
{
    Ptr<Game::Entity> mara = this->Offering("NPC", "Mara", {{"Talk", false}, {"Look", true}});
    Ptr<Game::Entity> picture = this->Offering("Item", "Picture", {{"Look", true}});
    Ptr<Game::Entity> chest = this->Offering("Item", "Chest", {{"Combine", false}, {"Look", true}});
    Ptr<Game::Entity> bench = this->Offering("Item", "Bench", {{"SetFull item=Jar value=true", false}});
    Ptr<Game::Entity> door = this->Offering("ClickExit", "Door", {}, {Attr::Cursor});
    door->SetString(Attr::Cursor, "Exit");
    // Differs from the door only in the case of its cursor name. "exit" is not recognised, and the
    // result is Standard rather than Exit.
    Ptr<Game::Entity> hatch = this->Offering("ClickExit", "Hatch", {}, {Attr::Cursor});
    hatch->SetString(Attr::Cursor, "exit");
    Game::Entity* const none = nullptr;

    struct Row
    {
        const char* what;
        int state;
        Game::Entity* entity;
        bool inventoryOpen;
        int cursor;
    };
    // The bench shows what the open inventory changes: the same offer gives Standard when it is
    // closed and LookGrab when it is open, while the chest gives Combine both ways. In a close-up
    // or at the safe, Turn appears only with nothing under the mouse; Mara still gives Talk.
    const Row rows[] = {
        {"Talk over a character", UserInteraction::Normal, mara, false, MouseCursorManager::Talk},
        {"Look over right-click items only", UserInteraction::Normal, picture, false, MouseCursorManager::Look},
        {"a Combine default", UserInteraction::Normal, chest, false, MouseCursorManager::Combine},
        {"Combine with the inventory open", UserInteraction::Normal, chest, true, MouseCursorManager::Combine},
        {"LookGrab with the inventory open", UserInteraction::Normal, bench, true, MouseCursorManager::LookGrab},
        {"another default keeps Standard", UserInteraction::Normal, bench, false, MouseCursorManager::Standard},
        {"an exit's own cursor", UserInteraction::Normal, door, false, MouseCursorManager::Exit},
        {"an exit's unknown cursor name", UserInteraction::Normal, hatch, false, MouseCursorManager::Standard},
        {"nothing under the mouse", UserInteraction::Normal, none, false, MouseCursorManager::Standard},
        {"Turn in a close-up", UserInteraction::CloseUp, none, false, MouseCursorManager::Turn},
        {"Turn at the safe", UserInteraction::SafeMinigameActive, none, false, MouseCursorManager::Turn},
        {"Talk in a close-up", UserInteraction::CloseUp, mara, false, MouseCursorManager::Talk},
        {"hidden in a cut-scene", UserInteraction::Cutscene, mara, false, MouseCursorManager::NoCursor},
        {"Standard in a dialog", UserInteraction::DialogRunning, mara, false, MouseCursorManager::Standard},
        {"Standard in the journal", UserInteraction::Journal, mara, false, MouseCursorManager::Standard},
        {"Standard while paused", UserInteraction::GamePaused, mara, false, MouseCursorManager::Standard},
        {"Standard on the stairs", UserInteraction::Stairs, mara, false, MouseCursorManager::Standard},
        {"Standard while animating", UserInteraction::AnimPlays, mara, false, MouseCursorManager::Standard},
        {"Standard when examining", UserInteraction::ExamineItem, mara, false, MouseCursorManager::Standard},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The reset flag replaces the state without pushing it, so the rows leave no stack behind
        // for one another.
        this->ui->SetGameState(row.state, true);
        if (row.inventoryOpen != this->inventory->IsInventoryOpen())
        {
            row.inventoryOpen ? this->inventory->OpenInventory() : this->inventory->CloseInventory();
        }
        // from a kind no row expects
        this->cursor->SetCursor(MouseCursorManager::Grab);
        this->ui->UpdateUnderMouse(row.entity);
        EXPECT_EQ(row.cursor, this->cursor->GetCursor());
    }

    // an unknown state changes nothing, and collects nothing
    this->ui->ClearItems();
    this->cursor->SetCursor(MouseCursorManager::Grab);
    this->ui->SetGameState(UserInteraction::UnknownState, true);
    this->ui->UpdateUnderMouse(mara);
    EXPECT_EQ(MouseCursorManager::Grab, this->cursor->GetCursor());
    EXPECT_EQ(0, this->ui->CountItems(false));
}

TEST_F(UserInteractionTest, WithAnItemAtTheCursorNothingUnderTheMouseIsStandardAndAnItemCombines)
{
    Ptr<Game::Entity> chest = this->Offering("Item", "Chest", {{"Combine", false}});
    this->cursor->SetItemCursor("items/oilcan");
    // Look is set beforehand so that Standard has to be chosen by the update and is not simply
    // left over.
    this->cursor->SetCursor(MouseCursorManager::Look);
    this->ui->UpdateUnderMouse(0);
    EXPECT_EQ(MouseCursorManager::Standard, this->cursor->GetCursor());
    // Without an item at the cursor a Combine default gives Combine, as in the table of the test
    // above; with one it gives CombineWithItem.
    this->ui->UpdateUnderMouse(chest);
    EXPECT_EQ(MouseCursorManager::CombineWithItem, this->cursor->GetCursor());
}

TEST_F(UserInteractionTest, TheTooltipGoesToTheOffVoiceWithTheEndingOfAFullOrEmptyEntity)
{
    // The attributes are named here so that the entity has them before they are set. There is no
    // empty ending among them, which the last step relies on.
    Ptr<Game::Entity> jug =
        this->Offering("Item", "Jug", {}, {Attr::TooltipText, Attr::TooltipTextFull, Attr::Full});
    jug->SetString(Attr::TooltipText, "Jug");
    jug->SetString(Attr::TooltipTextFull, "(full)");
    this->ui->ShowTooltip(jug);
    EXPECT_EQ(std::string("Jug"), this->off->GetText().Get());
    EXPECT_EQ(0, this->off->GetTextKind());

    // The ending is added after a blank: "Jug" and "(full)" become "Jug (full)". The attribute
    // itself holds no blank.
    jug->SetBool(Attr::Full, true);
    this->ui->ShowTooltip(jug);
    EXPECT_EQ(std::string("Jug (full)"), this->off->GetText().Get());
    // empty, without an empty ending: the plain text
    jug->SetBool(Attr::Full, false);
    this->ui->ShowTooltip(jug);
    EXPECT_EQ(std::string("Jug"), this->off->GetText().Get());
}

TEST_F(UserInteractionTest, AnExitsTooltipIsALocaleIdAndAnItemsIsItsText)
{
    // A raw pointer, so the test gives it back itself at the end. The tables assign has to be set
    // before the table is added, since the path "tables:locale.xml" goes through it.
    zLocaleServer* locale = static_cast<zLocaleServer*>(this->ks->New("zlocaleserver", "/sys/servers/locale"));
    ASSERT_TRUE(locale->Open());
    zFileServer2::Instance()->SetAssign("tables", BRINHOLT_DATA_DIR "/export/tables");
    locale->AddLocaleTable("tables:locale.xml", "Text");
    // Door and sign carry the same text and differ in their category. The exit's text is looked up
    // and becomes "The Garden", while the item's is shown as it stands.
    Ptr<Game::Entity> door = this->Offering("ClickExit", "Door", {}, {Attr::TooltipText});
    door->SetString(Attr::TooltipText, "location_garden");
    Ptr<Game::Entity> sign = this->Offering("Item", "Sign", {}, {Attr::TooltipText});
    sign->SetString(Attr::TooltipText, "location_garden");

    this->ui->ShowTooltip(door);
    EXPECT_EQ(std::string("The Garden"), this->off->GetText().Get());
    this->ui->ShowTooltip(sign);
    EXPECT_EQ(std::string("location_garden"), this->off->GetText().Get());
    locale->Release();
}

TEST_F(UserInteractionTest, NoTooltipForAListedEntityAnEmptyTextOrWhereTheStateForbidsIt)
{
    Ptr<Game::Entity> jug = this->Offering("Item", "Jug", {}, {Attr::TooltipText});
    jug->SetString(Attr::TooltipText, "Jug");
    Ptr<Game::Entity> plain = this->Offering("Item", "Plain", {});
    struct Row
    {
        const char* what;
        int state;
        Game::Entity* entity;
        bool listed;
    };
    const Row rows[] = {
        {"listed", UserInteraction::Normal, jug, true},
        {"no text", UserInteraction::Normal, plain, false},
        {"paused", UserInteraction::GamePaused, jug, false},
        {"examining", UserInteraction::ExamineItem, jug, false},
        {"cut-scene", UserInteraction::Cutscene, jug, false},
        {"a dialog: the off-voice refuses", UserInteraction::DialogRunning, jug, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Removes what an earlier row may have left, so the check below speaks for this row alone.
        this->off->ClearOff();
        this->ui->SetGameState(row.state, true);
        if (row.listed)
        {
            this->ui->AddNoTooltipEntity(row.entity);
        }
        this->ui->ShowTooltip(row.entity);
        EXPECT_FALSE(this->off->IsOffTextShown());
        // The jug is used again by the later rows. If it stayed listed, they would pass for that
        // reason and not because of their state.
        this->ui->ClearNoTooltipEntities();
    }
}

TEST_F(UserInteractionTest, TheDefaultActionsAreReadInRowOrderOnce)
{
    // The order matters as well as the contents: it is the ranking by which the default item is
    // found, so Talk wins over Look wherever an entity offers both on the left button.
    const zArray<zString>& table = this->ui->GetDefaultActionTable();
    ASSERT_EQ(3, table.Size());
    EXPECT_EQ(std::string("Actions::DoPickUp"), table[0].Get());
    EXPECT_EQ(std::string("Actions::Talk"), table[1].Get());
    EXPECT_EQ(std::string("Actions::Look"), table[2].Get());
    // The load expects an empty table. A test that uses this fixture must therefore not load
    // again, and neither may one whose manager was already activated.
    EXPECT_ENGINE_DEATH(this->ui->LoadDefaultActions(), "defaultActionTable.Size.. == 0");
}
}

namespace
{
// the input manager with the mouse ray's contact the test's: a point of the ground (no
// navigation map, so any point may be walked to), or nothing where the ray meets nothing
class ContactInput : public Managers::VekInputManager
{
public:
    // Cleared by a test to make the ray miss, as it does towards the sky.
    bool meets = true;

protected:
    // The contact does not depend on where the mouse is. The point is filled in even for a miss,
    // so a caller has to go by the return value.
    bool GetMouseWorldPosition(vector3& position) override
    {
        position = vector3(1.0f, 0.0f, 2.0f);
        return this->meets;
    }
};

// the manager attached to the game server, its mouse handler on an input server that the test
// feeds the mouse's moves; Tobin is the player character
class UserInteractionMouseTest : public interactiontest::InteractionWorldTest
{
protected:
    // Attaching the manager comes last: activation puts its mouse handler on the input server,
    // which must exist by then. The default actions are read in the same step, so they are not
    // loaded by hand here.
    void SetUp() override
    {
        interactiontest::InteractionWorldTest::SetUp();
        this->inputServer = Input2::InputServer::Create();
        this->envQuery = Managers::EnvQueryManager::Create();
        this->input = new ContactInput;
        this->tobin = this->Offering("NPC", "Tobin", {});
        this->pcManager->SetPcEntity(this->tobin);
        this->gameServer->AttachManager(this->ui);
    }
    // Undoes SetUp backwards. The manager goes first, while the input server from which its
    // handler is removed still exists; the check is for the test that has already removed it. The
    // references are dropped before the base class takes down the world they belong to.
    void TearDown() override
    {
        if (this->ui->IsActive())
        {
            this->gameServer->RemoveManager(this->ui);
        }
        this->pcManager->SetPcEntity(nullptr);
        this->tobin = 0;
        this->input = 0;
        this->envQuery = 0;
        this->inputServer = 0;
        interactiontest::InteractionWorldTest::TearDown();
    }
    // x and y are fractions of a 1024 by 768 screen: (0.25, 0.5) is sent as the absolute position
    // (256, 384) and the relative one (0.25, 0.5). The latter is what GetMousePos is expected to
    // return, directly after the event is put.
    void MoveMouse(float x, float y)
    {
        Input2::InputEvent move;
        move.SetType(Input2::InputEvent::MouseMove);
        move.SetAbsMousePos(vector2(x * 1024.0f, y * 768.0f));
        move.SetRelMousePos(vector2(x, y));
        this->inputServer->PutEvent(move);
    }

    Ptr<Input2::InputServer> inputServer;
    Ptr<Managers::EnvQueryManager> envQuery;
    Ptr<ContactInput> input;
    Ptr<Game::Entity> tobin;
};

TEST_F(UserInteractionMouseTest, ActivationAttachesTheMouseAndReadsTheDefaultActions)
{
    EXPECT_EQ(3, this->ui->GetDefaultActionTable().Size());
    // Counted while the manager is active and compared after its removal, so the test does not
    // depend on how many other handlers the server has.
    const int handlers = this->inputServer->GetNumInputHandlers();
    EXPECT_GE(handlers, 1);
    this->MoveMouse(0.25f, 0.5f);
    EXPECT_FLOAT_EQ(0.25f, this->ui->GetMousePos().x);
    EXPECT_FLOAT_EQ(0.5f, this->ui->GetMousePos().y);
    this->gameServer->RemoveManager(this->ui);
    EXPECT_EQ(handlers - 1, this->inputServer->GetNumInputHandlers());
    EXPECT_FLOAT_EQ(0.0f, this->ui->GetMousePos().x) << "no mouse while inactive";
}

TEST_F(UserInteractionMouseTest, TheWalkCursorNeedsAMousePositionGroundUnderItWalkingAllowedAndNoCloseUp)
{
    // Everything else already allows walking here, so the missing mouse position is the one reason
    // for Standard. The steps below likewise change one condition at a time and restore it before
    // the next.
    this->ui->UpdateUnderMouse(0);
    EXPECT_EQ(MouseCursorManager::Standard, this->cursor->GetCursor()) << "the mouse is not known yet";
    this->MoveMouse(0.5f, 0.5f);
    this->ui->UpdateUnderMouse(0);
    EXPECT_EQ(MouseCursorManager::Walk, this->cursor->GetCursor());

    this->input->meets = false;
    this->ui->UpdateUnderMouse(0);
    EXPECT_EQ(MouseCursorManager::Standard, this->cursor->GetCursor()) << "the ray meets nothing: the sky";
    this->input->meets = true;

    this->input->SetMoveState(false);
    this->ui->UpdateUnderMouse(0);
    EXPECT_EQ(MouseCursorManager::Standard, this->cursor->GetCursor());
    this->input->SetMoveState(true);

    // The mouse is known, the ray meets ground and walking is allowed again, yet the close-up
    // gives Turn: the state comes before the walk check.
    this->ui->SetGameState(UserInteraction::CloseUp, false);
    this->ui->UpdateUnderMouse(0);
    EXPECT_EQ(MouseCursorManager::Turn, this->cursor->GetCursor());
}

TEST_F(UserInteractionMouseTest, EveryFrameOfTheGameServerChoosesTheCursor)
{
    this->ui->SetGameState(UserInteraction::Cutscene, false);
    // The test does not call UpdateUnderMouse itself; the cursor has to change through the frame
    // alone.
    this->gameServer->OnFrame();
    EXPECT_EQ(MouseCursorManager::NoCursor, this->cursor->GetCursor());
    // Cutscene is the one entry on the stack, so its reset reaches Normal at once. The mouse move
    // then supplies the position without which the next frame would give Standard instead of Walk.
    this->ui->ResetGameState(UserInteraction::Normal, UserInteraction::Cutscene);
    this->MoveMouse(0.5f, 0.5f);
    this->gameServer->OnFrame();
    EXPECT_EQ(MouseCursorManager::Walk, this->cursor->GetCursor());
}
}
