/*
 * Holds a set of check buttons of which one is to be checked at a time. AddButton works with
 * CheckButton::SetGroup: the button leaves its old group and stores the new one, then the group
 * lists it and takes it as a child. A press comes back from the button through SelectButton, which
 * settles the flags of the set.
 */
#include "ui/checkbuttongroup.h"

FOUNDATION_IMPLEMENT_CLASS(UI::CheckButtonGroup, "UI::CheckButtonGroup", UI::Frame);

namespace UI
{
//------------------------------------------------------------------------------
CheckButtonGroup::CheckButtonGroup() :
    buttons(0, 4)
{
}

//------------------------------------------------------------------------------
void CheckButtonGroup::OnCreate(Element* parentElement)
{
    Element::OnCreate(parentElement);
    const zArray<TypedChild> children = this->GetTypedChildren();
    for (int i = 0; i < children.Size(); i++)
    {
        if (children[i].type == "CheckButton" && children[i].element->IsA(CheckButton::RTTI))
        {
            this->AddButton(static_cast<CheckButton*>(children[i].element));
        }
    }
    if (this->buttons.Size() > 0)
    {
        this->buttons[0]->SetChecked(true);
    }
}

//------------------------------------------------------------------------------
void CheckButtonGroup::OnDestroy()
{
    // Each leaving button drops its reference to the group, and the last one could free it in the
    // middle of this method.
    Ptr<CheckButtonGroup> keep(this);
    Element::OnDestroy();
    // Cleared only now: a button being destroyed calls RemoveButton, which is fatal if the list no
    // longer holds it.
    this->buttons.Clear();
}

//------------------------------------------------------------------------------
void CheckButtonGroup::CopyValuesTo(Element* target)
{
    Element::CopyValuesTo(target);
    z_assert(target->IsA(CheckButtonGroup::RTTI));
}

//------------------------------------------------------------------------------
bool CheckButtonGroup::IsPartOfGroup(CheckButton* button) const
{
    for (int i = 0; i < this->buttons.Size(); i++)
    {
        if (this->buttons[i].get_unsafe() == button)
        {
            return true;
        }
    }
    return false;
}

//------------------------------------------------------------------------------
void CheckButtonGroup::AddButton(CheckButton* button)
{
    z_assert(button);
    if (this->IsPartOfGroup(button))
    {
        return;
    }
    // SetGroup takes the button off its old group's list, which may hold the last reference to it.
    Ptr<CheckButton> keep(button);
    button->SetGroup(this);
    this->buttons.Append(button);
    if (button->GetParent() != this)
    {
        button->Reparent(this, true);
    }
}

//------------------------------------------------------------------------------
void CheckButtonGroup::RemoveButton(CheckButton* button)
{
    int index = -1;
    for (int i = 0; i < this->buttons.Size(); i++)
    {
        if (this->buttons[i].get_unsafe() == button)
        {
            index = i;
            break;
        }
    }
    z_assert(index != -1);
    // Only the list changes here: CheckButton clears its own reference before the call, and no
    // other button is checked in place of the one that left.
    this->buttons.Erase(index);
}

//------------------------------------------------------------------------------
void CheckButtonGroup::RemoveAndDestroyButton(CheckButton* button)
{
    if (!this->IsPartOfGroup(button))
    {
        return;
    }
    Ptr<CheckButton> keep(button);
    // leaving first: its destruction then finds no group to leave
    button->SetGroup(0);
    this->RemoveChildElement(button);
}

//------------------------------------------------------------------------------
void CheckButtonGroup::SelectButton(CheckButton* button)
{
    z_assert(this->IsPartOfGroup(button));
    // Of A, B and C with A checked, a press on B arrives with B checked and clears A and C; a
    // second press arrives with B unchecked and sets it again, the others being clear already.
    if (button->IsChecked())
    {
        for (int i = 0; i < this->buttons.Size(); i++)
        {
            if (this->buttons[i].get() != button)
            {
                this->buttons[i]->SetChecked(false);
            }
        }
    }
    else
    {
        button->SetChecked(true);
    }
}
}
