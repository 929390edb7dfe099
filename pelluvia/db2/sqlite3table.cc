/*
 * Keeps one table of an SQLite file in step with its column list and writes the marked rows of a
 * value table into it. Connecting creates the table or reads its columns and indices from the
 * file. A commit first adds missing columns, then runs INSERT, UPDATE and DELETE statements that
 * are compiled on first need and cleared when the value table is exchanged. The database's
 * write-failed state governs the writes: once it is set, schema statements and row writes are
 * passed over. Stored rows are found again by their primary key.
 */
#include "db2/sqlite3table.h"

#include "db2/factory.h"
#include "db2/sqlite3command.h"
#include "db2/sqlite3database.h"
#include "db2/valuetable.h"
#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(Db2::Sqlite3Table, "Db2::Sqlite3Table", Db2::Table);

namespace Db2
{
namespace
{
// the SQL type a column of the value type is declared with
const char* SqlTypeText(Attr::ValueType type)
{
    // Each text starts with a space because it is appended straight after the column name. Bools
    // are stored as integers; vectors, matrices, blobs and guids share BLOB, so the declared type
    // alone does not tell them apart. A type not listed gives a column without a declared type,
    // which SQLite accepts.
    switch (type)
    {
        case Attr::IntType:
        case Attr::BoolType:
            return " INTEGER";
        case Attr::FloatType:
            return " REAL";
        case Attr::StringType:
            return " TEXT";
        case Attr::Vector3Type:
        case Attr::Vector4Type:
        case Attr::Matrix44Type:
        case Attr::BlobType:
        case Attr::GuidType:
            return " BLOB";
        default:
            return "";
    }
}

// a value table of the rows a schema query returns
Ptr<ValueTable> RunQuery(Database* db, const zString& sql, const char* wildcard, const zString& value)
{
    // The rows are read into this value table, which the caller keeps after the command is gone.
    Ptr<ValueTable> result = Factory::Instance()->CreateValueTable();
    Ptr<Sqlite3Command> cmd = Sqlite3Command::Create();
    bool ok = cmd->Compile(db, sql, result);
    if (ok)
    {
        // The wildcard is named here without its colon: "table" binds the :table of the statement.
        cmd->BindString(zString(wildcard), value);
        ok = cmd->Execute();
    }
    // Schema queries only read, so an error is not offered to NoteWriteFailure as a failed write
    // is; it ends the program.
    if (!ok)
    {
        FatalError("Sqlite3Table: error in SQL statement:\n%s\nWith error:\n%s\n", sql.Get(), cmd->GetError().Get());
    }
    return result;
}
}

Sqlite3Table::Sqlite3Table()
{
}

// Letting go of a connected table leaves it stored in the file; dropping it takes an explicit
// Disconnect(true).
Sqlite3Table::~Sqlite3Table()
{
    if (this->IsConnected())
    {
        this->Disconnect(false);
    }
}

//------------------------------------------------------------------------------
void Sqlite3Table::Connect(Database* db, ConnectMode connectMode, bool ignoreUnknownColumns)
{
    z_assert(!this->IsConnected());
    z_assert(this->name.IsValid());
    Table::Connect(db, connectMode, ignoreUnknownColumns);
    // The base class has to be connected first, as the steps from here on use the database member.
    switch (connectMode)
    {
        // The table must be gone from the file by now: this branch creates it and does not drop an
        // older one.
        case ForceCreate:
            // in a transaction a failed write doomed, the drop before it was skipped as this
            // creation will be: the whole is rolled back
            z_assert(this->WriteSkipped() || !this->TableExists());
            this->CreateTable();
            break;
        case AssumeExists:
            this->ReadTableLayout(ignoreUnknownColumns);
            break;
        case CreateIfMissing:
            if (this->TableExists())
            {
                this->ReadTableLayout(ignoreUnknownColumns);
            }
            else
            {
                this->CreateTable();
            }
            break;
    }
    // The commands start out empty. Their SQL depends on the value table, which may be set or
    // exchanged after connecting, so CommitChanges compiles each one when it first has rows for
    // it.
    this->insertCommand = Sqlite3Command::Create();
    this->updateCommand = Sqlite3Command::Create();
    this->deleteCommand = Sqlite3Command::Create();
}

void Sqlite3Table::Disconnect(bool dropTable)
{
    // The drop needs the database member and the name, so it comes before the base class
    // disconnects.
    if (dropTable)
    {
        this->DropTable();
    }
    this->insertCommand = 0;
    this->updateCommand = 0;
    this->deleteCommand = 0;
    Table::Disconnect(dropTable);
}

void Sqlite3Table::SetValueTable(ValueTable* valTable)
{
    // The INSERT and UPDATE texts list the value table's columns, and their wildcards follow its
    // column order. Statements compiled for the old value table would bind the wrong columns of a
    // new one, so they are cleared and compiled again by the next commit.
    if (this->IsConnected())
    {
        this->ClearCommands();
    }
    Table::SetValueTable(valTable);
}

void Sqlite3Table::ReleaseValueTable()
{
    Table::ReleaseValueTable();
    if (this->IsConnected())
    {
        this->ClearCommands();
    }
}

// Empties the commands but keeps the objects, so that IsValid sends the next commit to compile
// them again. The checks allow for commands that have not been created.
void Sqlite3Table::ClearCommands()
{
    if (this->insertCommand.isvalid())
    {
        this->insertCommand->Clear();
    }
    if (this->updateCommand.isvalid())
    {
        this->updateCommand->Clear();
    }
    if (this->deleteCommand.isvalid())
    {
        this->deleteCommand->Clear();
    }
}

void Sqlite3Table::SetName(const zString& newName)
{
    // The statement needs the old name, so the stored table is renamed before the base class takes
    // the new one. Without a connection only the name kept in memory changes.
    if (this->IsConnected())
    {
        zString sql("ALTER TABLE ");
        sql.Append(Sqlite3Database::QuoteLiteral(this->name));
        sql.Append(" RENAME TO ");
        sql.Append(Sqlite3Database::QuoteLiteral(newName));
        this->RunSchemaStatement("SetName", sql);
    }
    Table::SetName(newName);
}

//------------------------------------------------------------------------------
bool Sqlite3Table::RunSchemaStatement(const char* operation, const zString& sql)
{
    // Returns true only when the statement ran. Once a write of the transaction has failed,
    // further schema changes are passed over, as they would be rolled back with it.
    if (this->WriteSkipped())
    {
        return false;
    }
    Ptr<Sqlite3Command> cmd = Sqlite3Command::Create();
    if (cmd->CompileAndExecute(this->database, sql, 0))
    {
        return true;
    }
    // When the database notes the failure, the caller gets false and goes on; a failure it does
    // not take on is fatal. The operation name serves both the note and the message.
    if (!this->Sqlite3Db()->NoteWriteFailure(operation))
    {
        FatalError("Sqlite3Table::%s(): error in SQL statement:\n%s\nWith error:\n%s\n", operation, sql.Get(),
                   cmd->GetError().Get());
    }
    return false;
}

bool Sqlite3Table::TableExists()
{
    z_assert(this->database.isvalid());
    z_assert(this->name.IsValid());
    // The name is bound as a value, so it needs no quoting here. The type condition keeps out
    // views and indices, which sqlite_master lists too.
    Ptr<ValueTable> result = RunQuery(this->database, "SELECT name FROM 'sqlite_master' WHERE type='table' AND name=:name",
                                      "name", this->name);
    return result->GetNumRows() > 0;
}

// Shared by CREATE TABLE and ALTER TABLE, so a column is declared alike whether it is made with
// the table or added later. An int column Id of primary type gives its quoted name followed by "
// INTEGER PRIMARY KEY ON CONFLICT REPLACE".
zString Sqlite3Table::ColumnDefinition(const Column& column)
{
    zString def = Sqlite3Database::QuoteIdentifier(column.GetAttrId().GetName());
    def.Append(SqlTypeText(column.GetAttrId().GetValueType()));
    if (Column::Primary == column.GetType())
    {
        // With this clause, inserting a row whose key is already stored replaces the old row
        // instead of failing.
        def.Append(" PRIMARY KEY ON CONFLICT REPLACE");
    }
    return def;
}

// Two columns A (int) and B (string) give the list "A INTEGER,B TEXT" with the names quoted.
// SQLite takes no table without columns, so at least one has to be declared before the table is
// made.
zString Sqlite3Table::BuildCreateTableSql() const
{
    zString sql;
    sql.Reserve(4096);
    sql.Append("CREATE TABLE ");
    sql.Append(Sqlite3Database::QuoteLiteral(this->name));
    sql.Append(" ( ");
    for (int i = 0; i < this->GetNumColumns(); i++)
    {
        if (i > 0)
        {
            sql.Append(",");
        }
        sql.Append(ColumnDefinition(this->GetColumn(i)));
    }
    sql.Append(")");
    return sql;
}

// The index is named after the table and the column: column Level of table Items gives
// Items_Level. SQLite keeps index names unique across the whole database, which is why the table
// name is part of it.
zString Sqlite3Table::BuildIndexSql(const Column& column) const
{
    const zString& attrName = column.GetAttrId().GetName();
    zString indexName(this->name);
    indexName.Append("_");
    indexName.Append(attrName);
    zString sql("CREATE INDEX ");
    sql.Append(Sqlite3Database::SqlIdentifier(indexName));
    sql.Append(" ON ");
    sql.Append(Sqlite3Database::SqlIdentifier(this->name));
    sql.Append(" ( ");
    sql.Append(Sqlite3Database::SqlIdentifier(attrName));
    sql.Append(" )");
    return sql;
}

void Sqlite3Table::CreateTable()
{
    z_assert(this->database.isvalid());
    z_assert(this->name.IsValid());
    // The columns count as committed before the statement has run, and stay so if it fails or is
    // skipped. MendAfterRollback later compares them with the file and corrects them.
    for (int i = 0; i < this->GetNumColumns(); i++)
    {
        this->GetColumn(i).SetCommitted(true);
    }
    this->RunSchemaStatement("CreateTable", this->BuildCreateTableSql());
    // Indices can only be made on an existing table, so they follow it. Primary columns get none
    // here, as the key itself already lets SQLite find rows by it.
    for (int i = 0; i < this->GetNumColumns(); i++)
    {
        if (Column::Indexed == this->GetColumn(i).GetType())
        {
            this->RunSchemaStatement("CreateTable", this->BuildIndexSql(this->GetColumn(i)));
        }
    }
}

void Sqlite3Table::DropTable()
{
    z_assert(this->database.isvalid());
    z_assert(this->name.IsValid());
    // SQLite removes the table's indices along with it, so they need no statements of their own.
    zString sql("DROP TABLE ");
    sql.Append(Sqlite3Database::QuoteLiteral(this->name));
    this->RunSchemaStatement("DropTable", sql);
}

void Sqlite3Table::ReadTableLayout(bool ignoreUnknownColumns)
{
    z_assert(this->database.isvalid());
    z_assert(this->name.IsValid());

    // the pragmas as table functions take the names as bound values
    Ptr<ValueTable> info = RunQuery(this->database, "SELECT \"name\",\"pk\" FROM pragma_table_info(:table)", "table",
                                    this->name);
    // First pass: columns of the file that this table does not have yet are added as committed, so
    // no later commit tries to create them. Columns declared beforehand keep their declared type.
    for (int row = 0; row < info->GetNumRows(); row++)
    {
        const zString& colName = info->GetString(0, row);
        // Names in the file can come from elsewhere and need not be usable as attribute names.
        // Such a column is either left out or fatal, as the caller chose.
        if (!Attr::AttrId::IsValidName(colName))
        {
            if (ignoreUnknownColumns)
            {
                continue;
            }
            FatalError("Sqlite3Table::ReadTableLayout(): invalid column '%s' in table '%s'!", colName.Get(),
                       this->name.Get());
        }
        Attr::AttrId id(colName);
        if (!this->HasColumn(id))
        {
            Column column(id, info->GetBool(1, row) ? Column::Primary : Column::Default);
            column.SetCommitted(true);
            this->AddColumn(column);
        }
    }

    // Second pass: the column list does not say which columns are indexed, so each index is looked
    // up and its column marked. This needs the columns of the first pass in place.
    Ptr<ValueTable> indices = RunQuery(this->database, "SELECT \"name\" FROM pragma_index_list(:table)", "table",
                                       this->name);
    for (int row = 0; row < indices->GetNumRows(); row++)
    {
        const zString& indexName = indices->GetString(0, row);
        if (zString::MatchPattern(indexName, "sqlite_*"))
        {
            // SQLite's own indices of keys and unique columns
            continue;
        }
        Ptr<ValueTable> indexColumns = RunQuery(this->database, "SELECT \"name\" FROM pragma_index_info(:index)",
                                                "index", indexName);
        // Only an index on a single column makes that column an indexed one. An index over A and B
        // returns two rows and is passed over, as neither column is indexed by itself.
        if (1 != indexColumns->GetNumRows())
        {
            continue;
        }
        const zString& colName = indexColumns->GetString(0, 0);
        if (Attr::AttrId::IsValidName(colName))
        {
            Attr::AttrId id(colName);
            // The index may be on a column left out above, so its presence is checked. A primary
            // column keeps its type even with an index of its own, since updates and deletes rely
            // on the key.
            if (this->HasColumn(id) && (Column::Primary != this->GetColumn(id).GetType()))
            {
                this->GetColumn(id).SetType(Column::Indexed);
            }
        }
    }
}

//------------------------------------------------------------------------------
void Sqlite3Table::CommitChanges(bool resetModifiedState, bool useTransaction)
{
    z_assert(this->database.isvalid());
    z_assert(this->name.IsValid());
    ValueTable* values = this->valueTable.get_unsafe();
    // New columns alone are reason enough to go on, even without a value table or with an
    // unmodified one.
    if (!this->HasUncommittedColumns() && ((0 == values) || !values->IsModified()))
    {
        return;
    }
    // After a failed write the rows are left marked as they are, so a later commit can still write
    // them.
    if (this->WriteSkipped())
    {
        return;
    }
    // Columns go before rows, because the row statements name the value table's columns and would
    // not compile against a table that lacks them.
    if (this->HasUncommittedColumns())
    {
        this->CommitUncommittedColumns();
    }
    // a column the file did not take: no row can be written into it (the failure is noted)
    if ((0 == values) || this->HasUncommittedColumns())
    {
        return;
    }

    bool hasNewRows = values->GetNewRowIndices().Size() > 0;
    bool hasDeletedRows = values->GetDeletedRowIndices().Size() > 0;
    bool valuesModified = values->AreValuesModified();
    // Statements are compiled only for the kinds of change at hand and kept for later commits
    // until ClearCommands empties them.
    if (hasNewRows && !this->insertCommand->IsValid())
    {
        this->CompileInsertCommand();
    }
    // UPDATE and DELETE name their row by the primary key, so they are compiled only for a table
    // that has one.
    if (this->HasPrimaryColumn())
    {
        if (valuesModified && !this->updateCommand->IsValid())
        {
            this->CompileUpdateCommand();
        }
        if (hasDeletedRows && !this->deleteCommand->IsValid())
        {
            this->CompileDeleteCommand();
        }
    }
    else
    {
        // without a key, a stored row cannot be found again: say what is not written
        // rather than let the caller believe it was
        int numModified = valuesModified ? values->GetModifiedRows().Size() : 0;
        if ((numModified > 0) || hasDeletedRows)
        {
            LogPrintf("Sqlite3Table::CommitChanges(): table '%s' has no primary column: %d changed and %d deleted "
                      "rows are not written\n",
                      this->name.Get(), numModified, values->GetDeletedRowIndices().Size());
        }
    }

    // This follows the column changes and the compiling, so the transaction begun here covers just
    // the row writes.
    if (useTransaction)
    {
        this->database->BeginTransaction();
    }
    // each stops at the first row the file does not take; the rest of the transaction is skipped
    bool written = this->ExecuteInsertCommand();
    // The && chain keeps the order insert, update, delete and skips the later steps once one has
    // returned false.
    if (this->HasPrimaryColumn())
    {
        written = written && this->ExecuteUpdateCommand();
        written = written && this->ExecuteDeleteCommand();
    }
    // This covers a transaction begun above as well as one the caller already has open. The value
    // table has to be handed over before EndTransaction, while there is still a commit to come.
    if (resetModifiedState && this->Sqlite3Db()->InTransaction())
    {
        // marked written when the file has them: a transaction rolled back leaves them to write
        this->Sqlite3Db()->ResetAtCommit(values);
    }
    if (useTransaction)
    {
        // EndTransaction stands on the left of && so that it is called even when a row failed; the
        // other way round, the transaction would be left open.
        written = this->database->EndTransaction() && written;
    }
    // Only a commit outside any transaction resets the marks directly: SQLite has then stored each
    // statement as it ran. In a transaction, ResetAtCommit has taken this over.
    if (resetModifiedState && written && !this->Sqlite3Db()->InTransaction() && !useTransaction)
    {
        values->ResetModifiedState();
    }
}

void Sqlite3Table::CommitUncommittedColumns()
{
    z_assert(this->HasUncommittedColumns());
    for (int i = 0; i < this->GetNumColumns(); i++)
    {
        Column& column = this->GetColumn(i);
        if (column.IsCommitted())
        {
            continue;
        }
        // SQLite's ALTER TABLE cannot add a primary key column, so the key has to be there when
        // the table is created.
        z_assert(column.GetType() != Column::Primary);
        zString sql("ALTER TABLE ");
        sql.Append(Sqlite3Database::QuoteLiteral(this->name));
        sql.Append(" ADD COLUMN ");
        sql.Append(ColumnDefinition(column));
        // a column the file did not take stays to be made by the next commit
        if (!this->RunSchemaStatement("CommitUncommittedColumns", sql))
        {
            return;
        }
        // Marked one by one, right after its own statement: if the second of three columns fails,
        // the first stays committed and the other two are tried again. CommitChanges sees them
        // still uncommitted and writes no rows.
        column.SetCommitted(true);
        if (Column::Indexed == column.GetType())
        {
            this->RunSchemaStatement("CommitUncommittedColumns", this->BuildIndexSql(column));
        }
    }
}

// Writes the deletions alone; new and changed rows stay pending. It begins no transaction, so each
// DELETE stands by itself unless the caller has one open.
void Sqlite3Table::CommitDeletedRows()
{
    z_assert(this->database.isvalid());
    z_assert(this->name.IsValid());
    if (!this->valueTable.isvalid())
    {
        return;
    }
    if (this->HasPrimaryColumn())
    {
        if (!this->deleteCommand->IsValid())
        {
            this->CompileDeleteCommand();
        }
        if (!this->ExecuteDeleteCommand())
        {
            // the rows stay marked deleted, to be written with the next commit
            return;
        }
    }
    else if (this->valueTable->GetDeletedRowIndices().Size() > 0)
    {
        LogPrintf("Sqlite3Table::CommitDeletedRows(): table '%s' has no primary column: %d deleted rows stay stored\n",
                  this->name.Get(), this->valueTable->GetDeletedRowIndices().Size());
    }
    // Reached when the deletions were executed, when there were none, and also for a table without
    // a key, where the marks go although the rows stay stored.
    this->valueTable->ClearDeletedRows();
}

// Runs at once rather than with the next commit. The columns have to be known to this table, and
// the index does not change their type.
void Sqlite3Table::CreateMultiColumnIndex(const zArray<Attr::AttrId>& columnIds)
{
    z_assert(this->IsConnected());
    for (int i = 0; i < columnIds.Size(); i++)
    {
        z_assert(this->HasColumn(columnIds[i]));
    }
    this->RunSchemaStatement("CreateMultiColumnIndex", this->BuildMultiColumnIndexSql(columnIds));
}

zString Sqlite3Table::BuildMultiColumnIndexSql(const zArray<Attr::AttrId>& columnIds) const
{
    // The index name grows with the column list: A and B of table Items give the name Items_A_B
    // and the list A,B. The order of the ids is the order of the index, and SQLite can search by A
    // alone but not as directly by B.
    zString indexName(this->name);
    zString columnList;
    for (int i = 0; i < columnIds.Size(); i++)
    {
        indexName.Append("_");
        indexName.Append(columnIds[i].GetName());
        if (i > 0)
        {
            columnList.Append(",");
        }
        columnList.Append(Sqlite3Database::QuoteLiteral(columnIds[i].GetName()));
    }
    zString sql("CREATE INDEX ");
    sql.Append(Sqlite3Database::SqlIdentifier(indexName));
    sql.Append(" ON ");
    sql.Append(Sqlite3Database::SqlIdentifier(this->name));
    sql.Append(" ( ");
    sql.Append(columnList);
    sql.Append(" ) ");
    return sql;
}

//------------------------------------------------------------------------------
int Sqlite3Table::ValueTablePrimaryColumn() const
{
    // The index counts the value table's columns, not this table's; the two may hold different
    // columns in a different order. InvalidIndex means the value table does not carry the key.
    const Attr::AttrId& primaryId = this->GetPrimaryColumn().GetAttrId();
    return this->valueTable->HasColumn(primaryId) ? this->valueTable->GetColumnIndex(primaryId) : InvalidIndex;
}

zString Sqlite3Table::BuildInsertSql() const
{
    zString sql;
    sql.Reserve(4096);
    sql.Append("INSERT INTO ");
    sql.Append(Sqlite3Database::SqlIdentifier(this->name));
    sql.Append(" (");
    int numColumns = this->valueTable->GetNumColumns();
    for (int i = 0; i < numColumns; i++)
    {
        if (i > 0)
        {
            sql.Append(",");
        }
        sql.Append(Sqlite3Database::QuoteIdentifier(this->valueTable->GetColumnId(i).GetName()));
    }
    sql.Append(") VALUES (");
    // One wildcard per column in the order of the names above, so wildcard i takes value table
    // column i, as ExecuteInsertCommand binds it. Three columns give "?,?,?".
    for (int i = 0; i < numColumns; i++)
    {
        sql.Append((i > 0) ? ",?" : "?");
    }
    sql.Append(")");
    return sql;
}

zString Sqlite3Table::BuildUpdateSql() const
{
    int primaryCol = this->ValueTablePrimaryColumn();
    zString sql;
    // A single column is the key itself, as CompileUpdateCommand asserts the key is present. There
    // is nothing to set then, and the empty text tells the caller so.
    if (1 == this->valueTable->GetNumColumns())
    {
        return sql;
    }
    sql.Reserve(4096);
    sql.Append("UPDATE ");
    sql.Append(Sqlite3Database::SqlIdentifier(this->name));
    sql.Append(" SET ");
    bool first = true;
    for (int i = 0; i < this->valueTable->GetNumColumns(); i++)
    {
        // The key is left out of SET and used only in WHERE. For columns A, Id, B with key Id the
        // text is UPDATE ... SET A=?,B=? WHERE Id=?, so the key's wildcard comes last, after those
        // of the other columns.
        if (i == primaryCol)
        {
            continue;
        }
        // The column index cannot decide on the comma: with the key in column 0, the first name
        // written is that of column 1.
        if (!first)
        {
            sql.Append(",");
        }
        first = false;
        sql.Append(Sqlite3Database::QuoteIdentifier(this->valueTable->GetColumnId(i).GetName()));
        sql.Append("=?");
    }
    sql.Append(" WHERE ");
    sql.Append(Sqlite3Database::QuoteIdentifier(this->GetPrimaryColumn().GetAttrId().GetName()));
    sql.Append("=?");
    return sql;
}

zString Sqlite3Table::BuildDeleteSql() const
{
    zString sql;
    sql.Reserve(1024);
    sql.Append("DELETE FROM ");
    sql.Append(Sqlite3Database::SqlIdentifier(this->name));
    sql.Append(" WHERE ");
    sql.Append(Sqlite3Database::QuoteIdentifier(this->GetPrimaryColumn().GetAttrId().GetName()));
    sql.Append("=?");
    return sql;
}

// Needs the value table set, since its columns make up the statement. Compile errors are fatal
// here and are not noted as write failures are. The 0 stands for no result table, as an INSERT
// returns no rows.
void Sqlite3Table::CompileInsertCommand()
{
    z_assert(this->database.isvalid());
    z_assert(this->insertCommand.isvalid());
    z_assert(this->valueTable.isvalid());
    zString sql = this->BuildInsertSql();
    if (!this->insertCommand->Compile(this->database, sql, 0))
    {
        FatalError("Sqlite3Table::CompileInsertCommand: error compiling SQL statement:\n%s\nWith error:\n%s\n", sql.Get(),
                   this->insertCommand->GetError().Get());
    }
}

// For a value table holding just the key the command stays uncompiled; ExecuteUpdateCommand
// returns before it would need it.
void Sqlite3Table::CompileUpdateCommand()
{
    z_assert(this->HasPrimaryColumn());
    z_assert(this->database.isvalid());
    z_assert(this->updateCommand.isvalid());
    z_assert(this->valueTable.isvalid());
    z_assert(this->valueTable->HasColumn(this->GetPrimaryColumn().GetAttrId()));
    zString sql = this->BuildUpdateSql();
    if (sql.IsEmpty())
    {
        // the key alone: nothing to update
        return;
    }
    if (!this->updateCommand->Compile(this->database, sql, 0))
    {
        FatalError("Sqlite3Dataset::CompileUpdateCommand: error compiling SQL statement:\n%s\nWith error:\n%s\n",
                   sql.Get(), this->updateCommand->GetError().Get());
    }
}

// The text depends only on the table name and the key, not on the value table's other columns; its
// one wildcard, 0, takes the key.
void Sqlite3Table::CompileDeleteCommand()
{
    z_assert(this->HasPrimaryColumn());
    z_assert(this->database.isvalid());
    z_assert(this->deleteCommand.isvalid());
    zString sql = this->BuildDeleteSql();
    if (!this->deleteCommand->Compile(this->database, sql, 0))
    {
        FatalError("Sqlite3Dataset::CompileDeleteCommand: error compiling SQL statement:\n%s\nWith error:\n%s\n",
                   sql.Get(), this->deleteCommand->GetError().Get());
    }
}

// The wildcard and the column are passed separately because they differ in UPDATE and DELETE. The
// value table's column type picks the getter and the binding together, so a new value type needs a
// case here and one in SqlTypeText.
void Sqlite3Table::BindColumnValue(Sqlite3Command* cmd, int wildcardIndex, int colIndex, int rowIndex)
{
    z_assert(this->valueTable.isvalid());
    ValueTable* values = this->valueTable;
    switch (values->GetColumnValueType(colIndex))
    {
        case Attr::IntType:
            cmd->BindInt(wildcardIndex, values->GetInt(colIndex, rowIndex));
            break;
        case Attr::FloatType:
            cmd->BindFloat(wildcardIndex, values->GetFloat(colIndex, rowIndex));
            break;
        case Attr::BoolType:
            cmd->BindBool(wildcardIndex, values->GetBool(colIndex, rowIndex));
            break;
        case Attr::Vector3Type:
            cmd->BindVector3(wildcardIndex, values->GetVector3(colIndex, rowIndex));
            break;
        case Attr::Vector4Type:
            cmd->BindVector4(wildcardIndex, values->GetVector4(colIndex, rowIndex));
            break;
        case Attr::Matrix44Type:
            cmd->BindMatrix44(wildcardIndex, values->GetMatrix44(colIndex, rowIndex));
            break;
        case Attr::StringType:
            cmd->BindString(wildcardIndex, values->GetString(colIndex, rowIndex));
            break;
        case Attr::BlobType:
            cmd->BindBlob(wildcardIndex, values->GetBlob(colIndex, rowIndex));
            break;
        case Attr::GuidType:
            cmd->BindGuid(wildcardIndex, values->GetGuid(colIndex, rowIndex));
            break;
        default:
            FatalError("Sqlite3Table::Sqlite3Table(): invalid attribute value type!");
    }
}

bool Sqlite3Table::ExecuteInsertCommand()
{
    z_assert(this->valueTable.isvalid());
    ValueTable* values = this->valueTable;
    const zArray<int>& newRows = values->GetNewRowIndices();
    // With no new rows the answer still depends on the write-failed state: false keeps
    // CommitChanges from going on to updates and deletions.
    if ((newRows.Size() == 0) || this->WriteSkipped())
    {
        return !this->WriteSkipped();
    }
    z_assert(this->insertCommand.isvalid() && this->insertCommand->GetSqlCommand().IsValid());
    int numColumns = values->GetNumColumns();
    for (int i = 0; i < newRows.Size(); i++)
    {
        int row = newRows[i];
        // A row added and deleted again before the commit has not been stored, so it is not
        // inserted.
        if (values->IsRowDeleted(row))
        {
            continue;
        }
        for (int col = 0; col < numColumns; col++)
        {
            // The one compiled statement serves every row, so all its wildcards are bound anew
            // each time.
            this->BindColumnValue(this->insertCommand, col, col, row);
        }
        if (!this->insertCommand->Execute())
        {
            // A noted failure ends the loop at this row; the rows after it are not tried.
            if (this->Sqlite3Db()->NoteWriteFailure("INSERT"))
            {
                return false;
            }
            FatalError("Sqlite3Table::ExecuteInsertCommand(): error in row '%d' for command '%s' with '%s'", row,
                       this->insertCommand->GetSqlCommand().Get(), this->insertCommand->GetError().Get());
        }
    }
    return true;
}

bool Sqlite3Table::ExecuteUpdateCommand()
{
    z_assert(this->HasPrimaryColumn());
    z_assert(this->valueTable.isvalid());
    z_assert(this->valueTable->HasColumn(this->GetPrimaryColumn().GetAttrId()));
    ValueTable* values = this->valueTable;
    int numColumns = values->GetNumColumns();
    if (this->WriteSkipped())
    {
        return false;
    }
    // Comes before the assertion below, because in both cases CommitChanges may have left the
    // update command uncompiled.
    if ((1 == numColumns) || !values->AreValuesModified())
    {
        return true;
    }
    z_assert(this->updateCommand.isvalid() && this->updateCommand->IsValid());
    int valueTablePrimaryColIndex = this->ValueTablePrimaryColumn();
    z_assert(InvalidIndex != valueTablePrimaryColIndex);
    zArray<int> modifiedRows = values->GetModifiedRows();
    for (int i = 0; i < modifiedRows.Size(); i++)
    {
        int row = modifiedRows[i];
        // Counts the wildcards apart from the columns, in step with BuildUpdateSql. For A, Id, B
        // with key Id: column 0 goes to wildcard 0, column 1 is passed over, column 2 goes to
        // wildcard 1, and the key ends at wildcard 2.
        int wildcard = 0;
        for (int col = 0; col < numColumns; col++)
        {
            if (col != valueTablePrimaryColIndex)
            {
                this->BindColumnValue(this->updateCommand, wildcard++, col, row);
            }
        }
        this->BindColumnValue(this->updateCommand, wildcard, valueTablePrimaryColIndex, row);
        if (!this->updateCommand->Execute())
        {
            if (this->Sqlite3Db()->NoteWriteFailure("UPDATE"))
            {
                return false;
            }
            FatalError("Sqlite3Database::ExecuteUpdateCommand(): error in row '%d' for command '%s': %s", row,
                       this->updateCommand->GetSqlCommand().Get(), this->updateCommand->GetError().Get());
        }
    }
    return true;
}

bool Sqlite3Table::ExecuteDeleteCommand()
{
    if (this->WriteSkipped())
    {
        return false;
    }
    // CommitChanges compiles the delete command only when rows are deleted, so an empty list
    // returns before the command is asserted.
    if (this->valueTable->GetDeletedRowIndices().Size() == 0)
    {
        return true;
    }
    z_assert(this->deleteCommand.isvalid() && this->deleteCommand->IsValid());
    z_assert(this->HasPrimaryColumn());
    z_assert(this->valueTable->HasColumn(this->GetPrimaryColumn().GetAttrId()));
    int valueTablePrimaryColIndex = this->ValueTablePrimaryColumn();
    z_assert(InvalidIndex != valueTablePrimaryColIndex);
    const zArray<int>& deletedRows = this->valueTable->GetDeletedRowIndices();
    for (int i = 0; i < deletedRows.Size(); i++)
    {
        int row = deletedRows[i];
        // A deleted row's values can still be read from the value table until ClearDeletedRows or
        // a reset; its key is needed here to find the stored row.
        this->BindColumnValue(this->deleteCommand, 0, valueTablePrimaryColIndex, row);
        if (!this->deleteCommand->Execute())
        {
            if (this->Sqlite3Db()->NoteWriteFailure("DELETE"))
            {
                return false;
            }
            FatalError("Sqlite3Database::ExecuteDeleteCommand(): error in row '%d' for command '%s': %s", row,
                       this->deleteCommand->GetSqlCommand().Get(), this->deleteCommand->GetError().Get());
        }
    }
    return true;
}

//------------------------------------------------------------------------------
//  A transaction rolled back takes back the tables and columns it made, while
//  this table still counts them made: it is told so again from the file.
//  A table the file lacks is made anew (a write that may fail again, noted);
//  columns the file lacks are made by the next commit.
//------------------------------------------------------------------------------
void Sqlite3Table::MendAfterRollback()
{
    if (!this->TableExists())
    {
        // Marks the columns committed again and makes the single-column indices too, so nothing is
        // left to compare.
        this->CreateTable();
        return;
    }
    Ptr<ValueTable> info =
        RunQuery(this->database, "SELECT \"name\" FROM pragma_table_info(:table)", "table", this->name);
    for (int i = 0; i < this->GetNumColumns(); i++)
    {
        Column& column = this->GetColumn(i);
        bool inFile = false;
        for (int row = 0; (row < info->GetNumRows()) && !inFile; row++)
        {
            inFile = info->GetString(0, row) == column.GetAttrId().GetName();
        }
        // Marks are only taken away here, not given. The next CommitChanges finds the column
        // uncommitted and adds it, even if no row has changed.
        if (!inFile)
        {
            column.SetCommitted(false);
        }
    }
}

//------------------------------------------------------------------------------
Sqlite3Database* Sqlite3Table::Sqlite3Db() const
{
    // The member is a plain Database, while the write-failure calls belong to the SQLite class;
    // the type check makes the static cast valid. The table has to be connected.
    z_assert(this->database.isvalid() && this->database->IsA(Sqlite3Database::RTTI));
    return static_cast<Sqlite3Database*>(this->database.get_unsafe());
}

// Asked before writing rather than remembered here, as the state belongs to the database and a
// failure in another table on it counts as well.
bool Sqlite3Table::WriteSkipped() const
{
    return this->Sqlite3Db()->IsWriteFailed();
}
}
