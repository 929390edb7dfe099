#pragma once
//------------------------------------------------------------------------------
//  zGuiCheckButtonGroup2: a row of check buttons of which exactly one is
//  selected, like radio buttons, built from a list of option texts. The
//  group decides the buttons' highlight from the mouse position (they are
//  switched to external highlight) and their states from its selection;
//  a click on a button selects it and posts Action with the group as the
//  event's widget.
//
//  The buttons are children named "Button<i>" that survive hiding: a later
//  show finds them again by name and gives them new rules.
//------------------------------------------------------------------------------
#include "gui/zguicheckbutton.h"
#include "gui/zguiformlayout.h"
#include "kernel/zref.h"
#include "util/zarray.h"

class zGuiCheckButtonGroup2 : public zGuiFormLayout
{
public:
    zGuiCheckButtonGroup2();
    ~zGuiCheckButtonGroup2() override;

    bool OnMouseMoved(const vector2& mousePos) override;
    void OnShow() override;
    void OnHide() override;
    void OnEvent(const zGuiEvent& event) override;

    //--- virtual operations, in this order ------------------------------------------------
    // stores the index and updates the buttons
    virtual void SetSelection(int index);
    virtual void SetFont(const char* name);
    // every button off and externally highlighted, then the selected one on
    virtual void UpdateButtons();

    //--- set up by the owner before showing -------------------------------------------------
    void AddOption(const char* text);
    void ClearOptions() { this->options.Clear(); }
    int GetNumOptions() const { return this->options.Size(); }
    // when any are given: one per option, by index
    void AddTooltip(const char* text);
    void AddBrushes(const char* normal, const char* pressed, const char* highlight);
    void SetSpacing(float s) { this->spacing = s; }
    float GetSpacing() const { return this->spacing; }
    const char* GetFont() const { return this->font.Get(); }

    int GetSelection() const { return this->selection; }
    int GetNumButtons() const { return this->buttons.Size(); }
    // button i while shown
    zGuiCheckButton* GetButton(int i) const { return this->buttons[i].get(); }

protected:
    // the brush of one state for option i, or the default when no brushes were given
    const char* BrushName(const zArray<zString>& names, int i, const char* fallback) const;
    // a check button for option i under the current object, looked like the group says
    zGuiCheckButton* NewOptionButton(int i, const vector2& size);

    int selection;
    zString font;
    zArray<zString> options;
    zArray<zString> tooltips;
    zArray<zRef<zGuiCheckButton>> buttons;
    float spacing;
    zArray<zString> defaultBrushes;
    zArray<zString> pressedBrushes;
    zArray<zString> highlightBrushes;
};
