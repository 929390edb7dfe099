/*
 * Keeps a checked state in the pressed flag inherited from the button and leaves the choice among
 * radio buttons to the group. A press toggles the flag and a release posts the event, so a handler
 * already finds the new state. Button and group refer to each other, and leaving clears both
 * sides: the button its reference, RemoveButton the list entry.
 */
#include "ui/checkbutton.h"

#include "ui/checkbuttongroup.h"

FOUNDATION_IMPLEMENT_CLASS(UI::CheckButton, "UI::CheckButton", UI::Button);

namespace UI
{
//------------------------------------------------------------------------------
CheckButton::CheckButton() = default;

//------------------------------------------------------------------------------
void CheckButton::OnDestroy()
{
    this->GiveUpFocusWithin();
    if (this->group.isvalid())
    {
        // The local reference keeps the group alive through RemoveButton after the member is
        // cleared.
        Ptr<CheckButtonGroup> old = this->group;
        this->group = nullptr;
        old->RemoveButton(this);
    }
    Button::OnDestroy();
}

//------------------------------------------------------------------------------
//  A button moving to another group only leaves the old one: it stays alive
//  for the new group instead of being destroyed on its way there.
//------------------------------------------------------------------------------
void CheckButton::SetGroup(CheckButtonGroup* newGroup)
{
    if (this->group.isvalid() && this->group.get() != newGroup)
    {
        Ptr<CheckButtonGroup> old = this->group;
        this->group = nullptr;
        old->RemoveButton(this);
    }
    // The button is unchecked even when the group stays the same. The list entry is not made here
    // but by AddButton, which calls this method.
    this->pressed = false;
    this->group = newGroup;
}

//------------------------------------------------------------------------------
void CheckButton::OnRender()
{
    Element::OnRender();
    int state = -1;
    if (this->IsVisible())
    {
        state = !this->IsEnabled() ? int(Disabled) : (this->pressed ? int(Pressed) : int(Normal));
    }
    this->ShowState(state);
}

//------------------------------------------------------------------------------
bool CheckButton::OnLeftButtonDown(const vector2& pos)
{
    if (this->IsVisible() && this->IsEnabled() && this->Inside(pos))
    {
        this->pressed = !this->pressed;
        if (this->group.isvalid())
        {
            Ptr<CheckButtonGroup> g = this->group;
            // The group sees the flag already toggled: a second press on a checked button arrives
            // unchecked and is checked again there.
            g->SelectButton(this);
        }
    }
    return false;
}

//------------------------------------------------------------------------------
bool CheckButton::OnLeftButtonUp(const vector2& pos)
{
    if (this->IsVisible() && this->IsEnabled() && this->Inside(pos))
    {
        this->PutEvent(this->event);
        return true;
    }
    return false;
}

//------------------------------------------------------------------------------
void CheckButton::CopyValuesTo(Element* target)
{
    Element::CopyValuesTo(target);
    z_assert(target->IsA(CheckButton::RTTI));
    CheckButton* other = static_cast<CheckButton*>(target);
    other->pressed = this->pressed;
    if (this->group.isvalid())
    {
        // A target new to the group is unchecked by SetGroup as it joins, so the copy brings no
        // second checked button into the set.
        this->group->AddButton(other);
    }
}
}
