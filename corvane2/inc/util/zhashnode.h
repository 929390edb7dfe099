#pragma once
//------------------------------------------------------------------------------
//  zHashNode: a named node that sits in two lists at once: the ordered list of
//  a zHashList (through the node itself) and one bucket of that list's name
//  hash table (through its name node). It must be taken out of its zHashList
//  (Remove or zHashList::RemHead) before it is destroyed.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "util/znode.h"
#include "util/zstrhashtable.h"
#include "util/zstrnode.h"

class zHashNode : public zNode
{
public:
    zHashNode();
    explicit zHashNode(const char* name);
    // the node and its name node must be unlinked
    ~zHashNode() = default;

    // the name, null when it is empty
    const char* GetName() const;
    // renames; a linked node moves to the bucket of its new name and keeps its
    // place in the ordered list
    void SetName(const char* str);
    // takes the node out of its zHashList (bucket, then ordered list)
    void Remove();

    zHashNode* GetSucc() const;
    zHashNode* GetPred() const;

private:
    friend class zHashList;

    zStrNode nameNode;       // user pointer: this node
    zStrHashTable* h_table;  // the table the name node is in; not owned, null when unlinked
};

//------------------------------------------------------------------------------
inline zHashNode::zHashNode() :
    h_table(nullptr)
{
    this->nameNode.SetPtr(this);
}

inline zHashNode::zHashNode(const char* name) :
    nameNode(name),
    h_table(nullptr)
{
    this->nameNode.SetPtr(this);
}

inline const char* zHashNode::GetName() const
{
    return this->nameNode.GetName();
}

inline void zHashNode::SetName(const char* str)
{
    if (this->IsLinked())
    {
        z_assert(this->h_table);
        this->nameNode.Remove();
        this->nameNode.SetName(str);
        this->h_table->Add(&this->nameNode);
    }
    else
    {
        this->nameNode.SetName(str);
    }
}

inline void zHashNode::Remove()
{
    this->nameNode.Remove();
    zNode::Remove();
    this->h_table = nullptr;
}

inline zHashNode* zHashNode::GetSucc() const
{
    return static_cast<zHashNode*>(zNode::GetSucc());
}

inline zHashNode* zHashNode::GetPred() const
{
    return static_cast<zHashNode*>(zNode::GetPred());
}
