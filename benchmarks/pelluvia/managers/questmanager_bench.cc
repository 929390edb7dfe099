// The quest manager on a generated world of 2,000 tasks: 100 quests of one task and 19
// sub-tasks each. Ten quests are unlocked with all their sub-tasks (200 unlocked tasks), the
// other 90 locked (their sub-tasks are not read until they unlock). Every task has one open
// and one close condition (an atom that answers false) and one open and one close action.
//
// Activation: reading the 100 quest rows and the 10 unlocked subtrees (their rows, close
// conditions and actions; the locked quests' open conditions) and validating every quest.
// Frame: asking the 200 unlocked tasks' close conditions and the 90 locked quests' open
// conditions, with nothing changing.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "db2/server.h"
#include "managers/questmanager.h"
#include "story/action.h"
#include "story/condition.h"
#include "support/benchdatabase.h"
#include "support/storytables.h"
#include "ui/questloguserinterface.h"

namespace Bench
{
// a condition that is never met, asked without an entity
class NeverCondition : public Conditions::Condition
{
    FOUNDATION_DECLARE_CLASS(NeverCondition);

public:
    bool Evaluate() override
    {
        return false;
    }
};

// an action that only counts
class CountAction : public Actions::Action
{
    FOUNDATION_DECLARE_CLASS(CountAction);

public:
    void Execute() override
    {
        count++;
    }
    static long count;
};
long CountAction::count = 0;

class ClosedQuestLog : public UI::QuestLogUserInterface
{
    FOUNDATION_DECLARE_CLASS(ClosedQuestLog);

public:
    bool IsOpen() override
    {
        return false;
    }
};
}

FOUNDATION_IMPLEMENT_CLASS(Bench::NeverCondition, "Conditions::BenchNever", Conditions::Condition);
FOUNDATION_REGISTER_CLASS(Bench::NeverCondition);
FOUNDATION_IMPLEMENT_CLASS(Bench::CountAction, "Actions::BenchCount", Actions::Action);
FOUNDATION_REGISTER_CLASS(Bench::CountAction);
FOUNDATION_IMPLEMENT_CLASS(Bench::ClosedQuestLog, "Bench::ClosedQuestLog", UI::QuestLogUserInterface);

namespace
{
constexpr int NumQuests = 100;
constexpr int TasksPerQuest = 20;   // the quest and its sub-tasks
constexpr int UnlockedQuests = 10;

// a numbered GUID; kinds keep tasks, blocks and nodes apart
std::string GuidBytes(int kind, int n)
{
    return benchsupport::NumberedGuid(char(0x42), kind, n);
}

struct World
{
    World() :
        file("quests", "quests.db4"),
        path(file.path)
    {
        this->Generate();
        this->dbServer = Db2::Server::Create();
        this->dbServer->OpenDatabase(this->path.c_str());
    }

    void Generate()
    {
        sqlite3* db = nullptr;
        sqlite3_open(this->path.c_str(), &db);
        const std::string schema =
            benchsupport::StoryTaskTables() +
            ";CREATE INDEX t_parent ON _Story_Tasks (TaskParentGuid);"
            "CREATE INDEX oa ON _Story_TaskOpenActions (TaskGUID);CREATE INDEX ca ON _Story_TaskCloseActions (TaskGUID);"
            "CREATE INDEX oc ON _Story_TaskOpenConditions (ConditionBlockGUID);"
            "CREATE INDEX cc ON _Story_TaskCloseConditions (ConditionBlockGUID);BEGIN;";
        sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr);

        sqlite3_stmt* task = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO _Story_Tasks VALUES (?, ?, ?, ?, 'open', 'closed', 'failed', '', ?, ?, ?, ?, ?)",
                           -1, &task, nullptr);
        sqlite3_stmt* cond[2] = {nullptr, nullptr};
        sqlite3_prepare_v2(db, "INSERT INTO _Story_TaskOpenConditions VALUES (?, ?, 'Atom', 'BenchNever')", -1, &cond[0],
                           nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO _Story_TaskCloseConditions VALUES (?, ?, 'Atom', 'BenchNever')", -1,
                           &cond[1], nullptr);
        sqlite3_stmt* act[2] = {nullptr, nullptr};
        sqlite3_prepare_v2(db, "INSERT INTO _Story_TaskOpenActions VALUES (?, 'BenchCount')", -1, &act[0], nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO _Story_TaskCloseActions VALUES (?, 'BenchCount')", -1, &act[1], nullptr);
        auto blob = benchsupport::BindBytes;
        for (int q = 0; q < NumQuests; q++)
        {
            const bool unlocked = q < UnlockedQuests;
            for (int t = 0; t < TasksPerQuest; t++)
            {
                const int n = q * TasksPerQuest + t;
                const std::string guid = GuidBytes(1, n);
                const std::string id = "task" + std::to_string(n);
                blob(task, 1, guid);
                sqlite3_bind_text(task, 2, id.c_str(), -1, SQLITE_TRANSIENT);
                if (0 == t)
                {
                    sqlite3_bind_null(task, 3);
                }
                else
                {
                    blob(task, 3, GuidBytes(1, q * TasksPerQuest));
                }
                sqlite3_bind_text(task, 4, id.c_str(), -1, SQLITE_TRANSIENT);
                blob(task, 5, GuidBytes(2, n));
                blob(task, 6, GuidBytes(3, n));
                blob(task, 7, GuidBytes(4, n));
                blob(task, 8, GuidBytes(5, n));
                sqlite3_bind_text(task, 9, unlocked ? "unlocked" : "locked", -1, SQLITE_STATIC);
                sqlite3_step(task);
                sqlite3_reset(task);
                for (int k = 0; k < 2; k++)
                {
                    blob(cond[k], 1, GuidBytes(2 + k, n));
                    blob(cond[k], 2, GuidBytes(4 + k, n));
                    sqlite3_step(cond[k]);
                    sqlite3_reset(cond[k]);
                    blob(act[k], 1, guid);
                    sqlite3_step(act[k]);
                    sqlite3_reset(act[k]);
                }
            }
        }
        for (sqlite3_stmt* stmt : {task, cond[0], cond[1], act[0], act[1]})
        {
            sqlite3_finalize(stmt);
        }
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    benchsupport::BenchDatabase file;
    std::string path;
    Ptr<Db2::Server> dbServer;
};

World& Env()
{
    static World* world = new World;
    return *world;
}

void BM_QuestManager_Activate2000Tasks(benchmark::State& state)
{
    Env();
    Ptr<Managers::QuestManager> manager = Managers::QuestManager::Create();
    for (auto _ : state)
    {
        manager->OnActivate();
        state.PauseTiming();
        benchmark::DoNotOptimize(manager->GetQuests().Size());
        manager->OnDeactivate();
        state.ResumeTiming();
    }
    state.counters["tasks"] = NumQuests * TasksPerQuest;
}
BENCHMARK(BM_QuestManager_Activate2000Tasks)->Unit(benchmark::kMillisecond);

void BM_QuestManager_FrameWith200UnlockedTasks(benchmark::State& state)
{
    Env();
    Ptr<Managers::QuestManager> manager = Managers::QuestManager::Create();
    manager->SetQuestLogUserInterface(Bench::ClosedQuestLog::Create());
    manager->OnActivate();
    manager->OnFrame();
    for (auto _ : state)
    {
        manager->OnFrame();
    }
    if (0 != Bench::CountAction::count)
    {
        state.SkipWithError("an action ran");
    }
    state.counters["unlocked"] = UnlockedQuests * TasksPerQuest;
    manager->OnDeactivate();
}
BENCHMARK(BM_QuestManager_FrameWith200UnlockedTasks)->Unit(benchmark::kMicrosecond);
}
