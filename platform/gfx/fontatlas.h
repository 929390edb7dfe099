#pragma once
//------------------------------------------------------------------------------
//  Glyph atlas: square pages of 8-bit coverage into which rasterised glyphs
//  are packed, row by row (shelves). Each page remembers the area written
//  since its device copy was last brought up to date, so only that part is
//  uploaded; after a device loss every page counts as written again.
//  Glyphs are one pixel apart, so filtering never bleeds a neighbour in.
//------------------------------------------------------------------------------
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::gfx
{
class GlyphAtlas
{
public:
    struct Cell
    {
        int page = 0;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    explicit GlyphAtlas(int pageSize = 512);

    // copies width x height coverage bytes (rows pitch apart) into a free cell; a new page is
    // started when the last one is full. false when the glyph is larger than a page.
    bool Insert(int width, int height, const uint8_t* coverage, int pitch, Cell& out);
    int GetPageSize() const { return this->pageSize; }
    int GetNumPages() const { return int(this->pages.size()); }
    // pageSize x pageSize bytes, rows from the top
    const uint8_t* GetPixels(int page) const { return this->pages[size_t(page)].pixels.data(); }

    // the written area of a page not yet taken; false when there is none
    bool TakeDirtyRect(int page, int& left, int& top, int& right, int& bottom);
    void MarkAllDirty();
    void MarkPageDirty(int page);

private:
    struct Page
    {
        std::vector<uint8_t> pixels;
        int shelfTop = 0;       // the open shelf
        int shelfHeight = 0;
        int penX = 0;
        int dirtyLeft, dirtyTop, dirtyRight, dirtyBottom;   // empty when left >= right
    };
    void AddPage();
    static void Touch(Page& page, int left, int top, int right, int bottom);

    int pageSize;
    std::vector<Page> pages;
};
}
