#pragma once
//------------------------------------------------------------------------------
//  zGuiColorLabel: a rectangle filled with one colour, drawn with the skin's
//  white texture (texture prefix + "white" + texture postfix), which it
//  holds while shown.
//------------------------------------------------------------------------------
#include "gfx2/ztexture2.h"
#include "gui/zguiwidget.h"
#include "kernel/zref.h"
#include "mathlib/vector4.h"

class zGuiColorLabel : public zGuiWidget
{
public:
    zGuiColorLabel();
    ~zGuiColorLabel() override;

    bool Render() override;
    void OnShow() override;
    void OnHide() override;

    void SetColor(const vector4& c) { this->color = c; }
    const vector4& GetColor() const { return this->color; }
    // the white texture while shown, null otherwise
    zTexture2* GetTexture() const { return this->refTexture.get_unsafe(); }

private:
    zRef<zTexture2> refTexture;
    vector4 color;
};
