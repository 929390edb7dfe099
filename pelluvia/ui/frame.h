#pragma once
//------------------------------------------------------------------------------
//  UI::Frame: an element that groups others. It is transparent: a position
//  is inside a frame only where one of its direct children takes it, so a
//  click between a frame's buttons reaches what lies below.
//------------------------------------------------------------------------------
#include "ui/element.h"

namespace UI
{
class Frame : public Element
{
    FOUNDATION_DECLARE_CLASS(Frame);

public:
    Frame();

    // inside the frame's rectangles and inside one of its children; click-through is not asked
    bool Inside(const vector2& pos) override;
};
}
FOUNDATION_REGISTER_CLASS(UI::Frame);
