// The game's dialog manager over dialog tables made by the test: deferred take actions, the talk
// handshake, the exclusive unlock and the dialog actions that lock and unlock; what a start
// closes first, what it leaves alone, the pause, and a take's action that runs over frames.
#include "managers/story/vekdialogmanager.h"

#include <gtest/gtest.h>

#include "application/vekapp.h"
#include "gametestclasses.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/entitymanager.h"
#include "managers/story/vekoffmanager.h"
#include "message/canceldialog.h"
#include "message/chooseresponse.h"
#include "pelluvia/story/dialogtablesfixture.h"
#include "code/actions/recordingconsole.h"
#include "storytestclasses.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace dialogtest
{
// a continuous action whose entity comes with its command text, as an action that names its being
// does: the test's entity
class OwnEntitySteps : public gametest::StepsAction
{
    FOUNDATION_DECLARE_CLASS(OwnEntitySteps);

public:
    // The base class reads the arguments such as steps=3 first, then the entity is bound. Made is
    // stored here because the manager builds the action from command text and the test gets no
    // handle to it from that.
    void ParseArgs(const Util::CmdLineArgs& args) override
    {
        gametest::StepsAction::ParseArgs(args);
        this->SetEntity(Target);
        Made = this;
    }
    // the hand-over to the entity's action player
    void Execute() override
    {
        // Counted before the base call, so a test can tell that Execute was reached even when no
        // step has started yet.
        this->handedOver++;
        gametest::StepsAction::Execute();
    }
    int handedOver = 0;
    // A plain pointer that owns nothing. It has to be set before the command text is parsed, since
    // ParseArgs reads it there.
    static Game::Entity* Target;
    // The instance parsed last, also not owned: it can be read only while something else still
    // holds the action.
    static OwnEntitySteps* Made;
};
Game::Entity* OwnEntitySteps::Target = nullptr;
OwnEntitySteps* OwnEntitySteps::Made = nullptr;
}
// Registration makes the class creatable by name, which is how the command text
// "TestOwnEntitySteps steps=3" in a take can produce it.
FOUNDATION_REGISTER_CLASS(dialogtest::OwnEntitySteps);
FOUNDATION_IMPLEMENT_CLASS(dialogtest::OwnEntitySteps, "Actions::TestOwnEntitySteps", gametest::StepsAction);

namespace
{
using Strings = std::vector<std::string>;
using storytest::RecordAction;

class VekDialogManagerTest : public dialogtablestest::DialogTablesTest
{
protected:
    void SetUp() override
    {
        dialogtablestest::DialogTablesTest::SetUp();
        this->console = new gametest::RecordingConsole;
    }
    void TearDown() override
    {
        // A test that stops at a failed assertion may get here without a manager, so both the
        // pointer and the active state are checked. Deactivation comes before the base class takes
        // down what the manager was activated on.
        if (this->manager.isvalid() && this->manager->IsActive())
        {
            this->manager->OnDeactivate();
        }
        this->manager = 0;
        this->console = 0;
        dialogtablestest::DialogTablesTest::TearDown();
    }
    // Tests add their talks and take actions before calling this, so that the tables are complete
    // when OnLoad runs.
    void Activate()
    {
        this->manager = Managers::VekDialogManager::Create();
        this->manager->OnActivate();
        this->manager->OnLoad();
    }
    // the console's lines and the recorded actions, in one list as they happened
    void Trace()
    {
        // The "record " prefix tells a recorded action from a line that PrintConsole wrote, as
        // both end up in the same list.
        RecordAction::onExecute = [this](const std::string& tag) { this->console->lines.push_back("record " + tag); };
    }

    Ptr<Managers::VekDialogManager> manager;
    Ptr<gametest::RecordingConsole> console;
};

// A take can mix both kinds of action: hello2 prints during the start, while hello1 is queued. The
// choice then queues gate1 behind it, and EndDialog runs the queue first in, first out, so hello1
// comes before gate1 at the end of the list.
TEST_F(VekDialogManagerTest, ExecuteAfterActionsWaitForTheEndInTakeOrderOthersRunAtOnce)
{
    this->AddTalk(100, "Talk");
    this->AddTakeActions(101, "PrintConsole msg=hello1 executeafter=true; PrintConsole msg=hello2");
    this->AddTakeActions(102, "PrintConsole msg=gate1 executeafter=true");
    this->Activate();
    this->Trace();
    ASSERT_TRUE(this->manager->StartSpeakerDialog("Mara"));
    // Only hello1 is waiting here; the second action of the same take has no executeafter and is
    // not queued.
    ASSERT_EQ(1, this->manager->GetDeferredActions().Size());
    ASSERT_TRUE(this->manager->ChooseResponse(0));
    EXPECT_EQ(2, this->manager->GetDeferredActions().Size());
    this->manager->EndDialog();
    EXPECT_EQ(0, this->manager->GetDeferredActions().Size());
    EXPECT_EQ((Strings{"record Talk hello", "hello2", "Dialog start resetted !!", "record Talk gate",
                       "record Talk rusted", "hello1", "gate1"}),
              this->console->lines);
}

TEST_F(VekDialogManagerTest, AStartWhileADialogRunsEndsItFirstWithItsDeferredActions)
{
    this->AddTalk(100, "Talk");
    this->AddTalk(200, "Chat", false, "Bram");
    this->AddTakeActions(101, "PrintConsole msg=later executeafter=true");
    this->Activate();
    this->Trace();
    ASSERT_TRUE(this->manager->StartSpeakerDialog("Mara"));
    // Cleared so that the list below holds only what the second start causes.
    this->console->lines.clear();
    // No EndDialog comes before this call. That "later" is printed ahead of "record Chat hello"
    // shows that the old dialog was finished before the new one entered its first take.
    ASSERT_TRUE(this->manager->StartSpeakerDialog("Bram"));
    EXPECT_EQ((Strings{"later", "record Chat hello", "Dialog start resetted !!"}), this->console->lines);
    EXPECT_EQ(std::string("Chat"), this->manager->GetActiveDialog()->GetId().Get());
}

// Two flags are involved. A start that finds the cancel flag set returns false and uses the flag
// up, but leaves the starting flag alone. The next attempt therefore succeeds, and that success is
// what clears the starting flag.
TEST_F(VekDialogManagerTest, ACancelledTalkDropsOneStartRequestAndKeepsTheWalkFlag)
{
    this->AddTalk(100, "Talk");
    this->Activate();
    this->manager->SetDialogStarting(true);
    this->manager->SetDialogStartCancelled(true);
    EXPECT_EQ((Strings{"Dialog start initialized !!", "Dialog start cancelled !!!"}), this->console->lines);
    this->console->lines.clear();
    EXPECT_FALSE(this->manager->StartSpeakerDialog("Mara"));
    EXPECT_FALSE(this->manager->IsDialogStartCancelled());
    EXPECT_TRUE(this->manager->IsDialogStarting());
    EXPECT_FALSE(this->manager->IsDialogActive());
    // The refused start is silent: neither a take's record nor the reset line appears.
    EXPECT_TRUE(this->console->lines.empty());

    EXPECT_TRUE(this->manager->TryStartDialog("Mara"));
    EXPECT_FALSE(this->manager->IsDialogStarting());
    // An empty speaker name is a fatal error, unlike the cancelled start, which just returns
    // false.
    EXPECT_ENGINE_DEATH(this->manager->StartSpeakerDialog(""), "Invalid speaker name");
}

// The third argument of AddTalk is the initial lock. Unlocking Two locks One and Three, which
// share its speaker, while Bram's pair keeps its states: Bram1 open and Bram2 locked.
TEST_F(VekDialogManagerTest, UnlockDialogExclusiveLeavesExactlyThatDialogOfTheSpeakerUnlocked)
{
    this->AddTalk(100, "One");
    this->AddTalk(200, "Two", true);
    this->AddTalk(300, "Three");
    this->AddTalk(400, "Bram1", false, "Bram");
    this->AddTalk(500, "Bram2", true, "Bram");
    this->Activate();
    this->manager->UnlockDialogExclusive("Two");
    EXPECT_TRUE(this->manager->GetDialogLockedState("One"));
    EXPECT_FALSE(this->manager->GetDialogLockedState("Two"));
    EXPECT_TRUE(this->manager->GetDialogLockedState("Three"));
    EXPECT_FALSE(this->manager->GetDialogLockedState("Bram1"));
    EXPECT_TRUE(this->manager->GetDialogLockedState("Bram2"));
    EXPECT_ENGINE_DEATH(this->manager->UnlockDialogExclusive("Nobody"),
                        "VekDialogManager::UnlockDialogExclusive\\(\\): Dialog 'Nobody' not found!");

    // the new actions are the caller's: held so they go once they ran
    const Ptr<Actions::Action> unlockEx = Actions::Action::CreateActionFromString("UnlockDialogEx dialog=Three");
    // The action form moves the exclusive unlock from Two to Three, so it works on the states the
    // earlier call left behind.
    unlockEx->Execute();
    EXPECT_TRUE(this->manager->GetDialogLockedState("Two"));
    EXPECT_FALSE(this->manager->GetDialogLockedState("Three"));
    const Ptr<Actions::Action> unlock = Actions::Action::CreateActionFromString("UnlockDialog dialog=One");
    // The plain unlock leaves the speaker's other dialogs as they are, so One and Three are open
    // together afterwards.
    unlock->Execute();
    EXPECT_FALSE(this->manager->GetDialogLockedState("One"));
    EXPECT_FALSE(this->manager->GetDialogLockedState("Three"));
    EXPECT_EQ((Strings{"UnlockDialogEx dialog=Three", "UnlockDialog dialog=One"}), this->console->lines);
    const Ptr<Actions::Action> unlockNobody = Actions::Action::CreateActionFromString("UnlockDialog dialog=Nobody");
    // The plain unlock dies in SetDialogLockedState, so its message differs from that of the
    // exclusive one. The parentheses are escaped because the expected text is a regular
    // expression.
    EXPECT_ENGINE_DEATH(unlockNobody->Execute(),
                        "DialogManager::SetDialogLockedState\\(\\): Dialog 'Nobody' not found!");
}

TEST_F(VekDialogManagerTest, AStartClosesTheInventoryAndTheOffTextWhileALockedOrConversationStartTouchesNothing)
{
    this->AddTalk(100, "Talk");
    this->AddTalk(200, "Locked", true, "Bram");
    // Unlocked, so a refusal for Wren can't come from a lock; it comes from the last argument,
    // which marks the dialog as a conversation.
    this->AddDialog(300, "Chat", "Wren", false, true);
    this->Activate();
    // the bar is made when the inventory starts, which looks through the (empty) world for carried
    // items
    Ptr<Managers::EntityManager> entities = Managers::EntityManager::Create();
    Ptr<Managers::VekInventoryManager> inventory = Managers::VekInventoryManager::Create();
    Ptr<Managers::VekOffManager> off = Managers::VekOffManager::Create();
    inventory->OnActivate();
    inventory->OnStart();
    inventory->OpenInventory();
    off->ShowText("A remark.", Managers::VekOffManager::Combine);

    // Both refusals run before the successful start, while the inventory and the off text are
    // still showing. Were a start to close them before checking the dialog, these expectations
    // would fail.
    for (const char* speaker : {"Bram", "Wren"})
    {
        SCOPED_TRACE(speaker);
        EXPECT_FALSE(this->manager->StartSpeakerDialog(speaker));
        EXPECT_TRUE(inventory->IsInventoryOpen());
        EXPECT_TRUE(off->IsOffTextShown());
        EXPECT_FALSE(this->manager->IsDialogActive());
    }
    ASSERT_TRUE(this->manager->StartSpeakerDialog("Mara"));
    EXPECT_FALSE(inventory->IsInventoryOpen());
    EXPECT_FALSE(off->IsOffTextShown());
    this->manager->EndDialog();
    off = 0;
    inventory->OnDeactivate();
    inventory = 0;
}

TEST_F(VekDialogManagerTest, WhileTheGameIsPausedEveryDialogMessageIsLost)
{
    this->AddTalk(100, "Talk");
    this->Activate();
    Application::VekApp app;
    ASSERT_TRUE(this->manager->StartSpeakerDialog("Mara"));
    ASSERT_STREQ("hello", this->manager->GetActiveDialog()->GetCurrentTake()->GetId().Get());
    // The same two messages are sent during and after the pause, so the menu state is the only
    // thing that differs between the two rounds.
    Ptr<Message::ChooseResponse> choose = Message::ChooseResponse::Create();
    choose->SetResponseIndex(0);
    Ptr<Message::CancelDialog> cancel = Message::CancelDialog::Create();

    app.SetIngameMenuOpen(true);
    this->manager->HandleMessage(choose);
    this->manager->HandleMessage(cancel);
    ASSERT_TRUE(this->manager->IsDialogActive());
    EXPECT_STREQ("hello", this->manager->GetActiveDialog()->GetCurrentTake()->GetId().Get());

    app.SetIngameMenuOpen(false);
    this->manager->HandleMessage(choose);
    // A cancel kept back during the pause and delivered now would have ended the dialog, so this
    // also shows that the messages were dropped and not queued.
    ASSERT_TRUE(this->manager->IsDialogActive());
    EXPECT_STRNE("hello", this->manager->GetActiveDialog()->GetCurrentTake()->GetId().Get());
    this->manager->HandleMessage(cancel);
    EXPECT_FALSE(this->manager->IsDialogActive());
}

// An action that needs several frames can't finish inside the call that enters the take. Execute
// runs once to pass it on, and starts stays 0 because no frame has been run since.
TEST_F(VekDialogManagerTest, ATakesActionThatRunsOverFramesGoesToItsEntitysActionPlayer)
{
    this->AddTalk(100, "Talk");
    this->AddTakeActions(101, "TestOwnEntitySteps steps=3");
    this->Activate();
    Ptr<Game::Entity> mara = Game::Entity::Create();
    dialogtest::OwnEntitySteps::Target = mara;
    // Reset right before the start, so a non-null value below proves that the action was parsed
    // during this start.
    dialogtest::OwnEntitySteps::Made = nullptr;

    ASSERT_TRUE(this->manager->StartSpeakerDialog("Mara"));
    // handed over, not stepped once and dropped
    ASSERT_TRUE(dialogtest::OwnEntitySteps::Made);
    EXPECT_EQ(1, dialogtest::OwnEntitySteps::Made->handedOver);
    EXPECT_EQ(0, dialogtest::OwnEntitySteps::Made->starts);
    this->manager->EndDialog();
    // The static outlives the test's entity and would otherwise be left pointing at it.
    dialogtest::OwnEntitySteps::Target = nullptr;
}
}
