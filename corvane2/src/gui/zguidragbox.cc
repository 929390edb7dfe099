/*
 * Lets the user pull up a rectangle with the mouse and reports it to listeners. Pressing the
 * button records the start, moves and the release recompute the rectangle, and the right button
 * cancels. The flags dragging, valid and startedSent carry the state between these calls:
 * DragBoxStarted goes out once in a drag, ahead of the first DragBoxUpdated, and DragBoxFinished
 * follows if the rectangle is valid at the release.
 */
#include "gui/zguidragbox.h"

#include <algorithm>
#include <cmath>

#include "gui/zguiserver.h"
#include "kernel/zassert.h"
#include "kernel/zmodule.h"

void zguidragbox_initcmds(zClass* cl);
z_implement_class(zguidragbox, zGuiDragBox, "zguiwidget", zguidragbox_initcmds)

zGuiDragBox::zGuiDragBox() :
    dragThreshold(0.029296875f),
    dragging(false),
    valid(false),
    startedSent(false),
    startPos(0.0f, 0.0f),
    dragRect(vector2(0.0f, 0.0f), vector2(0.0f, 0.0f))
{
    this->SetDefaultBrush("dragbox");
}

zGuiDragBox::~zGuiDragBox()
{
}

void zGuiDragBox::SetDragThreshold(float s)
{
    // Zero is refused too. The value is compared directly with differences of mouse positions, so
    // it is in the same screen units.
    z_assert(s > 0.0f);
    this->dragThreshold = s;
}

//------------------------------------------------------------------------------
void zGuiDragBox::UpdateDragRect(const vector2& m)
{
    z_assert(this->dragging);
    const vector2& s = this->startPos;
    // Both axes have to pass the threshold: with 0.03, a move of 0.2 across and 0.01 down is not
    // yet a box.
    if (std::fabs(m.x - s.x) > this->dragThreshold && std::fabs(m.y - s.y) > this->dragThreshold)
    {
        this->valid = true;
        // Taking the smaller and larger values keeps lo below hi whichever way the mouse goes:
        // from (0.6, 0.5) to (0.2, 0.9) gives lo (0.2, 0.5) and hi (0.6, 0.9). The clamp cuts off
        // what lies outside the screen.
        this->dragRect.lo.set(std::clamp(std::min(m.x, s.x), 0.0f, 1.0f), std::clamp(std::min(m.y, s.y), 0.0f, 1.0f));
        this->dragRect.hi.set(std::clamp(std::max(m.x, s.x), 0.0f, 1.0f), std::clamp(std::max(m.y, s.y), 0.0f, 1.0f));
        this->SetRect(this->dragRect);
    }
    else
    {
        // A box pulled small again turns invalid, so releasing there sends no DragBoxFinished.
        // dragRect keeps its last valid value.
        this->valid = false;
    }
}

bool zGuiDragBox::OnButtonDown(const vector2& mousePos)
{
    if (this->IsEnabled())
    {
        this->dragging = true;
        this->startPos = mousePos;
        // Results of the drag before are dropped, so that this one has to pass the threshold anew
        // and sends its own DragBoxStarted.
        this->valid = false;
        this->startedSent = false;
    }
    return zGuiWidget::OnButtonDown(mousePos);
}

bool zGuiDragBox::OnMouseMoved(const vector2& mousePos)
{
    if (this->IsEnabled() && this->dragging)
    {
        this->UpdateDragRect(mousePos);
        if (this->valid)
        {
            // the listeners may release the drag box
            if (!this->startedSent)
            {
                // Set before the event goes out, because the object may no longer exist
                // afterwards.
                this->startedSent = true;
                if (!this->PutEvent(zGuiEvent::DragBoxStarted))
                {
                    // A false result means the drag box is gone, so neither a member nor the base
                    // class may be touched.
                    return false;
                }
            }
            if (!this->PutEvent(zGuiEvent::DragBoxUpdated))
            {
                return false;
            }
        }
    }
    return zGuiWidget::OnMouseMoved(mousePos);
}

bool zGuiDragBox::OnButtonUp(const vector2& mousePos)
{
    if (this->IsEnabled() && this->dragging)
    {
        // Has to come before dragging is cleared, since UpdateDragRect asserts it. The release
        // point itself thus counts for the final rectangle.
        this->UpdateDragRect(mousePos);
        this->dragging = false;
        if (this->valid && !this->PutEvent(zGuiEvent::DragBoxFinished))
        {
            return false;
        }
    }
    return zGuiWidget::OnButtonUp(mousePos);
}

bool zGuiDragBox::OnRButtonDown(const vector2& mousePos)
{
    if (this->IsEnabled() && this->dragging)
    {
        this->dragging = false;
        // Sent for a drag that has not passed the threshold as well, so a listener can get this
        // event without a DragBoxStarted before it.
        if (!this->PutEvent(zGuiEvent::DragBoxCancelled))
        {
            return false;
        }
    }
    return zGuiWidget::OnRButtonDown(mousePos);
}

//------------------------------------------------------------------------------
bool zGuiDragBox::Render()
{
    if (!(this->IsEnabled() && this->dragging && this->valid && this->shown))
    {
        return false;
    }
    zGuiServer* gui = zGuiServer::Instance();
    // The global colour is shared by what the GUI server draws, so it is put back after the brush
    // has been drawn in plain white.
    const vector4 saved = gui->GetGlobalColor();
    gui->SetGlobalColor(vector4(1.0f, 1.0f, 1.0f, 1.0f));
    gui->DrawBrush(this->GetScreenSpaceRect(), this->defaultBrush);
    gui->SetGlobalColor(saved);
    return true;
}

void zGuiDragBox::OnShow()
{
    zGuiServer::Instance()->RegisterEventListener(this);
    zGuiWidget::OnShow();
}

void zGuiDragBox::OnHide()
{
    // Mirrors OnShow: the listener is registered before the base class is shown and removed after
    // it is hidden.
    zGuiWidget::OnHide();
    zGuiServer::Instance()->UnregisterEventListener(this);
}
