#pragma once
//------------------------------------------------------------------------------
//  Db2::Sqlite3Table: a table of an SQLite file. It decides how attribute
//  tables are stored: each column is named after its attribute and declared
//  with the SQL type of the attribute's value type, the primary key replaces
//  a stored row of the same key on insert, single-column indices mark a
//  column indexed. It reads a table's layout back from the file and turns the
//  new, modified and deleted rows of a value table into INSERT, UPDATE and
//  DELETE statements.
//
//  Rules:
//  - Table, column and index names come from data: they are quoted as SQL
//    identifiers (or literals where the statement takes one), so no name can
//    change what a statement does; plain names keep their usual text.
//  - Values always go through wildcards.
//  - Schema statements (create, drop, rename, add column, index) and row
//    statements that fail stop the program with the statement and SQLite's
//    reason: the file no longer matches what the program believes it holds.
//  - The three row statements are compiled once per value table and cleared
//    whenever the value table changes.
//------------------------------------------------------------------------------
#include "db2/table.h"

namespace Db2
{
class Sqlite3Command;
class Sqlite3Database;

class Sqlite3Table : public Table
{
    FOUNDATION_DECLARE_CLASS(Sqlite3Table);

public:
    Sqlite3Table();
    // disconnects a connected table without dropping it
    ~Sqlite3Table() override;

    // renames the table in the file when connected
    void SetName(const zString& name) override;
    void CreateMultiColumnIndex(const zArray<Attr::AttrId>& columnIds) override;
    void CommitChanges(bool resetModifiedState, bool useTransaction) override;
    void CommitUncommittedColumns() override;
    void CommitDeletedRows() override;
    void Connect(Database* db, ConnectMode connectMode, bool ignoreUnknownColumns) override;
    void Disconnect(bool dropTable) override;
    void SetValueTable(ValueTable* valTable) override;
    void ReleaseValueTable() override;

    //--- the table in the file ------------------------------------------------
    bool TableExists();
    // creates the table with every column, and the index of every indexed column
    void CreateTable();
    void DropTable();
    // appends a committed column per column of the file whose name is an attribute;
    // a column that is none is skipped with ignoreUnknownColumns, else fatal
    void ReadTableLayout(bool ignoreUnknownColumns);

    //--- statement texts (for the commit and for tests) -------------------------
    // the column definition: quoted name, SQL type, the key clause for the primary column
    static zString ColumnDefinition(const Column& column);
    zString BuildCreateTableSql() const;
    zString BuildIndexSql(const Column& column) const;
    zString BuildInsertSql() const;
    // empty when the value table holds only the key
    zString BuildUpdateSql() const;
    zString BuildDeleteSql() const;
    zString BuildMultiColumnIndexSql(const zArray<Attr::AttrId>& columnIds) const;

    // the table and its columns made again where a rolled-back transaction took them back
    void MendAfterRollback();

private:
    void CompileInsertCommand();
    void CompileUpdateCommand();
    void CompileDeleteCommand();
    // each false when the file did not take a row (noted, the transaction doomed) or the
    // transaction was doomed before; a statement the database refuses otherwise is fatal
    bool ExecuteInsertCommand();
    bool ExecuteUpdateCommand();
    bool ExecuteDeleteCommand();
    Sqlite3Database* Sqlite3Db() const;
    // a write of the open transaction failed: nothing more is written in it
    bool WriteSkipped() const;
    // binds the value-table cell (column, row) at the wildcard with the setter of its type
    void BindColumnValue(Sqlite3Command* cmd, int wildcardIndex, int colIndex, int rowIndex);
    // the value table's column of the primary attribute, or -1
    int ValueTablePrimaryColumn() const;
    // runs a schema statement; true when it ran. A file that does not take it (noted, the
    // transaction doomed) and a doomed transaction give false; any other failure is fatal and
    // names the operation
    bool RunSchemaStatement(const char* operation, const zString& sql);
    // forgets the compiled row statements (they belong to one value table)
    void ClearCommands();

    Ptr<Sqlite3Command> insertCommand;
    Ptr<Sqlite3Command> updateCommand;
    Ptr<Sqlite3Command> deleteCommand;
};
}
