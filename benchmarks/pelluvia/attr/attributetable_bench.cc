// An attribute table against the plainest alternative, a vector of structs: 100,000
// rows of eight columns (int, float, bool, vector3, vector4, string, matrix44, guid)
// written, then read back. The table pays for its checks (type, bounds, deleted row)
// and its change tracking on every cell.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "attr/attributetable.h"
#include "attr/frameworkattributes.h"
#include "foundation/ptr.h"

namespace
{
constexpr int NumRows = 100000;

// One member per table column, in the order in which MakeTable adds the columns, so that both
// sides store the same data.
struct Row
{
    int animIndex;
    float time;
    bool collide;
    vector3 center;
    vector4 colour;
    std::string name;
    matrix44 transform;
    zGuid guid;
};

// the values of row i, shared by both sides
vector3 Center(int i)
{
    return vector3(static_cast<float>(i), 1.0f, 2.0f);
}

// The order of the AddColumn calls fixes the numbers 0 to 7 by which WriteTable and ReadTable
// address the columns; Name, for example, is column 5. Moving a call means renumbering both
// functions.
Ptr<Attr::AttributeTable> MakeTable()
{
    Ptr<Attr::AttributeTable> table = Attr::AttributeTable::Create();
    table->BeginAddColumns();
    table->AddColumn(Attr::AnimIndex);
    table->AddColumn(Attr::Time);
    table->AddColumn(Attr::Collide);
    table->AddColumn(Attr::Center);
    table->AddColumn(Attr::TestVector4Attr);
    table->AddColumn(Attr::Name);
    table->AddColumn(Attr::Transform);
    table->AddColumn(Attr::Guid);
    table->EndAddColumns();
    return table;
}

void WriteTable(Attr::AttributeTable* table, const zString& name, const zGuid& guid)
{
    matrix44 m;
    for (int i = 0; i < NumRows; i++)
    {
        int row = table->AddRow();
        // Only this element of the matrix changes from row to row, so both readers can add a value
        // that depends on the row.
        m.m[3][0] = static_cast<float>(i);
        table->SetInt(0, row, i);
        table->SetFloat(1, row, 0.5f * i);
        table->SetBool(2, row, (i & 1) != 0);
        table->SetVector3(3, row, Center(i));
        table->SetVector4(4, row, vector4(1.0f, 0.0f, 0.0f, 1.0f));
        table->SetString(5, row, name);
        table->SetMatrix44(6, row, m);
        table->SetGuid(7, row, guid);
    }
}

// Takes something from every column, so that no read can be left out. For row 3 written with
// LongName, the first line adds 3 + 1.5 + 1 = 5.5, the second 3 + 1 = 4 and the third 48 + 3 = 51;
// a valid guid adds 1 more. ReadStructs has to compute the same terms for the comparison to hold.
double ReadTable(const Attr::AttributeTable* table)
{
    double sum = 0.0;
    for (int row = 0; row < table->GetNumRows(); row++)
    {
        sum += table->GetInt(0, row) + table->GetFloat(1, row) + (table->GetBool(2, row) ? 1 : 0);
        sum += table->GetVector3(3, row).x + table->GetVector4(4, row).w;
        sum += table->GetString(5, row).Length() + table->GetMatrix44(6, row).m[3][0];
        sum += table->GetGuid(7, row).IsValid() ? 1 : 0;
    }
    return sum;
}

void WriteStructs(std::vector<Row>& rows, const std::string& name, const zGuid& guid)
{
    matrix44 m;
    for (int i = 0; i < NumRows; i++)
    {
        // Nothing is reserved beforehand, so the vector's repeated growth, which moves the rows
        // already written, is part of the measured time. The reference taken next is good only
        // until the following emplace_back.
        rows.emplace_back();
        Row& row = rows.back();
        m.m[3][0] = static_cast<float>(i);
        row.animIndex = i;
        row.time = 0.5f * i;
        row.collide = (i & 1) != 0;
        row.center = Center(i);
        row.colour = vector4(1.0f, 0.0f, 0.0f, 1.0f);
        row.name = name;
        row.transform = m;
        row.guid = guid;
    }
}

double ReadStructs(const std::vector<Row>& rows)
{
    double sum = 0.0;
    for (const Row& row : rows)
    {
        sum += row.animIndex + row.time + (row.collide ? 1 : 0);
        sum += row.center.x + row.colour.w;
        sum += row.name.size() + row.transform.m[3][0];
        sum += row.guid.IsValid() ? 1 : 0;
    }
    return sum;
}

// Called once per benchmark, before its timed loop, so generating the guid is not measured and all
// rows share one value.
zGuid SomeGuid()
{
    zGuid guid;
    guid.Generate();
    return guid;
}

// names longer than any small-string buffer, so both sides allocate per row
const char* const LongName = "an entity name long enough to need its own block";

void BM_ValueTableWrite(benchmark::State& state)
{
    zGuid guid = SomeGuid();
    zString name(LongName);
    for (auto _ : state)
    {
        // Creating the table, and releasing it at the end of the iteration, both fall inside the
        // timing. The struct version likewise builds and destroys its vector in each iteration.
        Ptr<Attr::AttributeTable> table = MakeTable();
        WriteTable(table, name, guid);
        benchmark::DoNotOptimize(table->GetNumRows());
    }
    state.SetItemsProcessed(state.iterations() * NumRows);
}
BENCHMARK(BM_ValueTableWrite)->Unit(benchmark::kMillisecond);

void BM_StructVectorWrite(benchmark::State& state)
{
    zGuid guid = SomeGuid();
    std::string name(LongName);
    for (auto _ : state)
    {
        std::vector<Row> rows;
        WriteStructs(rows, name, guid);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * NumRows);
}
BENCHMARK(BM_StructVectorWrite)->Unit(benchmark::kMillisecond);

void BM_ValueTableRead(benchmark::State& state)
{
    Ptr<Attr::AttributeTable> table = MakeTable();
    // Filled once ahead of the loop, so only reading is timed. ReadTable takes a const table, and
    // every iteration sees the same rows.
    WriteTable(table, LongName, SomeGuid());
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(ReadTable(table));
    }
    state.SetItemsProcessed(state.iterations() * NumRows);
}
BENCHMARK(BM_ValueTableRead)->Unit(benchmark::kMillisecond);

void BM_StructVectorRead(benchmark::State& state)
{
    std::vector<Row> rows;
    WriteStructs(rows, LongName, SomeGuid());
    for (auto _ : state)
    {
        // Passing on the returned sum keeps the compiler from discarding the pass over the rows.
        benchmark::DoNotOptimize(ReadStructs(rows));
    }
    state.SetItemsProcessed(state.iterations() * NumRows);
}
BENCHMARK(BM_StructVectorRead)->Unit(benchmark::kMillisecond);
}
