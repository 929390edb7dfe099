// IsTaskLocked asked once a frame about the last task of a quest of 2,000 tasks (the walk's
// worst case: every task before it is passed, with its own child list), against the same
// question put to a map from task id to state: what naming tasks by id in a tree costs over
// the least a lookup can do.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <unordered_map>

#include "conditions/quest/istasklocked.h"
#include "db2/server.h"
#include "managers/questmanager.h"
#include "support/benchdatabase.h"
#include "support/ratiomain.h"
#include "support/storytables.h"
#include "ui/questloguserinterface.h"

namespace
{
// Both benchmarks take their size and the id they ask for from this, so each looks for "task1999"
// among ids that count from "task0". The label at the end of the file spells the number out and
// has to be changed with it.
constexpr int NumTasks = 2000;

class ClosedQuestLog : public UI::QuestLogUserInterface
{
public:
    bool IsOpen() override
    {
        return false;
    }
};

std::string TaskId(int n)
{
    return "task" + std::to_string(n);
}

// one Unlocked quest whose 2,000 tasks are Locked, without conditions or actions
struct World
{
    World() :
        file("questconditions", "questconditions.db4")
    {
        sqlite3* db = nullptr;
        sqlite3_open(this->file.path.c_str(), &db);
        // The text ends in BEGIN, so the 2,001 inserts below share one transaction until the
        // COMMIT; without it SQLite would commit each row on its own and the setup would crawl.
        const std::string schema =
            benchsupport::StoryTaskTables() + ";CREATE INDEX t_parent ON _Story_Tasks (TaskParentGuid);BEGIN;";
        sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr);
        sqlite3_stmt* task = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO _Story_Tasks VALUES (?, ?, ?, ?, '', '', '', '', NULL, NULL, NULL, NULL, ?)", -1,
                           &task, nullptr);
        const std::string quest = benchsupport::NumberedGuid(char(0x51), 1, 0);
        // Row 0 is the quest, with a NULL parent; row n is task n - 1 with the quest's GUID as
        // parent, so row 2000 is "task1999".
        for (int n = 0; n <= NumTasks; n++)
        {
            const std::string id = (0 == n) ? std::string("Quest") : TaskId(n - 1);
            benchsupport::BindBytes(task, 1, benchsupport::NumberedGuid(char(0x51), 1, n));
            // SQLITE_TRANSIENT has SQLite copy the text, since id dies with each pass; the state
            // below is a literal and needs no copy.
            sqlite3_bind_text(task, 2, id.c_str(), -1, SQLITE_TRANSIENT);
            if (0 == n)
            {
                sqlite3_bind_null(task, 3);
            }
            else
            {
                benchsupport::BindBytes(task, 3, quest);
            }
            sqlite3_bind_text(task, 4, id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(task, 5, (0 == n) ? "unlocked" : "locked", -1, SQLITE_STATIC);
            sqlite3_step(task);
            sqlite3_reset(task);
        }
        // The statement has to be finalized before the close, which otherwise fails with
        // SQLITE_BUSY. Closing here also means the server opens a file whose rows are all
        // committed.
        sqlite3_finalize(task);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        this->dbServer = Db2::Server::Create();
        this->dbServer->OpenDatabase(this->file.path.c_str());
        this->manager = Managers::QuestManager::Create();
        this->manager->SetQuestLogUserInterface(new ClosedQuestLog);
        this->manager->OnActivate();
    }

    benchsupport::BenchDatabase file;
    Ptr<Db2::Server> dbServer;
    Ptr<Managers::QuestManager> manager;
};

// Built on the first call and never deleted, so the library can run a benchmark function several
// times without filling the database again.
World& Env()
{
    static World* world = new World;
    return *world;
}

void BM_IsTaskLocked_LastOf2000(benchmark::State& state)
{
    // Called only for its effect: the database and the quest manager are in place before the
    // condition is made.
    Env();
    // Parsed once outside the loop, so the timing covers Evaluate alone.
    const Ptr<Conditions::Condition> condition =
        Conditions::Condition::CreateConditionFromString(("IsTaskLocked quest=Quest task=" + TaskId(NumTasks - 1)).c_str());
    bool locked = false;
    for (auto _ : state)
    {
        locked = condition->Evaluate();
        benchmark::DoNotOptimize(locked);
    }
    // A setup that leaves the task unfound or in another state reports an error here instead of a
    // meaningless time.
    if (!locked)
    {
        state.SkipWithError("the task is not locked");
    }
}
BENCHMARK(BM_IsTaskLocked_LastOf2000)->Unit(benchmark::kMicrosecond);

void BM_StateMap_LastOf2000(benchmark::State& state)
{
    std::unordered_map<std::string, int> states;
    for (int n = 0; n < NumTasks; n++)
    {
        states[TaskId(n)] = 1;
    }
    // The key is made before the loop, so hashing and comparing it are timed but building it is
    // not.
    const std::string id = TaskId(NumTasks - 1);
    bool locked = false;
    for (auto _ : state)
    {
        auto it = states.find(id);
        locked = (it != states.end()) && (1 == it->second);
        benchmark::DoNotOptimize(locked);
    }
    if (!locked)
    {
        state.SkipWithError("the task is not locked");
    }
}
BENCHMARK(BM_StateMap_LastOf2000)->Unit(benchmark::kMicrosecond);
}

BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS({"IsTaskLocked on the last of 2,000 tasks vs a map from id to state",
                                     "BM_IsTaskLocked_LastOf2000", "BM_StateMap_LastOf2000", benchratio::Slower, 2000.0})
