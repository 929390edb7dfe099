/*
 * Builds a row of check buttons from a list of option texts and keeps the index of the chosen one.
 * Options, tooltips, brushes and font are collected beforehand and take effect in OnShow, which
 * creates the buttons, lays them out from left to right and registers for events. An Action event
 * from one of the buttons changes the selection, which UpdateButtons copies into the button
 * states; the group then reports the choice with an Action event of its own.
 */
#include "gui/zguicheckbuttongroup2.h"

#include <cstdio>

#include "gui/zguiserver.h"
#include "gui/zguiskin.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"

z_implement_class(zguicheckbuttongroup2, zGuiCheckButtonGroup2, "zguiformlayout", nullptr)

zGuiCheckButtonGroup2::zGuiCheckButtonGroup2() :
    selection(0),
    font("GuiSmall"),
    spacing(0.005f)
{
}

zGuiCheckButtonGroup2::~zGuiCheckButtonGroup2()
{
}

//------------------------------------------------------------------------------
void zGuiCheckButtonGroup2::AddOption(const char* text)
{
    z_assert(text);
    this->options.Append(zString(text));
}

void zGuiCheckButtonGroup2::AddTooltip(const char* text)
{
    z_assert(text);
    this->tooltips.Append(zString(text));
}

void zGuiCheckButtonGroup2::AddBrushes(const char* normal, const char* pressed, const char* highlight)
{
    z_assert(normal && pressed && highlight);
    this->defaultBrushes.Append(zString(normal));
    this->pressedBrushes.Append(zString(pressed));
    this->highlightBrushes.Append(zString(highlight));
}

void zGuiCheckButtonGroup2::SetFont(const char* name)
{
    z_assert(name);
    this->font = name;
}

// With two names, options 0 and 1 get their own and option 5 gets the second; the fallback is used
// only when the list is empty.
const char* zGuiCheckButtonGroup2::BrushName(const zArray<zString>& names, int i, const char* fallback) const
{
    if (names.Size() == 0)
    {
        return fallback;
    }
    // fewer brushes than options: the last ones repeat rather than read past the array
    return names[i < names.Size() ? i : names.Size() - 1].Get();
}

zGuiCheckButton* zGuiCheckButtonGroup2::NewOptionButton(int i, const vector2& size)
{
    char name[64];
    std::snprintf(name, sizeof(name), "Button%d", i);
    zGuiCheckButton* btn = static_cast<zGuiCheckButton*>(zKernelServer::Instance()->NewNoFail("zguicheckbutton", name));
    z_assert(btn);
    btn->SetDefaultBrush(this->BrushName(this->defaultBrushes, i, "button_n"));
    btn->SetPressedBrush(this->BrushName(this->pressedBrushes, i, "button_p"));
    btn->SetHighlightBrush(this->BrushName(this->highlightBrushes, i, "button_h"));
    // Tooltips are optional: options beyond the end of the list have none set.
    if (i < this->tooltips.Size())
    {
        btn->SetTooltip(this->tooltips[i].Get());
    }
    btn->SetMinSize(size);
    btn->SetMaxSize(size);
    btn->SetFont(this->font.Get());
    btn->SetAlignment(zGuiTextLabel::Center);
    btn->SetColor(zGuiServer::Instance()->GetSkin()->GetButtonTextColor());
    return btn;
}

//------------------------------------------------------------------------------
void zGuiCheckButtonGroup2::OnShow()
{
    z_assert(this->options.Size() > 0);
    // the buttons of an earlier show stay as children and are found again by name
    this->buttons.Clear();
    zGuiFormLayout::OnShow();
    zGuiServer* gui = zGuiServer::Instance();
    z_assert(gui->GetSkin());

    // All buttons take the size of the first default brush, whatever the size of their own.
    const vector2 size = gui->ComputeScreenSpaceBrushSize(this->BrushName(this->defaultBrushes, 0, "button_n"));
    const int c = this->options.Size();
    // Three options 0.1 wide with a spacing of 0.005 give 3 * 0.1 + 2 * 0.005 = 0.31: gaps lie
    // between the buttons, not at the ends.
    const vector2 groupSize(float(c) * size.x + float(c - 1) * this->spacing, size.y);
    this->SetMinSize(groupSize);
    this->SetMaxSize(groupSize);

    zKernelServer* ks = zKernelServer::Instance();
    // Objects are created by relative name, so the group has to be the current directory for the
    // buttons to become its children.
    ks->PushCwd(this);
    zGuiCheckButton* previous = nullptr;
    for (int i = 0; i < c; i++)
    {
        zGuiCheckButton* btn = this->NewOptionButton(i, size);
        btn->SetText(this->options[i].Get());
        if (previous)
        {
            this->AttachWidget(btn, Left, previous, this->spacing);
        }
        else
        {
            this->AttachForm(btn, Left, 0.0f);
        }
        this->AttachForm(btn, Top, 0.0f);
        btn->OnShow();
        this->buttons.Append(zRef<zGuiCheckButton>(btn));
        previous = btn;
    }
    ks->PopCwd();
    this->UpdateButtons();
    gui->RegisterEventListener(this);
}

void zGuiCheckButtonGroup2::OnHide()
{
    zGuiServer::Instance()->UnregisterEventListener(this);
    // OnShow attaches every button again, so the attachments of this show are dropped here.
    this->ClearAttachments();
    zGuiFormLayout::OnHide();
}

//------------------------------------------------------------------------------
void zGuiCheckButtonGroup2::SetSelection(int index)
{
    // Sends no Action event, unlike a choice that arrives through OnEvent.
    this->selection = index;
    this->UpdateButtons();
}

void zGuiCheckButtonGroup2::UpdateButtons()
{
    for (int i = 0; i < this->buttons.Size(); i++)
    {
        zGuiCheckButton* btn = this->buttons[i].get();
        // With external highlight on, a button's own OnMouseMoved leaves its mouse-over flag
        // alone, and the group's OnMouseMoved decides it instead.
        btn->SetExternalHighlight(true);
        btn->SetState(false);
    }
    // a selection without a button (set before the options) leaves every button off
    if (this->selection >= 0 && this->selection < this->buttons.Size())
    {
        this->buttons[this->selection]->SetState(true);
    }
}

bool zGuiCheckButtonGroup2::OnMouseMoved(const vector2& mousePos)
{
    for (int i = 0; i < this->buttons.Size(); i++)
    {
        zGuiCheckButton* btn = this->buttons[i].get();
        if (btn->Inside(mousePos))
        {
            // Clearing all flags first leaves at most one set: where two buttons overlap, the
            // later one wins.
            for (int j = 0; j < this->buttons.Size(); j++)
            {
                this->buttons[j]->SetMouseOver(false);
            }
            btn->SetMouseOver(true);
        }
        else
        {
            btn->SetMouseOver(false);
        }
    }
    zGuiFormLayout::OnMouseMoved(mousePos);
    return true;
}

void zGuiCheckButtonGroup2::OnEvent(const zGuiEvent& event)
{
    const zGuiWidget* w = event.GetWidget();
    if (zGuiEvent::Action == event.GetType() && w)
    {
        for (int i = 0; i < this->buttons.Size(); i++)
        {
            if (w == this->buttons[i].get())
            {
                this->selection = i;
                // A press toggles the button itself, so pressing the chosen one switches it off;
                // this turns it on again.
                this->UpdateButtons();
                this->PutEvent(zGuiEvent::Action);
                break;
            }
        }
    }
    zGuiFormLayout::OnEvent(event);
}
