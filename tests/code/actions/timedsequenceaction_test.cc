// The timed sequence of an in-game cut-scene on the entity tests' small world with the game's
// timer, dialog and cut-scene managers: how a script is cut into blocks and tracks, the opening
// in the start frame, blocks ending on the cut-scene clock, a dialog holding the clock, the
// actions kept for the end, skipping, the script faults that stop, and the saved form.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actions/actionlist.h"
#include "actions/cutscene/cutscenewaitfortimer.h"
#include "actions/cutscene/timedsequenceaction.h"
#include "actions/script/executeforcedactions.h"
#include "dialogtablesfixture.h"
#include "game/systemtimesource.h"
#include "gametestclasses.h"
#include "gameworld.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/story/vekdialogmanager.h"
#include "managers/variables/vektimermanager.h"
#include "recordingconsole.h"
#include "story/actionreader.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Actions::TimedSequenceAction;
using gametest::NoteAction;
using Strings = std::vector<std::string>;
namespace sql = dialogtablestest::sql;

class TimedSequenceTest : public gametest::GameWorldTest
{
protected:
    void AddTables(std::vector<std::string>& statements) override
    {
        for (const std::string& statement : sql::Tables())
        {
            statements.push_back(statement);
        }
        // Mara's one dialog: start -> hello
        statements.push_back(sql::Dialog(100, "Talk", "Mara"));
        statements.push_back(sql::Take(true, 100, 100, "start", "StartState"));
        statements.push_back(sql::Take(true, 100, 101, "hello", "Take", "", "Hello."));
        statements.push_back(sql::Child(100, "hello", 1));
        statements.push_back(sql::Status(100, "Talk", "start"));
        statements.push_back(sql::Status(101, "Talk", "hello"));
        // the script of a mark: one note at the mark, one kept for the end
        statements.push_back("CREATE TABLE '_Scripts_ActionScripts' ( \"ScriptName\" TEXT,\"StatementRef\" BLOB,"
                             "\"StatementBlock\" BLOB)");
        statements.push_back("CREATE TABLE '_Scripts_Statements' ( \"StatementBlockGUID\" BLOB,"
                             "\"StatementGUID\" BLOB,\"StatementContent\" TEXT,\"StatementType\" TEXT)");
        statements.push_back("INSERT INTO _Scripts_ActionScripts VALUES ('GateBows', "
                             "X'8E0100000000000000000000000CE011', X'8E0100000000000000000000000CE010')");
        statements.push_back("INSERT INTO _Scripts_Statements VALUES (X'8E0100000000000000000000000CE010', "
                             "X'8E0100000000000000000000000CE011', 'TestNote label=bow;TestNote label=later "
                             "executeafter=true', 'Action')");
    }
    void SetUp() override
    {
        gametest::GameWorldTest::SetUp();
        this->systemTime = Game::SystemTimeSource::Create();
        this->console = new gametest::RecordingConsole;
        this->templates = Managers::ScriptTemplateManager::Create();
        this->templates->OnActivate();
        this->scripts = Managers::BehaviourScriptManager::Create();
        this->scripts->OnActivate();
        this->dialogs = Managers::VekDialogManager::Create();
        this->dialogs->OnActivate();
        this->dialogs->OnLoad();
        this->timers = Managers::VekTimerManager::Create();
        this->cutscenes = Managers::VekCutsceneManager::Create();
        this->cutscenes->StartCutscene("GateScene", true);
        this->timers->AddTimer("globalCutscene", true);
        this->mara = this->Named("Mara");
        NoteAction::notes.clear();
    }
    void TearDown() override
    {
        NoteAction::notes.clear();
        this->mara = 0;
        this->cutscenes = 0;
        this->timers = 0;
        this->dialogs->OnDeactivate();
        this->dialogs = 0;
        this->scripts->OnDeactivate();
        this->scripts = 0;
        this->templates->OnDeactivate();
        this->templates = 0;
        this->console = 0;
        this->systemTime = 0;
        gametest::GameWorldTest::TearDown();
    }
    // the timed sequence of the script's command texts, with Mara as its entity
    Ptr<TimedSequenceAction> Script(const char* texts)
    {
        Ptr<TimedSequenceAction> timed = TimedSequenceAction::Create();
        Ptr<Actions::ActionList> list = Actions::ActionList::Create();
        list->SetActions(Actions::Action::CreateActionListFromString(texts));
        timed->AppendActions(list.get());
        timed->SetEntity(this->mara);
        return timed;
    }
    // a frame: the clocks and the timers move on by the seconds, then the sequence's step
    bool Frame(TimedSequenceAction* timed, double seconds)
    {
        this->systemTime->Game::TimeSource::UpdateTime(seconds);
        this->clock->UpdateTime(seconds);
        this->timers->OnFrame();
        return timed->Trigger();
    }
    static Strings Notes()
    {
        Strings notes = NoteAction::notes;
        NoteAction::notes.clear();
        return notes;
    }
    static int NumTracks(const TimedSequenceAction* timed, int entry)
    {
        return timed->GetEntries()[entry].tracks.Size();
    }

    Ptr<Game::SystemTimeSource> systemTime;
    Ptr<gametest::RecordingConsole> console;
    Ptr<Managers::ScriptTemplateManager> templates;
    Ptr<Managers::BehaviourScriptManager> scripts;
    Ptr<Managers::VekDialogManager> dialogs;
    Ptr<Managers::VekTimerManager> timers;
    Ptr<Managers::VekCutsceneManager> cutscenes;
    Ptr<Game::Entity> mara;
};

TEST_F(TimedSequenceTest, MarksCutTheScriptIntoBlocksAndTracksAreMadeUpToTheirNumber)
{
    Ptr<TimedSequenceAction> timed =
        Script("TestNote label=open;CutsceneWaitForTimer timestamp=5;TestNote label=a track=3;"
               "TestNote label=b track=1;CutsceneWaitForTimer time=12;TestNote label=c track=2");
    const zArray<TimedSequenceAction::TimedSequenceActionEntry>& entries = timed->GetEntries();
    ASSERT_EQ(4, entries.Size());
    const double ends[] = {0.0, 5.0, 12.0, 12.0};
    const int tracks[] = {0, 1, 3, 2};
    const bool closing[] = {true, true, true, false};
    for (int i = 0; i < 4; i++)
    {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(ends[i], entries[i].endTime);
        EXPECT_EQ(tracks[i], NumTracks(timed, i));
        EXPECT_EQ(closing[i], entries[i].closingScript.isvalid());
    }
    EXPECT_EQ(1, entries[0].closingScript->GetActions().Size()) << "the opening";
    EXPECT_EQ(1, static_cast<Actions::SequenceAction*>(entries[2].tracks[0].get())->GetActions().Size());
    EXPECT_EQ(0, static_cast<Actions::SequenceAction*>(entries[2].tracks[1].get())->GetActions().Size())
        << "track 3 made track 2 empty";
    EXPECT_EQ(1, static_cast<Actions::SequenceAction*>(entries[2].tracks[2].get())->GetActions().Size());
}

// The opening runs in the start frame; a first mark at 0 ends the first block in the next frame,
// before its tracks run, and runs its script then.
TEST_F(TimedSequenceTest, TheOpeningRunsAtTheStartAndAMarkAtZeroEndsItsBlockInTheNextFrame)
{
    Ptr<TimedSequenceAction> timed =
        Script("TestNote label=open;TestNote label=opening2;TestNote label=never track=1;"
               "CutsceneWaitForTimer timestamp=0 script=GateBows;TestNote label=second track=1;"
               "CutsceneWaitForTimer timestamp=1");
    EXPECT_EQ(1, timed->GetExecuteAfterActions().Size()) << "the mark script's later note";
    EXPECT_TRUE(timed->Trigger());
    EXPECT_EQ((Strings{"open", "opening2"}), Notes());
    EXPECT_EQ(1, timed->GetCurrentEntry());
    EXPECT_EQ(1, this->cutscenes->GetDeferredActions().Size()) << "handed over at the start";

    EXPECT_TRUE(this->Frame(timed, 0.1));
    EXPECT_EQ(Strings{"bow"}, Notes());
    EXPECT_EQ(2, timed->GetCurrentEntry());
    EXPECT_TRUE(this->Frame(timed, 0.1));
    EXPECT_EQ(Strings{"second"}, Notes());
    EXPECT_TRUE(this->Frame(timed, 1.0)) << "the block at 1 s ends; the last one is left";
    EXPECT_FALSE(this->Frame(timed, 0.1)) << "the last block ends as it begins";
    EXPECT_EQ(-1, timed->GetCurrentEntry());
    EXPECT_FALSE(timed->IsRunning());
    EXPECT_TRUE(timed->GetExecuteAfterActions().IsEmpty());
    EXPECT_TRUE(Notes().empty()) << "the kept note is the cut-scene manager's to run";
}

// The cut-scene lasts until its last mark: 12 s idle, what is left of them while it runs.
TEST_F(TimedSequenceTest, TheDurationIsTheTimeLineLeftToTheLastMark)
{
    Ptr<TimedSequenceAction> timed = Script("TestNote label=open;CutsceneWaitForTimer timestamp=5;"
                                            "TestSteps steps=100 track=1;CutsceneWaitForTimer time=12");
    EXPECT_DOUBLE_EQ(12.0, timed->GetDuration());
    EXPECT_DOUBLE_EQ(12.0, timed->GetRemainingTime());
    ASSERT_TRUE(timed->Trigger());
    ASSERT_TRUE(this->Frame(timed, 2.0));
    EXPECT_NEAR(12.0 - this->timers->GetTimerTime("globalCutscene"), timed->GetDuration(), 1e-6);
    EXPECT_LT(timed->GetDuration(), 12.0);
    EXPECT_GT(timed->GetDuration(), 0.0);
}

// Two tracks run side by side; the one that ends early is removed and the block lasts until its
// time; a track still running at the end is not triggered again.
TEST_F(TimedSequenceTest, TracksRunSideBySideUntilTheirBlockEnds)
{
    Ptr<TimedSequenceAction> timed = Script("CutsceneWaitForTimer timestamp=0;TestSteps steps=1 track=1;"
                                            "TestSteps steps=100 track=2;CutsceneWaitForTimer timestamp=1");
    const zArray<TimedSequenceAction::TimedSequenceActionEntry>& entries = timed->GetEntries();
    Ptr<Actions::SequenceAction> longTrack = static_cast<Actions::SequenceAction*>(entries[2].tracks[1].get());
    auto* longSteps = static_cast<gametest::StepsAction*>(longTrack->GetActions()[0].get());
    timed->Trigger();
    this->Frame(timed, 0.0);   // the block at 0 ends
    EXPECT_TRUE(this->Frame(timed, 0.25));
    EXPECT_EQ(2, NumTracks(timed, 2)) << "both started";
    EXPECT_TRUE(this->Frame(timed, 0.25));
    EXPECT_EQ(1, NumTracks(timed, 2)) << "the one-step track is done";
    EXPECT_TRUE(this->Frame(timed, 0.25));
    EXPECT_EQ(2, longSteps->stepsDone);
    EXPECT_TRUE(this->Frame(timed, 0.25));
    EXPECT_EQ(3, timed->GetCurrentEntry()) << "1 s reached";
    EXPECT_EQ(2, longSteps->stepsDone) << "not triggered in the frame its block ended";
    this->Frame(timed, 0.25);
    EXPECT_EQ(2, longSteps->stepsDone);
    EXPECT_EQ(0, longSteps->finishes) << "left as it was";
}

// While a dialog runs and the cut-scene clock is paused nothing advances; when the dialog has
// ended, the clock continues by itself.
TEST_F(TimedSequenceTest, ADialogHoldsThePausedClockAndTheClockContinuesAfterIt)
{
    Ptr<TimedSequenceAction> timed =
        Script("CutsceneWaitForTimer timestamp=1;TestSteps steps=100 track=1;CutsceneWaitForTimer timestamp=2");
    timed->Trigger();
    this->Frame(timed, 1.0);
    ASSERT_EQ(2, timed->GetCurrentEntry());
    Ptr<Actions::SequenceAction> track = static_cast<Actions::SequenceAction*>(timed->GetEntries()[2].tracks[0].get());
    auto* steps = static_cast<gametest::StepsAction*>(track->GetActions()[0].get());
    ASSERT_TRUE(this->dialogs->StartDialog("Mara"));
    ASSERT_TRUE(this->dialogs->IsDialogActive());
    this->timers->PauseTimer("globalCutscene");
    for (int frame = 0; frame < 3; frame++)
    {
        EXPECT_TRUE(this->Frame(timed, 1.0));
    }
    EXPECT_EQ(2, timed->GetCurrentEntry());
    EXPECT_DOUBLE_EQ(1.0, this->timers->GetTimerTime("globalCutscene"));
    EXPECT_EQ(1, NumTracks(timed, 2)) << "the track is held, not dropped";
    EXPECT_EQ(0, steps->starts) << "no track is triggered";

    this->dialogs->EndDialog();
    EXPECT_TRUE(this->Frame(timed, 1.0)) << "continues the clock, which counts from the next frame";
    EXPECT_FALSE(this->timers->IsTimerPaused("globalCutscene"));
    EXPECT_EQ(2, timed->GetCurrentEntry());
    EXPECT_EQ(1, steps->starts);
    this->Frame(timed, 1.0);
    EXPECT_EQ(3, timed->GetCurrentEntry()) << "2 s reached";
}

TEST_F(TimedSequenceTest, ScriptFaultsStopTheProgram)
{
    EXPECT_ENGINE_DEATH(Script("CutsceneWaitForTimer timestamp=5;CutsceneWaitForTimer timestamp=4"),
                        "TimedSequenceAction: cutscene-sync timestamp is smaller then previous timestamp");
    EXPECT_ENGINE_DEATH(Script("CutsceneWaitForTimer timestamp=5;TestNote label=x"),
                        "TimedSequenceAction: track=0 after PreaDef Script");
    EXPECT_ENGINE_DEATH(Script("CutsceneWaitForTimer script=GateBows"), "'time' not found");
    EXPECT_ENGINE_DEATH(Script("CutsceneWaitForTimer timestamp=1 script=NoSuchScript"),
                        testenv::EscapeRegex("1 == actions.Size()"));
    // a track below -1 is no track: in the opening it is an opening action
    Ptr<TimedSequenceAction> timed = Script("TestNote label=low track=-4;CutsceneWaitForTimer timestamp=1");
    timed->Trigger();
    EXPECT_EQ(Strings{"low"}, Notes());
}

// Skipping runs every block at once, tracks then the closing script, and stops after the block
// that pauses the cut-scene, which leaves the time line.
TEST_F(TimedSequenceTest, ExecuteRunsTheBlocksAtOnceUntilTheCutscenePauses)
{
    Ptr<TimedSequenceAction> timed =
        Script("TestNote label=open;CutsceneWaitForTimer timestamp=1 script=GateBows;TestNote label=a track=1;"
               "PauseCutscene track=2;CutsceneWaitForTimer timestamp=2;TestNote label=b track=1;"
               "CutsceneWaitForTimer timestamp=3");
    ASSERT_EQ(5, timed->GetEntries().Size());
    timed->Execute();
    EXPECT_EQ((Strings{"open", "bow", "a"}), Notes());
    EXPECT_EQ(4, timed->GetEntries().Size()) << "the pausing block is gone";
    EXPECT_TRUE(this->cutscenes->IsCutscenePaused());
}

TEST_F(TimedSequenceTest, ExecuteHasTheParticipantsApplyTheirPendingActionsAroundEveryClosingScript)
{
    std::vector<std::string> heard;
    Ptr<Game::Entity> lia =
        this->Named("Lia", {gametest::HearingProperty::Make(&heard, {&Actions::ExecuteForcedActions::Id})});
    Game::Cutscene* scene = this->cutscenes->GetIngameCutscene();
    scene->AddEntity(lia);
    scene->Start();
    Ptr<TimedSequenceAction> timed =
        Script("TestNote label=open;CutsceneWaitForTimer timestamp=1;TestNote label=a track=1;"
               "CutsceneWaitForTimer timestamp=2");
    const size_t entries = size_t(timed->GetEntries().Size());
    timed->Execute();
    EXPECT_EQ((Strings{"open", "a"}), Notes());
    EXPECT_EQ(2 * entries, heard.size()) << "after each entry's tracks and after its closing script";
    for (const std::string& name : heard)
    {
        EXPECT_EQ("Actions::ExecuteForcedActions", name);
    }
}

// The saved form marks each closing script, so a sequence saved mid-way reads back with the
// scripts of the blocks still ahead, and runs on to the end.
TEST_F(TimedSequenceTest, ASavedSequenceReadsBackWithTheClosingScriptsStillAhead)
{
    Ptr<TimedSequenceAction> timed =
        Script("CutsceneWaitForTimer timestamp=1;TestNote label=a track=1;CutsceneWaitForTimer timestamp=2 "
               "script=GateBows;TestNote label=b track=1;CutsceneWaitForTimer timestamp=3");
    timed->Trigger();
    this->Frame(timed, 1.0);
    ASSERT_EQ(2, timed->GetCurrentEntry());
    Story::ActionReader writer;
    timed->Write(writer);
    const std::string saved = writer.GetText().Get();
    Story::ActionReader reader;
    reader.SetText(saved.c_str());
    Ptr<Actions::Action> read = reader.ReadAction();
    ASSERT_TRUE(read.isvalid()) << reader.GetFailure().Get();
    ASSERT_TRUE(read->IsA(TimedSequenceAction::RTTI));
    Ptr<TimedSequenceAction> back = static_cast<TimedSequenceAction*>(read.get());
    Story::ActionReader again;
    back->Write(again);
    EXPECT_EQ(saved, again.GetText().Get());
    const bool closing[] = {false, false, true, true, false};
    ASSERT_EQ(5, back->GetEntries().Size());
    for (int i = 0; i < 5; i++)
    {
        EXPECT_EQ(closing[i], back->GetEntries()[i].closingScript.isvalid()) << i;
    }

    back->SetEntity(this->mara);
    Notes();
    EXPECT_TRUE(this->Frame(back, 0.5));
    EXPECT_EQ(Strings{"a"}, Notes()) << "the block until 2 s runs on";
    EXPECT_TRUE(this->Frame(back, 0.5));
    EXPECT_EQ(Strings{"bow"}, Notes()) << "the mark's script read back";
    EXPECT_TRUE(this->Frame(back, 0.5));
    EXPECT_EQ(Strings{"b"}, Notes());
    EXPECT_TRUE(this->Frame(back, 0.5));
    EXPECT_FALSE(this->Frame(back, 0.5));
}

TEST_F(TimedSequenceTest, ASavedSequenceWithoutEntriesEndsAtItsFirstSteps)
{
    Story::ActionReader reader;
    reader.SetText("Actions::TimedSequenceAction;none*;0.000000;false;0;-1;-1;-1;-1;0;");
    Ptr<Actions::Action> read = reader.ReadAction();
    ASSERT_TRUE(read.isvalid()) << reader.GetFailure().Get();
    read->SetEntity(this->mara);
    EXPECT_TRUE(read->Trigger()) << "the start";
    EXPECT_FALSE(read->Trigger());
}

TEST_F(TimedSequenceTest, ABrokenSavedFormIsRefused)
{
    const char* const rows[] = {
        // an entry index past the entries
        "Actions::TimedSequenceAction;none*;0.000000;true;0;-1;-1;7;-1;1;0;0.000000;false;",
        // a closing script that is no sequence
        "Actions::TimedSequenceAction;none*;0.000000;true;0;-1;-1;1;-1;1;0;0.000000;true;"
        "Actions::TestNote;none*;0.000000;x*;",
    };
    for (const char* text : rows)
    {
        SCOPED_TRACE(text);
        Story::ActionReader reader;
        reader.SetText(text);
        EXPECT_FALSE(reader.ReadAction().isvalid());
        EXPECT_TRUE(reader.HasFailed());
    }
}
}
