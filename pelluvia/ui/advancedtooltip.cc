/*
 * Runs a tooltip that carries other UI elements along with its text label and background.
 * AddElement records each carried element with its offset and earlier parent and takes it over as
 * a child. OnFrame then resizes a stale background, advances the text fade and places the elements
 * taken from elsewhere, while OnRender switches the children on or off just before drawing them.
 * The element itself stays visible while hidden as a tooltip; the shown flag decides what appears.
 * A backgroundDirty flag defers resizing to a later frame.
 */
#include "ui/advancedtooltip.h"

#include <algorithm>

#include "kernel/zassert.h"
#include "ui/server.h"

FOUNDATION_IMPLEMENT_CLASS(UI::AdvancedTooltip, "UI::AdvancedTooltip", UI::Tooltip);

namespace UI
{
//------------------------------------------------------------------------------
AdvancedTooltip::AdvancedTooltip() : showText(true), backgroundAroundText(false)
{
}

//------------------------------------------------------------------------------
void AdvancedTooltip::OnCreate(Element* parentElement)
{
    Tooltip::OnCreate(parentElement);
    // a copy: AddElement may append
    const zArray<Ptr<Element>> children = this->childElements;
    // Children that exist already are registered with a zero offset. Their recorded parent is this
    // tooltip, so OnFrame leaves their position alone.
    for (int i = 0; i < children.Size(); i++)
    {
        this->AddElement(children[i].get(), vector2(0.0f, 0.0f), 0);
    }
    this->SetVisible(true);
    if (this->textLabel.isvalid())
    {
        this->textLabel->SetVisible(false);
    }
    if (this->background.isvalid())
    {
        this->background->SetVisible(false);
    }
}

//------------------------------------------------------------------------------
void AdvancedTooltip::OnDestroy()
{
    // Focus is given up and the entries are dropped before the base class's OnDestroy runs.
    this->GiveUpFocusWithin();
    this->entries.Clear();
    Tooltip::OnDestroy();
}

//------------------------------------------------------------------------------
int AdvancedTooltip::FindEntry(Element* e) const
{
    for (int i = 0; i < this->entries.Size(); i++)
    {
        if (this->entries[i].element.get_unsafe() == e)
        {
            return i;
        }
    }
    return -1;
}

//------------------------------------------------------------------------------
void AdvancedTooltip::AddElement(Element* e, const vector2& offset, int mode)
{
    z_assert(e);
    const int found = this->FindEntry(e);
    // An element is registered once. Adding it again updates offset and mode but keeps the parent
    // and scale from the first call, as its parent is by now the tooltip.
    if (found >= 0)
    {
        Entry& entry = this->entries[found];
        entry.offset = offset;
        if (entry.mode != mode)
        {
            entry.mode = mode;
            this->backgroundDirty = true;
        }
        return;
    }
    Entry entry;
    entry.element = e;
    // Must be read before Reparent below, which makes the tooltip the parent; OnFrame uses the
    // earlier one to choose which elements it positions.
    entry.parent = e->GetParent();
    entry.scale = e->GetGfxNode()->GetScale();
    entry.offset = offset;
    entry.mode = mode;
    this->entries.Append(entry);
    if (e->GetParent() != this)
    {
        e->Reparent(this, true);
    }
    const int pri = this->gfxNode->GetRenderPri();
    z_assert((pri >= -127) && (pri <= 127));
    e->GetGfxNode()->SetRenderPri(pri);
    this->backgroundDirty = true;
}

//------------------------------------------------------------------------------
void AdvancedTooltip::SetBackgroundAroundText(bool b)
{
    if (b != this->backgroundAroundText)
    {
        this->backgroundAroundText = b;
        this->backgroundDirty = true;
    }
}

//------------------------------------------------------------------------------
void AdvancedTooltip::Hide()
{
    Tooltip::Hide();
    // Keeps the element itself visible after the base class's Hide; only label and background are
    // switched off here, and OnRender hides the children while shown is false.
    this->SetVisible(true);
    if (this->textLabel.isvalid())
    {
        this->textLabel->SetVisible(false);
    }
    if (this->background.isvalid())
    {
        this->background->SetVisible(false);
    }
}

//------------------------------------------------------------------------------
//  Frames the text, or the text and every visible carried element.
//------------------------------------------------------------------------------
void AdvancedTooltip::UpdateBackground()
{
    if (!this->background.isvalid() || !this->textLabel.isvalid())
    {
        // With nothing to frame, the flag is cleared so that OnFrame does not retry every frame.
        this->backgroundDirty = false;
        return;
    }
    if (this->backgroundAroundText && this->showText)
    {
        Tooltip::UpdateBackground();
        return;
    }
    rectangle r = this->textLabel->GetScreenSpaceRect();
    for (int i = 0; i < this->entries.Size(); i++)
    {
        Element* e = this->entries[i].element.get();
        // The background must not count towards its own frame: it would never shrink, and would
        // widen by the margin at each update.
        if (e == this->textLabel.get() || e == this->background.get() || !e->IsVisible())
        {
            continue;
        }
        const rectangle& er = e->GetScreenSpaceRect();
        r.lo.x = std::min(r.lo.x, er.lo.x);
        r.lo.y = std::min(r.lo.y, er.lo.y);
        r.hi.x = std::max(r.hi.x, er.hi.x);
        r.hi.y = std::max(r.hi.y, er.hi.y);
    }
    // Only the sides get a margin. A label from x 0.40 to 0.50 and an element from 0.45 to 0.60
    // give a background from 0.395 to 0.605.
    this->background->Resize(rectangle(vector2(r.lo.x - 0.005f, r.lo.y), vector2(r.hi.x + 0.005f, r.hi.y)));
    this->backgroundDirty = false;
}

//------------------------------------------------------------------------------
void AdvancedTooltip::OnFrame()
{
    Server* server = Server::Instance();
    // While the background is invisible the flag stays set, so the resize waits for a frame that
    // finds it visible.
    if (this->showBackground && this->autoBackground && this->backgroundDirty && this->background.isvalid() &&
        this->background->IsVisible())
    {
        this->UpdateBackground();
    }
    if (this->shown)
    {
        if (this->textLabel.isvalid())
        {
            this->textLabel->SetVisible(this->showText);
        }
        if (this->background.isvalid())
        {
            this->background->SetVisible(this->showBackground);
        }
        if (this->textLabel.isvalid() && this->textLabel->GetTextRenderer()->IsDirty())
        {
            // the new text is drawn by the label's frame below, transparent: the fade starts
            // from the next frame on, over a text that is there
            this->SetLabelAlpha(0.0f);
            Element::OnFrame();
        }
        else if (this->fading && server->IsToolTipFading())
        {
            this->UpdateFade();
            Element::OnFrame();
        }
        else
        {
            // Without a running fade the text goes straight to full alpha; otherwise it would stay
            // at the 0 set for new text above.
            if (this->GetTextAlpha() < this->FullTextAlpha())
            {
                this->SetAlphas(1.0f);
            }
            Element::OnFrame();
        }
    }
    else
    {
        if (this->textLabel.isvalid())
        {
            this->textLabel->SetVisible(false);
        }
        if (this->background.isvalid())
        {
            this->background->SetVisible(false);
        }
    }
    // Comes before the loop because the origin derives from the tooltip's position. At (0.52,
    // 0.33) with a mouse offset of (0.02, 0.03) the origin is (0.50, 0.30), and an entry offset of
    // (0.10, 0) lands at (0.60, 0.30).
    this->UpdatePosition();
    const vector2 origin = this->GetScreenPosition() - this->mouseOffset;
    for (int i = 0; i < this->entries.Size(); i++)
    {
        Entry& entry = this->entries[i];
        // The test compares names, not pointers: a recorded parent that merely shares the
        // tooltip's name also leaves the element unpositioned.
        if (!entry.parent.isvalid() || entry.parent->GetName() == this->GetName())
        {
            continue;
        }
        zTransformNode* node = entry.element->GetGfxNode();
        // The parent's transform counts only while the screen position is being set; afterwards
        // the node ignores it again.
        node->SetIgnoreParent(false);
        entry.element->SetScreenPosition(origin + entry.offset);
        node->SetIgnoreParent(true);
    }
}

//------------------------------------------------------------------------------
void AdvancedTooltip::OnRender()
{
    const bool isVisible = this->IsVisible();
    this->gfxNode->SetActive(isVisible);
    // an event posted while a child renders may destroy the tooltip: the walk ends there
    Ptr<AdvancedTooltip> keep(this);
    const zArray<Ptr<Element>> children = this->childElements;
    for (int i = 0; i < children.Size() && this->isValid; i++)
    {
        if (!isVisible || !this->shown)
        {
            // Hidden children still get their OnRender call below.
            children[i]->SetVisible(false);
        }
        else if (i >= 2)
        {
            children[i]->SetVisible(true);
        }
        children[i]->OnRender();
    }
}

//------------------------------------------------------------------------------
void AdvancedTooltip::CopyValuesTo(Element* target)
{
    Tooltip::CopyValuesTo(target);
    z_assert(target->IsA(UI::AdvancedTooltip::RTTI));
    AdvancedTooltip* t = static_cast<AdvancedTooltip*>(target);
    t->showText = this->showText;
    // The setter marks the target's background for resizing if the value differs. Carried entries
    // are not copied here.
    t->SetBackgroundAroundText(this->backgroundAroundText);
}
}
