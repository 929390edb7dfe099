#pragma once
//------------------------------------------------------------------------------
//  UI::TiledLabel: a nine-piece frame that stretches to any rectangle.
//
//  Its pieces are the nine direct "Label" children of its node, in node
//  order: the corners top-left, bottom-left, top-right, bottom-right, then
//  the middle pieces left edge, top edge, centre, bottom edge, right edge.
//  Resizing keeps the corners as they are and fills the space between them
//  with whole corner-sized steps of the middle pieces, whose textures repeat
//  instead of stretching. At its creation size it uses no in-between steps.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "mathlib/rectangle.h"
#include "mathlib/vector4.h"
#include "ui/element.h"
#include "ui/label.h"
#include "util/zfixedarray.h"

namespace UI
{
class TiledLabel : public Element
{
    FOUNDATION_DECLARE_CLASS(TiledLabel);

public:
    enum
    {
        TopLeft = 0,
        BottomLeft,
        TopRight,
        BottomRight,
        NumCorners,
    };
    enum
    {
        LeftEdge = 0,
        TopEdge,
        Centre,
        BottomEdge,
        RightEdge,
        NumMiddles,
    };

    TiledLabel();

    // the element, then its nine pieces; fatal unless it has exactly nine
    void OnCreate(Element* parent) override;
    // the colours and the creation rectangle too; fatal for no tiled label
    void CopyValuesTo(Element* target) override;

    // lays the pieces out over the wanted screen rectangle
    void Resize(const rectangle& wanted);
    // on all nine pieces
    void SetColor(const vector4& c);
    const vector4& GetColor() const;
    void SetEmissiveColor(const vector4& c);
    const vector4& GetEmissiveColor() const;
    const rectangle& GetCreationRect() const;
    Label* GetCorner(int i) const;
    Label* GetMiddle(int i) const;

private:
    // the number of corner-sized steps between two corners along one axis, 0 to keep the
    // creation size
    static int InBetweenSteps(float wanted, float current, float created, float corner);
    // scales a middle piece along the axes it spans to count corner sizes (one when 0)
    void ScaleMiddle(Label* piece, const rectangle& corner, int columns, int rows, bool spansX, bool spansY);

    zFixedArray<Ptr<Label>> corners;
    zFixedArray<Ptr<Label>> middles;
    rectangle creationRect;
    vector4 color;
    vector4 emissiveColor;
};

//------------------------------------------------------------------------------
inline const vector4& TiledLabel::GetColor() const
{
    return this->color;
}

inline const vector4& TiledLabel::GetEmissiveColor() const
{
    return this->emissiveColor;
}

inline const rectangle& TiledLabel::GetCreationRect() const
{
    return this->creationRect;
}

inline Label* TiledLabel::GetCorner(int i) const
{
    return this->corners[i].get_unsafe();
}

inline Label* TiledLabel::GetMiddle(int i) const
{
    return this->middles[i].get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(UI::TiledLabel);
