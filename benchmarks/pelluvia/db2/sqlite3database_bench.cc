// What the safer default "synchronous" setting costs: commits of a world-database copy
// with the file synced at each commit (NORMAL) against never synced (OFF), for one
// large transaction and for many small ones, as a save or an autosave writes them.
#include <string>

#include <benchmark/benchmark.h>

#include "db2/sqlite3command.h"
#include "db2/sqlite3database.h"
#include "file/zfileserver2.h"
#include "kernel/zkernelserver.h"
#include "platform/sys/sysfolders.h"

namespace
{
// the file server lives in a kernel, made once for every benchmark
zKernelServer* Kernel()
{
    static zKernelServer* kernel = new zKernelServer;
    return kernel;
}

Ptr<Db2::Sqlite3Database> OpenFresh(bool synchronous)
{
    Kernel();
    std::string folder = platform::GetUserFolder(platform::UserFolder::State) + "/brinholt-bench";
    zFileServer2::Instance()->SetAssign("bench", folder.c_str());
    zFileServer2::Instance()->DeleteFile("bench:commit.db4");
    Ptr<Db2::Sqlite3Database> db = Db2::Sqlite3Database::Create();
    db->SetFilename("bench:commit.db4");
    db->SetAccessMode(Db2::Database::ReadWriteCreate);
    db->SetSynchronous(synchronous);
    db->Open();
    Ptr<Db2::Sqlite3Command> cmd = Db2::Sqlite3Command::Create();
    cmd->CompileAndExecute(db, "CREATE TABLE T (\"AnimIndex\" INTEGER, \"Name\" TEXT)", 0);
    return db;
}

// rowsPerCommit rows in each of commits transactions
void Commit(benchmark::State& state, bool synchronous, int commits, int rowsPerCommit)
{
    Ptr<Db2::Sqlite3Database> db = OpenFresh(synchronous);
    for (auto _ : state)
    {
        Ptr<Db2::Sqlite3Command> insert = Db2::Sqlite3Command::Create();
        insert->Compile(db, "INSERT INTO T VALUES (?,?)", 0);
        for (int c = 0; c < commits; c++)
        {
            db->BeginTransaction();
            for (int r = 0; r < rowsPerCommit; r++)
            {
                insert->BindInt(0, r);
                insert->BindString(1, "an entity name");
                insert->Execute();
            }
            db->EndTransaction();
        }
    }
    db->Close();
}

void BM_OneLargeCommitSyncNormal(benchmark::State& state) { Commit(state, true, 1, 10000); }
void BM_OneLargeCommitSyncOff(benchmark::State& state) { Commit(state, false, 1, 10000); }
void BM_SmallCommitsSyncNormal(benchmark::State& state) { Commit(state, true, 100, 10); }
void BM_SmallCommitsSyncOff(benchmark::State& state) { Commit(state, false, 100, 10); }
BENCHMARK(BM_OneLargeCommitSyncNormal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneLargeCommitSyncOff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallCommitsSyncNormal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallCommitsSyncOff)->Unit(benchmark::kMillisecond);
}
