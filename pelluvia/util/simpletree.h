#pragma once
//------------------------------------------------------------------------------
//  Util::SimpleTree: a small ordered tree of values, built by appending
//  children in order (the filter set keeps its expression tokens in one).
//
//  Rules:
//  - The tree owns its nodes. Each node is counted by the parent that holds
//    it and goes when that parent lets it go (Clear, or the tree's end); a
//    node destroyed while still counted stops the program.
//  - Node references stay valid until their parent clears its children.
//  Main thread only.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "util/zarray.h"

namespace Util
{
template<class VALUETYPE> class SimpleTree
{
public:
    class Node
    {
    public:
        // a root node (no parent) holding val
        explicit Node(const VALUETYPE& val);
        // lets go of every child
        ~Node();
        Node(const Node&) = delete;
        Node& operator=(const Node&) = delete;

        bool HasParent() const;
        // fatal for the root
        Node& Parent() const;
        const VALUETYPE& Value() const;
        VALUETYPE& Value();

        int Size() const;
        // the first, last and index-th child; fatal when there is none
        Node& Front() const;
        Node& Back() const;
        Node& At(int index) const;
        // a new last child holding val
        Node& Append(const VALUETYPE& val);
        // lets go of every child (and so of their subtrees)
        void Clear();

    private:
        void AddRef();
        void Release();

        Node* parent;             // the node holding this one; null for the root
        VALUETYPE value;
        zArray<Node*> children;   // each counted once by this node
        int refCount;
    };

    // a tree whose root holds rootValue
    explicit SimpleTree(const VALUETYPE& rootValue);

    Node& Root();
    const Node& Root() const;

private:
    Node root;
};

//------------------------------------------------------------------------------
template<class V> SimpleTree<V>::Node::Node(const V& val) :
    parent(0),
    value(val),
    refCount(0)
{
}

template<class V> SimpleTree<V>::Node::~Node()
{
    this->Clear();
    z_assert(0 == this->refCount);
}

template<class V> void SimpleTree<V>::Node::AddRef()
{
    this->refCount++;
}

template<class V> void SimpleTree<V>::Node::Release()
{
    z_assert(this->refCount > 0);
    if (0 == --this->refCount)
    {
        delete this;
    }
}

template<class V> bool SimpleTree<V>::Node::HasParent() const
{
    return 0 != this->parent;
}

template<class V> typename SimpleTree<V>::Node& SimpleTree<V>::Node::Parent() const
{
    z_assert(0 != this->parent);
    return *this->parent;
}

template<class V> const V& SimpleTree<V>::Node::Value() const
{
    return this->value;
}

template<class V> V& SimpleTree<V>::Node::Value()
{
    return this->value;
}

template<class V> int SimpleTree<V>::Node::Size() const
{
    return this->children.Size();
}

template<class V> typename SimpleTree<V>::Node& SimpleTree<V>::Node::Front() const
{
    return *this->children.Front();
}

template<class V> typename SimpleTree<V>::Node& SimpleTree<V>::Node::Back() const
{
    return *this->children.Back();
}

template<class V> typename SimpleTree<V>::Node& SimpleTree<V>::Node::At(int index) const
{
    return *this->children[index];
}

template<class V> typename SimpleTree<V>::Node& SimpleTree<V>::Node::Append(const V& val)
{
    Node* child = new Node(val);
    child->parent = this;
    child->AddRef();
    this->children.Append(child);
    return *child;
}

template<class V> void SimpleTree<V>::Node::Clear()
{
    for (int i = 0; i < this->children.Size(); i++)
    {
        this->children[i]->parent = 0;
        this->children[i]->Release();
    }
    this->children.Clear();
}

//------------------------------------------------------------------------------
template<class V> SimpleTree<V>::SimpleTree(const V& rootValue) :
    root(rootValue)
{
}

template<class V> typename SimpleTree<V>::Node& SimpleTree<V>::Root()
{
    return this->root;
}

template<class V> const typename SimpleTree<V>::Node& SimpleTree<V>::Root() const
{
    return this->root;
}
}
