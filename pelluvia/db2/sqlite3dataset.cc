/*
 * Runs a table's reads and writes through SQLite on behalf of a value table. Each operation
 * connects, works and disconnects again, so it must start disconnected. A query goes from the
 * value table's columns and the filter to SQL text, then to a compiled command that is given the
 * value table for its results. Commits are handed to the table itself.
 */
#include "db2/sqlite3dataset.h"

#include "db2/factory.h"
#include "db2/filterset.h"
#include "db2/sqlite3database.h"
#include "db2/table.h"
#include "db2/valuetable.h"
#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(Db2::Sqlite3Dataset, "Db2::Sqlite3Dataset", Db2::Dataset);

namespace Db2
{
void Sqlite3Dataset::Connect()
{
    Dataset::Connect();
    // Columns the value table has gained are added to the table if it lacks them, so that later
    // SQL can name them.
    const zArray<int>& newColumns = this->values->GetNewColumnIndices();
    for (int i = 0; i < newColumns.Size(); i++)
    {
        const Attr::AttrId& id = this->values->GetColumnId(newColumns[i]);
        if (!this->table->HasColumn(id))
        {
            this->table->AddColumn(Column(id, Column::Default));
        }
    }
    z_assert(!this->queryCommand.isvalid());
}

void Sqlite3Dataset::Disconnect()
{
    // Releasing the command here is what lets the next Connect pass its assert.
    this->queryCommand = 0;
    Dataset::Disconnect();
}

// Columns "Name" and "Level" of a table Items give SELECT "Name","Level" FROM Items; a value table
// without columns selects "*". An empty filter adds no WHERE.
zString Sqlite3Dataset::BuildQuery() const
{
    zString sql;
    sql.Reserve(4096);
    sql.Append("SELECT ");
    if (this->values->GetNumColumns() > 0)
    {
        for (int i = 0; i < this->values->GetNumColumns(); i++)
        {
            if (i > 0)
            {
                sql.Append(",");
            }
            sql.Append(Sqlite3Database::QuoteIdentifier(this->values->GetColumnId(i).GetName()));
        }
    }
    else
    {
        sql.Append("*");
    }
    sql.Append(" FROM ");
    sql.Append(Sqlite3Database::SqlIdentifier(this->table->GetName()));
    if (!this->filter->IsEmpty())
    {
        sql.Append(" WHERE ");
        sql.Append(this->filter->AsSqlWhere());
    }
    return sql;
}

void Sqlite3Dataset::PerformQuery(bool appendRows)
{
    z_assert(!this->IsConnected());
    z_assert(this->values.isvalid());
    z_assert(this->table.isvalid());
    this->Connect();
    if (!appendRows)
    {
        this->values->Clear();
    }
    // Must come before the SELECT: SQLite can take a double-quoted name that matches no column as
    // a string literal instead of reporting an error.
    if (this->table->HasUncommittedColumns())
    {
        this->table->CommitUncommittedColumns();
    }
    if (!this->queryCommand.isvalid())
    {
        this->queryCommand = Factory::Instance()->CreateCommand();
    }
    zString sql = this->BuildQuery();
    if (!this->queryCommand->IsValid() || this->filter->IsDirty())
    {
        this->filter->SetDirty(false);
        if (!this->queryCommand->Compile(this->table->GetDatabase(), sql, this->values))
        {
            FatalError("Sqlite3Dataset::PerformQuery: error compiling SQL statement:\n%s\nWith error:\n%s\n", sql.Get(),
                       this->queryCommand->GetError().Get());
        }
    }
    // Binding follows compiling, since parameters belong to the compiled statement.
    if (!this->filter->IsEmpty())
    {
        this->filter->BindValuesToCommand(this->queryCommand, 0);
    }
    if (!this->queryCommand->Execute())
    {
        FatalError("Sqlite3Dataset::PerformQuery: error executing SQL statement:\n%s\nWith error:\n%s\n", sql.Get(),
                   this->queryCommand->GetError().Get());
    }
    this->Disconnect();
}

void Sqlite3Dataset::CommitChanges(bool resetModifiedState)
{
    z_assert(!this->IsConnected());
    this->Connect();
    this->table->CommitChanges(resetModifiedState, true);
    this->Disconnect();
}

// Connects first, as CommitChanges does, so the table has the value table's new columns before it
// writes.
void Sqlite3Dataset::CommitDeletedRows()
{
    z_assert(!this->IsConnected());
    this->Connect();
    this->table->CommitDeletedRows();
    this->Disconnect();
}
}
