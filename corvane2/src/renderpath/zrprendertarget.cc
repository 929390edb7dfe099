#include "renderpath/zrprendertarget.h"

#include <cstdint>
#include <limits>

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
    float w = float(this->width);
    float h = float(this->height);
    if ((this->width < 1) || (this->height < 1))
    {
        const zDisplayMode2& mode = gfx->GetDisplayMode();
        w = float(mode.GetWidth()) * this->relSize;
        h = float(mode.GetHeight()) * this->relSize;
    }
    // A texture keeps its size in 16 bits, and a size beyond an int (or not a number at all)
    // has no integer to turn into: such a target is not made. Written so that NaN is refused.
    const float maxEdge = float(std::numeric_limits<uint16_t>::max());
    if (!((w >= 1.0f) && (w <= maxEdge) && (h >= 1.0f) && (h <= maxEdge)))
    {
        LogPrintf("render path: render target '%s' is not made: its size %g x %g (relSize %g) is not 1 to %d "
                  "pixels a side\n",
                  this->name.Get(), double(w), double(h), double(this->relSize), int(maxEdge));
        return;
    }
    const int iw = int(w);
    const int ih = int(h);
    zTexture2* texture = gfx->NewRenderTarget(this->name.Get(), iw, ih, this->format, zTexture2::RenderTargetColor);
    if (!texture)
    {
        LogPrintf("render path: render target '%s' (%d x %d) could not be created\n", this->name.Get(), iw, ih);
    }
    this->refTexture.Take(texture);
}
