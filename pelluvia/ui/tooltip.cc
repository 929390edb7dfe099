/*
 * Runs the tooltip's life frame by frame. SetText only fits the label and marks the background as
 * out of date; OnFrame does the rest while the tooltip is visible, first resizing the background,
 * then advancing the fade, then placing everything at the mouse. Two flags carry the fade:
 * fadePending waits for the first visible frame to start the clock, fading lasts until the full
 * alphas are reached, and Hide sets both again. OnCreate must run first, as it records the alphas
 * and the label scale that later steps multiply. Label and background are both optional and are
 * checked before use.
 */
#include "ui/tooltip.h"

#include <algorithm>

#include "kernel/zassert.h"
#include "kernel/ztimeserver.h"
#include "ui/server.h"

FOUNDATION_IMPLEMENT_CLASS(UI::Tooltip, "UI::Tooltip", UI::Element);

namespace UI
{
namespace
{
// Indices into fullAlpha; the constructor appends two entries, so both are valid even when a part
// is missing.
const int BackgroundAlpha = 0;
const int TextAlpha = 1;
// the background reaches this far beyond the text on the left and on the right
const float BackgroundPadding = 0.005f;
}

//------------------------------------------------------------------------------
Tooltip::Tooltip() :
    shown(false),
    fadePending(true),
    fading(true),
    autoSize(true),
    showBackground(true),
    autoBackground(true),
    backgroundDirty(true),
    fadeStartTime(0.0),
    mouseOffset(0.0f, 0.0f),
    labelScale(0.0f, 0.0f, 0.0f)
{
    this->visible = false;
    this->fullAlpha.Append(1.0f);
    this->fullAlpha.Append(1.0f);
}

//------------------------------------------------------------------------------
//  The full alphas are kept by part, not by the order of the resource's
//  children, so a resource that lists the text first fades the same.
//------------------------------------------------------------------------------
void Tooltip::OnCreate(Element* parentElement)
{
    Element::OnCreate(parentElement);
    Element* label = this->FindChildElementOfType("TextLabel");
    if (label && label->IsA(TextLabel::RTTI))
    {
        this->textLabel = static_cast<TextLabel*>(label);
        // Read from the text renderer, the same place GetTextAlpha reads, so that the two can be
        // compared to tell whether a fade is complete.
        this->fullAlpha[TextAlpha] = this->textLabel->GetTextRenderer()->GetColor().w;
        // The scale from the resource, from which SetText starts each fit.
        this->labelScale = this->textLabel->GetScale();
    }
    Element* back = this->FindChildElementOfType("TiledLabel");
    if (back && back->IsA(TiledLabel::RTTI))
    {
        this->background = static_cast<TiledLabel*>(back);
        this->fullAlpha[BackgroundAlpha] = this->background->GetColor().w;
        this->background->SetVisible(false);
    }
    this->showBackground = this->gfxNode->GetBoolAttr("ysGuiShowBackground");
    Server::Instance()->SetToolTipElement(this);
}

//------------------------------------------------------------------------------
void Tooltip::OnDestroy()
{
    this->GiveUpFocusWithin();
    // The server may already be gone, and another tooltip may have registered since; only this
    // one's own registration is taken back.
    if (Server::HasInstance() && Server::Instance()->GetToolTipElement() == this)
    {
        Server::Instance()->SetToolTipElement(0);
    }
    this->textLabel = nullptr;
    this->background = nullptr;
    Element::OnDestroy();
}

//------------------------------------------------------------------------------
const zString& Tooltip::GetText() const
{
    // Static, so that the returned reference stays valid when there is no label.
    static const zString none;
    return this->textLabel.isvalid() ? this->textLabel->GetText() : none;
}

//------------------------------------------------------------------------------
void Tooltip::SetText(const zString& text)
{
    // Setting the same text again costs no new fit and no background resize.
    if (!this->textLabel.isvalid() || text == this->textLabel->GetText())
    {
        return;
    }
    this->textLabel->SetText(text);
    if (this->autoSize)
    {
        // Back to the resource's scale first, so that neither the last text's fit nor its one
        // percent margin carries over into this one.
        this->textLabel->SetScale(this->labelScale);
        this->textLabel->FitToText();
        const vector3 s = this->textLabel->GetScale();
        this->textLabel->SetScale(vector3(s.x * 1.01f, s.y * 1.01f, s.z * 1.01f));
        // Only marked here: the next visible frame resizes once, however many texts were set in
        // between.
        this->backgroundDirty = true;
    }
}

//------------------------------------------------------------------------------
float Tooltip::GetTextAlpha() const
{
    return this->textLabel.isvalid() ? this->textLabel->GetTextRenderer()->GetColor().w : 1.0f;
}

//------------------------------------------------------------------------------
float Tooltip::FullTextAlpha() const
{
    return this->fullAlpha[TextAlpha];
}

//------------------------------------------------------------------------------
void Tooltip::SetLabelAlpha(float a)
{
    if (this->textLabel.isvalid())
    {
        vector4 c = this->textLabel->GetTextRenderer()->GetColor();
        // Only the alpha changes; the label keeps its red, green and blue.
        c.w = a;
        this->textLabel->SetColor(c);
    }
}

//------------------------------------------------------------------------------
void Tooltip::SetBackgroundAlpha(float a)
{
    if (this->background.isvalid())
    {
        vector4 c = this->background->GetColor();
        c.w = a;
        this->background->SetColor(c);
    }
}

//------------------------------------------------------------------------------
void Tooltip::SetAlphas(float f)
{
    // With a full text alpha of 0.8, f = 0.5 gives 0.4; the stored full values stay untouched, so
    // f = 1 brings back exactly what the resource gave.
    this->SetLabelAlpha(f * this->fullAlpha[TextAlpha]);
    this->SetBackgroundAlpha(f * this->fullAlpha[BackgroundAlpha]);
}

//------------------------------------------------------------------------------
void Tooltip::Hide()
{
    // Made transparent now so that the next show does not flash at full alpha before its fade
    // begins.
    if (Server::Instance()->IsToolTipFading())
    {
        this->SetAlphas(0.0f);
    }
    this->shown = false;
    this->SetVisible(false);
    // Both flags are needed: fading leads OnFrame into UpdateFade, and fadePending makes that
    // restart the clock.
    this->fading = true;
    this->fadePending = true;
}

//------------------------------------------------------------------------------
void Tooltip::OnFrame()
{
    if (this->IsVisible())
    {
        if (this->showBackground && this->backgroundDirty && this->autoBackground)
        {
            this->UpdateBackground();
        }
        if (this->fading && Server::Instance()->IsToolTipFading())
        {
            this->UpdateFade();
            this->UpdatePosition();
            Element::OnFrame();
            return;
        }
        // Reached when the server's fading was switched off while the alphas were still low, for
        // instance in the middle of a fade.
        if (this->GetTextAlpha() < this->FullTextAlpha())
        {
            this->SetAlphas(1.0f);
        }
        this->UpdatePosition();
    }
    Element::OnFrame();
}

//------------------------------------------------------------------------------
void Tooltip::UpdatePosition()
{
    const vector2& mouse = Server::Instance()->GetMousePos();
    // The text's size decides what fits on the screen, the tooltip's own size only when there is
    // no label.
    Element* box = this->textLabel.isvalid() ? static_cast<Element*>(this->textLabel.get()) : this;
    const rectangle& r = box->GetScreenSpaceRect();
    const float w = r.width();
    const float h = r.height();
    vector2 pos = mouse + this->mouseOffset;
    // Positions are centres on a screen from 0 to 1. When a side would stick out, the offset is
    // dropped and the box is set against the mouse: at mouse x 0.95 with no offset and width 0.2
    // the right side would be at 1.05, so the centre becomes 0.85 and the right side ends at the
    // mouse.
    if (pos.x - w / 2.0f < 0.0f)
    {
        pos.x = mouse.x + w / 2.0f;
    }
    else if (pos.x + w / 2.0f > 1.0f)
    {
        pos.x = mouse.x - w / 2.0f;
    }
    if (pos.y - h / 2.0f < 0.0f)
    {
        pos.y = mouse.y + h / 2.0f;
    }
    else if (pos.y + h / 2.0f > 1.0f)
    {
        pos.y = mouse.y - h / 2.0f;
    }
    this->SetScreenPosition(pos);
}

//------------------------------------------------------------------------------
void Tooltip::UpdateBackground()
{
    if (this->background.isvalid() && this->textLabel.isvalid())
    {
        const rectangle& t = this->textLabel->GetScreenSpaceRect();
        // Widened only sideways: text from 0.4 to 0.6 asks for a background from 0.395 to 0.605,
        // at the text's own height.
        this->background->Resize(rectangle(vector2(t.lo.x - BackgroundPadding, t.lo.y),
                                           vector2(t.hi.x + BackgroundPadding, t.hi.y)));
    }
    this->backgroundDirty = false;
}

//------------------------------------------------------------------------------
void Tooltip::UpdateFade()
{
    Server* server = Server::Instance();
    const double now = zTimeServer::Instance()->GetTime();
    const double d = server->GetToolTipFadeTime();
    // The clock starts on the first visible frame, not when the text was set; that frame is drawn
    // fully transparent.
    if (this->fadePending)
    {
        if (server->IsToolTipFading() && d > 0.0)
        {
            this->fadeStartTime = now;
            this->SetAlphas(0.0f);
            this->fadePending = false;
            return;
        }
    }
    if (!this->fading || this->GetTextAlpha() >= this->FullTextAlpha())
    {
        return;
    }
    // A fade time of 0.01 or less skips to the end, which also keeps zero out of the division.
    // Started at 10.0 with a fade time of 0.5, time 10.2 gives f = 0.4, and 10.5 ends the fade.
    if (d > 0.01 && this->fadeStartTime + d > now)
    {
        const float f = static_cast<float>(std::clamp((now - this->fadeStartTime) / d, 0.0, 1.0));
        this->SetAlphas(f);
        return;
    }
    // The last step before the end is usually short of 1, so the full alphas are set explicitly.
    this->fading = false;
    if (this->GetTextAlpha() < this->FullTextAlpha())
    {
        this->SetAlphas(1.0f);
    }
}

//------------------------------------------------------------------------------
void Tooltip::OnRender()
{
    const bool isVisible = this->IsVisible();
    // Set on invisible frames too, since this is what switches the node off after Hide.
    this->gfxNode->SetActive(isVisible);
    if (isVisible && this->showBackground && this->background.isvalid())
    {
        // hidden at creation so that it only ever shows together with the tooltip
        this->background->SetVisible(true);
        this->background->OnRender();
    }
}

//------------------------------------------------------------------------------
void Tooltip::CopyValuesTo(Element* target)
{
    Element::CopyValuesTo(target);
    z_assert(target->IsA(UI::Tooltip::RTTI));
    Tooltip* t = static_cast<Tooltip*>(target);
    // The label scale and the full alphas are not copied: the target's OnCreate reads them from
    // its own children.
    t->autoSize = this->autoSize;
    t->autoBackground = this->autoBackground;
    t->mouseOffset = this->mouseOffset;
    t->showBackground = this->showBackground;
    // Fits the target's background to its own label at once, without waiting for a visible frame.
    t->UpdateBackground();
}
}
