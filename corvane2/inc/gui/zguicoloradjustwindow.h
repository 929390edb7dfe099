#pragma once
//------------------------------------------------------------------------------
//  zGuiColorAdjustWindow: a tool window ("Color Adjustment") holding one
//  colour adjust. A colour slider group opens it on its base colour and
//  learns of each change through the SliderChanged the window posts with
//  itself as widget. It lives until the user closes it.
//------------------------------------------------------------------------------
#include "gui/zguiclientwindow.h"
#include "gui/zguicoloradjust.h"
#include "kernel/zref.h"
#include "mathlib/vector4.h"

class zGuiColorAdjustWindow : public zGuiClientWindow
{
public:
    zGuiColorAdjustWindow();
    ~zGuiColorAdjustWindow() override;

    void OnShow() override;
    void OnHide() override;
    void OnEvent(const zGuiEvent& event) override;

    // both need the colour adjust, which exists while the window is shown (fatal otherwise)
    void SetColor(const vector4& c);
    vector4 GetColor() const;

    // null while hidden
    zGuiColorAdjust* GetColorAdjust() const { return this->refColorAdjust.get_unsafe(); }

private:
    zRef<zGuiColorAdjust> refColorAdjust;
};
