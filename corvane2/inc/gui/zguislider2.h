#pragma once
//------------------------------------------------------------------------------
//  zGuiSlider2: the scroll bar of the GUI. A horizontal or vertical track
//  with an arrow button at each end, a knob whose position and length show
//  which part of a range is visible, and an invisible click area on either
//  side of the knob (a click there moves by one page).
//
//  The range is in the owner's units (lines of a text, entries of a list,
//  values of a slider group): the range size is the whole, the visible
//  range start is the slider's value and the visible range size is the
//  knob's length and the page step. Owners change the values through the
//  setters; the slider lays its knob out again in the next OnFrame and
//  posts SliderChanged then, so a value set from code is reported like a
//  value the user set. The user's own changes (arrows, areas, dragging)
//  post SliderChanged at once.
//
//  The children exist while the slider is shown: OnShow builds them as
//  form rules, OnHide releases them. Values survive hiding.
//------------------------------------------------------------------------------
#include "gui/zguibutton.h"
#include "gui/zguiformlayout.h"
#include "kernel/zref.h"

class zGuiTextLabel;

class zGuiSlider2 : public zGuiFormLayout
{
public:
    zGuiSlider2();
    ~zGuiSlider2() override;

    bool Render() override;
    bool OnMouseMoved(const vector2& mousePos) override;
    void OnShow() override;
    void OnHide() override;
    void OnFrame() override;
    void SetRect(const rectangle& r) override;
    void OnEvent(const zGuiEvent& event) override;

    //--- the range; the three value setters mark the slider dirty only on a change --------
    void SetRangeSize(float s);
    float GetRangeSize() const { return this->rangeSize; }
    void SetVisibleRangeStart(float s);
    float GetVisibleRangeStart() const { return this->visibleRangeStart; }
    void SetVisibleRangeSize(float s);
    float GetVisibleRangeSize() const { return this->visibleRangeSize; }
    void SetIncrement(float i) { this->increment = i; }
    float GetIncrement() const { return this->increment; }
    // before OnShow: the children are built for one orientation
    void SetHorizontal(bool b) { this->horizontal = b; }
    bool IsHorizontal() const { return this->horizontal; }
    bool IsDirty() const { return this->dirty; }
    // the screen-space size of the arrow brush, measured by OnShow
    const vector2& GetArrowSize() const { return this->arrowSize; }
    // A new text label named name for a row beside the slider: as tall as the slider, in the
    // skin's label colour; null when no label can be made. The caller links it in.
    zGuiTextLabel* NewRowLabel(const char* name, const char* text, int align, const char* font) const;

    // Lays the knob out for a slider of rectangle r (writes the offsets of its four rules,
    // the children move at the next ApplyLayout) and clamps the value into the range; posts
    // SliderChanged when notify is set. The slider must be shown.
    void UpdateKnobPosition(const rectangle& r, bool notify);
    // by a non-negative amount, clamped to the range; posts SliderChanged
    void ScrollBack(float amount);
    void ScrollForward(float amount);

    //--- dragging the knob ------------------------------------------------------------------
    void BeginDrag();
    // the knob follows the mouse from where the drag began
    void UpdateDrag(const vector2& mousePos);
    // keeps the dragged value
    void EndDrag();
    // puts the value back where the drag began
    void CancelDrag();
    bool IsDragging() const { return this->dragging; }

    // the knob and the two arrows while shown, else null (for owners and tests)
    zGuiButton* GetKnob() const { return this->refKnob.get_unsafe(); }
    zGuiButton* GetNegButton() const { return this->refNegButton.get_unsafe(); }
    zGuiButton* GetPosButton() const { return this->refPosButton.get_unsafe(); }

private:
    // a child button under the slider (the slider is the current object)
    static zGuiButton* NewButton(const char* name, const char* normal, const char* pressed, const char* highlight,
                                 const vector2& minSize, const vector2& maxSize);
    // the knob laid out again with notify, then the children moved
    void Update();

    float rangeSize;
    float visibleRangeStart;
    float visibleRangeSize;
    float increment;
    bool dirty;
    zRef<zGuiButton> refNegButton;
    zRef<zGuiButton> refPosButton;
    zRef<zGuiButton> refNegArea;
    zRef<zGuiButton> refPosArea;
    zRef<zGuiButton> refKnob;
    vector2 arrowSize;
    // the rules the knob position drives
    int knobStartRule;
    int knobEndRule;
    int negAreaEndRule;
    int posAreaStartRule;
    bool dragging;
    bool horizontal;
    vector2 dragStartMousePos;
    float dragStartValue;
};
