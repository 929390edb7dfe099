// The action player: the hand-over at begin-frame, one step per frame, dropping finished and
// replaced actions, and the actions saved in "CurrAction" and restored from it.
#include "properties/behaviour/actionplayerproperty.h"

#include <gtest/gtest.h>

#include "actions/behaviour/waitforcondition.h"
#include "actions/dialog/forcedialog.h"
#include "actions/script/runbaseaction.h"
#include "actions/script/setbaseaction.h"
#include "actions/sequenceaction.h"
#include "managers/story/vekdialogmanager.h"
#include "msg/behaviour/actionstop.h"
#include "msg/behaviour/getactionplayerinfo.h"
#include "recordingconsole.h"
#include "gametestclasses.h"
#include "gameworld.h"
#include "msg/behaviour/actionstart.h"
#include "story/actionreader.h"
#include "storytestclasses.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Strings = std::vector<std::string>;
using storytest::AnswerCondition;

// Drives a real ActionPlayerProperty by hand: an action arrives through the entity, waits as the
// pending one, and each explicit OnBeginFrame call then takes it over or steps the current one.
// Nothing here runs the frames by itself, so the number of OnBeginFrame calls in a test is the
// number of frames its player sees.
class ActionPlayerTest : public gametest::GameWorldTest
{
protected:
    // Tobin, with an action player
    Ptr<Game::Entity> Tobin()
    {
        // Each call replaces the fixture's player, so the checks on this->player follow the entity
        // made last.
        this->player = Properties::ActionPlayerProperty::Create();
        return this->Named("Tobin", {this->player.get()});
    }
    Ptr<gametest::StepsAction> Steps(int steps)
    {
        // Goes through the action factory, so steps=2 becomes the text "TestSteps steps=2". The
        // cast relies on that name making a StepsAction. The returned Ptr takes its reference
        // before the local one is released.
        Ptr<Actions::Action> action = Actions::Action::CreateActionFromString(zString("TestSteps steps=") + zString::FromInt(steps));
        return static_cast<gametest::StepsAction*>(action.get());
    }
    void Post(Game::Entity* entity, Actions::Action* action)
    {
        // Hands the action over without setting its entity, unlike the tests that call SetEntity
        // and Execute.
        Ptr<Message::ActionStart> msg = Message::ActionStart::Create();
        msg->SetAction(action);
        entity->HandleMessage(msg);
    }

    std::string Running(Game::Entity* entity)
    {
        // The message carries its answer back: the player fills in the class name while
        // HandleMessage runs, and the name stays empty when nothing runs.
        Ptr<Message::GetActionPlayerInfo> info = Message::GetActionPlayerInfo::Create();
        entity->HandleMessage(info);
        return info->GetActionClass().Get();
    }
    void Stop(Game::Entity* entity)
    {
        Ptr<Message::ActionStop> stop = Message::ActionStop::Create();
        entity->HandleMessage(stop);
    }
    // a sequence of the actions, in order
    static Ptr<Actions::SequenceAction> Sequence(const std::vector<Actions::Action*>& actions)
    {
        // The raw pointers may come from temporaries such as Steps(5), which live until the
        // caller's full expression ends. From then on the references held by the sequence keep the
        // children alive.
        Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
        for (Actions::Action* action : actions)
        {
            sequence->AppendAction(action, true);
        }
        return sequence;
    }

    // A reference besides the entity's, so a test can inspect the player directly.
    Ptr<Properties::ActionPlayerProperty> player;
};

//------------------------------------------------------------------------------
TEST_F(ActionPlayerTest, APostedActionWaitsForTheNextBeginFrameThenStepsEveryFrame)
{
    Ptr<Game::Entity> tobin = this->Tobin();
    Ptr<gametest::StepsAction> walk = Steps(2);
    // Execute finds the player through the action's entity, so the entity has to be set first.
    walk->SetEntity(tobin);
    walk->Execute();
    EXPECT_EQ(walk.get(), this->player->GetPendingAction());
    EXPECT_EQ(nullptr, this->player->GetCurrentAction());
    EXPECT_EQ(0, walk->starts) << "it does not run in the frame it arrives";

    this->player->OnBeginFrame();
    EXPECT_EQ(walk.get(), this->player->GetCurrentAction());
    EXPECT_EQ(nullptr, this->player->GetPendingAction());
    EXPECT_EQ(1, walk->starts) << "taken over and started in the same call";
    // With steps=2 the first frame only starts the action, the second does step 1 and the third
    // does step 2, which answers false and finishes it in that same frame.
    this->player->OnBeginFrame();
    EXPECT_EQ(1, walk->stepsDone);
    this->player->OnBeginFrame();
    EXPECT_EQ(nullptr, this->player->GetCurrentAction()) << "dropped when its step answers false";
    EXPECT_EQ(1, walk->finishes);
    // An extra frame with nothing to run: stepsDone has to stay at 2.
    this->player->OnBeginFrame();
    EXPECT_EQ(2, walk->stepsDone) << "not stepped again";
}

TEST_F(ActionPlayerTest, ThePlayerGivesTheActionItsEntity)
{
    Ptr<Game::Entity> tobin = this->Tobin();
    Ptr<gametest::StepsAction> walk = Steps(3);
    Post(tobin, walk);
    // Delivery alone leaves the action without an entity; the player sets its own when it takes
    // the action over at begin-frame.
    EXPECT_FALSE(walk->HasEntity());
    this->player->OnBeginFrame();
    EXPECT_EQ(tobin.get(), walk->GetEntity());
}

TEST_F(ActionPlayerTest, AReplacedActionIsDroppedWithoutFinishAndTheSecondOfOneFrameRuns)
{
    Ptr<Game::Entity> tobin = this->Tobin();
    // Nine steps are far more than the frames run here, so the action cannot end by itself and any
    // finish would come from the replacement.
    Ptr<gametest::StepsAction> first = Steps(9);
    Post(tobin, first);
    this->player->OnBeginFrame();
    ASSERT_TRUE(first->IsRunning());

    Ptr<gametest::StepsAction> unrun = Steps(9);
    Ptr<gametest::StepsAction> second = Steps(9);
    Post(tobin, unrun);
    Post(tobin, second);
    // The one reference left is the test's own Ptr; a player still holding the action would make
    // it 2.
    EXPECT_EQ(1, unrun->GetRefCount()) << "the earlier waiting action is released";
    this->player->OnBeginFrame();
    EXPECT_EQ(second.get(), this->player->GetCurrentAction());
    EXPECT_EQ(0, first->finishes) << "a replaced action is not told that it ends";
    // Still running because Finish was never called on it, although the player has let go of it.
    EXPECT_TRUE(first->IsRunning());
    EXPECT_EQ(0, unrun->starts);
    EXPECT_EQ(1, second->starts);
}

TEST_F(ActionPlayerTest, AStepThatRemovesTheEntityOrReplacesItselfIsSurvived)
{
    Ptr<Game::Entity> tobin = this->Tobin();
    Ptr<gametest::StepsAction> walk = Steps(9);
    Ptr<gametest::StepsAction> next = Steps(9);
    // Posts from inside the step, while the player is still working on walk. The new action may
    // only become pending there; swapping it in at once would release the action whose step is on
    // the stack.
    walk->duringStep = [&] { Post(tobin, next); };
    Post(tobin, walk);
    this->player->OnBeginFrame();
    // The first frame started walk; this one steps it and so triggers the post.
    this->player->OnBeginFrame();
    EXPECT_EQ(walk.get(), this->player->GetCurrentAction()) << "the new one waits for the next frame";
    this->player->OnBeginFrame();
    EXPECT_EQ(next.get(), this->player->GetCurrentAction());

    // the last step takes the entity, and with it the action player, out of the world
    Ptr<gametest::StepsAction> leave = Steps(1);
    leave->duringStep = [&] { this->entityManager->RemoveEntity(tobin); };
    Post(tobin, leave);
    // With the fixture's reference given up, removing the entity may release the player in the
    // middle of its own OnBeginFrame. The raw pointer serves for the two calls below and must not
    // be used after them.
    Properties::ActionPlayerProperty* raw = this->player.get();
    this->player = nullptr;
    walk = nullptr;
    // Takes leave over and starts it; the second call does its single step, which removes the
    // entity, and must still finish the action.
    raw->OnBeginFrame();
    raw->OnBeginFrame();
    EXPECT_FALSE(tobin->IsActive());
    EXPECT_EQ(1, leave->finishes);
}

//------------------------------------------------------------------------------
TEST_F(ActionPlayerTest, ContinuousActionsReachThePlayerThroughTheirEntity)
{
    Ptr<Game::Entity> tobin = this->Tobin();
    Ptr<Actions::WaitForCondition> wait = Actions::WaitForCondition::Create();
    Ptr<AnswerCondition> oiled = AnswerCondition::Make(false, "oiled");
    wait->SetCondition(oiled);
    wait->SetEntity(tobin);
    // No ActionStart is posted by the test: Execute itself brings the wait to the player of its
    // entity.
    wait->Execute();
    this->player->OnBeginFrame();
    this->player->OnBeginFrame();
    // Two frames but one evaluation: the first frame starts the wait without asking the condition.
    EXPECT_EQ(1, oiled->evaluations);
    oiled->answer = true;
    this->player->OnBeginFrame();
    EXPECT_EQ(nullptr, this->player->GetCurrentAction());
}

//------------------------------------------------------------------------------
TEST_F(ActionPlayerTest, SavedWhileTobinWaitsTheWaitResumesAfterLoading)
{
    Ptr<Game::Entity> tobin = this->Tobin();
    Ptr<Actions::WaitForCondition> wait = Actions::WaitForCondition::Create();
    wait->SetCondition(AnswerCondition::Make(false, "oiled"));
    wait->SetEntity(tobin);
    wait->Execute();
    this->player->OnBeginFrame();
    // Lets time pass between the start of the wait and the save, so the two do not fall on the
    // same moment.
    this->Advance(1.0);
    this->player->OnBeginFrame();
    tobin->OnSave();
    const zString saved = tobin->GetString(Attr::CurrAction);
    // The first flag says whether a base action follows, the second whether a current one does.
    // The action comes as its class name, its entity's GUID and its own state, then the condition
    // in the same manner, ending in its answer and its name.
    EXPECT_EQ("false;true;Actions::WaitForCondition;" + GuidOf(tobin) +
                  "*;-1.000000;true;true;Conditions::TestAnswer;none*;false;false;oiled*;",
              std::string(saved.Get()));

    // the game loads the save: Tobin's row holds the text, the key has been oiled meanwhile
    Ptr<Properties::ActionPlayerProperty> loaded = Properties::ActionPlayerProperty::Create();
    Ptr<Game::Entity> again = this->Named("Tobin again", {loaded.get()});
    again->SetString(Attr::CurrAction, zString(saved).Get());
    zString answered = saved;
    // The name in the pattern picks out the condition's answer among the other flags:
    // "none*;false;false;oiled*;" becomes "none*;false;true;oiled*;".
    answered.Substitute("false;oiled", "true;oiled");
    again->SetString(Attr::CurrAction, answered);
    again->OnLoad();
    Actions::Action* current = loaded->GetCurrentAction();
    ASSERT_NE(nullptr, current);
    ASSERT_TRUE(current->IsInstanceOf(Actions::WaitForCondition::RTTI));
    // The text still holds the first Tobin's GUID, yet the restored action belongs to the entity
    // that loaded it.
    EXPECT_EQ(again.get(), current->GetEntity()) << "the player's entity";
    EXPECT_TRUE(static_cast<Actions::WaitForCondition*>(current)->IsRunning());
    // One frame is enough because the wait comes back already running; a newly posted one would
    // spend this frame on its start.
    loaded->OnBeginFrame();
    EXPECT_EQ(nullptr, loaded->GetCurrentAction()) << "resumed: the first step asks and ends the wait";
}

TEST_F(ActionPlayerTest, AnIdlePlayerSavesTwoFalseFlagsAndLoadsIdle)
{
    Ptr<Game::Entity> tobin = this->Tobin();
    tobin->OnSave();
    EXPECT_STREQ("false;false;", tobin->GetString(Attr::CurrAction).Get());
    Ptr<Properties::ActionPlayerProperty> loaded = Properties::ActionPlayerProperty::Create();
    Ptr<Game::Entity> again = this->Named("Mara", {loaded.get()});
    again->SetString(Attr::CurrAction, tobin->GetString(Attr::CurrAction));
    again->OnLoad();
    EXPECT_EQ(nullptr, loaded->GetCurrentAction());
    EXPECT_EQ(nullptr, loaded->GetBaseAction());
}

TEST_F(ActionPlayerTest, ADamagedCurrActionIsLoggedAndThatEntityLoadsIdle)
{
    // Each text breaks at another point: no condition, an end inside the condition, an unknown
    // class, a bad entity token, a flag that is no bool. In the fourth the base action is sound
    // and the current one is not, so the base has to be dropped as well.
    const struct
    {
        const char* text;
        const char* failure;
    } rows[] = {
        {"false;true;Actions::WaitForCondition;none*;0.000000;true;false;",
         "wait for condition: no condition to wait for"},
        {"false;true;Actions::WaitForCondition;none*;0.000000;true;true;Conditions::TestAnswer;",
         "action reader: no tokens left"},
        {"false;true;Actions::Nonsense;none*;", "action reader: unknown class"},
        {"true;Actions::TestSteps;none*;0.000000;true;true;Actions::TestSteps;bad*;0.000000;true;",
         "action reader: entity token is no GUID"},
        {"perhaps;", "Invalid string value for bool!"},
    };
    // Made before the loop, and the loop keeps its players in a local, so this->player is still
    // Tobin's at the end.
    Ptr<Game::Entity> other = this->Tobin();
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.text);
        // Otherwise a message from the row before could satisfy this row's checks.
        this->engineLog.text.clear();
        Ptr<Properties::ActionPlayerProperty> loaded = Properties::ActionPlayerProperty::Create();
        Ptr<Game::Entity> mara = this->Named("Mara", {loaded.get()});
        mara->SetString(Attr::CurrAction, row.text);
        mara->OnLoad();
        EXPECT_EQ(nullptr, loaded->GetCurrentAction());
        EXPECT_EQ(nullptr, loaded->GetBaseAction());
        EXPECT_TRUE(this->engineLog.Contains("action reader: dropped the saved objects of entity 'Mara'"))
            << this->engineLog.text;
        EXPECT_TRUE(this->engineLog.Contains(std::string("in attribute 'CurrAction': ") + row.failure))
            << this->engineLog.text;
        // A frame after the failed load must find nothing half-restored to run.
        loaded->OnBeginFrame();
    }
    // the rest of the game loads: an entity whose text is sound gets its action
    other->SetString(Attr::CurrAction, "false;true;Actions::TestSteps;none*;0.000000;false;");
    other->OnLoad();
    ASSERT_NE(nullptr, this->player->GetCurrentAction());
    EXPECT_TRUE(this->player->GetCurrentAction()->IsInstanceOf(gametest::StepsAction::RTTI));
    // The text names no entity ("none*"), so this one can only come from the player.
    EXPECT_EQ(other.get(), this->player->GetCurrentAction()->GetEntity());
}

TEST_F(ActionPlayerTest, LoadingOverARunningActionStopsTheProgram)
{
    Ptr<Game::Entity> tobin = this->Tobin();
    Post(tobin, Steps(5));
    this->player->OnBeginFrame();
    // OnLoad requires a player without a current action and asserts it, so an entity has to be
    // loaded before it is given anything to run.
    EXPECT_ENGINE_DEATH(this->player->OnLoad(),
                        testenv::AssertionRegex("!this->currAction.isvalid()",
                                                "code/properties/behaviour/actionplayerproperty.cc"));
}

//------------------------------------------------------------------------------
TEST_F(ActionPlayerTest, TheInfoNamesTheChildTheSequenceRunsAndNothingWhenIdle)
{
    Ptr<Game::Entity> tobin = this->Tobin();
    EXPECT_EQ("", this->Running(tobin));
    Ptr<gametest::StepsAction> walk = Steps(2);
    Post(tobin, Sequence({walk}));
    EXPECT_EQ("", this->Running(tobin)) << "nothing runs before the next frame";
    this->player->OnBeginFrame();
    // The child's class is reported, not that of the sequence around it.
    EXPECT_EQ("Actions::TestSteps", this->Running(tobin));
    this->player->OnBeginFrame();
    // The second of the child's two steps ends the child and, as it is the last one, the sequence
    // in the same frame.
    this->player->OnBeginFrame();
    EXPECT_EQ(nullptr, this->player->GetCurrentAction());
    EXPECT_EQ("", this->Running(tobin));
    // an action that is no sequence stands for itself
    Post(tobin, Steps(3));
    this->player->OnBeginFrame();
    EXPECT_EQ("Actions::TestSteps", this->Running(tobin));
}

TEST_F(ActionPlayerTest, AStopFinishesARunningSequenceDropsAPlainActionAndKeepsTheBase)
{
    Ptr<Game::Entity> tobin = this->Tobin();
    Ptr<gametest::StepsAction> background = Steps(50);
    Ptr<Actions::SetBaseAction> setBase = Actions::SetBaseAction::Create();
    setBase->SetAction(background);
    tobin->HandleMessage(setBase);

    Ptr<gametest::StepsAction> walk = Steps(9);
    Ptr<Actions::SequenceAction> sequence = Sequence({walk});
    Post(tobin, sequence);
    this->player->OnBeginFrame();
    // Without a running child the finish counted below would prove nothing about the stop.
    ASSERT_TRUE(walk->IsRunning());
    this->Stop(tobin);
    EXPECT_EQ(nullptr, this->player->GetCurrentAction());
    EXPECT_EQ(1, walk->finishes) << "the sequence finishes the child it runs";
    EXPECT_FALSE(sequence->IsRunning());
    EXPECT_EQ(background.get(), this->player->GetBaseAction());

    // a plain action is dropped without being told
    gametest::NoteAction::notes.clear();
    Ptr<gametest::NoteAction> note = gametest::NoteAction::Make("note");
    Post(tobin, note);
    this->player->OnBeginFrame();
    this->Stop(tobin);
    EXPECT_EQ(nullptr, this->player->GetCurrentAction());
    EXPECT_EQ(background.get(), this->player->GetBaseAction());

    // a waiting action goes too, unrun
    Ptr<gametest::StepsAction> waiting = Steps(3);
    Post(tobin, waiting);
    // Comes before any begin-frame, so the action is still pending; the frame after it must find
    // nothing to take over.
    this->Stop(tobin);
    this->player->OnBeginFrame();
    EXPECT_EQ(nullptr, this->player->GetCurrentAction());
    EXPECT_EQ(0, waiting->starts);
}

TEST_F(ActionPlayerTest, TheBaseActionRunsOnlyWhenAskedAndOnlyWhileIdle)
{
    Ptr<Game::Entity> tobin = this->Tobin();
    Ptr<gametest::StepsAction> background = Steps(50);
    Ptr<Actions::SetBaseAction> setBase = Actions::SetBaseAction::Create();
    setBase->SetAction(background);
    tobin->HandleMessage(setBase);
    this->player->OnBeginFrame();
    this->player->OnBeginFrame();
    EXPECT_EQ(0, background->starts) << "never without a RunBaseAction";
    Ptr<Actions::RunBaseAction> run = Actions::RunBaseAction::Create();
    tobin->HandleMessage(run);
    // The base action starts inside HandleMessage, with no begin-frame in between.
    EXPECT_EQ(1, background->starts);
    Post(tobin, Steps(9));
    // Makes the posted action current, which is the state in which the next request must be
    // refused.
    this->player->OnBeginFrame();
    tobin->HandleMessage(run);
    EXPECT_EQ(0, background->stepsDone) << "not while an action of its own runs";
}

TEST_F(ActionPlayerTest, CurrActionRestoresTheBaseAndTheCurrentAction)
{
    Ptr<Game::Entity> tobin = this->Tobin();
    Ptr<Actions::SetBaseAction> setBase = Actions::SetBaseAction::Create();
    setBase->SetAction(Steps(50));
    tobin->HandleMessage(setBase);
    Post(tobin, Steps(7));
    // No frame has run since the post, so the seven-step action is still waiting when it is saved;
    // after the load it is the current action.
    tobin->OnSave();
    const zString saved = tobin->GetString(Attr::CurrAction);

    Ptr<Properties::ActionPlayerProperty> loaded = Properties::ActionPlayerProperty::Create();
    Ptr<Game::Entity> again = this->Named("Tobin again", {loaded.get()});
    again->SetString(Attr::CurrAction, saved);
    again->OnLoad();
    ASSERT_NE(nullptr, loaded->GetBaseAction());
    ASSERT_NE(nullptr, loaded->GetCurrentAction());
    EXPECT_TRUE(loaded->GetBaseAction()->IsInstanceOf(gametest::StepsAction::RTTI));
    EXPECT_TRUE(loaded->GetCurrentAction()->IsInstanceOf(gametest::StepsAction::RTTI));
    // The base action is bound to the loading entity just as the current one is.
    EXPECT_EQ(again.get(), loaded->GetBaseAction()->GetEntity());
}

// Clicking Mara hands Tobin a walk to her that ends in forcing her dialog, and the dialog manager
// counts a dialog as starting meanwhile; a talk that is replaced or stopped before it gets there
// never starts it, and must not leave the manager waiting
TEST_F(ActionPlayerTest, ATalkDroppedBeforeItsDialogLeavesNoDialogStarting)
{
    Ptr<Game::Entity> tobin = this->Tobin();
    Ptr<gametest::RecordingConsole> console = new gametest::RecordingConsole;
    Ptr<Managers::VekDialogManager> dialogs = Managers::VekDialogManager::Create();
    const struct
    {
        const char* how;
        bool running;   // the talk runs already
        std::function<void()> drop;
    } cases[] = {
        {"replaced by a new order", true, [&] { Post(tobin, Steps(2)); this->player->OnBeginFrame(); }},
        {"replaced while waiting", false, [&] { Post(tobin, Steps(2)); }},
        {"stopped while waiting", false, [&] { this->Stop(tobin); }},
        {"stopped", true, [&] { this->Stop(tobin); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.how);
        Ptr<Actions::ForceDialog> force = Actions::ForceDialog::Create();
        force->SetDialog("Mara");
        // Five steps stand before the dialog, and no case runs enough frames to get past them, so
        // ForceDialog is never reached.
        Post(tobin, Sequence({Steps(5), force}));
        // Stands in for the click, which would have set this flag.
        dialogs->SetDialogStarting(true);
        if (c.running)
        {
            this->player->OnBeginFrame();
        }
        c.drop();
        EXPECT_FALSE(dialogs->IsDialogStarting());
        // Clears whatever the case left pending or current, such as the Steps(2) of a replacement,
        // so the next case starts with an idle player.
        this->Stop(tobin);
        this->player->OnBeginFrame();
    }
    // an order that holds no talk leaves a talk under way alone
    Post(tobin, Steps(5));
    dialogs->SetDialogStarting(true);
    // Replaces an order without a ForceDialog in it, so the flag must survive both the replacement
    // and the takeover in the next frame.
    Post(tobin, Steps(2));
    this->player->OnBeginFrame();
    EXPECT_TRUE(dialogs->IsDialogStarting());
}

// a loop of an anim set appends the same actions for every pass: each pass starts them anew
TEST_F(ActionPlayerTest, AnActionAppendedTwiceRunsTwiceFromItsStart)
{
    Ptr<Game::Entity> tobin = this->Tobin();
    Ptr<gametest::StepsAction> kneel = Steps(2);
    Post(tobin, Sequence({kneel, kneel}));
    // The pending action is tested too, since nothing is current before the first frame. Two
    // starts and two times two steps make six, so eight frames suffice even at one of these a
    // frame, and the bound keeps a sequence that never ends from hanging the test.
    for (int frame = 0; frame < 8 && (this->player->GetPendingAction() || this->player->GetCurrentAction()); frame++)
    {
        this->player->OnBeginFrame();
    }
    EXPECT_EQ(nullptr, this->player->GetCurrentAction());
    // Both entries are the same object, so its counts add up over the two passes.
    EXPECT_EQ(2, kneel->starts);
    EXPECT_EQ(2, kneel->finishes);
}
}
