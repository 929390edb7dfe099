/*
 * Scrolls one line of text from the widget's right edge leftwards until it has left the screen,
 * once per Restart. The position is computed from the time since startTime, so it does not depend
 * on the frame rate. SetText marks the width stale and the next draw measures it again. A new
 * widget starts out finished, so it draws nothing until Restart is called.
 */
#include "gui/zguitickerwidget.h"

#include "gfx2/zgfxserver2.h"
#include "gui/zguiserver.h"
#include "kernel/zassert.h"
#include "kernel/zmodule.h"

void zguitickerwidget_initcmds(zClass* cl);
z_implement_class(zguitickerwidget, zGuiTickerWidget, "zguitextlabel", zguitickerwidget_initcmds)

//------------------------------------------------------------------------------
zGuiTickerWidget::zGuiTickerWidget() :
    scrollSpeed(3.0f),
    refTimeServer("/sys/servers/time"),
    startTime(0.0),
    extentDirty(true),
    finished(true),
    textExtent(0.0f, 0.0f),
    fontRefTaken(false)
{
}

zGuiTickerWidget::~zGuiTickerWidget()
{
    // Gives back the reference RenderTickerText took; fontRefTaken stays false if nothing was ever
    // drawn.
    if (this->fontRefTaken && this->refFont.isvalid())
    {
        this->refFont->Release();
    }
}

void zGuiTickerWidget::SetScrollSpeed(float speed)
{
    z_assert(speed > 0.0f);
    this->scrollSpeed = speed;
}

void zGuiTickerWidget::Restart()
{
    this->finished = false;
    this->startTime = this->refTimeServer->GetTime();
}

void zGuiTickerWidget::SetText(const char* text)
{
    this->extentDirty = true;
    zGuiTextLabel::SetText(text);
}

//------------------------------------------------------------------------------
bool zGuiTickerWidget::Render()
{
    if (!this->shown)
    {
        return false;
    }
    this->RenderTickerText();
    return true;
}

void zGuiTickerWidget::RenderTickerText()
{
    const char* str = this->GetText();
    if (!*str || this->finished)
    {
        return;
    }
    if (!this->refFont.isvalid())
    {
        this->ValidateFont();
        this->refFont->AddRef();
        this->fontRefTaken = true;
    }
    zGfxServer2* gfx = zGfxServer2::Instance();
    gfx->SetFont(this->refFont.get());

    const rectangle r = this->GetScreenSpaceRect();
    if (this->extentDirty)
    {
        this->textExtent = gfx->GetTextExtent(str);
        this->extentDirty = false;
    }
    const float elapsed = float(this->refTimeServer->GetTime() - this->startTime);
    // If the clock has not moved since Restart, this frame is skipped without ending the run.
    if (elapsed <= 0.0f || this->scrollSpeed <= 0.0f)
    {
        return;
    }
    // With a right edge of 1.0, speed 0.25 and 2 time units elapsed, left is 0.5; a text 0.3 wide
    // finishes once 5.2 units have passed.
    const float left = r.hi.x - this->scrollSpeed * elapsed;
    if (left + this->textExtent.x < 0.0f)
    {
        // the text's right end has left the screen
        this->finished = true;
        return;
    }
    const float textRight = left + this->textExtent.x;
    const float right = textRight < r.hi.x ? textRight : r.hi.x;
    zGuiServer::Instance()->DrawText(str, this->color, rectangle(vector2(left, r.lo.y), vector2(right, r.hi.y)),
                                     zFont2::Left | zFont2::VCenter);
}
