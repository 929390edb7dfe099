#include "gui/zguicontextmenu.h"

#include <cstdio>

#include "gui/zguiformlayout.h"
#include "gui/zguiserver.h"
#include "gui/zguiskin.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"

void zguicontextmenu_initcmds(zClass* cl);
z_implement_class(zguicontextmenu, zGuiContextMenu, "zguiclientwindow", zguicontextmenu_initcmds)

namespace
{
// room beside the widest entry text
constexpr float TextMargin = 0.01f;
}

zGuiContextMenu::zGuiContextMenu() :
    selectedIndex(-1),
    justShown(true)
{
}

zGuiContextMenu::~zGuiContextMenu()
{
}

//------------------------------------------------------------------------------
void zGuiContextMenu::AddEntry(const char* entry)
{
    z_assert(entry);
    this->entries.Append(zString(entry));
}

zGuiTextButton* zGuiContextMenu::GetEntryButton(int index) const
{
    if (index < 0 || index >= this->entryButtons.Size())
    {
        return nullptr;
    }
    return this->entryButtons[index].get_unsafe();
}

//------------------------------------------------------------------------------
void zGuiContextMenu::OnShow()
{
    this->justShown = true;
    this->selectedIndex = -1;
    zGuiServer* gui = zGuiServer::Instance();
    const zGuiSkin* skin = gui->GetSkin();
    z_assert(skin);
    this->SetTitleBar(false);
    this->SetCloseButton(false);
    this->SetResizable(false);
    this->SetMovable(false);
    this->SetModal(true);
    zGuiClientWindow::OnShow();
    // no background: the entries are the menu (the client window gives an unnamed brush its
    // "window" look, so the name is emptied after it)
    this->SetDefaultBrush("");
    zGuiFormLayout* layout = this->refFormLayout.get();
    zKernelServer* ks = zKernelServer::Instance();
    ks->PushCwd(layout);

    const vector2 entrySize = gui->ComputeScreenSpaceBrushSize("menu_n");
    float textWidth = 0.0f;
    zGuiTextButton* previous = nullptr;
    for (int i = 0; i < this->entries.Size(); i++)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "Entry%d", i);
        zGuiTextButton* btn = static_cast<zGuiTextButton*>(ks->NewNoFail("zguitextbutton", name));
        z_assert(btn);
        btn->SetText(this->entries[i].Get());
        btn->SetColor(skin->GetMenuTextColor());
        btn->SetFont("GuiSmall");
        btn->SetAlignment(zGuiTextLabel::Left);
        btn->SetDefaultBrush("menu_n");
        btn->SetPressedBrush("menu_h");
        btn->SetHighlightBrush("menu_h");
        layout->AttachForm(btn, zGuiFormLayout::Left, 0.0f);
        layout->AttachForm(btn, zGuiFormLayout::Right, 0.0f);
        if (previous)
        {
            layout->AttachWidget(btn, zGuiFormLayout::Top, previous, 0.0f);
        }
        else
        {
            layout->AttachForm(btn, zGuiFormLayout::Top, 0.0f);
        }
        this->entryButtons.Append(zRef<zGuiTextButton>(btn));
        btn->OnShow();
        const float w = btn->GetTextExtent().x;
        textWidth = w > textWidth ? w : textWidth;
        previous = btn;
    }
    ks->PopCwd();

    const vector2 buttonSize(textWidth + TextMargin, entrySize.y);
    for (int i = 0; i < this->entryButtons.Size(); i++)
    {
        this->entryButtons[i]->SetMinSize(buttonSize);
        this->entryButtons[i]->SetMaxSize(buttonSize);
    }
    // one pixel off the mouse, so the pointer's hot spot is not on the first entry's edge
    const vector2 topLeft = gui->GetMousePos() + gui->GetDisplayPixelSize();
    rectangle r(topLeft, topLeft + vector2(buttonSize.x, float(this->entries.Size()) * entrySize.y));
    zGuiServer::ClampRectToScreen(r);
    this->SetRect(r);
    this->UpdateLayout(r);
}

void zGuiContextMenu::OnHide()
{
    for (int i = 0; i < this->entryButtons.Size(); i++)
    {
        if (this->entryButtons[i].isvalid())
        {
            this->entryButtons[i]->Release();
        }
    }
    this->entryButtons.Clear();
    zGuiClientWindow::OnHide();
}

void zGuiContextMenu::OnFrame()
{
    zGuiClientWindow::OnFrame();
    if (this->justShown && this->shown)
    {
        this->justShown = false;
    }
}

//------------------------------------------------------------------------------
void zGuiContextMenu::OnEvent(const zGuiEvent& event)
{
    const int type = event.GetType();
    // One release reaches the menu as several button-up events: its own, its layout's and
    // the pressed entry's. The menu's own comes once per release, first, and also when the
    // release is outside every entry, so it alone selects and ends the menu.
    const bool release = zGuiEvent::ButtonUp == type || zGuiEvent::RButtonUp == type;
    if (release && event.GetWidget() == this)
    {
        const vector2& mousePos = zGuiServer::Instance()->GetMousePos();
        for (int i = 0; i < this->entryButtons.Size(); i++)
        {
            zGuiTextButton* btn = this->entryButtons[i].get_unsafe();
            if (btn && btn->Inside(mousePos))
            {
                this->selectedIndex = i;
                // the entry's listener may release the menu (its owner closing)
                if (!this->PutEvent(zGuiEvent::MenuEntrySelected))
                {
                    return;
                }
                break;
            }
        }
        if (!this->justShown)
        {
            this->Close();
        }
    }
    zGuiClientWindow::OnEvent(event);
}
