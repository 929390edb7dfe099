#pragma once
//------------------------------------------------------------------------------
//  Physics::FilterSet: what a collision query leaves out: shapes of the
//  listed materials, of the listed physics entities and rigid bodies (by
//  unique id), and shapes whose category bits share no bit with the mask.
//  A plain value, copied freely.
//------------------------------------------------------------------------------
#include "util/zarray.h"

namespace Physics
{
class Shape;

class FilterSet
{
public:
    // nothing excluded: empty lists, every category bit set
    FilterSet();
    FilterSet(const FilterSet& rhs);
    FilterSet& operator=(const FilterSet& rhs);
    virtual ~FilterSet();

    // empty lists, every category bit set
    void Clear();
    void AddMaterialType(int t);
    void AddEntityId(unsigned int id);
    void AddRigidBodyId(unsigned int id);
    void SetCategoryMask(unsigned int mask);
    unsigned int GetCategoryMask() const;
    const zArray<int>& GetMaterialTypes() const;
    const zArray<unsigned int>& GetEntityIds() const;
    const zArray<unsigned int>& GetRigidBodyIds() const;

    // true when the shape is excluded
    bool CheckShape(const Shape* shape) const;

private:
    zArray<int> materialTypes;
    zArray<unsigned int> entityIds;
    zArray<unsigned int> rigidBodyIds;
    unsigned int categoryMask;
};

//------------------------------------------------------------------------------
inline void FilterSet::AddMaterialType(int t)
{
    this->materialTypes.Append(t);
}

inline void FilterSet::AddEntityId(unsigned int id)
{
    this->entityIds.Append(id);
}

inline void FilterSet::AddRigidBodyId(unsigned int id)
{
    this->rigidBodyIds.Append(id);
}

inline void FilterSet::SetCategoryMask(unsigned int mask)
{
    this->categoryMask = mask;
}

inline unsigned int FilterSet::GetCategoryMask() const
{
    return this->categoryMask;
}

inline const zArray<int>& FilterSet::GetMaterialTypes() const
{
    return this->materialTypes;
}

inline const zArray<unsigned int>& FilterSet::GetEntityIds() const
{
    return this->entityIds;
}

inline const zArray<unsigned int>& FilterSet::GetRigidBodyIds() const
{
    return this->rigidBodyIds;
}
}
