/*
 * Scrolls a tree of rows cloned from a template and keeps one of them selected. OnCreate collects
 * the parts by type and name and has to run before entries can be made; elements from firstEntry
 * on are the top-level entries. In each frame the slider values become a content transform, the
 * entries lay themselves out from it, and the row count and depth that come back set the slider
 * ranges. Rendering then repairs the selection and moves the highlight, so it works with the
 * positions of the last layout. The size of the slider array doubles as the sign that the lister
 * is built.
 */
#include "ui/directorylister.h"

#include <cmath>

#include "scene/ztransformnode.h"
#include "ui/server.h"

FOUNDATION_IMPLEMENT_CLASS(UI::DirectoryLister, "UI::DirectoryLister", UI::Control);

namespace UI
{
namespace
{
// the view-space width and height of a screen rectangle
vector2 ViewSize(const rectangle& r)
{
    const vector3 lo = Server::Instance()->ScreenToView(r.lo);
    const vector3 hi = Server::Instance()->ScreenToView(r.hi);
    return vector2(std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y));
}

// a slider whose page shows its whole range has nothing to scroll: no knob stands across its
// track as if it had
void ShowKnobWhileScrolling(Slider* s)
{
    if (s->GetKnob())
    {
        // A range equal to the page hides the knob: range 10 with page 10 has nothing to scroll,
        // range 12 with page 10 has.
        s->GetKnob()->SetVisible(s->GetRangeSize() > s->GetPageSize());
    }
}

// Starts a slider at value 0 with the range equal to one page, so its knob is hidden until OnFrame
// has measured the rows and set the real range.
void SetUpSlider(Slider* s, float page, float step)
{
    s->SetPageSize(page);
    if (s->GetValue() != 0.0f)
    {
        s->SetValue(0.0f);
        s->UpdateKnob();
    }
    s->SetStepSize(step);
    s->SetRangeSize(page);
    s->UpdateKnob();
    ShowKnobWhileScrolling(s);
}
}

//------------------------------------------------------------------------------
DirectoryLister::DirectoryLister() :
    firstEntry(4),
    lastSliderValue(0.0f, 0.0f),
    listArea(vector2(0.0f, 0.0f), vector2(0.0f, 0.0f))
{
    this->sliderSteps[0] = 0.0f;
    this->sliderSteps[1] = 0.0f;
}

//------------------------------------------------------------------------------
DirectoryLister::~DirectoryLister()
{
    z_assert(this->slider.Size() == 0);
}

//------------------------------------------------------------------------------
void DirectoryLister::OnCreate(Element* parent)
{
    Control::OnCreate(parent);
    // held from creation to destruction only: a lister made and never built holds none
    this->slider.SetSize(2);
    // The first slider of each kind and the first template win and later ones are ignored; for the
    // two named labels the last match wins. The casts rely on the type string.
    const zArray<TypedChild> children = this->GetTypedChildren();
    for (int i = 0; i < children.Size(); i++)
    {
        Element* elem = children[i].element;
        const zString& type = children[i].type;
        if (type == "HSlider" && !this->slider[0].isvalid())
        {
            Slider* s = static_cast<Slider*>(elem);
            s->SetWheelEnabled(false);
            s->SetDirection(1);
            s->SetEnabled(true);
            this->slider[0] = s;
        }
        else if (type == "VSlider" && !this->slider[1].isvalid())
        {
            elem->SetEnabled(true);
            this->slider[1] = static_cast<Slider*>(elem);
        }
        else if (type == "Label" && elem->GetName() == "HighlightLabel")
        {
            this->highlight = elem;
            // Stays hidden until OnRender finds a selected entry to put it on.
            elem->SetVisible(false);
        }
        else if (type == "Label" && elem->GetName() == "ListRect")
        {
            this->listRect = elem;
        }
        else if (type == "DirectoryFrame" && !this->templateFrame.isvalid())
        {
            this->templateFrame = static_cast<DirectoryFrame*>(elem);
            elem->SetVisible(false);
        }
    }
    // These four parts are required; the highlight may be missing and is tested wherever it is
    // used.
    z_assert(this->slider[0].isvalid());
    z_assert(this->slider[1].isvalid());
    z_assert(this->templateFrame.isvalid());
    z_assert(this->listRect.isvalid());
    this->listArea = this->listRect->GetScreenSpaceRect();

    const vector2 row = ViewSize(this->templateFrame->GetScreenSpaceRect());
    this->sliderSteps[0] = row.x;
    this->sliderSteps[1] = row.y;
    // Differs from the 0 that both sliders are set to below, so the first UpdateContent sees a
    // movement and computes the content transform.
    this->lastSliderValue = vector2(-1.0f, -1.0f);
    // One level is indented by the height of a row.
    this->templateFrame->SetIndent(row.y);
    if (this->highlight.isvalid())
    {
        this->highlight->SetClipRect(this->listArea);
    }
    const vector2 area = ViewSize(this->listArea);
    SetUpSlider(this->slider[1].get(), area.y, this->sliderSteps[1]);
    SetUpSlider(this->slider[0].get(), area.x, this->sliderSteps[0]);
    // Taken once the lister's own parts exist and before any entry is cloned, so the hidden
    // template is not laid out as an entry.
    this->firstEntry = this->GetNumChildElements();
}

//------------------------------------------------------------------------------
void DirectoryLister::OnDestroy()
{
    this->GiveUpFocusWithin();
    // The empty array tells OnFrame that the lister is gone, and the destructor insists on it.
    this->slider.SetSize(0);
    this->highlight = 0;
    this->templateFrame = 0;
    this->listRect = 0;
    this->selectedFrame = 0;
    Control::OnDestroy();
}

//------------------------------------------------------------------------------
DirectoryFrame* DirectoryLister::CreateDirectoryFrame(const zString& name, DirectoryFrame* parent)
{
    Ptr<Element> newElem = this->templateFrame->Clone(name, parent ? static_cast<Element*>(parent) : this);
    z_assert(newElem->IsA(UI::DirectoryFrame::RTTI));
    DirectoryFrame* frame = static_cast<DirectoryFrame*>(newElem.get());
    // Has to come before AddChildFrame, which hides the frame again when the parent is folded.
    frame->SetVisible(true);
    // Only a starting value: the frame is marked dirty, so the next layout gives it its place.
    frame->SetTransform(matrix44());
    if (parent)
    {
        parent->AddChildFrame(frame);
    }
    return frame;
}

//------------------------------------------------------------------------------
void DirectoryLister::SetSelectedFrame(DirectoryFrame* frame)
{
    // Choosing the same entry again posts nothing. Null clears the selection, and that posts the
    // event too if an entry was selected.
    if (this->selectedFrame.get_unsafe() == frame)
    {
        return;
    }
    // Stored before the event goes out, so a handler that asks for the selection gets the new one.
    this->selectedFrame = frame;
    this->PutEvent("UI_DLITEM_SEL");
}

//------------------------------------------------------------------------------
bool DirectoryLister::UpdateContent()
{
    z_assert(this->slider[0].isvalid());
    z_assert(this->slider[1].isvalid());
    const vector2 values(this->slider[0]->GetValue(), this->slider[1]->GetValue());
    if (values.x == this->lastSliderValue.x && values.y == this->lastSliderValue.y)
    {
        return false;
    }
    this->contentTransform = this->templateFrame->GetTransform();
    // A vertical value of 0.2 lifts the content by 0.2, which brings lower rows into view; a
    // horizontal value moves it to the left.
    this->contentTransform.translate(vector3(-values.x, values.y, 0.0f));
    return true;
}

//------------------------------------------------------------------------------
void DirectoryLister::OnFrame()
{
    // A handler may destroy the lister during the base's frame; this reference keeps the object
    // valid for the test that follows.
    Ptr<DirectoryLister> keep(this);
    Control::OnFrame();
    if (!this->slider.Size())
    {
        // destroyed by a handler during its frame
        return;
    }
    bool changed = this->UpdateContent();
    int rows = 0;
    int maxDepth = 0;
    for (int idxChild = this->firstEntry; idxChild < this->GetNumChildElements(); idxChild++)
    {
        z_assert(this->childElements[idxChild]->IsA(UI::DirectoryFrame::RTTI));
        DirectoryFrame* entry = static_cast<DirectoryFrame*>(this->childElements[idxChild].get());
        // Layout stands left of the or, so it runs even when changed is already true; otherwise
        // the row count would miss entries. Once one entry has changed, the ones after it are
        // forced.
        changed = entry->Layout(this->contentTransform, this->listArea, rows, maxDepth, changed) || changed;
    }
    // Read before the ranges are set, so a value that shifts with its range counts as a movement
    // in the next frame.
    this->lastSliderValue = vector2(this->slider[0]->GetValue(), this->slider[1]->GetValue());
    if (changed)
    {
        const vector3& row = this->templateFrame->GetSize();
        // For example, 12 rows of height 0.05 make a range of 0.6. Across, a depth of 2 with
        // indent 0.05 and a row width of 0.4 makes 0.5.
        this->slider[1]->SetRangeSize(float(rows) * row.y);
        this->slider[0]->SetRangeSize(float(maxDepth) * std::fabs(this->templateFrame->GetIndent()) + row.x);
        ShowKnobWhileScrolling(this->slider[1].get());
        ShowKnobWhileScrolling(this->slider[0].get());
    }
}

//------------------------------------------------------------------------------
void DirectoryLister::OnRender()
{
    Ptr<DirectoryLister> keep(this);
    if (this->selectedFrame.isvalid() && !this->selectedFrame->IsVisible())
    {
        DirectoryFrame* found = 0;
        for (Element* p = this->selectedFrame->GetParent(); p && p->IsA(DirectoryFrame::RTTI); p = p->GetParent())
        {
            if (p->IsVisible())
            {
                found = static_cast<DirectoryFrame*>(p);
                break;
            }
        }
        // No visible entry above it: the first visible top-level entry is taken, and if there is
        // none, found stays null and the selection is cleared.
        if (!found)
        {
            for (int i = this->firstEntry; i < this->GetNumChildElements(); i++)
            {
                if (this->GetChildElementAt(i)->IsVisible())
                {
                    found = static_cast<DirectoryFrame*>(this->GetChildElementAt(i));
                    break;
                }
            }
        }
        this->SetSelectedFrame(found);
        // The event posted by the new selection may have led to the lister's destruction, so its
        // parts must not be used before this test.
        if (!this->IsValid())
        {
            return;
        }
    }
    if (this->highlight.isvalid())
    {
        if (this->selectedFrame.isvalid())
        {
            // Copied again on each render, so the highlight follows its entry through scrolling
            // and folding.
            this->highlight->SetTransform(this->selectedFrame->GetTransform());
            this->highlight->SetVisible(true);
        }
        else
        {
            this->highlight->SetVisible(false);
        }
    }
    Element::OnRender();
}

//------------------------------------------------------------------------------
bool DirectoryLister::OnLeftButtonUp(const vector2& pos)
{
    if (this->IsVisible() && this->IsEnabled())
    {
        // The first entry hit ends the search. A release that hits none leaves the selection as it
        // was.
        for (int i = this->firstEntry; i < this->GetNumChildElements(); i++)
        {
            Element* child = this->GetChildElementAt(i);
            DirectoryFrame* hit =
                child->IsA(DirectoryFrame::RTTI) ? static_cast<DirectoryFrame*>(child)->FindFrameAt(pos) : 0;
            if (hit)
            {
                this->SetSelectedFrame(hit);
                break;
            }
        }
    }
    return false;
}
}
