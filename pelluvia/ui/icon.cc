/*
 * Runs the drag of an icon on two flags. A press sets armed, a move beyond the threshold sets
 * dragging, and each way out of a drag goes through FinishDrag, which clears both. BeginDrag saves
 * the position, render priority and cursor mode that the end of the drag needs. EndDrag leaves the
 * icon where it was dropped, while CancelDrag puts it back at the saved position.
 */
#include "ui/icon.h"

#include "gfx2/zgfxserver2.h"
#include "scene/zscenenode.h"
#include "ui/server.h"
#include "ui/window.h"

FOUNDATION_IMPLEMENT_CLASS(UI::Icon, "UI::Icon", UI::Label);

namespace UI
{
namespace
{
// the drag begins once the mouse is further than this from the press, in display pixels
const float DragThreshold = 3.0f;
// the render priority that lifts a dragged icon above the other UI shapes
const int DragPriority = 100;
}

//------------------------------------------------------------------------------
Icon::Icon() :
    draggable(true),
    dragging(false),
    hideCursor(false),
    tooltipsSuppressed(false),
    suppressTooltips(true),
    restricted(false),
    noRightButtonCancel(false),
    savedCursorMode(0),
    dragStart(0.0f, 0.0f),
    pressPosition(0.0f, 0.0f),
    savedPriority(0),
    dragRect(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)),
    armed(false),
    dragAxes(BothAxes)
{
}

//------------------------------------------------------------------------------
zSceneNode* Icon::GetShape() const
{
    // The shape is the first child of the first child of gfxNode. A missing node on the way or
    // another class gives null, and the callers then leave the render priority alone.
    zRoot* first = this->gfxNode.isvalid() ? this->gfxNode->GetHead() : 0;
    zRoot* shape = first ? first->GetHead() : 0;
    return (shape && shape->IsA("zscenenode")) ? static_cast<zSceneNode*>(shape) : 0;
}

//------------------------------------------------------------------------------
bool Icon::OnLeftButtonDown(const vector2& pos)
{
    if (!this->IsEnabled() || !this->Inside(pos))
    {
        return false;
    }
    // A second press while armed is taken but changes nothing: the press position stays that of
    // the first, and no second event is posted.
    if (this->armed)
    {
        return true;
    }
    this->armed = true;
    // Kept in pixels because OnMouseMove measures the threshold in pixels; the position handed in
    // is not used for that.
    this->pressPosition = Server::Instance()->GetMousePixelPos();
    this->dragStart = this->GetScreenPosition();
    this->PutEvent("UI_LBUTTONDOWN");
    return true;
}

//------------------------------------------------------------------------------
bool Icon::OnMouseMove(const vector2& pos)
{
    if (this->dragging)
    {
        if (this->draggable && this->IsEnabled())
        {
            this->Drag(pos);
        }
    }
    else if (this->draggable && this->armed)
    {
        const vector2 d = Server::Instance()->GetMousePixelPos() - this->pressPosition;
        // From a press at (100, 100), a move to (102, 102) is about 2.83 pixels and leaves the
        // icon armed; (103, 101) is about 3.16 and begins the drag. The move that begins it does
        // not place the icon yet; the next one does, through Drag.
        if (d.len() > DragThreshold)
        {
            this->BeginDrag();
        }
    }
    return false;
}

//------------------------------------------------------------------------------
bool Icon::OnLeftButtonUp(const vector2&)
{
    if (!this->IsEnabled())
    {
        return false;
    }
    // A press that never became a drag only disarms the icon, and the false answer leaves the
    // release unclaimed.
    if (!this->dragging)
    {
        this->armed = false;
        return false;
    }
    this->EndDrag();
    return true;
}

//------------------------------------------------------------------------------
bool Icon::OnLeftButtonDoubleClick(const vector2& pos)
{
    if (this->IsEnabled() && this->Inside(pos))
    {
        this->PutEvent("UI_LBUTTONDBLCLICKED");
        return true;
    }
    return false;
}

//------------------------------------------------------------------------------
bool Icon::OnRightButtonDown(const vector2&)
{
    if (this->IsEnabled() && this->dragging && !this->noRightButtonCancel)
    {
        this->CancelDrag();
        return true;
    }
    return false;
}

//------------------------------------------------------------------------------
void Icon::BeginDrag()
{
    Server* server = Server::Instance();
    // The flag records that this drag switched the tooltips off. If they were off already it stays
    // false, and FinishDrag does not switch them on.
    if (server->AreToolTipsEnabled() && this->suppressTooltips)
    {
        this->tooltipsSuppressed = true;
        server->CancelToolTip();
        server->SetToolTipsEnabled(false);
    }
    this->dragging = true;
    // Replaces the position noted at the press. CancelDrag returns here, and a drag held to one
    // axis takes its fixed coordinate from it.
    this->dragStart = this->GetScreenPosition();
    if (zSceneNode* shape = this->GetShape())
    {
        this->savedPriority = shape->GetRenderPri();
        shape->SetRenderPri(DragPriority);
    }
    if (this->hideCursor && zGfxServer2::Instance())
    {
        zGfxServer2* gfx = zGfxServer2::Instance();
        this->savedCursorMode = int(gfx->GetCursorVisibility());
        gfx->SetCursorVisibility(zGfxServer2::None);
    }
    // Holding the focus ties the drag to it: when another element takes it, OnFocusLost ends the
    // drag.
    this->SetFocus(true);
    this->PutEvent("UI_DragBegin");
}

//------------------------------------------------------------------------------
void Icon::Drag(const vector2& pos)
{
    // The locked axis keeps its coordinate from the start: with HorizontalOnly, a start of (0.2,
    // 0.5) and the mouse at (0.6, 0.9), p is (0.6, 0.5).
    vector2 p(this->dragAxes == VerticalOnly ? this->dragStart.x : pos.x,
              this->dragAxes == HorizontalOnly ? this->dragStart.y : pos.y);
    if (this->restricted)
    {
        const rectangle& r = this->GetScreenSpaceRect();
        const float halfW = r.width() * 0.5f;
        const float halfH = r.height() * 0.5f;
        // p is treated as the icon's centre, so half the size keeps the edges inside. With
        // dragRect from 0 to 1 and a width of 0.2, a p.x of 0.05 becomes 0.1 and 0.97 becomes 0.9.
        // A locked axis is not clamped and stays at its start.
        if (this->dragAxes != VerticalOnly)
        {
            if (p.x - halfW < this->dragRect.lo.x)
            {
                p.x = this->dragRect.lo.x + halfW;
            }
            else if (p.x + halfW > this->dragRect.hi.x)
            {
                p.x = this->dragRect.hi.x - halfW;
            }
        }
        if (this->dragAxes != HorizontalOnly)
        {
            if (p.y - halfH < this->dragRect.lo.y)
            {
                p.y = this->dragRect.lo.y + halfH;
            }
            else if (p.y + halfH > this->dragRect.hi.y)
            {
                p.y = this->dragRect.hi.y - halfH;
            }
        }
    }
    this->SetScreenPosition(p);
}

//------------------------------------------------------------------------------
void Icon::FinishDrag()
{
    // Asked apart from dragging, as the flag alone says whether there is something to give back.
    // Both flags are cleared here, so a second call restores nothing again.
    if (this->tooltipsSuppressed)
    {
        this->tooltipsSuppressed = false;
        Server::Instance()->SetToolTipsEnabled(true);
    }
    if (this->dragging)
    {
        if (this->hideCursor && zGfxServer2::Instance())
        {
            zGfxServer2::Instance()->SetCursorVisibility(zGfxServer2::CursorVisibility(this->savedCursorMode));
        }
        if (zSceneNode* shape = this->GetShape())
        {
            z_assert((this->savedPriority >= -127) && (this->savedPriority <= 127));
            shape->SetRenderPri(this->savedPriority);
        }
    }
    this->dragging = false;
    this->armed = false;
}

//------------------------------------------------------------------------------
//  The drag is over before the focus goes, so the focus loss finds nothing
//  left to cancel.
//------------------------------------------------------------------------------
void Icon::EndDrag()
{
    // Holds the icon until the method returns, even if the focus change or the event makes others
    // drop their references.
    Ptr<Icon> keep(this);
    // An unrestricted icon takes the final mouse position, still within its axes; a restricted one
    // stays where the last move put it.
    if (!this->restricted)
    {
        this->Drag(Server::Instance()->GetMousePos());
    }
    this->FinishDrag();
    if (this->HasFocus())
    {
        this->SetFocus(false);
    }
    this->PutEvent("UI_DragEnd");
}

//------------------------------------------------------------------------------
void Icon::CancelDrag()
{
    Ptr<Icon> keep(this);
    // This has to clear dragging before SetFocus(false), or the focus loss would lead through
    // OnFocusLost back into CancelDrag.
    this->FinishDrag();
    this->SetScreenPosition(this->dragStart);
    if (this->HasFocus())
    {
        this->SetFocus(false);
    }
    this->PutEvent("UI_DragCancel");
}

//------------------------------------------------------------------------------
void Icon::OnDestroy()
{
    // Comes before the base call because GetShape needs gfxNode to give back the render priority.
    // For an icon that is only armed, this just clears the flag.
    if (this->dragging || this->armed)
    {
        this->FinishDrag();
    }
    Label::OnDestroy();
}

//------------------------------------------------------------------------------
//  Another element took the focus: the drag is cancelled as by the right
//  button. A window closing under the drag hears nothing of it: the icon
//  only gives back what the drag changed.
//------------------------------------------------------------------------------
void Icon::OnFocusLost()
{
    if (!this->dragging)
    {
        return;
    }
    if (this->isValid && this->window.isvalid() && this->window->IsOpen())
    {
        this->CancelDrag();
    }
    else
    {
        this->FinishDrag();
    }
}

//------------------------------------------------------------------------------
void Icon::CopyValuesTo(Element* target)
{
    // Only settings are copied; the state of a running drag stays with this icon.
    Label::CopyValuesTo(target);
    z_assert(target->IsA(Icon::RTTI));
    Icon* other = static_cast<Icon*>(target);
    other->draggable = this->draggable;
    other->hideCursor = this->hideCursor;
    other->suppressTooltips = this->suppressTooltips;
    other->restricted = this->restricted;
    other->dragRect = this->dragRect;
    other->noRightButtonCancel = this->noRightButtonCancel;
}
}
