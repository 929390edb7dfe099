#pragma once
//------------------------------------------------------------------------------
//  zGuiBar: a progress or fill bar. The background image (the disabled
//  brush) fills the widget; the fill image (the default brush) is cut to the
//  fill state, growing from the left, right, top or bottom edge, optionally
//  in whole segments so that only completed segments show.
//
//  Owners set the fill through the setters; there are no script commands.
//------------------------------------------------------------------------------
#include "gui/zguiwidget.h"

class zGuiBar : public zGuiWidget
{
public:
    // the edge the fill grows from
    enum FillSide
    {
        FromLeft = 0,
        FromRight = 1,
        FromTop = 2,
        FromBottom = 3,
    };

    zGuiBar();
    ~zGuiBar() override;

    bool Render() override;

    void SetFillSide(int side) { this->fillSide = side; }
    int GetFillSide() const { return this->fillSide; }
    // 0 .. 1
    void SetFillState(float f) { this->fillState = f; }
    float GetFillState() const { return this->fillState; }
    // 0: not segmented
    void SetNumSegments(int n) { this->numSegments = n; }
    int GetNumSegments() const { return this->numSegments; }
    bool IsFillStateSegmented() const { return this->numSegments > 0; }
    // the fill of state v rounded down to whole segments; v in 0 .. 1 and the bar segmented
    float GetSegmentedFillState(float v) const;

    // the screen and uv rectangles of the fill image for fill f, cut from the full ones
    static void CutFill(int side, float f, rectangle& screen, rectangle& uv);

private:
    int fillSide;
    float fillState;
    int numSegments;
};
