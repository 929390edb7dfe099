// The quest log ("gui/questlog" of the built data folder, on an off-screen window of 1024 x 768)
// over a generated story of 2,000 tasks: 100 unlocked quests of one task and 19 sub-tasks each,
// the sub-tasks in every state the log colours.
//
// Filling: the log opened anew, its tree of 2,000 entries made from the lister's template.
// Refreshing: the tree rebuilt over the entries it has (what every filter change and opening
// within a game costs). Filtering: the filter switched to Closed (every quest hidden) and back to
// Unlocked, each applied in the log's next frame. Drawing: a frame of the UI with the open log.
// The reference is walking the same 2,000 tasks as the refresh reads them (a task's name, title
// and state), without a window: the refresh's ratio to it is what the tree costs over the story.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "db2/server.h"
#include "managers/questmanager.h"
#include "story/task.h"
#include "support/benchdatabase.h"
#include "support/ratiomain.h"
#include "support/storytables.h"
#include "pelluvia/ui/uiscreen.h"
#include "ui/story/vekquestlogwindow.h"
#include "ui/vekquestlogui.h"
#include "util/zguid.h"

namespace
{
constexpr int NumQuests = 100;
constexpr int TasksPerQuest = 20;   // the quest and its sub-tasks

// the sub-tasks' states in turn: every colour of the log
const char* const SubTaskStates[] = {"unlocked", "closed", "failed", "locked"};

std::string GuidBytes(int n)
{
    return benchsupport::NumberedGuid(char(0x51), 1, n);
}

// writes the story's tables into a new database file
void Generate(const std::string& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    const std::string schema =
        benchsupport::StoryTaskTables() + ";CREATE INDEX t_parent ON _Story_Tasks (TaskParentGuid);BEGIN;";
    sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* task = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO _Story_Tasks VALUES (?, ?, ?, ?, 'What is open', 'What is done', 'What failed', "
                       "'', NULL, NULL, NULL, NULL, ?)",
                       -1, &task, nullptr);
    for (int q = 0; q < NumQuests; q++)
    {
        for (int t = 0; t < TasksPerQuest; t++)
        {
            const int n = q * TasksPerQuest + t;
            const std::string id = "task" + std::to_string(n);
            const std::string title = (0 == t) ? "Quest " + std::to_string(q) : "Task " + std::to_string(n);
            benchsupport::BindBytes(task, 1, GuidBytes(n));
            sqlite3_bind_text(task, 2, id.c_str(), -1, SQLITE_TRANSIENT);
            if (0 == t)
            {
                sqlite3_bind_null(task, 3);
            }
            else
            {
                benchsupport::BindBytes(task, 3, GuidBytes(q * TasksPerQuest));
            }
            sqlite3_bind_text(task, 4, title.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(task, 5, (0 == t) ? "unlocked" : SubTaskStates[t % 4], -1, SQLITE_STATIC);
            sqlite3_step(task);
            sqlite3_reset(task);
        }
    }
    sqlite3_finalize(task);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

struct QuestLogWorld
{
    QuestLogWorld() : screen("questlog")
    {
        zFileServer2::Instance()->SetAssign("gfxlib", BRINHOLT_DATA_DIR "/export/gfxlib/");
        const std::string path = this->screen.folder + "/quests.db4";
        Generate(path);
        this->dbServer = Db2::Server::Create();
        this->dbServer->OpenDatabase(path.c_str());
        this->quests = Managers::QuestManager::Create();
        this->questLog = UI::VekQuestLogUI::Create();
        this->quests->SetQuestLogUserInterface(this->questLog);
        this->quests->OnActivate();
        this->window = this->questLog->GetWindow();
    }

    // the log open, its tree made
    void Open()
    {
        if (!this->questLog->IsOpen())
        {
            this->questLog->Open();
        }
    }
    // the log closed, its window gone in its next frame
    void Close()
    {
        if (this->questLog->IsOpen())
        {
            this->questLog->Close();
            this->window->OnFrame();
        }
    }

    benchsupport::UiScreen screen;
    Ptr<Db2::Server> dbServer;
    Ptr<Managers::QuestManager> quests;
    Ptr<UI::VekQuestLogUI> questLog;
    UI::VekQuestLogWindow* window = nullptr;
};

QuestLogWorld& World()
{
    static QuestLogWorld* world = new QuestLogWorld;
    return *world;
}

// the tasks below the quests, counted; the same reads as the log's tree: the name from the GUID,
// the title as shown, the state
int Walk(Story::Task* task)
{
    int count = 1;
    zString name = task->GetGuid().AsString();
    zString title = task->GetTitle();
    title.Utf8ToAnsi();
    benchmark::DoNotOptimize(name);
    benchmark::DoNotOptimize(title);
    benchmark::DoNotOptimize(UI::VekQuestLogWindow::StateColor(task->GetState()));
    const zArray<Ptr<Story::Task>>& subTasks = task->GetSubTasks();
    for (int i = 0; i < subTasks.Size(); i++)
    {
        count += Walk(subTasks[i]);
    }
    return count;
}

void BM_WalkThe2000Tasks(benchmark::State& state)
{
    QuestLogWorld& world = World();
    int count = 0;
    for (auto _ : state)
    {
        count = 0;
        const zArray<Ptr<Story::Task>> quests = world.quests->GetQuests();
        for (int i = 0; i < quests.Size(); i++)
        {
            count += Walk(quests[i]);
        }
    }
    state.counters["tasks"] = count;
}
BENCHMARK(BM_WalkThe2000Tasks)->Unit(benchmark::kMicrosecond);

void BM_QuestLogFillsItsTreeOf2000Tasks(benchmark::State& state)
{
    QuestLogWorld& world = World();
    for (auto _ : state)
    {
        state.PauseTiming();
        world.Close();
        state.ResumeTiming();
        world.Open();
    }
    state.counters["tasks"] = NumQuests * TasksPerQuest;
}
BENCHMARK(BM_QuestLogFillsItsTreeOf2000Tasks)->Unit(benchmark::kMillisecond);

void BM_QuestLogRefreshes2000Tasks(benchmark::State& state)
{
    QuestLogWorld& world = World();
    world.Open();
    for (auto _ : state)
    {
        world.window->RefreshTaskList();
    }
}
BENCHMARK(BM_QuestLogRefreshes2000Tasks)->Unit(benchmark::kMicrosecond);

void BM_QuestLogFiltersToClosedAndBack(benchmark::State& state)
{
    QuestLogWorld& world = World();
    world.Open();
    for (auto _ : state)
    {
        world.window->SetFilterState(Story::Task::Closed);
        world.window->OnFrame();
        world.window->SetFilterState(Story::Task::Unlocked);
        world.window->OnFrame();
    }
}
BENCHMARK(BM_QuestLogFiltersToClosedAndBack)->Unit(benchmark::kMicrosecond);

// a frame of the UI with the log open (1) or closed (0)
void BM_FrameWithTheQuestLog(benchmark::State& state)
{
    QuestLogWorld& world = World();
    if (state.range(0))
    {
        world.Open();
    }
    else
    {
        world.Close();
    }
    for (auto _ : state)
    {
        world.screen.Frame();
    }
}
BENCHMARK(BM_FrameWithTheQuestLog)->ArgName("open")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}

BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS({"quest log refresh / walking the tasks", "BM_QuestLogRefreshes2000Tasks",
                                     "BM_WalkThe2000Tasks", benchratio::Slower, 20.0})
