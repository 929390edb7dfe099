#pragma once
//------------------------------------------------------------------------------
//  UI::CheckButtonGroup: a frame whose check buttons act as radio buttons.
//  Its direct "CheckButton" children join it when it is created, and the
//  first starts checked; a click always leaves exactly the clicked button
//  checked.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "ui/checkbutton.h"
#include "ui/frame.h"
#include "util/zarray.h"

namespace UI
{
class CheckButtonGroup : public Frame
{
    FOUNDATION_DECLARE_CLASS(CheckButtonGroup);

public:
    CheckButtonGroup();

    // the frame, then its check buttons; the first is checked
    void OnCreate(Element* parent) override;
    // the buttons leave as they are destroyed, then the list goes
    void OnDestroy() override;
    // fatal for no group
    void CopyValuesTo(Element* target) override;

    bool IsPartOfGroup(CheckButton* button) const;
    // nothing for a member; else it joins and moves below the group
    void AddButton(CheckButton* button);
    // fatal for no member
    void RemoveButton(CheckButton* button);
    // a member leaves and is destroyed as the group's child
    void RemoveAndDestroyButton(CheckButton* button);
    // a checked button unchecks the others; an unchecked one is checked again
    void SelectButton(CheckButton* button);
    int GetNumButtons() const;
    CheckButton* GetButtonAt(int i) const;

private:
    zArray<Ptr<CheckButton>> buttons;
};

//------------------------------------------------------------------------------
inline int CheckButtonGroup::GetNumButtons() const
{
    return this->buttons.Size();
}

inline CheckButton* CheckButtonGroup::GetButtonAt(int i) const
{
    return this->buttons[i].get();
}
}
FOUNDATION_REGISTER_CLASS(UI::CheckButtonGroup);
