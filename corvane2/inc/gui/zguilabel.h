#pragma once
//------------------------------------------------------------------------------
//  zGuiLabel: the simplest visible widget. It draws one of its four brushes
//  into its rectangle: the disabled brush while disabled, otherwise the
//  default brush, alternating with the highlight brush while blinking.
//
//  A label draws no child widgets; it is a leaf of the widget tree.
//------------------------------------------------------------------------------
#include "gui/zguiwidget.h"

class zGuiLabel : public zGuiWidget
{
public:
    zGuiLabel();
    ~zGuiLabel() override;

    bool Render() override;

protected:
    // the brush the label shows now (disabled, blinking highlight or default)
    zGuiBrush& GetCurrentBrush();
};
