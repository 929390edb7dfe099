/*
 * Finds a tab's button and contents frame among its children at creation, puts the button in
 * toggle mode, and drops both at destruction, after the focus.
 */
#include "ui/tab.h"

FOUNDATION_IMPLEMENT_CLASS(UI::Tab, "UI::Tab", UI::Control);

namespace UI
{
//------------------------------------------------------------------------------
void Tab::OnCreate(Element* parentElement)
{
    Control::OnCreate(parentElement);
    Element* b = this->FindChildElementOfType("TextButton");
    // A child of another class leaves the button null.
    if (b && b->IsA(TextButton::RTTI))
    {
        this->button = static_cast<TextButton*>(b);
        this->button->SetToggleMode(true);
    }
    this->frame = this->FindChildElementOfType("Frame");
}

//------------------------------------------------------------------------------
void Tab::OnDestroy()
{
    this->GiveUpFocusWithin();
    this->frame = nullptr;
    this->button = nullptr;
    Control::OnDestroy();
}
}
