#pragma once
//------------------------------------------------------------------------------
//  UI::Icon: a label the player can drag with the left mouse button
//  (inventory items, slider knobs).
//
//  A press over it arms it and posts "UI_LBUTTONDOWN"; once the mouse has
//  moved more than 3 pixels from the press the drag begins ("UI_DragBegin"):
//  the icon takes the focus, draws above the other UI shapes, switches the
//  tooltips off and may hide the cursor. The release ends the drag where
//  the icon lies ("UI_DragEnd"); a right click puts it back where the drag
//  began ("UI_DragCancel"). Where a dropped icon goes is the handler's
//  business. It may be held to one axis and kept inside a rectangle.
//------------------------------------------------------------------------------
#include "mathlib/rectangle.h"
#include "mathlib/vector2.h"
#include "ui/label.h"

namespace UI
{
class Icon : public Label
{
    FOUNDATION_DECLARE_CLASS(Icon);

public:
    enum DragAxes
    {
        HorizontalOnly = 0,
        VerticalOnly = 1,
        BothAxes = 2,
    };

    Icon();

    bool OnMouseMove(const vector2& pos) override;
    bool OnLeftButtonDown(const vector2& pos) override;
    bool OnLeftButtonUp(const vector2& pos) override;
    bool OnLeftButtonDoubleClick(const vector2& pos) override;
    bool OnRightButtonDown(const vector2& pos) override;
    // an icon that goes during a drag gives back the tooltips, the cursor and its render
    // priority first (no event: the icon is gone)
    void OnDestroy() override;
    // the focus taken away during a drag cancels the drag, as the right button does
    void OnFocusLost() override;
    // the label's values and the drag settings; fatal for no icon
    void CopyValuesTo(Element* target) override;

    //--- virtual operations after the element's --------------------------------------
    virtual void BeginDrag();
    // places the icon at the mouse position within the axes and the rectangle
    virtual void Drag(const vector2& pos);
    virtual void EndDrag();

    // back to where the drag began; the drag is over
    void CancelDrag();

    void SetDraggable(bool b);
    bool IsDraggable() const;
    void SetHideCursor(bool b);
    void SetSuppressTooltips(bool b);
    void SetRestricted(bool b);
    bool IsRestricted() const;
    void SetNoRightButtonCancel(bool b);
    void SetDragAxes(int axes);
    int GetDragAxes() const;
    // restricts the icon to the rectangle as well
    void SetDragRect(const rectangle& r);
    const rectangle& GetDragRect() const;
    bool IsDragging() const;
    bool IsArmed() const;

private:
    // the shape whose render priority lifts the icon during the drag, or null
    zSceneNode* GetShape() const;
    // the drag is over: tooltips, cursor and render priority as before it, not armed
    void FinishDrag();

    bool draggable;
    bool dragging;
    bool hideCursor;
    bool tooltipsSuppressed;
    bool suppressTooltips;
    bool restricted;
    bool noRightButtonCancel;
    int savedCursorMode;
    vector2 dragStart;
    vector2 pressPosition;
    int savedPriority;
    rectangle dragRect;
    bool armed;
    int dragAxes;
};

//------------------------------------------------------------------------------
inline void Icon::SetDraggable(bool b)
{
    this->draggable = b;
}

inline bool Icon::IsDraggable() const
{
    return this->draggable;
}

inline void Icon::SetHideCursor(bool b)
{
    this->hideCursor = b;
}

inline void Icon::SetSuppressTooltips(bool b)
{
    this->suppressTooltips = b;
}

inline void Icon::SetRestricted(bool b)
{
    this->restricted = b;
}

inline bool Icon::IsRestricted() const
{
    return this->restricted;
}

inline void Icon::SetNoRightButtonCancel(bool b)
{
    this->noRightButtonCancel = b;
}

inline void Icon::SetDragAxes(int axes)
{
    this->dragAxes = axes;
}

inline int Icon::GetDragAxes() const
{
    return this->dragAxes;
}

inline void Icon::SetDragRect(const rectangle& r)
{
    this->dragRect = r;
    this->restricted = true;
}

inline const rectangle& Icon::GetDragRect() const
{
    return this->dragRect;
}

inline bool Icon::IsDragging() const
{
    return this->dragging;
}

inline bool Icon::IsArmed() const
{
    return this->armed;
}
}
FOUNDATION_REGISTER_CLASS(UI::Icon);
