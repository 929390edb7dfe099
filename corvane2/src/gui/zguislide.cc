/*
 * A label whose brush can be recoloured from outside; SetBrushColor returns false and changes
 * nothing when no brush is set.
 */
#include "gui/zguislide.h"

#include "gui/zguiresource.h"
#include "kernel/zmodule.h"

z_implement_class(zguislide, zGuiSlide, "zguilabel", nullptr)

//------------------------------------------------------------------------------
zGuiSlide::zGuiSlide()
{
}

zGuiSlide::~zGuiSlide()
{
}

bool zGuiSlide::SetBrushColor(const vector4& color)
{
    if (this->defaultBrush.IsEmpty())
    {
        return false;
    }
    this->defaultBrush.GetGuiResource()->SetColor(color);
    return true;
}
