//------------------------------------------------------------------------------
//  physics/capsuleshape.cc
//------------------------------------------------------------------------------
#include "physics/capsuleshape.h"

#include <cmath>

#include "gfx2/zgfxserver2.h"
#include "kernel/zlog.h"
#include "physics/materialtable.h"

// Builds an ODE capsule and its mass from the radius and the cylinder length, and draws it as two
// spheres and a cylinder. Attach() makes the geometry and mass from the values of that moment, so
// the setters have to be called before it.
FOUNDATION_IMPLEMENT_CLASS(Physics::CapsuleShape, "Physics::CapsuleShape", Physics::Shape);

namespace Physics
{
CapsuleShape::CapsuleShape() :
    radius(1.0f),
    length(1.0f)
{
    this->type = Capsule;
}

CapsuleShape::~CapsuleShape() = default;

bool CapsuleShape::Attach(dSpaceID space)
{
    if (!Shape::Attach(space))
    {
        return false;
    }
    // The finite tests catch NaN, which the comparisons with 0 would let pass. Zero is accepted
    // for both values.
    if (!std::isfinite(this->radius) || !std::isfinite(this->length) || (this->radius < 0.0f) ||
        (this->length < 0.0f))
    {
        LogPrintf("Physics::CapsuleShape::Attach(): invalid radius %f or length %f!\n", this->radius,
                  this->length);
        return false;
    }
    this->AttachGeom(dCreateCapsule(0, this->radius, this->length), space);
    // direction 3: along z, as the geometry
    dMassSetCapsule(&this->mass, MaterialTable::GetDensity(this->materialType), 3, this->radius, this->length);
    // The mass was set up around the capsule's own centre and axes, so this step has to follow it.
    this->TransformMass();
    return true;
}

void CapsuleShape::RenderDebug(const matrix44& parentTransform)
{
    if (!this->IsAttached())
    {
        return;
    }
    zGfxServer2* gfx = zGfxServer2::Instance();
    const vector4 color = this->GetDebugColor();
    const matrix44 place = this->transform * parentTransform;
    const vector3 ball(this->radius, this->radius, this->radius);
    // The cap centres lie at the ends of the cylinder part: with radius 1 and length 1 they are at
    // z = 0.5 and -0.5, and the whole capsule reaches from -1.5 to 1.5.
    for (float end : { 0.5f, -0.5f })
    {
        matrix44 cap;
        cap.scale(ball);
        // Shifting after scaling keeps the offset from being multiplied by the radius.
        cap.translate(vector3(0.0f, 0.0f, end * this->length));
        gfx->DrawShape(zGfxServer2::Sphere, cap * place, color);
    }
    matrix44 body;
    body.scale(vector3(this->radius, this->radius, this->length));
    gfx->DrawShape(zGfxServer2::Cylinder, body * place, color);
}
}
