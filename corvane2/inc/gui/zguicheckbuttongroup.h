#pragma once
//------------------------------------------------------------------------------
//  zGuiCheckButtonGroup: radio buttons. Its children are check buttons of
//  which exactly the clicked one is on. A click in the group switches the
//  buttons itself: the buttons' own click handling (sound, "ButtonDown")
//  does not run, but the clicked button's action does, and then the
//  group's own.
//------------------------------------------------------------------------------
#include "gui/zguiwidget.h"

class zGuiCheckButton;

class zGuiCheckButtonGroup : public zGuiWidget
{
public:
    zGuiCheckButtonGroup();
    ~zGuiCheckButtonGroup() override;

    bool Render() override;
    bool OnMouseMoved(const vector2& mousePos) override;
    bool OnButtonDown(const vector2& mousePos) override;
    bool Inside(const vector2& mousePos) override;

    // button i on, every other off, no actions; an index without a button is fatal
    void SetOnButtonIndex(int index);
    // the first button that is on, or -1
    int GetOnButtonIndex();

private:
    // the children in list order, each a check button
    zGuiCheckButton* FirstButton() const;
    static zGuiCheckButton* NextButton(const zGuiCheckButton* b);
};
