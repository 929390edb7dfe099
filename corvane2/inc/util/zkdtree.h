#pragma once
//------------------------------------------------------------------------------
//  zKdTree: a three-dimensional k-d tree over points that carry a small
//  payload (TYPE: an index or an object pointer).
//
//  Points are collected with Add, then Build makes the tree over them once and
//  consumes them; to change the point set, Clear, add every point again and
//  Build. The built tree is left-balanced and stored without child pointers in
//  heap order: node 1 is the root, node i has the children 2i and 2i + 1, and
//  a tree over k points fills slots 1..k exactly (slot 0 is unused).
//  Queries need a built tree with at least one point; they compare squared
//  distances, and a point exactly at the limit distance is not found.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "mathlib/vector3.h"
#include "util/zarray.h"
#include "util/zfixedarray.h"

#include <algorithm>
#include <bit>

template <class TYPE> class zKdTree
{
public:
    // a point with its payload; plain value, copied bitwise
    struct Element
    {
        vector3 position;
        TYPE data{};
        short axis = -1;   // split axis 0 (x), 1 (y), 2 (z); -1 for a pending point or a leaf
    };

    zKdTree();

    //--- building ---
    void Add(const vector3& position, const TYPE& data);
    // builds over the points added since the last Build, then forgets them
    void Build();
    // frees the nodes and forgets pending points
    void Clear();

    //--- queries ---
    // the nearest point strictly closer than maxDist; on success writes its position
    // and payload, sets maxDist to its distance and returns true; otherwise writes nothing
    bool FindNearest(const vector3& point, float& maxDist, vector3& outPosition, TYPE& outData) const;
    // appends every point strictly closer than radius (positions[k] and data[k] belong
    // together; the arrays are not emptied first) and returns the size of positions
    int FindInRange(const vector3& point, float radius, zArray<vector3>& positions, zArray<TYPE>& data) const;

    //--- inspection ---
    // slots of the built tree, unused slot 0 included
    int NumNodes() const { return this->nodes.Size(); }
    const Element& GetNode(int i) const { return this->nodes[i]; }
    int NumPending() const { return this->elements.Size(); }

private:
    void BuildNode(int cur, int first, int end);
    int ChooseSplitAxis(int first, int end) const;
    // p before q on component axis, then (axis + 1) mod 3, then (axis + 2) mod 3
    static bool Less(const vector3& p, const vector3& q, int axis);
    static float Component(const vector3& v, int axis);
    static float SquaredDistance(const vector3& a, const vector3& b);
    void CollectInRange(int n, const vector3& point, float limit, zArray<vector3>& positions,
                        zArray<TYPE>& data) const;
    int FindNearestNode(int n, const vector3& point, float& limit) const;

    zArray<Element> elements;      // pending points
    zFixedArray<Element> nodes;    // the built tree in heap order
};

//------------------------------------------------------------------------------
template <class TYPE> zKdTree<TYPE>::zKdTree() {}

template <class TYPE>
void
zKdTree<TYPE>::Add(const vector3& position, const TYPE& data)
{
    Element e;
    e.position = position;
    e.data = data;
    e.axis = -1;
    this->elements.Append(e);
}

template <class TYPE>
void
zKdTree<TYPE>::Build()
{
    int count = this->elements.Size();
    if (this->nodes.Size() != count + 1)
    {
        this->nodes.SetSize(count + 1);
    }
    if (count > 0)
    {
        this->BuildNode(1, 0, count);
    }
    this->elements.Clear();
}

template <class TYPE>
void
zKdTree<TYPE>::Clear()
{
    this->nodes.SetSize(0);
    this->elements.Clear();
}

template <class TYPE>
float
zKdTree<TYPE>::Component(const vector3& v, int axis)
{
    return (0 == axis) ? v.x : ((1 == axis) ? v.y : v.z);
}

template <class TYPE>
bool
zKdTree<TYPE>::Less(const vector3& p, const vector3& q, int axis)
{
    for (int i = 0; i < 3; i++)
    {
        int a = (axis + i) % 3;
        float pa = Component(p, a);
        float qa = Component(q, a);
        if (pa != qa)
        {
            return pa < qa;
        }
    }
    return false;
}

template <class TYPE>
float
zKdTree<TYPE>::SquaredDistance(const vector3& a, const vector3& b)
{
    vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

template <class TYPE>
int
zKdTree<TYPE>::ChooseSplitAxis(int first, int end) const
{
    // whole-point replacements: a point becomes the low corner unless it exceeds
    // it somewhere, the high corner unless it falls below it somewhere
    vector3 low = this->elements[first].position;
    vector3 high = low;
    for (int i = first; i < end; i++)
    {
        const vector3& p = this->elements[i].position;
        if (!((p.x > low.x) || (p.y > low.y) || (p.z > low.z)))
        {
            low = p;
        }
        if (!((p.x < high.x) || (p.y < high.y) || (p.z < high.z)))
        {
            high = p;
        }
    }
    vector3 spread = high - low;
    int axis = 0;
    if (spread.x < spread.y)
    {
        axis = 1;
    }
    if (Component(spread, axis) < spread.z)
    {
        axis = 2;
    }
    return axis;
}

template <class TYPE>
void
zKdTree<TYPE>::BuildNode(int cur, int first, int end)
{
    z_assert(cur < this->nodes.Size());
    if (first + 1 == end)
    {
        this->nodes[cur] = this->elements[first];
        this->nodes[cur].axis = -1;
        return;
    }
    int axis = this->ChooseSplitAxis(first, end);

    // left-balanced median: the subtree sizes of a complete binary tree
    int size = end - first;
    int M = 1 << (std::bit_width(static_cast<unsigned int>(size)) - 1);
    int R = size - M + 1;
    int left = (M - 2) / 2;
    int right = left;
    if (R < M / 2)
    {
        left += R;
    }
    else
    {
        left += M / 2;
        right += R - M / 2;
    }
    int mid = first + left;

    Element* base = this->elements.Begin();
    std::nth_element(base + first, base + mid, base + end, [axis](const Element& a, const Element& b) {
        return Less(a.position, b.position, axis);
    });
    this->nodes[cur] = this->elements[mid];
    this->nodes[cur].axis = static_cast<short>(axis);
    if (left > 0)
    {
        this->BuildNode(2 * cur, first, mid);
    }
    if (right > 0)
    {
        this->BuildNode(2 * cur + 1, mid + 1, end);
    }
}

template <class TYPE>
void
zKdTree<TYPE>::CollectInRange(int n, const vector3& point, float limit, zArray<vector3>& positions,
                              zArray<TYPE>& data) const
{
    z_assert(n < nodes.Size());
    const Element& node = this->nodes[n];
    float d2 = SquaredDistance(node.position, point);
    if (limit > d2)
    {
        positions.Append(node.position);
        data.Append(node.data);
    }
    if (-1 == node.axis)
    {
        return;
    }
    float planeDist = Component(node.position, node.axis) - Component(point, node.axis);
    float p2 = planeDist * planeDist;
    bool nearLeft = Less(point, node.position, node.axis);
    if ((nearLeft || (limit > p2)) && (2 * n < this->nodes.Size()))
    {
        this->CollectInRange(2 * n, point, limit, positions, data);
    }
    if (nearLeft && !(limit > p2))
    {
        return;
    }
    if (2 * n + 1 < this->nodes.Size())
    {
        this->CollectInRange(2 * n + 1, point, limit, positions, data);
    }
}

template <class TYPE>
int
zKdTree<TYPE>::FindNearestNode(int n, const vector3& point, float& limit) const
{
    z_assert(n < nodes.Size());
    const Element& node = this->nodes[n];
    int best = 0;
    float d2 = SquaredDistance(node.position, point);
    if (limit > d2)
    {
        limit = d2;
        best = n;
    }
    if (-1 == node.axis)
    {
        return best;
    }
    float planeDist = Component(node.position, node.axis) - Component(point, node.axis);
    float p2 = planeDist * planeDist;
    bool nearLeft = Less(point, node.position, node.axis);
    if ((nearLeft || (limit > p2)) && (2 * n < this->nodes.Size()))
    {
        int found = this->FindNearestNode(2 * n, point, limit);
        if (0 != found)
        {
            best = found;
        }
    }
    if (nearLeft && !(limit > p2))
    {
        return best;
    }
    if (2 * n + 1 < this->nodes.Size())
    {
        int found = this->FindNearestNode(2 * n + 1, point, limit);
        if (0 != found)
        {
            best = found;
        }
    }
    return best;
}

template <class TYPE>
bool
zKdTree<TYPE>::FindNearest(const vector3& point, float& maxDist, vector3& outPosition, TYPE& outData) const
{
    float limit = maxDist * maxDist;
    int best = this->FindNearestNode(1, point, limit);
    if (0 == best)
    {
        return false;
    }
    const Element& node = this->nodes[best];
    outPosition = node.position;
    outData = node.data;
    maxDist = std::sqrt(limit);
    return true;
}

template <class TYPE>
int
zKdTree<TYPE>::FindInRange(const vector3& point, float radius, zArray<vector3>& positions, zArray<TYPE>& data) const
{
    this->CollectInRange(1, point, radius * radius, positions, data);
    return positions.Size();
}
