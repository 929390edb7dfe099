/*
 * Draws a grid of text cells whose columns carry colour, justification and a relative width. The
 * table size comes first, then columns and cells, and the font name before the first show, because
 * showing looks the font up and derives the widget's height from it. Rendering works out each
 * column's edges from the widths and steps down the rows by the measured line height.
 */
#include "gui/zguitexttable.h"

#include "gfx2/zgfxserver2.h"
#include "gui/zguiserver.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "resource/zresourceserver.h"

z_implement_class(zguitexttable, zGuiTextTable, "zguiformlayout", nullptr)

zGuiTextTable::zGuiTextTable() :
    fontRefTaken(false),
    lineHeight(0.0f),
    fontName("GuiSmall"),
    border(0.005f)
{
}

// Gives back the reference ValidateFont took. The flag tells that one was taken, and the validity
// check covers a font that has gone away in the meantime.
zGuiTextTable::~zGuiTextTable()
{
    if (this->fontRefTaken && this->refFont.isvalid())
    {
        this->refFont->Release();
    }
}

//------------------------------------------------------------------------------
void zGuiTextTable::SetTableSize(int columns, int rows)
{
    z_assert(columns > 0 && rows > 0);
    this->columns.SetSize(columns);
    this->cells.SetSize(unsigned(columns), unsigned(rows));
}

// The width is a fraction of the table's inner width, not a screen size; ColumnEdges multiplies it
// out. SetTableSize must have made room for column c.
void zGuiTextTable::SetColumn(int c, const vector4& color, int justification, float width)
{
    z_assert(c >= 0 && c < this->columns.Size());
    Column& col = this->columns[c];
    col.color = color;
    col.justification = justification;
    col.width = width;
}

void zGuiTextTable::SetCell(int c, int r, const char* text)
{
    z_assert(text);
    z_assert(c >= 0 && r >= 0);
    this->cells.At(unsigned(c), unsigned(r)) = text;
}

void zGuiTextTable::SetFont(const char* name)
{
    z_assert(name);
    this->fontName = name;
}

void zGuiTextTable::ValidateFont()
{
    if (!this->refFont.isvalid())
    {
        zFont2* font =
            static_cast<zFont2*>(zResourceServer::Instance()->FindResource(this->fontName.Get(), zResource::Font));
        if (!font)
        {
            FatalError("zGuiTextView %s: Unknown font '%s'!", this->GetName(), this->fontName.Get());
        }
        // The table holds its own reference on the font until the destructor, also while it is
        // hidden.
        font->AddRef();
        this->fontRefTaken = true;
        this->refFont.set(font);
    }
    zGfxServer2* gfx = zGfxServer2::Instance();
    // Done on every call, not just after a lookup: the current font belongs to the shared graphics
    // server, and both the measurement below and the text drawn by Render depend on it.
    gfx->SetFont(this->refFont.get());
    this->lineHeight = gfx->GetTextExtent("X").y;
}

//------------------------------------------------------------------------------
void zGuiTextTable::OnShow()
{
    this->ValidateFont();
    const float height = float(this->GetNumRows()) * this->lineHeight;
    // Minimum and maximum height are equal, which pins the table to its rows: 10 rows of 0.02 give
    // 0.2. The width stays free between 0 and 1.
    this->SetMinSize(vector2(0.0f, height));
    this->SetMaxSize(vector2(1.0f, height));
    zGuiFormLayout::OnShow();
}

void zGuiTextTable::OnHide()
{
    zGuiFormLayout::OnHide();
}

void zGuiTextTable::ColumnEdges(const rectangle& r, int c, float& left, float& right) const
{
    // The border is taken off both sides before the widths apply. With r from 0.1 to 0.5, a border
    // of 0.005 and widths 0.25 and 0.75, the inner width is 0.39, so column 1 runs from 0.2025 to
    // 0.495.
    const float innerLeft = r.lo.x + this->border;
    const float innerWidth = (r.hi.x - this->border) - innerLeft;
    left = innerLeft;
    for (int i = 0; i < c; i++)
    {
        left += innerWidth * this->columns[i].width;
    }
    right = left + innerWidth * this->columns[c].width;
}

bool zGuiTextTable::Render()
{
    if (!this->shown)
    {
        return false;
    }
    zGuiServer* gui = zGuiServer::Instance();
    const rectangle screen = this->GetScreenSpaceRect();
    gui->DrawBrush(screen, this->defaultBrush);
    this->ValidateFont();

    const int numRows = this->GetNumRows();
    rectangle cell;
    for (int c = 0; c < this->columns.Size(); c++)
    {
        const Column& col = this->columns[c];
        this->ColumnEdges(screen, c, cell.lo.x, cell.hi.x);
        // Every column starts again at the top edge; the border applies to the sides only.
        cell.lo.y = screen.lo.y;
        cell.hi.y = cell.lo.y + this->lineHeight;
        unsigned int flags = zFont2::ExpandTabs;
        switch (col.justification)
        {
            case JustifyCenter: flags |= zFont2::Center; break;
            case JustifyRight: flags |= zFont2::Right; break;
            default: flags |= zFont2::Left; break;
        }
        for (int r = 0; r < numRows; r++)
        {
            gui->DrawText(this->cells.At(unsigned(c), unsigned(r)).Get(), col.color, cell, flags);
            cell.lo.y += this->lineHeight;
            cell.hi.y += this->lineHeight;
        }
    }
    return zGuiFormLayout::Render();
}
