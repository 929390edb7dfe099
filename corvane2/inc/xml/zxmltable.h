#pragma once
//------------------------------------------------------------------------------
//  zXmlTable: one worksheet of a spreadsheet file as a rectangular grid of
//  text cells. Row 0 holds the column titles; data rows are 1 .. NumRows()-1.
//  A cell the file leaves empty is an empty string. The table owns its cells;
//  the spreadsheet that read it owns the table.
//------------------------------------------------------------------------------
#include "kernel/zlog.h"
#include "util/zfixedarray.h"
#include "util/zstring.h"

class zXmlTable
{
public:
    // no name, 0 rows, 0 columns
    zXmlTable();

    //--- description --------------------------------------------------------
    // the worksheet's name; empty when the file gives none
    const zString& Name() const;
    void SetName(const zString& name);
    // the rows read, the title row included; 0 for an empty worksheet
    int NumRows() const;
    int NumColumns() const;
    // rows and cols above 0; fresh empty cells replace the old ones
    void SetSize(int rows, int cols);

    //--- cells --------------------------------------------------------------
    // an index outside the cell array is fatal
    zString& Cell(int row, int col) const;
    // the cell in the column of that title; a title no column has is fatal
    zString& Cell(int row, const zString& title) const;
    // the first column whose title equals the text exactly, or -1
    int GetColumnIndex(const zString& title) const;

private:
    zString name;
    int numRows;
    int numColumns;
    zFixedArray<zString> cells;  // row by row: row r, column c at r * numColumns + c
};

//------------------------------------------------------------------------------
inline const zString& zXmlTable::Name() const
{
    return this->name;
}

inline void zXmlTable::SetName(const zString& name)
{
    this->name = name;
}

inline int zXmlTable::NumRows() const
{
    return this->numRows;
}

inline int zXmlTable::NumColumns() const
{
    return this->numColumns;
}

inline zString& zXmlTable::Cell(int row, int col) const
{
    return this->cells[row * this->numColumns + col];
}

inline int zXmlTable::GetColumnIndex(const zString& title) const
{
    for (int col = 0; col < this->numColumns; col++)
    {
        if (this->cells[col] == title)
        {
            return col;
        }
    }
    return -1;
}

inline zString& zXmlTable::Cell(int row, const zString& title) const
{
    const int col = this->GetColumnIndex(title);
    if (-1 == col)
    {
        FatalError("zXmlTable::Cell: invalid column title '%s'!", title.Get());
    }
    return this->cells[row * this->numColumns + col];
}
