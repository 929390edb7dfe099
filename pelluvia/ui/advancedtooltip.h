#pragma once
//------------------------------------------------------------------------------
//  UI::AdvancedTooltip: a tooltip that carries further elements (icons,
//  price tags) shown, hidden and framed together with its text.
//
//  Every child element gets an entry at creation and follows the tooltip;
//  AddElement brings in elements from elsewhere, which are moved below the
//  tooltip and drawn at its render priority. Entries of display modes other
//  than 0 are kept but placed as mode 0: no content here uses another.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "mathlib/vector2.h"
#include "mathlib/vector3.h"
#include "ui/tooltip.h"
#include "util/zarray.h"

namespace UI
{
class AdvancedTooltip : public Tooltip
{
    FOUNDATION_DECLARE_CLASS(AdvancedTooltip);

public:
    // one entry per element carried
    struct Entry
    {
        Ptr<Element> element;
        Ptr<Element> parent;                 // its parent when it was added
        vector3 scale{0.0f, 0.0f, 0.0f};     // of its node when it was added
        vector2 offset{0.0f, 0.0f};
        int mode = 0;
    };

    AdvancedTooltip();

    // the tooltip, then an entry per child; visible, with its text and background hidden
    void OnCreate(Element* parent) override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnRender() override;
    // fatal when the target is no advanced tooltip
    void CopyValuesTo(Element* target) override;
    // the tooltip's hide; itself stays visible, its parts are hidden
    void Hide() override;
    void UpdateBackground() override;

    // fatal for null; an element carried already only takes the offset and mode
    void AddElement(Element* e, const vector2& offset, int mode);
    int GetNumEntries() const;
    const Entry& GetEntry(int i) const;
    void SetShowText(bool b);
    void SetBackgroundAroundText(bool b);

private:
    // the entry's index, -1 when the element has none
    int FindEntry(Element* e) const;

    bool showText;
    bool backgroundAroundText;
    zArray<Entry> entries;
};

//------------------------------------------------------------------------------
inline int AdvancedTooltip::GetNumEntries() const
{
    return this->entries.Size();
}

inline const AdvancedTooltip::Entry& AdvancedTooltip::GetEntry(int i) const
{
    return this->entries[i];
}

inline void AdvancedTooltip::SetShowText(bool b)
{
    this->showText = b;
}
}
FOUNDATION_REGISTER_CLASS(UI::AdvancedTooltip);
