#pragma once
//------------------------------------------------------------------------------
//  Physics::BoxShape: a box of full edge lengths (1, 1, 1 by default) around
//  the shape's origin; its mass is the box's volume times the density of its
//  material.
//------------------------------------------------------------------------------
#include "mathlib/vector3.h"
#include "physics/shape.h"

namespace Physics
{
class BoxShape : public Shape
{
    FOUNDATION_DECLARE_CLASS(Physics::BoxShape);

public:
    BoxShape();
    ~BoxShape() override;

    void RenderDebug(const matrix44& parentTransform) override;
    // false (logged) for a size that is not finite or below 0
    bool Attach(dSpaceID space) override;

    void SetSize(const vector3& s);
    const vector3& GetSize() const;

private:
    vector3 size;
};

//------------------------------------------------------------------------------
inline void BoxShape::SetSize(const vector3& s)
{
    this->size = s;
}

inline const vector3& BoxShape::GetSize() const
{
    return this->size;
}
}
