// The verbs things offer and carry out, on the interaction tests' world: the look, combine and
// examine properties, the portable item's pick-up and drop entries, the talk property's walk,
// the player character's mark and the script messages' answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/behaviour/performgoto.h"
#include "actions/behaviour/performturnto.h"
#include "actions/camera/finishcloseup.h"
#include "actions/character/dopickup.h"
#include "actions/dialog/forcedialog.h"
#include "actions/interaction/combine.h"
#include "actions/interaction/interact.h"
#include "actions/interaction/look.h"
#include "actions/interaction/talk.h"
#include "actions/inventory/drop.h"
#include "actions/inventory/setcombineable.h"
#include "actions/inventory/setpickable.h"
#include "actions/item/setitemvisible.h"
#include "actions/sequenceaction.h"
#include "actions/story/printtooff.h"
#include "actions/trigger/setactive.h"
#include "interactionworld.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/input/vekinputmanager.h"
#include "managers/minigame/veksafeminigamemanager.h"
#include "managers/story/vekoffmanager.h"
#include "msg/behaviour/actionstart.h"
#include "msg/behaviour/actionstop.h"
#include "msg/behaviour/getactionplayerinfo.h"
#include "msg/interaction/getlooktext.h"
#include "msg/item/candrop.h"
#include "msg/item/isinrange.h"
#include "msg/script/canaction.h"
#include "msg/script/evalcanaction.h"
#include "msg/script/onaction.h"
#include "properties/character/vekpcproperty.h"
#include "properties/dialog/talkproperty.h"
#include "properties/interaction/hotspotproperty.h"
#include "properties/interaction/lookproperty.h"
#include "game/systemtimesource.h"
#include "navigation/server.h"
#include "attr/attributedefinitionbase.h"
#include "properties/interaction/vekcombineproperty.h"
#include "properties/interaction/vekitemexamineproperty.h"
#include "properties/item/portable.h"
#include "bodyproperty.h"
#include "physics/server.h"
#include "stripmap.h"

namespace verbstest
{
// The player character's stand-in: keeps every action handed to it to play, and notes stops.
class PlayerActions : public Game::Property
{
    // Pairs with FOUNDATION_IMPLEMENT_CLASS below, which stands outside the namespace and so
    // spells out the full class name and the base class.
    FOUNDATION_DECLARE_CLASS(PlayerActions);

public:
    // The ids registered here and the branches of HandleMessage belong together: its last branch
    // takes whatever is left for a DoPickUp, so a further id needs a branch of its own before that
    // one.
    void SetupAcceptedMessages() override
    {
        this->RegisterMessage(Message::ActionStart::Id);
        this->RegisterMessage(Message::ActionStop::Id);
        this->RegisterMessage(Actions::DoPickUp::Id);
        this->RegisterMessage(Message::GetActionPlayerInfo::Id);
        Game::Property::SetupAcceptedMessages();
    }
    // Nothing handed over is played. A query is answered in the message itself, and the rest is
    // recorded, so a sequence stays as it was built and a test can inspect its children
    // afterwards. What a played action would have caused, such as the camera moving, the test must
    // bring about itself.
    void HandleMessage(Message::Msg* msg) override
    {
        if (msg->CheckId(Message::GetActionPlayerInfo::Id))
        {
            // Writes the answer into the message for the sender to read back. With running left
            // empty, the answer is an empty class name, which stands for no action under way.
            static_cast<Message::GetActionPlayerInfo*>(msg)->SetActionClass(this->running);
        }
        else if (msg->CheckId(Message::ActionStart::Id))
        {
            this->started.push_back(static_cast<Message::ActionStart*>(msg)->GetAction());
        }
        else if (msg->CheckId(Message::ActionStop::Id))
        {
            this->stops++;
        }
        else
        {
            // DoPickUp is an action that also travels as a message, so the message itself is kept;
            // its item and follow-up action string can then be read from it.
            this->pickUps.push_back(static_cast<Actions::DoPickUp*>(msg));
        }
    }
    // In order of arrival, so the last one is the newest request. The Ptr keeps each action alive
    // after its sender has let go of it. Nothing empties the list by itself: a test that counts
    // requests per case clears it first.
    std::vector<Ptr<Actions::Action>> started;
    std::vector<Ptr<Actions::DoPickUp>> pickUps;
    int stops = 0;
    // the class of the action it says it runs
    zString running;
};
}
FOUNDATION_IMPLEMENT_CLASS(verbstest::PlayerActions, "verbstest::PlayerActions", Game::Property);

namespace verbstest
{
// Answers every Message::CanDrop with false: another property of the item that forbids the drop.
class DropVeto : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(DropVeto);

public:
    void SetupAcceptedMessages() override
    {
        this->RegisterMessage(Message::CanDrop::Id);
        Game::Property::SetupAcceptedMessages();
    }
    // The cast needs no id check because CanDrop is the one message this class registers itself.
    void HandleMessage(Message::Msg* msg) override { static_cast<Message::CanDrop*>(msg)->SetResult(false); }
};

// the system clock driven by the test alone
class Clock : public Game::SystemTimeSource
{
public:
    // Goes straight to Game::TimeSource, past the version of SystemTimeSource, so time moves by
    // exactly the seconds passed in: two calls with 4.9 and 0.2 make 5.1 seconds, however long the
    // test really takes.
    void UpdateTime(double frameTime) override { Game::TimeSource::UpdateTime(frameTime); }
};
}
FOUNDATION_IMPLEMENT_CLASS(verbstest::DropVeto, "verbstest::DropVeto", Game::Property);

namespace
{
using Strings = std::vector<std::string>;

// Puts a recording player character into the interaction tests' world. A test builds an entity,
// sends it an action or calls Look, and then reads with Played and PlayedChild what the player
// character was handed, or with Verbs what the entity offers.
class VerbsTest : public interactiontest::InteractionWorldTest
{
protected:
    // the oil can and the rusty key combine
    void AddTables(std::vector<std::string>& statements) override
    {
        // The base's statements go in first and the ones here are appended; the table must be
        // created before the row is inserted into it.
        interactiontest::InteractionWorldTest::AddTables(statements);
        statements.push_back("CREATE TABLE '_Template_Combines' ( \"CombineTextId\" TEXT,\"ItemA\" TEXT,"
                             "\"ItemB\" TEXT)");
        statements.push_back("INSERT INTO _Template_Combines VALUES ('oilKey', 'Oil Can', 'Rusty Key')");
    }
    void SetUp() override
    {
        // The base has to come first, since Entity and pcManager used below belong to the world it
        // sets up.
        interactiontest::InteractionWorldTest::SetUp();
        this->player = verbstest::PlayerActions::Create();
        // The recording property is the only one passed for him, so a message whose id it does not
        // register finds no answer from it. Tests use him as the entity that nobody answers for.
        this->pc = this->Entity("Item", "Tobin", "", {this->player.get()});
        this->pcManager->SetPcEntity(this->pc);
    }
    void TearDown() override
    {
        // Lets go of the fixture's own references before the base takes the world down, the
        // reverse of SetUp. The input manager is set in AllowWalking alone, so in many tests this
        // is already null.
        this->input = 0;
        this->pc = 0;
        this->player = 0;
        interactiontest::InteractionWorldTest::TearDown();
    }
    // an item of the name with the property and the attributes
    Ptr<Game::Entity> With(const char* name, Game::Property* prop, std::vector<Attr::AttrId> attrs,
                           const char* category = "Item")
    {
        // The offering property is made with an empty list of offers and is there for its
        // attributes. Whatever Verbs finds on such an entity therefore comes from prop.
        return this->Entity(category, name, "", {interactiontest::OfferingProperty::Make(&this->heard, {}, attrs), prop});
    }
    // the labels of what the entity offers, a right-click one marked "R:"
    static Strings Verbs(Game::Entity* entity)
    {
        // Interact works as a collecting message: the entity's properties add their entries to it
        // while it is handled, and the list is read afterwards. The labels keep the order of the
        // entries, and an entry without a label shows up as an empty string.
        Ptr<Actions::Interact> interact = Actions::Interact::Create();
        entity->HandleMessage(interact);
        Strings labels;
        for (int i = 0; i < interact->GetItems().Size(); i++)
        {
            const Managers::UserInteractionItem* item = interact->GetItems()[i];
            // The label is made a std::string so that the mark can be put before it: a right-click
            // "Look" becomes "R:Look", a left-click "Drop" stays "Drop".
            labels.push_back((item->IsRightClick() ? "R:" : "") + std::string(item->GetLabel().Get()));
        }
        return labels;
    }
    // the classes of the children of the sequence the player character was handed last
    Strings Played() const
    {
        Strings classes;
        // With nothing handed over yet the list is empty, so a comparison with expected classes
        // fails plainly instead of reading the back of an empty vector.
        if (this->player->started.empty())
        {
            return classes;
        }
        const Actions::Action* last = this->player->started.back();
        // EXPECT and not ASSERT, because gtest's fatal checks need a function that returns void
        // and this one returns the classes.
        EXPECT_TRUE(last->IsA(Actions::SequenceAction::RTTI));
        const zArray<Ptr<Actions::Action>>& children = static_cast<const Actions::SequenceAction*>(last)->GetActions();
        for (int i = 0; i < children.Size(); i++)
        {
            classes.push_back(children[i]->GetRtti()->GetName().Get());
        }
        return classes;
    }
    // Counts from 0: in a walk, turn and remark, child 2 is the remark. It needs at least one
    // sequence in started and an index within it, and the caller casts the result to the expected
    // class, so compare or assert Played first.
    Actions::Action* PlayedChild(int i) const
    {
        return static_cast<const Actions::SequenceAction*>(this->player->started.back().get())->GetActions()[i];
    }
    // Runs the look action directly instead of sending it to the entity. An empty marker asks for
    // a plain look with a remark; a marker name such as "shelf_view" asks for a close-up.
    void Look(Game::Entity* entity, const char* marker = "")
    {
        Ptr<Actions::Look> look = Actions::Look::Create();
        look->SetEntity(entity);
        look->SetMarkerName(marker);
        look->Execute();
    }
    // the input manager, which lets the player character walk
    void AllowWalking()
    {
        // Kept in a member so that it lasts for the whole test and a test can take the permission
        // back with SetMoveState(false).
        this->input = Managers::VekInputManager::Create();
        this->input->SetMoveState(true);
    }

    // The same object as the property inside pc, kept with its own type so that the tests can read
    // the records and set what he claims to be running.
    Ptr<verbstest::PlayerActions> player;
    Ptr<Game::Entity> pc;
    Ptr<Managers::VekInputManager> input;
};

//------------------------------------------------------------------------------
TEST_F(VerbsTest, EachPropertyOffersItsVerbOnlyWhenItApplies)
{
    // One property under one condition and the verbs expected from it. The attributes listed also
    // decide which of the other columns are applied, since each value is set only on an entity
    // that has the attribute.
    struct Row
    {
        const char* name;
        // A plain pointer fresh from Create; the loop takes it into a Ptr before it goes into an
        // entity.
        Game::Property* prop;
        std::vector<Attr::AttrId> attrs;
        const char* lookAtText;
        bool carried;
        bool combining;
        Strings verbs;
    };
    // Rows come in groups that differ in one condition. For combine, neither carried nor combining
    // gives nothing, and either one alone gives "Combine". For examine, being carried makes the
    // difference, and for look it is a text that is not empty.
    const Row rows[] = {
        {"look, empty text", Properties::LookProperty::Create(), {Attr::AttrId(Attr::LookAtText)}, "", false, false, {}},
        {"look", Properties::LookProperty::Create(), {Attr::AttrId(Attr::LookAtText)}, "An oil can.", false, false,
         {"R:Look"}},
        {"talk without a dialog", Properties::TalkProperty::Create(), {}, "", false, false, {}},
        {"combine in the world", Properties::VekCombineProperty::Create(),
         {Attr::AttrId(Attr::Combineable), Attr::AttrId(Attr::Inventory)}, "", false, false, {}},
        {"combine carried", Properties::VekCombineProperty::Create(),
         {Attr::AttrId(Attr::Combineable), Attr::AttrId(Attr::Inventory)}, "", true, false, {"Combine"}},
        {"combine on the held item", Properties::VekCombineProperty::Create(),
         {Attr::AttrId(Attr::Combineable), Attr::AttrId(Attr::Inventory)}, "", false, true, {"Combine"}},
        {"examine in the world", Properties::VekItemExamineProperty::Create(), {Attr::AttrId(Attr::Inventory)}, "",
         false, false, {}},
        {"examine carried", Properties::VekItemExamineProperty::Create(), {Attr::AttrId(Attr::Inventory)}, "", true,
         false, {"Examine"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Ptr<Game::Property> prop = row.prop;
        Ptr<Game::Entity> entity = this->With(row.name, prop, row.attrs);
        if (entity->HasAttr(Attr::LookAtText))
        {
            entity->SetString(Attr::LookAtText, row.lookAtText);
        }
        if (entity->HasAttr(Attr::Combineable))
        {
            // Switched on in each combine row, so that carried and combining alone decide the
            // outcome.
            entity->SetBool(Attr::Combineable, true);
        }
        if (entity->HasAttr(Attr::Inventory))
        {
            entity->SetBool(Attr::Inventory, row.carried);
        }
        if (row.combining)
        {
            // Must be running before the entity is asked for its verbs, as this is the row's
            // condition.
            this->combine->StartCombine("Rusty Key");
        }
        EXPECT_EQ(row.verbs, Verbs(entity));
        if (row.combining)
        {
            // Ends the combination again, or the examine rows that follow would be asked while an
            // item is still held for combining.
            this->combine->CancelCombine();
        }
    }
}

TEST_F(VerbsTest, ACarriedItemOffersOnlyDropAndOneInTheWorldTheTwoPickUpEntries)
{
    const std::vector<Attr::AttrId> attrs = {Attr::AttrId(Attr::Inventory), Attr::AttrId(Attr::InventoryHide),
                                             Attr::AttrId(Attr::Visible), Attr::AttrId(Attr::Pickable)};
    Ptr<Game::Entity> can = this->With("Oil Can", Properties::Portable::Create(), attrs);
    Ptr<Actions::Interact> interact = Actions::Interact::Create();
    can->HandleMessage(interact);
    // Fatal on purpose: the two entries are read by index straight after this.
    ASSERT_EQ(2, interact->GetItems().Size());
    const Managers::UserInteractionItem* named = interact->GetItems()[0];
    const Managers::UserInteractionItem* second = interact->GetItems()[1];
    EXPECT_STREQ("Pickup", named->GetLabel().Get());
    EXPECT_STREQ("Actions::DoPickUp", named->GetActionName().Get());
    // The entry already carries the action with the player character filled in as the one who
    // picks up, so choosing it needs nothing more to find out who acts.
    EXPECT_EQ(this->pc.get(), static_cast<Actions::DoPickUp*>(named->GetAction())->GetWhoEntity());
    EXPECT_FALSE(named->IsDropEntry());
    EXPECT_TRUE(second->GetLabel().IsEmpty());
    EXPECT_STREQ("Actions::DoPickUp", second->GetActionName().Get());
    // Both entries name the same action. What tells them apart is the empty label and the drop
    // mark of the second, so neither may be recognised by the action name alone.
    EXPECT_TRUE(second->IsDropEntry());

    // From here on the same entity counts as carried: both pick-up entries give way to a single
    // "Drop", with no change to its properties.
    this->inventory->AddItem(can);
    EXPECT_EQ((Strings{"Drop"}), Verbs(can));

    Ptr<Game::Entity> fixed = this->With("Anvil", Properties::Portable::Create(), attrs);
    // Pickable switched off takes away both entries, the unlabelled one too, which is why the
    // expected list is empty and not one blank string.
    fixed->SetBool(Attr::Pickable, false);
    EXPECT_EQ((Strings{}), Verbs(fixed));
}

TEST_F(VerbsTest, TheLookTextIsTheTooltipAndNobodyAnsweringLeavesItEmpty)
{
    Ptr<Game::Entity> can = this->With("Oil Can", Properties::LookProperty::Create(), {Attr::AttrId(Attr::TooltipText)});
    can->SetString(Attr::TooltipText, "Oil Can");
    Ptr<Message::GetLookText> ask = Message::GetLookText::Create();
    can->HandleMessage(ask);
    EXPECT_STREQ("Oil Can", ask->GetText().Get());
    Ptr<Message::GetLookText> nobody = Message::GetLookText::Create();
    // His property does not register this message, so it comes back as it was created. The empty
    // text is the message's starting value, not an answer.
    this->pc->HandleMessage(nobody);
    EXPECT_TRUE(nobody->GetText().IsEmpty());
}

//------------------------------------------------------------------------------
TEST_F(VerbsTest, APlainLookWalksToThePickingRangeTurnsAndRemarks)
{
    this->AllowWalking();
    // PickingRange is listed for the oil can and left out for the lamp further down, which shows
    // both sources of the walking distance: the can's own 1.0 and the fallback of 3.0.
    const std::vector<Attr::AttrId> attrs = {Attr::AttrId(Attr::LookAtText), Attr::AttrId(Attr::PickingRange)};
    Ptr<Game::Entity> can = this->Entity("Item", "Oil Can", "oil_can",
                                         {interactiontest::OfferingProperty::Make(&this->heard, {}, attrs),
                                          Properties::LookProperty::Create()});
    can->SetFloat(Attr::PickingRange, 1.0f);
    this->Look(can);
    EXPECT_EQ((Strings{"Actions::PerformGoto", "Actions::PerformTurnTo", "Actions::PrintToOff"}), this->Played());
    EXPECT_FLOAT_EQ(1.0f, static_cast<Actions::PerformGoto*>(this->PlayedChild(0))->GetDistance());
    EXPECT_STREQ("oil_can", static_cast<Actions::PrintToOff*>(this->PlayedChild(2))->GetTextId().Get());
    EXPECT_EQ(3, this->off->GetTextKind()) << "a look-at remark";

    Ptr<Game::Entity> lamp = this->Entity("Item", "Lamp", "lamp", {Properties::LookProperty::Create()});
    this->Look(lamp);
    EXPECT_FLOAT_EQ(3.0f, static_cast<Actions::PerformGoto*>(this->PlayedChild(0))->GetDistance())
        << "without a picking range";

    // The lamp is looked at a second time with nothing but the permission changed. Played reads
    // the newest sequence, so the first look's walk does not disturb the comparison.
    this->input->SetMoveState(false);
    this->Look(lamp);
    EXPECT_EQ((Strings{"Actions::PrintToOff"}), this->Played()) << "he may not walk: only the remark";
}

TEST_F(VerbsTest, APlainLookDoesNothingWhileInactiveOrInACutSceneOnTheStairsOrWhileAnAnimationPlays)
{
    struct Row
    {
        const char* name;
        int state;
        bool active;
    };
    // Each row breaks one condition: the inactive entity is tried in the Normal state, and the
    // three special states are tried with an active entity. A refusal can then have only the row's
    // own reason.
    const Row rows[] = {
        {"inactive", Managers::UserInteraction::Normal, false},
        {"cut-scene", Managers::UserInteraction::Cutscene, true},
        {"stairs", Managers::UserInteraction::Stairs, true},
        {"animation", Managers::UserInteraction::AnimPlays, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Ptr<Game::Entity> entity = this->With(row.name, Properties::LookProperty::Create(), {Attr::AttrId(Attr::Active)});
        entity->SetBool(Attr::Active, row.active);
        // The state is set before the look and put back to Normal at the end of the loop, so no
        // state carries over to the next row or to the closing check.
        this->ui->SetGameState(row.state, true);
        this->Look(entity);
        EXPECT_TRUE(this->player->started.empty());
        this->ui->SetGameState(Managers::UserInteraction::Normal, true);
    }
    // The counterpart to the rows: with both conditions met the look does go through, so the
    // refusals above are not owed to something lacking in the setup. The count of 1 also relies on
    // no row having left a sequence behind.
    Ptr<Game::Entity> shown = this->Entity("Item", "shown", "shown", {Properties::LookProperty::Create()});
    shown->SetBool(Attr::Active, true);
    this->Look(shown);
    EXPECT_EQ(1u, this->player->started.size()) << "an active entity in Normal is looked at";
}

// Tobin on his way along a path or in an animation does not stop to look; any other action of his
// does not hold the look up
TEST_F(VerbsTest, APlainLookDoesNothingWhileTobinFollowsAPathOrPlaysAnAnimation)
{
    Ptr<Game::Entity> lamp = this->Entity("Item", "Lamp", "lamp", {Properties::LookProperty::Create()});
    // PlayAnimationEx holds the look up and PlayAnimation does not, so the whole class name
    // counts; matching just its beginning would mix the two up. The empty name stands for no
    // action at all.
    const struct
    {
        const char* running;
        bool looks;
    } rows[] = {
        {"Actions::PerformFollowPath", false},
        {"Actions::PlayAnimationEx", false},
        {"Actions::PerformGoto", true},
        {"Actions::PlayAnimation", true},
        {"", true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.running);
        // Cleared for each row, so the count below is 0 or 1 for this look alone.
        this->player->started.clear();
        this->player->running = row.running;
        // Set back to 0 because a look that goes through leaves 3 here. Without this, a later
        // refused look would seem to have set the kind.
        this->off->SetTextKind(0);
        this->Look(lamp);
        EXPECT_EQ(row.looks ? 1u : 0u, this->player->started.size());
        EXPECT_EQ(row.looks ? 3 : 0, this->off->GetTextKind()) << "the remark's kind is set only for a look";
    }
}

TEST_F(VerbsTest, LookingAtTheNamesakeOfACarriedItemOpensTheExamineViewWithoutAWalk)
{
    // Walking is allowed on purpose: that nothing is played must then come from the examine view
    // and not from a missing permission.
    this->AllowWalking();
    Ptr<Game::Entity> carried = this->Item("Letter", "", {});
    this->inventory->AddItem(carried);
    this->inventory->OpenInventory();
    // A second entity with the name of the carried one. The match goes by name, but the object
    // that ends up examined is this one, the thing looked at, as the check below compares
    // pointers.
    Ptr<Game::Entity> letter = this->With("Letter", Properties::LookProperty::Create(), {});
    this->Look(letter);
    EXPECT_EQ(letter.get(), this->inventory->GetExaminedObject());
    EXPECT_TRUE(this->player->started.empty());
}

TEST_F(VerbsTest, ACloseUpBeginsWhenTheCameraFocusArrivesEndsOnFinishAndAPendingOneIsGivenUp)
{
    Ptr<Managers::VekCameraManager> cameras = Managers::VekCameraManager::Create();
    // Not addressed again below; the Ptr keeps the manager in being while the close-up begins and
    // ends.
    Ptr<Managers::VekSafeMinigameManager> safe = Managers::VekSafeMinigameManager::Create();
    Ptr<Properties::LookProperty> look = Properties::LookProperty::Create();
    Ptr<Game::Entity> shelf = this->With("Shelf", look, {});
    // The marker turns this into a close-up request. It is only pending at first: the sequence
    // turns him and directs the camera, and entering is left to a later frame.
    this->Look(shelf, "shelf_view");
    EXPECT_TRUE(look->IsCloseUpPending());
    EXPECT_EQ((Strings{"Actions::PerformTurnTo", "Actions::SetFocus", "Actions::SetCamActive"}), this->Played())
        << "a look from a click does not walk";
    // A frame in which the focus is still elsewhere must leave the close-up pending. The SetFocus
    // action in the sequence is recorded and not carried out, so the focus does not move until the
    // test moves it.
    look->OnBeginFrame();
    EXPECT_FALSE(look->IsInCloseUp()) << "not before the camera looks at it";

    // Does by hand what the recorded SetFocus action was for. The order matters: the focus first,
    // then a frame, since the property looks at the focus when a frame begins.
    cameras->SetFocusEntity(shelf);
    look->OnBeginFrame();
    EXPECT_TRUE(look->IsInCloseUp());
    EXPECT_EQ(Managers::UserInteraction::CloseUp, this->ui->GetGameState());

    Ptr<Actions::FinishCloseUp> finish = Actions::FinishCloseUp::Create();
    finish->SetEntity(shelf);
    // Sent to the entity as a message, unlike the look, which is executed. It ends the close-up at
    // once and the game state returns to Normal without another frame.
    shelf->HandleMessage(finish);
    EXPECT_FALSE(look->IsInCloseUp());
    EXPECT_EQ(Managers::UserInteraction::Normal, this->ui->GetGameState());

    // requested again and given up before the camera arrived: Tobin stops
    cameras->SetFocusEntity(this->pc);
    // The focus was moved to the player character just before; were it still on the shelf, the
    // next frame could enter the close-up at once and there would be nothing pending to give up.
    this->Look(shelf, "shelf_view");
    ASSERT_TRUE(look->IsCloseUpPending());
    // This question has an effect: asking whether the game is in its normal state gives up a
    // pending close-up and sends the player character a stop. The pending flag therefore has to be
    // checked once before and once after this line.
    EXPECT_TRUE(this->ui->IsInNormalState());
    EXPECT_FALSE(look->IsCloseUpPending());
    EXPECT_EQ(1, this->player->stops);
    // The camera arrives after all. The request is gone by now, so even the right focus and a new
    // frame do not enter the close-up.
    cameras->SetFocusEntity(shelf);
    look->OnBeginFrame();
    EXPECT_FALSE(look->IsInCloseUp()) << "a given-up close-up is not entered";
}

//------------------------------------------------------------------------------
// A game saved on the way to a close-up keeps it in the thing's "CloseUpState"; loaded, the
// close-up is on its way again and entered once the camera looks at the thing. A state that is
// none changes nothing; without a close-up the state is empty.
TEST_F(VerbsTest, ACloseUpOnItsWayWhenSavedIsOnItsWayAgainInTheLoadedGame)
{
    Ptr<Managers::VekCameraManager> cameras = Managers::VekCameraManager::Create();
    Ptr<Managers::VekSafeMinigameManager> safe = Managers::VekSafeMinigameManager::Create();
    Ptr<Properties::LookProperty> look = Properties::LookProperty::Create();
    Ptr<Game::Entity> shelf = this->With("Shelf", look, {});
    ASSERT_TRUE(shelf->HasAttr(Attr::CloseUpState));
    // Saved before any look, to show that the state is written as an empty text when there is no
    // close-up, and not left out.
    shelf->OnSave();
    EXPECT_STREQ("", shelf->GetString(Attr::CloseUpState).Get());
    this->Look(shelf, "shelf_view");
    ASSERT_TRUE(look->IsCloseUpPending());
    // The word before the first bar is the state. The bars after it part off further fields, which
    // are empty in this test.
    shelf->OnSave();
    // no camera on a path here: nothing to go back to
    EXPECT_STREQ("Pending|||", shelf->GetString(Attr::CloseUpState).Get());

    // A second entity plays the part of the loaded game: the state text is set by hand and then
    // read by OnLoad, so what is saved and what is loaded are checked apart from each other.
    Ptr<Properties::LookProperty> loaded = Properties::LookProperty::Create();
    Ptr<Game::Entity> jar = this->With("Jar", loaded, {});
    jar->SetString(Attr::CloseUpState, "Pending|||");
    loaded->OnLoad();
    EXPECT_FALSE(loaded->IsCloseUpPending()) << "taken up on the first frame";
    // The first frame after loading only makes the close-up pending again; entering takes the
    // focus and one more frame, the same path as for a fresh request.
    loaded->OnBeginFrame();
    EXPECT_TRUE(loaded->IsCloseUpPending());
    cameras->SetFocusEntity(jar);
    loaded->OnBeginFrame();
    EXPECT_TRUE(loaded->IsInCloseUp());
    EXPECT_EQ(Managers::UserInteraction::CloseUp, this->ui->GetGameState());
    jar->OnSave();
    EXPECT_STREQ("On|||", jar->GetString(Attr::CloseUpState).Get());

    Ptr<Properties::LookProperty> odd = Properties::LookProperty::Create();
    Ptr<Game::Entity> box = this->With("Box", odd, {});
    // A first word that is neither "Pending" nor "On". Loading and the first frame both have to
    // pass over it without starting anything.
    box->SetString(Attr::CloseUpState, "Halfway|room");
    odd->OnLoad();
    odd->OnBeginFrame();
    EXPECT_FALSE(odd->IsCloseUpPending());
    EXPECT_FALSE(odd->IsInCloseUp());
}

//------------------------------------------------------------------------------
TEST_F(VerbsTest, TalkingWithoutATalkPositionWalksToTheCharacterAndTheDialogStartIsTheMarkedChild)
{
    Ptr<Game::Entity> mara =
        this->Entity("NPC", "Mara", "",
                     {interactiontest::OfferingProperty::Make(&this->heard, {}, {Attr::AttrId(Attr::Transform)}),
                      Properties::TalkProperty::Create()});
    Ptr<Actions::Talk> talk = Actions::Talk::Create();
    talk->SetEntity(mara);
    // The talk action is sent to the character as a message, and it is her talk property that
    // builds the sequence and hands it to the player character.
    mara->HandleMessage(talk);
    // Fatal, because the cast of child 1 below relies on this exact order of classes.
    ASSERT_EQ((Strings{"Actions::PerformMoveAndTurnTo", "Actions::PerformGoto", "Actions::PerformMoveAndTurnTo",
                       "Actions::ForceDialog"}),
              this->Played());
    EXPECT_FLOAT_EQ(0.6f, static_cast<Actions::PerformGoto*>(this->PlayedChild(1))->GetDistance())
        << "without a talking range";
    const Actions::SequenceAction* sequence =
        static_cast<const Actions::SequenceAction*>(this->player->started.back().get());
    // Counted from 0, so 3 is the ForceDialog child at the end. The three before it only bring the
    // two into place.
    EXPECT_EQ(3, sequence->GetEffectiveIndex()) << "the dialog start counts";
}

// Mara at (2, 0, 0) on a strip of floor along x, 2 wide about z = 0, with a talk position of hers
// ("ActiveDelta" naming "Delta2"); where the point her "Delta2" gives lies off the floor, Tobin
// talks from the nearest floor within her "TalkingRange", else from within that range of her
TEST_F(VerbsTest, TalkingWalksToTheTalkPositionOrTheNearestFloorWithinTheTalkingRange)
{
    const struct
    {
        const char* name;
        const char* type;
    } worldAttrs[] = {{"Delta2", "v"}, {"TalkingRange", "f"}};
    for (const auto& attr : worldAttrs)
    {
        // Attribute names registered at run time stay known for the rest of the program. Another
        // test may have registered them already, so only names still unknown are added.
        if (!Attr::AttrId::IsValidName(attr.name))
        {
            // The type letter picks the value type: "v" makes Delta2 a vector, anything else, here
            // the "f" of TalkingRange, a float.
            Attr::AttributeDefinitionBase::RegisterDynamicAttribute(
                attr.name, ('v' == *attr.type) ? Attr::Vector3Type : Attr::FloatType, Attr::ReadWrite);
        }
    }
    Ptr<Navigation::Server> nav = Navigation::Server::Create();
    nav->Open();
    // The map goes in before the first talk, as the talk position is checked against this floor.
    // It is the strip that reaches from z = -1 to z = 1.
    nav->SetMap(propertiestest::StripMap(5));
    this->AllowWalking();

    const struct
    {
        const char* what;
        // Offset from Mara, who is not rotated. The resulting point has the opposite sign in z:
        // -0.5 gives z = 0.5, which is on the floor, while -1.6 gives z = 1.6, which is 0.6 beyond
        // its edge at z = 1.
        vector3 delta2;
        float talkingRange;   // negative: none
        bool toPoint;         // else to Mara herself
        vector3 point;
        // How far from the goal the walk may end: 0.1 for a point of its own, 1.0 when that point
        // is Mara's own place, her talking range when he goes to her, and 0.6 when she has none.
        float stop;
    } rows[] = {
        // first: the rows after it give the characters' table the column
        {"off the floor without a talking range: to her", vector3(0.0f, 0.0f, -1.6f), -1.0f, false, vector3(),
         0.6f},
        {"on the floor: to the point", vector3(0.0f, 0.0f, -0.5f), 1.5f, true, vector3(2.0f, 0.0f, 0.5f), 0.1f},
        {"her own place: near her", vector3(0.0f, 0.0f, 0.0f), 1.5f, true, vector3(2.0f, 0.0f, 0.0f), 1.0f},
        {"off the floor: the nearest floor within range", vector3(0.0f, 0.0f, -1.6f), 1.5f, true,
         vector3(2.0f, 0.0f, 1.0f), 0.1f},
        {"off the floor, the nearest floor out of range: to her", vector3(0.0f, 0.0f, -1.6f), 0.5f, false,
         vector3(), 0.5f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        std::vector<Attr::AttrId> attrs = {Attr::AttrId(Attr::Transform), Attr::AttrId("ActiveDelta"),
                                           Attr::AttrId("Delta2")};
        // A negative range means that the attribute is not added at all, which is a different case
        // from a range of 0.
        if (row.talkingRange >= 0.0f)
        {
            attrs.push_back(Attr::AttrId("TalkingRange"));
        }
        Ptr<Game::Entity> mara =
            this->Entity("NPC", "Mara", "",
                         {interactiontest::OfferingProperty::Make(&this->heard, {}, attrs),
                          Properties::TalkProperty::Create()});
        matrix44 at;
        at.translate(vector3(2.0f, 0.0f, 0.0f));
        mara->SetMatrix44(Attr::Transform, at);
        mara->SetString(Attr::AttrId("ActiveDelta"), "Delta2");
        mara->SetVector3(Attr::AttrId("Delta2"), row.delta2);
        if (row.talkingRange >= 0.0f)
        {
            mara->SetFloat(Attr::AttrId("TalkingRange"), row.talkingRange);
        }
        Ptr<Actions::Talk> talk = Actions::Talk::Create();
        talk->SetEntity(mara);
        mara->HandleMessage(talk);
        ASSERT_EQ(4u, this->Played().size());
        auto* walk = static_cast<Actions::PerformGoto*>(this->PlayedChild(1));
        const vector3 goal = walk->GetTargetPosition();
        if (row.toPoint)
        {
            EXPECT_NEAR(row.point.x, goal.x, 1e-4f);
            EXPECT_NEAR(row.point.z, goal.z, 1e-4f);
        }
        else
        {
            // The zero vector is the action's unset target. It cannot be confused with Mara's
            // place here, because she stands at x = 2.
            EXPECT_EQ(vector3(), goal) << "no point of its own: the walk goes to Mara";
        }
        EXPECT_FLOAT_EQ(row.stop, walk->GetDistance());
        // Each row makes a new Mara under the same name, so the old one has to leave the world
        // before the next is made.
        this->entityManager->RemoveEntity(mara);
    }
    nav->Close();
}

//------------------------------------------------------------------------------
TEST_F(VerbsTest, APickableWorldThingThatCombinesWithTheHeldItemIsFetchedFirst)
{
    this->combine->OnLoad();
    // The oil can is the held item and the key is the thing clicked, the two names that the extra
    // table pairs.
    this->combine->StartCombine("Oil Can");
    const std::vector<Attr::AttrId> attrs = {Attr::AttrId(Attr::Combineable), Attr::AttrId(Attr::Inventory),
                                             Attr::AttrId(Attr::Pickable)};
    Ptr<Game::Entity> key = this->With("Rusty Key", Properties::VekCombineProperty::Create(), attrs);
    Ptr<Actions::Combine> combine = Actions::Combine::Create();
    combine->SetEntity(key);
    // The key still lies in the world, so no combination takes place yet. The player character
    // gets a DoPickUp that names the key and carries, as text, the action to run once he has it.
    key->HandleMessage(combine);
    ASSERT_EQ(1u, this->player->pickUps.size());
    // the name quoted: unquoted, its blank would split the text into words that make no action
    EXPECT_STREQ("Combine item=\"Rusty Key\"", this->player->pickUps[0]->GetActionString().Get());
    // The text is turned back into an action the way it will be later, which shows that the quoted
    // name survives whole: "Rusty Key" and not just "Rusty".
    Ptr<Actions::Action> then = Actions::Action::CreateActionFromString(this->player->pickUps[0]->GetActionString());
    ASSERT_TRUE(then->IsA(Actions::Combine::RTTI));
    EXPECT_STREQ("Rusty Key", static_cast<Actions::Combine*>(then.get())->GetWith().Get());
    EXPECT_EQ(key.get(), this->player->pickUps[0]->GetItemEntity());
    // The target is noted when the pick-up is requested, not when it is done; the recorded pick-up
    // has not been carried out at this point.
    EXPECT_STREQ("Rusty Key", this->combine->GetTargetItem().Get());
}

TEST_F(VerbsTest, AnotherPropertyAnsweringCanDropFalseKeepsTheItemInTheInventory)
{
    const std::vector<Attr::AttrId> attrs = {Attr::AttrId(Attr::Inventory), Attr::AttrId(Attr::InventoryHide),
                                             Attr::AttrId(Attr::Visible), Attr::AttrId(Attr::Transform)};
    // The veto sits beside the portable property on the same entity. Neither knows the other; they
    // meet in the CanDrop message, where the veto's false has to win.
    Ptr<Game::Entity> can =
        this->Entity("Item", "Tin", "", {interactiontest::OfferingProperty::Make(&this->heard, {}, attrs),
                                         Properties::Portable::Create(), verbstest::DropVeto::Create()});
    this->inventory->AddItem(can);
    EXPECT_EQ((Strings{}), Verbs(can)) << "no Drop, and carried: no pick-up either";
    Ptr<Actions::Drop> drop = Actions::Drop::Create();
    drop->SetEntity(can);
    // Sent directly, without going through the offered verbs. The veto must hold here as well,
    // since leaving "Drop" out of the list would not stop a drop that comes from elsewhere.
    can->HandleMessage(drop);
    EXPECT_TRUE(this->inventory->IsInInventory(can));
}

//------------------------------------------------------------------------------
TEST_F(VerbsTest, TheQueryMessagesAnswerFalseWithoutAHandlerAndCombineTheirAnswers)
{
    Ptr<Message::OnAction> on = Message::OnAction::Create();
    Ptr<Message::CanAction> can = Message::CanAction::Create();
    Ptr<Message::EvalCanAction> eval = Message::EvalCanAction::Create();
    Ptr<Message::IsInRange> range = Message::IsInRange::Create();
    // The casts bring the four different message types down to one pointer type, which the braced
    // list needs for the loop.
    for (Message::Msg* msg : {static_cast<Message::Msg*>(on), static_cast<Message::Msg*>(can),
                              static_cast<Message::Msg*>(eval), static_cast<Message::Msg*>(range)})
    {
        this->pc->HandleMessage(msg);
    }
    EXPECT_FALSE(on->GetResult());
    EXPECT_FALSE(can->GetResult());
    EXPECT_FALSE(eval->GetResult());
    EXPECT_FALSE(range->GetResult());

    // False, true, false: the last answer is false again, so a message that merely kept the latest
    // answer would fail here.
    on->SetResult(false);
    on->SetResult(true);
    on->SetResult(false);
    EXPECT_TRUE(on->GetResult()) << "OR: one true is enough";
    // IsInRange needs agreement: one false in either place makes the result false. It also reads
    // false before any answer, yet two true answers give true, so the first answer cannot simply
    // be ANDed with that starting value.
    const bool pairs[][2] = {{true, true}, {true, false}, {false, true}};
    for (const auto& pair : pairs)
    {
        Ptr<Message::IsInRange> both = Message::IsInRange::Create();
        both->SetResult(pair[0]);
        both->SetResult(pair[1]);
        EXPECT_EQ(pair[0] && pair[1], both->GetResult());
    }
}

TEST_F(VerbsTest, ThePlayerCharactersMarkHasNoBehaviour)
{
    Ptr<Properties::VekPCProperty> mark = Properties::VekPCProperty::Create();
    Ptr<Game::Entity> tobin = this->Entity("Item", "Tobin2", "", {mark.get()});
    // The property is attached and can be found by its type, which is its whole use here; asked
    // for verbs, the entity has none to give.
    EXPECT_TRUE(tobin->HasActiveProperty(Properties::VekPCProperty::RTTI));
    EXPECT_TRUE(Verbs(tobin).empty());
}

//------------------------------------------------------------------------------
// what a thing with a hotspot is made of beside it
struct Makeup
{
    // Both members have defaults that make a usable thing, so in a table {} means a body and a
    // "Look", {true, {}} a body without offers, and {false, {}} neither.
    bool body = true;                                                                 // a body the mouse finds
    std::vector<interactiontest::OfferingProperty::Offer> offers = {{"Look", true}};  // what a click does
};

// Adds what a glow depends on to the verbs' world: a clock moved by hand, bodies for the mouse to
// find, and a player character at the origin. Tests make hotspots with Hotspot, light them with
// OnSpaceKey, and move on with Frame followed by OnBeginFrame.
class HotspotGlowTest : public VerbsTest
{
protected:
    void SetUp() override
    {
        VerbsTest::SetUp();
        // the register of the bodies the mouse finds things by
        this->physics = Physics::Server::Create();
        this->clock = new verbstest::Clock;
        // The clock starts at 100 seconds, before any hotspot is made. Glow times are counted from
        // the moment of lighting, so just the differences added by Frame matter.
        this->clock->UpdateTime(100.0);
        // Puts him at the origin without rotation, so the x given to Hotspot is directly the
        // distance between the two.
        this->pc->SetMatrix44(Attr::Transform, matrix44());
    }
    void TearDown() override
    {
        this->clock = 0;
        VerbsTest::TearDown();
        // Released last, after the base has taken down the world whose entities carry the bodies.
        this->physics = 0;
    }
    // a hotspot of the category at x, with "ShowHotspot" on; a thing the player can use unless
    // the makeup says otherwise
    Ptr<Properties::HotspotProperty> Hotspot(const char* category, float x,
                                             std::vector<Attr::AttrId> attrs = {}, const Makeup& makeup = Makeup())
    {
        // The list is taken by value, so these additions stay within this call and the caller's
        // list is not changed.
        attrs.push_back(Attr::AttrId(Attr::ShowHotspot));
        attrs.push_back(Attr::AttrId(Attr::Transform));
        Ptr<Properties::HotspotProperty> hotspot = Properties::HotspotProperty::Create();
        // The offers come from the makeup, so whether a click does anything is decided by this
        // property and not by the hotspot.
        std::vector<Game::Property*> props = {interactiontest::OfferingProperty::Make(&this->heard, makeup.offers, attrs),
                                              hotspot};
        if (makeup.body)
        {
            props.push_back(new gametest::BodyProperty(&this->heard));
        }
        Ptr<Game::Entity> entity = this->Entity(category, "spot", "", props);
        // Two switches are turned on, the entity's attribute and the hotspot's own setting. Tests
        // turn off one or the other to show that either keeps it dark.
        entity->SetBool(Attr::ShowHotspot, true);
        hotspot->SetShowHotspot(true);
        matrix44 placed;
        placed.translate(vector3(x, 0.0f, 0.0f));
        entity->SetMatrix44(Attr::Transform, placed);
        return hotspot;
    }
    // Moves the clock and nothing else. The hotspot notices when its OnBeginFrame is called, so a
    // test has to make that call after each step.
    void Frame(double seconds)
    {
        this->clock->UpdateTime(seconds);
    }

    Ptr<verbstest::Clock> clock;
    Ptr<Physics::Server> physics;
};

TEST_F(HotspotGlowTest, ReleasingSpaceLightsAHotspotForFiveSecondsAndAgainChangesNothing)
{
    Ptr<Properties::HotspotProperty> hotspot = this->Hotspot("Item", 2.0f);
    // The argument tells whether the key was released; false must not light anything.
    hotspot->OnSpaceKey(false);
    EXPECT_FALSE(hotspot->IsGlowing()) << "not without the release";
    hotspot->OnSpaceKey(true);
    ASSERT_TRUE(hotspot->IsGlowing());
    // A second release 4.9 seconds in, then 0.2 more, makes 5.1 seconds since the first. If the
    // second one had started the time anew, the hotspot would still glow at the end.
    this->Frame(4.9);
    hotspot->OnBeginFrame();
    hotspot->OnSpaceKey(true);
    EXPECT_TRUE(hotspot->IsGlowing());
    this->Frame(0.2);
    hotspot->OnBeginFrame();
    EXPECT_FALSE(hotspot->IsGlowing()) << "five seconds from the first release";
}

TEST_F(HotspotGlowTest, OnlyAHotspotNearerThanTwentyUnitsLightsUp)
{
    // The limit itself is outside: 19.9 counts as near and exactly 20.0 does not.
    EXPECT_TRUE(this->Hotspot("Item", 19.9f)->IsNearPlayer());
    EXPECT_FALSE(this->Hotspot("Item", 20.0f)->IsNearPlayer());
    Ptr<Properties::HotspotProperty> far = this->Hotspot("Item", 20.0f);
    far->OnSpaceKey(true);
    EXPECT_FALSE(far->IsGlowing());
}

TEST_F(HotspotGlowTest, TheGameStateDecidesWhetherSpaceLightsHotspots)
{
    const struct
    {
        int state;
        bool glows;
    } rows[] = {{Managers::UserInteraction::Normal, true},          {Managers::UserInteraction::SafeMinigameActive, true},
                {Managers::UserInteraction::CloseUp, true},         {Managers::UserInteraction::DialogRunning, false},
                {Managers::UserInteraction::Cutscene, false},       {Managers::UserInteraction::GamePaused, false}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.state);
        this->ui->SetGameState(row.state, true);
        // A new hotspot for each row, because one already lit in an earlier row would go on
        // glowing and hide that the state now forbids it.
        Ptr<Properties::HotspotProperty> hotspot = this->Hotspot("Item", 1.0f);
        hotspot->OnSpaceKey(true);
        EXPECT_EQ(row.glows, hotspot->IsGlowing());
    }
}

TEST_F(HotspotGlowTest, AnItemGlowsOnlyWhileVisibleATriggerOnlyWhileActive)
{
    Ptr<Properties::HotspotProperty> item = this->Hotspot("Item", 1.0f, {Attr::AttrId(Attr::Visible)});
    item->GetEntity()->SetBool(Attr::Visible, false);
    EXPECT_FALSE(item->IsHotspotVisible());
    // The release comes while the item is hidden and is lost: showing the item afterwards makes it
    // ready to glow but does not light it.
    item->OnSpaceKey(true);
    EXPECT_FALSE(item->IsGlowing());
    item->GetEntity()->SetBool(Attr::Visible, true);
    EXPECT_TRUE(item->IsHotspotVisible());
    item->GetEntity()->SetBool(Attr::ShowHotspot, false);
    EXPECT_FALSE(item->IsHotspotVisible()) << "and while its own switch is on";

    Ptr<Properties::HotspotProperty> trigger =
        this->Hotspot("ClickExit", 1.0f, {Attr::AttrId(Attr::Active)});
    EXPECT_TRUE(trigger->IsHotspotVisible()) << "another category: its switch";
    trigger->GetEntity()->SetBool(Attr::ShowHotspot, false);
    EXPECT_FALSE(trigger->IsHotspotVisible());
}

// Only what the player can use glows: not a thing without a body (the mouse passes over it to
// the floor), nor one that offers a click nothing, whatever its category's switches say; a door
// offers no choice, and takes its clicks itself.
TEST_F(HotspotGlowTest, AThingThePlayerCannotUseStaysDark)
{
    const struct
    {
        const char* what;
        const char* category;
        Makeup makeup;
        bool glows;
    } rows[] = {
        {"an item with a body and a verb", "Item", {}, true},
        {"a character with a body and a verb", "NPC", {}, true},
        {"an item without a body", "Item", {false, {{"Look", true}}}, false},
        {"a character without a body", "NPC", {false, {{"Look", true}}}, false},
        {"an item that offers nothing", "Item", {true, {}}, false},
        {"a left click's verb is enough", "Item", {true, {{"Talk", false}}}, true},
        {"a door takes its clicks itself", "ClickExit", {true, {}}, true},
        {"a door without a body", "ClickExit", {false, {}}, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        Ptr<Properties::HotspotProperty> hotspot = this->Hotspot(row.category, 1.0f, {}, row.makeup);
        // Usable, visible and glowing are asked one after the other, as each builds on the one
        // before. With both switches on, whether the player can use the thing is all that decides.
        EXPECT_EQ(row.glows, hotspot->IsUsable());
        EXPECT_EQ(row.glows, hotspot->IsHotspotVisible());
        hotspot->OnSpaceKey(true);
        EXPECT_EQ(row.glows, hotspot->IsGlowing());
    }
}

TEST_F(HotspotGlowTest, TheGlowPlaysFramesTwoToTwentyAndBackDownToOneAgainAndAgain)
{
    Ptr<Properties::HotspotProperty> hotspot = this->Hotspot("Item", 1.0f);
    // 19 images up from 2 to 20 and 19 down from 19 to 1 make 38. Index 0 is image 2 and index 18
    // is image 20; from there the number falls, so index 19 is image 19 and index 37 is image 1.
    ASSERT_EQ(38, Properties::HotspotProperty::NumGlowFrames);
    EXPECT_STREQ("textures:cursor/hotspotglow_frame2.dds", hotspot->GetGlowFrame(0).Get());
    EXPECT_STREQ("textures:cursor/hotspotglow_frame20.dds", hotspot->GetGlowFrame(18).Get());
    EXPECT_STREQ("textures:cursor/hotspotglow_frame19.dds", hotspot->GetGlowFrame(19).Get());
    EXPECT_STREQ("textures:cursor/hotspotglow_frame1.dds", hotspot->GetGlowFrame(37).Get());
    hotspot->OnSpaceKey(true);
    std::vector<int> shown;
    // A round takes 39 steps, the 38 images and one step at -1 between rounds, so 42 steps reach
    // into the second round. At 0.02 seconds each they take 0.84 seconds, well within the five
    // seconds of a glow.
    for (int i = 0; i < 42; i++)
    {
        this->Frame(0.02);
        hotspot->OnBeginFrame();
        shown.push_back(hotspot->GetCurrentFrame());
    }
    EXPECT_EQ(0, shown[0]);
    EXPECT_EQ(37, shown[37]);
    EXPECT_EQ(-1, shown[38]) << "after the last frame the round starts again";
    EXPECT_EQ(0, shown[39]);
}

TEST_F(HotspotGlowTest, TheSettingSwitchedOffAndOnLeavesAHotspotTheStorySwitchedOffDark)
{
    Ptr<Properties::HotspotProperty> story = this->Hotspot("Item", 1.0f);
    Ptr<Properties::HotspotProperty> plain = this->Hotspot("Item", 1.0f);
    // Switched off on the hotspot itself, while the cursor's setting below applies to all
    // hotspots. The setting must not write into the hotspots, or switching it back on would light
    // this one too.
    story->SetShowHotspot(false);
    this->cursor->SetShowHotspots(false);
    plain->OnSpaceKey(true);
    EXPECT_FALSE(plain->IsGlowing()) << "the setting is off";
    this->cursor->SetShowHotspots(true);
    plain->OnSpaceKey(true);
    story->OnSpaceKey(true);
    EXPECT_TRUE(plain->IsGlowing());
    EXPECT_FALSE(story->IsGlowing());
    EXPECT_FALSE(story->GetShowHotspot());
}

TEST_F(HotspotGlowTest, ACharacterWithoutCharacterGraphicsGlowsAtItsPositionAndSaysSo)
{
    Ptr<Properties::HotspotProperty> npc = this->Hotspot("NPC", 3.0f);
    // The first argument is where the camera is. Ten units up, it would lift an ordinary thing's
    // glow, but the character's stays at y = 0, at its own position.
    const vector3 at = npc->ComputePlacement(vector3(0.0f, 10.0f, 0.0f), true);
    EXPECT_FLOAT_EQ(3.0f, at.x);
    EXPECT_FLOAT_EQ(0.0f, at.y);
    EXPECT_TRUE(this->messageLog.Contains("has no character graphics"));
    // The camera is straight above the item at (3, 0, 0), so one unit towards it changes y alone,
    // from 0 to 1.
    const vector3 item = this->Hotspot("Item", 3.0f)->ComputePlacement(vector3(3.0f, 10.0f, 0.0f), true);
    EXPECT_FLOAT_EQ(1.0f, item.y) << "a thing's glow stands one unit towards the camera";
}
}
