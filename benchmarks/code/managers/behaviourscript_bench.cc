// The behaviour script manager builds its objects anew on every request. On a generated world
// holding a 200-statement action script (a list naming 199 action statements) and a machine of
// the shape of Mara's (two states, the greeting one with an entry list, two transitions over
// one-atom condition blocks), each request is measured against reading the same rows raw
// through the same readers (select each row, fetch its GUIDs and texts, build nothing). The
// ratio is what making the objects costs over touching their rows: every action and condition is
// made through the factory from its command text, so a request costs some ten times its rows
// (measured: 16x for the script, 5x for the machine); the goals leave room for a busy machine.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

#include "db2/reader.h"
#include "db2/server.h"
#include "fsm/statemachine.h"
#include "game/entity.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/scripttemplatemanager.h"
#include "story/action.h"
#include "story/storyattributes.h"
#include "support/benchdatabase.h"
#include "support/ratiomain.h"

namespace Bench
{
// an action that does nothing
class ScriptNoAction : public Actions::Action
{
    FOUNDATION_DECLARE_CLASS(ScriptNoAction);

public:
    void Execute() override {}
};
}
FOUNDATION_IMPLEMENT_CLASS(Bench::ScriptNoAction, "Actions::BenchScriptNoAction", Actions::Action);
FOUNDATION_REGISTER_CLASS(Bench::ScriptNoAction);

namespace
{
constexpr int NumStatements = 200;

// the SQL literal of GUID n
std::string Guid(int n)
{
    char text[64];
    std::snprintf(text, sizeof(text), "X'B1000000000000000000000000%06X'", n);
    return text;
}
// its text form (the first field stored little-endian)
std::string GuidText(int n)
{
    char text[64];
    std::snprintf(text, sizeof(text), "000000b1-0000-0000-0000-000000%06x", n);
    return text;
}

struct World
{
    World() :
        file("behaviourscripts", "scripts.db4")
    {
        this->Generate();
        this->dbServer = Db2::Server::Create();
        this->dbServer->OpenDatabase(this->file.path.c_str());
        this->templates = Managers::ScriptTemplateManager::Create();
        this->templates->OnActivate();
        this->scripts = Managers::BehaviourScriptManager::Create();
        this->scripts->OnActivate();
        this->mara = Game::Entity::Create();
    }

    void Generate()
    {
        std::string sql =
            "CREATE TABLE '_Scripts_ActionScripts' ( \"ScriptName\" TEXT,\"StatementRef\" BLOB,\"StatementBlock\" BLOB);"
            "CREATE TABLE '_Scripts_Statements' ( \"StatementBlockGUID\" BLOB,\"StatementGUID\" BLOB,"
            "\"StatementContent\" TEXT,\"StatementType\" TEXT);"
            "CREATE TABLE '_Scripts_ConditionScripts' ( \"ScriptName\" TEXT,\"ConditionRef\" BLOB,\"ConditionBlock\" BLOB);"
            "CREATE TABLE '_Scripts_Conditions' ( \"ConditionBlockGUID\" BLOB,\"ConditionGUID\" BLOB,"
            "\"ConditionContent\" TEXT,\"ConditionType\" TEXT);"
            "CREATE TABLE '_Script_StateMachines' ( \"Id\" TEXT,\"StartState\" TEXT);"
            "CREATE TABLE '_Script_StateMachineStates' ( \"Id\" TEXT,\"MachineName\" TEXT,\"StateName\" TEXT,"
            "\"OnEntryStatementRef\" BLOB,\"OnEntryStatementBlock\" BLOB,\"OnFrameStatementRef\" BLOB,"
            "\"OnFrameStatementBlock\" BLOB,\"OnExitStatementRef\" BLOB,\"OnExitStatementBlock\" BLOB);"
            "CREATE TABLE '_Script_StateTransitions' ( \"MachineName\" TEXT,\"StateName\" TEXT,\"ToState\" TEXT,"
            "\"ConditionRef\" BLOB,\"ConditionBlock\" BLOB,\"StatementRef\" BLOB,\"StatementBlock\" BLOB);BEGIN;";
        // the long script: block 1, start 2 listing 3..201
        sql += "INSERT INTO _Scripts_ActionScripts VALUES ('Long', " + Guid(2) + ", " + Guid(1) + ");";
        std::string list;
        for (int i = 3; i < 2 + NumStatements; i++)
        {
            if (!list.empty())
            {
                list += ";";
            }
            list += GuidText(i);
            sql += "INSERT INTO _Scripts_Statements VALUES (" + Guid(1) + ", " + Guid(i) +
                   ", 'BenchScriptNoAction', 'Action');";
        }
        sql += "INSERT INTO _Scripts_Statements VALUES (" + Guid(1) + ", " + Guid(2) + ", '" + list + "', 'List');";
        // Mara's shape: the turn (block 1000, a list of one statement), two one-atom conditions
        sql += "INSERT INTO _Scripts_Statements VALUES (" + Guid(1000) + ", " + Guid(1001) + ", '" + GuidText(1002) +
               "', 'List');";
        sql += "INSERT INTO _Scripts_Statements VALUES (" + Guid(1000) + ", " + Guid(1002) +
               ", 'BenchScriptNoAction', 'Action');";
        sql += "INSERT INTO _Scripts_Conditions VALUES (" + Guid(2000) + ", " + Guid(2001) +
               ", 'IsInRange target=Tobin range=2', 'Atom');";
        sql += "INSERT INTO _Scripts_Conditions VALUES (" + Guid(2010) + ", " + Guid(2011) + ", '" + GuidText(2012) +
               "', 'Not');";
        sql += "INSERT INTO _Scripts_Conditions VALUES (" + Guid(2010) + ", " + Guid(2012) +
               ", 'IsInRange target=Tobin range=3', 'Atom');";
        sql += "INSERT INTO _Script_StateMachines VALUES ('MaraGreets', 'idle');";
        sql += "INSERT INTO _Script_StateMachineStates VALUES ('MaraGreets_idle', 'MaraGreets', 'idle', NULL, NULL, "
               "NULL, NULL, NULL, NULL);";
        sql += "INSERT INTO _Script_StateMachineStates VALUES ('MaraGreets_greeting', 'MaraGreets', 'greeting', " +
               Guid(1001) + ", " + Guid(1000) + ", NULL, NULL, NULL, NULL);";
        sql += "INSERT INTO _Script_StateTransitions VALUES ('MaraGreets', 'idle', 'greeting', " + Guid(2001) + ", " +
               Guid(2000) + ", NULL, NULL);";
        sql += "INSERT INTO _Script_StateTransitions VALUES ('MaraGreets', 'greeting', 'idle', " + Guid(2011) + ", " +
               Guid(2010) + ", NULL, NULL);COMMIT;";
        sqlite3* db = nullptr;
        sqlite3_open(this->file.path.c_str(), &db);
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    // every row of a block: its GUIDs and texts, nothing built
    static size_t TouchBlock(const char* table, int block, const Attr::AttrId& guid, const Attr::AttrId& content,
                             const Attr::AttrId& type)
    {
        const zString name(table);
        const zGuid blockGuid = zGuid::FromString(GuidText(block).c_str());
        Db2::Reader* reader = Managers::ScriptTemplateManager::Instance()->GetReader(name);
        const zArray<int>& rows = Managers::ScriptTemplateManager::Instance()->GetBlock(name, blockGuid);
        size_t bytes = 0;
        for (int i = 0; i < rows.Size(); i++)
        {
            reader->SetToRow(rows[i]);
            bytes += reader->GetGuid(guid).IsValid() ? 16 : 0;
            bytes += reader->GetString(content).Length() + reader->GetString(type).Length();
        }
        return bytes;
    }

    benchsupport::BenchDatabase file;
    Ptr<Db2::Server> dbServer;
    Ptr<Managers::ScriptTemplateManager> templates;
    Ptr<Managers::BehaviourScriptManager> scripts;
    Ptr<Game::Entity> mara;
};

World& TheWorld()
{
    static World* world = new World;
    return *world;
}

void BM_Build200StatementScript(benchmark::State& state)
{
    World& world = TheWorld();
    zArray<zString> names;
    names.Append("Long");
    for (auto _ : state)
    {
        zArray<Ptr<Actions::Action>> actions = world.scripts->LoadActionScripts(names);
        benchmark::DoNotOptimize(actions.Size());
    }
}
BENCHMARK(BM_Build200StatementScript)->Unit(benchmark::kMicrosecond);

void BM_Read200StatementRowsRaw(benchmark::State& state)
{
    TheWorld();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(
            World::TouchBlock("_Scripts_Statements", 1, Attr::StatementGUID, Attr::StatementContent, Attr::StatementType));
    }
}
BENCHMARK(BM_Read200StatementRowsRaw)->Unit(benchmark::kMicrosecond);

void BM_BuildMarasMachine(benchmark::State& state)
{
    World& world = TheWorld();
    for (auto _ : state)
    {
        Ptr<FSM::StateMachine> machine = world.scripts->CreateStateMachine("MaraGreets", world.mara);
        benchmark::DoNotOptimize(machine.get());
    }
}
BENCHMARK(BM_BuildMarasMachine)->Unit(benchmark::kMicrosecond);

// the machine's rows: its two states, its two transitions, the entry block and both condition
// blocks
void BM_ReadMarasMachineRowsRaw(benchmark::State& state)
{
    TheWorld();
    Ptr<Db2::Reader> states = Db2::Reader::Create();
    states->SetTableName("_Script_StateMachineStates");
    states->Open();
    Ptr<Db2::Reader> transitions = Db2::Reader::Create();
    transitions->SetTableName("_Script_StateTransitions");
    transitions->Open();
    for (auto _ : state)
    {
        size_t bytes = 0;
        for (int row = 0; row < states->GetNumRows(); row++)
        {
            states->SetToRow(row);
            bytes += states->GetString(Attr::StateName).Length();
            bytes += states->GetGuid(Attr::OnEntryStatementRef).IsValid() ? 16 : 0;
            bytes += states->GetGuid(Attr::OnEntryStatementBlock).IsValid() ? 16 : 0;
        }
        for (int row = 0; row < transitions->GetNumRows(); row++)
        {
            transitions->SetToRow(row);
            bytes += transitions->GetString(Attr::ToState).Length();
            bytes += transitions->GetGuid(Attr::ConditionRef).IsValid() ? 16 : 0;
        }
        bytes += World::TouchBlock("_Scripts_Statements", 1000, Attr::StatementGUID, Attr::StatementContent,
                                   Attr::StatementType);
        bytes += World::TouchBlock("_Scripts_Conditions", 2000, Attr::ConditionGUID, Attr::ConditionContent,
                                   Attr::ConditionType);
        bytes += World::TouchBlock("_Scripts_Conditions", 2010, Attr::ConditionGUID, Attr::ConditionContent,
                                   Attr::ConditionType);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadMarasMachineRowsRaw)->Unit(benchmark::kMicrosecond);
}

BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS(
    {"200-statement script built, against its rows read raw", "BM_Build200StatementScript",
     "BM_Read200StatementRowsRaw", benchratio::Slower, 25.0},
    {"Mara's machine built, against its rows read raw", "BM_BuildMarasMachine", "BM_ReadMarasMachineRowsRaw",
     benchratio::Slower, 10.0})
