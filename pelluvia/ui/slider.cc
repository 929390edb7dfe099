#include "ui/slider.h"

#include <algorithm>
#include <cmath>

#include "kernel/zlog.h"
#include "ui/server.h"
#include "ui/window.h"

FOUNDATION_IMPLEMENT_CLASS(UI::Slider, "UI::Slider", UI::Control);

namespace UI
{
namespace
{
// a held step button steps once per this many seconds of GUI time
const double RepeatInterval = 0.3;
// the knob may stray this far beyond the track, so that it reaches both ends exactly
const float KnobMargin = 0.0005f;

float Clamp01(float v)
{
    return std::max(0.0f, std::min(1.0f, v));
}
}

//------------------------------------------------------------------------------
Slider::Slider() :
    stepSize(0.1f),
    pageSize(0.1f),
    value(0.0f),
    rangeSize(1.0f),
    knobDragged(false),
    fixedKnobSize(false),
    wheelEnabled(true),
    nextRepeatTime(0.0),
    horizontal(false),
    dragReference(0.0f, 0.0f),
    buttons(2),
    seenClicks{0, 0},
    steppedInPress{false, false},
    direction(0)
{
}

//------------------------------------------------------------------------------
//  A slider is only usable whole: every setter and frame reaches its track,
//  knob and both buttons, and the wheel its parent. Content without them
//  stops here, naming the resource and the node, not later on a null part.
//------------------------------------------------------------------------------
void Slider::OnCreate(Element* parentElement)
{
    Control::OnCreate(parentElement);
    zTransformNode* node = this->gfxNode.get();
    const zArray<TypedChild> children = this->GetTypedChildren();
    for (int i = 0; i < children.Size(); i++)
    {
        const zString& type = children[i].type;
        Element* element = children[i].element;
        if (type == "Button" && element->IsA(Button::RTTI))
        {
            if (!this->buttons[0].isvalid())
            {
                this->buttons[0] = static_cast<Button*>(element);
            }
            else if (!this->buttons[1].isvalid())
            {
                this->buttons[1] = static_cast<Button*>(element);
            }
        }
        else if (type == "Icon" && element->IsA(Icon::RTTI))
        {
            if (!this->knob.isvalid())
            {
                this->knob = static_cast<Icon*>(element);
                this->knob->SetNoRightButtonCancel(true);
            }
        }
        else if (type == "Label" && !this->range.isvalid())
        {
            this->range = element;
        }
    }
    const char* resource = this->window.isvalid() ? this->window->GetResourceName().Get() : "(no window)";
    if (!this->knob.isvalid() || !this->range.isvalid() || !this->buttons[1].isvalid() || !this->parent.isvalid())
    {
        LogPrintf("*** UI ERROR: resource '%s', node '%s': a slider needs a track (Label), a knob (Icon), two "
                  "step buttons (Button) and a parent element\n",
                  resource, node->GetFullName().Get());
    }
    z_assert2(this->knob.isvalid(), "Knob in Slider not found!");
    z_assert2(this->range.isvalid(), "Range in Slider not found!");
    if (!this->buttons[1].isvalid() || !this->parent.isvalid())
    {
        FatalError("UI::Slider: resource '%s', node '%s': %s!", resource, node->GetFullName().Get(),
                   this->parent.isvalid() ? "two step buttons are needed" : "a parent element is needed");
        return;
    }
    for (int i = 0; i < 2; i++)
    {
        this->seenClicks[i] = this->buttons[i]->GetNumClicks();
    }
    if (node->HasAttr("ysGuiHorizontal"))
    {
        this->SetHorizontal(node->GetBoolAttr("ysGuiHorizontal"));
    }
    if (node->HasAttr("ysGuiDirection"))
    {
        this->direction = (node->GetStringAttr("ysGuiDirection") == "Down") ? 0 : 1;
    }
    const rectangle& r = this->range->GetScreenSpaceRect();
    this->knob->SetDragRect(rectangle(vector2(r.lo.x - KnobMargin, r.lo.y - KnobMargin),
                                      vector2(r.hi.x + KnobMargin, r.hi.y + KnobMargin)));
    this->UpdateKnob();
}

//------------------------------------------------------------------------------
void Slider::OnDestroy()
{
    this->GiveUpFocusWithin();
    this->buttons[0] = nullptr;
    this->buttons[1] = nullptr;
    this->knob = nullptr;
    this->range = nullptr;
    Control::OnDestroy();
}

//------------------------------------------------------------------------------
void Slider::SetPartsEnabled(bool b, bool withSelf)
{
    if (withSelf)
    {
        this->SetEnabled(b);
    }
    this->range->SetEnabled(b);
    this->knob->SetEnabled(b);
    this->buttons[0]->SetEnabled(b);
    this->buttons[1]->SetEnabled(b);
}

//------------------------------------------------------------------------------
void Slider::SetRangeSize(float size)
{
    if (size == this->rangeSize)
    {
        return;
    }
    this->rangeSize = size;
    if (size <= this->pageSize)
    {
        this->SetPartsEnabled(false, true);
        this->rangeSize = this->pageSize;
        this->value = 0.0f;
    }
    else
    {
        this->SetPartsEnabled(true, true);
    }
    this->UpdateKnob();
}

//------------------------------------------------------------------------------
void Slider::SetPageSize(float size)
{
    if (size == this->pageSize)
    {
        return;
    }
    this->pageSize = size;
    if (size >= this->rangeSize)
    {
        // the slider itself stays as it is: its owner may still want the wheel
        this->SetPartsEnabled(false, false);
        this->rangeSize = this->pageSize;
        this->value = 0.0f;
    }
    else
    {
        this->SetPartsEnabled(true, true);
    }
    this->UpdateKnob();
}

//------------------------------------------------------------------------------
void Slider::SetValue(float v)
{
    if (v != this->value)
    {
        this->value = v;
        this->UpdateKnob();
    }
}

//------------------------------------------------------------------------------
void Slider::SetHorizontal(bool b)
{
    z_assert(this->knob.isvalid());
    this->horizontal = b;
    this->knob->SetDragAxes(b ? Icon::HorizontalOnly : Icon::VerticalOnly);
}

//------------------------------------------------------------------------------
bool Slider::IsTrackHorizontal()
{
    const rectangle& r = this->range->GetScreenSpaceRect();
    return r.height() < r.width();
}

//------------------------------------------------------------------------------
//  A lying slider may be built lying or as a standing one turned: the knob's
//  own axis that runs along the track is the one whose scale changes the
//  knob's length on the screen.
//------------------------------------------------------------------------------
void Slider::SizeKnob(bool horiz, float length)
{
    const vector3 scale = this->knob->GetScale();
    const rectangle before = this->knob->GetScreenSpaceRect();
    const float was = horiz ? before.width() : before.height();
    if (was <= 0.0f)
    {
        return;
    }
    vector3 alongX = scale;
    alongX.x *= length / was;
    this->knob->SetScale(alongX);
    const rectangle after = this->knob->GetScreenSpaceRect();
    const float now = horiz ? after.width() : after.height();
    if (std::fabs(now - length) > std::fabs(was - length) * 0.5f)
    {
        vector3 alongY = scale;
        alongY.y *= length / was;
        this->knob->SetScale(alongY);
    }
}

//------------------------------------------------------------------------------
void Slider::UpdateKnob()
{
    z_assert(this->range.isvalid());
    const rectangle r = this->range->GetScreenSpaceRect();
    const bool horiz = this->IsTrackHorizontal();
    if (this->rangeSize > 0.0f && this->pageSize > 0.0f)
    {
        const float f = Clamp01(this->pageSize / this->rangeSize);
        float p = Clamp01(this->value / this->rangeSize);
        if (p + f > 1.0f)
        {
            p = 1.0f - f;
            this->value = this->rangeSize * p;
        }
        if (p < 0.0f)
        {
            this->value = 0.0f;
        }
        if (!this->fixedKnobSize)
        {
            // the knob is sized along its track: across a lying one it would stand the
            // screen's height
            this->SizeKnob(horiz, (horiz ? r.width() : r.height()) * f);
        }
        this->UpdateKnobPosition();
    }
    else
    {
        if (!this->fixedKnobSize)
        {
            this->SizeKnob(horiz, horiz ? r.width() : r.height());
        }
        this->knob->SetScreenPosition(r.midpoint());
    }
}

//------------------------------------------------------------------------------
//------------------------------------------------------------------------------
//  A knob of fixed size travels the track less its own length: the value
//  range's ends put it flush with the track's ends, and a drag over that
//  travel (OnKnobDragged) changes the value by the whole range, so that the
//  knob stays where it was dropped.
//------------------------------------------------------------------------------
void Slider::UpdateKnobPosition()
{
    const rectangle r = this->range->GetScreenSpaceRect();
    const rectangle k = this->knob->GetScreenSpaceRect();
    const bool horiz = this->IsTrackHorizontal();
    const float rel = (this->rangeSize > 0.0f) ? Clamp01(this->value / this->rangeSize) : 0.0f;
    const float length = horiz ? r.width() : r.height();
    const float knobLength = horiz ? k.width() : k.height();
    const float a0 = horiz ? r.lo.x : r.lo.y;
    const float a1 = horiz ? r.hi.x : r.hi.y;
    const float travelled = this->ValueRange() > 0.0f ? Clamp01(this->value / this->ValueRange()) : 0.0f;
    const float travel = std::max(0.0f, length - knobLength);
    // from the start of the axis (left, top) or from its end (right, bottom)
    const bool fromStart = horiz ? (1 == this->direction) : (0 == this->direction);
    float c = 0.0f;
    if (fromStart)
    {
        c = this->fixedKnobSize ? a0 + knobLength * 0.5f + travel * travelled : a0 + length * rel + knobLength * 0.5f;
    }
    else
    {
        c = this->fixedKnobSize ? a1 - knobLength * 0.5f - travel * travelled : a1 - length * rel - knobLength * 0.5f;
    }
    if (c + knobLength * 0.5f > a1)
    {
        c = a1 - knobLength * 0.5f;
    }
    else if (c - knobLength * 0.5f < a0)
    {
        c = a0 + knobLength * 0.5f;
    }
    const vector2 centre = k.midpoint();
    this->knob->SetScreenPosition(horiz ? vector2(c, centre.y) : vector2(centre.x, c));
}

//------------------------------------------------------------------------------
//  Up is toward the top or right end: larger values with direction 1,
//  smaller ones with direction 0.
//------------------------------------------------------------------------------
void Slider::StepUp(float amount)
{
    this->Step(amount, 1 == this->direction);
}

//------------------------------------------------------------------------------
void Slider::StepDown(float amount)
{
    this->Step(amount, 0 == this->direction);
}

//------------------------------------------------------------------------------
void Slider::Step(float amount, bool increase)
{
    z_assert(amount >= 0.f);
    const float m = this->ValueRange();
    if (increase)
    {
        if (this->value < m)
        {
            this->value = std::min(this->value + amount, m);
        }
    }
    else if (this->value > 0.0f)
    {
        this->value = std::max(this->value - amount, 0.0f);
    }
    this->UpdateKnob();
    this->PutEvent("UI_SL_MOVED");
}

//------------------------------------------------------------------------------
bool Slider::OnMouseWheel(bool forward)
{
    if (!this->IsEnabled() || !this->wheelEnabled)
    {
        return false;
    }
    const vector2& mouse = Server::Instance()->GetMousePos();
    if (!this->Inside(mouse) && !(this->parent.isvalid() && this->parent->Inside(mouse)))
    {
        return false;
    }
    // forward always toward smaller values
    if (forward == (1 == this->direction))
    {
        this->StepDown(this->stepSize);
    }
    else
    {
        this->StepUp(this->stepSize);
    }
    return true;
}

//------------------------------------------------------------------------------
bool Slider::OnLeftButtonDown(const vector2& pos)
{
    if (!this->IsEnabled() || !this->range->Inside(pos) || this->knob->Inside(pos))
    {
        return false;
    }
    const vector2 kc = this->knob->GetScreenPosition();
    const bool up = this->IsTrackHorizontal() ? (kc.x <= pos.x) : (kc.y > pos.y);
    if (up)
    {
        this->StepUp(this->pageSize);
    }
    else
    {
        this->StepDown(this->pageSize);
    }
    return true;
}

//------------------------------------------------------------------------------
//  A step's event may close the window: held through the frame.
//------------------------------------------------------------------------------
void Slider::OnFrame()
{
    Control::OnFrame();
    if (!this->isValid || !this->IsVisible() || !this->IsEnabled())
    {
        return;
    }
    Ptr<Slider> keep(this);
    const double now = Server::Instance()->GetTime();
    if (!this->knob->IsDragging())
    {
        if (this->knobDragged)
        {
            this->knobDragged = false;
            this->dragReference.set(0.0f, 0.0f);
        }
        for (int i = 0; i < 2; i++)
        {
            Button* button = this->buttons[i];
            const bool clickUnanswered = this->TakeUnansweredClick(i);
            const bool held = button->IsPressed() && button->IsMouseOver();
            // the up button first: with both held, only it steps
            const bool heldStep = held && (now >= this->nextRepeatTime) &&
                                  ((0 == i) || !(this->buttons[0]->IsPressed() && this->buttons[0]->IsMouseOver()));
            if (clickUnanswered || heldStep)
            {
                if (0 == i)
                {
                    this->StepUp(this->stepSize);
                }
                else
                {
                    this->StepDown(this->stepSize);
                }
                this->nextRepeatTime = now + RepeatInterval;
            }
            this->steppedInPress[i] = button->IsPressed() && (this->steppedInPress[i] || heldStep);
        }
        return;
    }
    if (!this->knobDragged)
    {
        this->knobDragged = true;
        this->value = std::max(0.0f, std::min(this->value, this->ValueRange()));
        this->dragReference = this->knob->GetScreenPosition();
    }
    this->OnKnobDragged();
}

//------------------------------------------------------------------------------
//  A press and release that both fell between two frames (a quick click on a
//  slow machine) was never seen held: its click still steps once. A press
//  that was held into a frame stepped then, and its click adds nothing.
//------------------------------------------------------------------------------
bool Slider::TakeUnansweredClick(int i)
{
    const int clicks = this->buttons[i]->GetNumClicks();
    if (clicks == this->seenClicks[i])
    {
        return false;
    }
    this->seenClicks[i] = clicks;
    const bool unanswered = !this->steppedInPress[i];
    this->steppedInPress[i] = false;
    return unanswered;
}

//------------------------------------------------------------------------------
void Slider::OnKnobDragged()
{
    z_assert(this->knobDragged);
    const vector2 centre = this->knob->GetScreenPosition();
    const float d = this->horizontal ? centre.x - this->dragReference.x : centre.y - this->dragReference.y;
    const rectangle r = this->range->GetScreenSpaceRect();
    const rectangle k = this->knob->GetScreenSpaceRect();
    const float length = this->horizontal ? r.width() : r.height();
    const float knobLength = this->horizontal ? k.width() : k.height();
    float amount = 0.0f;
    if (this->fixedKnobSize)
    {
        amount = (length - knobLength) > 0.0f
                     ? this->ValueRange() * std::fabs(d) / (length - knobLength)
                     : 0.0f;
    }
    else
    {
        amount = length > 0.0f ? std::fabs(d) / length * this->rangeSize : 0.0f;
    }
    if (0.0f != amount)
    {
        const bool positiveAdds = (!this->horizontal && 0 == this->direction) || (this->horizontal && 1 == this->direction);
        this->value += ((d > 0.0f) == positiveAdds) ? amount : -amount;
        // the drag rectangle lets the knob a hair past the track's ends: the value stays in its
        // range, so that a knob dropped at an end gives that end (a volume of 0, not below)
        this->value = std::max(0.0f, std::min(this->value, this->ValueRange()));
        this->dragReference = centre;
    }
    this->PutEvent("UI_SL_MOVED");
}
}
