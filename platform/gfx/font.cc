/*
 * Measures text and draws it as textured quads, one for each visible glyph. DrawText decodes and
 * lays out the text, BuildQuads rasterises characters not met before into the atlas and cuts the
 * quads at the rectangle, UpdateTextures copies the changed atlas areas to one texture per page,
 * and only then do the quads go to a sprite. That order matters: a quad may name a page that has
 * no texture until UpdateTextures has run. Glyph cells are cached by character until the font is
 * deleted.
 */
#include "platform/gfx/font.h"

#include "platform/gfx/device.h"
#include "platform/gfx/sprite.h"
#include "platform/gfx/texture.h"

namespace platform::gfx
{
namespace
{
const int AtlasPageSize = 512;
}

Font::Font(Device* device, const FontDesc& desc, std::unique_ptr<FontFace> face) :
    device(device),
    desc(desc),
    face(std::move(face)),
    atlas(AtlasPageSize)
{
}

Font::~Font()
{
    // OnLostDevice releases only the font's own sprite, so the page textures are released
    // separately here.
    this->OnLostDevice();
    for (Texture* t : this->pageTextures)
    {
        t->Release();
    }
}

Font* Font::Create(Device* device, const FontDesc& desc)
{
    FaceRequest request;
    request.family = desc.faceName;
    // An unset weight (0 or less) becomes 400, the regular weight.
    request.weight = desc.weight > 0 ? desc.weight : 400;
    request.italic = desc.italic;
    request.height = desc.height;
    request.antiAliased = desc.quality != NonAntialiasedQuality;
    std::unique_ptr<FontFace> face = FontFace::Open(request);
    if (!face)
    {
        return nullptr;
    }
    return new Font(device, desc, std::move(face));
}

//------------------------------------------------------------------------------
TextMetrics Font::GetMetrics()
{
    TextMetrics m;
    m.lineHeight = this->face->GetLineHeight();
    m.averageCharWidth = this->face->GetAverageCharWidth();
    FontFace* f = this->face.get();
    // The function captures the bare face pointer, so the metrics must not be used after the font
    // is deleted.
    m.advance = [f](char32_t c) { return f->GetAdvance(f->GetGlyphIndex(c)); };
    return m;
}

// Rasterises a character on first use and caches the outcome, blanks and failures included, so
// these are not tried again at every draw. The reference stays valid while later glyphs are added,
// because unordered_map does not move its elements.
const Font::Glyph& Font::GetGlyph(char32_t c)
{
    auto it = this->glyphs.find(c);
    if (it != this->glyphs.end())
    {
        return it->second;
    }
    Glyph glyph;
    GlyphBitmap bitmap;
    if (this->face->Render(this->face->GetGlyphIndex(c), bitmap) && bitmap.width > 0 && bitmap.height > 0)
    {
        // The coverage rows are packed without gaps, so the pitch is the width. A glyph too large
        // for a page keeps an empty cell, which BuildQuads skips.
        if (this->atlas.Insert(bitmap.width, bitmap.height, bitmap.coverage.data(), bitmap.width, glyph.cell))
        {
            glyph.left = bitmap.left;
            glyph.top = bitmap.top;
        }
        else
        {
            glyph.cell = GlyphAtlas::Cell();
        }
    }
    return this->glyphs.emplace(c, glyph).first->second;
}

std::vector<GlyphQuad> Font::BuildQuads(const TextLayout& layout, const Rect& rect, uint32_t format)
{
    std::vector<GlyphQuad> quads;
    const bool clip = 0 == (format & TextNoClip);
    const int ascent = this->face->GetAscent();
    for (const LaidGlyph& laid : layout.glyphs)
    {
        const Glyph& glyph = this->GetGlyph(laid.character);
        if (glyph.cell.width <= 0 || glyph.cell.height <= 0)
        {
            continue;
        }
        GlyphQuad q;
        q.page = glyph.cell.page;
        q.screen.left = laid.x + glyph.left;
        // The baseline lies ascent pixels below the top of the line and glyph.top counts up from
        // it: with laid.y 20, ascent 15 and top 11 the quad starts at 24.
        q.screen.top = laid.y + ascent - glyph.top;
        q.screen.right = q.screen.left + glyph.cell.width;
        q.screen.bottom = q.screen.top + glyph.cell.height;
        q.source = {glyph.cell.x, glyph.cell.y, glyph.cell.x + glyph.cell.width, glyph.cell.y + glyph.cell.height};
        if (clip)
        {
            // One texel covers one pixel, so both rectangles shrink by the same amount: with
            // rect.left 10, a quad at 7 whose source.left is 40 becomes 10 and 43.
            if (q.screen.left < rect.left)
            {
                q.source.left += rect.left - q.screen.left;
                q.screen.left = rect.left;
            }
            if (q.screen.top < rect.top)
            {
                q.source.top += rect.top - q.screen.top;
                q.screen.top = rect.top;
            }
            if (q.screen.right > rect.right)
            {
                q.source.right -= q.screen.right - rect.right;
                q.screen.right = rect.right;
            }
            if (q.screen.bottom > rect.bottom)
            {
                q.source.bottom -= q.screen.bottom - rect.bottom;
                q.screen.bottom = rect.bottom;
            }
            // A glyph wholly outside has crossed or equal edges by now: a quad from 2 to 6 with
            // rect.left 10 has become 10 to 6.
            if (q.screen.left >= q.screen.right || q.screen.top >= q.screen.bottom)
            {
                continue;
            }
        }
        quads.push_back(q);
    }
    return quads;
}

//------------------------------------------------------------------------------
int Font::DrawText(Sprite* sprite, const char* text, int count, Rect* rect, uint32_t format, uint32_t color)
{
    if (!text || !rect)
    {
        return 0;
    }
    const TextLayout layout = LayoutText(DecodeText(text, count), this->GetMetrics(), *rect, format);
    // Measuring ends before the atlas or the device is touched, so it works without a device.
    if (format & TextCalcRect)
    {
        *rect = layout.bounds;
        return layout.height;
    }
    const std::vector<GlyphQuad> quads = this->BuildQuads(layout, *rect, format);
    if (!this->device && sprite)
    {
        // made before its device existed
        this->device = sprite->GetDevice();
    }
    // The return value is the laid-out height even when nothing could be drawn, so it does not
    // report a failed draw.
    if (!this->device || quads.empty() || !this->UpdateTextures())
    {
        return layout.height;
    }
    Sprite* s = sprite;
    if (!s)
    {
        if (!this->ownSprite && Sprite::Create(this->device, &this->ownSprite) != Result::Ok)
        {
            return layout.height;
        }
        s = this->ownSprite;
        s->Begin(SpriteAlphaBlend);
    }
    for (const GlyphQuad& q : quads)
    {
        const float position[3] = {float(q.screen.left), float(q.screen.top), 0.0f};
        s->Draw(this->pageTextures[size_t(q.page)], &q.source, nullptr, position, color);
    }
    if (!sprite)
    {
        s->End();
    }
    return layout.height;
}

bool Font::UpdateTextures()
{
    const int size = this->atlas.GetPageSize();
    // Textures match pages by index. Those made before a failure are kept, and the next call goes
    // on from there.
    while (int(this->pageTextures.size()) < this->atlas.GetNumPages())
    {
        Texture* t = nullptr;
        if (this->device->CreateTexture(size, size, 1, UsageNone, Format::A8R8G8B8, Pool::Managed, &t) !=
            Result::Ok)
        {
            return false;
        }
        this->pageTextures.push_back(t);
        // a new texture holds nothing yet: the whole page goes up
        this->atlas.MarkPageDirty(int(this->pageTextures.size()) - 1);
    }
    for (int page = 0; page < this->atlas.GetNumPages(); page++)
    {
        Rect r;
        if (!this->atlas.TakeDirtyRect(page, r.left, r.top, r.right, r.bottom))
        {
            continue;
        }
        LockedRect locked;
        if (this->pageTextures[size_t(page)]->LockRect(0, locked, &r, LockNone) != Result::Ok)
        {
            return false;
        }
        const uint8_t* coverage = this->atlas.GetPixels(page);
        for (int y = r.top; y < r.bottom; y++)
        {
            // The locked bits begin at the corner of the dirty rectangle, hence the offsets by
            // r.top and r.left, while the coverage is indexed from the corner of the page.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + (y - r.top) * locked.pitch);
            const uint8_t* src = coverage + size_t(y) * size_t(size);
            for (int x = r.left; x < r.right; x++)
            {
                // white, the coverage as alpha: the sprite's colour gives the text its colour
                row[x - r.left] = (uint32_t(src[x]) << 24) | 0x00ffffffu;
            }
        }
        this->pageTextures[size_t(page)]->UnlockRect(0);
    }
    return true;
}

void Font::OnLostDevice()
{
    if (this->ownSprite)
    {
        this->ownSprite->Release();
        // Cleared so that a second loss or the destructor releases nothing twice; the next draw
        // without a sprite makes a new one.
        this->ownSprite = nullptr;
    }
}

void Font::OnResetDevice()
{
}
}
