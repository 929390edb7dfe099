#pragma once
//------------------------------------------------------------------------------
//  zGuiCheckButton: a two-state text button. Each click toggles it, runs its
//  command (OnAction, posting "Action") and plays the skin's "ButtonClick"
//  sound; while it is on it shows its pressed brush and its text moves by
//  the pressed offset.
//
//  The highlight comes from the mouse position, unless an owner (a check
//  button group, a button list) sets it from outside. There is no focus
//  test: a modal window elsewhere blocks the button through its highlight.
//------------------------------------------------------------------------------
#include "gui/zguibutton.h"
#include "gui/zguitextlabel.h"

class zGuiCheckButton : public zGuiButtonLook<zGuiTextLabel>
{
public:
    zGuiCheckButton();
    ~zGuiCheckButton() override;

    bool Render() override;
    bool OnMouseMoved(const vector2& mousePos) override;
    // toggles while the mouse is over the button
    bool OnButtonDown(const vector2& mousePos) override;

    // no action, sound or event
    void SetState(bool on) { this->state = on; }
    bool GetState() const { return this->state; }
    void SetMouseOver(bool over) { this->mouseOver = over; }
    bool GetMouseOver() const { return this->mouseOver; }
    // when set, the owner decides the highlight through SetMouseOver
    void SetExternalHighlight(bool b) { this->externalHighlight = b; }
    bool GetExternalHighlight() const { return this->externalHighlight; }

private:
    bool state = false;
    bool externalHighlight = false;
};
