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

void zGuiFormLayout::ApplySizeLimits(const zGuiWidget* widget, int edge, rectangle& r)
{
    const vector2& minSize = widget->GetMinSize();
    const vector2& maxSize = widget->GetMaxSize();
    const float w = r.hi.x - r.lo.x;
    const float h = r.hi.y - r.lo.y;
    switch (edge)
    {
        case Top:
            if (minSize.y > h)
            {
                r.hi.y = r.lo.y + minSize.y;
            }
            else if (h > maxSize.y)
            {
                r.hi.y = r.lo.y + maxSize.y;
            }
            break;
        case Bottom:
            if (minSize.y > h)
            {
                r.lo.y = r.hi.y - minSize.y;
            }
            else if (h > maxSize.y)
            {
                r.lo.y = r.hi.y - maxSize.y;
            }
            break;
        case Left:
            if (minSize.x > w)
            {
                r.hi.x = r.lo.x + minSize.x;
            }
            else if (w > maxSize.x)
            {
                r.hi.x = r.lo.x + maxSize.x;
            }
            break;
        case Right:
            if (minSize.x > w)
            {
                r.lo.x = r.hi.x - minSize.x;
            }
            else if (w > maxSize.x)
            {
                r.lo.x = r.hi.x - maxSize.x;
            }
            break;
        case HCenter:
        {
            const float c = (r.lo.x + r.hi.x) * 0.5f;
            if (minSize.x > w)
            {
                r.lo.x = c - minSize.x * 0.5f;
                r.hi.x = c + minSize.x * 0.5f;
            }
            else if (w > maxSize.x)
            {
                r.lo.x = c - maxSize.x * 0.5f;
                r.hi.x = c + maxSize.x * 0.5f;
            }
            break;
        }
        case VCenter:
        {
            const float c = (r.lo.y + r.hi.y) * 0.5f;
            if (minSize.y > h)
            {
                r.lo.y = c - minSize.y * 0.5f;
                r.hi.y = c + minSize.y * 0.5f;
            }
            else if (h > maxSize.y)
            {
                r.lo.y = c - maxSize.y * 0.5f;
                r.hi.y = c + maxSize.y * 0.5f;
            }
            break;
        }
        default:
            break;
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
