/*
 * Draws a widget as one brush over its screen rectangle, choosing the brush anew at each render
 * from the enabled and blinking states.
 */
#include "gui/zguilabel.h"

#include <cmath>

#include "gui/zguiserver.h"
#include "kernel/zmodule.h"

z_implement_class(zguilabel, zGuiLabel, "zguiwidget", nullptr)

//------------------------------------------------------------------------------
zGuiLabel::zGuiLabel()
{
}

zGuiLabel::~zGuiLabel()
{
}

zGuiBrush& zGuiLabel::GetCurrentBrush()
{
    // Tested before blinking, so a disabled label does not blink.
    if (!this->IsEnabled())
    {
        return this->disabledBrush;
    }
    if (this->blinking)
    {
        // the highlight brush in the second half of each blink period of GUI time
        const double t = std::fmod(zGuiServer::Instance()->GetTime(), this->blinkRate);
        // With a blinkRate of 1.0, time 7.3 leaves 0.3 and the default brush, 7.8 leaves 0.8 and
        // the highlight.
        return t > this->blinkRate * 0.5 ? this->highlightBrush : this->defaultBrush;
    }
    return this->defaultBrush;
}

bool zGuiLabel::Render()
{
    if (!this->shown)
    {
        return false;
    }
    zGuiServer::Instance()->DrawBrush(this->GetScreenSpaceRect(), this->GetCurrentBrush());
    return true;
}
