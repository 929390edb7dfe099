#pragma once
//------------------------------------------------------------------------------
//  Attr::AttributeTable: the framework's in-memory table of typed values.
//
//  Columns are attributes, rows are records, each cell holds one value of its
//  column's value type. A query fills a table, a commit writes its changes
//  back, an entity is one row of one, the category manager keeps its template
//  and instance rows in them.
//
//  Storage rules:
//  - Every fixed-size value of every row lives in one zero-filled block,
//    row r at r * rowPitch, cells in column order without gaps (int, float and
//    bool 4 bytes, vector3 12, vector4 16, matrix44 64). Strings, blobs and
//    guids are objects of their own heaps, one per cell, made on the first
//    write of a non-empty value and owned by the table; the cell holds a
//    pointer to it, null until then, and a null cell reads as the empty value
//    (so these cells are pointer-sized, not 4 bytes).
//  - Rows are never removed one by one: a deleted row stays in place, flagged,
//    and no setter accepts it. Clear drops every row and keeps the columns.
//  - While change tracking is on (it is at creation) the table records which
//    rows were added, deleted and modified and which columns were added, so
//    the database layer writes back only what changed.
//  - Misuse (a wrong type, an index out of range, a deleted row) stops the
//    program; the table has no recoverable errors.
//  Main thread only.
//------------------------------------------------------------------------------
#include "attr/attribute.h"
#include "foundation/refcounted.h"
#include "util/zarray.h"
#include "util/zdictionary.h"

namespace Attr
{
class AttributeTable : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(AttributeTable);

public:
    AttributeTable();
    // frees every row as Clear does
    ~AttributeTable() override;
    AttributeTable(const AttributeTable&) = delete;
    AttributeTable& operator=(const AttributeTable&) = delete;

    //--- columns --------------------------------------------------------------
    // appends a column (the attribute must not be a column yet); every existing
    // row gets the attribute's default. asNew: list it as added while tracking.
    void AddColumn(const AttrId& id, bool asNew = true);
    // defers the row repacking and the defaults of AddColumn to EndAddColumns
    void BeginAddColumns();
    void EndAddColumns();
    bool HasColumn(const AttrId& id) const;
    // fatal when the attribute is not a column
    int GetColumnIndex(const AttrId& id) const;
    int GetNumColumns() const;
    const AttrId& GetColumnId(int colIndex) const;
    ValueType GetColumnValueType(int colIndex) const;

    //--- rows -----------------------------------------------------------------
    // a new row holding every column's default; returns its index
    int AddRow();
    // flags the row deleted (with tracking on; with tracking off the row stays
    // a normal row) and clears its user data
    void DeleteRow(int rowIndex);
    bool IsRowDeleted(int rowIndex) const;
    int GetNumRows() const;
    // a new row with the values of fromRowIndex; returns its index
    int CopyRow(int fromRowIndex);
    // a new row with the values of another table's row, matched by attribute;
    // createMissingColumns adds the other table's columns this one lacks
    int CopyExtRow(AttributeTable* other, int otherRowIndex, bool createMissingColumns);
    // frees every row and its objects; the columns stay
    void Clear();
    // an object bound to a row (an entity, a category), not owned; null for a new row
    void* GetRowUserData(int rowIndex) const;
    void SetRowUserData(int rowIndex, void* data);

    //--- cells; vector and matrix references are valid until the next row or column is added;
    //    string, blob and guid references until the table changes the cell or is cleared ---
    int GetInt(int colIndex, int rowIndex) const;
    void SetInt(int colIndex, int rowIndex, int val);
    float GetFloat(int colIndex, int rowIndex) const;
    void SetFloat(int colIndex, int rowIndex, float val);
    bool GetBool(int colIndex, int rowIndex) const;
    void SetBool(int colIndex, int rowIndex, bool val);
    const vector3& GetVector3(int colIndex, int rowIndex) const;
    void SetVector3(int colIndex, int rowIndex, const vector3& val);
    const vector4& GetVector4(int colIndex, int rowIndex) const;
    void SetVector4(int colIndex, int rowIndex, const vector4& val);
    const matrix44& GetMatrix44(int colIndex, int rowIndex) const;
    void SetMatrix44(int colIndex, int rowIndex, const matrix44& val);
    // a cell never written reads as a shared empty string, empty blob or nil guid
    const zString& GetString(int colIndex, int rowIndex) const;
    void SetString(int colIndex, int rowIndex, const zString& val);
    const zBlob& GetBlob(int colIndex, int rowIndex) const;
    void SetBlob(int colIndex, int rowIndex, const zBlob& val);
    const zGuid& GetGuid(int colIndex, int rowIndex) const;
    void SetGuid(int colIndex, int rowIndex, const zGuid& val);

    //--- by attribute ---------------------------------------------------------
    // stores the attribute's value in its column of the row
    void SetValue(const Attribute& attr, int rowIndex);
    // the cell of the row as an attribute
    Attribute GetValue(const AttrId& id, int rowIndex) const;
    // the rows (not deleted) whose cell equals the attribute's value, ascending;
    // at most one with firstMatchOnly. Values compare exactly.
    zArray<int> FindRowIndicesByAttr(const Attribute& attr, bool firstMatchOnly) const;

    //--- change state ---------------------------------------------------------
    void SetTrackModifications(bool track);
    bool GetTrackModifications() const;
    // a row or column was added, a row deleted or a value set while tracking
    bool IsModified() const;
    // a cell value was set while tracking
    bool AreValuesModified() const;
    bool IsRowModified(int rowIndex) const;
    bool IsRowNew(int rowIndex) const;
    // columns added as new, rows added and rows deleted while tracking, in that order of events
    const zArray<int>& GetNewColumnIndices() const;
    const zArray<int>& GetNewRowIndices() const;
    const zArray<int>& GetDeletedRowIndices() const;
    // the columns whose attribute is read-write, in the order they were added
    const zArray<int>& GetReadWriteColumnIndices() const;
    // the rows that were modified and are neither new nor deleted, ascending
    zArray<int> GetModifiedRows() const;
    // forgets which rows are new
    void ClearNewRows();
    // forgets the list of deleted rows; the rows stay flagged deleted
    void ClearDeletedRows();
    // after a successful commit: nothing is new, modified or pending deletion
    void ResetModifiedState();

    //--- storage (for tests and diagnosis) -------------------------------------
    int GetRowPitch() const;
    int GetAllocRows() const;

private:
    struct ColumnInfo
    {
        AttrId attrId;
        int byteOffset;   // of the cell within a row
    };

    // bytes a cell of the type takes in a row
    static int CellSize(ValueType type);
    // the cell, after the bounds check every cell access makes
    unsigned char* Cell(int colIndex, int rowIndex) const;
    // the checks every setter makes after the type check, and the marks it leaves
    void BeginSet(int rowIndex) const;
    void MarkSet(int rowIndex);
    // the owned object of a string, blob or guid cell, or null
    void* GetObjectPtr(int colIndex, int rowIndex) const;
    void SetObjectPtr(int colIndex, int rowIndex, void* obj);
    // frees the string, blob and guid objects of every row
    void DeleteRowObjects();

    // gives the columns their offsets; returns the new row pitch
    int ComputeLayout();
    // moves the rows into blocks of newPitch * newAllocRows bytes
    void Realloc(int newPitch, int newAllocRows);
    // lays out the rows again after columns firstColumn.. were added, and writes their defaults
    void UpdateLayoutForNewColumns(int firstColumn);
    // the deferred layout of the columns added since the last one, when there are any
    void LayOutAddedColumns();
    // copies one cell of a table (this one or another) into a cell of this one;
    // a column type without cells is fatal with the given text
    void CopyCell(const AttributeTable* from, int fromCol, int fromRow, int toCol, int toRow,
                  const char* unsupportedText);
    // writes the defaults of columns firstColumn..end into the row through the setters
    void WriteDefaults(int rowIndex, int firstColumn);

    zArray<ColumnInfo> columns;
    zDictionary<AttrId, int> indexMap;   // attribute to column index
    zArray<int> readWriteColumns;
    zArray<int> newColumnIndices;
    zArray<int> newRowIndices;
    zArray<int> deletedRowIndices;
    zArray<void*> rowUserData;
    int rowPitch;
    int numRows;
    int allocRows;
    unsigned char* valueBuffer;         // allocRows * rowPitch bytes, process heap
    unsigned char* rowModifiedBuffer;   // allocRows bytes each
    unsigned char* rowDeletedBuffer;
    unsigned char* rowNewBuffer;
    bool trackModifications;
    bool isModified;
    bool valuesModified;
    bool inBeginAddColumns;
    int firstAddedColumn;
    // columns that have their offsets; those after them were added inside the bracket and
    // have no cells until the next layout
    int numLaidOutColumns;
};

//------------------------------------------------------------------------------
inline int AttributeTable::GetNumColumns() const
{
    return this->columns.Size();
}

inline int AttributeTable::GetNumRows() const
{
    return this->numRows;
}

inline ValueType AttributeTable::GetColumnValueType(int colIndex) const
{
    return this->columns[colIndex].attrId.GetValueType();
}

inline bool AttributeTable::IsRowDeleted(int rowIndex) const
{
    z_assert(rowIndex < this->numRows);
    z_assert(0 != this->rowDeletedBuffer);
    return 1 == this->rowDeletedBuffer[rowIndex];
}

inline unsigned char* AttributeTable::Cell(int colIndex, int rowIndex) const
{
    z_assert((colIndex >= 0) && (rowIndex >= 0));
    z_assert((colIndex < this->columns.Size()) && (rowIndex < this->numRows));
    // a column added inside BeginAddColumns has no cells before EndAddColumns (or the next AddRow)
    z_assert(colIndex < this->numLaidOutColumns);
    return this->valueBuffer + rowIndex * this->rowPitch + this->columns[colIndex].byteOffset;
}

inline void AttributeTable::BeginSet(int rowIndex) const
{
    z_assert(!this->IsRowDeleted(rowIndex));
}

inline void AttributeTable::MarkSet(int rowIndex)
{
    if (this->trackModifications)
    {
        this->rowModifiedBuffer[rowIndex] = 1;
        this->isModified = true;
        this->valuesModified = true;
    }
}

inline int AttributeTable::GetInt(int colIndex, int rowIndex) const
{
    const unsigned char* cell = this->Cell(colIndex, rowIndex);
    z_assert(this->GetColumnValueType(colIndex) == IntType);
    return *reinterpret_cast<const int*>(cell);
}

inline void AttributeTable::SetInt(int colIndex, int rowIndex, int val)
{
    unsigned char* cell = this->Cell(colIndex, rowIndex);
    z_assert(this->GetColumnValueType(colIndex) == IntType);
    this->BeginSet(rowIndex);
    *reinterpret_cast<int*>(cell) = val;
    this->MarkSet(rowIndex);
}

inline float AttributeTable::GetFloat(int colIndex, int rowIndex) const
{
    const unsigned char* cell = this->Cell(colIndex, rowIndex);
    z_assert(this->GetColumnValueType(colIndex) == FloatType);
    return *reinterpret_cast<const float*>(cell);
}

inline void AttributeTable::SetFloat(int colIndex, int rowIndex, float val)
{
    unsigned char* cell = this->Cell(colIndex, rowIndex);
    z_assert(this->GetColumnValueType(colIndex) == FloatType);
    this->BeginSet(rowIndex);
    *reinterpret_cast<float*>(cell) = val;
    this->MarkSet(rowIndex);
}

inline bool AttributeTable::GetBool(int colIndex, int rowIndex) const
{
    const unsigned char* cell = this->Cell(colIndex, rowIndex);
    z_assert(this->GetColumnValueType(colIndex) == BoolType);
    return 0 != *reinterpret_cast<const int*>(cell);
}

inline void AttributeTable::SetBool(int colIndex, int rowIndex, bool val)
{
    unsigned char* cell = this->Cell(colIndex, rowIndex);
    z_assert(this->GetColumnValueType(colIndex) == BoolType);
    this->BeginSet(rowIndex);
    *reinterpret_cast<int*>(cell) = val ? 1 : 0;
    this->MarkSet(rowIndex);
}

inline const vector3& AttributeTable::GetVector3(int colIndex, int rowIndex) const
{
    const unsigned char* cell = this->Cell(colIndex, rowIndex);
    z_assert(this->GetColumnValueType(colIndex) == Vector3Type);
    return *reinterpret_cast<const vector3*>(cell);
}

inline void AttributeTable::SetVector3(int colIndex, int rowIndex, const vector3& val)
{
    unsigned char* cell = this->Cell(colIndex, rowIndex);
    z_assert(this->GetColumnValueType(colIndex) == Vector3Type);
    this->BeginSet(rowIndex);
    *reinterpret_cast<vector3*>(cell) = val;
    this->MarkSet(rowIndex);
}

inline const vector4& AttributeTable::GetVector4(int colIndex, int rowIndex) const
{
    const unsigned char* cell = this->Cell(colIndex, rowIndex);
    z_assert(this->GetColumnValueType(colIndex) == Vector4Type);
    return *reinterpret_cast<const vector4*>(cell);
}

inline void AttributeTable::SetVector4(int colIndex, int rowIndex, const vector4& val)
{
    unsigned char* cell = this->Cell(colIndex, rowIndex);
    z_assert(this->GetColumnValueType(colIndex) == Vector4Type);
    this->BeginSet(rowIndex);
    *reinterpret_cast<vector4*>(cell) = val;
    this->MarkSet(rowIndex);
}

inline const matrix44& AttributeTable::GetMatrix44(int colIndex, int rowIndex) const
{
    const unsigned char* cell = this->Cell(colIndex, rowIndex);
    z_assert(this->GetColumnValueType(colIndex) == Matrix44Type);
    return *reinterpret_cast<const matrix44*>(cell);
}

inline void AttributeTable::SetMatrix44(int colIndex, int rowIndex, const matrix44& val)
{
    unsigned char* cell = this->Cell(colIndex, rowIndex);
    z_assert(this->GetColumnValueType(colIndex) == Matrix44Type);
    this->BeginSet(rowIndex);
    *reinterpret_cast<matrix44*>(cell) = val;
    this->MarkSet(rowIndex);
}
}
