/*
 * Builds type records that link child to parent, creates objects through them and answers ancestry
 * queries by walking those links.
 */
#include "foundation/rtti.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"

namespace Foundation
{
Rtti::Rtti(const zString& className, Creator creator, const Rtti* parentClass) :
    name(className),
    parent(parentClass),
    creator(creator)
{
    z_assert(className.IsValid());
    // A self-parented record would keep IsDerivedFrom looping forever whenever other is not that
    // record.
    z_assert(parentClass != this);
}

RefCounted* Rtti::Create() const
{
    if (0 == this->creator)
    {
        FatalError("Rtti::Create(): Trying to create instance of abstract class '%s'!", this->name.Get());
    }
    return this->creator();
}

bool Rtti::IsDerivedFrom(const Rtti& other) const
{
    for (const Rtti* cur = this; 0 != cur; cur = cur->GetParent())
    {
        if (cur == &other)
        {
            return true;
        }
    }
    return false;
}
}
