#pragma once
//------------------------------------------------------------------------------
//  Db2::Sqlite3Command: one prepared SQLite statement. Values are bound by
//  wildcard (":name", counted from 0), the statement is stepped, and result
//  rows are read into a value table by attribute: a result column is read
//  into the table column of the attribute its name names.
//
//  Rules:
//  - One statement per text: anything after it, even a blank, is fatal.
//  - SQL errors are not fatal here: Compile and Execute return false with
//    SQLite's message in the error text, and the caller decides.
//  - A NULL in a result column leaves the attribute's default in the row; a
//    value stored with another storage class than the attribute's type is
//    fatal (a damaged or foreign file is refused before it is read, by the
//    database server).
//  - A file that stays locked is retried for a bounded time, then reported.
//------------------------------------------------------------------------------
#include "db2/command.h"
#include "util/zarray.h"

struct sqlite3_stmt;

namespace Db2
{
class Sqlite3Command : public Command
{
    FOUNDATION_DECLARE_CLASS(Sqlite3Command);

public:
    using Command::BindBlob;
    using Command::BindBool;
    using Command::BindFloat;
    using Command::BindGuid;
    using Command::BindInt;
    using Command::BindMatrix44;
    using Command::BindString;
    using Command::BindVector3;
    using Command::BindVector4;
    using Command::IndexOf;

    Sqlite3Command();
    // finalizes the statement
    ~Sqlite3Command() override;

    bool Compile(Database* db, const zString& sql, ValueTable* result) override;
    bool Execute() override;
    void Clear() override;
    bool IsValid() const override;
    // fatal for a name the statement has no wildcard for
    int IndexOf(const zString& name) const override;
    void BindInt(int wildcardIndex, int val) override;
    void BindFloat(int wildcardIndex, float val) override;
    void BindBool(int wildcardIndex, bool val) override;
    void BindVector3(int wildcardIndex, const vector3& val) override;
    void BindVector4(int wildcardIndex, const vector4& val) override;
    void BindString(int wildcardIndex, const zString& val) override;
    void BindMatrix44(int wildcardIndex, const matrix44& val) override;
    // an empty blob binds NULL
    void BindBlob(int wildcardIndex, const zBlob& val) override;
    void BindGuid(int wildcardIndex, const zGuid& val) override;

    // how long an execution keeps stepping while the file is locked before it fails (SQLite's
    // own busy timeout included): long enough for another program's commit, short enough
    // that the game does not seem to hang
    static constexpr double MaxBusyWaitSeconds = 3.0;

private:
    // binds size raw bytes (copied by SQLite)
    void BindBytes(int wildcardIndex, const void* ptr, int size);
    // appends the current result row to the result table
    void ReadResultRow();

    sqlite3_stmt* sqliteStatement;   // owned; null when not compiled
    zArray<int> resultIndexMap;      // result column -> column of the result table
};
}
