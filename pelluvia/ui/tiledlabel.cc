/*
 * Gathers nine child labels into a corner array and a middle array and lays them out again
 * whenever another size is asked for. OnCreate fills both arrays and records the colours and the
 * size that later calls start from. Resize turns the wanted size into whole steps per axis, scales
 * the middle pieces to those steps, places the pieces one against the other from the top-left
 * corner, and moves the whole element last. The colour setters, Resize and the target of
 * CopyValuesTo all need the pieces, so OnCreate must come first.
 */
#include "ui/tiledlabel.h"

#include <cmath>

#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(UI::TiledLabel, "UI::TiledLabel", UI::Element);

namespace UI
{
//------------------------------------------------------------------------------
TiledLabel::TiledLabel() :
    corners(NumCorners),
    middles(NumMiddles),
    creationRect(vector2(0.0f, 0.0f), vector2(0.0f, 0.0f)),
    color(1.0f, 1.0f, 1.0f, 1.0f),
    emissiveColor(0.0f, 0.0f, 0.0f, 0.0f)
{
}

//------------------------------------------------------------------------------
void TiledLabel::OnCreate(Element* parentElement)
{
    Element::OnCreate(parentElement);
    int numTiles = 0;
    const zArray<TypedChild> children = this->GetTypedChildren();
    for (int i = 0; i < children.Size(); i++)
    {
        // Children of another type may stand between the pieces: they are not counted, so only the
        // order among the labels matters.
        if (children[i].type != "Label")
        {
            continue;
        }
        // Logged ahead of the assert so that the log names the node; a tenth label would land at
        // middles[5], one past the last piece.
        if (numTiles >= 9)
        {
            LogPrintf("*** UI ERROR: tiled label '%s' has more than nine pieces\n", this->gfxNode->GetFullName().Get());
        }
        z_assert(numTiles < 9);
        Element* tile = children[i].element;
        z_assert(tile->IsA(Label::RTTI));
        Label* label = static_cast<Label*>(tile);
        // The fifth label arrives with numTiles at 4 and so becomes middles[0], the left edge.
        if (numTiles < NumCorners)
        {
            this->corners[numTiles] = label;
        }
        else
        {
            this->middles[numTiles - NumCorners] = label;
            label->SetTextureTransform(matrix44());
        }
        numTiles++;
    }
    if (9 != numTiles)
    {
        LogPrintf("*** UI ERROR: tiled label '%s' has %d pieces, not nine\n", this->gfxNode->GetFullName().Get(),
                  numTiles);
    }
    z_assert(numTiles == 9);
    // The top-left corner speaks for the whole frame: pieces coloured differently in the resource
    // keep their own colours until the first SetColor evens them out.
    this->color = this->corners[TopLeft]->GetColor();
    this->emissiveColor = this->corners[TopLeft]->GetEmissiveColor();
    // Kept as the threshold for growing: Resize adds steps along an axis only when the wanted size
    // exceeds this one.
    this->creationRect = this->GetScreenSpaceRect();
}

//------------------------------------------------------------------------------
void TiledLabel::CopyValuesTo(Element* target)
{
    Element::CopyValuesTo(target);
    z_assert(target->IsA(TiledLabel::RTTI));
    TiledLabel* other = static_cast<TiledLabel*>(target);
    // The setters write to the target's own pieces, so the target must already have been through
    // OnCreate.
    other->SetColor(this->color);
    other->SetEmissiveColor(this->emissiveColor);
    other->creationRect = this->creationRect;
}

//------------------------------------------------------------------------------
void TiledLabel::SetColor(const vector4& c)
{
    for (int i = 0; i < NumCorners; i++)
    {
        this->corners[i]->SetColor(c);
    }
    for (int i = 0; i < NumMiddles; i++)
    {
        this->middles[i]->SetColor(c);
    }
    this->color = c;
}

//------------------------------------------------------------------------------
void TiledLabel::SetEmissiveColor(const vector4& c)
{
    for (int i = 0; i < NumCorners; i++)
    {
        this->corners[i]->SetEmissiveColor(c);
    }
    for (int i = 0; i < NumMiddles; i++)
    {
        this->middles[i]->SetEmissiveColor(c);
    }
    this->emissiveColor = c;
}

//------------------------------------------------------------------------------
//  A size only a little above the creation size may fit fewer than two
//  corners: it still gets one step, never none, which would leave the
//  corners apart with nothing between them.
//------------------------------------------------------------------------------
int TiledLabel::InBetweenSteps(float wanted, float current, float created, float corner)
{
    // The negated comparison also catches a wanted size that is not a number, which must not reach
    // the integer cast below.
    if (wanted == current || !(created < wanted))
    {
        return 0;
    }
    // The two corners already cover two corner sizes, the rest is rounded up: 0.35 wanted with
    // corners of 0.1 gives 3.5 - 2 = 1.5, so 2 steps and a frame of 0.4.
    const int steps = int(std::ceil(std::fabs(wanted / corner) - 2.0f));
    return steps > 0 ? steps : 1;
}

//------------------------------------------------------------------------------
void TiledLabel::ScaleMiddle(Label* piece, const rectangle& corner, int columns, int rows, bool spansX, bool spansY)
{
    vector3 scale = piece->GetScale();
    const rectangle& r = piece->GetScreenSpaceRect();
    // A piece without extent keeps its scale, since the division below needs a size above zero.
    if (spansX && r.width() > 0.0f)
    {
        // Works from the present size, so repeated calls do not pile up: at scale 1 and width
        // 0.15, three columns of 0.1 give scale 2; the same call again finds width 0.3 and stays
        // at 2.
        scale.x *= corner.width() * float(columns > 0 ? columns : 1) / r.width();
    }
    if (spansY && r.height() > 0.0f)
    {
        scale.y *= corner.height() * float(rows > 0 ? rows : 1) / r.height();
    }
    piece->SetScale(scale);
    matrix44 texture;
    // The texture takes the same factors as the piece, so a piece at scale 2 shows its texture
    // twice.
    texture.scale(vector3(scale.x, scale.y, 1.0f));
    piece->SetTextureTransform(texture);
}

//------------------------------------------------------------------------------
void TiledLabel::Resize(const rectangle& wanted)
{
    // Copies, because moving the corner and the element below changes the rectangles they were
    // read from.
    const rectangle k = this->corners[TopLeft]->GetScreenSpaceRect();
    const rectangle r = this->GetScreenSpaceRect();
    const rectangle& o = this->creationRect;
    const vector2 c = r.midpoint();

    const int columns = InBetweenSteps(wanted.width(), r.width(), o.width(), k.width());
    const int rows = InBetweenSteps(wanted.height(), r.height(), o.height(), k.height());
    // Centres the frame on the element's present middle: with c.x 0.5, two columns and corners of
    // 0.1, x0 is 0.5 - 4 * 0.1 * 0.5 = 0.3 and the corner's centre lies at 0.35.
    const float x0 = columns > 0 ? c.x - float(columns + 2) * k.width() * 0.5f : c.x - o.width() * 0.5f;
    const float y0 = rows > 0 ? c.y - float(rows + 2) * k.height() * 0.5f : c.y - o.height() * 0.5f;

    Label* tl = this->corners[TopLeft];
    tl->SetScreenPosition(vector2(x0 + k.width() * 0.5f, y0 + k.height() * 0.5f));
    const rectangle tlRect = tl->GetScreenSpaceRect();

    Label* left = this->middles[LeftEdge];
    Label* top = this->middles[TopEdge];
    Label* centre = this->middles[Centre];
    Label* bottom = this->middles[BottomEdge];
    Label* right = this->middles[RightEdge];
    // The middle pieces are all scaled before the first of them is placed, since the placing uses
    // half of their new width or height.
    this->ScaleMiddle(left, k, columns, rows, false, true);
    this->ScaleMiddle(top, k, columns, rows, true, false);
    this->ScaleMiddle(centre, k, columns, rows, true, true);
    this->ScaleMiddle(bottom, k, columns, rows, true, false);
    this->ScaleMiddle(right, k, columns, rows, false, true);

    // each piece next to those placed before it
    const float lh = left->GetScreenSpaceRect().height();
    // Screen y grows downwards, so hi.y is the corner's lower edge and the left edge hangs
    // directly below it.
    left->SetScreenPosition(vector2(tlRect.midpoint().x, tlRect.hi.y + lh * 0.5f));
    const rectangle leftRect = left->GetScreenSpaceRect();
    Label* bl = this->corners[BottomLeft];
    bl->SetScreenPosition(vector2(leftRect.midpoint().x, leftRect.hi.y + bl->GetScreenSpaceRect().height() * 0.5f));

    const float tw = top->GetScreenSpaceRect().width();
    top->SetScreenPosition(vector2(tlRect.hi.x + tw * 0.5f, tlRect.midpoint().y));
    const rectangle topRect = top->GetScreenSpaceRect();
    Label* tr = this->corners[TopRight];
    tr->SetScreenPosition(vector2(topRect.hi.x + tr->GetScreenSpaceRect().width() * 0.5f, topRect.midpoint().y));

    // The top edge gives the column and the left edge the row, so both must be in place by now.
    centre->SetScreenPosition(vector2(topRect.midpoint().x, leftRect.midpoint().y));

    const rectangle blRect = bl->GetScreenSpaceRect();
    bottom->SetScreenPosition(vector2(topRect.midpoint().x, blRect.midpoint().y));
    const rectangle bottomRect = bottom->GetScreenSpaceRect();
    Label* br = this->corners[BottomRight];
    br->SetScreenPosition(
        vector2(bottomRect.hi.x + br->GetScreenSpaceRect().width() * 0.5f, bottomRect.midpoint().y));

    right->SetScreenPosition(vector2(tr->GetScreenSpaceRect().midpoint().x, leftRect.midpoint().y));

    // Until here the frame lies around the old middle; this shifts it as a whole to the wanted
    // one.
    this->SetScreenPosition(wanted.midpoint());
    // the pieces moved with their parent
    for (int i = 0; i < NumCorners; i++)
    {
        this->corners[i]->UpdateScreenSpaceRect();
    }
    for (int i = 0; i < NumMiddles; i++)
    {
        this->middles[i]->UpdateScreenSpaceRect();
    }
}
}
