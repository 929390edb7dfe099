#pragma once
//------------------------------------------------------------------------------
//  UI::Control: an element the player works with, the base of every control.
//
//  A control can be disabled by its node ("ysGuiEnabled") and has a tooltip
//  ("ysGuiTooltip", a locale id). The tooltip shows once the mouse has
//  rested over the enabled, visible control for the tooltip delay of GUI
//  time, and is asked for again every frame while it rests there, so it
//  goes in the frame after the mouse leaves (UI::Server::Render). While
//  another window is modal, a control shows no tooltip.
//------------------------------------------------------------------------------
#include "ui/element.h"

namespace UI
{
class Control : public Element
{
    FOUNDATION_DECLARE_CLASS(Control);

public:
    Control();

    // reads "ysGuiEnabled" and "ysGuiTooltip"; hover state from the current mouse position
    void OnCreate(Element* parent) override;
    // disabled, then the element's destruction
    void OnDestroy() override;
    // the children's frame, then the tooltip
    void OnFrame() override;
    // the enabled flag, the tooltip and its delay too; fatal when the target is no control
    void CopyValuesTo(Element* target) override;

    void SetTooltip(const zString& text);
    const zString& GetTooltip() const;
    void SetTooltipDelay(double seconds);
    double GetTooltipDelay() const;

protected:
    // the item lists' dirty mark (a child index, -1 clean) after marking from the item at
    // firstItem + index: a negative index clears, one past the children marks the last child,
    // otherwise the smaller mark stays
    int MarkItemsDirty(int pending, int firstItem, int index) const;
    // the child at firstItem + index, null outside the items
    Element* GetChildItem(int firstItem, int index) const;

    double tooltipDelay;
    zString tooltip;
    double hoverStart;
    bool hovering;
};

//------------------------------------------------------------------------------
inline void Control::SetTooltip(const zString& text)
{
    this->tooltip = text;
}

inline const zString& Control::GetTooltip() const
{
    return this->tooltip;
}

inline void Control::SetTooltipDelay(double seconds)
{
    this->tooltipDelay = seconds;
}

inline double Control::GetTooltipDelay() const
{
    return this->tooltipDelay;
}
}
