#pragma once
//------------------------------------------------------------------------------
//  zNode: a node of the engine's intrusive doubly linked list (util/zlist.h).
//
//  Objects embed a node or derive from it; lists never own their nodes. A node
//  is linked exactly while its successor is set, and it must be taken out of
//  its list before it is destroyed. Its neighbours are the real nodes of the
//  list or the list's two sentinels: only the head sentinel has no predecessor,
//  only the tail sentinel has no successor, so no operation tests for an empty
//  list.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"

class zNode
{
public:
    zNode();
    // the node must be unlinked
    ~zNode();

    zNode(const zNode&) = delete;
    zNode& operator=(const zNode&) = delete;

    // --- links ---
    bool IsLinked() const;
    // the next real node, null when this is the last one
    zNode* GetSucc() const;
    // the previous real node, null when this is the first one
    zNode* GetPred() const;
    // links this unlinked node in front of succ (a linked node or a tail sentinel)
    void InsertBefore(zNode* succ);
    // links this unlinked node behind pred (a linked node or a head sentinel)
    void InsertAfter(zNode* pred);
    // unlinks this node and joins its neighbours
    void Remove();

    // --- user pointer: free for the owner, never owned ---
    void SetPtr(void* p);
    void* GetPtr() const;

private:
    friend class zList;

    zNode* succ;
    zNode* pred;
    void* userPtr;
};

//------------------------------------------------------------------------------
inline zNode::zNode() :
    succ(nullptr),
    pred(nullptr),
    userPtr(nullptr)
{
}

inline zNode::~zNode()
{
    z_assert(!this->succ);
}

inline bool zNode::IsLinked() const
{
    return nullptr != this->succ;
}

inline zNode* zNode::GetSucc() const
{
    z_assert(this->succ);
    return this->succ->succ ? this->succ : nullptr;
}

inline zNode* zNode::GetPred() const
{
    z_assert(this->pred);
    return this->pred->pred ? this->pred : nullptr;
}

inline void zNode::InsertBefore(zNode* succ)
{
    z_assert(succ->pred);
    z_assert(!this->succ);
    zNode* pred = succ->pred;
    this->pred = pred;
    this->succ = succ;
    pred->succ = this;
    succ->pred = this;
}

inline void zNode::InsertAfter(zNode* pred)
{
    z_assert(pred->succ);
    z_assert(!this->succ);
    zNode* succ = pred->succ;
    this->pred = pred;
    this->succ = succ;
    pred->succ = this;
    succ->pred = this;
}

inline void zNode::Remove()
{
    z_assert(this->succ);
    this->succ->pred = this->pred;
    this->pred->succ = this->succ;
    this->succ = nullptr;
    this->pred = nullptr;
}

inline void zNode::SetPtr(void* p)
{
    this->userPtr = p;
}

inline void* zNode::GetPtr() const
{
    return this->userPtr;
}
