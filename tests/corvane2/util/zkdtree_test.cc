/*
 * Checks a k-d tree through its public calls: Add queues points with an int payload, Build turns
 * them into a node array, and the results are read back by node index or by distance queries. The
 * layout tests rely on implicit links, with the root at index 1 and the children of node i at 2i
 * and 2i + 1. The query tests compare with a linear scan and then pin down limits, ties,
 * duplicates and rebuilding. Build has to run after the last Add and before a query.
 */
#include "util/zkdtree.h"

#include "support/testenv.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace
{
float Dist2(const vector3& a, const vector3& b)
{
    vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// a thousand random points in a 100-unit cube, payload = index
std::vector<vector3> RandomPoints(unsigned seed, int count)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-50.0f, 50.0f);
    std::vector<vector3> pts;
    for (int i = 0; i < count; i++)
    {
        pts.push_back(vector3(u(rng), u(rng), u(rng)));
    }
    return pts;
}

void BuildOver(zKdTree<int>& tree, const std::vector<vector3>& pts)
{
    for (int i = 0; i < static_cast<int>(pts.size()); i++)
    {
        tree.Add(pts[i], i);
    }
    tree.Build();
}
}

TEST(ZKdTree, OnePointIsALeafRoot)
{
    zKdTree<int> tree;
    tree.Add(vector3(1, 2, 3), 7);
    tree.Build();
    ASSERT_EQ(tree.NumNodes(), 2);
    EXPECT_EQ(tree.GetNode(1).position, vector3(1, 2, 3));
    EXPECT_EQ(tree.GetNode(1).data, 7);
    // Axis -1 marks a node without children; the ordering test below skips leaves by this sign.
    EXPECT_EQ(tree.GetNode(1).axis, -1);
    EXPECT_EQ(tree.NumPending(), 0);
}

TEST(ZKdTree, TwoPointsPutTheGreaterAtTheRootAndTheSmallerInNodeTwo)
{
    zKdTree<int> tree;
    tree.Add(vector3(5, 0, 0), 1);
    tree.Add(vector3(1, 0, 0), 2);
    tree.Build();
    ASSERT_EQ(tree.NumNodes(), 3);
    // The points differ only in x, so the split is on axis 0. The 5 becomes the root and the 1 its
    // left child, node 2.
    EXPECT_EQ(tree.GetNode(1).data, 1);
    EXPECT_EQ(tree.GetNode(1).axis, 0);
    EXPECT_EQ(tree.GetNode(2).data, 2);
    EXPECT_EQ(tree.GetNode(2).axis, -1);
}

TEST(ZKdTree, EverySlotIsFilledAndEveryPointFound)
{
    // The counts sit on and around powers of two, where the last tree level is full or just begun:
    // 7 points fill three levels, 8 open a fourth.
    for (int k : {1, 2, 3, 5, 7, 8, 9, 16, 31, 100})
    {
        SCOPED_TRACE(k);
        std::vector<vector3> pts = RandomPoints(k, k);
        zKdTree<int> tree;
        BuildOver(tree, pts);
        ASSERT_EQ(tree.NumNodes(), k + 1);
        std::set<int> seen;
        for (int i = 1; i <= k; i++)
        {
            seen.insert(tree.GetNode(i).data);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), k);
        for (int i = 0; i < k; i++)
        {
            // Reset for each point, since FindNearest writes the found distance back. After a hit
            // the limit would be 0, and the strict comparison would reject the next point.
            float maxDist = 0.001f;
            vector3 pos;
            int data = -1;
            EXPECT_TRUE(tree.FindNearest(pts[i], maxDist, pos, data));
            EXPECT_EQ(data, i);
            EXPECT_EQ(maxDist, 0.0f);
        }
    }
}

TEST(ZKdTree, SubtreesAreOrderedByTheNodesAxisComparison)
{
    std::vector<vector3> pts = RandomPoints(3, 200);
    zKdTree<int> tree;
    BuildOver(tree, pts);
    int n = tree.NumNodes();
    for (int i = 1; i < n; i++)
    {
        int axis = tree.GetNode(i).axis;
        if (axis < 0) continue;
        float split = (0 == axis) ? tree.GetNode(i).position.x : (1 == axis) ? tree.GetNode(i).position.y : tree.GetNode(i).position.z;
        // every descendant on the left is not beyond the split, on the right not before it
        std::vector<std::pair<int, bool>> stack = {{2 * i, true}, {2 * i + 1, false}};
        // Walks both subtrees of node i. The flag is passed down unchanged, because deeper nodes
        // must obey this split as well as those of their nearer ancestors.
        while (!stack.empty())
        {
            auto [j, left] = stack.back();
            stack.pop_back();
            // Slots are filled without gaps, so an index at or past n is an absent child.
            if (j >= n) continue;
            const vector3& p = tree.GetNode(j).position;
            float c = (0 == axis) ? p.x : (1 == axis) ? p.y : p.z;
            if (left)
            {
                EXPECT_LE(c, split);
            }
            else
            {
                EXPECT_GE(c, split);
            }
            stack.push_back({2 * j, left});
            stack.push_back({2 * j + 1, left});
        }
    }
}

// property: both queries agree with brute force on a thousand random points
TEST(ZKdTree, QueriesAgreeWithBruteForceOnAThousandRandomPoints)
{
    const std::vector<vector3> pts = RandomPoints(2024, 1000);
    zKdTree<int> tree;
    BuildOver(tree, pts);
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> u(-60.0f, 60.0f);
    std::uniform_real_distribution<float> r(0.5f, 25.0f);
    for (int q = 0; q < 300; q++)
    {
        vector3 point(u(rng), u(rng), u(rng));
        float radius = r(rng);
        SCOPED_TRACE(q);

        // brute force
        std::set<int> inRange;
        int nearest = -1;
        // Starting at the squared radius gives the scan the exclusive limit of FindNearest:
        // nearest stays -1 unless a point is strictly closer.
        float best = radius * radius;
        for (int i = 0; i < 1000; i++)
        {
            float d2 = Dist2(pts[i], point);
            if (radius * radius > d2) inRange.insert(i);
            if (best > d2) { best = d2; nearest = i; }
        }

        zArray<vector3> positions;
        zArray<int> data;
        int n = tree.FindInRange(point, radius, positions, data);
        ASSERT_EQ(n, static_cast<int>(inRange.size()));
        ASSERT_EQ(data.Size(), n);
        std::set<int> found;
        for (int k = 0; k < n; k++)
        {
            // The order of hits is left open, so payloads are compared as sets, while each
            // position must belong to the payload at the same index.
            found.insert(data[k]);
            EXPECT_EQ(positions[k], pts[data[k]]);
        }
        EXPECT_EQ(found, inRange);

        float maxDist = radius;
        vector3 pos(-1, -1, -1);
        int payload = -1;
        bool hit = tree.FindNearest(point, maxDist, pos, payload);
        EXPECT_EQ(hit, nearest >= 0);
        if (hit)
        {
            EXPECT_EQ(payload, nearest);
            EXPECT_EQ(pos, pts[nearest]);
            // maxDist goes in as the limit and comes out as the distance, not its square. On a
            // miss it and both outputs keep their old values.
            EXPECT_FLOAT_EQ(maxDist, std::sqrt(best));
        }
        else
        {
            EXPECT_EQ(maxDist, radius);
            EXPECT_EQ(payload, -1);
            EXPECT_EQ(pos, vector3(-1, -1, -1));
        }
    }
}

TEST(ZKdTree, APointExactlyAtTheLimitIsNotFound)
{
    zKdTree<int> tree;
    tree.Add(vector3(2, 0, 0), 1);
    tree.Add(vector3(0, 0, 3), 2);
    tree.Build();
    zArray<vector3> positions;
    zArray<int> data;
    EXPECT_EQ(tree.FindInRange(vector3(0, 0, 0), 2.0f, positions, data), 0);
    float maxDist = 2.0f;
    vector3 pos;
    int payload = 0;
    EXPECT_FALSE(tree.FindNearest(vector3(0, 0, 0), maxDist, pos, payload));
    EXPECT_EQ(maxDist, 2.0f);
    EXPECT_EQ(payload, 0);
    // At 2.0 the test 4 > 4 failed. With 2.5 the point at 2 is inside, the one at 3 is not, and
    // the limit shrinks to 2.
    maxDist = 2.5f;
    EXPECT_TRUE(tree.FindNearest(vector3(0, 0, 0), maxDist, pos, payload));
    EXPECT_EQ(payload, 1);
    EXPECT_EQ(maxDist, 2.0f);
}

TEST(ZKdTree, FindInRangeAppendsAndReturnsTheTotalSize)
{
    zKdTree<int> tree;
    tree.Add(vector3(1, 0, 0), 1);
    tree.Add(vector3(0, 1, 0), 2);
    tree.Add(vector3(9, 9, 9), 3);
    tree.Build();
    zArray<vector3> positions;
    zArray<int> data;
    positions.Append(vector3(7, 7, 7));
    data.Append(77);
    // One entry was there before and two points lie at distance 1, so the total is 3.
    EXPECT_EQ(tree.FindInRange(vector3(0, 0, 0), 1.5f, positions, data), 3);
    EXPECT_EQ(data[0], 77);
    std::set<int> got = {data[1], data[2]};
    EXPECT_EQ(got, (std::set<int>{1, 2}));
}

TEST(ZKdTree, IdenticalAndCoordinateSharingPointsAreAllFound)
{
    zKdTree<int> tree;
    for (int i = 0; i < 20; i++)
    {
        tree.Add(vector3(1, 1, 1), i);                          // identical
        tree.Add(vector3(2, static_cast<float>(i), 0), 100 + i);  // same x
    }
    tree.Build();
    zArray<vector3> positions;
    zArray<int> data;
    EXPECT_EQ(tree.FindInRange(vector3(1, 1, 1), 0.01f, positions, data), 20);
    zArray<vector3> p2;
    zArray<int> d2;
    // The range from 6.5 to 12.5 holds six whole y values; the copies at (1, 1, 1) are more than 8
    // units away.
    EXPECT_EQ(tree.FindInRange(vector3(2, 9.5f, 0), 3.0f, p2, d2), 6);   // y 7..12
}

TEST(ZKdTree, EqualDistancesReturnTheFirstInVisitingOrder)
{
    zKdTree<int> tree;
    tree.Add(vector3(-1, 0, 0), 1);
    tree.Add(vector3(1, 0, 0), 2);
    tree.Build();
    ASSERT_EQ(tree.GetNode(1).data, 2);
    // the root is visited first; the equally distant child does not replace it
    float maxDist = 10.0f;
    vector3 pos;
    int payload = 0;
    ASSERT_TRUE(tree.FindNearest(vector3(0, 0, 0), maxDist, pos, payload));
    EXPECT_EQ(payload, 2);
    EXPECT_EQ(maxDist, 1.0f);
}

TEST(ZKdTree, ASecondBuildWithoutClearUsesOnlyTheNewPoints)
{
    zKdTree<int> tree;
    tree.Add(vector3(0, 0, 0), 1);
    tree.Add(vector3(1, 0, 0), 2);
    tree.Build();
    // The first Build used up the two earlier points, so this one is pending alone.
    tree.Add(vector3(5, 5, 5), 3);
    tree.Build();
    ASSERT_EQ(tree.NumNodes(), 2);
    EXPECT_EQ(tree.GetNode(1).data, 3);
    tree.Clear();
    EXPECT_EQ(tree.NumNodes(), 0);
    tree.Add(vector3(0, 0, 0), 4);
    tree.Clear();
    EXPECT_EQ(tree.NumPending(), 0);
}

TEST(ZKdTreeDeathTest, QueryingATreeWithoutPointsIsFatal)
{
    zKdTree<int> tree;
    // Building with nothing pending is accepted; the stop comes from the query, whose index check
    // fails.
    tree.Build();
    zArray<vector3> positions;
    zArray<int> data;
    EXPECT_ENGINE_DEATH(tree.FindInRange(vector3(0, 0, 0), 1.0f, positions, data), "n < nodes.Size\\(\\)");
}
