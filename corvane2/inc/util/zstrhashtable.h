#pragma once
//------------------------------------------------------------------------------
//  zStrHashTable: a fixed number of bucket lists of name nodes, the bucket
//  chosen by the kernel's HashString. A node is added at the head of its
//  bucket, so among equal names the most recently added one is found first.
//  The table owns its bucket array, never the nodes; every bucket must be
//  empty when the table is destroyed.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "kernel/zstrutil.h"
#include "util/zstrlist.h"
#include "util/zstrnode.h"

class zStrHashTable
{
public:
    // size: the number of buckets, at least 1
    explicit zStrHashTable(int size);
    ~zStrHashTable();

    zStrHashTable(const zStrHashTable&) = delete;
    zStrHashTable& operator=(const zStrHashTable&) = delete;

    // links the node into the bucket of its name; the name must not be empty
    void Add(zStrNode* n);
    // the most recently added node of that name, null when there is none
    zStrNode* Find(const char* str) const;

private:
    int htSize;
    zStrList* htArray;  // owned, htSize buckets
};

//------------------------------------------------------------------------------
inline zStrHashTable::zStrHashTable(int size) :
    htSize(size),
    htArray(nullptr)
{
    z_assert(size > 0);
    this->htArray = new zStrList[size];
}

inline zStrHashTable::~zStrHashTable()
{
    if (this->htArray)
    {
        delete[] this->htArray;
        this->htArray = nullptr;
    }
}

inline void zStrHashTable::Add(zStrNode* n)
{
    const char* name = n->GetName();
    z_assert(name);
    const int bucket = HashString(name, this->htSize);
    this->htArray[bucket].AddHead(n);
}

inline zStrNode* zStrHashTable::Find(const char* str) const
{
    z_assert(str);
    const int bucket = HashString(str, this->htSize);
    return this->htArray[bucket].Find(str);
}
