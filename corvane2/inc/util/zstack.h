#pragma once
//------------------------------------------------------------------------------
//  zStack: a stack of values held in a list of small heap nodes. The top of
//  the stack is the head of the list. The stack owns its nodes (not what the
//  values may point to); the nodes come from the engine-wide operator new.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "util/zlist.h"
#include "util/znode.h"

template<class TYPE> class zStack
{
public:
    zStack() = default;
    // frees the nodes that are left
    ~zStack();

    zStack(const zStack&) = delete;
    zStack& operator=(const zStack&) = delete;

    void Push(const TYPE& value);
    // takes the top value off; the type's zero value (a null pointer) when empty
    TYPE Pop();
    // the top value; the stack must not be empty
    TYPE& Top() const;
    bool IsEmpty() const;

private:
    class zStackNode : public zNode
    {
    public:
        explicit zStackNode(const TYPE& v) : value(v) {}
        TYPE value;
    };

    zList l;
};

//------------------------------------------------------------------------------
template<class TYPE> zStack<TYPE>::~zStack()
{
    zStackNode* sn;
    while ((sn = static_cast<zStackNode*>(this->l.RemHead())))
    {
        delete sn;
    }
}

template<class TYPE> void zStack<TYPE>::Push(const TYPE& value)
{
    zStackNode* sn = new zStackNode(value);
    this->l.AddHead(sn);
}

template<class TYPE> TYPE zStack<TYPE>::Pop()
{
    zStackNode* sn = static_cast<zStackNode*>(this->l.RemHead());
    if (sn)
    {
        TYPE value = sn->value;
        delete sn;
        return value;
    }
    return TYPE();
}

template<class TYPE> TYPE& zStack<TYPE>::Top() const
{
    zStackNode* sn = static_cast<zStackNode*>(this->l.GetHead());
    z_assert(sn);
    return sn->value;
}

template<class TYPE> bool zStack<TYPE>::IsEmpty() const
{
    return this->l.IsEmpty();
}
