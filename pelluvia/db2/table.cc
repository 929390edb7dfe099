/*
 * Keeps the in-memory side of a database table: its name, its columns with a lookup by attribute,
 * the connected database and the value table of a pending commit. Connect and Disconnect change
 * the database handle and the connected flag together, and SetValueTable and ReleaseValueTable
 * bracket a commit in the same way. The three commit operations stop the program here, so a back
 * end has to override them, while creating a multi-column index does nothing.
 */
#include "db2/table.h"

#include "db2/database.h"
#include "db2/dataset.h"
#include "db2/factory.h"
#include "db2/valuetable.h"
#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(Db2::Table, "Db2::Table", Foundation::RefCounted);

namespace Db2
{
Table::Table() :
    isConnected(false),
    primaryColumnIndex(InvalidIndex)
{
}

Table::~Table()
{
    if (this->isConnected)
    {
        // The derived part is already destroyed here, so no override could run; the qualified name
        // makes plain that just the base state is cleared.
        this->Table::Disconnect(false);
    }
}

//------------------------------------------------------------------------------
void Table::SetName(const zString& n)
{
    this->name = n;
}

void Table::CreateMultiColumnIndex(const zArray<Attr::AttrId>& /*columnIds*/)
{
}

Ptr<Dataset> Table::CreateDataset()
{
    Ptr<Dataset> dataset = Factory::Instance()->CreateDataset();
    dataset->SetTable(this);
    return dataset;
}

void Table::CommitChanges(bool /*resetModifiedState*/, bool /*useTransaction*/)
{
    FatalError("Db2::Table::CommitChanges() called!");
}

void Table::CommitUncommittedColumns()
{
    FatalError("Db2::Table::CommitUncommittedColumns() called!");
}

void Table::CommitDeletedRows()
{
    FatalError("Db2::Table::CommitDeletedRows() called!");
}

void Table::Connect(Database* db, ConnectMode /*connectMode*/, bool /*ignoreUnknownColumns*/)
{
    z_assert(!this->isConnected);
    z_assert(0 != db);
    this->database = db;
    this->isConnected = true;
}

void Table::Disconnect(bool /*dropTable*/)
{
    z_assert(this->isConnected);
    this->database = 0;
    this->isConnected = false;
}

void Table::SetValueTable(ValueTable* valTable)
{
    z_assert(0 != valTable);
    // A value table still set is refused, so two commits in a row need a release between them.
    z_assert(!this->valueTable.isvalid());
    this->valueTable = valTable;
}

void Table::ReleaseValueTable()
{
    z_assert(this->valueTable.isvalid());
    this->valueTable = 0;
}

//------------------------------------------------------------------------------
void Table::AddColumn(const Column& column)
{
    this->columns.Append(column);
    // Columns are appended and never moved or removed here, so a stored index stays right: a
    // primary column added after two others gets 2 in both indexMap and primaryColumnIndex.
    int index = this->columns.Size() - 1;
    this->indexMap.Add(column.GetAttrId(), index);
    if (Column::Primary == column.GetType())
    {
        this->primaryColumnIndex = index;
    }
}

bool Table::HasColumn(const Attr::AttrId& id) const
{
    return id.IsValid() && this->indexMap.Contains(id);
}

Column& Table::GetColumn(const Attr::AttrId& id)
{
    z_assert(this->HasColumn(id));
    return this->columns[this->indexMap[id]];
}

int Table::GetNumColumns() const
{
    return this->columns.Size();
}

Column& Table::GetColumn(int index)
{
    return this->columns[index];
}

const Column& Table::GetColumn(int index) const
{
    return this->columns[index];
}

bool Table::HasPrimaryColumn() const
{
    return InvalidIndex != this->primaryColumnIndex;
}

bool Table::HasUncommittedColumns() const
{
    // any of them: a column the file did not take (a write rolled back) may stand before others
    for (int i = 0; i < this->columns.Size(); i++)
    {
        if (!this->columns[i].IsCommitted())
        {
            return true;
        }
    }
    return false;
}

//------------------------------------------------------------------------------
const zString& Table::GetName() const
{
    return this->name;
}

bool Table::IsConnected() const
{
    return this->isConnected;
}

Database* Table::GetDatabase() const
{
    // An empty handle gives null here, where the checked conversion of Ptr would be fatal.
    return this->database.get_unsafe();
}

ValueTable* Table::GetValueTable() const
{
    return this->valueTable.get_unsafe();
}
}
