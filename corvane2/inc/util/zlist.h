#pragma once
//------------------------------------------------------------------------------
//  zList: the header of an intrusive doubly linked list of zNodes.
//
//  The list holds its two sentinel nodes: the head sentinel (successor: the
//  first node, no predecessor) and the tail sentinel (predecessor: the last
//  node, no successor). An empty list links the two to each other. The list
//  never owns its nodes; its owner must empty it before it is destroyed.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "util/znode.h"

class zList
{
public:
    zList();
    // the list must be empty; its nodes are not touched
    ~zList();

    zList(const zList&) = delete;
    zList& operator=(const zList&) = delete;

    bool IsEmpty() const;
    // the first node, null when empty
    zNode* GetHead() const;
    // the last node, null when empty
    zNode* GetTail() const;
    // links an unlinked node in front of the first one
    void AddHead(zNode* n);
    // links an unlinked node behind the last one
    void AddTail(zNode* n);
    // unlinks and returns the first node, null when empty
    zNode* RemHead();
    // unlinks and returns the last node, null when empty
    zNode* RemTail();

private:
    zNode headNode;  // succ: the first node (or tailNode); pred: always null
    zNode tailNode;  // succ: always null; pred: the last node (or headNode)
};

//------------------------------------------------------------------------------
inline zList::zList()
{
    this->headNode.succ = &this->tailNode;
    this->tailNode.pred = &this->headNode;
}

inline zList::~zList()
{
    // The first node is headNode.succ: the check reads as the list's own rule,
    // "0 == this->head->succ", and reports that text.
    if (0 != this->headNode.succ->succ)
    {
        AssertFailed("0 == this->head->succ", __FILE__, __LINE__);
    }
    // the sentinels are never "linked" nodes: let their own destructors pass
    this->headNode.succ = nullptr;
    this->tailNode.pred = nullptr;
}

inline bool zList::IsEmpty() const
{
    return nullptr == this->headNode.succ->succ;
}

inline zNode* zList::GetHead() const
{
    zNode* head = this->headNode.succ;
    return head->succ ? head : nullptr;
}

inline zNode* zList::GetTail() const
{
    zNode* tailPred = this->tailNode.pred;
    return tailPred->pred ? tailPred : nullptr;
}

inline void zList::AddHead(zNode* n)
{
    n->InsertAfter(&this->headNode);
}

inline void zList::AddTail(zNode* n)
{
    n->InsertBefore(&this->tailNode);
}

inline zNode* zList::RemHead()
{
    zNode* n = this->GetHead();
    if (n)
    {
        n->Remove();
    }
    return n;
}

inline zNode* zList::RemTail()
{
    zNode* n = this->GetTail();
    if (n)
    {
        n->Remove();
    }
    return n;
}
