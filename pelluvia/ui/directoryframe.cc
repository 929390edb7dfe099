/*
 * Works out where the rows of a folding tree stand and lets the mouse fold them. Child elements
 * below firstChildFrame are the row's own parts and those from there on are child entries, a
 * border OnCreate fixes before the first child entry is added. Folding, showing and adding set
 * layoutDirty here and on the entries above. The next Layout pass walks down from the top, hands
 * out row numbers through one shared counter and clears the flags as it goes. It reads the
 * parent's rowIndex, so a parent has to be numbered before its children.
 */
#include "ui/directoryframe.h"

#include <cmath>

#include "mathlib/matrix44.h"
#include "scene/zabstractshadernode.h"
#include "scene/ztransformnode.h"
#include "ui/server.h"

FOUNDATION_IMPLEMENT_CLASS(UI::DirectoryFrame, "UI::DirectoryFrame", UI::Control);

namespace UI
{
//------------------------------------------------------------------------------
DirectoryFrame::DirectoryFrame() :
    depth(0),
    rowIndex(0),
    layoutDirty(true),
    firstChildFrame(2),
    indent(0.0f),
    size(0.0f, 0.0f, 0.0f)
{
}

//------------------------------------------------------------------------------
void DirectoryFrame::OnCreate(Element* parent)
{
    Control::OnCreate(parent);
    // Counted after the base has run and before any child entry is added: with three parts of its
    // own, the first child entry is element 3. This replaces the constructor's 2.
    this->firstChildFrame = this->GetNumChildElements();
    Element* elem = this->FindChildElement("OpenClose");
    if (elem)
    {
        z_assert(elem->IsA(UI::CheckButton::RTTI));
        this->openClose = static_cast<CheckButton*>(elem);
        // the entry handles the button's clicks itself
        this->openClose->SetClickThrough(true);
    }
    // There are no child entries yet, so this hides the button and unchecks it: an entry with a
    // button starts folded.
    this->UpdateOpenClose();
    const rectangle& r = this->GetScreenSpaceRect();
    const vector3 lo = Server::Instance()->ScreenToView(r.lo);
    const vector3 hi = Server::Instance()->ScreenToView(r.hi);
    // The absolute values keep the size positive whichever way the axes of the two spaces run.
    // Layout uses y as the distance from one row to the next.
    this->size = vector3(std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y), 0.0f);
}

//------------------------------------------------------------------------------
void DirectoryFrame::OnDestroy()
{
    this->GiveUpFocusWithin();
    this->openClose = 0;
    Control::OnDestroy();
}

//------------------------------------------------------------------------------
void DirectoryFrame::SetVisible(bool b)
{
    // Marked on hiding too: a hidden entry reports no change from Layout, so the flags on the
    // entries above it are what make the rows below close up.
    this->MarkDirty();
    Control::SetVisible(b);
}

//------------------------------------------------------------------------------
TextLabel* DirectoryFrame::GetTextLabel() const
{
    z_assert(this->childElements[1]->IsA(UI::TextLabel::RTTI));
    return static_cast<TextLabel*>(this->childElements[1].get());
}

//------------------------------------------------------------------------------
void DirectoryFrame::SetIcon(const zString& name)
{
    if (name.IsEmpty() || name == this->iconName)
    {
        return;
    }
    // The texture belongs to the first node below the first node of the row's graphics. If that is
    // no shader node, the name is still remembered and nothing is drawn differently.
    zRoot* first = this->gfxNode->GetHead();
    zRoot* node = first ? first->GetHead() : 0;
    if (this->NodeIsA(node, this->abstractShaderNodeClass))
    {
        static_cast<zAbstractShaderNode*>(node)->SetTexture(zShaderState::DiffMap0, name.Get());
    }
    this->iconName = name;
}

//------------------------------------------------------------------------------
void DirectoryFrame::SetOpen(bool b)
{
    // Only an entry with a button can be opened or folded through here; without one this is fatal.
    CheckButton* chkButton = this->openClose.get_unsafe();
    z_assert(chkButton);
    chkButton->SetChecked(b);
    // Only the direct child entries are switched. Layout does not descend into a hidden entry, so
    // whatever lies deeper takes no rows either.
    for (int i = this->firstChildFrame; i < this->GetNumChildElements(); i++)
    {
        this->GetChildElementAt(i)->SetVisible(b);
    }
}

//------------------------------------------------------------------------------
bool DirectoryFrame::IsOpen() const
{
    // An entry without a button counts as open, because nothing could ever unfold it.
    return !this->openClose.isvalid() || this->openClose->IsChecked();
}

//------------------------------------------------------------------------------
DirectoryFrame* DirectoryFrame::GetChildFrameAt(int i) const
{
    // i counts child entries from 0 and is not checked here; it must be below GetNumChildFrames.
    return static_cast<DirectoryFrame*>(this->GetChildElementAt(this->firstChildFrame + i));
}

//------------------------------------------------------------------------------
void DirectoryFrame::AddChildFrame(DirectoryFrame* frame)
{
    // The frame must already be a child element of this entry, as UpdateOpenClose counts the
    // elements. Depth grows by one per level: 0 at the top, then 1, then 2.
    frame->depth = this->depth + 1;
    frame->SetVisible(this->IsOpen());
    this->UpdateOpenClose();
    this->MarkDirty();
}

//------------------------------------------------------------------------------
void DirectoryFrame::UpdateOpenClose()
{
    if (!this->openClose.isvalid())
    {
        return;
    }
    if (this->GetNumChildElements() > this->firstChildFrame)
    {
        this->openClose->SetVisible(true);
    }
    else
    {
        this->openClose->SetVisible(false);
        // Unchecking makes IsOpen false, so a first child added later arrives hidden unless the
        // entry is opened before that.
        this->openClose->SetChecked(false);
    }
}

//------------------------------------------------------------------------------
void DirectoryFrame::MarkDirty()
{
    this->layoutDirty = true;
    // The walk ends at the first parent that is no entry, so the element holding the top-level
    // entries is not touched.
    for (Element* p = this->GetParent(); p && p->IsA(DirectoryFrame::RTTI); p = p->GetParent())
    {
        static_cast<DirectoryFrame*>(p)->layoutDirty = true;
    }
}

//------------------------------------------------------------------------------
DirectoryFrame* DirectoryFrame::FindFrameAt(const vector2& pos)
{
    // A hidden or disabled entry takes its whole subtree out of the search.
    if (!this->IsEnabled() || !this->IsVisible())
    {
        return 0;
    }
    if (this->Inside(pos))
    {
        return this;
    }
    for (int i = this->firstChildFrame; i < this->GetNumChildElements(); i++)
    {
        Element* child = this->GetChildElementAt(i);
        if (child->IsA(DirectoryFrame::RTTI))
        {
            if (DirectoryFrame* hit = static_cast<DirectoryFrame*>(child)->FindFrameAt(pos))
            {
                return hit;
            }
        }
    }
    return 0;
}

//------------------------------------------------------------------------------
void DirectoryFrame::Toggle()
{
    // Needs the button; both mouse handlers test for it before they call this.
    this->SetOpen(!this->openClose->IsChecked());
}

//------------------------------------------------------------------------------
//  The button is click-through so that the row takes its clicks; for the
//  test whether the press lies on it, it must count as solid.
//------------------------------------------------------------------------------
bool DirectoryFrame::OnLeftButtonDown(const vector2& pos)
{
    if (this->IsVisible() && this->IsEnabled() && this->openClose.isvalid())
    {
        // Holds the entry alive until the method is done, whatever folding sets off.
        Ptr<DirectoryFrame> keep(this);
        this->openClose->SetClickThrough(false);
        const bool onButton = this->openClose->IsVisible() && this->openClose->Inside(pos);
        this->openClose->SetClickThrough(true);
        if (onButton)
        {
            this->Toggle();
        }
    }
    return false;
}

//------------------------------------------------------------------------------
bool DirectoryFrame::OnLeftButtonDoubleClick(const vector2& pos)
{
    if (this->IsVisible() && this->IsEnabled() && this->openClose.isvalid() && this->Inside(pos))
    {
        this->Toggle();
    }
    return false;
}

//------------------------------------------------------------------------------
void DirectoryFrame::CopyValuesTo(Element* target)
{
    Control::CopyValuesTo(target);
    z_assert(target->IsA(UI::DirectoryFrame::RTTI));
    DirectoryFrame* frame = static_cast<DirectoryFrame*>(target);
    frame->rowIndex = this->rowIndex;
    frame->depth = this->depth;
    // Goes through SetIcon so that the target's own shader node gets the texture, not just the
    // name.
    frame->SetIcon(this->iconName);
    frame->indent = this->indent;
}

//------------------------------------------------------------------------------
//  Rows are counted in tree order over the visible entries; an entry is
//  placed relative to its parent's row, so a moved parent takes its rows
//  along, and once one child moved the ones after it must follow.
//------------------------------------------------------------------------------
bool DirectoryFrame::Layout(const matrix44& parentTransform, const rectangle& listArea, int& row, int& maxDepth,
                            bool force)
{
    // Returns before the counter is raised, so a hidden entry uses no row number.
    if (!this->IsVisible())
    {
        return false;
    }
    // Remembers only the entry's own flag, since a caller that passed force already knows that
    // something moved.
    bool changed = this->layoutDirty;
    this->rowIndex = row++;
    matrix44 transform = parentTransform;
    if (this->layoutDirty || force)
    {
        const Element* parent = this->GetParent();
        const int parentRow = (parent && parent->IsA(DirectoryFrame::RTTI))
                                  ? static_cast<const DirectoryFrame*>(parent)->rowIndex
                                  : 0;
        // The parent's transform already carries the outer indents, so one is added per level: an
        // entry of depth 2 stands two indents in.
        const float x = this->depth > 0 ? this->indent : 0.0f;
        // Rows run downwards, hence the minus. With a row height of 0.05, an entry in row 4 under
        // a parent in row 2 gets y = -0.1; a top-level entry counts from row 0.
        const float y = -float(this->rowIndex - parentRow) * this->size.y;
        transform.translate(vector3(x, y, 0.0f));
        this->SetTransform(transform);
        this->SetClipRect(listArea);
        this->gfxNode->SetTransformLocked(false);
        if (this->depth > maxDepth)
        {
            maxDepth = this->depth;
        }
    }
    else
    {
        // An entry that stays put still passes on its present transform, because a child below it
        // may be dirty.
        transform = this->GetTransform();
    }
    bool forceChildren = false;
    // With children A, B and C and only B dirty, A is left alone, B is placed and returns true,
    // and C is then forced.
    for (int i = this->firstChildFrame; i < this->GetNumChildElements(); i++)
    {
        Element* child = this->GetChildElementAt(i);
        if (child->IsA(DirectoryFrame::RTTI) &&
            static_cast<DirectoryFrame*>(child)->Layout(transform, listArea, row, maxDepth, forceChildren))
        {
            forceChildren = true;
        }
    }
    this->layoutDirty = false;
    return changed || forceChildren;
}
}
