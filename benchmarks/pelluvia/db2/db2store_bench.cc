// The database layer against SQLite called directly, on a table of 100,000 rows: one commit
// of every row, a query that selects one row in a hundred, and a read of every row into
// memory; and a save game (copy beside the target, sync, rename) against the "cp" command
// copying the same file. The layer's figures are compared in CPU time (one thread, the
// machine may be busy); the save is compared in real time, since its cost is the waiting
// for the disk and "cp" runs in a process of its own.
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "attr/frameworkattributes.h"
#include "db2/column.h"
#include "db2/dataset.h"
#include "db2/factory.h"
#include "db2/filterset.h"
#include "db2/server.h"
#include "db2/sqlite3database.h"
#include "db2/table.h"
#include "db2/valuetable.h"
#include "file/zfileserver2.h"
#include "kernel/zkernelserver.h"
#include "loader/userprofile.h"
#include "platform/sys/sysfolders.h"

extern char** environ;

namespace
{
constexpr int NumRows = 100000;
constexpr int NamesEvery = 100;   // the filtered query selects one row in this many

// the kernel (for the file server) and the database server, made once
struct Setup
{
    Setup()
    {
        this->kernel = new zKernelServer;
        this->folder = platform::GetUserFolder(platform::UserFolder::State) + "/brinholt-bench";
        zFileServer2::Instance()->SetAssign("bench", this->folder.c_str());
        zFileServer2::Instance()->SetAssign("user", (this->folder + "/user").c_str());
        zFileServer2::Instance()->MakePath("bench:");
        this->server = Db2::Server::Create();
    }
    zKernelServer* kernel;
    std::string folder;
    Ptr<Db2::Server> server;
};

Setup& Env()
{
    static Setup* setup = new Setup;
    return *setup;
}

std::string NameOf(int row)
{
    return "entity " + std::to_string(row % NamesEvery);
}

// a new empty file with the table T (AnimIndex key, Name, Time), opened through the layer
Ptr<Db2::Sqlite3Database> OpenFresh(const char* file)
{
    Env();
    zString path("bench:");
    path.Append(file);
    zFileServer2::Instance()->DeleteFile(path);
    Ptr<Db2::Sqlite3Database> db = Db2::Sqlite3Database::Create();
    db->SetFilename(path);
    db->SetAccessMode(Db2::Database::ReadWriteCreate);
    db->Open();
    return db;
}

Ptr<Db2::Table> CreateTable(Db2::Database* db)
{
    Ptr<Db2::Table> table = Db2::Factory::Instance()->CreateTable();
    table->SetName("T");
    table->AddColumn(Db2::Column(Attr::AnimIndex, Db2::Column::Primary));
    table->AddColumn(Db2::Column(Attr::Name, Db2::Column::Indexed));
    table->AddColumn(Db2::Column(Attr::Time, Db2::Column::Default));
    db->AddTable(table);
    return table;
}

Ptr<Db2::ValueTable> Rows()
{
    Ptr<Db2::ValueTable> values = Db2::ValueTable::Create();
    values->AddColumn(Attr::AnimIndex, false);
    values->AddColumn(Attr::Name, false);
    values->AddColumn(Attr::Time, false);
    for (int row = 0; row < NumRows; row++)
    {
        values->AddRow();
        values->SetInt(0, row, row);
        values->SetString(1, row, NameOf(row).c_str());
        values->SetFloat(2, row, row * 0.5f);
    }
    return values;
}

// the database file "bench:read.db4" holding NumRows rows, written once
const char* ReadFile()
{
    static bool written = false;
    if (!written)
    {
        Ptr<Db2::Sqlite3Database> db = OpenFresh("read.db4");
        Ptr<Db2::Table> table = CreateTable(db);
        Ptr<Db2::ValueTable> values = Rows();
        table->SetValueTable(values);
        table->CommitChanges(true, true);
        table->ReleaseValueTable();
        table = 0;
        db->Close();
        written = true;
    }
    return "bench:read.db4";
}

//------------------------------------------------------------------------------
void BM_Db2Commit100k(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        Ptr<Db2::Sqlite3Database> db = OpenFresh("commit.db4");
        Ptr<Db2::Table> table = CreateTable(db);
        Ptr<Db2::ValueTable> values = Rows();
        state.ResumeTiming();
        table->SetValueTable(values);
        table->CommitChanges(true, true);
        table->ReleaseValueTable();
        state.PauseTiming();
        table = 0;
        db->Close();
        state.ResumeTiming();
    }
}

void BM_RawCommit100k(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        Ptr<Db2::Sqlite3Database> db = OpenFresh("commit.db4");
        CreateTable(db);
        // the same rows, held as plain values
        std::vector<std::string> names;
        for (int row = 0; row < NumRows; row++)
        {
            names.push_back(NameOf(row));
        }
        sqlite3* handle = db->GetSqliteHandle();
        state.ResumeTiming();
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(handle, "INSERT INTO T (\"AnimIndex\",\"Name\",\"Time\") VALUES (?,?,?)", -1, &insert, nullptr);
        sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
        for (int row = 0; row < NumRows; row++)
        {
            sqlite3_bind_int(insert, 1, row);
            sqlite3_bind_text(insert, 2, names[row].c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 3, row * 0.5f);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(insert);
        state.PauseTiming();
        db->Close();
        state.ResumeTiming();
    }
}

// the layer's table of the read file, opened as the server opens a game
struct ReadDb
{
    ReadDb()
    {
        Env();
        this->db = Db2::Sqlite3Database::Create();
        this->db->SetFilename(ReadFile());
        this->db->SetAccessMode(Db2::Database::ReadWriteExisting);
        this->db->Open();
    }
    ~ReadDb() { this->db->Close(); }
    Ptr<Db2::Sqlite3Database> db;
};

// the rows of one name (filtered) or every row, through a dataset
void BM_Db2Query(benchmark::State& state, bool filtered)
{
    ReadDb read;
    Db2::Table* table = read.db->GetTable("T");
    for (auto _ : state)
    {
        Ptr<Db2::Dataset> dataset = table->CreateDataset();
        dataset->AddAllTableColumns();
        if (filtered)
        {
            dataset->GetFilter()->AddEqualCheck(Attr::Attribute(Attr::Name, NameOf(7).c_str()));
        }
        dataset->PerformQuery(false);
        benchmark::DoNotOptimize(dataset->GetValueTable()->GetNumRows());
    }
}

struct RawRow
{
    int index;
    std::string name;
    float time;
};

// the rows a statement selects, read into plain values
void RawRead(sqlite3* handle, const char* sql, const char* name, std::vector<RawRow>& rows)
{
    rows.clear();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
    if (name)
    {
        sqlite3_bind_text(stmt, 1, name, -1, SQLITE_TRANSIENT);
    }
    while (sqlite3_step(stmt) == SQLITE_ROW)
    {
        rows.push_back(RawRow{sqlite3_column_int(stmt, 0), reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                              float(sqlite3_column_double(stmt, 2))});
    }
    sqlite3_finalize(stmt);
}

void BM_RawQuery(benchmark::State& state, bool filtered)
{
    ReadDb read;
    std::vector<RawRow> rows;
    std::string name = NameOf(7);
    for (auto _ : state)
    {
        RawRead(read.db->GetSqliteHandle(),
                filtered ? "SELECT \"AnimIndex\",\"Name\",\"Time\" FROM T WHERE Name==?"
                         : "SELECT \"AnimIndex\",\"Name\",\"Time\" FROM T",
                filtered ? name.c_str() : nullptr, rows);
        benchmark::DoNotOptimize(rows.size());
    }
}

//------------------------------------------------------------------------------
// a profile whose current game is the read file (some megabytes)
Loader::UserProfile* SaveProfile()
{
    static Ptr<Loader::UserProfile> profile;
    if (!profile.isvalid())
    {
        Env();
        Loader::UserProfile::SetApplicationNames("Bench", "Db2");
        profile = Loader::UserProfile::Create();
        profile->SetName("bench");
        zFileServer2::Instance()->MakePath(profile->GetProfileDirectory());
        Db2::Server::ReplaceFileWithCopy(ReadFile(), profile->GetDatabasePath());
    }
    return profile;
}

void BM_SaveGame(benchmark::State& state)
{
    Loader::UserProfile* profile = SaveProfile();
    for (auto _ : state)
    {
        bool saved = Db2::Server::Instance()->SaveGame(profile, "slot");
        benchmark::DoNotOptimize(saved);
    }
    state.SetBytesProcessed(state.iterations() * zFileServer2::Instance()->GetFileSize(profile->GetDatabasePath()));
}

void BM_CpCommand(benchmark::State& state)
{
    Loader::UserProfile* profile = SaveProfile();
    zFileServer2* fileServer = zFileServer2::Instance();
    fileServer->MakePath(profile->GetSaveGameDirectory());
    std::string from = fileServer->ManglePath(profile->GetDatabasePath()).Get();
    std::string to = fileServer->ManglePath(profile->GetSaveGamePath("cp slot")).Get();
    for (auto _ : state)
    {
        char* argv[] = {const_cast<char*>("cp"), const_cast<char*>(from.c_str()), const_cast<char*>(to.c_str()), nullptr};
        pid_t pid = 0;
        posix_spawnp(&pid, "cp", nullptr, nullptr, argv, environ);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    state.SetBytesProcessed(state.iterations() * fileServer->GetFileSize(profile->GetDatabasePath()));
}

BENCHMARK(BM_Db2Commit100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawCommit100k)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Db2Query, Filtered, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RawQuery, Filtered, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Db2Query, FullRead, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RawQuery, FullRead, false)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CpCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

// keeps the CPU and the real time of each benchmark, for the ratios printed after the run
class Reporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // the median of repetitions when there are some, else the single run
        for (const Run& run : runs)
        {
            bool median = (run.run_type == Run::RT_Aggregate) && (run.aggregate_name == "median");
            bool single = (run.run_type == Run::RT_Iteration) && !run.error_occurred && (run.repetitions <= 1);
            if (median || single)
            {
                this->cpu[run.run_name.str()] = run.GetAdjustedCPUTime();
                this->real[run.run_name.str()] = run.GetAdjustedRealTime();
            }
        }
        benchmark::ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> cpu;
    std::map<std::string, double> real;
};

// subject time / reference time; a goal of 0 prints the ratio alone
void PrintRatio(const char* label, const std::map<std::string, double>& times, const char* subject,
                const char* reference, double goal)
{
    auto s = times.find(subject);
    auto r = times.find(reference);
    if (s == times.end() || r == times.end() || r->second <= 0.0)
    {
        std::printf("  %-44s not measured (filtered out)\n", label);
        return;
    }
    double ratio = s->second / r->second;
    if (goal > 0.0)
    {
        std::printf("  %-44s %6.2fx  (goal at most %.2fx: %s)\n", label, ratio, goal, ratio <= goal ? "met" : "NOT met");
    }
    else
    {
        std::printf("  %-44s %6.2fx\n", label, ratio);
    }
}
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios:\n");
    PrintRatio("commit of 100,000 rows, Db2 / SQLite (CPU)", reporter.cpu, "BM_Db2Commit100k", "BM_RawCommit100k", 0.0);
    PrintRatio("filtered query, Db2 / SQLite (CPU)", reporter.cpu, "BM_Db2Query/Filtered", "BM_RawQuery/Filtered", 0.0);
    PrintRatio("full read, Db2 / SQLite (CPU)", reporter.cpu, "BM_Db2Query/FullRead", "BM_RawQuery/FullRead", 0.0);
    PrintRatio("save game / cp (real time)", reporter.real, "BM_SaveGame/real_time", "BM_CpCommand/real_time", 1.5);
    benchmark::Shutdown();
    return 0;
}
