/*
 * Stores typed attribute values in rows and columns. One zeroed block holds the cells row after
 * row, and each column has a byte offset within a row. Numbers, vectors and matrices lie in the
 * cell itself; strings, blobs and guids are heap objects owned by the table, with their address in
 * the cell. New columns widen the rows and new rows enlarge the block when it is full, and the
 * fresh cells then receive defaults through the ordinary setters. Byte flags per row, together
 * with index lists, record what was added, changed or deleted until the modified state is reset.
 */
#include "attr/attributetable.h"

#include <cstring>

#include "kernel/zlog.h"
#include "kernel/zmemory.h"

FOUNDATION_IMPLEMENT_CLASS(Attr::AttributeTable, "Attr::AttributeTable", Foundation::RefCounted);

namespace Attr
{
namespace
{
// room of the column and index arrays at creation, and their growth
constexpr int ArrayRoom = 128;

// a zero-filled process-heap block; running out of memory is fatal
unsigned char* AllocZeroed(int size)
{
    // a table without columns still has flag blocks and a (zero-byte) value
    // block; one byte keeps every block a real allocation
    size_t bytes = (size > 0) ? static_cast<size_t>(size) : 1;
    void* ptr = zMemAlloc(bytes);
    z_assert(0 != ptr);
    // The zeros carry meaning: a zero address marks a cell without a heap object, and a zero flag
    // means a row is not modified, deleted or new.
    std::memset(ptr, 0, bytes);
    return static_cast<unsigned char*>(ptr);
}

// a flag block of newSize bytes holding the first count bytes of the old one
unsigned char* ReallocFlags(unsigned char* old, int newSize, int count)
{
    // Bytes beyond count stay zero, so rows added later start with clear flags. The caller keeps
    // count within newSize; Realloc asserts this for all three flag blocks.
    unsigned char* block = AllocZeroed(newSize);
    if (0 != old)
    {
        if (count > 0)
        {
            std::memcpy(block, old, static_cast<size_t>(count));
        }
        zMemFree(old);
    }
    return block;
}
}

//------------------------------------------------------------------------------
AttributeTable::AttributeTable() :
    columns(ArrayRoom, ArrayRoom),
    readWriteColumns(ArrayRoom, ArrayRoom),
    newColumnIndices(ArrayRoom, ArrayRoom),
    newRowIndices(ArrayRoom, ArrayRoom),
    deletedRowIndices(ArrayRoom, ArrayRoom),
    rowPitch(0),
    numRows(0),
    allocRows(0),
    valueBuffer(0),
    rowModifiedBuffer(0),
    rowDeletedBuffer(0),
    rowNewBuffer(0),
    trackModifications(true),
    isModified(false),
    valuesModified(false),
    inBeginAddColumns(false),
    firstAddedColumn(-1),
    numLaidOutColumns(0)
{
}

AttributeTable::~AttributeTable()
{
    // Freeing the value block alone would leak the strings, blobs and guids whose addresses sit in
    // its cells; Clear deletes them first.
    this->Clear();
}

//------------------------------------------------------------------------------
int AttributeTable::CellSize(ValueType type)
{
    // Every size is a multiple of 4. Object columns take one pointer, so their size follows the
    // platform: 8 bytes in a 64-bit build. A void column takes no room, and WriteDefaults refuses
    // it once a row needs its defaults.
    switch (type)
    {
        case IntType:
        case FloatType:
        case BoolType:
            return 4;
        case Vector3Type:
            return 12;
        case Vector4Type:
            return 16;
        case Matrix44Type:
            return 64;
        case StringType:
        case BlobType:
        case GuidType:
            return static_cast<int>(sizeof(void*));
        default:
            return 0;
    }
}

// Packs the columns in index order without padding. Columns are only ever appended, so a new one
// never shifts the offsets of those before it; Realloc depends on this when it copies old rows as
// whole byte runs.
int AttributeTable::ComputeLayout()
{
    int offset = 0;
    for (int i = 0; i < this->columns.Size(); i++)
    {
        this->columns[i].byteOffset = offset;
        offset += CellSize(this->columns[i].attrId.GetValueType());
    }
    // From here on these columns count as having cells; LayOutAddedColumns and DeleteRowObjects go
    // by this number.
    this->numLaidOutColumns = this->columns.Size();
    // Rounds the row size up to a multiple of 4. With 8-byte pointers, int, string and vector3
    // columns get the offsets 0, 4 and 12, and the pitch is 24.
    return (offset + 3) & ~3;
}

// Moves all rows into fresh blocks with the given pitch and room. Spare rows may be dropped, but
// rows in use and row width may not shrink. Addresses into the old block are dead afterwards,
// while the string, blob and guid objects stay where they are, since only their addresses are
// copied.
void AttributeTable::Realloc(int newPitch, int newAllocRows)
{
    z_assert(newAllocRows >= this->numRows);
    z_assert(newPitch >= this->rowPitch);
    this->allocRows = newAllocRows;

    unsigned char* newValues = AllocZeroed(newPitch * newAllocRows);
    if (0 != this->valueBuffer)
    {
        // With an unchanged pitch the rows lie back to back in the same way in both blocks, so one
        // copy moves them all.
        if (newPitch == this->rowPitch)
        {
            if (this->numRows * this->rowPitch > 0)
            {
                std::memcpy(newValues, this->valueBuffer, static_cast<size_t>(this->numRows * this->rowPitch));
            }
        }
        else if (this->rowPitch > 0)
        {
            // old columns keep their offsets, new ones follow them
            for (int row = 0; row < this->numRows; row++)
            {
                // Rows have to move one by one when they get wider: from pitch 24 to 28, row 2
                // goes from byte 48 to byte 56, and its last 4 bytes stay zero for the new column.
                std::memcpy(newValues + row * newPitch, this->valueBuffer + row * this->rowPitch,
                            static_cast<size_t>(this->rowPitch));
            }
        }
        // Just the block is released. The objects its cells pointed to now belong to the cells of
        // the new block.
        zMemFree(this->valueBuffer);
    }
    this->valueBuffer = newValues;
    // Set after the copy, which still needed the old pitch to step through the old block.
    this->rowPitch = newPitch;

    this->rowModifiedBuffer = ReallocFlags(this->rowModifiedBuffer, newAllocRows, this->numRows);
    this->rowDeletedBuffer = ReallocFlags(this->rowDeletedBuffer, newAllocRows, this->numRows);
    this->rowNewBuffer = ReallocFlags(this->rowNewBuffer, newAllocRows, this->numRows);
}

// Call it with the index of the first column that has no cells yet; columns before it keep their
// values in every row.
void AttributeTable::UpdateLayoutForNewColumns(int firstColumn)
{
    int newPitch = this->ComputeLayout();
    if (0 == this->numRows)
    {
        // Without rows there is nothing to move or fill, so the new pitch is simply taken over and
        // AddRow allocates with it later.
        this->rowPitch = newPitch;
        if (0 != this->valueBuffer)
        {
            // rows were allocated but none is in use: start again at the new pitch
            this->Realloc(newPitch, 0);
        }
        return;
    }
    // The room is cut to the rows in use: a table with room for 20 rows and 12 in use comes out
    // with room for 12, and the next AddRow doubles that to 24.
    this->Realloc(newPitch, this->numRows);
    for (int row = 0; row < this->numRows; row++)
    {
        // the setters refuse deleted rows, and a deleted row is never read or
        // written back: its new cells stay zero (empty string, nil guid)
        if (!this->IsRowDeleted(row))
        {
            this->WriteDefaults(row, firstColumn);
        }
    }
}

// Sets the default of each column from firstColumn to the last. AddRow passes 0 to fill a whole
// row; a layout change passes the first new column, so that values already in the row survive.
void AttributeTable::WriteDefaults(int rowIndex, int firstColumn)
{
    for (int col = firstColumn; col < this->columns.Size(); col++)
    {
        const AttrId& id = this->columns[col].attrId;
        switch (id.GetValueType())
        {
            case IntType:
                this->SetInt(col, rowIndex, id.GetIntDefault());
                break;
            case FloatType:
                this->SetFloat(col, rowIndex, id.GetFloatDefault());
                break;
            case BoolType:
                this->SetBool(col, rowIndex, id.GetBoolDefault());
                break;
            case Vector3Type:
                this->SetVector3(col, rowIndex, id.GetVector3Default());
                break;
            case Vector4Type:
                this->SetVector4(col, rowIndex, id.GetVector4Default());
                break;
            case Matrix44Type:
                this->SetMatrix44(col, rowIndex, id.GetMatrix44Default());
                break;
            case StringType:
                this->SetString(col, rowIndex, id.GetStringDefault());
                break;
            case BlobType:
                this->SetBlob(col, rowIndex, id.GetBlobDefault());
                break;
            case GuidType:
                this->SetGuid(col, rowIndex, id.GetGuidDefault());
                break;
            default:
                // A void column ends here. It can be added while the table is empty, but the first
                // row that needs its defaults stops the program.
                FatalError("Invalid column attribute type!");
        }
    }
}

//------------------------------------------------------------------------------
void AttributeTable::AddColumn(const AttrId& id, bool asNew)
{
    // An id can name one column only, since indexMap keeps a single index for each id.
    z_assert(!this->indexMap.Contains(id));
    ColumnInfo info;
    info.attrId = id;
    info.byteOffset = 0;
    this->columns.Append(info);
    int colIndex = this->columns.Size() - 1;
    this->indexMap.Add(id, colIndex);
    if (ReadWrite == id.GetAccessMode())
    {
        this->readWriteColumns.Append(colIndex);
    }
    if (this->trackModifications)
    {
        // asNew decides only whether the column enters the new-column list; with tracking on, the
        // table counts as modified either way.
        if (asNew)
        {
            this->newColumnIndices.Append(colIndex);
        }
        this->isModified = true;
    }
    // Outside a bracket each column moves all rows at once. Inside one the move waits, so ten
    // columns added to a filled table cost one move instead of ten, unless an AddRow in between
    // needs its cells earlier.
    if (!this->inBeginAddColumns)
    {
        this->UpdateLayoutForNewColumns(colIndex);
    }
}

void AttributeTable::BeginAddColumns()
{
    // Brackets do not nest; each must be closed before the next is opened.
    z_assert(!this->inBeginAddColumns);
    this->inBeginAddColumns = true;
    this->firstAddedColumn = this->columns.Size();
}

void AttributeTable::EndAddColumns()
{
    z_assert(this->inBeginAddColumns);
    this->inBeginAddColumns = false;
    this->LayOutAddedColumns();
}

//------------------------------------------------------------------------------
//  A row added inside the bracket needs the cells of every column it holds, so
//  the columns added so far are laid out then; the ones added after it are laid
//  out (and given their defaults in every row, that one too) at the end.
//------------------------------------------------------------------------------
void AttributeTable::LayOutAddedColumns()
{
    // With 5 columns laid out and 8 present, columns 5 to 7 get their cells and defaults now. With
    // none waiting, the rows are not moved.
    if (this->columns.Size() > this->numLaidOutColumns)
    {
        this->UpdateLayoutForNewColumns(this->numLaidOutColumns);
    }
}

bool AttributeTable::HasColumn(const AttrId& id) const
{
    // The validity test comes first so that an id without a definition is never used as a lookup
    // key.
    return id.IsValid() && this->indexMap.Contains(id);
}

// A missing column is fatal here, so code that can live without the column asks HasColumn first,
// as CopyExtRow does.
int AttributeTable::GetColumnIndex(const AttrId& id) const
{
    if (!this->HasColumn(id))
    {
        FatalError("Attribute '%s' not found in attribute table!", id.GetName().Get());
    }
    return this->indexMap[id];
}

const AttrId& AttributeTable::GetColumnId(int colIndex) const
{
    z_assert(this->columns[colIndex].attrId.IsValid());
    return this->columns[colIndex].attrId;
}

//------------------------------------------------------------------------------
int AttributeTable::AddRow()
{
    if (this->inBeginAddColumns)
    {
        this->LayOutAddedColumns();
    }
    if (this->numRows >= this->allocRows)
    {
        // Doubling keeps moves rare when rows are added one at a time: the room goes from 0 to 10,
        // 20, 40 and so on.
        this->Realloc(this->rowPitch, (this->allocRows > 0) ? (2 * this->allocRows) : 10);
    }
    int rowIndex = this->numRows++;
    if (this->trackModifications)
    {
        this->newRowIndices.Append(rowIndex);
        this->rowNewBuffer[rowIndex] = 1;
        this->isModified = true;
    }
    // One entry per row, added here and emptied in Clear, so that a row index is valid for the
    // user data too.
    this->rowUserData.Append(0);
    this->WriteDefaults(rowIndex, 0);
    return rowIndex;
}

// The row keeps its place and its cells: indices of other rows do not shift, and its heap objects
// live on until Clear.
void AttributeTable::DeleteRow(int rowIndex)
{
    z_assert(rowIndex >= 0);
    z_assert(rowIndex < this->numRows);
    z_assert(0 != this->rowDeletedBuffer);
    // The flag outlasts ClearDeletedRows and ResetModifiedState, so a row once flagged cannot be
    // listed for deletion a second time.
    z_assert(!this->IsRowDeleted(rowIndex));
    if (this->trackModifications)
    {
        this->rowDeletedBuffer[rowIndex] = 1;
        this->deletedRowIndices.Append(rowIndex);
        this->isModified = true;
    }
    // The pointer is dropped, not freed; the table never owns what it refers to.
    this->rowUserData[rowIndex] = 0;
}

int AttributeTable::CopyRow(int fromRowIndex)
{
    z_assert((fromRowIndex >= 0) && (fromRowIndex < this->numRows));
    // AddRow may move the value block, so it runs before any cell is read. The copied row gets
    // string, blob and guid objects of its own and shares none with the source.
    int toRowIndex = this->AddRow();
    for (int col = 0; col < this->columns.Size(); col++)
    {
        this->CopyCell(this, col, fromRowIndex, col, toRowIndex, "AttributeTable::CopyRow(): unsupported attribute type!");
    }
    return toRowIndex;
}

// Matches columns by attribute id, not by position. Columns that the other table lacks keep the
// defaults from AddRow; columns that this table lacks are added or skipped as createMissingColumns
// says. User data is not copied.
int AttributeTable::CopyExtRow(AttributeTable* other, int otherRowIndex, bool createMissingColumns)
{
    z_assert(0 != other);
    z_assert((otherRowIndex >= 0) && (otherRowIndex < other->GetNumRows()));
    int toRowIndex = this->AddRow();
    for (int otherCol = 0; otherCol < other->GetNumColumns(); otherCol++)
    {
        const AttrId& id = other->GetColumnId(otherCol);
        if (createMissingColumns && !this->HasColumn(id))
        {
            this->AddColumn(id, true);
        }
        if (this->HasColumn(id))
        {
            this->CopyCell(other, otherCol, otherRowIndex, this->GetColumnIndex(id), toRowIndex,
                           "AttributeTable::CopyExtRow(): unsupported attribute type!");
        }
    }
    return toRowIndex;
}

// The source column's type picks both getter and setter, so the target column must have the same
// type; both callers ensure this by using the same attribute id on each side. The text lets the
// fatal message name the calling method.
void AttributeTable::CopyCell(const AttributeTable* from, int fromCol, int fromRow, int toCol, int toRow,
                              const char* unsupportedText)
{
    switch (from->GetColumnValueType(fromCol))
    {
        case IntType:
            this->SetInt(toCol, toRow, from->GetInt(fromCol, fromRow));
            break;
        case FloatType:
            this->SetFloat(toCol, toRow, from->GetFloat(fromCol, fromRow));
            break;
        case BoolType:
            this->SetBool(toCol, toRow, from->GetBool(fromCol, fromRow));
            break;
        case Vector3Type:
            this->SetVector3(toCol, toRow, from->GetVector3(fromCol, fromRow));
            break;
        case Vector4Type:
            this->SetVector4(toCol, toRow, from->GetVector4(fromCol, fromRow));
            break;
        case Matrix44Type:
            this->SetMatrix44(toCol, toRow, from->GetMatrix44(fromCol, fromRow));
            break;
        case StringType:
            this->SetString(toCol, toRow, from->GetString(fromCol, fromRow));
            break;
        case BlobType:
            this->SetBlob(toCol, toRow, from->GetBlob(fromCol, fromRow));
            break;
        case GuidType:
            this->SetGuid(toCol, toRow, from->GetGuid(fromCol, fromRow));
            break;
        default:
            FatalError("%s", unsupportedText);
    }
}

// Visits deleted rows as well, because deleting a row leaves its objects in place. Must run while
// the value block and the column offsets still match.
void AttributeTable::DeleteRowObjects()
{
    // columns still waiting for their layout have no cells, so no objects either
    for (int col = 0; col < this->numLaidOutColumns; col++)
    {
        ValueType type = this->GetColumnValueType(col);
        if ((StringType != type) && (BlobType != type) && (GuidType != type))
        {
            continue;
        }
        for (int row = 0; row < this->numRows; row++)
        {
            void* obj = this->GetObjectPtr(col, row);
            // Empty cells have no object: either nothing but empty values was ever set, or the row
            // was already deleted when the column was added.
            if (0 == obj)
            {
                continue;
            }
            if (StringType == type)
            {
                // The cell keeps an untyped address, so the column type has to choose the delete
                // that runs the right destructor.
                delete static_cast<zString*>(obj);
            }
            else if (BlobType == type)
            {
                delete static_cast<zBlob*>(obj);
            }
            else
            {
                delete static_cast<zGuid*>(obj);
            }
            // Leaves the cell as an empty one, so a second pass finds nothing to delete twice.
            this->SetObjectPtr(col, row, 0);
        }
    }
}

// Removes the rows but keeps columns, offsets and pitch, so the next AddRow starts again with the
// same columns. The objects go first, because their addresses are found only in the value block
// freed after them.
void AttributeTable::Clear()
{
    this->DeleteRowObjects();
    zMemFree(this->valueBuffer);
    zMemFree(this->rowModifiedBuffer);
    zMemFree(this->rowDeletedBuffer);
    zMemFree(this->rowNewBuffer);
    this->valueBuffer = 0;
    this->rowModifiedBuffer = 0;
    this->rowDeletedBuffer = 0;
    this->rowNewBuffer = 0;
    this->numRows = 0;
    this->allocRows = 0;
    this->isModified = false;
    this->valuesModified = false;
    this->rowUserData.Clear();
    // the rows are gone, so indices of new or deleted rows would point past the
    // end (or at a later, unrelated row) at the next commit
    this->newRowIndices.Clear();
    this->deletedRowIndices.Clear();
}

void* AttributeTable::GetRowUserData(int rowIndex) const
{
    return this->rowUserData[rowIndex];
}

void AttributeTable::SetRowUserData(int rowIndex, void* data)
{
    this->rowUserData[rowIndex] = data;
}

//------------------------------------------------------------------------------
void* AttributeTable::GetObjectPtr(int colIndex, int rowIndex) const
{
    void* obj;
    // Copied bytewise because cells are aligned to 4 bytes only: a string column after a single
    // int column starts at offset 4, where an 8-byte pointer must not be read directly.
    std::memcpy(&obj, this->Cell(colIndex, rowIndex), sizeof(obj));
    return obj;
}

void AttributeTable::SetObjectPtr(int colIndex, int rowIndex, void* obj)
{
    std::memcpy(this->Cell(colIndex, rowIndex), &obj, sizeof(obj));
}

// For a filled cell the reference survives row growth, because the object itself does not move. It
// shows the new text after a later SetString on the cell and dies with Clear.
const zString& AttributeTable::GetString(int colIndex, int rowIndex) const
{
    // made once, on the first read of a cell never written; never freed
    static const zString emptyString;
    z_assert(this->GetColumnValueType(colIndex) == StringType);
    const zString* str = static_cast<const zString*>(this->GetObjectPtr(colIndex, rowIndex));
    return (0 != str) ? *str : emptyString;
}

// Stores a copy of the text. The first non-empty text creates the cell's object, and later ones
// are assigned into it, so a cell that once had an object keeps it even when set back to empty.
void AttributeTable::SetString(int colIndex, int rowIndex, const zString& val)
{
    z_assert(this->GetColumnValueType(colIndex) == StringType);
    this->BeginSet(rowIndex);
    zString* str = static_cast<zString*>(this->GetObjectPtr(colIndex, rowIndex));
    if ((0 == str) && val.IsEmpty())
    {
        // an empty cell reads as the shared empty string: most string
        // defaults are empty, so new rows need no objects
    }
    else if (0 == str)
    {
        this->SetObjectPtr(colIndex, rowIndex, new zString(val));
    }
    else if (str != &val)
    {
        *str = val;
    }
    // Runs on every path, also when an empty text left the cell as it was.
    this->MarkSet(rowIndex);
}

const zBlob& AttributeTable::GetBlob(int colIndex, int rowIndex) const
{
    static const zBlob emptyBlob;
    z_assert(this->GetColumnValueType(colIndex) == BlobType);
    const zBlob* blob = static_cast<const zBlob*>(this->GetObjectPtr(colIndex, rowIndex));
    return (0 != blob) ? *blob : emptyBlob;
}

void AttributeTable::SetBlob(int colIndex, int rowIndex, const zBlob& val)
{
    z_assert(this->GetColumnValueType(colIndex) == BlobType);
    this->BeginSet(rowIndex);
    zBlob* blob = static_cast<zBlob*>(this->GetObjectPtr(colIndex, rowIndex));
    // Works like SetString, with IsValid() telling whether there is anything to store.
    if ((0 == blob) && !val.IsValid())
    {
        // an empty cell reads as the shared empty blob
    }
    else if (0 == blob)
    {
        this->SetObjectPtr(colIndex, rowIndex, new zBlob(val));
    }
    else if (blob != &val)
    {
        *blob = val;
    }
    this->MarkSet(rowIndex);
}

const zGuid& AttributeTable::GetGuid(int colIndex, int rowIndex) const
{
    static const zGuid nilGuid;
    z_assert(this->GetColumnValueType(colIndex) == GuidType);
    const zGuid* guid = static_cast<const zGuid*>(this->GetObjectPtr(colIndex, rowIndex));
    return (0 != guid) ? *guid : nilGuid;
}

void AttributeTable::SetGuid(int colIndex, int rowIndex, const zGuid& val)
{
    z_assert(this->GetColumnValueType(colIndex) == GuidType);
    this->BeginSet(rowIndex);
    zGuid* guid = static_cast<zGuid*>(this->GetObjectPtr(colIndex, rowIndex));
    // A nil guid needs no object in a cell that has none; in a cell that already has one it
    // overwrites the old guid.
    if ((0 == guid) && !val.IsValid())
    {
        // an empty cell reads as the shared nil guid
    }
    else if (0 == guid)
    {
        this->SetObjectPtr(colIndex, rowIndex, new zGuid(val));
    }
    else
    {
        *guid = val;
    }
    this->MarkSet(rowIndex);
}

//------------------------------------------------------------------------------
void AttributeTable::SetValue(const Attribute& attr, int rowIndex)
{
    // The column is found by the attribute's id, so a table without that column stops the program
    // here instead of ignoring the value.
    int col = this->GetColumnIndex(attr.GetAttrId());
    switch (attr.GetValueType())
    {
        case IntType:
            this->SetInt(col, rowIndex, attr.GetInt());
            break;
        case FloatType:
            this->SetFloat(col, rowIndex, attr.GetFloat());
            break;
        case BoolType:
            this->SetBool(col, rowIndex, attr.GetBool());
            break;
        case Vector3Type:
            this->SetVector3(col, rowIndex, attr.GetVector3());
            break;
        case Vector4Type:
            this->SetVector4(col, rowIndex, attr.GetVector4());
            break;
        case Matrix44Type:
            this->SetMatrix44(col, rowIndex, attr.GetMatrix44());
            break;
        case StringType:
            this->SetString(col, rowIndex, attr.GetString());
            break;
        case BlobType:
            this->SetBlob(col, rowIndex, attr.GetBlob());
            break;
        case GuidType:
            this->SetGuid(col, rowIndex, attr.GetGuid());
            break;
        default:
            FatalError("Invalid value type!");
    }
}

// The result holds its own copy of the value, so it stays usable after the row changes or the
// table is cleared.
Attribute AttributeTable::GetValue(const AttrId& id, int rowIndex) const
{
    int col = this->GetColumnIndex(id);
    switch (id.GetValueType())
    {
        case IntType:
            return Attribute(id, this->GetInt(col, rowIndex));
        case FloatType:
            return Attribute(id, this->GetFloat(col, rowIndex));
        case BoolType:
            return Attribute(id, this->GetBool(col, rowIndex));
        case Vector3Type:
            return Attribute(id, this->GetVector3(col, rowIndex));
        case Vector4Type:
            return Attribute(id, this->GetVector4(col, rowIndex));
        case Matrix44Type:
            return Attribute(id, this->GetMatrix44(col, rowIndex));
        case StringType:
            return Attribute(id, this->GetString(col, rowIndex));
        case BlobType:
            return Attribute(id, this->GetBlob(col, rowIndex));
        case GuidType:
            return Attribute(id, this->GetGuid(col, rowIndex));
        default:
            FatalError("Invalid value type!");
    }
}

// Scans all rows from 0 upwards, as there is no index over values. The result is in ascending
// order and empty when nothing matches; a missing column is fatal, not an empty result.
zArray<int> AttributeTable::FindRowIndicesByAttr(const Attribute& attr, bool firstMatchOnly) const
{
    zArray<int> result;
    int col = this->GetColumnIndex(attr.GetAttrId());
    ValueType colType = this->GetColumnValueType(col);
    z_assert(colType == attr.GetValueType());
    for (int row = 0; row < this->numRows; row++)
    {
        if (this->IsRowDeleted(row))
        {
            continue;
        }
        bool equal = false;
        switch (colType)
        {
            case IntType:
                equal = (this->GetInt(col, row) == attr.GetInt());
                break;
            case FloatType:
                // Compared exactly: a value that differs in the last bit does not match, and a NaN
                // matches nothing, not even another NaN.
                equal = (this->GetFloat(col, row) == attr.GetFloat());
                break;
            case BoolType:
                equal = (this->GetBool(col, row) == attr.GetBool());
                break;
            case Vector3Type:
                equal = this->GetVector3(col, row).isequal(attr.GetVector3(), 0.0f);
                break;
            case Vector4Type:
                equal = this->GetVector4(col, row).isequal(attr.GetVector4(), 0.0f);
                break;
            case Matrix44Type:
            {
                // no tolerance: a matrix matches when all sixteen elements are equal
                const matrix44& a = this->GetMatrix44(col, row);
                const matrix44& b = attr.GetMatrix44();
                equal = true;
                for (int i = 0; (i < 16) && equal; i++)
                {
                    // The loop condition stops at the first element that differs.
                    equal = (a.m[i / 4][i % 4] == b.m[i / 4][i % 4]);
                }
                break;
            }
            case StringType:
                equal = (this->GetString(col, row) == attr.GetString());
                break;
            case BlobType:
            {
                // empty blobs have no bytes to compare (and the blob's own comparison refuses them)
                const zBlob& a = this->GetBlob(col, row);
                const zBlob& b = attr.GetBlob();
                // Sizes are compared first, so the byte comparison never reads past the end of the
                // shorter blob.
                equal = (a.Size() == b.Size()) &&
                        ((0 == a.Size()) || (0 == std::memcmp(a.Get(), b.Get(), static_cast<size_t>(a.Size()))));
                break;
            }
            case GuidType:
                equal = (this->GetGuid(col, row) == attr.GetGuid());
                break;
            default:
                break;
        }
        if (equal)
        {
            result.Append(row);
            if (firstMatchOnly)
            {
                // Stands outside the switch, so it leaves the row loop.
                break;
            }
        }
    }
    return result;
}

//------------------------------------------------------------------------------
void AttributeTable::SetTrackModifications(bool track)
{
    // Affects later changes only; flags and lists recorded so far stay as they are. While it is
    // off, AddRow and AddColumn work as usual but leave no record.
    this->trackModifications = track;
}

bool AttributeTable::GetTrackModifications() const
{
    return this->trackModifications;
}

bool AttributeTable::IsModified() const
{
    return this->isModified;
}

bool AttributeTable::AreValuesModified() const
{
    return this->valuesModified;
}

bool AttributeTable::IsRowModified(int rowIndex) const
{
    z_assert((rowIndex >= 0) && (rowIndex < this->numRows));
    return 1 == this->rowModifiedBuffer[rowIndex];
}

bool AttributeTable::IsRowNew(int rowIndex) const
{
    z_assert((rowIndex >= 0) && (rowIndex < this->numRows));
    return 1 == this->rowNewBuffer[rowIndex];
}

const zArray<int>& AttributeTable::GetNewColumnIndices() const
{
    return this->newColumnIndices;
}

const zArray<int>& AttributeTable::GetNewRowIndices() const
{
    return this->newRowIndices;
}

const zArray<int>& AttributeTable::GetDeletedRowIndices() const
{
    return this->deletedRowIndices;
}

const zArray<int>& AttributeTable::GetReadWriteColumnIndices() const
{
    return this->readWriteColumns;
}

// Lists rows that existed before and had values changed; new and deleted rows are left to their
// own lists.
zArray<int> AttributeTable::GetModifiedRows() const
{
    zArray<int> rows;
    for (int row = 0; row < this->numRows; row++)
    {
        // With the modified flags 1, 1, 1, new flags 0, 1, 0 and deleted flags 0, 0, 1 for rows 0
        // to 2, only row 0 is returned.
        if ((1 == this->rowModifiedBuffer[row]) && (0 == this->rowNewBuffer[row]) && (0 == this->rowDeletedBuffer[row]))
        {
            rows.Append(row);
        }
    }
    return rows;
}

// Modified flags are left alone, so a row that was both new and modified shows up in
// GetModifiedRows from now on.
void AttributeTable::ClearNewRows()
{
    this->newRowIndices.Clear();
    // With no rows the flag block may not exist yet, and memset must not get a null pointer even
    // for zero bytes.
    if (this->numRows > 0)
    {
        std::memset(this->rowNewBuffer, 0, static_cast<size_t>(this->numRows));
    }
}

void AttributeTable::ClearDeletedRows()
{
    // Empties the list only; the flags stay set, so searches keep skipping these rows.
    this->deletedRowIndices.Clear();
}

void AttributeTable::ResetModifiedState()
{
    this->newColumnIndices.Clear();
    this->newRowIndices.Clear();
    this->deletedRowIndices.Clear();
    if (this->numRows > 0)
    {
        // Clearing the rows in use is enough, since spare rows beyond numRows have never been
        // flagged.
        std::memset(this->rowModifiedBuffer, 0, static_cast<size_t>(this->numRows));
        std::memset(this->rowNewBuffer, 0, static_cast<size_t>(this->numRows));
        // A deleted row stays flagged: it is gone from the database once the
        // commit has run, and unflagging it would bring it back into searches
        // and let setters write to it.
    }
    this->isModified = false;
    this->valuesModified = false;
}

int AttributeTable::GetRowPitch() const
{
    return this->rowPitch;
}

int AttributeTable::GetAllocRows() const
{
    return this->allocRows;
}
}
