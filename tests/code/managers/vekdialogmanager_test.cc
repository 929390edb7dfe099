// The game's dialog manager over dialog tables made by the test: deferred take actions, the talk
// handshake, the exclusive unlock and the dialog actions that lock and unlock.
#include "managers/story/vekdialogmanager.h"

#include <gtest/gtest.h>

#include "pelluvia/story/dialogtablesfixture.h"
#include "code/actions/recordingconsole.h"
#include "storytestclasses.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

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
        if (this->manager.isvalid() && this->manager->IsActive())
        {
            this->manager->OnDeactivate();
        }
        this->manager = 0;
        this->console = 0;
        dialogtablestest::DialogTablesTest::TearDown();
    }
    void Activate()
    {
        this->manager = Managers::VekDialogManager::Create();
        this->manager->OnActivate();
        this->manager->OnLoad();
    }
    // the console's lines and the recorded actions, in one list as they happened
    void Trace()
    {
        RecordAction::onExecute = [this](const std::string& tag) { this->console->lines.push_back("record " + tag); };
    }

    Ptr<Managers::VekDialogManager> manager;
    Ptr<gametest::RecordingConsole> console;
};

TEST_F(VekDialogManagerTest, ExecuteAfterActionsWaitForTheEndInTakeOrderOthersRunAtOnce)
{
    this->AddTalk(100, "Talk");
    this->AddTakeActions(101, "PrintConsole msg=hello1 executeafter=true; PrintConsole msg=hello2");
    this->AddTakeActions(102, "PrintConsole msg=gate1 executeafter=true");
    this->Activate();
    this->Trace();
    ASSERT_TRUE(this->manager->StartSpeakerDialog("Mara"));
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
    this->console->lines.clear();
    ASSERT_TRUE(this->manager->StartSpeakerDialog("Bram"));
    EXPECT_EQ((Strings{"later", "record Chat hello", "Dialog start resetted !!"}), this->console->lines);
    EXPECT_EQ(std::string("Chat"), this->manager->GetActiveDialog()->GetId().Get());
}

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
    EXPECT_TRUE(this->console->lines.empty());

    EXPECT_TRUE(this->manager->TryStartDialog("Mara"));
    EXPECT_FALSE(this->manager->IsDialogStarting());
    EXPECT_ENGINE_DEATH(this->manager->StartSpeakerDialog(""), "Invalid speaker name");
}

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
    unlockEx->Execute();
    EXPECT_TRUE(this->manager->GetDialogLockedState("Two"));
    EXPECT_FALSE(this->manager->GetDialogLockedState("Three"));
    const Ptr<Actions::Action> unlock = Actions::Action::CreateActionFromString("UnlockDialog dialog=One");
    unlock->Execute();
    EXPECT_FALSE(this->manager->GetDialogLockedState("One"));
    EXPECT_FALSE(this->manager->GetDialogLockedState("Three"));
    EXPECT_EQ((Strings{"UnlockDialogEx dialog=Three", "UnlockDialog dialog=One"}), this->console->lines);
    const Ptr<Actions::Action> unlockNobody = Actions::Action::CreateActionFromString("UnlockDialog dialog=Nobody");
    EXPECT_ENGINE_DEATH(unlockNobody->Execute(),
                        "DialogManager::SetDialogLockedState\\(\\): Dialog 'Nobody' not found!");
}
}
