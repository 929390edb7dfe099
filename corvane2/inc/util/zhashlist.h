#pragma once
//------------------------------------------------------------------------------
//  zHashList: an ordered list of zHashNodes with a name hash table beside it,
//  so that a name is found without walking the whole list. Names need not be
//  unique: Find returns the most recently added node of a name, the ordered
//  list keeps all of them in insertion order. The list owns none of its
//  nodes; its owner must empty it before it is destroyed.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "util/zhashnode.h"
#include "util/zlist.h"
#include "util/zstrhashtable.h"

class zHashList
{
public:
    // hashSize: the number of buckets of the name table
    explicit zHashList(int hashSize = 16);
    // the list must be empty
    ~zHashList() = default;

    zHashList(const zHashList&) = delete;
    zHashList& operator=(const zHashList&) = delete;

    bool IsEmpty() const;
    zHashNode* GetHead() const;
    zHashNode* GetTail() const;
    // links an unlinked, named node at the end
    void AddTail(zHashNode* n);
    // takes the first node off the list, null when empty
    zHashNode* RemHead();
    // the most recently added node of that name, null when there is none
    zHashNode* Find(const char* name) const;

private:
    // declared in this order so that the table (whose buckets must be empty)
    // is destroyed before the ordered list's own emptiness check
    zList l;
    zStrHashTable h_table;
};

//------------------------------------------------------------------------------
inline zHashList::zHashList(int hashSize) :
    h_table(hashSize)
{
}

inline bool zHashList::IsEmpty() const
{
    return this->l.IsEmpty();
}

inline zHashNode* zHashList::GetHead() const
{
    return static_cast<zHashNode*>(this->l.GetHead());
}

inline zHashNode* zHashList::GetTail() const
{
    return static_cast<zHashNode*>(this->l.GetTail());
}

inline void zHashList::AddTail(zHashNode* n)
{
    z_assert(n);
    n->h_table = &this->h_table;
    this->h_table.Add(&n->nameNode);
    this->l.AddTail(n);
}

inline zHashNode* zHashList::RemHead()
{
    zHashNode* n = static_cast<zHashNode*>(this->l.RemHead());
    if (n)
    {
        n->nameNode.Remove();
        n->h_table = nullptr;
    }
    return n;
}

inline zHashNode* zHashList::Find(const char* name) const
{
    zStrNode* sn = this->h_table.Find(name);
    return sn ? static_cast<zHashNode*>(sn->GetPtr()) : nullptr;
}
