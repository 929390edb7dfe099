#pragma once
//------------------------------------------------------------------------------
//  zDictionary: an array of key-value pairs that is sorted lazily and searched
//  by binary search. Add only appends; the first lookup or indexed access
//  after a run of adds sorts the pairs in place (so even reading needs the
//  one owning thread). Indexes are positions in ascending key order. Equal
//  keys are allowed; a lookup finds one of them. Pairs are owned by value.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "util/zarray.h"
#include "util/zkeyvaluepair.h"

template<class KEYTYPE, class VALUETYPE> class zDictionary
{
public:
    zDictionary();
    // copies the pairs and the sort flag as they are
    zDictionary(const zDictionary& rhs);
    // sorts both sides first, so that both end sorted
    zDictionary& operator=(const zDictionary& rhs);

    // appends without looking for an equal key
    void Add(const KEYTYPE& key, const VALUETYPE& value);
    // number of pairs (does not sort)
    int Size() const;
    bool Contains(const KEYTYPE& key) const;
    // the index of a pair with that key, or InvalidIndex
    int FindIndex(const KEYTYPE& key) const;
    // the value of a pair with that key; the key must be present
    VALUETYPE& operator[](const KEYTYPE& key);
    const VALUETYPE& operator[](const KEYTYPE& key) const;
    const KEYTYPE& KeyAtIndex(int index) const;
    VALUETYPE& ValueAtIndex(int index);
    const VALUETYPE& ValueAtIndex(int index) const;
    zKeyValuePair<KEYTYPE, VALUETYPE>& KeyValuePairAtIndex(int index);
    // removes the pair at a sorted index; the others keep their order
    void EraseAtIndex(int index);
    // removes every pair; the storage stays
    void Clear();

private:
    void SortIfUnsorted() const;

    // sorted in place by lookups, hence mutable
    mutable zArray<zKeyValuePair<KEYTYPE, VALUETYPE>> keyValuePairs;
    mutable bool unsorted;
};

//------------------------------------------------------------------------------
template<class K, class V> zDictionary<K, V>::zDictionary() :
    unsorted(false)
{
}

template<class K, class V> zDictionary<K, V>::zDictionary(const zDictionary& rhs) :
    keyValuePairs(rhs.keyValuePairs),
    unsorted(rhs.unsorted)
{
}

template<class K, class V> zDictionary<K, V>& zDictionary<K, V>::operator=(const zDictionary& rhs)
{
    this->SortIfUnsorted();
    rhs.SortIfUnsorted();
    this->keyValuePairs = rhs.keyValuePairs;
    this->unsorted = rhs.unsorted;
    return *this;
}

template<class K, class V> void zDictionary<K, V>::SortIfUnsorted() const
{
    if (this->unsorted)
    {
        this->keyValuePairs.Sort();
        this->unsorted = false;
    }
}

template<class K, class V> void zDictionary<K, V>::Add(const K& key, const V& value)
{
    zKeyValuePair<K, V> kvp(key, value);
    this->keyValuePairs.Append(kvp);
    this->unsorted = true;
}

template<class K, class V> int zDictionary<K, V>::Size() const
{
    return this->keyValuePairs.Size();
}

template<class K, class V> bool zDictionary<K, V>::Contains(const K& key) const
{
    return InvalidIndex != this->FindIndex(key);
}

template<class K, class V> int zDictionary<K, V>::FindIndex(const K& key) const
{
    this->SortIfUnsorted();
    return this->keyValuePairs.BinarySearchIndex(key);
}

template<class K, class V> V& zDictionary<K, V>::operator[](const K& key)
{
    int keyValuePairIndex = this->FindIndex(key);
    z_assert(InvalidIndex != keyValuePairIndex);
    return this->keyValuePairs[keyValuePairIndex].Value();
}

template<class K, class V> const V& zDictionary<K, V>::operator[](const K& key) const
{
    int keyValuePairIndex = this->FindIndex(key);
    z_assert(InvalidIndex != keyValuePairIndex);
    return this->keyValuePairs[keyValuePairIndex].Value();
}

template<class K, class V> const K& zDictionary<K, V>::KeyAtIndex(int index) const
{
    this->SortIfUnsorted();
    return this->keyValuePairs[index].Key();
}

template<class K, class V> V& zDictionary<K, V>::ValueAtIndex(int index)
{
    this->SortIfUnsorted();
    return this->keyValuePairs[index].Value();
}

template<class K, class V> const V& zDictionary<K, V>::ValueAtIndex(int index) const
{
    this->SortIfUnsorted();
    return this->keyValuePairs[index].Value();
}

template<class K, class V> zKeyValuePair<K, V>& zDictionary<K, V>::KeyValuePairAtIndex(int index)
{
    this->SortIfUnsorted();
    return this->keyValuePairs[index];
}

template<class K, class V> void zDictionary<K, V>::EraseAtIndex(int index)
{
    this->SortIfUnsorted();
    this->keyValuePairs.Erase(index);
}

template<class K, class V> void zDictionary<K, V>::Clear()
{
    this->keyValuePairs.Clear();
    this->unsorted = false;
}
