/*
 * Shows a fraction as a shrunken, cropped form of a full-size shape. OnCreate records the full
 * scale and rectangle and reads direction and alignments from the node's attributes. SetProgress
 * works out scale, texture crop and position from those recorded values, not from the present
 * shape, so repeated changes don't accumulate. The full size must therefore be in place, from
 * OnCreate or CopyValuesTo, before the first nonzero fraction.
 */
#include "ui/progressbar.h"

#include <cstdio>

#include "mathlib/matrix44.h"
#include "scene/ztransformnode.h"
#include "ui/textlabel.h"
#include "util/textrenderer.h"

FOUNDATION_IMPLEMENT_CLASS(UI::ProgressBar, "UI::ProgressBar", UI::Label);

namespace UI
{
//------------------------------------------------------------------------------
ProgressBar::ProgressBar() :
    progress(0.0f),
    fullScale(1.0f, 1.0f, 1.0f),
    fullRect(vector2(0.0f, 0.0f), vector2(0.0f, 0.0f)),
    direction(Horizontal),
    vAlignment(Util::TextRenderer::VCenter),
    hAlignment(Util::TextRenderer::Center)
{
}

//------------------------------------------------------------------------------
ProgressBar::Direction ProgressBar::StringToDirection(const zString& name)
{
    if (name == "Horizontal")
    {
        return Horizontal;
    }
    if (name == "Vertical")
    {
        return Vertical;
    }
    if (name == "Both")
    {
        return Both;
    }
    // Any other name ends up here, and OnCreate asserts on it.
    return InvalidDirection;
}

//------------------------------------------------------------------------------
//  The bar as the artist built it is the full bar: its scale and rectangle
//  are what a fraction shrinks from.
//------------------------------------------------------------------------------
void ProgressBar::OnCreate(Element* parent)
{
    Label::OnCreate(parent);
    // Both are taken before any nonzero SetProgress, which overwrites the scale and the screen
    // position.
    this->fullScale = this->GetScale();
    this->fullRect = this->GetScreenSpaceRect();
    zTransformNode* node = this->gfxNode.get();
    const Direction direction = StringToDirection(node->GetStringAttr("ysGuiProgressDirection"));
    z_assert2(direction != InvalidDirection, "Can't convert ProgressBar Direction String to valid direction");
    this->direction = direction;
    this->hAlignment = Util::TextRenderer::StringToAlignment(node->GetStringAttr("ysGuiHAlignment"));
    this->vAlignment = Util::TextRenderer::StringToAlignment(node->GetStringAttr("ysGuiVAlignment"));
    // Hides the bar until the first nonzero fraction; its shape stays at full size meanwhile.
    this->SetProgress(0.0f);
}

//------------------------------------------------------------------------------
void ProgressBar::OnDestroy()
{
    this->GiveUpFocusWithin();
    this->percentageLabel = 0;
    Control::OnDestroy();
}

//------------------------------------------------------------------------------
void ProgressBar::CopyValuesTo(Element* target)
{
    Label::CopyValuesTo(target);
    z_assert(target->IsA(ProgressBar::RTTI));
    ProgressBar* bar = static_cast<ProgressBar*>(target);
    // The full size goes over before SetProgress, which computes the target's shape from it.
    bar->fullScale = this->fullScale;
    bar->fullRect = this->fullRect;
    bar->SetProgress(this->progress);
    bar->hAlignment = this->hAlignment;
    bar->vAlignment = this->vAlignment;
}

//------------------------------------------------------------------------------
void ProgressBar::SetPercentageLabel(TextLabel* label)
{
    this->percentageLabel = label;
}

//------------------------------------------------------------------------------
//  The texture is cropped by the same fraction the shape shrinks by, and the
//  crop is taken from the side the bar is aligned to.
//------------------------------------------------------------------------------
void ProgressBar::SetProgress(float p)
{
    z_assert(p >= 0.f && p <= 1.f);
    // Zero only hides the bar and leaves the last shape as it was, so no zero scale is ever set.
    if (p == 0.0f)
    {
        this->SetVisible(false);
    }
    else
    {
        this->SetVisible(true);
        // An unchanged fraction keeps its shape. Coming back from 0 always rebuilds it, because
        // the stored progress is then 0.
        if (p != this->progress)
        {
            vector3 scale = this->fullScale;
            vector3 texScale(1.0f, 1.0f, 1.0f);
            vector3 texOffset(0.0f, 0.0f, 0.0f);
            vector2 position = this->fullRect.midpoint();
            // Both sets the two flags, so each axis shrinks on its own: at 0.5 the bar has half
            // the width and half the height.
            const bool horizontal = (this->direction == Horizontal || this->direction == Both);
            const bool vertical = (this->direction == Vertical || this->direction == Both);
            if (horizontal)
            {
                scale.x *= p;
                texScale.x = p;
                switch (this->hAlignment)
                {
                    case Util::TextRenderer::Left: position.x = this->fullRect.lo.x; break;
                    case Util::TextRenderer::Right:
                        // At p = 0.25 the offset is 0.75, so the texture's range 0.75 to 1 is
                        // shown.
                        texOffset.x = 1.0f - p;
                        position.x = this->fullRect.hi.x;
                        break;
                    // The position stays at the midpoint and the crop is centred: p = 0.25 gives
                    // offset 0.375 and the range 0.375 to 0.625.
                    case Util::TextRenderer::Center: texOffset.x = 0.5f - p * 0.5f; break;
                    default: break;
                }
            }
            if (vertical)
            {
                scale.y *= p;
                texScale.y = p;
                switch (this->vAlignment)
                {
                    case Util::TextRenderer::Bottom:
                        // Screen y grows downwards, so the bottom edge is hi.y.
                        texOffset.y = 1.0f - p;
                        position.y = this->fullRect.hi.y;
                        break;
                    case Util::TextRenderer::Top: position.y = this->fullRect.lo.y; break;
                    case Util::TextRenderer::VCenter: texOffset.y = 0.5f - p * 0.5f; break;
                    default: break;
                }
            }
            matrix44 texTransform;
            // The offsets above count on scaling coming first: a coordinate u becomes u * p +
            // offset.
            texTransform.scale(texScale);
            texTransform.translate(texOffset);
            this->SetTextureTransform(texTransform);
            // Must precede reading the rectangle below, since the shift needs the shrunken size.
            this->SetScale(scale);

            // the anchored edge was put at the position; the shape's centre goes half its
            // new size further in
            const rectangle& r = this->GetScreenSpaceRect();
            // Example: a full bar from 0.2 to 0.6, aligned right at p = 0.25, is 0.1 wide; its
            // centre moves from 0.6 to 0.55 and it covers 0.5 to 0.6.
            if (horizontal && this->hAlignment == Util::TextRenderer::Left)
            {
                position.x += r.width() * 0.5f;
            }
            else if (horizontal && this->hAlignment == Util::TextRenderer::Right)
            {
                position.x -= r.width() * 0.5f;
            }
            if (vertical && this->vAlignment == Util::TextRenderer::Top)
            {
                position.y += r.height() * 0.5f;
            }
            else if (vertical && this->vAlignment == Util::TextRenderer::Bottom)
            {
                position.y -= r.height() * 0.5f;
            }
            this->SetScreenPosition(position);
        }
    }
    // Stored only now, because the comparison above needs the old value.
    this->progress = p;
    // Label and event are updated even when the fraction is 0 or unchanged.
    if (this->percentageLabel.isvalid())
    {
        char text[16];
        // Padded to three digits, so 0.25 gives " 25%"; the longest text, "100%", fits easily.
        std::snprintf(text, sizeof(text), "%3.0f%%", p * 100.0f);
        this->percentageLabel->SetText(text);
    }
    this->PutEvent("PB_PROGRESS");
}
}
