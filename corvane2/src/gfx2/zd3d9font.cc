/*
 * Turns a font description into a platform font and ties the font's life to the resource states.
 * LoadResource registers the optional font file, scales the height by the graphics server's
 * settings and creates the font; UnloadResource undoes these steps in reverse. OnLost and
 * OnRestored pass a device loss on to the font and move the state between Valid and Lost.
 * GetD3DFont asserts that a font exists, so it needs a loaded resource.
 */
#include "gfx2/zd3d9font.h"

#include "file/zfileserver2.h"
#include "gfx2/zd3d9server.h"
#include "gfx2/zfontmap.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "platform/gfx/font.h"
#include "platform/gfx/fontface.h"

z_implement_class(zd3d9font, zD3D9Font, "zfont2", nullptr)

zD3D9Font::zD3D9Font() :
    refD3D9Server("/sys/servers/gfx"),
    d3dFont(nullptr)
{
}

zD3D9Font::~zD3D9Font()
{
    this->Unload();
}

//------------------------------------------------------------------------------
int zD3D9Font::ComputeFontHeight(int height, float fontScale, int minFontHeight)
{
    // The cast cuts off the fraction: height 15 at scale 1.5 is 22.5 and becomes 22.
    int h = static_cast<int>(static_cast<float>(height) * fontScale);
    // Compared as unsigned, a negative height counts as a huge number and passes unchanged: with a
    // minimum of 10, 8 is raised to 10 but -8 stays -8.
    if (static_cast<unsigned int>(h) < static_cast<unsigned int>(minFontHeight))
    {
        h = minFontHeight;
    }
    return h;
}

int zD3D9Font::WeightToPlatformWeight(zFontDesc::Weight weight)
{
    switch (weight)
    {
    case zFontDesc::Thin: return 100;
    case zFontDesc::Light: return 300;
    case zFontDesc::Bold: return 700;
    case zFontDesc::ExtraBold: return 800;
    case zFontDesc::Normal:
    default: return 400;
    }
}

platform::gfx::Font* zD3D9Font::GetD3DFont() const
{
    z_assert(this->d3dFont);
    return this->d3dFont;
}

//------------------------------------------------------------------------------
bool zD3D9Font::LoadResource()
{
    z_assert(Unloaded == this->GetState());
    z_assert(0 == this->d3dFont);

    // the face names of the data folder's font map resolve the same on every machine
    zFontMap::LoadDataFolderMap();
    if (this->fontDesc.GetFilename())
    {
        zString path = this->refFileServer->ManglePath(zString(this->fontDesc.GetFilename()));
        int numFonts = platform::gfx::AddPrivateFontFile(path.Get());
        z_assert(numFonts > 0);
        // UnloadResource has to remove the file under the same mangled path, so the path is kept
        // here.
        this->addedFontFile = path;
    }

    zGfxServer2* gfx = this->refD3D9Server.get();
    platform::gfx::FontDesc desc;
    desc.height = ComputeFontHeight(this->fontDesc.GetHeight(), gfx->GetFontScale(), gfx->GetMinFontHeight());
    desc.width = 0;
    desc.weight = WeightToPlatformWeight(this->fontDesc.GetWeight());
    desc.mipLevels = 0;
    desc.italic = this->fontDesc.GetItalic();
    desc.charSet = 1;
    desc.outputPrecision = 0;
    desc.quality = this->fontDesc.GetAntiAliased() ? platform::gfx::AntialiasedQuality
                                                   : platform::gfx::NonAntialiasedQuality;
    desc.pitchAndFamily = 0;
    desc.faceName = this->fontDesc.GetTypeFace();
    // null while the display is closed: the font measures, and draws once it has a device
    auto* d3d9Server = dynamic_cast<zD3D9Server*>(gfx);
    this->d3dFont = platform::gfx::Font::Create(d3d9Server ? d3d9Server->GetD3D9Device() : nullptr, desc);
    z_assert2(this->d3dFont, "D3DXCreateFont() failed!");
    if (this->d3dFont->GetFace().IsSubstitute())
    {
        LogPrintf("zD3D9Font: no font face '%s' is installed, '%s' stands in for it\n",
                  this->fontDesc.GetTypeFace(), this->d3dFont->GetFace().GetFamily().c_str());
    }

    this->SetState(Valid);
    return true;
}

void zD3D9Font::UnloadResource()
{
    z_assert(Unloaded != this->GetState());
    z_assert(this->d3dFont);

    zGfxServer2* gfx = this->refD3D9Server.check();
    // A missing server is tolerated. If this font is still the current one it is unset first, or
    // the server would go on pointing at a released font.
    if (gfx && gfx->GetFont() == this)
    {
        gfx->SetFont(nullptr);
    }
    this->d3dFont->Release();
    this->d3dFont = nullptr;
    // The file goes after the font that may have been made from it. An empty path means that the
    // description named no file.
    if (!this->addedFontFile.IsEmpty())
    {
        bool res = platform::gfx::RemovePrivateFontFile(this->addedFontFile.Get());
        z_assert(0 != res);
        this->addedFontFile.Delete();
    }
    this->SetState(Unloaded);
}

void zD3D9Font::OnLost()
{
    // Without a font there is no device object to inform, and the state stays as it is.
    if (this->d3dFont)
    {
        z_assert(Lost != this->GetState());
        this->d3dFont->OnLostDevice();
        this->SetState(Lost);
    }
}

void zD3D9Font::OnRestored()
{
    if (this->d3dFont)
    {
        z_assert(Lost == this->GetState());
        this->d3dFont->OnResetDevice();
        this->SetState(Valid);
    }
}
