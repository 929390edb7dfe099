/*
 * Loads a database table through its own reader and indexes the rows by the GUID in one column.
 * Table name and block attribute are set first; Open then loads the rows and ReadBlocks builds the
 * dictionary that HasBlock and GetBlock look into. The blocks hold row numbers, not row data, so a
 * caller takes the numbers from GetBlock and reads the values through GetReader while the table is
 * still open.
 */
#include "story/scripttable.h"

#include <algorithm>

#include "db2/reader.h"
#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Story::ScriptTable, "Story::ScriptTable", Foundation::RefCounted);

namespace Story
{
//------------------------------------------------------------------------------
ScriptTable::ScriptTable() :
    reader(Db2::Reader::Create())
{
}

//------------------------------------------------------------------------------
ScriptTable::~ScriptTable()
{
    if (this->IsOpen())
    {
        this->Close();
    }
}

//------------------------------------------------------------------------------
void ScriptTable::SetTableName(const zString& name)
{
    // The name is kept here for GetTableName and given to the reader, which must not be switched
    // to another table while its rows are in use.
    z_assert(!this->reader->IsOpen());
    this->tableName = name;
    this->reader->SetTableName(name);
}

//------------------------------------------------------------------------------
void ScriptTable::SetBlockAttrId(const Attr::AttrId& attrId)
{
    this->blockAttrId = attrId;
}

//------------------------------------------------------------------------------
void ScriptTable::Open()
{
    z_assert(!this->reader->IsOpen());
    this->reader->Open();
    z_assert(this->reader->IsOpen());
    this->ReadBlocks();
}

//------------------------------------------------------------------------------
//------------------------------------------------------------------------------
//  Closing a closed table is harmless: the registry closes every table it
//  holds, whatever state a failed reload left it in.
//------------------------------------------------------------------------------
void ScriptTable::Close()
{
    if (this->reader->IsOpen())
    {
        this->reader->Close();
    }
    // The row numbers mean nothing without the reader's rows, so they go too, and HasBlock answers
    // false for a closed table.
    this->blocks.Clear();
}

//------------------------------------------------------------------------------
bool ScriptTable::IsOpen() const
{
    return this->reader->IsOpen();
}

//------------------------------------------------------------------------------
bool ScriptTable::HasBlock(const zGuid& guid) const
{
    return this->blocks.Contains(guid);
}

//------------------------------------------------------------------------------
const ScriptTable::Block& ScriptTable::GetBlock(const zGuid& guid) const
{
    z_assert(this->blocks.Contains(guid));
    // The reference points into the dictionary, so it must not be used after Close or another
    // Open.
    return this->blocks[guid];
}

//------------------------------------------------------------------------------
Db2::Reader* ScriptTable::GetReader() const
{
    // The table keeps ownership; the pointer is only lent.
    return this->reader.get_unsafe();
}

//------------------------------------------------------------------------------
//  The rows are sorted by GUID once, rows of one GUID keeping reader order,
//  and each run becomes a block; the dictionary then gets its keys in order
//  instead of sorting again after every insertion.
//------------------------------------------------------------------------------
void ScriptTable::ReadBlocks()
{
    z_assert(this->blockAttrId.IsValid());
    z_assert(this->reader->HasAttr(this->blockAttrId));
    const int numRows = this->reader->GetNumRows();
    zArray<zGuid> guids;
    zArray<int> rows;
    for (int rowIndex = 0; rowIndex < numRows; rowIndex++)
    {
        // Moves the reader's current row, which ends up on the last row after this loop.
        this->reader->SetToRow(rowIndex);
        guids.Append(this->reader->GetGuid(this->blockAttrId));
        rows.Append(rowIndex);
    }
    // Sorts row numbers, not GUIDs, so guids stays indexed by row. With GUIDs B, A, B in rows 0,
    // 1, 2 and A before B, rows becomes 1, 0, 2.
    std::stable_sort(rows.Begin(), rows.End(), [&guids](int a, int b) { return guids[a] < guids[b]; });

    this->blocks.Clear();
    int first = 0;
    while (first < rows.Size())
    {
        const zGuid& guid = guids[rows[first]];
        Block block;
        int next = first;
        // Starts at first itself, so a block has at least one row and the outer loop always
        // advances. The example gives A the block 1 and B the block 0, 2.
        while ((next < rows.Size()) && (guids[rows[next]] == guid))
        {
            block.Append(rows[next]);
            next++;
        }
        this->blocks.Add(guid, block);
        first = next;
    }
}
}
