// The sample world's behaviour scripts, read from the built data folder: the chapter's walk of
// Tobin to the table, Mara's turn towards him, the ring of the cottage bell, the bell's clock and
// the condition scripts that ask it and count the rings, the gate's cut-scene and the story's end.
#include <gtest/gtest.h>

#include "actions/actionlist.h"
#include "actions/cutscene/timedsequenceaction.h"
#include "actions/script/runactionscript.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "db2/server.h"
#include "file/zfileserver2.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/scripttemplatemanager.h"
#include "game/gametimesource.h"
#include "game/systemtimesource.h"
#include "story/conditionblock.h"
#include "util/zguid.h"
#include "managers/variables/countermanager.h"
#include "managers/variables/vektimermanager.h"
#include "pelluvia/db2/serverfixture.h"
#include "recordingconsole.h"

namespace
{
class SampleScriptsTest : public db2test::ServerTest
{
protected:
    void SetUp() override
    {
        db2test::ServerTest::SetUp();
        zFileServer2::Instance()->SetAssign("export", BRINHOLT_DATA_DIR "/export");
        ASSERT_TRUE(this->server->NewGame(this->profile));
        this->templates = Managers::ScriptTemplateManager::Create();
        this->templates->OnActivate();
        this->scripts = Managers::BehaviourScriptManager::Create();
        this->scripts->OnActivate();
    }
    void TearDown() override
    {
        this->scripts->OnDeactivate();
        this->scripts = 0;
        this->templates->OnDeactivate();
        this->templates = 0;
        db2test::ServerTest::TearDown();
    }
    Ptr<Managers::ScriptTemplateManager> templates;
    Ptr<Managers::BehaviourScriptManager> scripts;
};

TEST_F(SampleScriptsTest, TheSamplesScriptsBuildTheirActions)
{
    struct Row
    {
        const char* script;
        const char* classes;   // of the actions, nested lists unfolded, joined by " "
    };
    const Row rows[] = {
        {"TobinToTable", "Actions::MoveToPosition"},
        {"MaraTurnsToTobin", "Actions::DoTurnTo"},
        {"RingBell", "Actions::SetTimerTo Actions::AddToCounter"},
        {"WindBellClock", "Actions::SetTimerTo"},
        {"GateOpens", "Actions::AddToCutscene Actions::PlayVisualEffect Actions::SetCutsceneCamera Actions::DoTurnTo Actions::CutsceneWaitForTimer "
                      "Actions::PrintOffText Actions::CutsceneWaitForTimer Actions::PrintOffText Actions::CutsceneWaitForTimer "
                      "Actions::DoFadeOut Actions::CutsceneWaitForTimer Actions::DoFadeIn Actions::RunActionScript"},
        {"TheStoryEnds", "Actions::PrintToJournal Actions::PrintOffText Actions::WaitAction Actions::DoQuit"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.script);
        zArray<zString> names;
        names.Append(row.script);
        zArray<Ptr<Actions::Action>> actions = this->scripts->LoadActionScripts(names);
        ASSERT_EQ(1, actions.Size());
        std::string classes;
        std::vector<Actions::Action*> open{actions[0].get()};
        while (!open.empty())
        {
            Actions::Action* a = open.front();
            open.erase(open.begin());
            if (a->IsA(Actions::ActionList::RTTI))
            {
                const zArray<Ptr<Actions::Action>>& inner = static_cast<Actions::ActionList*>(a)->GetActions();
                for (int i = inner.Size() - 1; i >= 0; i--)
                {
                    open.insert(open.begin(), inner[i].get());
                }
                continue;
            }
            classes += (classes.empty() ? "" : " ") + std::string(a->GetRtti()->GetName().Get());
        }
        EXPECT_EQ(row.classes, classes);
    }
}

TEST_F(SampleScriptsTest, EachRingOfTheBellIsCountedAndStartsTheBellsTimer)
{
    Ptr<Game::SystemTimeSource> systemTime = Game::SystemTimeSource::Create();
    Ptr<gametest::RecordingConsole> console = new gametest::RecordingConsole;
    Ptr<Managers::CounterManager> counters = Managers::CounterManager::Create();
    counters->OnActivate();
    Ptr<Managers::VekTimerManager> timers = Managers::VekTimerManager::Create();
    zArray<zString> names;
    names.Append("RingBell");
    for (int ring = 1; ring <= 2; ring++)
    {
        SCOPED_TRACE(ring);
        zArray<Ptr<Actions::Action>> actions = this->scripts->LoadActionScripts(names);
        ASSERT_EQ(1, actions.Size());
        actions[0]->Execute();
        EXPECT_EQ(ring, counters->GetCounter("BellRings"));
        EXPECT_TRUE(timers->HasTimer("bell"));
    }
    EXPECT_EQ(1, timers->GetTimers().Size()) << "a ring starts the timer anew";
    counters->OnDeactivate();
}
}

namespace
{
// the condition script of the sample's block and start GUIDs (the engine's GUID text form)
Ptr<Story::ConditionBlock> SampleConditionScript(const char* block, const char* start)
{
    Ptr<Story::ConditionBlock> script = Story::ConditionBlock::Create();
    script->Load(zGuid::FromString(block), zGuid::FromString(start), "_Scripts_Conditions");
    EXPECT_EQ(1, script->GetConditions().Size()) << block;
    return script;
}

// The bell's clock runs three minutes of system time and then the bell is due; the second ring
// opens Mara's answer.
TEST_F(SampleScriptsTest, TheBellIsDueWhenItsClockRunsOutAndTheSecondRingIsCounted)
{
    Ptr<Game::SystemTimeSource> systemTime = Game::SystemTimeSource::Create();
    Ptr<Game::GameTimeSource> gameTime = Game::GameTimeSource::Create();
    Ptr<gametest::RecordingConsole> console = new gametest::RecordingConsole;
    Ptr<Managers::CounterManager> counters = Managers::CounterManager::Create();
    counters->OnActivate();
    Ptr<Managers::VekTimerManager> timers = Managers::VekTimerManager::Create();

    Ptr<Story::ConditionBlock> rangTwice = SampleConditionScript("0000018e-0000-0000-0000-0000000bc010",
                                                                 "0000018e-0000-0000-0000-0000000bc011");
    Ptr<Story::ConditionBlock> clockRunOut = SampleConditionScript("0000018e-0000-0000-0000-0000000bc020",
                                                                   "0000018e-0000-0000-0000-0000000bc021");
    EXPECT_FALSE(rangTwice->Evaluate()) << "no ring yet: the counter reads 0";
    EXPECT_TRUE(counters->HasCounterVariable("BellRings"));

    zArray<zString> names;
    names.Append("WindBellClock");
    names.Append("RingBell");
    zArray<Ptr<Actions::Action>> scripts = this->scripts->LoadActionScripts(names);
    ASSERT_EQ(2, scripts.Size());
    scripts[0]->Execute();
    EXPECT_FALSE(clockRunOut->Evaluate());
    for (int minute = 0; minute < 3; minute++)
    {
        systemTime->Game::TimeSource::UpdateTime(60.0);
        gameTime->UpdateTime(60.0);
        timers->OnFrame();
        EXPECT_EQ(minute == 2, clockRunOut->Evaluate()) << "after minute " << minute + 1;
    }
    scripts[1]->Execute();
    EXPECT_FALSE(rangTwice->Evaluate());
    scripts[1]->Execute();
    EXPECT_TRUE(rangTwice->Evaluate());
    counters->OnDeactivate();
}

// the gate's cut-scene: the opening names the cast and cuts to the gate's camera; Tobin turns to
// the gate until 3 seconds, Mara is heard until 5, the picture darkens until 6, when the
// camera's path ends; the fade back in and the story's end wait for the scene's end, off the
// time line
TEST_F(SampleScriptsTest, TheGatesCutsceneIsLaidOutOnTheCutsceneClock)
{
    zArray<zString> names;
    names.Append("GateOpens");
    zArray<Ptr<Actions::Action>> actions = this->scripts->LoadActionScripts(names);
    ASSERT_EQ(1, actions.Size());
    Ptr<Actions::TimedSequenceAction> timed = Actions::TimedSequenceAction::Create();
    timed->AppendActions(actions[0]);
    const zArray<Actions::TimedSequenceAction::TimedSequenceActionEntry>& entries = timed->GetEntries();
    ASSERT_EQ(6, entries.Size());
    const double ends[] = {5.5, 12.5, 21.0, 22.0};
    for (int i = 1; i <= 4; i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(1, entries[i].tracks.Size());
        EXPECT_EQ(ends[i - 1], entries[i].endTime);
    }
    const zArray<Ptr<Actions::Action>>& after = timed->GetExecuteAfterActions();
    ASSERT_EQ(2, after.Size());
    EXPECT_STREQ("Actions::DoFadeIn", after[0]->GetRtti()->GetName().Get());
    ASSERT_TRUE(after[1]->IsA(Actions::RunActionScript::RTTI));
    EXPECT_STREQ("TheStoryEnds", static_cast<Actions::RunActionScript*>(after[1].get())->GetScript().Get());
}

TEST_F(SampleScriptsTest, TheMoviesTableHoldsTheLogoMovie)
{
    Ptr<Managers::VekCutsceneManager> cutscenes = Managers::VekCutsceneManager::Create();
    cutscenes->OnLoad();
    ASSERT_EQ(1, cutscenes->GetCutScenes().Size());
    EXPECT_STREQ("logo", cutscenes->GetCutScenes()[0].id.Get());
    EXPECT_STREQ("quorrel.mpg", cutscenes->GetCutScenes()[0].name.Get());
    EXPECT_TRUE(zFileServer2::Instance()->FileExists(BRINHOLT_DATA_DIR "/export/movies/quorrel.mpg"));
}
}
