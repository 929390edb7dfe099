/*
 * A button draws itself with the brush for its pressed state, and a separate rule tells when a
 * modal window blocks a widget.
 */
#include "gui/zguibutton.h"

#include "kernel/zmodule.h"

// no commands of its own: the widget's apply
z_implement_class(zguibutton, zGuiButton, "zguiwidget", nullptr)

bool zGuiButtonRules::IsBlockedByModal(zGuiWidget* widget)
{
    zGuiWindow* root = zGuiServer::Instance()->GetRootWindowPointer();
    zGuiWindow* top = root ? root->GetTopMostWindow() : nullptr;
    // Widgets inside the modal window stay usable, and without a top window nothing is blocked.
    return top && top->IsModal() && widget->GetOwnerWindow() != top;
}

//------------------------------------------------------------------------------
zGuiButton::zGuiButton()
{
}

zGuiButton::~zGuiButton()
{
}

bool zGuiButton::Render()
{
    if (!this->shown)
    {
        return false;
    }
    zGuiServer::Instance()->DrawBrush(this->GetScreenSpaceRect(), this->StateBrush(this->pressed));
    return true;
}
