#include "gui/zguitextbutton.h"

#include "kernel/zmodule.h"

// no commands of its own: the text label's and the widget's apply
z_implement_class(zguitextbutton, zGuiTextButton, "zguitextlabel", nullptr)

zGuiTextButton::zGuiTextButton()
{
}

zGuiTextButton::~zGuiTextButton()
{
}

bool zGuiTextButton::Render()
{
    if (!this->shown)
    {
        return false;
    }
    zGuiServer::Instance()->DrawBrush(this->GetScreenSpaceRect(), this->StateBrush(this->pressed));
    this->RenderText(this->pressed);
    return true;
}
