#pragma once
//------------------------------------------------------------------------------
//  zHashTable: a fixed number of buckets, each a sorted array of key-value
//  pairs; the bucket of a key is the key's HashCode() modulo the bucket
//  count. Keys are unique. The key type provides HashCode() (a non-negative
//  int) and the comparison operators; the system hashes zString and zBlob
//  keys. Pairs are owned by value.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "util/zarray.h"
#include "util/zfixedarray.h"
#include "util/zkeyvaluepair.h"

template<class KEYTYPE, class VALUETYPE> class zHashTable
{
public:
    // numBuckets: fixed for the table's lifetime, at least 1
    explicit zHashTable(int numBuckets = 128);

    // the key must not be present yet
    void Add(const zKeyValuePair<KEYTYPE, VALUETYPE>& kvp);
    void Add(const KEYTYPE& key, const VALUETYPE& value);
    bool Contains(const KEYTYPE& key) const;
    // the value of a present key (test with Contains first)
    VALUETYPE& operator[](const KEYTYPE& key) const;
    // removes a present key
    void Erase(const KEYTYPE& key);
    // removes every pair; the buckets keep their storage
    void Clear();
    int Size() const;

private:
    typedef zArray<zKeyValuePair<KEYTYPE, VALUETYPE>> Bucket;

    Bucket& BucketOf(const KEYTYPE& key) const;

    zFixedArray<Bucket> buckets;
    int size;
};

//------------------------------------------------------------------------------
template<class K, class V> zHashTable<K, V>::zHashTable(int numBuckets) :
    size(0)
{
    z_assert(numBuckets > 0);
    this->buckets.SetSize(numBuckets);
}

template<class K, class V> typename zHashTable<K, V>::Bucket& zHashTable<K, V>::BucketOf(const K& key) const
{
    const int hashCode = key.HashCode();
    return this->buckets[hashCode % this->buckets.Size()];
}

template<class K, class V> void zHashTable<K, V>::Add(const zKeyValuePair<K, V>& kvp)
{
    z_assert(!this->Contains(kvp.Key()));
    this->BucketOf(kvp.Key()).InsertSorted(kvp);
    this->size++;
}

template<class K, class V> void zHashTable<K, V>::Add(const K& key, const V& value)
{
    zKeyValuePair<K, V> kvp(key, value);
    this->Add(kvp);
}

template<class K, class V> bool zHashTable<K, V>::Contains(const K& key) const
{
    if (this->size < 1)
    {
        return false;
    }
    const Bucket& bucket = this->BucketOf(key);
    return InvalidIndex != bucket.BinarySearchIndex(key);
}

// A bucket of one pair is compared as well: an absent key stops here rather
// than handing out the value of another key.
template<class K, class V> V& zHashTable<K, V>::operator[](const K& key) const
{
    Bucket& bucket = this->BucketOf(key);
    const int numHashElements = bucket.Size();
    z_assert(0 != numHashElements);
    const int hashElementIndex = bucket.BinarySearchIndex(key);
    z_assert(InvalidIndex != hashElementIndex);
    return bucket[hashElementIndex].Value();
}

template<class K, class V> void zHashTable<K, V>::Erase(const K& key)
{
    z_assert(this->size > 0);
    Bucket& bucket = this->BucketOf(key);
    const int hashElementIndex = bucket.BinarySearchIndex(key);
    z_assert(InvalidIndex != hashElementIndex);
    bucket.Erase(hashElementIndex);
    this->size--;
}

template<class K, class V> void zHashTable<K, V>::Clear()
{
    for (int i = 0; i < this->buckets.Size(); i++)
    {
        this->buckets[i].Clear();
    }
    this->size = 0;
}

template<class K, class V> int zHashTable<K, V>::Size() const
{
    return this->size;
}
