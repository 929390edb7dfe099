#pragma once
//------------------------------------------------------------------------------
//  UI::GridFrame: a frame whose icon children are the slots of a grid, as
//  the inventory or a hot bar shows them.
//
//  The first slot as built shows what an empty slot looks like: its texture
//  (and a colour of nothing) is kept to empty slots again. Every slot starts
//  disabled; the owner fills slots with what they hold and empties them.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "mathlib/vector4.h"
#include "ui/frame.h"
#include "ui/icon.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace UI
{
class GridFrame : public Frame
{
    FOUNDATION_DECLARE_CLASS(GridFrame);

public:
    GridFrame();

    // the icon children become the slots, disabled; the first gives the empty-slot look
    void OnCreate(Element* parent) override;
    // lets go of the slots
    void OnDestroy() override;

    int GetNumSlots() const;
    // null outside the slots
    Icon* GetSlot(int index) const;
    // the slot shows the texture in the colour and is enabled; false outside the slots
    bool FillSlot(int index, const zString& texture, const vector4& color = vector4(1.0f, 1.0f, 1.0f, 1.0f));
    // back to the empty-slot texture and colour, disabled; false outside the slots
    bool EmptySlot(int index);

    const zString& GetEmptySlotTexture() const;
    const vector4& GetEmptySlotColor() const;

private:
    zString emptySlotTexture;
    vector4 emptySlotColor;
    zArray<Ptr<Icon>> slots;
};

//------------------------------------------------------------------------------
inline int GridFrame::GetNumSlots() const
{
    return this->slots.Size();
}

inline const zString& GridFrame::GetEmptySlotTexture() const
{
    return this->emptySlotTexture;
}

inline const vector4& GridFrame::GetEmptySlotColor() const
{
    return this->emptySlotColor;
}
}
FOUNDATION_REGISTER_CLASS(UI::GridFrame);
