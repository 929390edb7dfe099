#pragma once
//------------------------------------------------------------------------------
//  Util::NavMapWorkNode and Util::NavMapWorkMap: the navigation map while the
//  generation tool builds it.
//
//  Work nodes live in an intrusive list in creation order, so the reducing
//  and deleting passes can take nodes out in place while they walk it; links
//  are symmetric pointer lists. The k-d tree over the node positions is built
//  once after scanning and cleared after connecting. Segments are filled by
//  the segmenting pass. The map owns its nodes: Clear deletes them, and the
//  list's own destructor asserts that nobody forgot to.
//------------------------------------------------------------------------------
#include "foundation/refcounted.h"
#include "mathlib/vector3.h"
#include "util/zarray.h"
#include "util/zkdtree.h"
#include "util/zlist.h"
#include "util/znode.h"

namespace Util
{
class NavMapWorkNode : public zNode
{
public:
    // a border node of no grid rank yet, unlinked and outside any list
    NavMapWorkNode(const vector3& pos, const vector3& groundNormal, short gridLevel);
    // asserts that the node is out of the list ("!this->succ", by zNode)
    ~NavMapWorkNode();

    // the next node of the list, null at its end
    NavMapWorkNode* GetNext() const;

    bool IsLinkedTo(const NavMapWorkNode* other) const;
    // links both ways; an existing link is kept once
    void Link(NavMapWorkNode* other);
    // removes the link both ways; a one-sided link is an assertion
    void Unlink(NavMapWorkNode* other);
    // removes every link of this node, both ways
    void UnlinkAll();

    vector3 position;
    // the ground normal as the ray reported it: downwards on walkable ground
    vector3 normal;
    zArray<NavMapWorkNode*> neighbors;
    short level;    // grid rank 0..2: how coarse a grid the node also belongs to
    short state;    // scratch for the passes, 0 at creation
    bool border;    // false once the node has more than 7 links
};

class NavMapWorkMap : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Util::NavMapWorkMap);

public:
    typedef zArray<NavMapWorkNode*> Segment;

    NavMapWorkMap();
    // the nodes must be gone (Clear): a node left in the list is an assertion
    ~NavMapWorkMap() override;

    // appends a new node to the list and the pending points of the k-d tree
    NavMapWorkNode* AddNode(const vector3& pos, const vector3& groundNormal, short gridLevel);
    // unlinks the node from its neighbours and the list and deletes it
    void DeleteNode(NavMapWorkNode* node);
    // deletes every node and forgets the segments and the tree
    void Clear();

    unsigned int GetNumNodes() const;
    // the first node in creation order, null when there is none
    NavMapWorkNode* GetFirstNode() const;
    zArray<Segment>& GetSegments();
    const zArray<Segment>& GetSegments() const;
    zKdTree<NavMapWorkNode*>& GetKdTree();

private:
    unsigned int numNodes;
    zList nodeList;
    zArray<Segment> segments;
    zKdTree<NavMapWorkNode*> kdTree;
};

//------------------------------------------------------------------------------
inline NavMapWorkNode* NavMapWorkNode::GetNext() const
{
    // every node of a work map's list is a work node
    return static_cast<NavMapWorkNode*>(this->GetSucc());
}

inline unsigned int NavMapWorkMap::GetNumNodes() const
{
    return this->numNodes;
}

inline NavMapWorkNode* NavMapWorkMap::GetFirstNode() const
{
    return static_cast<NavMapWorkNode*>(this->nodeList.GetHead());
}

inline zArray<NavMapWorkMap::Segment>& NavMapWorkMap::GetSegments()
{
    return this->segments;
}

inline const zArray<NavMapWorkMap::Segment>& NavMapWorkMap::GetSegments() const
{
    return this->segments;
}

inline zKdTree<NavMapWorkNode*>& NavMapWorkMap::GetKdTree()
{
    return this->kdTree;
}
}
