#pragma once
//------------------------------------------------------------------------------
//  Font: the device font the engine's text drawing uses, in the shape of the
//  font object it was written for: made from a description (height, weight,
//  italic, quality, typeface name), it measures text and draws it through a
//  sprite.
//
//  Glyphs are rasterised on first use into the font's glyph atlas; the
//  device copies of its pages are brought up to date when text is drawn.
//  Text is laid out by LayoutText (textlayout.h) with the font's metrics;
//  without TextNoClip the glyphs are cut at the rectangle.
//------------------------------------------------------------------------------
#include "platform/gfx/fontatlas.h"
#include "platform/gfx/fontface.h"
#include "platform/gfx/textlayout.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::gfx
{
class Device;
class Sprite;
class Texture;

enum FontQuality
{
    DefaultQuality = 0,
    NonAntialiasedQuality = 3,
    AntialiasedQuality = 4,
};

struct FontDesc
{
    int height = 0;            // > 0 cell height, < 0 em height, in pixels
    int width = 0;             // 0: the face's own proportions (the only value offered)
    int weight = 400;          // 100 .. 900
    int mipLevels = 0;
    bool italic = false;
    int charSet = 1;
    int outputPrecision = 0;
    int quality = DefaultQuality;   // NonAntialiasedQuality: one-bit glyphs; else anti-aliased
    int pitchAndFamily = 0;
    std::string faceName;
};

// One glyph's piece of a text: the atlas page, where it goes and where it comes from
struct GlyphQuad
{
    int page;
    Rect screen;   // pixels
    Rect source;   // texels of the page
};

class Font
{
public:
    // device: where the text is drawn; null for a font that measures until it is first given
    // a sprite (whose device it takes). Null when no face can be opened.
    static Font* Create(Device* device, const FontDesc& desc);
    ~Font();
    void Release() { delete this; }

    const FontDesc& GetDesc() const { return this->desc; }
    // the face standing in for the description's typeface
    const FontFace& GetFace() const { return *this->face; }
    FontFace& GetFace() { return *this->face; }
    Device* GetDevice() const { return this->device; }

    // The text call: count -1 for the whole (zero-ended) text. With TextCalcRect, rect becomes
    // the rectangle the text needs and nothing is drawn; otherwise the text is drawn through
    // sprite (it must be between its Begin and End) in the colour (ARGB). The text's height
    // in pixels; 0 for a null text or rect.
    int DrawText(Sprite* sprite, const char* text, int count, Rect* rect, uint32_t format, uint32_t color);
    // the font's own sprite goes (the glyph textures survive a reset); OnResetDevice is
    // for the device protocol
    void OnLostDevice();
    void OnResetDevice();

    //--- parts of the text call, for the layer and for tests ------------------------
    TextMetrics GetMetrics();
    // the pieces of the glyphs of a laid-out text, cut at rect unless format has TextNoClip
    std::vector<GlyphQuad> BuildQuads(const TextLayout& layout, const Rect& rect, uint32_t format);
    GlyphAtlas& GetAtlas() { return this->atlas; }

private:
    struct Glyph
    {
        GlyphAtlas::Cell cell;   // width 0: nothing to draw (blank or failed)
        int left = 0;
        int top = 0;
    };
    Font(Device* device, const FontDesc& desc, std::unique_ptr<FontFace> face);
    const Glyph& GetGlyph(char32_t c);
    // brings the device copies of the atlas pages up to date; false when one cannot be made
    bool UpdateTextures();

    Device* device;   // not owned; outlives the font (fonts go before their device)
    FontDesc desc;
    std::unique_ptr<FontFace> face;
    GlyphAtlas atlas;
    std::unordered_map<char32_t, Glyph> glyphs;
    std::vector<Texture*> pageTextures;   // owned, one per atlas page (managed: a reset keeps them)
    Sprite* ownSprite = nullptr;          // owned; draws texts given no sprite
};
}
