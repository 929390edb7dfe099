/*
 * Implements the root of the counted classes: creation, destruction and type tests, which go
 * through the virtual GetRtti so that a derived object answers with its own record.
 */
#include "foundation/refcounted.h"

namespace Foundation
{
// The root has a creator but no factory entry: data never names it.
Rtti RefCounted::RTTI("Foundation::RefCounted", &RefCounted::FactoryCreator, 0);

RefCounted::RefCounted() :
    refCount(0)
{
}

RefCounted::RefCounted(const RefCounted&) :
    refCount(0)
{
}

RefCounted& RefCounted::operator=(const RefCounted&)
{
    return *this;
}

RefCounted::~RefCounted()
{
    // Release lowers the count to 0 before it deletes, so its own delete passes here.
    z_assert(0 == this->refCount);
}

RefCounted* RefCounted::Create()
{
    RefCounted* object = new RefCounted;
    object->OnCreated();
    return object;
}

RefCounted* RefCounted::FactoryCreator()
{
    return RefCounted::Create();
}

const Rtti* RefCounted::GetRtti() const
{
    return &RefCounted::RTTI;
}

void RefCounted::OnCreated()
{
}

bool RefCounted::IsA(const Rtti& rtti) const
{
    return this->GetRtti()->IsDerivedFrom(rtti);
}
}
