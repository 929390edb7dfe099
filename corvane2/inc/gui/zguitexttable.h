#pragma once
//------------------------------------------------------------------------------
//  zGuiTextTable: a grid of text cells drawn in columns of given widths,
//  colours and justifications, one line of the font per row. The widget's
//  height follows the number of rows (its size limits are set when it is
//  shown); the columns share the width inside a small border.
//
//  The owner sizes the table once and fills the cells and column
//  attributes; there are no script commands.
//------------------------------------------------------------------------------
#include "gfx2/zfont2.h"
#include "gui/zguiformlayout.h"
#include "kernel/zref.h"
#include "mathlib/vector4.h"
#include "util/zarray2.h"
#include "util/zfixedarray.h"

class zGuiTextTable : public zGuiFormLayout
{
public:
    enum Justification
    {
        JustifyLeft = 0,
        JustifyCenter = 1,
        JustifyRight = 2,
    };
    struct Column
    {
        vector4 color = vector4(0.0f, 0.0f, 0.0f, 1.0f);
        int justification = JustifyLeft;
        float width = 0.0f;  // fraction of the width inside the border
    };

    zGuiTextTable();
    ~zGuiTextTable() override;

    bool Render() override;
    void OnShow() override;
    void OnHide() override;

    // once per table, both at least 1 (a table that is never sized has no rows)
    void SetTableSize(int columns, int rows);
    int GetNumColumns() const { return this->columns.Size(); }
    int GetNumRows() const { return int(this->cells.GetHeight()); }
    void SetColumn(int c, const vector4& color, int justification, float width);
    const Column& GetColumn(int c) const { return this->columns[c]; }
    void SetCell(int c, int r, const char* text);
    const char* GetCell(int c, int r) const { return this->cells.At(c, r).Get(); }
    // the name of a font resource that must exist when the table is first shown or drawn
    void SetFont(const char* name);
    const char* GetFont() const { return this->fontName.Get(); }
    void SetBorder(float b) { this->border = b; }
    float GetLineHeight() const { return this->lineHeight; }

    // the left and right edge of a column's cells for a table drawn at screen rectangle r:
    // the columns follow one another from the left border
    void ColumnEdges(const rectangle& r, int c, float& left, float& right) const;

private:
    // looks the font up on first use (fatal when unknown), makes it current, measures a line
    void ValidateFont();

    zRef<zFont2> refFont;
    bool fontRefTaken;
    float lineHeight;
    zString fontName;
    float border;
    zFixedArray<Column> columns;
    zArray2<zString> cells;
};
