/*
 * Collects rows in a value table in memory and writes them to a database table when the writer
 * closes. Open builds the value table from the declared columns, BeginRow adds a row that the
 * setters fill, and EndRow ends it; nothing reaches the database before Close. Close finds or
 * makes the table, adds the columns it lacks and then chooses between a plain commit, no commit at
 * all, or a split into updates and inserts. The choice depends on whether the table has columns
 * this writer does not declare, and on the key.
 */
#include "db2/writer.h"

#include <string>
#include <unordered_set>

#include "db2/database.h"
#include "db2/dataset.h"
#include "db2/factory.h"
#include "db2/server.h"
#include "db2/table.h"
#include "db2/valuetable.h"
#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(Db2::Writer, "Db2::Writer", Foundation::RefCounted);

namespace Db2
{
namespace
{
// a key cell as bytes that compare equal exactly when the values do
std::string KeyText(const ValueTable* values, int colIndex, int rowIndex)
{
    if (Attr::BlobType == values->GetColumnValueType(colIndex))
    {
        // The size is passed along, so zero bytes inside a blob count as part of the key instead
        // of ending it.
        const zBlob& blob = values->GetBlob(colIndex, rowIndex);
        return std::string(static_cast<const char*>(blob.Get()), blob.Size());
    }
    return std::string(values->GetValue(values->GetColumnId(colIndex), rowIndex).AsString().Get());
}
}

Writer::Writer() :
    isOpen(false),
    inBeginRow(false),
    curRowIndex(InvalidIndex)
{
}

Writer::~Writer()
{
    if (this->isOpen)
    {
        // Close asserts that no row is begun, so a writer must not be destroyed between BeginRow
        // and EndRow.
        this->Close();
    }
}

void Writer::SetTableName(const zString& name)
{
    this->tableName = name;
}

void Writer::AddColumn(const Column& column)
{
    // Each attribute may be declared once; Close relies on this when it compares column counts.
    z_assert(!this->columnMap.Contains(column.GetAttrId()));
    this->columns.Append(column);
    this->columnMap.Add(column.GetAttrId(), this->columns.Size() - 1);
}

//------------------------------------------------------------------------------
//  Without an open database the rows would have nowhere to go when the writer
//  closes: the writer does not open, and its caller keeps what it has.
//------------------------------------------------------------------------------
bool Writer::Open()
{
    z_assert(!this->isOpen);
    z_assert(!this->inBeginRow);
    // HasInstance is asked first, so Instance is called only when there is a server.
    if (!Server::HasInstance() || (0 == Server::Instance()->GetDatabase()))
    {
        LogPrintf("Db2::Writer: no database is open, table '%s' cannot be written\n", this->tableName.Get());
        return false;
    }
    // Each Open starts with a fresh value table, while the declared columns outlast Close. A
    // column declared after this point has no place in the rows until the writer is opened again.
    this->valueTable = Factory::Instance()->CreateValueTable();
    this->valueTable->BeginAddColumns();
    for (int i = 0; i < this->columns.Size(); i++)
    {
        this->valueTable->AddColumn(this->columns[i].GetAttrId(), false);
    }
    this->valueTable->EndAddColumns();
    this->isOpen = true;
    return true;
}

bool Writer::IsOpen() const
{
    return this->isOpen;
}

//------------------------------------------------------------------------------
void Writer::BeginRow()
{
    z_assert(this->isOpen);
    z_assert(!this->inBeginRow);
    z_assert(this->valueTable.isvalid());
    // The setters write to the row remembered here until EndRow resets the index.
    this->curRowIndex = this->valueTable->AddRow();
    this->inBeginRow = true;
}

void Writer::EndRow()
{
    z_assert(this->isOpen);
    z_assert(this->inBeginRow);
    this->curRowIndex = InvalidIndex;
    this->inBeginRow = false;
}

void Writer::SetBool(const Attr::AttrId& attrId, bool val)
{
    z_assert(this->inBeginRow);
    // As in the other setters, the column is looked up in the value table built by Open, so the
    // attribute must have been declared before that.
    this->valueTable->SetBool(this->valueTable->GetColumnIndex(attrId), this->curRowIndex, val);
}

void Writer::SetInt(const Attr::AttrId& attrId, int val)
{
    z_assert(this->inBeginRow);
    this->valueTable->SetInt(this->valueTable->GetColumnIndex(attrId), this->curRowIndex, val);
}

void Writer::SetFloat(const Attr::AttrId& attrId, float val)
{
    z_assert(this->inBeginRow);
    this->valueTable->SetFloat(this->valueTable->GetColumnIndex(attrId), this->curRowIndex, val);
}

void Writer::SetVector3(const Attr::AttrId& attrId, const vector3& val)
{
    z_assert(this->inBeginRow);
    this->valueTable->SetVector3(this->valueTable->GetColumnIndex(attrId), this->curRowIndex, val);
}

void Writer::SetVector4(const Attr::AttrId& attrId, const vector4& val)
{
    z_assert(this->inBeginRow);
    this->valueTable->SetVector4(this->valueTable->GetColumnIndex(attrId), this->curRowIndex, val);
}

void Writer::SetMatrix44(const Attr::AttrId& attrId, const matrix44& val)
{
    z_assert(this->inBeginRow);
    this->valueTable->SetMatrix44(this->valueTable->GetColumnIndex(attrId), this->curRowIndex, val);
}

void Writer::SetString(const Attr::AttrId& attrId, const zString& val)
{
    z_assert(this->inBeginRow);
    this->valueTable->SetString(this->valueTable->GetColumnIndex(attrId), this->curRowIndex, val);
}

void Writer::SetBlob(const Attr::AttrId& attrId, const zBlob& val)
{
    z_assert(this->inBeginRow);
    this->valueTable->SetBlob(this->valueTable->GetColumnIndex(attrId), this->curRowIndex, val);
}

void Writer::SetGuid(const Attr::AttrId& attrId, const zGuid& val)
{
    z_assert(this->inBeginRow);
    this->valueTable->SetGuid(this->valueTable->GetColumnIndex(attrId), this->curRowIndex, val);
}

//------------------------------------------------------------------------------
void Writer::Close()
{
    z_assert(this->isOpen);
    z_assert(!this->inBeginRow);
    // The database is fetched again and not remembered from Open, so one must still be open on the
    // server at this point.
    Database* db = Server::Instance()->GetDatabase();
    Ptr<Table> table;
    bool isNewTable = !db->HasTable(this->tableName);
    if (isNewTable)
    {
        table = Factory::Instance()->CreateTable();
        table->SetName(this->tableName);
    }
    else
    {
        table = db->GetTable(this->tableName);
    }
    for (int i = 0; i < this->columns.Size(); i++)
    {
        // A column the table already has keeps its own record; the writer's declaration of it is
        // not compared or merged.
        if (!table->HasColumn(this->columns[i].GetAttrId()))
        {
            table->AddColumn(this->columns[i]);
        }
    }
    if (isNewTable)
    {
        db->AddTable(table);
    }

    // The table now has every declared column, so equal counts mean equal sets. With key, A and B
    // in the table, a writer of all three gives 3 >= 3 and commits directly; a writer of key and A
    // gives 2 < 3 and must spare B.
    if (this->valueTable->GetNumColumns() >= table->GetNumColumns())
    {
        Commit(table, this->valueTable);
    }
    else if (!table->HasPrimaryColumn() || !this->valueTable->HasColumn(table->GetPrimaryColumn().GetAttrId()))
    {
        // Without a key no stored row can be found again: inserting would add every row
        // once more at each save, and replacing the rows would wipe the columns this
        // writer does not write. What is stored stays as it is.
        if (this->valueTable->GetNumRows() > 0)
        {
            LogPrintf("Db2::Writer: table '%s' has columns this writer does not write and no key it writes; "
                      "its %d rows are not stored\n",
                      this->tableName.Get(), this->valueTable->GetNumRows());
        }
    }
    else
    {
        // An insert would replace a stored row whole, wiping the columns this writer
        // does not write: rows of stored keys become updates. Rows of new keys are still
        // inserted (the undeclared columns read as defaults) instead of being lost.
        Ptr<ValueTable> inserts = this->SplitRowsOfNewKeys(table);
        Commit(table, this->valueTable);
        Commit(table, inserts);
    }
    this->valueTable = 0;
    this->isOpen = false;
}

void Writer::Commit(Table* table, ValueTable* values)
{
    table->SetValueTable(values);
    table->CommitChanges(true, true);
    // The table accepts one value table at a time, so without this release the second commit in
    // Close would trip the assert in SetValueTable.
    table->ReleaseValueTable();
}

Ptr<ValueTable> Writer::SplitRowsOfNewKeys(Table* table)
{
    ValueTable* values = this->valueTable;
    z_assert(table->HasPrimaryColumn());
    z_assert(values->HasColumn(table->GetPrimaryColumn().GetAttrId()));
    const Attr::AttrId& keyId = table->GetPrimaryColumn().GetAttrId();

    // the keys stored now
    Ptr<Dataset> stored = table->CreateDataset();
    // The key is the only column asked for, before the query runs, which is why the keys are read
    // from column 0 below.
    stored->GetValueTable()->AddColumn(keyId, false);
    stored->PerformQuery(false);
    ValueTable* storedKeys = stored->GetValueTable();
    std::unordered_set<std::string> keys;
    for (int row = 0; row < storedKeys->GetNumRows(); row++)
    {
        keys.insert(KeyText(storedKeys, 0, row));
    }

    Ptr<ValueTable> inserts = Factory::Instance()->CreateValueTable();
    inserts->BeginAddColumns();
    // The same columns in the same order as the source, so a row moved over keeps every value the
    // writer set.
    for (int col = 0; col < values->GetNumColumns(); col++)
    {
        inserts->AddColumn(values->GetColumnId(col), false);
    }
    inserts->EndAddColumns();
    int keyCol = values->GetColumnIndex(keyId);
    const zArray<int>& newRows = values->GetNewRowIndices();
    for (int i = 0; i < newRows.Size(); i++)
    {
        int row = newRows[i];
        // With keys 1 and 2 stored, a new row of key 2 is found and stays for the update, while a
        // row of key 3 is not found and moves to the inserts.
        if (!values->IsRowDeleted(row) && (keys.find(KeyText(values, keyCol, row)) == keys.end()))
        {
            inserts->CopyExtRow(values, row, false);
            // a later row of the same key updates this one's values
            values->DeleteRow(row);
        }
    }
    // the remaining rows are written as updates of stored rows
    values->ClearNewRows();
    // The deletion marks served only to take the moved rows out of this table; left in place, they
    // would stand for stored rows to delete at the commit.
    values->ClearDeletedRows();
    return inserts;
}
}
