#pragma once
//------------------------------------------------------------------------------
//  zBucket: a fixed set of NUMBUCKETS (64) growable arrays chosen by a bucket
//  index. The arrays keep their blocks through Clear, so refilling the
//  buckets every frame allocates nothing once they have grown.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "util/zarray.h"

template<class TYPE> class zBucket
{
public:
    enum
    {
        NUMBUCKETS = 64,
    };

    // every bucket starts with a block of initialSize elements and the given grow
    zBucket(int initialSize, int grow);

    zArray<TYPE>& operator[](int bucketIndex);
    // empties every bucket; the blocks stay
    void Clear();
    // the number of buckets
    int Size() const;

private:
    zArray<TYPE> buckets[NUMBUCKETS];
};

//------------------------------------------------------------------------------
template<class TYPE> zBucket<TYPE>::zBucket(int initialSize, int grow)
{
    for (int i = 0; i < NUMBUCKETS; i++)
    {
        this->buckets[i].Reinitialize(initialSize, grow);
    }
}

template<class TYPE> zArray<TYPE>& zBucket<TYPE>::operator[](int bucketIndex)
{
    z_assert((bucketIndex >= 0) && (bucketIndex < NUMBUCKETS));
    return this->buckets[bucketIndex];
}

template<class TYPE> void zBucket<TYPE>::Clear()
{
    for (int i = 0; i < NUMBUCKETS; i++)
    {
        this->buckets[i].Clear();
    }
}

template<class TYPE> int zBucket<TYPE>::Size() const
{
    return NUMBUCKETS;
}
