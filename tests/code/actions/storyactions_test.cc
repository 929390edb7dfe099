// The dialog and story text actions, and the dialog conditions, on the entity tests' small world,
// with the game's dialog, journal and off-voice managers and a console that keeps its lines: what
// each action does and prints, what each condition answers, and the strings they are saved with.
#include <gtest/gtest.h>

#include "actions/dialog/changelookattext.h"
#include "actions/dialog/dostartdialog.h"
#include "actions/dialog/forcedialog.h"
#include "actions/interaction/interact.h"
#include "actions/interaction/talk.h"
#include "actions/sequenceaction.h"
#include "actions/dialog/setactivedelta.h"
#include "actions/printconsole.h"
#include "actions/story/changetooltiptext.h"
#include "actions/story/printofftext.h"
#include "actions/story/printtojournal.h"
#include "actions/story/printtooff.h"
#include "game/systemtimesource.h"
#include "conditions/dialog/istalking.h"
#include "gameworld.h"
#include "managers/interaction/userinteractionitem.h"
#include "managers/player/vekpcmanager.h"
#include "msg/behaviour/actionstart.h"
#include "recordingconsole.h"
#include "managers/scripttemplatemanager.h"
#include "managers/story/vekdialogmanager.h"
#include "managers/story/vekjournalmanager.h"
#include "managers/story/vekoffmanager.h"
#include "pelluvia/story/dialogtablesfixture.h"
#include "properties/dialog/talkproperty.h"
#include "story/actionreader.h"
#include "storytestclasses.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/console.h"

namespace
{
using Strings = std::vector<std::string>;
namespace sql = dialogtablestest::sql;

// gives its entity the talk position attribute, as a character's category would
class TalkPositionProperty : public Game::Property
{
public:
    void SetupDefaultAttributes() override
    {
        Game::Property::SetupDefaultAttributes();
        this->GetEntity()->AddAttr(Attr::ActiveDelta);
    }
};

// gives its entity a tooltip text, as an item's category would
class TooltipProperty : public Game::Property
{
public:
    void SetupDefaultAttributes() override
    {
        Game::Property::SetupDefaultAttributes();
        this->GetEntity()->AddAttr(Attr::TooltipText);
    }
};

// gives its entity the look-at texts, as a category with remarks would
class LookAtProperty : public Game::Property
{
public:
    void SetupDefaultAttributes() override
    {
        Game::Property::SetupDefaultAttributes();
        this->GetEntity()->AddAttr(Attr::LookAtText);
        this->GetEntity()->AddAttr(Attr::LookAtTextSoundId);
        this->GetEntity()->AddAttr(Attr::LookAtTextId);
    }
};

// keeps the actions the player character is given to run
class ActionCatcher : public Game::Property
{
public:
    // made with new: the accepted messages are set up as the factory's creation would
    ActionCatcher() { this->OnCreated(); }
    void SetupAcceptedMessages() override
    {
        this->RegisterMessage(Message::ActionStart::Id);
        Game::Property::SetupAcceptedMessages();
    }
    void HandleMessage(Message::Msg* msg) override
    {
        // The cast is unchecked and relies on ActionStart being the message registered above. The
        // action is only kept, never run, so a test can look into it and execute single steps by
        // hand.
        this->caught.push_back(static_cast<Message::ActionStart*>(msg)->GetAction());
    }
    std::vector<Ptr<Actions::Action>> caught;
};

// The small world with the dialog tables, one look-at row and one journal entry in its data, and
// the managers the actions reach. Each test starts with Mara's dialog Talk locked and Later
// unlocked, and makes the characters it needs with Named.
class StoryActionTest : public gametest::GameWorldTest
{
protected:
    void AddTables(std::vector<std::string>& statements) override
    {
        for (const std::string& statement : sql::Tables())
        {
            statements.push_back(statement);
        }
        // the items' look-at texts: the gate's tooltip once it is open
        statements.push_back("CREATE TABLE '_Template_LookAtTexts_Item' ( \"Id\" TEXT,\"LookAtText\" TEXT,"
                             "\"TooltipText\" TEXT)");
        statements.push_back("INSERT INTO _Template_LookAtTexts_Item VALUES ('gate_open', 'An open gate.', "
                             "'Go through the gate')");
        // the journal's one entry
        statements.push_back("CREATE TABLE '_Template_Journal' ( \"Id\" TEXT,\"JournalText\" TEXT,"
                             "\"BackgroundTexture\" TEXT,\"NumPictures\" INTEGER)");
        statements.push_back("INSERT INTO _Template_Journal VALUES ('log_gate', 'The gate is shut.', 'gate.dds', 0)");
        // Mara's two dialogs, "Talk" (locked) and "Later": start -> hello -> bye
        for (int g : {100, 200})
        {
            const std::string id = (100 == g) ? "Talk" : "Later";
            // The last argument is the locked flag, so Talk starts out locked and Later open. The
            // takes use g, g + 1 and g + 2, for Later 200, 201 and 202, and steps of 100 keep the
            // two dialogs' numbers apart.
            statements.push_back(sql::Dialog(g, id, "Mara", 100 == g));
            statements.push_back(sql::Take(true, g, g, "start", "StartState"));
            statements.push_back(sql::Take(true, g, g + 1, "hello", "Take", "", id + " hello"));
            statements.push_back(sql::Take(true, g, g + 2, "bye", "Response", "Tobin", "Bye."));
            // Links go from a take's number to the name of the next one: start leads to hello and
            // hello to bye. bye leads nowhere.
            statements.push_back(sql::Child(g, "hello", 1));
            statements.push_back(sql::Child(g + 1, "bye", 1));
            for (int i = 0; i < 3; i++)
            {
                statements.push_back(sql::Status(g + i, id, i ? (i == 1 ? "hello" : "bye") : "start"));
            }
        }
    }
    void SetUp() override
    {
        gametest::GameWorldTest::SetUp();
        // The console comes first and is let go last, so that whatever the managers and actions
        // print in between finds it.
        this->console = new gametest::RecordingConsole;
        this->templates = Managers::ScriptTemplateManager::Create();
        this->dialogs = Managers::VekDialogManager::Create();
        this->dialogs->OnActivate();
        this->dialogs->OnLoad();
        this->journal = Managers::VekJournalManager::Create();
        this->journal->OnLoad();
        this->off = Managers::VekOffManager::Create();
        this->systemTime = Game::SystemTimeSource::Create();
        // the gate's remarks, as the off-voice reads them for a level with the gate
        Managers::VekOffManager::LookAtText gate;
        gate.texts[Managers::VekOffManager::LookAtText::EntityId] = "gate_rusty";
        gate.texts[Managers::VekOffManager::LookAtText::Text] = "A rusty gate.";
        gate.texts[Managers::VekOffManager::LookAtText::PickUpText] = "Too heavy to carry.";
        this->off->AddLookAtRecord(gate);
        storytest::RecordAction::executed.clear();
    }
    void TearDown() override
    {
        this->dialogs->OnDeactivate();
        this->dialogs = 0;
        this->journal = 0;
        this->off = 0;
        this->systemTime = 0;
        this->templates = 0;
        this->console = 0;
        gametest::GameWorldTest::TearDown();
    }


    Ptr<gametest::RecordingConsole> console;
    Ptr<Managers::ScriptTemplateManager> templates;
    Ptr<Managers::VekDialogManager> dialogs;
    Ptr<Managers::VekJournalManager> journal;
    Ptr<Managers::VekOffManager> off;
    Ptr<Game::SystemTimeSource> systemTime;
};

TEST_F(StoryActionTest, ForceDialogWithOnlyLockedDialogsPrintsAndLeavesARunningDialogUntouched)
{
    this->Named("Mara");
    this->Named("Bram");
    // Talk is locked, so the forced start passes over it and takes Later.
    this->MakeAction("ForceDialog speaker=Mara")->Execute();
    ASSERT_TRUE(this->dialogs->IsDialogActive());
    EXPECT_EQ(std::string("Later"), this->dialogs->GetActiveDialog()->GetId().Get());
    Story::Dialog* running = this->dialogs->GetActiveDialog();

    // Locking does not end the dialog that runs, but now neither of Mara's dialogs may start. The
    // action prints its refusal and returns, and the same dialog is still the active one.
    this->dialogs->SetDialogLockedState("Later", true);
    this->console->lines.clear();
    this->MakeAction("ForceDialog speaker=Mara")->Execute();
    EXPECT_EQ((Strings{"Can't ForceDialog speaker=Mara"}), this->console->lines);
    EXPECT_EQ(running, this->dialogs->GetActiveDialog());
    EXPECT_TRUE(running->IsActive());

    this->console->lines.clear();
    // The lines were cleared before the unlock, so the expected list covers both calls. With Talk
    // open the forced start replaces the running Later, where a moment ago the locks kept it
    // going.
    this->dialogs->UnlockDialogExclusive("Talk");
    this->MakeAction("ForceDialog speaker=Mara")->Execute();
    EXPECT_EQ(std::string("Talk"), this->dialogs->GetActiveDialog()->GetId().Get());
    EXPECT_EQ((Strings{"Dialog start resetted !!", "ForceDialog speaker=Mara"}), this->console->lines);

    // no live entity of the name stops the program
    EXPECT_ENGINE_DEATH(this->MakeAction("ForceDialog speaker=Nobody")->Execute(), "no live entity named 'Nobody'");
}

TEST_F(StoryActionTest, LockDialogSparesTheRunningDialogAndOnlyStopsLaterStarts)
{
    this->Named("Mara");
    this->MakeAction("ForceDialog speaker=Mara")->Execute();
    Story::Dialog* running = this->dialogs->GetActiveDialog();
    ASSERT_TRUE(running);
    this->console->lines.clear();
    // RoundTrip writes the action and reads it back, so it is the copy from the saved text that
    // does the locking.
    this->RoundTrip(this->MakeAction("LockDialog dialog=Later"))->Execute();
    EXPECT_TRUE(this->dialogs->GetDialogLockedState("Later"));
    EXPECT_EQ(running, this->dialogs->GetActiveDialog());
    EXPECT_TRUE(running->IsActive());
    // locking a locked dialog prints its line and changes nothing
    this->MakeAction("LockDialog dialog=Talk")->Execute();
    EXPECT_TRUE(this->dialogs->GetDialogLockedState("Talk"));
    EXPECT_EQ((Strings{"LockDialog dialog=Later", "LockDialog dialog=Talk"}), this->console->lines);

    this->dialogs->EndDialog();
    // Both dialogs are locked by now, Talk from the data and Later by the action, so no dialog is
    // left for her. This has to come after EndDialog, or the running Later would blur the answer.
    EXPECT_FALSE(this->dialogs->StartSpeakerDialog("Mara"));
    EXPECT_ENGINE_DEATH(this->MakeAction("LockDialog dialog=Nobody")->Execute(),
                        "DialogManager::SetDialogLockedState\\(\\): Dialog 'Nobody' not found!");
    // An empty name fails while the text is read, without Execute; an unknown one only when the
    // action runs and asks the manager. The patterns are regular expressions, hence the escaped
    // brackets above.
    EXPECT_ENGINE_DEATH(this->MakeAction("LockDialog dialog=\"\""), "IsValid");
}

TEST_F(StoryActionTest, DoStartDialogFindsTheSpeakerFirstAndReachesThePlayerCharacter)
{
    Ptr<Game::Entity> mara = this->Named("Mara");
    Ptr<Actions::Action> action = this->RoundTrip(this->MakeAction("DoStartDialog speaker=Mara"));
    // There is no player character yet, so the start cannot be passed on and the refusal is
    // printed. The speaker is looked up all the same, as GetSpeakerEntity shows, and so an unknown
    // speaker is fatal even then.
    action->Execute();
    EXPECT_EQ((Strings{"Can't ForceDialog speaker=Mara"}), this->console->lines);
    EXPECT_EQ(mara.get_unsafe(), static_cast<Actions::DoStartDialog*>(action.get_unsafe())->GetSpeakerEntity());
    // without a player character the speaker must still exist
    EXPECT_ENGINE_DEATH(this->MakeAction("DoStartDialog speaker=Nobody")->Execute(), "no live entity named 'Nobody'");

    Ptr<Managers::VekPcManager> pcs = Managers::VekPcManager::Create();
    pcs->SetPcEntity(this->Named("Tobin"));
    this->console->lines.clear();
    // The same action again, now with Tobin as the player character. The line it prints says only
    // that the message was sent; Tobin has no property to act on it.
    action->Execute();
    EXPECT_EQ((Strings{"ForceDialog speaker=Mara"}), this->console->lines);
    // no property takes the message: no dialog starts
    EXPECT_FALSE(this->dialogs->IsDialogActive());
    // Lets the manager and its hold on Tobin go while the world still stands, before TearDown.
    pcs = 0;
}

TEST_F(StoryActionTest, TalkedAboutIsTrueOnceTheTakeWasPlayedAndFatalForAnUnknownTake)
{
    this->Named("Mara");
    Ptr<Conditions::Condition> talked =
        Conditions::Condition::CreateConditionFromString("TalkedAbout dialogId=Later takeId=hello");
    EXPECT_FALSE(talked->Evaluate());
    // Later starts and runs through to hello at once, so the take counts as played with no further
    // step. The condition stays true after EndDialog, since it asks what was played and not what
    // is running.
    this->MakeAction("ForceDialog speaker=Mara")->Execute();
    EXPECT_TRUE(talked->Evaluate());
    this->dialogs->EndDialog();

    Story::ActionReader writer;
    talked->Write(writer);
    Story::ActionReader reader;
    reader.SetText(writer.GetText());
    Ptr<Conditions::Condition> back = reader.ReadCondition();
    ASSERT_TRUE(back.isvalid());
    EXPECT_TRUE(back->Evaluate());

    // Building a condition with an unknown take is accepted; the take is looked up at Evaluate and
    // its absence is fatal there. A missing takeId is caught earlier, when the text is parsed.
    Ptr<Conditions::Condition> unknown =
        Conditions::Condition::CreateConditionFromString("TalkedAbout dialogId=Later takeId=nothing");
    EXPECT_ENGINE_DEATH(unknown->Evaluate(), "TalkedAbout: Cannot find Take 'nothing' in Dialog 'Later'!!!");
    EXPECT_ENGINE_DEATH(Conditions::Condition::CreateConditionFromString("TalkedAbout dialogId=Later"),
                        "CmdLine: arg 'takeId' not found in line 'TalkedAbout dialogId=Later'!");
}

TEST_F(StoryActionTest, TheLockConditionsPrintTheirAnswerAtEveryEvaluation)
{
    Ptr<Conditions::Condition> locked = Conditions::Condition::CreateConditionFromString("IsDialogLocked dialog=Talk");
    Ptr<Conditions::Condition> unlocked =
        Conditions::Condition::CreateConditionFromString("IsDialogUnLocked dialog=Later");
    EXPECT_TRUE(locked->Evaluate());
    // Evaluated a second time with nothing changed, to show that the answer is neither remembered
    // nor its line suppressed: five evaluations give five lines.
    EXPECT_TRUE(locked->Evaluate());
    EXPECT_TRUE(unlocked->Evaluate());
    this->dialogs->SetDialogLockedState("Later", true);
    EXPECT_FALSE(unlocked->Evaluate());
    this->dialogs->SetDialogLockedState("Talk", false);
    EXPECT_FALSE(locked->Evaluate());
    EXPECT_EQ((Strings{"IsDialogLocked dialog=Talk -> TRUE", "IsDialogLocked dialog=Talk -> TRUE",
                       "IsDialogUnlocked dialog=Later -> TRUE", "IsDialogUnlocked dialog=Later -> FALSE",
                       "IsDialogLocked dialog=Talk -> FALSE"}),
              this->console->lines);
    Ptr<Conditions::Condition> nobody =
        Conditions::Condition::CreateConditionFromString("IsDialogLocked dialog=Nobody");
    EXPECT_ENGINE_DEATH(nobody->Evaluate(), "DialogManager::GetDialogLockedState\\(\\): Dialog 'Nobody' not found!");
}

TEST_F(StoryActionTest, IsTalkingAsksForTheRunningDialogsSpeakerAndKeepsItsNotOnSave)
{
    Ptr<Game::Entity> mara = this->Named("Mara");
    Ptr<Game::Entity> bram = this->Named("Bram");
    Ptr<Conditions::Condition> talking = Conditions::Condition::CreateConditionFromString("IsTalking");
    Ptr<Conditions::Condition> notTalking = Conditions::Condition::CreateConditionFromString("IsTalking not=true");
    // With no dialog running nobody talks, so the plain condition is false for Mara and the
    // negated one true. Once Later runs, both turn round for her, while Bram is no speaker of it.
    EXPECT_FALSE(talking->Evaluate(mara));
    EXPECT_TRUE(notTalking->Evaluate(mara));
    this->MakeAction("ForceDialog speaker=Mara")->Execute();
    EXPECT_TRUE(talking->Evaluate(mara));
    EXPECT_FALSE(notTalking->Evaluate(mara));
    EXPECT_FALSE(talking->Evaluate(bram));

    // the "not" is part of what a saved game asks
    Story::ActionReader writer;
    notTalking->Write(writer);
    Story::ActionReader reader;
    reader.SetText(writer.GetText());
    Ptr<Conditions::Condition> back = reader.ReadCondition();
    ASSERT_TRUE(back.isvalid());
    // Lost on saving, the not would turn both answers below: with Later running, the restored
    // condition has to be false for Mara and true for Bram.
    EXPECT_TRUE(static_cast<Conditions::IsTalking*>(back.get_unsafe())->GetNegate());
    EXPECT_FALSE(back->Evaluate(mara));
    EXPECT_TRUE(back->Evaluate(bram));

    Ptr<Conditions::Condition> unasked = Conditions::Condition::CreateConditionFromString("IsTalking");
    EXPECT_ENGINE_DEATH(unasked->Evaluate(), "HasEntity");
}

TEST_F(StoryActionTest, TalkingToMaraSendsTobinToHerAndAnExitClickOnTheWayDropsTheStart)
{
    Ptr<Game::Entity> mara = this->Named("Mara", {Properties::TalkProperty::Create()});
    // A bare pointer for looking into the catcher later. Tobin's entity owns the property, so it
    // is good only as long as he lives.
    ActionCatcher* catcher = new ActionCatcher;
    Ptr<Game::Entity> tobin = this->Named("Tobin", {catcher});
    Ptr<Managers::VekPcManager> pcs = Managers::VekPcManager::Create();
    pcs->SetPcEntity(tobin);

    // she offers a talk while she has an unlocked dialog
    Ptr<Actions::Interact> interact = Actions::Interact::Create();
    // Interact serves as a question: it goes straight to Mara's properties, and TalkProperty adds
    // an item to it if she has a dialog to offer. Here that is Later.
    mara->HandleMessage(interact);
    ASSERT_EQ(1, interact->GetItems().Size());
    EXPECT_STREQ("Talk", interact->GetItems()[0]->GetLabel().Get());

    Ptr<Actions::Talk> talk = Actions::Talk::Create();
    // The entity of a Talk is the one talked to. The walk is made for the player character, so it
    // is Tobin's catcher that gets the ActionStart and not Mara.
    talk->SetEntity(mara);
    talk->Execute();
    ASSERT_EQ(1u, catcher->caught.size());
    ASSERT_TRUE(catcher->caught[0]->IsA(Actions::SequenceAction::RTTI));
    const zArray<Ptr<Actions::Action>>& steps =
        static_cast<Actions::SequenceAction*>(catcher->caught[0].get_unsafe())->GetActions();
    ASSERT_EQ(4, steps.Size());
    // The dialog start is the last of the four steps, so it happens only after the ones before it.
    // Talk has already set the starting flag by now, although the sequence has not been run.
    ASSERT_TRUE(steps[3]->IsA(Actions::ForceDialog::RTTI));
    EXPECT_STREQ("Mara", static_cast<Actions::ForceDialog*>(steps[3].get_unsafe())->GetSpeaker().Get());
    EXPECT_TRUE(this->dialogs->IsDialogStarting());

    // a click on an exit on the way: the start that arrives is dropped, silently
    this->dialogs->SetDialogStartCancelled(true);
    this->console->lines.clear();
    // The forced start uses up the cancel mark: it starts nothing, clears the mark and leaves the
    // starting flag set. That is why the same step, executed again below, gets through and begins
    // Later.
    steps[3]->Execute();
    EXPECT_FALSE(this->dialogs->IsDialogActive());
    EXPECT_FALSE(this->dialogs->IsDialogStartCancelled());
    EXPECT_TRUE(this->dialogs->IsDialogStarting());
    // the next talk gets through and ends the walk's flag
    steps[3]->Execute();
    EXPECT_TRUE(this->dialogs->IsDialogActive());
    EXPECT_FALSE(this->dialogs->IsDialogStarting());
    this->dialogs->EndDialog();

    // with all her dialogs locked she offers nothing
    this->dialogs->SetDialogLockedState("Later", true);
    // The locks are looked at when she is asked, so a fresh Interact is needed; the first one
    // still holds its item.
    Ptr<Actions::Interact> again = Actions::Interact::Create();
    mara->HandleMessage(again);
    EXPECT_EQ(0, again->GetItems().Size());
    pcs = 0;
}

TEST_F(StoryActionTest, SetActiveDeltaReachesTheTalkPropertyOfTheNamedCharacterOnly)
{
    // TalkProperty takes the message and TalkPositionProperty provides the attribute it writes.
    // Bram has the first without the second.
    Ptr<Game::Entity> mara = this->Named("Mara", {Properties::TalkProperty::Create(), new TalkPositionProperty});
    mara->SetString(Attr::ActiveDelta, "Delta1");
    Ptr<Game::Entity> bram = this->Named("Bram", {Properties::TalkProperty::Create()});
    this->MakeAction("SetActiveDelta who=Mara activeDelta=Delta3")->Execute();
    EXPECT_STREQ("Delta3", mara->GetString(Attr::ActiveDelta).Get());
    // the attribute is the category's column: Bram's stays empty
    EXPECT_STREQ("", bram->GetString(Attr::ActiveDelta).Get());
    EXPECT_EQ((Strings{"Execute SetActiveDelta!!!!!!!"}), this->console->lines);

    this->console->lines.clear();
    // An unknown name passes without a stop and without a line, where ForceDialog and
    // ChangeTooltipText would end the program.
    this->MakeAction("SetActiveDelta who=Nobody activeDelta=Delta2")->Execute();
    EXPECT_TRUE(this->console->lines.empty());
}

struct OffKind
{
    const char* name;
    const char* cmd;
    int kind;
    // Empty where the manager has no text of that kind for the record; the text still counts as
    // shown.
    const char* text;
};

class OffKindTest : public StoryActionTest, public ::testing::WithParamInterface<OffKind>
{
};

TEST_P(OffKindTest, PrintToOffStartsTheKindOfItsCategory)
{
    this->MakeAction(GetParam().cmd)->Execute();
    // Every row is run against the gate_rusty record from SetUp. The console line carries the id
    // alone, so it is the same for every category.
    EXPECT_EQ(GetParam().kind, this->off->GetTextKind());
    EXPECT_STREQ(GetParam().text, this->off->GetText().Get());
    EXPECT_TRUE(this->off->IsOffTextShown());
    EXPECT_EQ((Strings{"PrintToOff id=gate_rusty"}), this->console->lines);
}

// No category behaves like LookAtText, kind 3. A name that is not known, such as Whisper, still
// counts as a shown text, of kind 6 and with nothing in it.
INSTANTIATE_TEST_SUITE_P(
    Categories, OffKindTest,
    ::testing::Values(OffKind{"None", "PrintToOff id=gate_rusty", 3, "A rusty gate."},
                      OffKind{"LookAt", "PrintToOff id=gate_rusty offCategory=LookAtText", 3, "A rusty gate."},
                      OffKind{"PickUp", "PrintToOff id=gate_rusty offCategory=PickUpText", 2, "Too heavy to carry."},
                      // a combine remark comes ready-made: the record gives its format only
                      OffKind{"Combine", "PrintToOff id=gate_rusty offCategory=CombineText", 4, ""},
                      OffKind{"Other", "PrintToOff id=gate_rusty offCategory=Whisper", 6, ""}),
    [](const ::testing::TestParamInfo<OffKind>& info) { return std::string(info.param.name); });

TEST_F(StoryActionTest, PrintToOffStartsNothingWhileADialogRuns)
{
    this->Named("Mara");
    this->MakeAction("ForceDialog speaker=Mara")->Execute();
    this->MakeAction("PrintToOff id=gate_rusty offCategory=PickUpText")->Execute();
    // Outside a dialog the same command gives kind 2, as the PickUp row shows; 6 here means that
    // it was not started.
    EXPECT_EQ(6, this->off->GetTextKind());
}

TEST_F(StoryActionTest, PrintOffTextWithoutALineShowsNothingButRunsItsFollowUpsOnTheNextFrame)
{
    // The follow-ups are quoted as one argument and hold a semicolon, which also parts the fields
    // of a saved record. The round trip shows that the semicolon is escaped and both actions come
    // back.
    Ptr<Actions::Action> action =
        this->MakeAction("PrintOffText id=mara_hint onFinishAction=\"TestRecord tag=one; TestRecord tag=two\"");
    Ptr<Actions::Action> back = this->RoundTrip(action);
    back->Execute();
    // No npcName was given, so this is the default.
    EXPECT_STREQ("Tobin", static_cast<Actions::PrintOffText*>(back.get_unsafe())->GetNpcName().Get());
    EXPECT_FALSE(this->off->IsOffTextShown());
    EXPECT_EQ((Strings{"PrintOffText id=mara_hint onFinishAction=TestRecord tag=one; TestRecord tag=two"}),
              this->console->lines);
    EXPECT_TRUE(storytest::RecordAction::executed.empty());
    // Execute only queues the follow-ups; the next OnFrame of the off-voice runs both in order and
    // empties the queue. Anything relying on them sees nothing before that frame.
    this->off->OnFrame();
    EXPECT_EQ((Strings{"one", "two"}), storytest::RecordAction::executed);
    EXPECT_EQ(0, this->off->GetNumPendingFinishActions());

    this->MakeAction("PrintOffText id=bram_hint npcName=Bram")->Execute();
    EXPECT_EQ(0, this->off->GetNumPendingFinishActions());
}

TEST_F(StoryActionTest, ChangeLookAtTextGivesItsEntityTheRowsTextAndKeepsBothNamesOnSave)
{
    Ptr<Game::Entity> gate = this->Named("GardenGate", {new LookAtProperty});
    Ptr<Actions::Action> action = this->MakeAction("ChangeLookAtText id=gate_open entityName=GardenGate");
    Ptr<Actions::Action> back = this->RoundTrip(action);
    EXPECT_STREQ("gate_open", static_cast<Actions::ChangeLookAtText*>(back.get_unsafe())->GetTextId().Get());
    EXPECT_STREQ("GardenGate", static_cast<Actions::ChangeLookAtText*>(back.get_unsafe())->GetEntityToChange().Get());
    back->Execute();
    // The text comes from the row gate_open of the item table made in AddTables. The id is stored
    // on the entity as well, next to the text.
    EXPECT_STREQ("An open gate.", gate->GetString(Attr::LookAtText).Get());
    EXPECT_STREQ("gate_open", gate->GetString(Attr::LookAtTextId).Get());
    EXPECT_EQ((Strings{"Changed look at text for id=gate_open"}), this->console->lines);

    // an id without a row changes nothing, but is reported
    this->console->lines.clear();
    this->MakeAction("ChangeLookAtText id=nothing entityName=GardenGate")->Execute();
    EXPECT_STREQ("An open gate.", gate->GetString(Attr::LookAtText).Get());
    EXPECT_EQ((Strings{"Changed look at text for id=nothing"}), this->console->lines);
    // The two arguments are checked at different times: entityName at Execute, so reading a text
    // without it passes, and id already while the text is read.
    EXPECT_ENGINE_DEATH(this->MakeAction("ChangeLookAtText id=gate_open")->Execute(),
                        "this->entityToChange.IsValid\\(\\)");
    EXPECT_ENGINE_DEATH(this->MakeAction("ChangeLookAtText entityName=GardenGate"), "Missing argument: 'id'");
}

TEST_F(StoryActionTest, ClearOffClosesTheTextAndIsHarmlessWhenNothingIsShown)
{
    this->MakeAction("ClearOff")->Execute();
    EXPECT_FALSE(this->off->IsOffTextShown());
    this->MakeAction("PrintToOff id=gate_rusty")->Execute();
    ASSERT_TRUE(this->off->IsOffTextShown());
    this->RoundTrip(this->MakeAction("ClearOff"))->Execute();
    EXPECT_FALSE(this->off->IsOffTextShown());
    // Closing puts the kind back to Nothing and the priority to -1, not just the shown flag.
    EXPECT_EQ(Managers::VekOffManager::Nothing, this->off->GetTextKind());
    EXPECT_EQ(-1, this->off->GetCurrentPriority());
}

TEST_F(StoryActionTest, PrintToJournalAddsItsEntryOnce)
{
    this->MakeAction("PrintToJournal id=log_gate")->Execute();
    // The second call comes from a saved copy with the same id. It prints its line like the first,
    // but the journal still holds one entry: a known id is not added again.
    this->RoundTrip(this->MakeAction("PrintToJournal id=log_gate"))->Execute();
    ASSERT_EQ(1, this->journal->GetNumEntries());
    EXPECT_STREQ("log_gate", this->journal->GetEntry(0).id.Get());
    EXPECT_EQ((Strings{"PrintToJournal id=log_gate", "PrintToJournal id=log_gate"}), this->console->lines);
}

TEST_F(StoryActionTest, ChangeTooltipTextGivesItsEntityTheRowsTooltipTextAndStopsWithoutOne)
{
    Ptr<Game::Entity> gate = this->Named("GardenGate", {new TooltipProperty});
    this->RoundTrip(this->MakeAction("ChangeTooltipText id=gate_open entityName=GardenGate"))->Execute();
    // the row's tooltip text, not its look-at text
    EXPECT_STREQ("Go through the gate", gate->GetString(Attr::TooltipText).Get());
    EXPECT_EQ((Strings{"Changed tooltip text for id=gate_open"}), this->console->lines);
    // an id without a row changes nothing
    this->MakeAction("ChangeTooltipText id=gate_shut entityName=GardenGate")->Execute();
    EXPECT_STREQ("Go through the gate", gate->GetString(Attr::TooltipText).Get());
    // A missing entityName and one that no live entity has both stop at Execute, though by
    // different checks; the missing table row above passed without a stop.
    EXPECT_ENGINE_DEATH(this->MakeAction("ChangeTooltipText id=gate_open")->Execute(), "this->entityToChange.IsValid\\(\\)");
    EXPECT_ENGINE_DEATH(this->MakeAction("ChangeTooltipText id=gate_open entityName=Nobody")->Execute(),
                        "no live entity named 'Nobody'");
}

// The text comes back from a save; a line saved before the text was kept reads back empty,
// and the record after it is read as it was written.
TEST_F(StoryActionTest, PrintConsolePrintsItsTextAlsoAfterARoundTrip)
{
    Ptr<Actions::Action> action = this->MakeAction("PrintConsole msg=\"The gate creaks.\"");
    action->Execute();
    this->RoundTrip(action)->Execute();
    Story::ActionReader older;
    // Two records in one text. The first ends after 0.000000, the second has the +* mark and then
    // its text. A record without the mark has to give an empty text and leave the class name that
    // follows unread, or the second record would be lost.
    older.SetText("Actions::PrintConsole;none*;0.000000;Actions::PrintConsole;none*;0.000000;+*;later*;");
    Ptr<Actions::Action> first = older.ReadAction();
    Ptr<Actions::Action> second = older.ReadAction();
    ASSERT_TRUE(first.isvalid() && second.isvalid()) << older.GetFailure().Get();
    first->Execute();
    second->Execute();
    EXPECT_EQ((Strings{"The gate creaks.", "The gate creaks.", "", "later"}), this->console->lines);
}

// what each action is saved with: its strings come back; executeafter and track do not
struct SavedAction
{
    const char* name;
    const char* cmd;
    const char* saved;
};

class SavedActionTest : public StoryActionTest, public ::testing::WithParamInterface<SavedAction>
{
};

TEST_P(SavedActionTest, ComesBackWithItsStrings)
{
    Ptr<Actions::Action> action = this->MakeAction(GetParam().cmd);
    Ptr<Actions::Action> back = this->RoundTrip(action);
    // The copy is written, not the original, so the expected text passes through a write, a read
    // and another write. A string lost in either direction would show.
    Story::ActionReader writer;
    back->Write(writer);
    EXPECT_STREQ(GetParam().saved, writer.GetText().Get());
    // SetActiveDelta is made with executeafter=true, so for that row the false is a value lost in
    // saving and not just the default.
    EXPECT_FALSE(static_cast<Actions::VekAction*>(back.get())->GetExecuteAfter());
}

// A string closes with a star, unless it holds a semicolon: then the semicolon is written as %3B
// and the string closes with a percent sign, as in the PrintOffText row. The entity is none in
// each row, for none is given.
INSTANTIATE_TEST_SUITE_P(
    Actions, SavedActionTest,
    ::testing::Values(
        SavedAction{"SetActiveDelta", "SetActiveDelta who=Mara activeDelta=Delta2 executeafter=true",
                    "Actions::SetActiveDelta;none*;0.000000;Mara*;Delta2*;"},
        SavedAction{"UnlockDialog", "UnlockDialog dialog=Talk", "Actions::UnlockDialog;none*;0.000000;Talk*;"},
        SavedAction{"UnlockDialogEx", "UnlockDialogEx dialog=Talk", "Actions::UnlockDialogEx;none*;0.000000;Talk*;"},
        SavedAction{"ForceDialog", "ForceDialog speaker=Mara", "Actions::ForceDialog;none*;0.000000;Mara*;"},
        SavedAction{"CloseTask", "CloseTask quest=OpenGardenGate task=FindKey",
                    "Actions::CloseTask;none*;0.000000;OpenGardenGate*;FindKey*;"},
        SavedAction{"CloseSubTask", "CloseSubTask quest=Q task=T subtask=S",
                    "Actions::CloseSubTask;none*;0.000000;Q*;T*;S*;"},
        SavedAction{"PrintToJournal", "PrintToJournal id=log_gate", "Actions::PrintToJournal;none*;0.000000;log_gate*;"},
        SavedAction{"PrintOffText", "PrintOffText id=hint npcName=Mara onFinishAction=\"PrintConsole msg=a; PrintConsole msg=b\"",
                    "Actions::PrintOffText;none*;0.000000;hint*;Mara*;PrintConsole msg=a%3B PrintConsole msg=b%;"},
        SavedAction{"PrintToOff", "PrintToOff id=hint offCategory=PickUpText",
                    "Actions::PrintToOff;none*;0.000000;hint*;PickUpText*;"},
        SavedAction{"ChangeTooltipText", "ChangeTooltipText id=t entityName=GardenGate",
                    "Actions::ChangeTooltipText;none*;0.000000;t*;GardenGate*;"},
        SavedAction{"PrintConsole", "PrintConsole msg=hello", "Actions::PrintConsole;none*;0.000000;+*;hello*;"}),
    [](const ::testing::TestParamInfo<SavedAction>& info) { return std::string(info.param.name); });

TEST_F(StoryActionTest, RequiredArgumentsAreFatalWhenTheTextIsRead)
{
    // No Execute here: each text stops the program in MakeAction, so a command with a gap in it
    // never becomes an action.
    EXPECT_ENGINE_DEATH(this->MakeAction("ForceDialog"), "Missing argument: 'speaker'");
    EXPECT_ENGINE_DEATH(this->MakeAction("CloseSubTask quest=Q task=T"), "Missing argument: 'subtask'");
    EXPECT_ENGINE_DEATH(this->MakeAction("PrintOffText npcName=Mara"), "Missing argument: 'id'");
    EXPECT_ENGINE_DEATH(this->MakeAction("PrintConsole"), "Missing argument: 'msg'");
}
}
