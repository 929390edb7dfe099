//------------------------------------------------------------------------------
//  physics/filterset.cc
//------------------------------------------------------------------------------
#include "physics/filterset.h"

#include "kernel/zassert.h"
#include "physics/entity.h"
#include "physics/rigidbody.h"
#include "physics/shape.h"

namespace Physics
{
// Decides whether a query skips a shape, by testing it against a category mask and three lists of
// exclusions. One match is enough to exclude it, and a fresh or cleared set has empty lists and a
// full mask.
FilterSet::FilterSet() :
    categoryMask(~0u)
{
}

FilterSet::FilterSet(const FilterSet& rhs) :
    materialTypes(rhs.materialTypes),
    entityIds(rhs.entityIds),
    rigidBodyIds(rhs.rigidBodyIds),
    categoryMask(rhs.categoryMask)
{
}

FilterSet& FilterSet::operator=(const FilterSet& rhs)
{
    this->materialTypes = rhs.materialTypes;
    this->entityIds = rhs.entityIds;
    this->rigidBodyIds = rhs.rigidBodyIds;
    this->categoryMask = rhs.categoryMask;
    return *this;
}

FilterSet::~FilterSet() = default;

void FilterSet::Clear()
{
    this->materialTypes.Clear();
    this->entityIds.Clear();
    this->rigidBodyIds.Clear();
    this->categoryMask = ~0u;
}

//------------------------------------------------------------------------------
bool FilterSet::CheckShape(const Shape* shape) const
{
    z_assert(shape);
    // With mask 6, a shape of category 1 shares no bit and is excluded, while category 2 goes on
    // to the lists. A shape with no category bits is excluded even by the full mask.
    if (0 == (shape->GetCategoryBits() & this->categoryMask))
    {
        return true;
    }
    if (-1 != this->materialTypes.FindIndex(shape->GetMaterialType()))
    {
        return true;
    }
    const Entity* entity = shape->GetEntity();
    // A shape without an entity cannot match an entity id.
    if (entity && (-1 != this->entityIds.FindIndex(entity->GetUniqueId())))
    {
        return true;
    }
    const RigidBody* body = shape->GetRigidBody();
    if (body && (-1 != this->rigidBodyIds.FindIndex(body->GetUniqueId())))
    {
        return true;
    }
    return false;
}
}
