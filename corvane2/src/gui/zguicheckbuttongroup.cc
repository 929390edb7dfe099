/*
 * Treats its children as check buttons of which a press turns on the one under the mouse and turns
 * off the rest. Mouse moves go to all of them first, so that their mouse-over flags are current;
 * the press then goes by these flags and ignores its own position. Children are cast without a
 * check, so nothing but check buttons may be parented here. The group's own action follows that of
 * the pressed button.
 */
#include "gui/zguicheckbuttongroup.h"

#include "gui/zguicheckbutton.h"
#include "gui/zguichildwalk.h"
#include "kernel/zmodule.h"

void zguicheckbuttongroup_initcmds(zClass* cl);
z_implement_class(zguicheckbuttongroup, zGuiCheckButtonGroup, "zguiwidget", zguicheckbuttongroup_initcmds)

zGuiCheckButtonGroup::zGuiCheckButtonGroup()
{
}

zGuiCheckButtonGroup::~zGuiCheckButtonGroup()
{
}

zGuiCheckButton* zGuiCheckButtonGroup::FirstButton() const
{
    return static_cast<zGuiCheckButton*>(this->GetHead());
}

zGuiCheckButton* zGuiCheckButtonGroup::NextButton(const zGuiCheckButton* b)
{
    return static_cast<zGuiCheckButton*>(b->GetSucc());
}

//------------------------------------------------------------------------------
bool zGuiCheckButtonGroup::Render()
{
    if (!this->shown)
    {
        return false;
    }
    for (zGuiCheckButton* b = this->FirstButton(); b; b = NextButton(b))
    {
        b->Render();
    }
    return true;
}

bool zGuiCheckButtonGroup::OnMouseMoved(const vector2& mousePos)
{
    bool any = false;
    for (zGuiCheckButton* b = this->FirstButton(); b; b = NextButton(b))
    {
        // The call stands left of the || so that each button gets the move even after one has
        // returned true; otherwise a button the mouse has just left could keep its flag.
        any = b->OnMouseMoved(mousePos) || any;
    }
    return any;
}

bool zGuiCheckButtonGroup::OnButtonDown(const vector2&)
{
    bool hit = false;
    // Look before changing anything: a press that hits no button must leave the current choice as
    // it is.
    for (zGuiCheckButton* b = this->FirstButton(); b && !hit; b = NextButton(b))
    {
        hit = b->GetMouseOver();
    }
    if (!hit)
    {
        return false;
    }
    // a button's command may release buttons of the group or the group itself
    zGuiChildWalk walk(this);
    while (zRoot* obj = walk.NextObject())
    {
        auto* b = static_cast<zGuiCheckButton*>(obj);
        if (b->GetMouseOver())
        {
            b->SetState(true);
            b->OnAction();
        }
        else
        {
            b->SetState(false);
        }
    }
    if (walk.ParentAlive())
    {
        this->OnAction();
    }
    return true;
}

bool zGuiCheckButtonGroup::Inside(const vector2& mousePos)
{
    if (!this->shown)
    {
        return false;
    }
    for (zGuiCheckButton* b = this->FirstButton(); b; b = NextButton(b))
    {
        if (b->Inside(mousePos))
        {
            return true;
        }
    }
    return false;
}

//------------------------------------------------------------------------------
void zGuiCheckButtonGroup::SetOnButtonIndex(int index)
{
    bool found = false;
    int i = 0;
    for (zGuiCheckButton* b = this->FirstButton(); b; b = NextButton(b), i++)
    {
        // With three buttons, index 1 gives off, on, off; index 3 or -1 turns all three off before
        // the fatal error.
        b->SetState(i == index);
        found = found || i == index;
    }
    if (!found)
    {
        FatalError("zGuiCheckButtonGroup: invalid check button index %d!", index);
    }
}

int zGuiCheckButtonGroup::GetOnButtonIndex()
{
    int i = 0;
    for (zGuiCheckButton* b = this->FirstButton(); b; b = NextButton(b), i++)
    {
        if (b->GetState())
        {
            return i;
        }
    }
    return -1;
}
