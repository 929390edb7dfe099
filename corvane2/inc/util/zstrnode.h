#pragma once
//------------------------------------------------------------------------------
//  zStrNode: a list node that carries a name, the element of zStrList and the
//  bucket node of zStrHashTable. Its user pointer points at the object that
//  owns the name node (set by that owner).
//------------------------------------------------------------------------------
#include "util/znode.h"
#include "util/zstring.h"

class zStrNode : public zNode
{
public:
    zStrNode() = default;
    explicit zStrNode(const char* str);
    // the name, null when it is empty
    const char* GetName() const;
    void SetName(const char* str);
    zStrNode* GetSucc() const;
    zStrNode* GetPred() const;

private:
    zString name;
};

//------------------------------------------------------------------------------
inline zStrNode::zStrNode(const char* str) :
    name(str)
{
}

inline const char* zStrNode::GetName() const
{
    return this->name.IsEmpty() ? nullptr : this->name.Get();
}

inline void zStrNode::SetName(const char* str)
{
    this->name = str;
}

inline zStrNode* zStrNode::GetSucc() const
{
    return static_cast<zStrNode*>(zNode::GetSucc());
}

inline zStrNode* zStrNode::GetPred() const
{
    return static_cast<zStrNode*>(zNode::GetPred());
}
