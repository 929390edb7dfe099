/*
 * Keeps a table's dimensions and, on SetSize, replaces its cells with one flat array of rows *
 * cols.
 */
#include "xml/zxmltable.h"

#include "kernel/zassert.h"

zXmlTable::zXmlTable() :
    numRows(0),
    numColumns(0)
{
}

void zXmlTable::SetSize(int rows, int cols)
{
    z_assert((rows > 0) && (cols > 0));
    this->numRows = rows;
    this->numColumns = cols;
    this->cells.Delete();
    this->cells.SetSize(rows * cols);
}
