/*
 * Implements a scroll bar built from five buttons: two arrows, a knob and the two areas between
 * knob and arrows. OnShow creates and attaches them, and OnHide releases them. Arrows, areas and
 * knob drags reach OnEvent, change visibleRangeStart and end in Update, which turns the range
 * values into attachment offsets, posts SliderChanged and lays the children out again. The range
 * setters just mark the slider dirty, and OnFrame applies them later. Layout, drags and events
 * rely on the children that exist between OnShow and OnHide.
 */
#include "gui/zguislider2.h"

#include <algorithm>

#include "gui/zguichildref.h"
#include "gui/zguiserver.h"
#include "gui/zguiskin.h"
#include "gui/zguitextlabel.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"

z_implement_class(zguislider2, zGuiSlider2, "zguiformlayout", nullptr)

zGuiSlider2::zGuiSlider2() :
    rangeSize(10.0f),
    visibleRangeStart(0.0f),
    visibleRangeSize(1.0f),
    increment(1.0f),
    dirty(true),
    arrowSize(0.0f, 0.0f),
    knobStartRule(0),
    knobEndRule(0),
    negAreaEndRule(0),
    posAreaStartRule(0),
    dragging(false),
    horizontal(false),
    dragStartMousePos(0.0f, 0.0f),
    dragStartValue(0.0f)
{
}

zGuiSlider2::~zGuiSlider2()
{
}

//------------------------------------------------------------------------------
void zGuiSlider2::SetRangeSize(float s)
{
    // An unchanged value leaves the flag alone, so setting the same range every frame causes no
    // new layout and no SliderChanged event.
    if (s != this->rangeSize)
    {
        this->rangeSize = s;
        this->dirty = true;
    }
}

void zGuiSlider2::SetVisibleRangeStart(float s)
{
    if (s != this->visibleRangeStart)
    {
        this->visibleRangeStart = s;
        this->dirty = true;
    }
}

void zGuiSlider2::SetVisibleRangeSize(float s)
{
    if (s != this->visibleRangeSize)
    {
        this->visibleRangeSize = s;
        this->dirty = true;
    }
}

//------------------------------------------------------------------------------
zGuiButton* zGuiSlider2::NewButton(const char* name, const char* normal, const char* pressed, const char* highlight,
                                   const vector2& minSize, const vector2& maxSize)
{
    // The button is created by name relative to the current directory, which is why OnShow pushes
    // this widget before the first call.
    zGuiButton* btn = static_cast<zGuiButton*>(zKernelServer::Instance()->NewNoFail("zguibutton", name));
    z_assert(btn);
    btn->SetDefaultBrush(normal);
    btn->SetPressedBrush(pressed);
    btn->SetHighlightBrush(highlight);
    btn->SetMinSize(minSize);
    btn->SetMaxSize(maxSize);
    return btn;
}

// Builds the children in dependency order: the arrow size first, since the other sizes derive from
// it, then the arrows, since the areas attach to them, then knob and areas.
void zGuiSlider2::OnShow()
{
    zGuiServer* gui = zGuiServer::Instance();
    const bool h = this->horizontal;
    this->SetDefaultBrush(h ? "sliderhori_bg" : "slidervert_bg");
    zGuiFormLayout::OnShow();
    zKernelServer* ks = zKernelServer::Instance();
    ks->PushCwd(this);

    this->arrowSize = gui->ComputeScreenSpaceBrushSize(h ? "arrowleft_n" : "arrowup_n");
    const vector2& a = this->arrowSize;
    if (h)
    {
        // The smallest slider still holds both arrows. With arrows of 0.02 by 0.03 a horizontal
        // slider gets a minimum of 0.04 by 0.03 and a maximum of 1.0 by 0.03, so its thickness is
        // fixed and its length is free.
        this->SetMinSize(vector2(2.0f * a.x, a.y));
        this->SetMaxSize(vector2(1.0f, a.y));
    }
    else
    {
        this->SetMinSize(vector2(a.x, 2.0f * a.y));
        this->SetMaxSize(vector2(a.x, 1.0f));
    }
    // the knob and the areas stretch along the track and keep the arrows' thickness across it
    const vector2 trackMin = h ? vector2(0.0f, a.y) : vector2(a.x, 0.0f);
    const vector2 trackMax = h ? vector2(1.0f, a.y) : vector2(a.x, 1.0f);

    zGuiButton* neg = h ? NewButton("NegButton", "arrowleft_n", "arrowleft_p", "arrowleft_h", a, a)
                        : NewButton("NegButton", "arrowup_n", "arrowup_p", "arrowup_h", a, a);
    this->AttachForm(neg, Top, 0.0f);
    this->AttachForm(neg, Left, 0.0f);
    neg->OnShow();
    this->refNegButton.set(neg);

    zGuiButton* pos = h ? NewButton("PosButton", "arrowright_n", "arrowright_p", "arrowright_h", a, a)
                        : NewButton("PosButton", "arrowdown_n", "arrowdown_p", "arrowdown_h", a, a);
    this->AttachForm(pos, h ? Top : Bottom, 0.0f);
    this->AttachForm(pos, h ? Right : Left, 0.0f);
    pos->OnShow();
    this->refPosButton.set(pos);

    zGuiButton* knob =
        h ? NewButton("Knob", "sliderknobhori_n", "sliderknobhori_p", "sliderknobhori_h", trackMin, trackMax)
          : NewButton("Knob", "sliderknobvert_n", "sliderknobvert_p", "sliderknobvert_h", trackMin, trackMax);
    // The offsets of 0 are placeholders. The returned rule indices are kept so that
    // UpdateKnobPosition can move both ends of the knob without attaching it again.
    this->knobStartRule = this->AttachPos(knob, h ? Left : Top, 0.0f);
    this->knobEndRule = this->AttachPos(knob, h ? Right : Bottom, 0.0f);
    this->AttachForm(knob, h ? Top : Left, 0.0f);
    this->AttachForm(knob, h ? Bottom : Right, 0.0f);
    knob->OnShow();
    this->refKnob.set(knob);

    // The areas get no brushes of their own, so the slider background drawn in Render is what
    // fills the track; they are there to catch clicks beside the knob.
    zGuiButton* negArea = NewButton("NegArea", nullptr, nullptr, nullptr, trackMin, trackMax);
    this->AttachWidget(negArea, h ? Left : Top, neg, 0.0f);
    // This end follows the start of the knob, while the other end stays fixed to the arrow.
    this->negAreaEndRule = this->AttachPos(negArea, h ? Right : Bottom, 0.0f);
    this->AttachForm(negArea, h ? Top : Left, 0.0f);
    this->AttachForm(negArea, h ? Bottom : Right, 0.0f);
    negArea->OnShow();
    this->refNegArea.set(negArea);

    zGuiButton* posArea = NewButton("PosArea", nullptr, nullptr, nullptr, trackMin, trackMax);
    this->posAreaStartRule = this->AttachPos(posArea, h ? Left : Top, 0.0f);
    this->AttachWidget(posArea, h ? Right : Bottom, pos, 0.0f);
    this->AttachForm(posArea, h ? Top : Left, 0.0f);
    this->AttachForm(posArea, h ? Bottom : Right, 0.0f);
    posArea->OnShow();
    this->refPosArea.set(posArea);

    ks->PopCwd();
    this->ApplyLayout(this->rect);
    // Registered last, because OnEvent calls get() on the child references and that needs all five
    // children in place.
    gui->RegisterEventListener(this);
}

void zGuiSlider2::OnHide()
{
    // Unregistered first, for the same reason: no event may arrive once the children start to go.
    zGuiServer::Instance()->UnregisterEventListener(this);
    // The rules refer to the child widgets and must go before them. The stored rule indices are
    // void from here until OnShow fetches new ones.
    this->ClearAttachments();
    zGuiReleaseChild(this->refNegButton);
    zGuiReleaseChild(this->refPosButton);
    zGuiReleaseChild(this->refKnob);
    zGuiReleaseChild(this->refNegArea);
    zGuiReleaseChild(this->refPosArea);
    // a drag cannot outlive its knob
    this->dragging = false;
    zGuiFormLayout::OnHide();
}

//------------------------------------------------------------------------------
void zGuiSlider2::UpdateKnobPosition(const rectangle& r, bool notify)
{
    z_assert(this->shown);
    // These defaults stand when the range is zero or negative: the knob fills the whole track, and
    // no division by the range takes place.
    float size = 1.0f;
    float start = 0.0f;
    if (this->rangeSize > 0.0f)
    {
        // Both values become fractions of the range. A range of 10 with 2 visible from 4 gives a
        // size of 0.2 and a start of 0.4.
        size = std::clamp(this->visibleRangeSize / this->rangeSize, 0.0f, 1.0f);
        start = std::clamp(this->visibleRangeStart / this->rangeSize, 0.0f, 1.0f);
        // The visible part would run past the end, so it is pushed back and the stored value is
        // corrected too. With a range of 10, 2 visible and a start of 9, 0.9 + 0.2 exceeds 1, so
        // start becomes 0.8 and visibleRangeStart 8.
        if (start + size > 1.0f)
        {
            start = 1.0f - size;
            this->visibleRangeStart = this->rangeSize * (1.0f - size);
        }
        // start was clamped at 0 already; a negative value goes to the start of the range
        if (this->visibleRangeStart < 0.0f)
        {
            this->visibleRangeStart = 0.0f;
        }
    }
    const float length = this->horizontal ? r.hi.x - r.lo.x : r.hi.y - r.lo.y;
    const float arrow = this->horizontal ? this->arrowSize.x : this->arrowSize.y;
    // a slider without extent has no track to speak of: keep the knob at the start
    const float border = length > 0.0f ? arrow / length : 0.0f;
    // Offsets are fractions of the whole slider, so the arrows have to be taken out. A length of
    // 0.5 with arrows of 0.05 gives a border of 0.1 and a track of 0.8; a start of 0.4 and a size
    // of 0.2 then put the knob from 0.42 to 0.58.
    const float track = 1.0f - 2.0f * border;
    const float knobStart = border + track * start;
    const float knobEnd = border + track * (start + size);
    // Each knob edge shares its offset with the neighbouring area, so the areas meet the knob
    // without gap or overlap.
    this->GetAttachment(this->knobStartRule).offset = knobStart;
    this->GetAttachment(this->negAreaEndRule).offset = knobStart;
    this->GetAttachment(this->knobEndRule).offset = knobEnd;
    this->GetAttachment(this->posAreaStartRule).offset = knobEnd;
    if (notify)
    {
        this->PutEvent(zGuiEvent::SliderChanged);
    }
}

// The offsets must be set before ApplyLayout, which places the children from them.
void zGuiSlider2::Update()
{
    this->UpdateKnobPosition(this->rect, true);
    this->ApplyLayout(this->rect);
}

// Expects a distance, not a signed step; the direction lies in the choice of method. Stops at the
// start of the range.
void zGuiSlider2::ScrollBack(float amount)
{
    z_assert(amount >= 0.0f);
    this->visibleRangeStart = std::max(this->visibleRangeStart - amount, 0.0f);
    this->Update();
}

void zGuiSlider2::ScrollForward(float amount)
{
    z_assert(amount >= 0.0f);
    this->visibleRangeStart += amount;
    // Stops where the visible part touches the end: a range of 10, 3 visible and a start of 6
    // moved by 2 gives 7, not 8. If more is visible than the range holds, the result is negative,
    // and for a range above zero UpdateKnobPosition sets it to 0.
    if (this->visibleRangeStart + this->visibleRangeSize >= this->rangeSize)
    {
        this->visibleRangeStart = this->rangeSize - this->visibleRangeSize;
    }
    this->Update();
}

//------------------------------------------------------------------------------
void zGuiSlider2::BeginDrag()
{
    // Mouse position and value are stored together. UpdateDrag measures from this pair on every
    // move, so rounding does not add up, and CancelDrag can return to the old value.
    this->dragging = true;
    this->dragStartMousePos = zGuiServer::Instance()->GetMousePos();
    this->dragStartValue = this->visibleRangeStart;
}

void zGuiSlider2::UpdateDrag(const vector2& mousePos)
{
    z_assert(this->dragging);
    const rectangle& r = this->rect;
    float track, delta;
    if (this->horizontal)
    {
        track = (r.hi.x - r.lo.x) - 2.0f * this->arrowSize.x;
        delta = mousePos.x - this->dragStartMousePos.x;
    }
    else
    {
        // The knob travels between the arrows, so mouse movement is scaled by the length without
        // them.
        track = (r.hi.y - r.lo.y) - 2.0f * this->arrowSize.y;
        delta = mousePos.y - this->dragStartMousePos.y;
    }
    track = std::clamp(track, 0.0f, 1.0f);
    // With no track left the division below would be by zero; the value then stays as it is.
    if (track <= 0.0f)
    {
        return;
    }
    // A mouse movement of 0.1 on a track of 0.4 is a quarter of the range: with a range of 10 and
    // a drag begun at 2 the new value is 4.5.
    float v = (delta / track) * this->rangeSize + this->dragStartValue;
    if (v < 0.0f)
    {
        v = 0.0f;
    }
    if (v > this->rangeSize - this->visibleRangeSize)
    {
        v = this->rangeSize - this->visibleRangeSize;
    }
    this->visibleRangeStart = v;
    this->Update();
}

// Keeps the value the last move produced, whereas CancelDrag restores the one from before the drag
// and announces it through Update.
void zGuiSlider2::EndDrag()
{
    z_assert(this->dragging);
    this->dragging = false;
}

void zGuiSlider2::CancelDrag()
{
    z_assert(this->dragging);
    this->dragging = false;
    this->visibleRangeStart = this->dragStartValue;
    this->Update();
}

//------------------------------------------------------------------------------
bool zGuiSlider2::OnMouseMoved(const vector2& mousePos)
{
    if (this->shown && this->dragging)
    {
        this->UpdateDrag(mousePos);
    }
    // The layout sees the movement during a drag as well.
    return zGuiFormLayout::OnMouseMoved(mousePos);
}

void zGuiSlider2::OnFrame()
{
    // a new widget carries the shown flag before its first OnShow: the knob tells
    if (this->shown && this->dirty && this->refKnob.isvalid())
    {
        // Cleared before Update, so a range setter called while Update runs marks the slider again
        // for the next frame.
        this->dirty = false;
        this->Update();
    }
    zGuiFormLayout::OnFrame();
}

void zGuiSlider2::SetRect(const rectangle& r)
{
    if (this->shown && this->refKnob.isvalid())
    {
        // Works on the new rectangle, as this->rect still holds the old one, and must come before
        // the base class lays out the children. A mere resize sends no SliderChanged.
        this->UpdateKnobPosition(r, false);
    }
    zGuiFormLayout::SetRect(r);
}

bool zGuiSlider2::Render()
{
    if (!this->shown)
    {
        return false;
    }
    rectangle screen = this->GetScreenSpaceRect();
    // The background goes first so that the children are drawn over it.
    zGuiServer::Instance()->DrawBrush(screen, this->defaultBrush);
    return zGuiFormLayout::Render();
}

// Areas react to the press and page by the visible size, arrows react to the release and move by
// the increment. The base class handles the event first.
void zGuiSlider2::OnEvent(const zGuiEvent& event)
{
    zGuiFormLayout::OnEvent(event);
    const zGuiWidget* w = event.GetWidget();
    const int type = event.GetType();
    // the references are compared through get(): a child gone while the slider listens is fatal
    if (w == this->refKnob.get())
    {
        if (zGuiEvent::ButtonDown == type)
        {
            this->BeginDrag();
        }
    }
    else if (w == this->refNegArea.get())
    {
        if (zGuiEvent::ButtonDown == type)
        {
            this->ScrollBack(this->visibleRangeSize);
        }
    }
    else if (w == this->refPosArea.get())
    {
        if (zGuiEvent::ButtonDown == type)
        {
            this->ScrollForward(this->visibleRangeSize);
        }
    }
    else if (w == this->refPosButton.get())
    {
        if (zGuiEvent::ButtonUp == type)
        {
            this->ScrollForward(this->increment);
        }
    }
    else if (w == this->refNegButton.get())
    {
        if (zGuiEvent::ButtonUp == type)
        {
            this->ScrollBack(this->increment);
        }
    }
    // The sending widget does not matter here: a release ends the drag even when the mouse has
    // left the knob, and the right button cancels it.
    if (this->dragging)
    {
        if (zGuiEvent::ButtonUp == type)
        {
            this->EndDrag();
        }
        else if (zGuiEvent::RButtonDown == type)
        {
            this->CancelDrag();
        }
    }
}

//------------------------------------------------------------------------------
zGuiTextLabel* zGuiSlider2::NewRowLabel(const char* name, const char* text, int align, const char* font) const
{
    zGuiTextLabel* label =
        static_cast<zGuiTextLabel*>(zKernelServer::Instance()->NewNoFail("zguitextlabel", name));
    // Unlike NewButton this reports failure to the caller, who has to check for null.
    if (!label)
    {
        return nullptr;
    }
    label->SetText(text);
    label->SetFont(font);
    label->SetAlignment(align);
    label->SetColor(zGuiServer::Instance()->GetSkin()->GetLabelTextColor());
    // Takes its height limits from the slider so that label and slider fit in one row, and leaves
    // the width free. The slider's own sizes must be set before, which OnShow does.
    label->SetMinSize(vector2(0.0f, this->GetMinSize().y));
    label->SetMaxSize(vector2(1.0f, this->GetMaxSize().y));
    return label;
}
