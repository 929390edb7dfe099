/*
 * Tests a quadtree that divides a box along x and z and stores its nodes in one array, level after
 * level. Initialize sets the depth and the box; after that nodes are reached by flat index, by
 * level, column and row, or through their parent. Level l has 2^l columns and as many rows, and
 * the height is not divided. Nodes also hold lists of elements that they do not own.
 */
#include "util/zquadtree.h"

#include "support/testenv.h"

#include <gtest/gtest.h>

namespace
{
bbox3 Area()
{
    bbox3 b;
    b.set_corners(vector3(-8, -1, -4), vector3(8, 3, 12));   // 16 x 4 x 16, centre (0, 1, 4)
    return b;
}

class Thing : public zQuadTree::Element
{
};
}

TEST(ZQuadTree, NodeCountsFollowTheDepth)
{
    // A tree of depth d has (4^d - 1) / 3 nodes, for example 1 + 4 + 16 = 21 for depth 3.
    struct Row { int depth; int nodes; } rows[] = {{1, 1}, {2, 5}, {3, 21}, {4, 85}, {6, 1365}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.depth);
        zQuadTree tree;
        tree.Initialize(static_cast<unsigned char>(r.depth), Area());
        EXPECT_EQ(tree.GetNumNodes(), r.nodes);
        EXPECT_EQ(tree.GetDepth(), r.depth);
        for (int i = 0; i < tree.GetNumNodes(); i++)
        {
            // A node that hasn't been set up has level -1, so this shows that Initialize reached
            // each one.
            EXPECT_GE(tree.GetNodeByIndex(i).Level(), 0);
        }
    }
}

TEST(ZQuadTree, NodeIndicesGoLevelByLevelAndRowByRow)
{
    zQuadTree tree;
    tree.Initialize(4, Area());
    EXPECT_EQ(tree.GetNodeIndex(0, 0, 0), 0);
    EXPECT_EQ(tree.GetNodeIndex(1, 0, 0), 1);
    EXPECT_EQ(tree.GetNodeIndex(1, 1, 1), 4);
    // Column 3 and row 1 of level 2: 5 nodes in the levels above, one full row of 4, then 3
    // columns, which gives 12.
    EXPECT_EQ(tree.GetNodeIndex(2, 3, 1), 3 + 4 + 5);
    EXPECT_EQ(tree.GetNodeIndex(3, 7, 7), 84);
    for (int level = 0; level < 4; level++)
    {
        for (int row = 0; row < (1 << level); row++)
        {
            for (int col = 0; col < (1 << level); col++)
            {
                const zQuadTree::Node& n = tree.GetNode(static_cast<unsigned char>(level), static_cast<unsigned short>(col), static_cast<unsigned short>(row));
                EXPECT_EQ(n.Level(), level);
                EXPECT_EQ(n.Col(), col);
                EXPECT_EQ(n.Row(), row);
            }
        }
    }
}

TEST(ZQuadTree, ADepthOneTreeIsOneNodeCoveringTheBoxWithoutChildren)
{
    zQuadTree tree;
    tree.Initialize(1, Area());
    const zQuadTree::Node& root = tree.GetNodeByIndex(0);
    EXPECT_TRUE(root.Box().vmin.isequal(Area().vmin, 1e-6f));
    EXPECT_TRUE(root.Box().vmax.isequal(Area().vmax, 1e-6f));
    for (int i = 0; i < 4; i++)
    {
        EXPECT_EQ(root.Child(i), nullptr);
    }
    EXPECT_EQ(tree.GetBaseNodeSize(), vector3(16, 4, 16));
}

TEST(ZQuadTree, ChildrenSplitXAndZAndKeepTheFullHeight)
{
    zQuadTree tree;
    tree.Initialize(3, Area());
    // The base size is that of a leaf: depth 3 halves the box twice, so 16 becomes 4 in x and z
    // while y keeps its 4.
    EXPECT_EQ(tree.GetBaseNodeSize(), vector3(4, 4, 4));
    const zQuadTree::Node& root = tree.GetNodeByIndex(0);
    struct Row { int child; float x0, z0; } rows[] = {{0, -8, -4}, {1, 0, -4}, {2, -8, 4}, {3, 0, 4}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.child);
        const zQuadTree::Node* c = root.Child(r.child);
        ASSERT_NE(c, nullptr);
        // Bit 0 of the child number is the column and bit 1 the row, so child 2 is column 0, row
        // 1.
        EXPECT_EQ(c, &tree.GetNode(1, static_cast<unsigned short>(r.child & 1), static_cast<unsigned short>(r.child >> 1)));
        EXPECT_TRUE(c->Box().vmin.isequal(vector3(r.x0, -1, r.z0), 1e-5f));
        EXPECT_TRUE(c->Box().vmax.isequal(vector3(r.x0 + 8, 3, r.z0 + 8), 1e-5f));
    }
    for (int i = 0; i < tree.GetNumNodes(); i++)
    {
        const bbox3& b = tree.GetNodeByIndex(i).Box();
        EXPECT_EQ(b.vmin.y, -1.0f);
        EXPECT_EQ(b.vmax.y, 3.0f);
    }
    const zQuadTree::Node& leaf = tree.GetNode(2, 3, 1);
    EXPECT_EQ(leaf.Child(0), nullptr);
    // Leaves are 4 wide, so column 3 starts at x = -8 + 3 * 4 = 4 and row 1 at z = -4 + 4 = 0.
    EXPECT_TRUE(leaf.Box().vmin.isequal(vector3(4, -1, 0), 1e-5f));
    EXPECT_TRUE(leaf.Box().vmax.isequal(vector3(8, 3, 4), 1e-5f));
}

TEST(ZQuadTree, AnotherDepthInitialisesFreshNodes)
{
    zQuadTree tree;
    tree.Initialize(2, Area());
    tree.Initialize(3, Area());
    EXPECT_EQ(tree.GetNumNodes(), 21);
}

TEST(ZQuadTreeDeathTest, TheSameDepthTwiceIsFatal)
{
    zQuadTree tree;
    tree.Initialize(2, Area());
    // The same depth meets nodes whose level is already set, while another depth, as in the test
    // above, starts with new ones.
    EXPECT_ENGINE_DEATH(tree.Initialize(2, Area()), "expression: this->level == -1");
}

TEST(ZQuadTreeDeathTest, ADepthOfZeroOrAnIndexOutsideTheLevelIsFatal)
{
    zQuadTree tree;
    EXPECT_ENGINE_DEATH(tree.Initialize(0, Area()), "expression: depth > 0");
    tree.Initialize(2, Area());
    // Level 1 has columns 0 and 1. Unchecked, column 2 of row 0 would give index 3, which belongs
    // to column 0 of row 1.
    EXPECT_ENGINE_DEATH(tree.GetNodeIndex(1, 2, 0), "expression: \\(col >= 0\\) && \\(col < \\(1 << level\\)\\)");
    EXPECT_ENGINE_DEATH(tree.GetNodeIndex(1, 0, 2), "expression: \\(row >= 0\\) && \\(row < \\(1 << level\\)\\)");
}

TEST(ZQuadTree, ANodeUnlinksTheElementsItStillHoldsWhenDestroyed)
{
    // Declared outside the inner block so that they outlive the tree and can be asked for their
    // links afterwards.
    Thing a, b;
    {
        zQuadTree tree;
        tree.Initialize(2, Area());
        tree.GetNodeByIndex(3).Elements().AddTail(&a);
        tree.GetNodeByIndex(3).Elements().AddTail(&b);
        EXPECT_TRUE(a.IsLinked());
    }
    EXPECT_FALSE(a.IsLinked());
    EXPECT_FALSE(b.IsLinked());
}
