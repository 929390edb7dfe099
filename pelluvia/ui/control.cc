/*
 * Gives an element an enabled flag and a tooltip that appears once the mouse has stayed inside for
 * a delay, and offers index helpers for child items. OnFrame runs the hover as a small state
 * machine on hovering and hoverStart, fed by the server's mouse position and clock.
 */
#include "ui/control.h"

#include <algorithm>

#include "locale/zlocaleserver.h"
#include "ui/server.h"

FOUNDATION_IMPLEMENT_CLASS(UI::Control, "UI::Control", UI::Element);

namespace UI
{
//------------------------------------------------------------------------------
Control::Control() :
    tooltipDelay(0.1),
    hoverStart(0.0),
    hovering(false)
{
}

//------------------------------------------------------------------------------
//  Without a locale server (tools, tests) the id stands for itself.
//------------------------------------------------------------------------------
void Control::OnCreate(Element* parentElement)
{
    Element::OnCreate(parentElement);
    zTransformNode* node = this->gfxNode.get();
    if (node->HasAttr("ysGuiEnabled"))
    {
        this->enabled = node->GetBoolAttr("ysGuiEnabled");
    }
    if (node->HasAttr("ysGuiTooltip"))
    {
        const zString& id = node->GetStringAttr("ysGuiTooltip");
        zLocaleServer* locale = zLocaleServer::Instance();
        this->tooltip = locale ? locale->GetLocaleText(id) : id;
    }
    // Lets a control created under a resting mouse react at once. The call is virtual and runs
    // before the rest of a derived OnCreate, so an override must not rely on what that sets up.
    this->OnMouseMove(Server::Instance()->GetMousePos());
}

//------------------------------------------------------------------------------
void Control::OnDestroy()
{
    this->enabled = false;
    Element::OnDestroy();
}

//------------------------------------------------------------------------------
void Control::OnFrame()
{
    Element::OnFrame();
    if (!this->isValid || !this->IsVisible())
    {
        return;
    }
    Server* server = Server::Instance();
    Window* modal = server->GetModalWindow();
    if (modal && modal != this->GetWindow())
    {
        return;
    }
    if (!this->IsEnabled() || this->tooltip.IsEmpty() || !this->Inside(server->GetMousePos()))
    {
        this->hovering = false;
    }
    else if (!this->hovering)
    {
        this->hoverStart = server->GetTime();
        this->hovering = true;
    }
    else if (server->GetTime() > this->hoverStart + this->tooltipDelay)
    {
        // With hoverStart 10.0 and a delay of 0.1 the text is requested on each frame later than
        // 10.1 until the mouse leaves; coming back starts the wait again.
        server->ShowToolTip(this->tooltip);
    }
}

//------------------------------------------------------------------------------
void Control::CopyValuesTo(Element* target)
{
    Element::CopyValuesTo(target);
    z_assert(target->IsA(Control::RTTI));
    Control* control = static_cast<Control*>(target);
    control->enabled = this->enabled;
    control->tooltipDelay = this->tooltipDelay;
    control->tooltip = this->tooltip;
}

//------------------------------------------------------------------------------
int Control::MarkItemsDirty(int pending, int firstItem, int index) const
{
    if (index < 0)
    {
        return -1;
    }
    // With firstItem 2 and ten children, index 3 marks child 5; a pending 4 stays, a pending 7
    // becomes 5. With four children the mark falls back to 3, the last one, but it never drops
    // below firstItem.
    int mark = firstItem + index;
    if (mark >= this->childElements.Size())
    {
        mark = std::max(this->childElements.Size() - 1, firstItem);
    }
    return (-1 == pending || mark < pending) ? mark : pending;
}

//------------------------------------------------------------------------------
Element* Control::GetChildItem(int firstItem, int index) const
{
    const int i = firstItem + index;
    // With firstItem 2 and four children, index 1 gives child 3 and index 2 gives null.
    if (index < 0 || i >= this->childElements.Size())
    {
        return 0;
    }
    return this->childElements[i].get();
}
}
