#pragma once
//------------------------------------------------------------------------------
//  Physics::SphereShape: a sphere of a radius (1 by default) around the
//  shape's origin; its mass is the sphere's volume times the density of its
//  material.
//------------------------------------------------------------------------------
#include "physics/shape.h"

namespace Physics
{
class SphereShape : public Shape
{
    FOUNDATION_DECLARE_CLASS(Physics::SphereShape);

public:
    SphereShape();
    ~SphereShape() override;

    void RenderDebug(const matrix44& parentTransform) override;
    // false (logged) for a radius that is not finite or below 0
    bool Attach(dSpaceID space) override;

    void SetRadius(float r);
    float GetRadius() const;

private:
    float radius;
};

//------------------------------------------------------------------------------
inline void SphereShape::SetRadius(float r)
{
    this->radius = r;
}

inline float SphereShape::GetRadius() const
{
    return this->radius;
}
}
