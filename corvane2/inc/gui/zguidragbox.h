#pragma once
//------------------------------------------------------------------------------
//  zGuiDragBox: the rubber-band rectangle. The GUI server keeps one beside
//  the root window ("setdragbox") and hands it the left button going down
//  away from the GUI, and every mouse move, button-up and right-button
//  event. Dragging farther than the threshold in both directions spans a
//  rectangle (the widget's own, clamped to the screen) and posts
//  DragBoxStarted once, then DragBoxUpdated per move and DragBoxFinished on
//  release; a right click during the drag posts DragBoxCancelled. Listeners
//  read the rectangle from the box.
//------------------------------------------------------------------------------
#include "gui/zguiwidget.h"

class zGuiDragBox : public zGuiWidget
{
public:
    zGuiDragBox();
    ~zGuiDragBox() override;

    bool Render() override;
    bool OnMouseMoved(const vector2& mousePos) override;
    bool OnButtonDown(const vector2& mousePos) override;
    bool OnButtonUp(const vector2& mousePos) override;
    bool OnRButtonDown(const vector2& mousePos) override;
    void OnShow() override;
    void OnHide() override;

    // the distance the mouse must move in both directions before a drag counts; above 0
    void SetDragThreshold(float s);
    float GetDragThreshold() const { return this->dragThreshold; }
    bool IsDragging() const { return this->dragging; }
    // the current drag spans more than the threshold
    bool IsValid() const { return this->valid; }
    // the spanned rectangle in screen space
    const rectangle& GetDragRect() const { return this->dragRect; }

private:
    // the rectangle from the drag's start to mousePos, when it is large enough
    void UpdateDragRect(const vector2& mousePos);

    float dragThreshold;
    bool dragging;
    bool valid;
    bool startedSent;
    vector2 startPos;
    rectangle dragRect;
};
