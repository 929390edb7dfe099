#pragma once
//------------------------------------------------------------------------------
//  zRpRenderTarget: an offscreen colour render target of the render path,
//  either of an absolute size or relative to the display mode. Each copy
//  holds one count of the texture.
//------------------------------------------------------------------------------
#include "gfx2/ztexture2.h"
#include "renderpath/zrpresourceref.h"
#include "util/zstring.h"

class zRpRenderTarget
{
public:
    // format X8R8G8B8, relative size 1, no absolute size, no texture
    zRpRenderTarget();

    void SetName(const zString& n) { this->name = n; }
    const zString& GetName() const { return this->name; }
    // a zTexture2::Format
    void SetFormat(int f) { this->format = f; }
    int GetFormat() const { return this->format; }
    void SetRelativeSize(float s) { this->relSize = s; }
    float GetRelativeSize() const { return this->relSize; }
    void SetWidth(int w) { this->width = w; }
    int GetWidth() const { return this->width; }
    void SetHeight(int h) { this->height = h; }
    int GetHeight() const { return this->height; }

    // creates the texture unless it exists; its size is absolute when both width and height
    // are at least 1, else the display mode's times the relative size (truncated); a size
    // outside 1 to 65535 pixels a side (a relative size of NaN among them) is logged, naming
    // the target, and no texture is made
    void Validate();
    // null before Validate or when it could not be created
    zTexture2* GetTexture() const { return this->refTexture.get_unsafe(); }

private:
    zString name;
    int format;
    float relSize;
    int width;
    int height;
    zRpResourceRef<zTexture2> refTexture;
};
