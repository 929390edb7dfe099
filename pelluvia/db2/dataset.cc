/*
 * Ties one table to the value table and filter set used to query it. The caller sets the table,
 * chooses columns, then queries or commits; a derived class does that work between Connect and
 * Disconnect. The base versions of the query and commit operations are fatal, so a plain Dataset
 * cannot fetch or write rows.
 */
#include "db2/dataset.h"

#include "db2/factory.h"
#include "db2/filterset.h"
#include "db2/table.h"
#include "db2/valuetable.h"
#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(Db2::Dataset, "Db2::Dataset", Foundation::RefCounted);

namespace Db2
{
Dataset::Dataset() :
    isConnected(false)
{
    this->filter = Factory::Instance()->CreateFilterSet();
    this->values = Factory::Instance()->CreateValueTable();
}

Dataset::~Dataset()
{
    z_assert(!this->IsConnected());
}

//------------------------------------------------------------------------------
void Dataset::PerformQuery(bool /*appendRows*/)
{
    FatalError("Db2::Dataset::PerformQuery() called!");
}

void Dataset::CommitChanges(bool /*resetModifiedState*/)
{
    FatalError("Db2::Dataset::CommitChanges() called!");
}

void Dataset::CommitDeletedRows()
{
    FatalError("Db2::Dataset::CommitDeletedRows() called!");
}

void Dataset::Connect()
{
    // Connecting twice is fatal, as is connecting before SetTable.
    z_assert(!this->IsConnected());
    z_assert(this->table.isvalid());
    this->table->SetValueTable(this->values);
    this->isConnected = true;
}

void Dataset::Disconnect()
{
    z_assert(this->IsConnected());
    // This goes to the table set at this moment, so SetTable must not switch tables between
    // Connect and Disconnect.
    this->table->ReleaseValueTable();
    this->isConnected = false;
}

//------------------------------------------------------------------------------
void Dataset::SetTable(Table* t)
{
    z_assert(0 != t);
    this->table = t;
}

void Dataset::AddAllTableColumns()
{
    z_assert(this->table.isvalid());
    for (int i = 0; i < this->table->GetNumColumns(); i++)
    {
        const Attr::AttrId& id = this->table->GetColumn(i).GetAttrId();
        // Columns already present are skipped and keep their state: with B present and a table of
        // A, B, C, only A and C are added.
        if (!this->values->HasColumn(id))
        {
            this->values->AddColumn(id, false);
        }
    }
}

void Dataset::AddColumn(const Attr::AttrId& attrId)
{
    if (!this->values->HasColumn(attrId))
    {
        // True marks the column as new, unlike the false above for columns the table already has.
        this->values->AddColumn(attrId, true);
    }
}

//------------------------------------------------------------------------------
Table* Dataset::GetTable() const
{
    return this->table.get_unsafe();
}

FilterSet* Dataset::GetFilter() const
{
    return this->filter.get_unsafe();
}

ValueTable* Dataset::GetValueTable() const
{
    return this->values.get_unsafe();
}

bool Dataset::IsConnected() const
{
    return this->isConnected;
}
}
