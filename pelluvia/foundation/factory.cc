/*
 * Maps class names to type records and creates objects through them. Instance makes the single
 * factory on first use, Register fills the hash table and the ordered name list together, and
 * Create looks a name up and lets its record build the object.
 */
#include "foundation/factory.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"

namespace Foundation
{
// Constant-initialised, so the first registration finds it null whatever the
// order in which source files run their static initialisers.
Factory* Factory::Singleton = 0;

Factory::Factory() :
    nameTable(NumBuckets)
{
}

Factory::~Factory()
{
}

Factory* Factory::Instance()
{
    if (0 == Singleton)
    {
        Singleton = new Factory;
    }
    z_assert(0 != Singleton);
    return Singleton;
}

void Factory::Destroy()
{
    if (0 != Singleton)
    {
        delete Singleton;
        // Without this reset Instance would return the deleted factory. A factory made after this
        // point starts empty, without the earlier registrations.
        Singleton = 0;
    }
}

bool Factory::ClassExists(const zString& className) const
{
    z_assert(className.IsValid());
    return this->nameTable.Contains(className);
}

const Rtti* Factory::FindClass(const zString& className) const
{
    return this->ClassExists(className) ? this->nameTable[className] : 0;
}

void Factory::Register(const Rtti* rtti, const zString& className)
{
    z_assert(0 != rtti);
    z_assert(!this->ClassExists(className));
    this->nameTable.Add(className, rtti);
    this->classNames.Append(className);
}

RefCounted* Factory::Create(const zString& className) const
{
    const Rtti* rtti = this->FindClass(className);
    if (0 != rtti)
    {
        return rtti->Create();
    }
    FatalError("Factory::Create('%s'): unknown class name!", className.Get());
}
}
