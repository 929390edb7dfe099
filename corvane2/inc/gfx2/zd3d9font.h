#pragma once
//------------------------------------------------------------------------------
//  zD3D9Font: the font resource of the graphics device (script class
//  "zd3d9font"). Loading makes the device font from the description: the
//  height scaled by the graphics server's font scale and raised to its
//  minimum, the weight, italic and anti-aliasing, the typeface; a font file
//  named in the description is added for this process while the font is
//  loaded. Device loss and reset are handed on to the device font.
//------------------------------------------------------------------------------
#include "gfx2/zfont2.h"
#include "kernel/zref.h"
#include "util/zstring.h"

namespace platform::gfx
{
class Font;
}
class zGfxServer2;

class zD3D9Font : public zFont2
{
public:
    zD3D9Font();
    // unloads when loaded
    ~zD3D9Font() override;

    bool LoadResource() override;
    void UnloadResource() override;
    void OnLost() override;
    void OnRestored() override;

    // the device font (owned by this resource, valid while it is loaded); asserts "this->d3dFont"
    platform::gfx::Font* GetD3DFont() const;

    // the pixel height of a description's height: times the scale, truncated toward zero, and
    // the minimum where that is below it (compared unsigned, so a negative em height stays)
    static int ComputeFontHeight(int height, float fontScale, int minFontHeight);
    // Thin 100, Light 300, Normal 400, Bold 700, ExtraBold 800
    static int WeightToPlatformWeight(zFontDesc::Weight weight);

private:
    zAutoRef<zGfxServer2> refD3D9Server;   // "/sys/servers/gfx" (any graphics server measures)
    platform::gfx::Font* d3dFont;          // owned; null while unloaded
    zString addedFontFile;                 // the expanded font file added at load; empty when none
};
