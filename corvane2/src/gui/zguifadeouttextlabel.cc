/*
 * Draws a text label that fades out after its text has been set. SetText starts the clock, and
 * RenderText works out the transparency from the time passed at each drawing.
 */
#include "gui/zguifadeouttextlabel.h"

#include "kernel/zmodule.h"
#include "kernel/ztimeserver.h"

z_implement_class(zguifadeouttextlabel, zGuiFadeOutTextLabel, "zguitextlabel", nullptr)

//------------------------------------------------------------------------------
zGuiFadeOutTextLabel::zGuiFadeOutTextLabel() :
    baseColor(1.0f, 1.0f, 1.0f, 1.0f),
    fadeOutTime(10.0),
    startTime(0.0)
{
}

zGuiFadeOutTextLabel::~zGuiFadeOutTextLabel()
{
}

void zGuiFadeOutTextLabel::SetText(const char* text)
{
    // Setting the same text again also restarts the fade.
    this->startTime = zTimeServer::Instance()->GetTime();
    zGuiTextLabel::SetText(text);
}

void zGuiFadeOutTextLabel::SetColor(const vector4& c)
{
    // Goes to baseColor because RenderText overwrites color whenever it draws.
    this->baseColor = c;
}

void zGuiFadeOutTextLabel::RenderText(bool pressed)
{
    const double now = zTimeServer::Instance()->GetTime();
    if (this->startTime + this->fadeOutTime < now)
    {
        return;
    }
    this->color = this->baseColor;
    // Keeps a fade time of zero out of the division.
    if (this->fadeOutTime > 0.0)
    {
        // The alpha falls in a straight line: a base alpha of 0.8 and a fade time of 10 give 0.4
        // after 5.
        this->color.w = float(this->baseColor.w * (1.0 - (now - this->startTime) / this->fadeOutTime));
    }
    zGuiTextLabel::RenderText(pressed);
}
