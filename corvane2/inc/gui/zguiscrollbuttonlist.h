#pragma once
//------------------------------------------------------------------------------
//  zGuiScrollButtonList: a check-button group that shows only a window of
//  its options, in a row or a column, with a forward and a backward button
//  that move the window by a step (wrapping at either end) and empty
//  filler buttons for places without an option.
//
//  The option buttons are built anew whenever the window moves: they start
//  unchecked and the selection marks a place, not an option (the owner adds
//  the first option index). The forward and backward buttons are built
//  once and kept.
//------------------------------------------------------------------------------
#include "gui/zguibutton.h"
#include "gui/zguicheckbuttongroup2.h"

class zGuiScrollButtonList : public zGuiCheckButtonGroup2
{
public:
    zGuiScrollButtonList();
    ~zGuiScrollButtonList() override;

    void OnShow() override;
    void OnEvent(const zGuiEvent& event) override;

    //--- set up by the owner before showing -------------------------------------------------
    void SetHorizontal(bool b) { this->horizontal = b; }
    void SetVisibleCount(int n) { this->visibleCount = n; }
    int GetVisibleCount() const { return this->visibleCount; }
    void SetFirstOption(int i) { this->firstOption = i; }
    int GetFirstOption() const { return this->firstOption; }
    void SetStep(int s) { this->step = s; }
    void SetShowScrollButtons(bool b) { this->showScrollButtons = b; }
    // multiplies the option brush's size into the button size
    void SetSizeFactor(const vector2& f) { this->sizeFactor = f; }
    void SetForwardBrushes(const char* normal, const char* highlight, const char* pressed);
    void SetBackwardBrushes(const char* normal, const char* highlight, const char* pressed);
    void SetEmptyBrush(const char* name) { this->emptyBrush = name; }
    // the offset across the list's direction of one place
    void AddOffset(float o) { this->offsets.Append(o); }
    // when any are given: the text of each option, by option index
    void AddLabel(const char* text);

    int GetNumEmptyButtons() const { return this->emptyButtons.Size(); }
    zGuiButton* GetForwardButton() const { return this->refForward.get_unsafe(); }
    zGuiButton* GetBackwardButton() const { return this->refBackward.get_unsafe(); }

private:
    // the option and empty buttons built again for the current window of options
    void Rebuild();
    // a scroll button: kept across rebuilds and shows, placed again with every rebuild
    zGuiButton* NewScrollButton(const char* name, const zString& normal, const zString& highlight,
                                const zString& pressed);
    void AttachBackward(zGuiWidget* lastOption);
    float Offset(int i) const { return i < this->offsets.Size() ? this->offsets[i] : 0.0f; }

    bool horizontal;
    int visibleCount;
    int firstOption;
    int step;
    bool showScrollButtons;
    vector2 sizeFactor;
    zString forwardNormal, forwardHighlight, forwardPressed;
    zString backwardNormal, backwardHighlight, backwardPressed;
    zString emptyBrush;
    zArray<float> offsets;
    zArray<zString> labels;
    zRef<zGuiButton> refForward;
    zRef<zGuiButton> refBackward;
    zArray<zRef<zGuiButton>> emptyButtons;
    vector2 buttonSize;
    vector2 scrollSize;
};
