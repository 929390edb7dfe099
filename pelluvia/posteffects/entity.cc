/*
 * Implements a region of space that carries a set of effect parameters, including a sky texture.
 * OnAttach and OnRemove must alternate, and they load and unload that texture. SetTransform
 * prepares the inverse matrix that IsInside uses to test a point against a sphere or a box in the
 * region's own space.
 */
#include "posteffects/entity.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "mathlib/vector4.h"

FOUNDATION_IMPLEMENT_CLASS(PostEffects::Entity, "PostEffects::Entity", Foundation::RefCounted);

namespace
{
// the shape types' names, by their value
const char* const ShapeTypeNames[] = {"Sphere", "Box"};
}

namespace PostEffects
{
//------------------------------------------------------------------------------
Entity::Entity() :
    priority(0),
    isAttached(false),
    enabled(true),
    isDefault(false),
    shapeType(Sphere),
    fadeTime(5.0f)
{
}

//------------------------------------------------------------------------------
Entity::~Entity()
{
    // The owner has to call OnRemove before the last reference goes, since the destructor does not
    // unload the sky texture.
    z_assert(!this->isAttached);
}

//------------------------------------------------------------------------------
void Entity::OnAttach()
{
    z_assert(!this->isAttached);
    this->isAttached = true;
    this->params.LoadSkyTexture(this->name.IsEmpty() ? nullptr : this->name.Get());
}

//------------------------------------------------------------------------------
void Entity::OnRemove()
{
    z_assert(this->isAttached);
    this->params.UnloadSkyTexture();
    this->isAttached = false;
}

//------------------------------------------------------------------------------
void Entity::SetSkyTexture(const zString& texture)
{
    // Setting the same texture again returns early and so avoids a reload.
    if (texture == this->params.skyTexture)
    {
        return;
    }
    this->params.skyTexture = texture;
    this->params.UnloadSkyTexture();
    this->params.LoadSkyTexture(this->name.IsEmpty() ? nullptr : this->name.Get());
}

//------------------------------------------------------------------------------
Entity::ShapeType Entity::StringToShapeType(const zString& name)
{
    if (!IsShapeTypeName(name))
    {
        FatalError("PostEffect::Entity::StringToShapeType(): invalid shape type '%s'!", name.Get());
    }
    // Just the two valid names get this far, so whatever is not Box is Sphere.
    return (name == ShapeTypeNames[Box]) ? Box : Sphere;
}

//------------------------------------------------------------------------------
bool Entity::IsShapeTypeName(const zString& name)
{
    return (name == ShapeTypeNames[Sphere]) || (name == ShapeTypeNames[Box]);
}

//------------------------------------------------------------------------------
void Entity::SetTransform(const matrix44& m)
{
    this->transform = m;
    // The inverse is kept so that IsInside need not invert for each point. Both matrices must
    // change together, and m must be invertible, so no axis may have scale 0.
    this->invTransform = m;
    this->invTransform.invert();
}

//------------------------------------------------------------------------------
//  The point goes through the inverse as a row vector with w = 1 and no
//  division: the region's transforms are affine.
//------------------------------------------------------------------------------
bool Entity::IsInside(const vector3& point) const
{
    const vector4 local = vector4(point.x, point.y, point.z, 1.0f) * this->invTransform;
    if (Sphere == this->shapeType)
    {
        // The sphere has radius 1 in local space, while the box below reaches only 0.5 from its
        // centre. With a scale of 10 at the origin, the point (7, 0, 0) becomes (0.7, 0, 0), which
        // is inside the sphere but outside the box. Points exactly on the border count as inside
        // for both.
        return vector3(local.x, local.y, local.z).len() <= 1.0f;
    }
    return local.x >= -0.5f && local.x <= 0.5f && local.y >= -0.5f && local.y <= 0.5f && local.z >= -0.5f &&
           local.z <= 0.5f;
}
}
