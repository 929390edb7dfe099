#include "gui/zguicheckbutton.h"

#include "kernel/zmodule.h"

void zguicheckbutton_initcmds(zClass* cl);
z_implement_class(zguicheckbutton, zGuiCheckButton, "zguitextlabel", zguicheckbutton_initcmds)

zGuiCheckButton::zGuiCheckButton()
{
}

zGuiCheckButton::~zGuiCheckButton()
{
}

bool zGuiCheckButton::Render()
{
    if (!this->shown)
    {
        return false;
    }
    zGuiServer::Instance()->DrawBrush(this->GetScreenSpaceRect(), this->StateBrush(this->state));
    this->RenderText(this->state);
    return true;
}

bool zGuiCheckButton::OnMouseMoved(const vector2& mousePos)
{
    if (!this->externalHighlight)
    {
        this->mouseOver = !zGuiButtonRules::IsBlockedByModal(this) && this->Inside(mousePos);
    }
    return zGuiWidget::OnMouseMoved(mousePos);
}

bool zGuiCheckButton::OnButtonDown(const vector2& mousePos)
{
    if (!this->mouseOver)
    {
        return false;
    }
    this->state = !this->state;
    // the action sees the new state, before the sound and the "ButtonDown" event; its command
    // may release the button (the click is taken all the same)
    const zRef<zGuiWidget> self(this);
    this->OnAction();
    if (!self.isvalid())
    {
        return true;
    }
    zGuiServer::Instance()->PlaySound("ButtonClick");
    zGuiWidget::OnButtonDown(mousePos);
    return true;
}
