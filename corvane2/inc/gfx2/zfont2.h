#pragma once
//------------------------------------------------------------------------------
//  zFont2: the font resource (script class "zfont2"), shared by name through
//  the resource server and described by a zFontDesc. The device class
//  (zD3D9Font) makes the device font when the resource loads.
//
//  The description is set while the font is unloaded (the graphics server's
//  NewFont does it right after making the resource); a later change counts
//  only from the next load.
//------------------------------------------------------------------------------
#include "gfx2/zfontdesc.h"
#include "resource/zresource.h"
#include "util/zstring.h"

class zFont2 : public zResource
{
public:
    // render flags of text drawing, combined by bitwise or
    enum RenderFlag
    {
        Bottom = (1 << 0),
        Top = (1 << 1),
        Center = (1 << 2),
        Left = (1 << 3),
        Right = (1 << 4),
        VCenter = (1 << 5),
        NoClip = (1 << 6),
        ExpandTabs = (1 << 7),
        WordBreak = (1 << 8),
    };

    zFont2();
    ~zFont2() override;

    // copies the description
    void SetFontDesc(const zFontDesc& desc);
    const zFontDesc& GetFontDesc() const;

    // "Bottom", "Top", "Center", "Left", "Right", "VCenter", "NoClip", "ExpandTabs",
    // "WordBreak" (exact case); any other name gives 0
    static int StringToRenderFlag(const zString& str);

protected:
    zFontDesc fontDesc;
};

//------------------------------------------------------------------------------
inline void zFont2::SetFontDesc(const zFontDesc& desc)
{
    this->fontDesc = desc;
}

inline const zFontDesc& zFont2::GetFontDesc() const
{
    return this->fontDesc;
}
