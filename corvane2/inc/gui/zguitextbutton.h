#pragma once
//------------------------------------------------------------------------------
//  zGuiTextButton: a button with a text label drawn over its brush. It
//  presses, releases and fires like the image button (zGuiButton); while it
//  is held down its text moves by the label's pressed offset. Client
//  windows use one as their title bar.
//------------------------------------------------------------------------------
#include "gui/zguibutton.h"
#include "gui/zguitextlabel.h"

class zGuiTextButton : public zGuiButtonBehaviour<zGuiTextLabel>
{
public:
    zGuiTextButton();
    ~zGuiTextButton() override;
    // the state's brush, then the text; children are not drawn
    bool Render() override;
};
