/*
 * Draws a text over the brush of the plain label, and holds the font, colours, alignment and
 * border that the text button and the text entry build on. Render lets the base class draw first
 * and then calls RenderText, which the button also uses for its pressed look. The font is kept by
 * name and resolved by ValidateFont, which has to run before refFont is used.
 */
#include "gui/zguitextlabel.h"

#include <cmath>

#include "gfx2/zgfxserver2.h"
#include "gui/zguiserver.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "resource/zresourceserver.h"

void zguitextlabel_initcmds(zClass* cl);
z_implement_class(zguitextlabel, zGuiTextLabel, "zguilabel", zguitextlabel_initcmds)

namespace
{
// the text blinks with its own fixed period of GUI time, whatever the brush does
constexpr float TextBlinkPeriod = 0.6f;
}

//------------------------------------------------------------------------------
zGuiTextLabel::zGuiTextLabel() :
    fontName("GuiDefault"),
    color(1.0f, 1.0f, 1.0f, 1.0f),
    blinkColor(0.9f, 0.9f, 0.9f, 1.0f),
    pressedOffset(0.0015f, 0.0015f),
    align(Center),
    border(0.005f, 0.0f),
    clipping(true),
    wordBreak(false),
    vCenter(true)
{
}

zGuiTextLabel::~zGuiTextLabel()
{
}

void zGuiTextLabel::SetText(const char* text)
{
    z_assert(text);
    this->text = text;
}

const char* zGuiTextLabel::GetText()
{
    return this->text.Get();
}

//------------------------------------------------------------------------------
void zGuiTextLabel::ValidateFont()
{
    // A font once found is kept while its reference stays valid; after that the next drawing or
    // measurement looks it up by name again. An unknown name is fatal.
    if (this->refFont.isvalid())
    {
        return;
    }
    this->refFont.set(static_cast<zFont2*>(
        zResourceServer::Instance()->FindResource(this->fontName.Get(), zResource::Font)));
    if (!this->refFont.isvalid())
    {
        FatalError("zGuiTextLabel %s: Unknown font '%s'!", this->GetName(), this->fontName.Get());
    }
}

unsigned int zGuiTextLabel::GetRenderFlags() const
{
    unsigned int flags;
    switch (this->align)
    {
    case Left:
        flags = zFont2::Left;
        break;
    case Right:
        flags = zFont2::Right;
        break;
    default:
        flags = zFont2::Center;
        break;
    }
    if (!this->clipping)
    {
        flags |= zFont2::NoClip;
    }
    if (this->wordBreak)
    {
        flags |= zFont2::WordBreak;
    }
    if (this->vCenter)
    {
        flags |= zFont2::VCenter;
    }
    return flags;
}

vector2 zGuiTextLabel::GetTextExtent()
{
    this->ValidateFont();
    zGfxServer2* gfx = zGfxServer2::Instance();
    // Measuring needs this label's font in the graphics server. The former font is put back, so a
    // measurement in the middle of other drawing does not change its font.
    zFont2* previous = gfx->GetFont();
    gfx->SetFont(this->refFont.get());
    const vector2 extent = gfx->GetTextExtent(this->GetText());
    gfx->SetFont(previous);
    return extent;
}

//------------------------------------------------------------------------------
bool zGuiTextLabel::Render()
{
    if (!this->shown)
    {
        return false;
    }
    zGuiLabel::Render();
    this->RenderText(false);
    return true;
}

void zGuiTextLabel::RenderText(bool pressed)
{
    const char* str = this->GetText();
    if (!str || !*str)
    {
        // an empty label never needs its font
        return;
    }
    this->ValidateFont();
    zGuiServer* gui = zGuiServer::Instance();
    zGfxServer2::Instance()->SetFont(this->refFont.get());

    rectangle r = this->GetScreenSpaceRect();
    r.lo += this->border;
    r.hi -= this->border;

    vector4 c = this->color;
    if (pressed)
    {
        // Both corners move by the same offset, so the text shifts while its room keeps its size.
        // A pressed text does not blink.
        r.lo += this->pressedOffset;
        r.hi += this->pressedOffset;
    }
    else if (this->blinking)
    {
        // The second half of each period takes blinkColor: time 1.6 leaves 0.4, which is above
        // 0.3, while time 1.3 leaves 0.1 and keeps the normal colour.
        const float t = std::fmod(float(gui->GetTime()), TextBlinkPeriod);
        if (t > TextBlinkPeriod * 0.5f)
        {
            c = this->blinkColor;
        }
    }
    gui->DrawText(str, c, r, this->GetRenderFlags());
}
