// The dialog manager on a generated world of 200 dialogs of 30 takes each (6,000 takes): a start
// take, then a chain of takes, each with two answers, every third answer guarded by an atom; one
// action and one status row per take.
//
// Load: the take statuses, the 200 descriptions and the building of every dialog from the
// script-template manager's tables (read once, at activation). Open all Dialogs: the building
// alone, as the manager's load times it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "db2/server.h"
#include "managers/dialogmanager.h"
#include "managers/scripttemplatemanager.h"
#include "story/action.h"
#include "story/condition.h"
#include "story/dialog.h"
#include "support/benchdatabase.h"

namespace Bench
{
// a guard that never holds
class NeverGuard : public Conditions::Condition
{
    FOUNDATION_DECLARE_CLASS(NeverGuard);

public:
    bool Evaluate() override
    {
        return false;
    }
};

// an action that does nothing
class NoAction : public Actions::Action
{
    FOUNDATION_DECLARE_CLASS(NoAction);

public:
    void Execute() override
    {
    }
};
}

// The guard rows written by Generate store this name without its "Conditions::" prefix, and the
// action rows do the same with "Actions::BenchNoAction", so a rename here has to be matched in
// those INSERT statements.
FOUNDATION_IMPLEMENT_CLASS(Bench::NeverGuard, "Conditions::BenchNeverGuard", Conditions::Condition);
FOUNDATION_REGISTER_CLASS(Bench::NeverGuard);
FOUNDATION_IMPLEMENT_CLASS(Bench::NoAction, "Actions::BenchNoAction", Actions::Action);
FOUNDATION_REGISTER_CLASS(Bench::NoAction);

namespace
{
// The name of the load benchmark spells out both sizes, so it has to change along with them.
constexpr int NumDialogs = 200;
constexpr int TakesPerDialog = 30;

// a numbered GUID; kinds keep dialogs, takes and guards apart
std::string GuidBytes(int kind, int n)
{
    // Kind 1 numbers dialogs, kind 2 takes and kind 3 guards. The same kind and number must give
    // the same bytes each time, because the tables are joined only by these values.
    return benchsupport::NumberedGuid(char(0x44), kind, n);
}

// Holds the generated database and the managers reading it, shared by both benchmarks. The members
// are initialised in the order they are declared, so file has to stay ahead of path, which is
// copied from it.
struct World
{
    World() :
        file("dialogs", "dialogs.db4"),
        path(file.path)
    {
        // The file has to be complete, committed and closed before the server opens it and the
        // managers read from it.
        this->Generate();
        this->dbServer = Db2::Server::Create();
        this->dbServer->OpenDatabase(this->path.c_str());
        this->templates = Managers::ScriptTemplateManager::Create();
        this->manager = Managers::DialogManager::Create();
        this->manager->OnActivate();
    }

    void Generate()
    {
        sqlite3* db = nullptr;
        sqlite3_open(this->path.c_str(), &db);
        const char* schema =
            "CREATE TABLE '_Story_Dialogs' ( \"DialogGUID\" BLOB PRIMARY KEY ON CONFLICT REPLACE,\"DialogId\" TEXT,"
            "\"DialogName\" TEXT,\"DialogSpeaker\" TEXT,\"DialogGroup\" TEXT,\"DialogLocked\" INTEGER,"
            "\"DialogAsConversation\" INTEGER);"
            "CREATE TABLE '_Story_DialogTakeStatus' ( \"TakeGUID\" BLOB PRIMARY KEY ON CONFLICT REPLACE,"
            "\"TakeStatus\" INTEGER,\"DialogId\" TEXT,\"TakeId\" TEXT);"
            "CREATE TABLE '_Story_DialogTakes' ( \"DialogGUID\" BLOB,\"TakeGUID\" BLOB,\"TakeId\" TEXT,"
            "\"TakeType\" TEXT,\"TakeSpeaker\" TEXT,\"TakeEmote\" TEXT,\"TakeText\" TEXT,\"TakeShortText\" TEXT,"
            "\"TakeSound\" TEXT,\"TakeSoundActiv\" INTEGER,\"TakeTimeStamp\" INTEGER,\"ConditionRef\" BLOB,"
            "\"ConditionBlock\" BLOB);"
            "CREATE TABLE '_Story_DialogTakeChildMapping' ( \"TakeGUID\" BLOB,\"TakeChildId\" TEXT,"
            "\"TakeChildPosition\" INTEGER);"
            "CREATE TABLE '_Story_DialogActions' ( \"TakeGUID\" BLOB,\"ActionContent\" TEXT);"
            "CREATE TABLE '_Story_DialogConditions' ( \"ConditionBlockGUID\" BLOB,\"ConditionGUID\" BLOB,"
            "\"ConditionType\" TEXT,\"ConditionContent\" TEXT);BEGIN;";
        // The schema text ends in BEGIN, so all the inserts below share one transaction. Without
        // it SQLite would commit each of the many thousand rows on its own, and the set-up would
        // take far longer.
        sqlite3_exec(db, schema, nullptr, nullptr, nullptr);
        sqlite3_stmt* dialog = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO _Story_Dialogs VALUES (?, ?, 'Dialog', ?, 'Bench', 0, 0)", -1, &dialog,
                           nullptr);
        sqlite3_stmt* take = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO _Story_DialogTakes VALUES (?, ?, ?, ?, '', '', 'A line of text.', '', 'snd', 1, "
                           "0, ?, ?)",
                           -1, &take, nullptr);
        sqlite3_stmt* child = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO _Story_DialogTakeChildMapping VALUES (?, ?, ?)", -1, &child, nullptr);
        sqlite3_stmt* action = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO _Story_DialogActions VALUES (?, 'BenchNoAction')", -1, &action, nullptr);
        sqlite3_stmt* guard = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO _Story_DialogConditions VALUES (?, ?, 'Atom', 'BenchNeverGuard')", -1,
                           &guard, nullptr);
        sqlite3_stmt* status = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO _Story_DialogTakeStatus VALUES (?, 0, ?, ?)", -1, &status, nullptr);
        auto blob = benchsupport::BindBytes;
        auto text = [](sqlite3_stmt* stmt, int index, const std::string& s) {
            // SQLITE_TRANSIENT makes SQLite take its own copy of the text. Several callers pass a
            // temporary string that is gone before the statement is stepped.
            sqlite3_bind_text(stmt, index, s.c_str(), -1, SQLITE_TRANSIENT);
        };
        auto step = [](sqlite3_stmt* stmt) {
            sqlite3_step(stmt);
            // A reset readies the statement for its next row but keeps the bound values, so a
            // parameter that is not bound again carries over from the row before.
            sqlite3_reset(stmt);
        };
        for (int d = 0; d < NumDialogs; d++)
        {
            const std::string dialogId = "dialog" + std::to_string(d);
            blob(dialog, 1, GuidBytes(1, d));
            text(dialog, 2, dialogId);
            text(dialog, 3, "speaker" + std::to_string(d % 20));
            step(dialog);
            // take 0 starts; takes 1, 3, 5 ... are lines, each followed by the two answers after it
            for (int t = 0; t < TakesPerDialog; t++)
            {
                // Numbers the takes across the whole world, so that their GUIDs never collide:
                // take 5 of dialog 2 gets 2 * 30 + 5 = 65, and the last take gets 5999. The take
                // ids, by contrast, repeat in every dialog.
                const int n = d * TakesPerDialog + t;
                const std::string takeId = "take" + std::to_string(t);
                // Even numbers above zero are answers, so a dialog has one start take, 14 answers
                // (2 to 28) and 15 lines (1 to 29).
                const bool answer = (0 == t % 2) && (t > 0);
                blob(take, 1, GuidBytes(1, d));
                blob(take, 2, GuidBytes(2, n));
                text(take, 3, takeId);
                text(take, 4, 0 == t ? "StartState" : (answer ? "Response" : "Take"));
                // Even and divisible by three means takes 6, 12, 18 and 24: four guards in a
                // dialog, 800 in the world.
                if (answer && (0 == t % 3))
                {
                    // One GUID serves as the take's condition reference and condition block, and
                    // as both keys of the guard row, so the single atom is the whole block.
                    blob(take, 5, GuidBytes(3, n));
                    blob(take, 6, GuidBytes(3, n));
                    blob(guard, 1, GuidBytes(3, n));
                    blob(guard, 2, GuidBytes(3, n));
                    step(guard);
                }
                else
                {
                    // Needed because the bindings outlive the reset: take 7 would otherwise be
                    // stored with the guard of take 6.
                    sqlite3_bind_null(take, 5);
                    sqlite3_bind_null(take, 6);
                }
                step(take);
                blob(action, 1, GuidBytes(2, n));
                step(action);
                blob(status, 1, GuidBytes(2, n));
                text(status, 2, dialogId);
                text(status, 3, takeId);
                step(status);
                // the tree: 0 -> 1; a line t -> answers t+1, t+2; an answer t -> the line t+1
                const int first = (0 == t) ? 1 : t + 1;
                const int count = (0 == t || answer) ? 1 : 2;
                // The second test stops the chain at the end of the dialog: take 29 would begin
                // with child 30, so it gets no child rows.
                for (int c = 0; c < count && first + c < TakesPerDialog; c++)
                {
                    blob(child, 1, GuidBytes(2, n));
                    text(child, 2, "take" + std::to_string(first + c));
                    // Positions count from 1, while c counts from 0.
                    sqlite3_bind_int(child, 3, c + 1);
                    step(child);
                }
            }
        }
        // sqlite3_close refuses to close a connection that still has unfinalized statements, so
        // they all go first.
        for (sqlite3_stmt* stmt : {dialog, take, child, action, guard, status})
        {
            sqlite3_finalize(stmt);
        }
        // Building the indexes after the rows are in costs less than updating them on every
        // insert. They cover the dialog, take and condition block columns that tie the tables
        // together.
        sqlite3_exec(db,
                     "COMMIT;CREATE INDEX dt ON _Story_DialogTakes (DialogGUID);"
                     "CREATE INDEX dc ON _Story_DialogTakeChildMapping (TakeGUID);"
                     "CREATE INDEX da ON _Story_DialogActions (TakeGUID);"
                     "CREATE INDEX dd ON _Story_DialogConditions (ConditionBlockGUID);",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    benchsupport::BenchDatabase file;
    std::string path;
    Ptr<Db2::Server> dbServer;
    Ptr<Managers::ScriptTemplateManager> templates;
    Ptr<Managers::DialogManager> manager;
};

World& Env()
{
    // Built on the first call, which both benchmarks make before their timed loops, so generating
    // the file is not measured. It is never deleted, so no destructor runs at exit.
    static World* world = new World;
    return *world;
}

void BM_DialogManager_Load200DialogsOf30Takes(benchmark::State& state)
{
    World& world = Env();
    for (auto _ : state)
    {
        world.manager->OnLoad();
    }
    // Runs once, after the timing. The size is tested first, so the element at index 0 is only
    // touched when all 200 dialogs are there.
    if (NumDialogs != world.manager->GetDialogs().Size() || !world.manager->GetDialogs().ValueAtIndex(0)->IsLoaded())
    {
        state.SkipWithError("the dialogs did not load");
    }
    state.counters["takes"] = NumDialogs * TakesPerDialog;
}
BENCHMARK(BM_DialogManager_Load200DialogsOf30Takes)->Unit(benchmark::kMillisecond);

// the loop the manager times as "Open all Dialogs": every description's dialog built
void BM_DialogManager_OpenAllDialogs(benchmark::State& state)
{
    World& world = Env();
    // Fills the descriptions outside the timing, so this benchmark also works when it is run
    // alone.
    world.manager->OnLoad();
    const zDictionary<zString, Ptr<Story::DialogDesc>>& descs = world.manager->GetDialogDescs();
    for (auto _ : state)
    {
        for (int i = 0; i < descs.Size(); i++)
        {
            // A new dialog for each description makes every pass build from scratch. It goes out
            // of scope inside the loop, so letting go of it is timed too.
            Ptr<Story::Dialog> dialog = Story::Dialog::Create();
            dialog->Load(descs.ValueAtIndex(i));
            benchmark::DoNotOptimize(dialog->IsLoaded());
        }
    }
    state.counters["dialogs"] = NumDialogs;
}
BENCHMARK(BM_DialogManager_OpenAllDialogs)->Unit(benchmark::kMillisecond);
}
