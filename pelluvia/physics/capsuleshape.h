#pragma once
//------------------------------------------------------------------------------
//  Physics::CapsuleShape: a cylinder of a radius and a length along the
//  shape's z axis, capped with half spheres (ODE's capsule); both 1 by
//  default. The length is that of the cylinder part only.
//------------------------------------------------------------------------------
#include "physics/shape.h"

namespace Physics
{
class CapsuleShape : public Shape
{
    FOUNDATION_DECLARE_CLASS(Physics::CapsuleShape);

public:
    CapsuleShape();
    ~CapsuleShape() override;

    void RenderDebug(const matrix44& parentTransform) override;
    // false (logged) for a radius or length that is not finite or below 0
    bool Attach(dSpaceID space) override;

    void SetRadius(float r);
    float GetRadius() const;
    void SetLength(float l);
    float GetLength() const;

private:
    float radius;
    float length;
};

//------------------------------------------------------------------------------
inline void CapsuleShape::SetRadius(float r)
{
    this->radius = r;
}

inline float CapsuleShape::GetRadius() const
{
    return this->radius;
}

inline void CapsuleShape::SetLength(float l)
{
    this->length = l;
}

inline float CapsuleShape::GetLength() const
{
    return this->length;
}
}
