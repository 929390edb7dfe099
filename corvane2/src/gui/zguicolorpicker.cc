/*
 * Shows a hexagon of hues and turns the pointer position into a colour while the button is held. A
 * position is scaled to the 0 to 1 field of the widget, ColorAt gives a hue whose largest channel
 * is 1, and the intensity and alpha set by the owner are applied on top. A press inside the
 * hexagon starts the drag; the press and later moves inside it announce the new colour with
 * SliderChanged.
 */
#include "gui/zguicolorpicker.h"

#include <algorithm>
#include <cmath>

#include "gui/zguiresource.h"
#include "gui/zguiserver.h"
#include "kernel/zassert.h"
#include "kernel/zmodule.h"

z_implement_class(zguicolorpicker, zGuiColorPicker, "zguiwidget", nullptr)

namespace
{
// a third of a turn: from one primary colour's corner to the next
constexpr float ThirdTurn = 2.0943952f;
// the rim is widened by this much on each side so that it reaches the pure colours
constexpr float RimScale = 1.1f;
constexpr float RimOffset = 0.05f;

}

zGuiColorPicker::zGuiColorPicker() :
    color(1.0f, 1.0f, 1.0f, 1.0f),
    intensity(1.0f),
    alpha(1.0f),
    dragging(false),
    aspect(0.8294118f)
{
}

zGuiColorPicker::~zGuiColorPicker()
{
}

//------------------------------------------------------------------------------
float zGuiColorPicker::ChannelAt(float x, float y)
{
    // Needed because the rotated and widened positions that ColorAt passes in can lie outside the
    // field.
    x = std::clamp(x, 0.0f, 1.0f);
    y = std::clamp(y, 0.0f, 1.0f);
    // At middle height x 0 gives 0, x 0.25 gives 0.5, and from x 0.5 on the channel is full. Away
    // from the middle the ramp shifts right by up to 0.25.
    const float t = x - 0.5f * std::fabs(y - 0.5f);
    if (t < 0.0f)
    {
        return 0.0f;
    }
    return t > 0.5f ? 1.0f : 2.0f * t;
}

vector4 zGuiColorPicker::ColorAt(float u, float v) const
{
    // green and blue are red's field turned by a third and two thirds of a turn, in a space
    // where the hexagon is regular
    const float c = std::cos(ThirdTurn);
    const float s = std::sin(ThirdTurn);
    float channels[3];
    float x = u - 0.5f;
    float y = v - 0.5f;
    channels[0] = ChannelAt(u, v);
    for (int i = 1; i < 3; i++)
    {
        // Each pass turns the result of the pass before, so green ends up a third and blue two
        // thirds round. The aspect is multiplied in for the turn and divided out afterwards. At
        // the right corner (1, 0.5) red is 1 and the other two come out at about 0: pure red.
        const float ys = y * this->aspect;
        const float rx = x * c - ys * s;
        const float ry = ys * c + x * s;
        x = rx;
        y = ry / this->aspect;
        channels[i] = ChannelAt(x + 0.5f, y + 0.5f);
    }
    float m = channels[0];
    m = channels[1] > m ? channels[1] : m;
    m = channels[2] > m ? channels[2] : m;
    if (m <= 0.0f)
    {
        // no position leaves all three at 0 (the centre gives 1 each); kept finite regardless
        return vector4(0.0f, 0.0f, 0.0f, 1.0f);
    }
    // Dividing by the largest channel makes it 1, so brightness is left to the intensity: (0.5,
    // 0.25, 0.5) becomes (1, 0.5, 1).
    return vector4(channels[0] / m, channels[1] / m, channels[2] / m, 1.0f);
}

vector2 zGuiColorPicker::ToField(const vector2& mousePos)
{
    const rectangle r = this->GetScreenSpaceRect();
    const float w = r.width();
    const float h = r.height();
    return vector2(w > 0.0f ? (mousePos.x - r.lo.x) / w : 0.0f, h > 0.0f ? (mousePos.y - r.lo.y) / h : 0.0f);
}

bool zGuiColorPicker::Inside(const vector2& mousePos)
{
    if (!zGuiWidget::Inside(mousePos))
    {
        return false;
    }
    const vector2 p = this->ToField(mousePos);
    // The slope is about -2.09 with the default aspect. The four tests cut the slanted sides,
    // which meet in corners at (0, 0.5) and (1, 0.5): (0.1, 0.1) fails since the upper left side
    // lies at y 0.29 there, while (0.5, 0.1) passes.
    const float e = std::tan(ThirdTurn) / this->aspect;
    return p.y > 0.5f + e * p.x && p.y < 0.5f - e * p.x && p.y > 0.5f - e * p.x + e && p.y < 0.5f + e * p.x - e;
}

void zGuiColorPicker::ComputeColor(const vector2& mousePos)
{
    const vector2 p = this->ToField(mousePos);
    const vector4 hue = this->ColorAt(p.x * RimScale - RimOffset, p.y * RimScale - RimOffset);
    this->color = vector4(hue.x * this->intensity, hue.y * this->intensity, hue.z * this->intensity, this->alpha);
}

//------------------------------------------------------------------------------
bool zGuiColorPicker::OnButtonDown(const vector2& mousePos)
{
    if (!this->Inside(mousePos))
    {
        return false;
    }
    if (!this->dragging)
    {
        this->dragging = true;
        this->ComputeColor(mousePos);
        // a listener may release the picker
        if (!this->PutEvent(zGuiEvent::SliderChanged))
        {
            return true;
        }
    }
    zGuiWidget::OnButtonDown(mousePos);
    return true;
}

bool zGuiColorPicker::OnMouseMoved(const vector2& mousePos)
{
    const bool result = zGuiWidget::OnMouseMoved(mousePos);
    // Leaving the hexagon keeps the drag and the last colour; picking goes on when the pointer
    // comes back.
    if (this->dragging && this->Inside(mousePos))
    {
        this->ComputeColor(mousePos);
        this->PutEvent(zGuiEvent::SliderChanged);
    }
    return result;
}

bool zGuiColorPicker::OnButtonUp(const vector2& mousePos)
{
    this->dragging = false;
    if (!this->Inside(mousePos))
    {
        return false;
    }
    this->ComputeColor(mousePos);
    zGuiWidget::OnButtonUp(mousePos);
    return true;
}

//------------------------------------------------------------------------------
void zGuiColorPicker::OnShow()
{
    this->SetDefaultBrush("colorhex");
    const vector2 size = zGuiServer::Instance()->ComputeScreenSpaceBrushSize("colorhex");
    this->SetMinSize(size);
    this->SetMaxSize(size);
    zGuiWidget::OnShow();
}

bool zGuiColorPicker::Render()
{
    if (!this->shown)
    {
        return false;
    }
    if (!this->defaultBrush.IsEmpty())
    {
        zGuiResource* guiResource = this->defaultBrush.GetGuiResource();
        z_assert(guiResource);
        if (!guiResource->IsValid())
        {
            const bool success = guiResource->Load();
            z_assert(success);
        }
        zGuiServer::Instance()->DrawTexture(this->GetScreenSpaceRect(), guiResource->GetUvRect(),
                                            vector4(this->intensity, this->intensity, this->intensity, this->alpha),
                                            guiResource->GetTexture());
    }
    return zGuiWidget::Render();
}
