#pragma once
//------------------------------------------------------------------------------
//  zQuadTree: divides a box into a quad tree over the x/z plane (the y extent
//  is never divided). All nodes live in one array, level by level, so a node
//  is found by arithmetic: level L holds 2^L x 2^L nodes and starts at index
//  (4^L - 1) / 3; within it the node in column col (along x) and row row
//  (along z) sits at col + row * 2^L. A tree is initialised once per depth
//  (depth 1 to 15).
//------------------------------------------------------------------------------
#include "mathlib/bbox3.h"
#include "util/zfixedarray.h"
#include "util/zlist.h"
#include "util/znode.h"

class zQuadTree
{
public:
    class Node;

    // something a node can hold; like every zNode it must be unlinked before it
    // is destroyed. The two hooks are for subclasses; the tree never calls them.
    class Element : public zNode
    {
    public:
        virtual ~Element() {}
        virtual void OnEnterNode(zQuadTree* /*tree*/, Node* /*node*/) {}
        virtual void OnLeaveNode(zQuadTree* /*tree*/, Node* /*node*/) {}
    };

    class Node
    {
    public:
        // level -1 (not initialised), column and row 0, a zero box, no children
        Node();
        // unlinks the elements still held (they are not deleted)
        ~Node();
        Node(const Node&) = delete;
        Node& operator=(const Node&) = delete;

        // sets level, column, row and box, and initialises the four children
        // below it; a node is initialised once
        void Initialize(zQuadTree* tree, unsigned char _level, unsigned short _col, unsigned short _row);

        signed char Level() const { return this->level; }
        unsigned short Col() const { return this->col; }
        unsigned short Row() const { return this->row; }
        const bbox3& Box() const { return this->box; }
        // child i (0: 2col,2row; 1: 2col+1,2row; 2: 2col,2row+1; 3: 2col+1,2row+1);
        // null at the finest level; points into the tree's node array
        Node* Child(int i) const { return this->children[i]; }
        // the elements linked into this node (not owned)
        zList& Elements() { return this->elements; }

    private:
        Node* children[4];
        signed char level;
        unsigned short col;
        unsigned short row;
        bbox3 box;
        zList elements;
    };

    zQuadTree();
    // frees the node array, destroying every node
    ~zQuadTree();
    zQuadTree(const zQuadTree&) = delete;
    zQuadTree& operator=(const zQuadTree&) = delete;

    // sizes the node array for depth levels (fresh nodes only when the size
    // changes) and initialises every node below the root
    void Initialize(unsigned char depth, const bbox3& box);
    int GetNodeIndex(unsigned char level, unsigned short col, unsigned short row) const;

    unsigned char GetDepth() const { return this->treeDepth; }
    const bbox3& GetBoundingBox() const { return this->boundingBox; }
    // x, z: size of a finest-level cell; y: full height of the box
    const vector3& GetBaseNodeSize() const { return this->baseNodeSize; }
    int GetNumNodes() const { return this->nodeArray.Size(); }
    Node& GetNodeByIndex(int i) const { return this->nodeArray[i]; }
    Node& GetNode(unsigned char level, unsigned short col, unsigned short row) const;

private:
    unsigned char treeDepth;
    bbox3 boundingBox;
    vector3 baseNodeSize;
    zFixedArray<Node> nodeArray;
};
