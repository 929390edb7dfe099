/*
 * Runs one query on a table and serves the result cell by cell. Open finds the table through the
 * server's database, turns the filter attributes into the dataset's filter, performs the query and
 * keeps the value table; SetToRow then picks the row that the getters read. The table name and
 * filters survive Close, so another Open queries with them again.
 */
#include "db2/reader.h"

#include "db2/database.h"
#include "db2/dataset.h"
#include "db2/filterset.h"
#include "db2/server.h"
#include "db2/table.h"
#include "db2/valuetable.h"
#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(Db2::Reader, "Db2::Reader", Foundation::RefCounted);

namespace Db2
{
Reader::Reader() :
    curRowIndex(InvalidIndex),
    isOpen(false)
{
}

// Close asserts that the reader is open, hence the test.
Reader::~Reader()
{
    if (this->isOpen)
    {
        this->Close();
    }
}

void Reader::SetTableName(const zString& name)
{
    this->tableName = name;
}

void Reader::AddFilterAttribute(const Attr::Attribute& attr)
{
    this->filterAttributes.Append(attr);
}

//------------------------------------------------------------------------------
bool Reader::Open()
{
    z_assert(!this->isOpen);
    // The server must have a database open by now, as the pointer is used at once.
    Database* db = Server::Instance()->GetDatabase();
    if (!db->HasTable(this->tableName))
    {
        FatalError("Db2::Reader(): database has no table '%s'!", this->tableName.Get());
    }
    this->dataset = db->GetTable(this->tableName)->CreateDataset();
    // Every column of the table is fetched, so the getters are not limited to the filtered
    // attributes.
    this->dataset->AddAllTableColumns();
    FilterSet* filter = this->dataset->GetFilter();
    for (int i = 0; i < this->filterAttributes.Size(); i++)
    {
        // And goes only between checks: filters a, b, c become a And b And c, one filter gets no
        // And, and none leaves the filter empty.
        if (i > 0)
        {
            filter->And();
        }
        filter->AddEqualCheck(this->filterAttributes[i]);
    }
    this->dataset->PerformQuery(false);
    this->valueTable = this->dataset->GetValueTable();
    // A row chosen during an earlier Open must not carry over to the new result.
    this->curRowIndex = InvalidIndex;
    this->isOpen = true;
    return true;
}

// Drops the reader's hold on the result. The string, vector, matrix and guid getters return
// references obtained from the value table, so copy what is needed after this.
void Reader::Close()
{
    z_assert(this->isOpen);
    this->valueTable = 0;
    this->dataset = 0;
    this->isOpen = false;
}

bool Reader::IsOpen() const
{
    return this->isOpen;
}

//------------------------------------------------------------------------------
int Reader::GetNumRows() const
{
    z_assert(this->isOpen);
    return this->valueTable->GetNumRows();
}

void Reader::SetToRow(int rowIndex)
{
    z_assert(this->isOpen);
    // With three rows the indices 0 to 2 pass; an empty result accepts none.
    z_assert((rowIndex >= 0) && (rowIndex < this->GetNumRows()));
    this->curRowIndex = rowIndex;
}

bool Reader::HasAttr(const Attr::AttrId& attrId) const
{
    z_assert(this->isOpen);
    return this->valueTable->HasColumn(attrId);
}

// Like the getters below, looks up the column on each call and reads it at the current row. Ask
// HasAttr first where the column may be absent.
bool Reader::GetBool(const Attr::AttrId& attrId) const
{
    z_assert(this->isOpen);
    return this->valueTable->GetBool(this->valueTable->GetColumnIndex(attrId), this->curRowIndex);
}

int Reader::GetInt(const Attr::AttrId& attrId) const
{
    z_assert(this->isOpen);
    return this->valueTable->GetInt(this->valueTable->GetColumnIndex(attrId), this->curRowIndex);
}

float Reader::GetFloat(const Attr::AttrId& attrId) const
{
    z_assert(this->isOpen);
    return this->valueTable->GetFloat(this->valueTable->GetColumnIndex(attrId), this->curRowIndex);
}

const zString& Reader::GetString(const Attr::AttrId& attrId) const
{
    z_assert(this->isOpen);
    return this->valueTable->GetString(this->valueTable->GetColumnIndex(attrId), this->curRowIndex);
}

const vector3& Reader::GetVector3(const Attr::AttrId& attrId) const
{
    z_assert(this->isOpen);
    return this->valueTable->GetVector3(this->valueTable->GetColumnIndex(attrId), this->curRowIndex);
}

const vector4& Reader::GetVector4(const Attr::AttrId& attrId) const
{
    z_assert(this->isOpen);
    return this->valueTable->GetVector4(this->valueTable->GetColumnIndex(attrId), this->curRowIndex);
}

const matrix44& Reader::GetMatrix44(const Attr::AttrId& attrId) const
{
    z_assert(this->isOpen);
    return this->valueTable->GetMatrix44(this->valueTable->GetColumnIndex(attrId), this->curRowIndex);
}

const zGuid& Reader::GetGuid(const Attr::AttrId& attrId) const
{
    z_assert(this->isOpen);
    return this->valueTable->GetGuid(this->valueTable->GetColumnIndex(attrId), this->curRowIndex);
}
}
