#pragma once
//------------------------------------------------------------------------------
//  zFontDesc: the description from which the graphics server makes a font
//  (height, weight, style flags, typeface and an optional font file that is
//  added to the system while the font exists). A plain value.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "util/zstring.h"

#include <cstring>

class zFontDesc
{
public:
    enum Weight
    {
        Thin = 0,
        Light = 1,
        Normal = 2,
        Bold = 3,
        ExtraBold = 4,
    };

    zFontDesc();

    void SetHeight(int h) { this->height = h; }
    int GetHeight() const { return this->height; }
    void SetWeight(Weight w) { this->weight = w; }
    Weight GetWeight() const { return this->weight; }
    void SetItalic(bool b) { this->italic = b; }
    bool GetItalic() const { return this->italic; }
    void SetUnderline(bool b) { this->underline = b; }
    bool GetUnderline() const { return this->underline; }
    void SetAntiAliased(bool b) { this->antiAliased = b; }
    bool GetAntiAliased() const { return this->antiAliased; }
    // the text is copied; it must not be null
    void SetTypeFace(const char* n);
    const char* GetTypeFace() const { return this->typeFace.Get(); }
    // the text is copied; it must not be null
    void SetFilename(const char* n);
    // null when no font file is set (an installed font)
    const char* GetFilename() const;

    // "Thin", "Light", "Normal", "Bold", "ExtraBold"; any other name is fatal
    static Weight StringToWeight(const zString& str);

private:
    int height;
    Weight weight;
    bool italic;
    bool underline;
    bool antiAliased;
    zString typeFace;
    zString filename;
};

//------------------------------------------------------------------------------
inline zFontDesc::zFontDesc() :
    height(10),
    weight(Normal),
    italic(false),
    underline(false),
    antiAliased(true),
    typeFace("Arial")
{
}

inline void
zFontDesc::SetTypeFace(const char* n)
{
    z_assert(n);
    this->typeFace = n;
}

inline void
zFontDesc::SetFilename(const char* n)
{
    z_assert(n);
    this->filename = n;
}

inline const char*
zFontDesc::GetFilename() const
{
    return this->filename.IsEmpty() ? nullptr : this->filename.Get();
}

inline zFontDesc::Weight
zFontDesc::StringToWeight(const zString& str)
{
    z_assert(!str.IsEmpty());
    if (0 == std::strcmp(str.Get(), "Thin")) return Thin;
    if (0 == std::strcmp(str.Get(), "Light")) return Light;
    if (0 == std::strcmp(str.Get(), "Normal")) return Normal;
    if (0 == std::strcmp(str.Get(), "Bold")) return Bold;
    if (0 == std::strcmp(str.Get(), "ExtraBold")) return ExtraBold;
    FatalError("zFontDesc::StringToWeight(): invalid weight!");
}
