/*
 * Counts the references beyond the first: a new object has count 0, and Release at 0 deletes it.
 */
#include "kernel/zrefcounted.h"

#include "kernel/zassert.h"

zRefCounted::zRefCounted() :
    refCount(0)
{
}

zRefCounted::~zRefCounted()
{
    // Catches a direct delete of an object that is still referenced.
    z_assert(0 == this->refCount);
}

int zRefCounted::Release()
{
    z_assert(this->refCount >= 0);
    if (0 == this->refCount)
    {
        delete this;
        return 0;
    }
    // From count 1 this returns 0 with the object still alive; the next Release deletes it and
    // returns 0 too.
    return --this->refCount;
}
