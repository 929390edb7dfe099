/*
 * Finds a font file for a requested typeface through fontconfig, opens it with FreeType, and
 * delivers advances and coverage bitmaps from it. Open matches the request under the shared mutex,
 * then fixes the size and any synthetic bold or slant for the life of the face. GetAdvance and
 * Render both load through LoadGlyph, so measured and drawn glyphs get the same styling. The
 * functions at the end maintain the private files and the font map that matching consults first,
 * and own one reference to each pattern stored there.
 */
#include "platform/gfx/fontface.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <unordered_map>

namespace platform::gfx
{
namespace
{
// FreeType's library and the private font files; face creation and the registry are
// guarded by one mutex, glyph work on a face is not (one thread per face).
struct FontSystem
{
    std::mutex mutex;
    FT_Library library = nullptr;
    bool fontconfigReady = false;
    struct PrivateFile
    {
        // Adds not yet undone by a remove; the entry goes when this reaches 0.
        int uses = 0;
        std::vector<FcPattern*> faces;   // one reference each
    };
    std::map<std::string, PrivateFile> privateFiles;
    struct MappedFile
    {
        std::string path;
        std::vector<FcPattern*> faces;   // one reference each
    };
    // by face name in lower case
    std::map<std::string, std::vector<MappedFile>> fontMap;
};

FontSystem& Fonts()
{
    static FontSystem* system = new FontSystem;   // lives as long as the process: faces may outlive statics
    return *system;
}

// call with the mutex held; false when FreeType or fontconfig cannot start
bool StartLocked(FontSystem& sys)
{
    // Each library is started once. A failure leaves its field unset, so the next call tries
    // again.
    if (!sys.library && FT_Init_FreeType(&sys.library) != 0)
    {
        std::fprintf(stderr, "platform: cannot start FreeType\n");
        sys.library = nullptr;
        return false;
    }
    if (!sys.fontconfigReady)
    {
        sys.fontconfigReady = FcInit();
        if (!sys.fontconfigReady)
        {
            std::fprintf(stderr, "platform: cannot start fontconfig\n");
            return false;
        }
    }
    return true;
}

std::string Lower(const std::string& s)
{
    std::string out = s;
    for (char& c : out)
    {
        // The cast matters because tolower does not accept the negative values that bytes above
        // 127 have where char is signed.
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// call with the mutex held: the scalable faces of a font file, one reference each
std::vector<FcPattern*> QueryFacesLocked(const char* path)
{
    std::vector<FcPattern*> faces;
    FcFontSet* set = FcFontSetCreate();
    // The index -1 asks for all faces, since one file can hold a whole collection.
    FcFreeTypeQueryAll(reinterpret_cast<const FcChar8*>(path), -1, nullptr, nullptr, set);
    for (int i = 0; i < set->nfont; i++)
    {
        FcPattern* face = set->fonts[i];
        FcBool scalable = FcFalse;
        if (FcPatternGetBool(face, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable)
        {
            // Destroying the set below drops the references it holds, so a face that is kept needs
            // one of its own.
            FcPatternReference(face);
            faces.push_back(face);
        }
    }
    FcFontSetDestroy(set);
    return faces;
}

bool HasFamily(FcPattern* pattern, const std::string& family)
{
    FcChar8* name = nullptr;
    // A face can carry several family names, for instance in different languages, so each is
    // compared.
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; i++)
    {
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0)
        {
            return true;
        }
    }
    return false;
}

std::string FirstFamily(FcPattern* pattern)
{
    FcChar8* name = nullptr;
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &name) == FcResultMatch)
    {
        return reinterpret_cast<const char*>(name);
    }
    return std::string();
}

// the best of the candidates for the request (weight, slant), null when there are none; takes
// the candidates
FcPattern* BestOf(FcFontSet* candidates, FcPattern* request)
{
    FcResult result = FcResultNoMatch;
    FcPattern* match = nullptr;
    if (candidates->nfont > 0)
    {
        // The match is a new pattern, so it outlives the candidates destroyed below.
        match = FcFontSetMatch(nullptr, &candidates, 1, request, &result);
    }
    FcFontSetDestroy(candidates);
    return match;
}

// the best face among the private files of the requested family, else among the files the
// font map names for it (mapped is set then), else fontconfig's best face for it; the pattern
// is the caller's (FcPatternDestroy); null when there is none
FcPattern* MatchLocked(FontSystem& sys, FcPattern* request, const std::string& family, bool& mapped)
{
    mapped = false;
    FcFontSet* candidates = FcFontSetCreate();
    for (auto& file : sys.privateFiles)
    {
        for (FcPattern* face : file.second.faces)
        {
            if (HasFamily(face, family))
            {
                // The set takes over this extra reference and drops it when destroyed, which
                // leaves the registry's own reference intact.
                FcPatternReference(face);
                FcFontSetAdd(candidates, face);
            }
        }
    }
    FcPattern* match = BestOf(candidates, request);
    if (match)
    {
        return match;
    }
    // The family names inside mapped files are not compared, as the map already ties them to the
    // requested name; their faces compete on the request's other properties.
    auto it = sys.fontMap.find(Lower(family));
    if (it != sys.fontMap.end())
    {
        candidates = FcFontSetCreate();
        for (const FontSystem::MappedFile& file : it->second)
        {
            for (FcPattern* face : file.faces)
            {
                FcPatternReference(face);
                FcFontSetAdd(candidates, face);
            }
        }
        match = BestOf(candidates, request);
        if (match)
        {
            mapped = true;
            return match;
        }
    }
    // fontconfig offers its closest font even when the family is not installed, so a match here
    // does not mean the family was found; Open compares the names afterwards.
    FcResult result = FcResultNoMatch;
    return FcFontMatch(nullptr, request, &result);
}

int Round(double v)
{
    return int(std::lround(v));
}
}

//------------------------------------------------------------------------------
struct FontFace::Data
{
    FT_Face face = nullptr;
    FT_Int32 loadFlags = 0;
    bool embolden = false;
    bool oblique = false;
    // Whole-pixel advances by glyph index. They stay right because the size and styles are not
    // changed after Open.
    std::unordered_map<uint32_t, int> advances;
};

FontFace::FontFace() :
    data(new Data)
{
}

FontFace::~FontFace()
{
    if (this->data->face)
    {
        // The FreeType library object is shared by all faces, so closing one needs the same mutex
        // as opening one.
        FontSystem& sys = Fonts();
        std::lock_guard<std::mutex> lock(sys.mutex);
        FT_Done_Face(this->data->face);
    }
}

std::unique_ptr<FontFace> FontFace::Open(const FaceRequest& request)
{
    FontSystem& sys = Fonts();
    std::lock_guard<std::mutex> lock(sys.mutex);
    if (!StartLocked(sys))
    {
        return nullptr;
    }

    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
    // fontconfig has its own weight scale, on which 400 is 80 and 700 is 200.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(request.weight));
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // fontconfig expects both substitutions before a match: the first applies the configured
    // aliases and rules, the second fills in properties still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    bool mapped = false;
    FcPattern* match = MatchLocked(sys, pattern, request.family, mapped);
    FcPatternDestroy(pattern);
    if (!match)
    {
        std::fprintf(stderr, "platform: no font at all is installed (wanted '%s')\n", request.family.c_str());
        return nullptr;
    }

    std::unique_ptr<FontFace> face(new FontFace);
    face->request = request;
    face->family = FirstFamily(match);
    face->substitute = !mapped && !HasFamily(match, request.family);
    FcChar8* file = nullptr;
    int index = 0;
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetString(match, FC_FILE, 0, &file);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    // The file string belongs to the pattern, so it is copied before the pattern is destroyed.
    face->path = file ? reinterpret_cast<const char*>(file) : "";
    FcPatternDestroy(match);

    Data& d = *face->data;
    if (face->path.empty() || FT_New_Face(sys.library, face->path.c_str(), index, &d.face) != 0)
    {
        std::fprintf(stderr, "platform: cannot open the font file '%s'\n", face->path.c_str());
        d.face = nullptr;
        return nullptr;
    }
    // Bold is synthesised only when the match is lighter than 600: a request for 700 answered by a
    // 400 face is thickened, one answered by a 600 face is not.
    d.embolden = request.weight >= 600 && FcWeightToOpenType(weight) < 600;
    // Italic and oblique matches already slope, so only an upright one is slanted.
    d.oblique = request.italic && slant == FC_SLANT_ROMAN;
    // Embedded bitmaps are refused because FreeType's slanting works on outlines only.
    d.loadFlags = FT_LOAD_NO_BITMAP | (request.antiAliased ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);

    // Windows metrics where the face has them: they are what the heights were chosen for
    const FT_Face f = d.face;
    const int unitsPerEm = f->units_per_EM > 0 ? f->units_per_EM : 2048;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
    int ascUnits = f->ascender;
    // FreeType gives the descender as a negative distance; here both parts count as positive.
    int descUnits = -f->descender;
    // FreeType marks a missing OS/2 table with version 0xffff.
    if (os2 && os2->version != 0xffff && os2->usWinAscent + os2->usWinDescent > 0)
    {
        ascUnits = os2->usWinAscent;
        descUnits = os2->usWinDescent;
    }
    // Without usable heights the em is split four to one, 2048 units giving 1638 and 410, which
    // also keeps the divisor below from being zero.
    if (ascUnits + descUnits <= 0)
    {
        ascUnits = unitsPerEm * 4 / 5;
        descUnits = unitsPerEm - ascUnits;
    }
    double emPixels;
    // A negative height sets the em, a positive one the whole cell, and 0 means a cell of 12. With
    // 1000 units per em, ascent 900 and descent 300, height 24 gives an em of 20, ascent 18 and
    // descent 6, while -24 gives an em of 24, ascent 22 and descent 7.
    if (request.height < 0)
    {
        emPixels = -request.height;
        face->ascent = Round(double(ascUnits) * emPixels / unitsPerEm);
        face->descent = Round(double(descUnits) * emPixels / unitsPerEm);
    }
    else
    {
        const int cell = request.height > 0 ? request.height : 12;
        emPixels = double(cell) * unitsPerEm / (ascUnits + descUnits);
        face->ascent = Round(double(ascUnits) * cell / (ascUnits + descUnits));
        // The remainder is used because two separate roundings could add up to one pixel more than
        // the cell.
        face->descent = cell - face->ascent;
    }
    // At 72 dpi a point is a pixel, so the 26.6 fixed-point size is the em times 64: 14.5 pixels
    // become 928. Width 0 means the same as the height.
    if (FT_Set_Char_Size(f, 0, FT_F26Dot6(std::lround(emPixels * 64.0)), 72, 72) != 0)
    {
        std::fprintf(stderr, "platform: the font '%s' cannot be sized to %d pixels\n", face->path.c_str(),
                     request.height);
        return nullptr;
    }
    if (os2 && os2->version != 0xffff && os2->xAvgCharWidth > 0)
    {
        face->averageCharWidth = Round(double(os2->xAvgCharWidth) * emPixels / unitsPerEm);
    }
    else
    {
        // This has to follow the sizing, since GetAdvance caches the advance at the current size.
        face->averageCharWidth = face->GetAdvance(face->GetGlyphIndex(U'x'));
    }
    return face;
}

//------------------------------------------------------------------------------
uint32_t FontFace::GetGlyphIndex(char32_t c) const
{
    // A character the face lacks gives index 0, its missing-glyph shape, which is then measured
    // and drawn like any other.
    return FT_Get_Char_Index(this->data->face, FT_ULong(c));
}

// Leaves the glyph in the face's single slot, replacing the previous one, so callers must read the
// slot before the next load. This is why one face cannot serve two threads at once.
bool FontFace::LoadGlyph(uint32_t glyphIndex)
{
    FT_Face f = this->data->face;
    if (FT_Load_Glyph(f, glyphIndex, this->data->loadFlags) != 0)
    {
        return false;
    }
    if (this->data->oblique)
    {
        FT_GlyphSlot_Oblique(f->glyph);
    }
    if (this->data->embolden)
    {
        FT_GlyphSlot_Embolden(f->glyph);
    }
    return true;
}

int FontFace::GetAdvance(uint32_t glyphIndex)
{
    auto it = this->data->advances.find(glyphIndex);
    if (it != this->data->advances.end())
    {
        return it->second;
    }
    int advance = 0;
    if (this->LoadGlyph(glyphIndex))
    {
        // Advances come in 64ths of a pixel, and adding 32 rounds to the nearest: 593 becomes 625
        // >> 6 = 9. A glyph that fails to load is cached with advance 0.
        advance = int((this->data->face->glyph->advance.x + 32) >> 6);
    }
    this->data->advances[glyphIndex] = advance;
    return advance;
}

bool FontFace::Render(uint32_t glyphIndex, GlyphBitmap& out)
{
    out = GlyphBitmap();
    if (!this->LoadGlyph(glyphIndex))
    {
        return false;
    }
    FT_GlyphSlot slot = this->data->face->glyph;
    const bool mono = 0 != (this->data->loadFlags & FT_LOAD_TARGET_MONO);
    if (FT_Render_Glyph(slot, mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0)
    {
        return false;
    }
    const FT_Bitmap& bm = slot->bitmap;
    out.width = int(bm.width);
    out.height = int(bm.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.coverage.assign(size_t(out.width) * size_t(out.height), 0);
    for (int y = 0; y < out.height; y++)
    {
        // Rows are read from the top. With a negative pitch the top row is last in memory: for 10
        // rows and pitch -4, row 0 is at -9 * -4 = 36 bytes.
        const unsigned char* row = bm.buffer + (bm.pitch >= 0 ? y : y - out.height + 1) * bm.pitch;
        uint8_t* dst = out.coverage.data() + size_t(y) * size_t(out.width);
        for (int x = 0; x < out.width; x++)
        {
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
            {
                // Eight pixels share a byte, leftmost in the high bit: x = 10 tests bit 0x20 of
                // byte 1.
                dst[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            }
            else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
            {
                // Other grey depths are stretched to 0..255: with 16 levels, 7 becomes 7 * 255 /
                // 15 = 119.
                dst[x] = bm.num_grays == 256 ? row[x] : uint8_t(row[x] * 255 / (bm.num_grays - 1));
            }
        }
    }
    return true;
}

//------------------------------------------------------------------------------
int AddPrivateFontFile(const char* path)
{
    if (!path || !*path)
    {
        return 0;
    }
    FontSystem& sys = Fonts();
    std::lock_guard<std::mutex> lock(sys.mutex);
    if (!StartLocked(sys))
    {
        return 0;
    }
    // Files are keyed by the path as spelled, so two spellings of one file are separate entries. A
    // repeated add reads nothing again, but needs a remove of its own.
    auto it = sys.privateFiles.find(path);
    if (it != sys.privateFiles.end())
    {
        it->second.uses++;
        return int(it->second.faces.size());
    }
    FontSystem::PrivateFile file;
    file.faces = QueryFacesLocked(path);
    if (file.faces.empty())
    {
        return 0;
    }
    file.uses = 1;
    const int count = int(file.faces.size());
    sys.privateFiles[path] = std::move(file);
    return count;
}

bool RemovePrivateFontFile(const char* path)
{
    if (!path)
    {
        return false;
    }
    FontSystem& sys = Fonts();
    std::lock_guard<std::mutex> lock(sys.mutex);
    auto it = sys.privateFiles.find(path);
    if (it == sys.privateFiles.end())
    {
        return false;
    }
    // Only the last remove drops the patterns. Faces already open are unaffected, as they hold
    // their own FreeType face.
    if (--it->second.uses == 0)
    {
        for (FcPattern* face : it->second.faces)
        {
            FcPatternDestroy(face);
        }
        sys.privateFiles.erase(it);
    }
    return true;
}

//------------------------------------------------------------------------------
bool MapFontFace(const std::string& faceName, const std::string& path)
{
    if (faceName.empty() || path.empty())
    {
        return false;
    }
    FontSystem& sys = Fonts();
    std::lock_guard<std::mutex> lock(sys.mutex);
    if (!StartLocked(sys))
    {
        return false;
    }
    // This creates an empty entry when the name is new, which the failure path below has to take
    // out again.
    std::vector<FontSystem::MappedFile>& files = sys.fontMap[Lower(faceName)];
    for (const FontSystem::MappedFile& file : files)
    {
        // Mapping the same pair twice succeeds without adding the faces a second time.
        if (file.path == path)
        {
            return true;
        }
    }
    FontSystem::MappedFile file;
    file.path = path;
    file.faces = QueryFacesLocked(path.c_str());
    if (file.faces.empty())
    {
        if (files.empty())
        {
            // The files reference is invalid after this erase, so it must not be used on the way
            // out. A name that already has other files keeps them.
            sys.fontMap.erase(Lower(faceName));
        }
        return false;
    }
    files.push_back(std::move(file));
    return true;
}

void ClearFontMap()
{
    FontSystem& sys = Fonts();
    std::lock_guard<std::mutex> lock(sys.mutex);
    for (auto& entry : sys.fontMap)
    {
        for (FontSystem::MappedFile& file : entry.second)
        {
            for (FcPattern* face : file.faces)
            {
                // Clearing the map would free only the pointers, so each reference is dropped
                // first. Private files stay registered.
                FcPatternDestroy(face);
            }
        }
    }
    sys.fontMap.clear();
}
}
