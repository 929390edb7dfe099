/*
 * Packs glyph bitmaps into square pages, left to right on shelves, and records per page the
 * rectangle that its device copy still lacks. Insert fills only the last page and widens its dirty
 * rectangle through Touch; TakeDirtyRect hands that rectangle over and empties it.
 */
#include "platform/gfx/fontatlas.h"

#include <cstring>

namespace platform::gfx
{
namespace
{
// Added at the right and bottom of a cell only; pages start zeroed and the gap is never written,
// so it stays blank.
const int GlyphPadding = 1;
}

GlyphAtlas::GlyphAtlas(int pageSize) :
    pageSize(pageSize > 16 ? pageSize : 16)
{
}

void GlyphAtlas::AddPage()
{
    Page page;
    page.pixels.assign(size_t(this->pageSize) * size_t(this->pageSize), 0);
    // Left beyond right is the empty state, which Touch replaces instead of widening.
    page.dirtyLeft = page.dirtyTop = this->pageSize;
    page.dirtyRight = page.dirtyBottom = 0;
    this->pages.push_back(std::move(page));
}

void GlyphAtlas::Touch(Page& page, int left, int top, int right, int bottom)
{
    if (page.dirtyLeft >= page.dirtyRight)
    {
        page.dirtyLeft = left;
        page.dirtyTop = top;
        page.dirtyRight = right;
        page.dirtyBottom = bottom;
        return;
    }
    page.dirtyLeft = left < page.dirtyLeft ? left : page.dirtyLeft;
    page.dirtyTop = top < page.dirtyTop ? top : page.dirtyTop;
    page.dirtyRight = right > page.dirtyRight ? right : page.dirtyRight;
    page.dirtyBottom = bottom > page.dirtyBottom ? bottom : page.dirtyBottom;
}

bool GlyphAtlas::Insert(int width, int height, const uint8_t* coverage, int pitch, Cell& out)
{
    const int w = width + GlyphPadding;
    const int h = height + GlyphPadding;
    // The padding counts too: a 512 page takes a glyph 511 wide, not 512.
    if (width < 0 || height < 0 || w > this->pageSize || h > this->pageSize)
    {
        return false;
    }
    if (this->pages.empty())
    {
        this->AddPage();
    }
    Page* page = &this->pages.back();
    if (page->penX + w > this->pageSize)
    {
        // next shelf
        page->shelfTop += page->shelfHeight;
        page->shelfHeight = 0;
        page->penX = 0;
    }
    if (page->shelfTop + h > this->pageSize)
    {
        this->AddPage();
        // Adding a page can move the vector's elements, so the old pointer must not be used again.
        page = &this->pages.back();
    }
    out.page = this->GetNumPages() - 1;
    out.x = page->penX;
    out.y = page->shelfTop;
    out.width = width;
    out.height = height;
    for (int row = 0; row < height; row++)
    {
        std::memcpy(&page->pixels[size_t(out.y + row) * size_t(this->pageSize) + size_t(out.x)],
                    coverage + size_t(row) * size_t(pitch), size_t(width));
    }
    page->penX += w;
    // The tallest glyph so far sets where the next shelf starts.
    page->shelfHeight = h > page->shelfHeight ? h : page->shelfHeight;
    if (width > 0 && height > 0)
    {
        Touch(*page, out.x, out.y, out.x + width, out.y + height);
    }
    return true;
}

bool GlyphAtlas::TakeDirtyRect(int page, int& left, int& top, int& right, int& bottom)
{
    if (page < 0 || page >= this->GetNumPages())
    {
        return false;
    }
    Page& p = this->pages[size_t(page)];
    if (p.dirtyLeft >= p.dirtyRight)
    {
        return false;
    }
    left = p.dirtyLeft;
    top = p.dirtyTop;
    right = p.dirtyRight;
    bottom = p.dirtyBottom;
    // Once taken, the area is not reported again until something is written or marked, so the
    // caller has to upload it.
    p.dirtyLeft = p.dirtyTop = this->pageSize;
    p.dirtyRight = p.dirtyBottom = 0;
    return true;
}

void GlyphAtlas::MarkAllDirty()
{
    for (int page = 0; page < this->GetNumPages(); page++)
    {
        this->MarkPageDirty(page);
    }
}

void GlyphAtlas::MarkPageDirty(int page)
{
    if (page >= 0 && page < this->GetNumPages())
    {
        Page& p = this->pages[size_t(page)];
        p.dirtyLeft = 0;
        p.dirtyTop = 0;
        p.dirtyRight = this->pageSize;
        p.dirtyBottom = this->pageSize;
    }
}
}
