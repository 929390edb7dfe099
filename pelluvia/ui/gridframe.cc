/*
 * Turns the icon children of a frame into numbered slots. OnCreate collects them in child order
 * and takes the empty look from the first; FillSlot and EmptySlot then change the texture, colour
 * and enabled state of one slot. The list holds references to the icons, so OnDestroy has to drop
 * them.
 */
#include "ui/gridframe.h"

FOUNDATION_IMPLEMENT_CLASS(UI::GridFrame, "UI::GridFrame", UI::Frame);

namespace UI
{
//------------------------------------------------------------------------------
GridFrame::GridFrame() :
    emptySlotTexture("textures:system/white.dds"),
    emptySlotColor(1.0f, 1.0f, 1.0f, 1.0f)
{
}

//------------------------------------------------------------------------------
//  Children that are no icons (a caption, a background) stay as they are.
//------------------------------------------------------------------------------
void GridFrame::OnCreate(Element* parent)
{
    Element::OnCreate(parent);
    for (int i = 0; i < this->GetNumChildElements(); i++)
    {
        Element* child = this->GetChildElementAt(i);
        if (!child->IsA(Icon::RTTI))
        {
            continue;
        }
        Icon* icon = static_cast<Icon*>(child);
        icon->SetEnabled(false);
        this->slots.Append(Ptr<Icon>(icon));
        // The size is 1 only right after the first append, so later icons leave the look alone.
        // Without an icon child the constructor's opaque white stays.
        if (this->slots.Size() == 1)
        {
            this->emptySlotTexture = icon->GetTexture();
            this->emptySlotColor = vector4(0.0f, 0.0f, 0.0f, 0.0f);
        }
    }
}

//------------------------------------------------------------------------------
void GridFrame::OnDestroy()
{
    this->GiveUpFocusWithin();
    this->slots.Clear();
    Frame::OnDestroy();
}

//------------------------------------------------------------------------------
Icon* GridFrame::GetSlot(int index) const
{
    // With 4 slots the indices 0 to 3 are good; -1 and 4 give null, which FillSlot and EmptySlot
    // turn into false.
    return (index >= 0 && index < this->slots.Size()) ? this->slots[index].get() : 0;
}

//------------------------------------------------------------------------------
bool GridFrame::FillSlot(int index, const zString& texture, const vector4& color)
{
    Icon* icon = this->GetSlot(index);
    if (!icon)
    {
        return false;
    }
    // An empty name shows plain white, because Label::SetTexture replaces it.
    icon->SetTexture(texture);
    icon->SetColor(color);
    icon->SetEnabled(true);
    return true;
}

//------------------------------------------------------------------------------
bool GridFrame::EmptySlot(int index)
{
    Icon* icon = this->GetSlot(index);
    if (!icon)
    {
        return false;
    }
    icon->SetTexture(this->emptySlotTexture);
    icon->SetColor(this->emptySlotColor);
    icon->SetEnabled(false);
    return true;
}
}
