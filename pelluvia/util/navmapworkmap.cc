/*
 * Keeps the nodes and links of the navigation map under construction. A link is stored as a
 * pointer in both nodes, while the map owns the nodes through its list and counts them. Taking a
 * node out therefore means cutting its links, leaving the list and only then deleting it. The k-d
 * tree and the segments hold plain pointers that DeleteNode leaves alone; Clear empties both.
 */
#include "util/navmapworkmap.h"

#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Util::NavMapWorkMap, "_Map", Foundation::RefCounted);

namespace Util
{
NavMapWorkNode::NavMapWorkNode(const vector3& pos, const vector3& groundNormal, short gridLevel) :
    position(pos),
    normal(groundNormal),
    level(gridLevel),
    state(0),
    border(true)
{
}

NavMapWorkNode::~NavMapWorkNode()
{
}

bool NavMapWorkNode::IsLinkedTo(const NavMapWorkNode* other) const
{
    for (const NavMapWorkNode* n : this->neighbors)
    {
        if (n == other)
        {
            return true;
        }
    }
    return false;
}

void NavMapWorkNode::Link(NavMapWorkNode* other)
{
    z_assert(other && other != this);
    // Each direction is checked separately, so repeating a call adds no duplicate.
    if (!this->IsLinkedTo(other))
    {
        this->neighbors.Append(other);
    }
    if (!other->IsLinkedTo(this))
    {
        other->neighbors.Append(this);
    }
}

void NavMapWorkNode::Unlink(NavMapWorkNode* other)
{
    const int node1Index = this->neighbors.FindIndex(other);
    z_assert(node1Index != -1);
    this->neighbors.Erase(node1Index);
    const int node0Index = other->neighbors.FindIndex(this);
    z_assert(node0Index != -1);
    other->neighbors.Erase(node0Index);
}

void NavMapWorkNode::UnlinkAll()
{
    while (!this->neighbors.IsEmpty())
    {
        // Unlink erases the entry from this node's array as well, so the loop shrinks it until it
        // is empty.
        this->Unlink(this->neighbors.Back());
    }
}

//------------------------------------------------------------------------------
NavMapWorkMap::NavMapWorkMap() :
    numNodes(0)
{
}

NavMapWorkMap::~NavMapWorkMap()
{
    // nodeList asserts on its own that it is empty
}

NavMapWorkNode* NavMapWorkMap::AddNode(const vector3& pos, const vector3& groundNormal, short gridLevel)
{
    NavMapWorkNode* node = new NavMapWorkNode(pos, groundNormal, gridLevel);
    this->nodeList.AddTail(node);
    this->numNodes++;
    this->kdTree.Add(pos, node);
    return node;
}

void NavMapWorkMap::DeleteNode(NavMapWorkNode* node)
{
    z_assert(node && this->numNodes > 0);
    // nobody may keep a pointer to a deleted node
    node->UnlinkAll();
    // Must come before the delete, because the node's destructor asserts that it is out of the
    // list.
    node->Remove();
    delete node;
    this->numNodes--;
}

void NavMapWorkMap::Clear()
{
    while (NavMapWorkNode* node = this->GetFirstNode())
    {
        // links between nodes that all go are dropped with them
        node->neighbors.Clear();
        // Removing the head makes the next node the first, which the loop condition then fetches.
        node->Remove();
        delete node;
    }
    this->numNodes = 0;
    this->segments.Clear();
    this->kdTree.Clear();
}
}
