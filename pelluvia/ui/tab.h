#pragma once
//------------------------------------------------------------------------------
//  UI::Tab: one page of a UI::TabLayout, pairing its tab button (the first
//  "TextButton" child, in toggle mode) with the frame of the page's contents
//  (the first "Frame" child).
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "ui/control.h"
#include "ui/textbutton.h"

namespace UI
{
class Tab : public Control
{
    FOUNDATION_DECLARE_CLASS(Tab);

public:
    // the control, then its button and frame
    void OnCreate(Element* parent) override;
    void OnDestroy() override;

    // null when the resource has none
    Element* GetFrame() const;
    TextButton* GetButton() const;

private:
    Ptr<Element> frame;
    Ptr<TextButton> button;
};

//------------------------------------------------------------------------------
inline Element* Tab::GetFrame() const
{
    return this->frame.get_unsafe();
}

inline TextButton* Tab::GetButton() const
{
    return this->button.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(UI::Tab);
