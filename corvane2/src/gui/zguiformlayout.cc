#include "gui/zguiformlayout.h"

#include <cstring>

#include "kernel/zassert.h"
#include "kernel/zmodule.h"

void zguiformlayout_initcmds(zClass* cl);
z_implement_class(zguiformlayout, zGuiFormLayout, "zguiwidget", zguiformlayout_initcmds)

//------------------------------------------------------------------------------
zGuiFormLayout::zGuiFormLayout() :
    attachments(16, 16),
    inLayout(false)
{
}

zGuiFormLayout::~zGuiFormLayout()
{
}

//------------------------------------------------------------------------------
int zGuiFormLayout::StringToEdge(const char* str)
{
    z_assert(str);
    static const struct
    {
        const char* name;
        int edge;
    } names[] = {{"top", Top}, {"bottom", Bottom}, {"left", Left}, {"right", Right}};
    for (const auto& n : names)
    {
        if (0 == strcmp(n.name, str))
        {
            return n.edge;
        }
    }
    FatalError("zGuiFormLayout: invalid Edge type string '%s'\n", str);
}

//------------------------------------------------------------------------------
int zGuiFormLayout::Append(int type, zGuiWidget* widget, zGuiWidget* other, int edge, float offset)
{
    Attachment a;
    a.type = type;
    a.widget.set(widget);
    a.other.set(other);
    a.edge = edge;
    a.offset = offset;
    this->attachments.Append(a);
    return this->attachments.Size() - 1;
}

int zGuiFormLayout::AttachForm(zGuiWidget* widget, int edge, float offset)
{
    z_assert(widget);
    return this->Append(Form, widget, nullptr, edge, offset);
}

int zGuiFormLayout::AttachWidget(zGuiWidget* widget, int edge, zGuiWidget* other, float offset)
{
    z_assert(widget);
    z_assert(other);
    // A widget placed against itself, directly or through others, still gets a rectangle
    // (the rules run once each, in order), but not the one its author meant.
    if (widget == other || this->DependsOn(other, widget, this->attachments.Size()))
    {
        LogPrintf("zGuiFormLayout %s: '%s' is placed against itself through other widgets; its rules "
                  "apply in the order they were added\n",
                  this->GetName(), widget->GetName());
    }
    return this->Append(Widget, widget, other, edge, offset);
}

int zGuiFormLayout::AttachPos(zGuiWidget* widget, int edge, float relPos)
{
    z_assert(widget);
    return this->Append(Pos, widget, nullptr, edge, relPos);
}

bool zGuiFormLayout::DependsOn(const zGuiWidget* other, const zGuiWidget* widget, int depth) const
{
    // depth bounds the walk by the number of rules, so the walk itself ends on any graph
    if (depth <= 0)
    {
        return false;
    }
    for (const Attachment& a : this->attachments)
    {
        if (Widget == a.type && a.widget.get_unsafe() == other)
        {
            const zGuiWidget* next = a.other.get_unsafe();
            if (next == widget || (next && this->DependsOn(next, widget, depth - 1)))
            {
                return true;
            }
        }
    }
    return false;
}

zGuiWidget* zGuiFormLayout::RuleWidget(int index, const zRef<zGuiWidget>& ref) const
{
    if (!ref.isvalid())
    {
        LogPrintf("zGuiFormLayout %s: rule %d names a widget that no longer exists\n", this->GetName(), index);
    }
    // fatal for a released widget: the rules of a form go before the widgets they name
    return ref.get();
}

zGuiFormLayout::Attachment& zGuiFormLayout::GetAttachment(int index)
{
    z_assert(index >= 0 && index < this->attachments.Size());
    return this->attachments[index];
}

void zGuiFormLayout::ClearAttachments()
{
    this->attachments.Clear();
}

//------------------------------------------------------------------------------
void zGuiFormLayout::SetRect(const rectangle& r)
{
    if (this->shown)
    {
        this->ApplyLayout(r);
    }
    zGuiWidget::SetRect(r);
}

namespace
{
// the length a span must take to lie within [minLen, maxLen] (the minimum tested first, both
// strictly), or a negative value when it lies within already
float LimitedLength(float len, float minLen, float maxLen)
{
    if (minLen > len)
    {
        return minLen;
    }
    return len > maxLen ? maxLen : -1.0f;
}

// keeps the attached end of the span and moves the other one
void LimitFromEnd(float& lo, float& hi, float minLen, float maxLen, bool keepLo)
{
    const float len = LimitedLength(hi - lo, minLen, maxLen);
    if (len >= 0.0f)
    {
        if (keepLo)
        {
            hi = lo + len;
        }
        else
        {
            lo = hi - len;
        }
    }
}

// keeps the span's centre and moves both ends
void LimitAroundCentre(float& lo, float& hi, float minLen, float maxLen)
{
    const float len = LimitedLength(hi - lo, minLen, maxLen);
    if (len >= 0.0f)
    {
        const float c = (lo + hi) * 0.5f;
        lo = c - len * 0.5f;
        hi = c + len * 0.5f;
    }
}
}

void zGuiFormLayout::ApplySizeLimits(const zGuiWidget* widget, int edge, rectangle& r)
{
    const vector2& minSize = widget->GetMinSize();
    const vector2& maxSize = widget->GetMaxSize();
    switch (edge)
    {
        case Top: LimitFromEnd(r.lo.y, r.hi.y, minSize.y, maxSize.y, true); break;
        case Bottom: LimitFromEnd(r.lo.y, r.hi.y, minSize.y, maxSize.y, false); break;
        case Left: LimitFromEnd(r.lo.x, r.hi.x, minSize.x, maxSize.x, true); break;
        case Right: LimitFromEnd(r.lo.x, r.hi.x, minSize.x, maxSize.x, false); break;
        case HCenter: LimitAroundCentre(r.lo.x, r.hi.x, minSize.x, maxSize.x); break;
        case VCenter: LimitAroundCentre(r.lo.y, r.hi.y, minSize.y, maxSize.y); break;
        default: break;
    }
}

namespace
{
// a position rule's centring: the size stays, the centre moves to c
void Centre(float c, float& lo, float& hi)
{
    const float half = (hi - lo) * 0.5f;
    lo = c - half;
    hi = c + half;
}
}

void zGuiFormLayout::ApplyLayout(const rectangle& formRect)
{
    if (this->inLayout)
    {
        LogPrintf("zGuiFormLayout %s: a rule leads back into this form; the layout already running "
                  "is not started again\n",
                  this->GetName());
        return;
    }
    this->inLayout = true;
    const float W = formRect.hi.x - formRect.lo.x;
    const float H = formRect.hi.y - formRect.lo.y;

    // Each step works on a copy of the child's rectangle as it stands now. The array is read
    // by index: a child's SetRect may not add rules, but reading by index keeps that harmless.
    // pass 1: form and position rules
    for (int i = 0; i < this->attachments.Size(); i++)
    {
        const Attachment& a = this->attachments[i];
        if (Widget == a.type)
        {
            continue;
        }
        zGuiWidget* w = this->RuleWidget(i, a.widget);
        rectangle r = w->GetRect();
        if (Form == a.type)
        {
            switch (a.edge)
            {
                case Top: r.lo.y = a.offset; break;
                case Bottom: r.hi.y = H - a.offset; break;
                case Left: r.lo.x = a.offset; break;
                case Right: r.hi.x = W - a.offset; break;
                default: break;
            }
        }
        else
        {
            switch (a.edge)
            {
                case Top: r.lo.y = H * a.offset; break;
                case Bottom: r.hi.y = H * a.offset; break;
                case Left: r.lo.x = W * a.offset; break;
                case Right: r.hi.x = W * a.offset; break;
                case HCenter: Centre(W * a.offset, r.lo.x, r.hi.x); break;
                case VCenter: Centre(H * a.offset, r.lo.y, r.hi.y); break;
                default: break;
            }
        }
        ApplySizeLimits(w, a.edge, r);
        w->SetRect(r);
    }
    // pass 2: centring position rules again, with the sizes the first pass gave
    for (int i = 0; i < this->attachments.Size(); i++)
    {
        const Attachment& a = this->attachments[i];
        if (Pos != a.type)
        {
            continue;
        }
        zGuiWidget* w = this->RuleWidget(i, a.widget);
        rectangle r = w->GetRect();
        if (HCenter == a.edge || VCenter == a.edge)
        {
            if (HCenter == a.edge)
            {
                Centre(W * a.offset, r.lo.x, r.hi.x);
            }
            else
            {
                Centre(H * a.offset, r.lo.y, r.hi.y);
            }
            ApplySizeLimits(w, a.edge, r);
        }
        w->SetRect(r);
    }
    // pass 3: widget rules, against the other widget as earlier steps left it
    for (int i = 0; i < this->attachments.Size(); i++)
    {
        const Attachment& a = this->attachments[i];
        if (Widget != a.type)
        {
            continue;
        }
        zGuiWidget* w = this->RuleWidget(i, a.widget);
        const rectangle o = this->RuleWidget(i, a.other)->GetRect();
        rectangle r = w->GetRect();
        switch (a.edge)
        {
            case Top: r.lo.y = o.hi.y + a.offset; break;
            case Bottom: r.hi.y = o.lo.y - a.offset; break;
            case Left: r.lo.x = o.hi.x + a.offset; break;
            case Right: r.hi.x = o.lo.x - a.offset; break;
            default: break;
        }
        ApplySizeLimits(w, a.edge, r);
        w->SetRect(r);
    }
    this->inLayout = false;
}
