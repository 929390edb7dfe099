#include "renderpath/zrprendertarget.h"

#include "gfx2/zgfxserver2.h"
#include "kernel/zlog.h"

//------------------------------------------------------------------------------
zRpRenderTarget::zRpRenderTarget() :
    format(zTexture2::X8R8G8B8),
    relSize(1.0f),
    width(0),
    height(0)
{
}

void zRpRenderTarget::Validate()
{
    if (this->refTexture.isvalid())
    {
        return;
    }
    zGfxServer2* gfx = zGfxServer2::Instance();
    int w = this->width;
    int h = this->height;
    if ((w < 1) || (h < 1))
    {
        const zDisplayMode2& mode = gfx->GetDisplayMode();
        w = int(float(mode.GetWidth()) * this->relSize);
        h = int(float(mode.GetHeight()) * this->relSize);
    }
    zTexture2* texture = gfx->NewRenderTarget(this->name.Get(), w, h, this->format, zTexture2::RenderTargetColor);
    if (!texture)
    {
        LogPrintf("render path: render target '%s' (%d x %d) could not be created\n", this->name.Get(), w, h);
    }
    this->refTexture.Take(texture);
}
