#pragma once
//------------------------------------------------------------------------------
//  Font faces: a typeface found by family name, opened at a pixel height and
//  rasterised with FreeType.
//
//  Rules of the module:
//  - A family is looked up first among the font files this process added
//    for itself (AddPrivateFontFile), then in the font map (MapFontFace: a
//    face name the data uses, such as "Arial", drawn with a file the data
//    names), then through fontconfig. The map makes the text the same on
//    every machine whatever fonts it has: fontconfig's choice for "Arial"
//    changes with the packages installed. When no face of that family exists,
//    fontconfig's nearest one is used and the face says so (IsSubstitute), so
//    the caller can log it; a mapped face is no substitute.
//  - A weight or slant the file lacks is made up: outlines are emboldened
//    or slanted as the request asks.
//  - Heights: a positive height is the cell height (ascent + descent), a
//    negative one the em height; ascent, descent and the average character
//    width come from the face's Windows metrics where it has them.
//  - Faces are used by one thread at a time.
//------------------------------------------------------------------------------
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::gfx
{
struct FaceRequest
{
    std::string family;
    int weight = 400;          // 100 (thin) .. 900 (black)
    bool italic = false;
    int height = 0;            // pixels: > 0 cell height, < 0 em height, 0 a default
    bool antiAliased = true;   // false: one-bit coverage, hinted for it
};

// 8-bit coverage of one glyph, rows from the top
struct GlyphBitmap
{
    int width = 0;
    int height = 0;
    int left = 0;       // from the pen position to the bitmap's left column
    int top = 0;        // from the baseline up to the bitmap's top row
    std::vector<uint8_t> coverage;   // width x height bytes
};

class FontFace
{
public:
    // null when no face at all can be opened (no fonts installed); the reason on standard error
    static std::unique_ptr<FontFace> Open(const FaceRequest& request);
    ~FontFace();

    const FaceRequest& GetRequest() const { return this->request; }
    // the family the face really has, and its file
    const std::string& GetFamily() const { return this->family; }
    const std::string& GetPath() const { return this->path; }
    // no face of the requested family exists; another stands in
    bool IsSubstitute() const { return this->substitute; }

    int GetLineHeight() const { return this->ascent + this->descent; }
    int GetAscent() const { return this->ascent; }
    int GetDescent() const { return this->descent; }
    int GetAverageCharWidth() const { return this->averageCharWidth; }

    // the glyph of a character; 0 (the face's missing-glyph shape) when it has none
    uint32_t GetGlyphIndex(char32_t c) const;
    // pen advance in whole pixels
    int GetAdvance(uint32_t glyphIndex);
    // false when FreeType cannot load or render the glyph
    bool Render(uint32_t glyphIndex, GlyphBitmap& out);

private:
    struct Data;
    FontFace();
    // loads the glyph into the face's slot, with the synthetic styles applied
    bool LoadGlyph(uint32_t glyphIndex);

    FaceRequest request;
    std::string family;
    std::string path;
    bool substitute = false;
    int ascent = 0;
    int descent = 0;
    int averageCharWidth = 0;
    std::unique_ptr<Data> data;
};

// Adds a font file for this process alone; its faces are found by their family names from
// then on. The number of faces added, 0 when the file is missing or no font. Adding a file
// again counts one more use.
int AddPrivateFontFile(const char* path);
// Drops one use of a file added before; its faces go with the last. false when it was not added.
bool RemovePrivateFontFile(const char* path);

// Maps a face name (compared without case) to a font file: Open takes the best of the file's
// faces for that name before asking fontconfig. Several files may serve one name (its regular
// and bold faces); mapping the same file again changes nothing. false when the file is missing
// or holds no scalable font: the name is then left as it was.
bool MapFontFace(const std::string& faceName, const std::string& path);
// Forgets every mapped name.
void ClearFontMap();
}
