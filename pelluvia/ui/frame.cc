/*
 * Hit test for a see-through group: the frame's own state and rectangles are checked first, then
 * its direct children in index order until one reports the position inside.
 */
#include "ui/frame.h"

FOUNDATION_IMPLEMENT_CLASS(UI::Frame, "UI::Frame", UI::Element);

namespace UI
{
//------------------------------------------------------------------------------
Frame::Frame()
{
}

//------------------------------------------------------------------------------
bool Frame::Inside(const vector2& pos)
{
    if (!this->IsVisible() || !this->isValid || !this->InsideRects(pos))
    {
        return false;
    }
    for (int i = 0; i < this->childElements.Size(); i++)
    {
        if (this->childElements[i]->Inside(pos))
        {
            return true;
        }
    }
    return false;
}
}
