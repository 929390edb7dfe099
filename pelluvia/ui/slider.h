#pragma once
//------------------------------------------------------------------------------
//  UI::Slider: the scroll bar and value slider of the framework UI.
//
//  It is built from its node's direct children: a track ("Label"), a knob
//  ("Icon") and two step buttons ("Button", the first steps up, the second
//  down). It keeps a value in [0, range - page]; the knob's length shows the
//  page and its place the value (a knob of fixed size stands flush with the
//  track's ends at the ends of the value, and a drag keeps the value there
//  at most). The player moves the value by dragging the
//  knob, holding a step button (a step every 0.3 seconds of GUI time; a click
//  too quick for a frame to see it held steps once all the same), a
//  click on the track (a page toward the click) and the mouse wheel (a
//  forward notch always decreases the value); each such move posts
//  "UI_SL_MOVED". Owners (lists, option windows) drive it through the
//  setters.
//
//  Direction 1: the value grows toward the top (or the right); 0: toward
//  the bottom (or the left). Whether a slider lies horizontally is read from
//  the track's shape, wider than high.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "mathlib/vector2.h"
#include "ui/button.h"
#include "ui/control.h"
#include "ui/icon.h"
#include "util/zfixedarray.h"

namespace UI
{
class Slider : public Control
{
    FOUNDATION_DECLARE_CLASS(Slider);

public:
    Slider();

    // the element, then its parts; fatal without a track, a knob, two buttons or a parent
    void OnCreate(Element* parent) override;
    // lets the parts go, then the control's destruction
    void OnDestroy() override;
    // the held buttons' steps and the knob's drag
    void OnFrame() override;
    bool OnMouseWheel(bool forward) override;
    // a page toward a click on the track beside the knob
    bool OnLeftButtonDown(const vector2& pos) override;

    void SetRangeSize(float size);
    float GetRangeSize() const;
    void SetPageSize(float size);
    float GetPageSize() const;
    void SetValue(float v);
    float GetValue() const;
    void SetStepSize(float s);
    float GetStepSize() const;
    // holds the knob to the slider's axis; fatal without a knob
    void SetHorizontal(bool b);
    bool IsHorizontal() const;
    // the caller lays the knob out again (UpdateKnob) after these two
    void SetDirection(int d);
    int GetDirection() const;
    void SetFixedKnobSize(bool b);
    bool GetFixedKnobSize() const;
    void SetWheelEnabled(bool b);
    bool IsWheelEnabled() const;

    // the knob's size and place from the fields
    void UpdateKnob();
    // a step toward the top or right end, or toward the bottom or left end; fatal for a
    // negative amount
    void StepUp(float amount);
    void StepDown(float amount);

    Element* GetRange() const;
    Icon* GetKnob() const;
    Button* GetButton(int i) const;

private:
    // the values the slider takes run from 0 to this: the range less a page
    float ValueRange() const;
    // the knob's length along its track on the screen
    void SizeKnob(bool horiz, float length);
    // the track lies wider than high
    bool IsTrackHorizontal();
    void UpdateKnobPosition();
    // the value a step larger (up to range - page) or smaller (down to 0), then the knob and
    // the event
    void Step(float amount, bool increase);
    void OnKnobDragged();
    // a click of the step button (0 up, 1 down) since the last look that no step of its held
    // press answered
    bool TakeUnansweredClick(int i);
    // the slider, its track, knob and buttons (the slider itself only when withSelf)
    void SetPartsEnabled(bool b, bool withSelf);

    float stepSize;
    float pageSize;
    float value;
    float rangeSize;
    bool knobDragged;
    bool fixedKnobSize;
    bool wheelEnabled;
    double nextRepeatTime;
    bool horizontal;
    vector2 dragReference;
    Ptr<Element> range;
    Ptr<Icon> knob;
    zFixedArray<Ptr<Button>> buttons;
    // by step button: its clicks when last looked at, and whether its press under way stepped
    int seenClicks[2];
    bool steppedInPress[2];
    int direction;
};

//------------------------------------------------------------------------------
inline float Slider::GetRangeSize() const
{
    return this->rangeSize;
}

inline float Slider::GetPageSize() const
{
    return this->pageSize;
}

inline float Slider::GetValue() const
{
    return this->value;
}

inline float Slider::ValueRange() const
{
    return this->rangeSize - this->pageSize;
}

inline void Slider::SetStepSize(float s)
{
    this->stepSize = s;
}

inline float Slider::GetStepSize() const
{
    return this->stepSize;
}

inline bool Slider::IsHorizontal() const
{
    return this->horizontal;
}

inline void Slider::SetDirection(int d)
{
    this->direction = d;
}

inline int Slider::GetDirection() const
{
    return this->direction;
}

inline void Slider::SetFixedKnobSize(bool b)
{
    this->fixedKnobSize = b;
}

inline bool Slider::GetFixedKnobSize() const
{
    return this->fixedKnobSize;
}

inline void Slider::SetWheelEnabled(bool b)
{
    this->wheelEnabled = b;
}

inline bool Slider::IsWheelEnabled() const
{
    return this->wheelEnabled;
}

inline Element* Slider::GetRange() const
{
    return this->range.get_unsafe();
}

inline Icon* Slider::GetKnob() const
{
    return this->knob.get_unsafe();
}

inline Button* Slider::GetButton(int i) const
{
    return this->buttons[i].get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(UI::Slider);
