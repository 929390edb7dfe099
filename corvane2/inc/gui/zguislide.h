#pragma once
//------------------------------------------------------------------------------
//  zGuiSlide: a label whose brush colour can be set; the slide show
//  cross-fades two of them. The colour is the skin's record of the brush, so
//  every brush of that name is drawn with it.
//------------------------------------------------------------------------------
#include "gui/zguilabel.h"
#include "mathlib/vector4.h"

class zGuiSlide : public zGuiLabel
{
public:
    zGuiSlide();
    ~zGuiSlide() override;

    // false when the slide has no default brush
    bool SetBrushColor(const vector4& color);
};
