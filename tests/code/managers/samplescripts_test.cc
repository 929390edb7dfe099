// The sample world's behaviour scripts, read from the built data folder: the chapter's walk of
// Tobin to the table, Mara's turn towards him, the ring of the cottage bell, the bell's clock and
// the condition scripts that ask it and count the rings, the gate's cut-scene and the story's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/actionlist.h"
#include "actions/cutscene/timedsequenceaction.h"
#include "actions/script/runactionscript.h"
#include "actions/sequenceaction.h"
#include "actions/story/printofftext.h"
#include "db2/reader.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/story/vekoffmanager.h"
#include "ui/story/vekoffui.h"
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

// One row of a narrator's or a combination's table: the line, its cue and its delay.
struct Line
{
    zString text;
    zString cue;
    double delay = 0.0;
};

Line ReadLine(const char* table, const zString& id, const Attr::StringAttributeDefinition& text,
              const Attr::StringAttributeDefinition& cue, const Attr::StringAttributeDefinition& delay)
{
    Line line;
    Ptr<Db2::Reader> reader = Db2::Reader::Create();
    reader->SetTableName(table);
    reader->AddFilterAttribute(Attr::Attribute(Attr::Id, id));
    EXPECT_TRUE(reader->Open() && (reader->GetNumRows() == 1)) << table << " " << id.Get();
    if (reader->GetNumRows() == 1)
    {
        reader->SetToRow(0);
        line.text = reader->GetString(text);
        line.cue = reader->GetString(cue);
        line.delay = reader->GetString(delay).AsFloat();
    }
    reader->Close();
    return line;
}

// The gate's cut-scene on the cutscene clock: the opening names the cast and cuts to the gate's
// camera while the combination's line ("The oiled key turns, ...") stands; Tobin turns to the gate
// in the first block, and each later block prints the next line, Tobin's thought, then Mara's
// call; the picture darkens in the last one, and the scene ends black. Every line stays as the
// off-voice window keeps it (its reading time, a delayed speech's delay first) before the next
// comes, by the window's own rule: a line made longer, or the rule changed, shows here. The fade
// back in and the story's end wait for the scene's end, off the time line.
TEST_F(SampleScriptsTest, TheGatesCutsceneGivesEachLineItsTimeOnTheScreenBeforeTheNext)
{
    zArray<zString> names;
    names.Append("GateOpens");
    zArray<Ptr<Actions::Action>> actions = this->scripts->LoadActionScripts(names);
    ASSERT_EQ(1, actions.Size());
    Ptr<Actions::TimedSequenceAction> timed = Actions::TimedSequenceAction::Create();
    timed->AppendActions(actions[0]);
    const zArray<Actions::TimedSequenceAction::TimedSequenceActionEntry>& entries = timed->GetEntries();
    // the opening, four timed blocks, and the empty one after the last mark
    ASSERT_EQ(6, entries.Size());
    std::vector<std::string> printed;
    std::vector<Line> lines = {ReadLine("_Template_CombineTexts", "openTheGate", Attr::CombineText,
                                        Attr::CombineSoundId, Attr::CombineSoundDelay)};
    std::string fadedIn;
    for (int i = 1; i <= 4; i++)
    {
        ASSERT_EQ(1, entries[i].tracks.Size()) << "block " << i;
        ASSERT_TRUE(entries[i].tracks[0]->IsA(Actions::SequenceAction::RTTI));
        const zArray<Ptr<Actions::Action>>& steps =
            static_cast<const Actions::SequenceAction*>(entries[i].tracks[0].get())->GetActions();
        for (int k = 0; k < steps.Size(); k++)
        {
            Actions::Action* action = steps[k].get();
            if (action->IsA(Actions::PrintOffText::RTTI))
            {
                const zString id = static_cast<Actions::PrintOffText*>(action)->GetTextId();
                printed.push_back(id.Get());
                lines.push_back(ReadLine("_Template_Offtext", id, Attr::Offtext, Attr::SoundID, Attr::SoundDelay));
            }
            fadedIn += (action->GetRtti()->GetName() == "Actions::DoFadeOut") ? std::to_string(i) : "";
        }
    }
    EXPECT_EQ((std::vector<std::string>{"off_gate_done", "gateOpensMara"}), printed) << "blocks 2 and 3";
    EXPECT_EQ("4", fadedIn) << "the picture darkens in the last block";
    // line i stands from the start of block i + 1 (the combination's from the scene's start) to
    // the end of that block, when the next line or the fade comes
    for (size_t i = 0; i < lines.size(); i++)
    {
        SCOPED_TRACE(lines[i].text.Get());
        const double from = (0 == i) ? 0.0 : entries[int(i)].endTime;
        const double to = entries[int(i) + 1].endTime;
        EXPECT_GE(to - from, UI::VekOffUI::ShownSeconds(lines[i].text, lines[i].cue, lines[i].delay))
            << "on the screen, read, before the next";
        EXPECT_LT(to - from, UI::VekOffUI::ShownSeconds(lines[i].text, lines[i].cue, lines[i].delay) + 1.5)
            << "and the scene does not stand still long after it";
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
