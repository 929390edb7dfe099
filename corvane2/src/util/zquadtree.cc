/*
 * Builds a complete quadtree over the x-z plane of a bounding box, with all nodes in one flat
 * array, level after level. Initialize sizes the array and starts the root, and each node then
 * works out its own box and initialises its four children. GetNodeIndex fixes the array layout for
 * both building and lookup. Each node spans the full height of the box, as only x and z are
 * divided.
 */
#include "util/zquadtree.h"

#include "kernel/zassert.h"

//------------------------------------------------------------------------------
zQuadTree::Node::Node() : level(-1), col(0), row(0)
{
    for (int i = 0; i < 4; i++)
    {
        this->children[i] = nullptr;
    }
}

zQuadTree::Node::~Node()
{
    // Only unlinks the elements still attached; the node does not delete them.
    while (this->elements.RemHead())
    {
    }
}

// The range checks are written for signed arguments; with these unsigned
// parameters some halves are always true, which the compiler would point out.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wtype-limits"

void
zQuadTree::Node::Initialize(zQuadTree* tree, unsigned char _level, unsigned short _col, unsigned short _row)
{
    z_assert(tree);
    // A level of -1 marks a node not yet set up, so each node can be initialised only once.
    z_assert(this->level == -1);
    z_assert(_level >= 0);
    z_assert((_col >= 0) && (_col < (1 << _level)));
    z_assert((_row >= 0) && (_row < (1 << _level)));
    this->level = static_cast<signed char>(_level);
    this->col = _col;
    this->row = _row;

    // The node's width in smallest cells: with a depth of 3 it is 4 at the root, 2 at level 1 and
    // 1 at level 2.
    float s = static_cast<float>(1 << (tree->treeDepth - 1 - _level));
    vector3 c = tree->boundingBox.center();
    vector3 size = tree->boundingBox.size();
    vector3 e = tree->boundingBox.extents();
    const vector3& b = tree->baseNodeSize;
    // Example with x from 0 to 8 and depth 3: b.x is 2, so at level 1 column 1 the centre is 1.5 *
    // 2 * 2 - 4 + 4 = 6 and the half width is 2, covering 4 to 8.
    vector3 center((_col + 0.5f) * s * b.x - size.x * 0.5f + c.x, c.y,
                   (_row + 0.5f) * s * b.z - size.z * 0.5f + c.z);
    vector3 extents(s * b.x * 0.5f, e.y, s * b.z * 0.5f);
    this->box.set(center, extents);

    if (_level + 1 < tree->treeDepth)
    {
        for (int i = 0; i < 4; i++)
        {
            // Bit 0 of i picks the column and bit 1 the row: child 3 of column 1, row 0 is column
            // 3, row 1.
            unsigned short childCol = static_cast<unsigned short>(2 * _col + (i & 1));
            unsigned short childRow = static_cast<unsigned short>(2 * _row + ((i >> 1) & 1));
            int index = tree->GetNodeIndex(static_cast<unsigned char>(_level + 1), childCol, childRow);
            this->children[i] = &tree->nodeArray[index];
            this->children[i]->Initialize(tree, static_cast<unsigned char>(_level + 1), childCol, childRow);
        }
    }
}

int
zQuadTree::GetNodeIndex(unsigned char level, unsigned short col, unsigned short row) const
{
    z_assert((col >= 0) && (col < (1 << level)));
    z_assert((row >= 0) && (row < (1 << level)));
    // The masked term counts the nodes on all levels above: for level 2, 15 & 0x55555555 = 5,
    // which is 1 + 4. Column 3, row 1 there gives 3 + 4 + 5 = 12.
    return col + (row << level) + (((1 << (2 * level)) - 1) & 0x55555555);
}

#pragma GCC diagnostic pop

//------------------------------------------------------------------------------
zQuadTree::zQuadTree() : treeDepth(0) {}

zQuadTree::~zQuadTree()
{
    this->nodeArray.Delete();
}

void
zQuadTree::Initialize(unsigned char depth, const bbox3& box)
{
    z_assert(depth > 0);
    // the index arithmetic is 32-bit
    z_assert(depth <= 15);
    this->treeDepth = depth;
    this->boundingBox = box;
    vector3 size = box.size();
    float k = static_cast<float>(1 << (depth - 1));
    this->baseNodeSize.set(size.x / k, size.y, size.z / k);

    // The same sum taken over all levels: depth 3 gives 63 & 0x55555555 = 21, which is 1 + 4 + 16.
    int numNodes = ((1 << (2 * depth)) - 1) & 0x55555555;
    if (this->nodeArray.Size() != numNodes)
    {
        this->nodeArray.SetSize(numNodes);
    }
    this->nodeArray[0].Initialize(this, 0, 0, 0);
    // Confirms that the recursion from the root reached every slot of the array.
    for (int i = 0; i < numNodes; i++)
    {
        z_assert(this->nodeArray[i].Level() >= 0);
    }
}

zQuadTree::Node&
zQuadTree::GetNode(unsigned char level, unsigned short col, unsigned short row) const
{
    return this->nodeArray[this->GetNodeIndex(level, col, row)];
}
