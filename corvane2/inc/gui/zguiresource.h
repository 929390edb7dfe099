#pragma once
//------------------------------------------------------------------------------
//  zGuiResource: one image of a skin: a rectangle of texture pixels and the
//  colour it is drawn with, or a render target made for it (dynamic). The
//  texture is loaded when the image is first drawn and released at the end of
//  every frame that did not draw it (zGuiSkin::EndFrame).
//------------------------------------------------------------------------------
#include "gfx2/ztexture2.h"
#include "kernel/zref.h"
#include "mathlib/rectangle.h"
#include "mathlib/vector4.h"
#include "util/zstring.h"

class zGuiResource
{
public:
    zGuiResource();
    ~zGuiResource();
    zGuiResource(const zGuiResource& rhs);
    zGuiResource& operator=(const zGuiResource& rhs);

    void SetName(const char* n);
    const char* GetName() const { return this->name.Get(); }
    // unloads first when loaded
    void SetTextureName(const char* n);
    const char* GetTextureName() const { return this->texName.Get(); }
    // corners in texture pixels
    void SetRect(const rectangle& r) { this->rect = r; }
    const rectangle& GetRect() const { return this->rect; }
    void SetColor(const vector4& c) { this->color = c; }
    const vector4& GetColor() const { return this->color; }
    void SetDynamic(bool b) { this->dynamic = b; }
    bool IsDynamic() const { return this->dynamic; }
    void SetUsedThisFrame(bool b) { this->usedThisFrame = b; }
    bool IsUsedThisFrame() const { return this->usedThisFrame; }

    // the texture is referenced and loaded
    bool IsValid() const;
    bool IsLoaded() const { return this->IsValid(); }
    // asserts that it is not valid; a texture that cannot be loaded is fatal
    bool Load();
    // asserts that it is valid; gives the texture back
    void Unload();
    // loads when needed; (umin, vmin, umax, vmax) with the half pixel on the left and top
    const rectangle& GetUvRect();
    // load when needed; a resource without texture is fatal
    int GetTextureWidth();
    int GetTextureHeight();
    // loads when needed; null when no texture is referenced
    zTexture2* GetTexture();

private:
    void UpdateUvRect();

    zString name;
    zString texName;
    rectangle rect;     // texture pixels
    rectangle uvRect;   // computed from rect and the texture size
    vector4 color;
    zRef<zTexture2> refTexture;
    bool dynamic;
    bool usedThisFrame;
};
