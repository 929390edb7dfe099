//------------------------------------------------------------------------------
//  physics/sphereshape.cc
//------------------------------------------------------------------------------
#include "physics/sphereshape.h"

#include "gfx2/zgfxserver2.h"
#include "kernel/zlog.h"
#include "physics/materialtable.h"
#include "physics/odeconvert.h"

FOUNDATION_IMPLEMENT_CLASS(Physics::SphereShape, "Physics::SphereShape", Physics::Shape);

namespace Physics
{
SphereShape::SphereShape() :
    radius(1.0f)
{
    this->type = Sphere;
}

SphereShape::~SphereShape() = default;

bool SphereShape::Attach(dSpaceID space)
{
    if (!Shape::Attach(space))
    {
        return false;
    }
    // The finite test is needed beside the sign test, because NaN < 0 is false and would pass. A
    // radius of 0 is accepted.
    if (!std::isfinite(this->radius) || (this->radius < 0.0f))
    {
        LogPrintf("Physics::SphereShape::Attach(): invalid radius %f!\n", this->radius);
        return false;
    }
    // The sphere is created in no space (0), since AttachGeom places it first and then adds it to
    // space itself.
    this->AttachGeom(dCreateSphere(0, this->radius), space);
    // The mass is computed afresh around the origin at each attach, so TransformMass does not add
    // up over repeated attaches.
    dMassSetSphere(&this->mass, MaterialTable::GetDensity(this->materialType), this->radius);
    this->TransformMass();
    return true;
}

void SphereShape::RenderDebug(const matrix44& parentTransform)
{
    if (this->IsAttached())
    {
        matrix44 m;
        m.scale(vector3(this->radius, this->radius, this->radius));
        // Vectors are rows, so the product applies from left to right: radius, the shape's own
        // transform, then the parent's.
        zGfxServer2::Instance()->DrawShape(zGfxServer2::Sphere, m * this->transform * parentTransform,
                                           this->GetDebugColor());
    }
}
}
