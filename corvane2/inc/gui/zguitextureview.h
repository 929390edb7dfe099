#pragma once
//------------------------------------------------------------------------------
//  zGuiTextureView: one texture stretched over the widget's rectangle, over
//  its default brush, in a colour and with a uv rectangle of its own (the
//  texture browser shows the chosen texture in one). The texture is the
//  owner's: the view only refers to it, and shows the bare brush once the
//  texture is gone.
//------------------------------------------------------------------------------
#include "gfx2/ztexture2.h"
#include "gui/zguiwidget.h"
#include "kernel/zref.h"
#include "mathlib/rectangle.h"
#include "mathlib/vector4.h"

class zGuiTextureView : public zGuiWidget
{
public:
    zGuiTextureView();
    ~zGuiTextureView() override;

    bool Render() override;

    // null: none
    void SetTexture(zTexture2* tex) { this->refTexture.set(tex); }
    zTexture2* GetTexture() const { return this->refTexture.get_unsafe(); }
    void SetColor(const vector4& c) { this->color = c; }
    const vector4& GetColor() const { return this->color; }
    void SetUvRect(const rectangle& r) { this->uvRect = r; }
    const rectangle& GetUvRect() const { return this->uvRect; }

private:
    zRef<zTexture2> refTexture;
    vector4 color;
    rectangle uvRect;
};
