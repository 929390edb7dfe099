//------------------------------------------------------------------------------
//  physics/boxshape.cc
//------------------------------------------------------------------------------
#include "physics/boxshape.h"

#include "gfx2/zgfxserver2.h"
#include "kernel/zlog.h"
#include "physics/materialtable.h"
#include "physics/odeconvert.h"

// Builds the ODE box geometry and the matching mass from one size, and draws the box for
// debugging. A size set after Attach() changes the drawing but not the geometry or mass already
// made.
FOUNDATION_IMPLEMENT_CLASS(Physics::BoxShape, "Physics::BoxShape", Physics::Shape);

namespace Physics
{
BoxShape::BoxShape() :
    size(1.0f, 1.0f, 1.0f)
{
    this->type = Box;
}

BoxShape::~BoxShape() = default;

bool BoxShape::Attach(dSpaceID space)
{
    if (!Shape::Attach(space))
    {
        return false;
    }
    // NaN compares false with everything, so the sign tests alone would let it through. A zero
    // edge is accepted.
    if (!IsFinite(this->size) || (this->size.x < 0.0f) || (this->size.y < 0.0f) || (this->size.z < 0.0f))
    {
        LogPrintf("Physics::BoxShape::Attach(): invalid size (%f, %f, %f)!\n", this->size.x, this->size.y,
                  this->size.z);
        return false;
    }
    // The box is created in no space (0); the target space is handed to AttachGeom().
    this->AttachGeom(dCreateBox(0, this->size.x, this->size.y, this->size.z), space);
    dMassSetBox(&this->mass, MaterialTable::GetDensity(this->materialType), this->size.x, this->size.y,
                this->size.z);
    this->TransformMass();
    return true;
}

void BoxShape::RenderDebug(const matrix44& parentTransform)
{
    if (this->IsAttached())
    {
        matrix44 m;
        m.scale(this->size);
        // Matrices apply from left to right: size first, then the shape's place in its parent,
        // then the parent's.
        zGfxServer2::Instance()->DrawShape(zGfxServer2::Box, m * this->transform * parentTransform,
                                           this->GetDebugColor());
    }
}
}
