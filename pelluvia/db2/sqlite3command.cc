/*
 * Runs a single SQL text from compiling through binding and stepping to reading the rows back.
 * Compile prepares the statement and records which table column takes which result column. The
 * Bind methods then fill the wildcards, and Execute steps the statement, handing rows to
 * ReadResultRow, which uses that record. The prepared statement and the column record belong
 * together: Clear drops both, and Compile begins with Clear, so a command can be compiled again.
 * Execute resets the statement before it returns, so it can be bound and run again without another
 * Compile.
 */
#include "db2/sqlite3command.h"

#include <cstring>

#include <sqlite3.h>

#include "db2/sqlite3database.h"
#include "db2/valuetable.h"
#include "kernel/zlog.h"
#include "kernel/ztimeserver.h"
#include "platform/sys/clock.h"

FOUNDATION_IMPLEMENT_CLASS(Db2::Sqlite3Command, "Db2::Sqlite3Command", Foundation::RefCounted);

namespace Db2
{
Sqlite3Command::Sqlite3Command() :
    sqliteStatement(0)
{
}

Sqlite3Command::~Sqlite3Command()
{
    this->Clear();
}

//------------------------------------------------------------------------------
bool Sqlite3Command::Compile(Database* db, const zString& sql, ValueTable* result)
{
    // Finalizes a statement left from an earlier Compile, which would otherwise leak when its
    // pointer is overwritten, and empties the index map that is filled further down.
    this->Clear();
    Command::Compile(db, sql, result);
    // The static_cast below checks nothing itself, so the class is tested first.
    z_assert(db->IsA(Sqlite3Database::RTTI));
    sqlite3* sqliteHandle = static_cast<Sqlite3Database*>(db)->GetSqliteHandle();
    z_assert(0 != sqliteHandle);

    const char* cmdTail = 0;
    // the second version compiles the statement again by itself when the schema changed under it
    // (a database moved into memory reopens its schema)
    if (SQLITE_OK != sqlite3_prepare_v2(sqliteHandle, sql.Get(), -1, &this->sqliteStatement, &cmdTail))
    {
        // Read at once, because a later call on the same connection can replace the message. After
        // this return the command has no statement, so IsValid() is false.
        this->SetError(sqlite3_errmsg(sqliteHandle));
        this->sqliteStatement = 0;
        return false;
    }
    // SQLite accepts a text that is empty or only a comment, but gives no statement for it; such a
    // text stops here.
    z_assert(0 != this->sqliteStatement);
    z_assert(0 != cmdTail);
    // cmdTail points just behind the first statement. For "COMMIT" and for "COMMIT;" it points at
    // the closing zero, since the semicolon belongs to the statement; for "COMMIT; BEGIN" it
    // points at " BEGIN".
    if (0 != *cmdTail)
    {
        FatalError("Sqlite3Command::Compile(): Only one SQL statement allowed (cmd: %s)\n", sql.Get());
    }

    int numResultColumns = sqlite3_column_count(this->sqliteStatement);
    if ((0 != result) && (numResultColumns > 0))
    {
        // Only a table without columns takes its layout from the query; one that has columns
        // already gets none added.
        if (0 == result->GetNumColumns())
        {
            for (int i = 0; i < numResultColumns; i++)
            {
                Attr::AttrId id(zString(sqlite3_column_name(this->sqliteStatement, i)));
                // Two result columns can carry the same name. The attribute is added once, and
                // both map to that column, so the later non-NULL value in a row wins.
                if (!result->HasColumn(id))
                {
                    result->AddColumn(id, false);
                }
            }
        }
        z_assert(this->resultIndexMap.Size() == 0);
        // The map lets the table's column order differ from the query's. If the query gives a, b
        // and the table holds b, a, the map becomes 1, 0.
        for (int i = 0; i < numResultColumns; i++)
        {
            Attr::AttrId id(zString(sqlite3_column_name(this->sqliteStatement, i)));
            this->resultIndexMap.Append(result->GetColumnIndex(id));
        }
    }
    return true;
}

// Needs a compiled statement. Rows are appended to whatever the result table holds, and those read
// before a failure stay in it, so a false return does not mean an empty table.
bool Sqlite3Command::Execute()
{
    z_assert(this->IsValid());
    ValueTable* result = this->GetValueTable();
    if (0 != result)
    {
        // Values loaded from the database must not count as changes to be written back, so
        // tracking is off while rows are read. It is switched on again after success and failure
        // alike.
        result->SetTrackModifications(false);
    }
    bool success = true;
    bool busy = false;
    int64_t busySince = 0;   // counter value at the first SQLITE_BUSY of this execution
    bool done = false;
    while (!done)
    {
        int err = sqlite3_step(this->sqliteStatement);
        switch (err)
        {
            case SQLITE_ROW:
                // Without a result table the rows are stepped over unread, and the statement still
                // runs to its end.
                if (0 != result)
                {
                    this->ReadResultRow();
                }
                break;
            case SQLITE_DONE:
                done = true;
                break;
            case SQLITE_BUSY:
                // SQLite has already waited its busy timeout; wait a little longer,
                // but not forever: a file another process keeps locked is an error.
                // The bound is on the time spent, as each step waits the timeout again.
                if (!busy)
                {
                    // Set once and not cleared by a later row, so the bound runs from the first
                    // busy answer over the rest of the execution.
                    busy = true;
                    busySince = platform::QueryCounter();
                }
                // The bound is turned into counter ticks: at 1000000 ticks a second, 3.0 seconds
                // are 3000000. On the first busy answer the difference is close to zero, so at
                // least one more step is normally tried.
                if (platform::QueryCounter() - busySince >
                    static_cast<int64_t>(MaxBusyWaitSeconds * static_cast<double>(platform::CounterFrequency())))
                {
                    zString text;
                    text.Format("database file '%s' stays locked", this->GetDatabase()->GetFilename().Get());
                    LogPrintf("Sqlite3Command::Execute(): %s\n", text.Get());
                    this->SetError(text);
                    success = false;
                    done = true;
                }
                else
                {
                    SleepSeconds(0.001);
                }
                break;
            case SQLITE_MISUSE:
                FatalError("Sqlite3Command::Execute(): sqlite3_step() returned SQLITE_MISUSE!");
            default:
                // every other code is a failure of the statement (a constraint, a damaged file) or
                // of the file under it (full, read-only, a journal that cannot be made): the
                // caller is told and decides
                this->SetError(sqlite3_errmsg(static_cast<Sqlite3Database*>(this->GetDatabase())->GetSqliteHandle()));
                success = false;
                done = true;
                break;
        }
    }
    // a failed step leaves its error in the statement: reset reports it again
    int err = sqlite3_reset(this->sqliteStatement);
    // The reset makes the statement ready to be bound and stepped again, and keeps the bound
    // values. Its result is checked only after success, because after a failure it repeats the
    // step's error, already stored by SetError.
    if (success)
    {
        z_assert(SQLITE_OK == err);
    }
    if (0 != result)
    {
        result->SetTrackModifications(true);
    }
    return success;
}

void Sqlite3Command::ReadResultRow()
{
    z_assert(0 != this->sqliteStatement);
    ValueTable* result = this->GetValueTable();
    z_assert(0 != result);
    // The row is added before any cell is read, so cells skipped below keep what AddRow gave them.
    int row = result->AddRow();
    int numColumns = sqlite3_data_count(this->sqliteStatement);
    for (int i = 0; i < numColumns; i++)
    {
        // Asked before the value is fetched, since the sqlite3_column calls may convert a cell,
        // after which its type is undefined. NULL must be skipped before the switch, where it
        // would fail the storage checks.
        int sqliteColumnType = sqlite3_column_type(this->sqliteStatement, i);
        if (SQLITE_NULL == sqliteColumnType)
        {
            continue;
        }
        int col = this->resultIndexMap[i];
        switch (result->GetColumnValueType(col))
        {
            case Attr::IntType:
                z_assert(SQLITE_INTEGER == sqliteColumnType);
                result->SetInt(col, row, sqlite3_column_int(this->sqliteStatement, i));
                break;
            case Attr::FloatType:
                z_assert(SQLITE_FLOAT == sqliteColumnType);
                result->SetFloat(col, row, static_cast<float>(sqlite3_column_double(this->sqliteStatement, i)));
                break;
            case Attr::BoolType:
                z_assert(SQLITE_INTEGER == sqliteColumnType);
                // Only 1 reads as true; 0, 2 or -1 read as false. BindBool writes just 1 and 0.
                result->SetBool(col, row, 1 == sqlite3_column_int(this->sqliteStatement, i));
                break;
            case Attr::Vector3Type:
            {
                z_assert(SQLITE_BLOB == sqliteColumnType);
                const void* ptr = sqlite3_column_blob(this->sqliteStatement, i);
                size_t size = static_cast<size_t>(sqlite3_column_bytes(this->sqliteStatement, i));
                // The length must match before the copy, or memcpy would read past a shorter blob.
                // The bytes are copied into a local value because SQLite's pointer lasts only
                // until the next step or reset and promises no alignment for vector3. The vector4
                // and matrix44 cases work the same way.
                z_assert(size == sizeof(vector3));
                vector3 v;
                std::memcpy(&v, ptr, sizeof(v));
                result->SetVector3(col, row, v);
                break;
            }
            case Attr::Vector4Type:
            {
                z_assert(SQLITE_BLOB == sqliteColumnType);
                const void* ptr = sqlite3_column_blob(this->sqliteStatement, i);
                size_t size = static_cast<size_t>(sqlite3_column_bytes(this->sqliteStatement, i));
                z_assert(size == sizeof(vector4));
                vector4 v;
                std::memcpy(&v, ptr, sizeof(v));
                result->SetVector4(col, row, v);
                break;
            }
            case Attr::Matrix44Type:
            {
                z_assert(SQLITE_BLOB == sqliteColumnType);
                const void* ptr = sqlite3_column_blob(this->sqliteStatement, i);
                size_t size = static_cast<size_t>(sqlite3_column_bytes(this->sqliteStatement, i));
                z_assert(size == sizeof(matrix44));
                matrix44 m;
                std::memcpy(&m, ptr, sizeof(m));
                result->SetMatrix44(col, row, m);
                break;
            }
            case Attr::StringType:
                z_assert(SQLITE_TEXT == sqliteColumnType);
                // No length is passed along, so the text ends at its first zero byte, as it does
                // in BindString.
                result->SetString(col, row,
                                  reinterpret_cast<const char*>(sqlite3_column_text(this->sqliteStatement, i)));
                break;
            case Attr::BlobType:
            {
                z_assert(SQLITE_BLOB == sqliteColumnType);
                // For a zero-length blob SQLite returns a null pointer, hence the test of the size
                // below.
                const void* ptr = sqlite3_column_blob(this->sqliteStatement, i);
                int size = sqlite3_column_bytes(this->sqliteStatement, i);
                // a zero-length blob reads as the empty blob
                result->SetBlob(col, row, (size > 0) ? zBlob(ptr, size) : zBlob());
                break;
            }
            case Attr::GuidType:
            {
                z_assert(SQLITE_BLOB == sqliteColumnType);
                const void* ptr = sqlite3_column_blob(this->sqliteStatement, i);
                size_t size = static_cast<size_t>(sqlite3_column_bytes(this->sqliteStatement, i));
                z_assert(size == sizeof(zGuid::UUID));
                result->SetGuid(col, row, zGuid(ptr, size));
                break;
            }
            default:
                // Reached only by a cell that is not NULL: a column of an unsupported type goes
                // unnoticed while its cells are all NULL.
                FatalError("Sqlite3Command::ReadResultRow(): invalid attribute type!");
        }
    }
}

// Can be called repeatedly, as the pointer is zeroed after finalizing. Emptying the map keeps it
// in step with the statement; Compile asserts that it is empty before filling it.
void Sqlite3Command::Clear()
{
    if (0 != this->sqliteStatement)
    {
        sqlite3_finalize(this->sqliteStatement);
        this->sqliteStatement = 0;
    }
    this->resultIndexMap.Clear();
}

// An expired statement counts as invalid too, which is how the database's transaction methods know
// to compile BEGIN or COMMIT again.
bool Sqlite3Command::IsValid() const
{
    return (0 != this->sqliteStatement) && !sqlite3_expired(this->sqliteStatement);
}

// Takes the name without its colon: "path" looks up ":path". SQLite counts wildcards from 1 and
// answers 0 for an unknown name, so the first one returns 0 here, and the Bind methods add the 1
// back.
int Sqlite3Command::IndexOf(const zString& name) const
{
    z_assert(0 != this->sqliteStatement);
    zString wildcard(":");
    wildcard.Append(name);
    int index = sqlite3_bind_parameter_index(this->sqliteStatement, wildcard.Get());
    z_assert2(0 != index, "Invalid wildcard name.");
    return index - 1;
}

//------------------------------------------------------------------------------
void Sqlite3Command::BindInt(int wildcardIndex, int val)
{
    z_assert(0 != this->sqliteStatement);
    // SQLite refuses to bind while a statement is being stepped; the reset at the end of Execute
    // is what lets this succeed between runs.
    int err = sqlite3_bind_int(this->sqliteStatement, wildcardIndex + 1, val);
    z_assert(SQLITE_OK == err);
}

void Sqlite3Command::BindFloat(int wildcardIndex, float val)
{
    z_assert(0 != this->sqliteStatement);
    // Widening a float to double is exact, so narrowing it again in ReadResultRow gives back the
    // same value.
    int err = sqlite3_bind_double(this->sqliteStatement, wildcardIndex + 1, static_cast<double>(val));
    z_assert(SQLITE_OK == err);
}

void Sqlite3Command::BindBool(int wildcardIndex, bool val)
{
    this->BindInt(wildcardIndex, val ? 1 : 0);
}

void Sqlite3Command::BindBytes(int wildcardIndex, const void* ptr, int size)
{
    z_assert(0 != this->sqliteStatement);
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's memory need
    // not outlive it.
    int err = sqlite3_bind_blob(this->sqliteStatement, wildcardIndex + 1, ptr, size, SQLITE_TRANSIENT);
    z_assert(SQLITE_OK == err);
}

void Sqlite3Command::BindVector3(int wildcardIndex, const vector3& val)
{
    // The value is stored as its raw memory, so its size and layout are the file format that
    // ReadResultRow expects back; changing the type would make stored cells unreadable.
    this->BindBytes(wildcardIndex, &val, sizeof(val));
}

void Sqlite3Command::BindVector4(int wildcardIndex, const vector4& val)
{
    this->BindBytes(wildcardIndex, &val, sizeof(val));
}

void Sqlite3Command::BindMatrix44(int wildcardIndex, const matrix44& val)
{
    this->BindBytes(wildcardIndex, &val, sizeof(val));
}

void Sqlite3Command::BindString(int wildcardIndex, const zString& val)
{
    z_assert(0 != this->sqliteStatement);
    int err = sqlite3_bind_text(this->sqliteStatement, wildcardIndex + 1, val.Get(), -1, SQLITE_TRANSIENT);
    z_assert(SQLITE_OK == err);
}

void Sqlite3Command::BindBlob(int wildcardIndex, const zBlob& val)
{
    z_assert(0 != this->sqliteStatement);
    // An empty blob and a missing value are therefore the same in the file: both are NULL, and
    // reading one back leaves the row's default in place.
    int err = val.IsValid()
                  ? sqlite3_bind_blob(this->sqliteStatement, wildcardIndex + 1, val.Get(), val.Size(), SQLITE_TRANSIENT)
                  : sqlite3_bind_null(this->sqliteStatement, wildcardIndex + 1);
    z_assert(SQLITE_OK == err);
}

void Sqlite3Command::BindGuid(int wildcardIndex, const zGuid& val)
{
    const unsigned char* bytes = 0;
    // AsBinary points bytes at the binary form and returns its length, which has to equal
    // sizeof(zGuid::UUID) for the cell to pass the check when it is read.
    size_t size = val.AsBinary(bytes);
    this->BindBytes(wildcardIndex, bytes, static_cast<int>(size));
}
}
