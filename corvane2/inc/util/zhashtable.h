#pragma once
//------------------------------------------------------------------------------
//  zHashTable: a fixed number of buckets, each an array of key-value pairs;
//  the bucket of a key is its bucket hash modulo the bucket count. Keys are
//  unique. The key type provides HashCode() (a non-negative int) and the
//  comparison operators; the system hashes zString and zBlob keys. Pairs are
//  owned by value.
//
//  Lookups are the hot path (callers ask Contains, then []), so:
//  - the bucket hash is zHashTableBucketHash(key): the key's HashCode() unless
//    the key type brings a faster one of its own (zString does: its HashCode
//    takes a byte at a time). Which bucket holds a pair, and in which order a
//    bucket keeps its pairs, is never seen outside;
//  - a power-of-two bucket count (every table of the system) picks the bucket
//    with a mask instead of a division;
//  - each pair keeps its bucket hash, and a bucket is ordered by it: a search
//    compares integers and compares keys only where the hashes are equal (in
//    practice the one key that matches), where a search ordered by the keys
//    compared texts at every step;
//  - the first pair of a bucket (the one of the smallest hash) stands in the
//    bucket array itself and only the others in a block of their own: most
//    buckets of a table sized for its keys hold one or two pairs, and a lookup
//    then reads the bucket and the key's text, with no block between them;
//  - the table remembers the pair its last successful Contains found, so the
//    [] that follows compares one key instead of searching again. Every change
//    of the table forgets it, and [] checks the key, so it never hands out a
//    stale or foreign pair.
//------------------------------------------------------------------------------
#include <atomic>
#include <cstdint>
#include <cstring>
#include <utility>

#include "kernel/zassert.h"
#include "util/zarray.h"
#include "util/zfixedarray.h"
#include "util/zkeyvaluepair.h"
#include "util/zstring.h"

// the bucket hash of a key type without one of its own
template<class KEYTYPE> inline uint32_t zHashTableBucketHash(const KEYTYPE& key)
{
    return static_cast<uint32_t>(key.HashCode());
}

// A faster hash of count bytes for zString buckets: eight bytes at a time, mixed by
// multiplication, the result folded so that its low bits (which a bucket mask keeps)
// depend on every byte. It never reads outside the bytes. zString::HashCode keeps its
// values for whoever relies on them; this one stays inside the table and may change.
inline uint32_t zHashTableBucketHashBytes(const char* bytes, int count)
{
    const uint64_t mul = 0x9E3779B97F4A7C15ull;
    uint64_t h = static_cast<uint64_t>(static_cast<uint32_t>(count)) * mul;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    int left = count;
    while (left >= 8)
    {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * mul;
        h ^= h >> 29;
        p += 8;
        left -= 8;
    }
    if (left > 0)
    {
        // the last 1..7 bytes: two overlapping reads of four, or three single bytes
        uint64_t w;
        if (left >= 4)
        {
            uint32_t a, b;
            std::memcpy(&a, p, 4);
            std::memcpy(&b, p + left - 4, 4);
            w = (static_cast<uint64_t>(a) << 32) | b;
        }
        else
        {
            w = (static_cast<uint64_t>(p[0]) << 16) | (static_cast<uint64_t>(p[left / 2]) << 8) | p[left - 1];
        }
        h = (h ^ w) * mul;
    }
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return static_cast<uint32_t>(h);
}

inline uint32_t zHashTableBucketHash(const zString& key)
{
    return zHashTableBucketHashBytes(key.Get(), key.Length());
}

// whether two keys are equal, by the key type's own operator unless it brings a faster test
template<class KEYTYPE> inline bool zHashTableKeysEqual(const KEYTYPE& a, const KEYTYPE& b)
{
    return !(a != b);
}

// zString keys: the lengths, then eight bytes at a time in line, where the library's memcmp
// behind zString's == is a call that costs more than the compare of a short name
inline bool zHashTableKeysEqual(const zString& a, const zString& b)
{
    const int count = a.Length();
    if (count != b.Length())
    {
        return false;
    }
    const char* p = a.Get();
    const char* q = b.Get();
    if (count >= 8)
    {
        for (int i = 0; i + 8 <= count; i += 8)
        {
            uint64_t x, y;
            std::memcpy(&x, p + i, 8);
            std::memcpy(&y, q + i, 8);
            if (x != y)
            {
                return false;
            }
        }
        // the last 1..7 bytes as the end of an overlapping word
        uint64_t x, y;
        std::memcpy(&x, p + count - 8, 8);
        std::memcpy(&y, q + count - 8, 8);
        return x == y;
    }
    for (int i = 0; i < count; i++)
    {
        if (p[i] != q[i])
        {
            return false;
        }
    }
    return true;
}

template<class KEYTYPE, class VALUETYPE> class zHashTable
{
public:
    // numBuckets: fixed for the table's lifetime, at least 1
    explicit zHashTable(int numBuckets = 128);
    zHashTable(const zHashTable& rhs);
    zHashTable& operator=(const zHashTable& rhs);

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
    typedef zKeyValuePair<KEYTYPE, VALUETYPE> Pair;
    // a pair with its bucket hash
    struct Slot
    {
        uint32_t hash;
        Pair pair;
    };
    // The slots of a bucket in the order of their hash: slot 0 is first, slot i > 0 is
    // more[i - 1]. first holds a default pair while the bucket is empty.
    struct Bucket
    {
        int count = 0;
        Slot first;
        zArray<Slot> more;

        Slot& At(int i) { return (0 == i) ? this->first : this->more[i - 1]; }
        const Slot& At(int i) const { return (0 == i) ? this->first : this->more[i - 1]; }
        // puts a slot at index i, behind it moving up by one
        void Insert(int i, const Slot& slot);
        // removes the slot at index i
        void Erase(int i);
        void Clear();
    };

    Bucket& BucketOf(uint32_t hash) const;
    // the index of the key's slot in its bucket, or InvalidIndex; insertAt is where a slot
    // of this hash goes to keep the bucket ordered
    static int Search(const Bucket& bucket, const KEYTYPE& key, uint32_t hash, int& insertAt);
    // the key's pair, or null: the first slot is tried before any search
    static Pair* Find(Bucket& bucket, const KEYTYPE& key, uint32_t hash);
    // the mask of a power-of-two bucket count, else -1
    static int MaskOf(int numBuckets);
    // forgets the pair of the last Contains (its storage may move)
    void Forget();

    zFixedArray<Bucket> buckets;
    int size;
    int bucketMask;                                 // see MaskOf
    mutable std::atomic<Pair*> lastFound{nullptr};  // the pair the last Contains found, or null
};

//------------------------------------------------------------------------------
template<class K, class V> zHashTable<K, V>::zHashTable(int numBuckets) :
    size(0),
    bucketMask(MaskOf(numBuckets))
{
    z_assert(numBuckets > 0);
    this->buckets.SetSize(numBuckets);
}

template<class K, class V> zHashTable<K, V>::zHashTable(const zHashTable& rhs) :
    buckets(rhs.buckets),
    size(rhs.size),
    bucketMask(rhs.bucketMask)
{
}

template<class K, class V> zHashTable<K, V>& zHashTable<K, V>::operator=(const zHashTable& rhs)
{
    if (this != &rhs)
    {
        this->Forget();
        this->buckets = rhs.buckets;
        this->size = rhs.size;
        this->bucketMask = rhs.bucketMask;
    }
    return *this;
}

template<class K, class V> int zHashTable<K, V>::MaskOf(int numBuckets)
{
    return (numBuckets > 0 && 0 == (numBuckets & (numBuckets - 1))) ? (numBuckets - 1) : -1;
}

template<class K, class V> void zHashTable<K, V>::Forget()
{
    this->lastFound.store(nullptr, std::memory_order_relaxed);
}

template<class K, class V> typename zHashTable<K, V>::Bucket& zHashTable<K, V>::BucketOf(uint32_t hash) const
{
    const uint32_t index = (this->bucketMask >= 0) ? (hash & static_cast<uint32_t>(this->bucketMask))
                                                   : (hash % static_cast<uint32_t>(this->buckets.Size()));
    return this->buckets[static_cast<int>(index)];
}

template<class K, class V> void zHashTable<K, V>::Bucket::Insert(int i, const Slot& slot)
{
    if (0 == i)
    {
        if (this->count > 0)
        {
            this->more.Insert(0, this->first);
        }
        this->first = slot;
    }
    else
    {
        this->more.Insert(i - 1, slot);
    }
    this->count++;
}

template<class K, class V> void zHashTable<K, V>::Bucket::Erase(int i)
{
    if (0 != i)
    {
        this->more.Erase(i - 1);
    }
    else if (this->more.IsEmpty())
    {
        // gives the key's storage back now rather than when the slot is next taken
        this->first = Slot();
    }
    else
    {
        this->first = std::move(this->more[0]);
        this->more.Erase(0);
    }
    this->count--;
}

template<class K, class V> void zHashTable<K, V>::Bucket::Clear()
{
    if (this->count > 0)
    {
        this->first = Slot();
        this->more.Clear();
        this->count = 0;
    }
}

template<class K, class V>
inline int zHashTable<K, V>::Search(const Bucket& bucket, const K& key, uint32_t hash, int& insertAt)
{
    const int size = bucket.count;
    if ((0 == size) || (hash <= bucket.first.hash))
    {
        insertAt = 0;
    }
    else
    {
        // the first slot behind the first whose hash is not below the key's; the halving
        // takes no branch on the comparison, which a search of a few slots could not predict
        const Slot* slots = bucket.more.Begin();
        int first = 0;
        int count = size - 1;
        while (count > 0)
        {
            const int half = count / 2;
            const bool below = slots[first + half].hash < hash;
            first = below ? (first + half + 1) : first;
            count = below ? (count - half - 1) : half;
        }
        insertAt = first + 1;
    }
    for (int i = insertAt; (i < size) && (bucket.At(i).hash == hash); i++)
    {
        if (zHashTableKeysEqual(bucket.At(i).pair.Key(), key))
        {
            return i;
        }
    }
    return InvalidIndex;
}

template<class K, class V>
inline typename zHashTable<K, V>::Pair* zHashTable<K, V>::Find(Bucket& bucket, const K& key, uint32_t hash)
{
    if ((bucket.count > 0) && (bucket.first.hash == hash) && zHashTableKeysEqual(bucket.first.pair.Key(), key))
    {
        return &bucket.first.pair;
    }
    if (bucket.count < 2)
    {
        return nullptr;
    }
    int insertAt = 0;
    const int index = Search(bucket, key, hash, insertAt);
    return (InvalidIndex != index) ? &bucket.At(index).pair : nullptr;
}

template<class K, class V> void zHashTable<K, V>::Add(const zKeyValuePair<K, V>& kvp)
{
    z_assert(!this->Contains(kvp.Key()));
    this->Forget();
    const uint32_t hash = zHashTableBucketHash(kvp.Key());
    Bucket& bucket = this->BucketOf(hash);
    int insertAt = 0;
    Search(bucket, kvp.Key(), hash, insertAt);
    bucket.Insert(insertAt, Slot{hash, kvp});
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
    const uint32_t hash = zHashTableBucketHash(key);
    Pair* found = Find(this->BucketOf(hash), key, hash);
    this->lastFound.store(found, std::memory_order_relaxed);
    return nullptr != found;
}

// A bucket of one pair is compared as well: an absent key stops here rather
// than handing out the value of another key.
template<class K, class V> V& zHashTable<K, V>::operator[](const K& key) const
{
    Pair* found = this->lastFound.load(std::memory_order_relaxed);
    if (found && zHashTableKeysEqual(found->Key(), key))
    {
        return found->Value();
    }
    const uint32_t hash = zHashTableBucketHash(key);
    Bucket& bucket = this->BucketOf(hash);
    const int numHashElements = bucket.count;
    z_assert(0 != numHashElements);
    int insertAt = 0;
    const int hashElementIndex = Search(bucket, key, hash, insertAt);
    z_assert(InvalidIndex != hashElementIndex);
    return bucket.At(hashElementIndex).pair.Value();
}

template<class K, class V> void zHashTable<K, V>::Erase(const K& key)
{
    z_assert(this->size > 0);
    const uint32_t hash = zHashTableBucketHash(key);
    Bucket& bucket = this->BucketOf(hash);
    int insertAt = 0;
    const int hashElementIndex = Search(bucket, key, hash, insertAt);
    z_assert(InvalidIndex != hashElementIndex);
    this->Forget();
    bucket.Erase(hashElementIndex);
    this->size--;
}

template<class K, class V> void zHashTable<K, V>::Clear()
{
    this->Forget();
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
