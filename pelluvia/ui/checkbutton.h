#pragma once
//------------------------------------------------------------------------------
//  UI::CheckButton: a button that toggles a checked state at each press over
//  it and posts its event at each release over it. It shows "pressed" while
//  checked and has no mouse-over state. In a UI::CheckButtonGroup it is one
//  of a set of radio buttons.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "ui/button.h"

namespace UI
{
class CheckButtonGroup;

class CheckButton : public Button
{
    FOUNDATION_DECLARE_CLASS(CheckButton);

public:
    CheckButton();

    // leaves its group, then the button's destruction
    void OnDestroy() override;
    // "pressed" while checked
    void OnRender() override;
    // toggles, lets the group choose; never takes the press
    bool OnLeftButtonDown(const vector2& pos) override;
    bool OnLeftButtonUp(const vector2& pos) override;
    // the element's values and the checked flag; the target joins this button's group
    void CopyValuesTo(Element* target) override;

    // leaves another group first; unchecked afterwards
    void SetGroup(CheckButtonGroup* group);
    CheckButtonGroup* GetGroup() const;
    void SetChecked(bool b);
    bool IsChecked() const;

private:
    Ptr<CheckButtonGroup> group;
};

//------------------------------------------------------------------------------
inline CheckButtonGroup* CheckButton::GetGroup() const
{
    return this->group.get_unsafe();
}

inline void CheckButton::SetChecked(bool b)
{
    this->pressed = b;
}

inline bool CheckButton::IsChecked() const
{
    return this->pressed;
}
}
FOUNDATION_REGISTER_CLASS(UI::CheckButton);
