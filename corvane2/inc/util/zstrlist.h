#pragma once
//------------------------------------------------------------------------------
//  zStrList: a zList of zStrNodes, searched by name (exact, case-sensitive
//  byte comparison). Like every list it owns none of its nodes.
//------------------------------------------------------------------------------
#include <cstring>

#include "kernel/zassert.h"
#include "util/zlist.h"
#include "util/zstrnode.h"

class zStrList : public zList
{
public:
    zStrNode* GetHead() const;
    zStrNode* GetTail() const;
    zStrNode* RemHead();
    zStrNode* RemTail();
    // the first node from the head whose name equals str; null when none does.
    // Every node walked past must have a name.
    zStrNode* Find(const char* str) const;
};

//------------------------------------------------------------------------------
inline zStrNode* zStrList::GetHead() const
{
    return static_cast<zStrNode*>(zList::GetHead());
}

inline zStrNode* zStrList::GetTail() const
{
    return static_cast<zStrNode*>(zList::GetTail());
}

inline zStrNode* zStrList::RemHead()
{
    return static_cast<zStrNode*>(zList::RemHead());
}

inline zStrNode* zStrList::RemTail()
{
    return static_cast<zStrNode*>(zList::RemTail());
}

inline zStrNode* zStrList::Find(const char* str) const
{
    z_assert(str);
    for (zStrNode* n = this->GetHead(); n; n = n->GetSucc())
    {
        const char* nodeName = n->GetName();
        z_assert(nodeName);
        if (0 == std::strcmp(nodeName, str))
        {
            return n;
        }
    }
    return nullptr;
}
