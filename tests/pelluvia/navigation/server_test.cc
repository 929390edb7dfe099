// The navigation server: straight paths and open ground without a map, sliced searches over
// begin-frames, the position test's reach above and below the ground, blockaded nodes, and
// the programming errors it reports.
#include "navigation/server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "file/zfileserver2.h"
#include "navigation/boxblockade.h"
#include "navigation/navmaploader.h"
#include "navigation/path3d.h"
#include "serverfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace Navigation;
using navtest::ServerTest;

namespace
{
// Compares within 0.0001 per component and does not end the test on a mismatch, so a caller
// checking several points gets them all reported, told apart by the given label.
void ExpectPoint(const vector3& expected, const vector3& actual, const char* what)
{
    EXPECT_TRUE(expected.isequal(actual, 0.0001f))
        << what << ": expected (" << expected.x << ", " << expected.y << ", " << expected.z << "), got ("
        << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// a horizontal triangle of three mutually linked nodes at y = 0, its right angle at the origin
Ptr<Map> Triangle()
{
    // The third link closes the ring. Without it the nodes would form a chain, which has no
    // triangle to stand on. The hypotenuse runs along x + z = 2.
    return navtest::MakeMap({vector3(0.0f, 0.0f, 0.0f), vector3(2.0f, 0.0f, 0.0f), vector3(0.0f, 0.0f, 2.0f)},
                            {{0, 1}, {1, 2}, {2, 0}});
}
}

TEST_F(ServerTest, WithoutAMapPathsAreStraightCompletedLinesAndEveryPositionIsValid)
{
    ASSERT_EQ(nullptr, this->server->GetMap());
    const vector3 start(1.0f, 2.0f, 3.0f);
    const vector3 target(-40.0f, 0.5f, 900.0f);
    Ptr<Path3D> path = this->server->FindPath(start, target);
    ASSERT_TRUE(path.isvalid());
    EXPECT_TRUE(path->IsCompleted());
    ASSERT_EQ(2, path->CountSegments());
    ExpectPoint(start, path->GetPoints()[0], "first point");
    ExpectPoint(target, path->GetPoints()[1], "second point");
    ExpectPoint(target, path->GetTarget(), "target");
    EXPECT_EQ(0, this->server->GetNumPathTasks()) << "a straight line needs no search task";

    const vector3 anywhere[] = {vector3(0.0f, 0.0f, 0.0f), vector3(1e6f, -1e6f, 3.0f), vector3(-5.0f, 100.0f, 0.0f)};
    for (const vector3& p : anywhere)
    {
        EXPECT_TRUE(this->server->IsValidPosition(p)) << p.x << ", " << p.y << ", " << p.z;
    }
}

TEST_F(ServerTest, AMapWithoutNodesIsRefusedAndTheLevelRunsWithoutAMap)
{
    // A usable map goes in first, so that the null map found afterwards proves the refusal also
    // removed the old one.
    this->SetLineMap(3, 1.0f);
    ASSERT_NE(nullptr, this->server->GetMap());
    Ptr<Map> empty = Map::Create();
    this->server->SetMap(empty);
    EXPECT_EQ(nullptr, this->server->GetMap()) << "neither the empty map nor the previous level's stays";
    EXPECT_TRUE(this->log.Contains("the navigation map has no nodes")) << this->log.text;
    Ptr<Path3D> path = this->server->FindPath(vector3(0.0f, 0.0f, 0.0f), vector3(2.0f, 0.0f, 0.0f));
    EXPECT_TRUE(path->IsCompleted());
    EXPECT_EQ(2, path->CountSegments());
    // The line's nodes lay at x = 0 to 2, so a point at x = 50 can be valid only if that map is no
    // longer consulted.
    EXPECT_TRUE(this->server->IsValidPosition(vector3(50.0f, 0.0f, 0.0f)));
}

// A level's malformed ".map" file (and a malformed navigation mesh to fall back on) is refused
// with a log line naming it; the level then runs without a map.
TEST_F(ServerTest, ALevelWithAMalformedMapRunsWithoutAMap)
{
    std::filesystem::create_directories(this->dir + "/navigation");
    // The assign makes the test's own directory the export root, with the navigation folder
    // created above as the place for the map file.
    zFileServer2::Instance()->SetAssign("export", (this->dir + "/").c_str());
    // two nodes announced, one linked to a node that does not exist
    this->Write("navigation/broken.map", navtest::MapBytes({2, 0.0, 0.0, 0.0, 1, 7, 1.0, 0.0, 0.0, 1, 0, 0}));
    // two triangles sharing one edge: its node has no neighbour
    const std::string mesh = this->Write("broken.z3d2", navtest::Z3d2({vector3(0.0f, 0.0f, 0.0f), vector3(1.0f, 0.0f, 0.0f),
                                                                      vector3(1.0f, 0.0f, 1.0f), vector3(0.0f, 0.0f, 1.0f)},
                                                                     {0, 1, 2, 0, 2, 3}));
    const char* meshNames[] = {"", mesh.c_str()};
    // Both rounds must end the same way: whichever mesh name is passed, no map is left in the
    // server.
    for (const char* meshName : meshNames)
    {
        SCOPED_TRACE(testing::Message() << "navigation mesh '" << meshName << "'");
        // Cleared per round, or the second round could pass on the line the first one logged.
        this->log.text.clear();
        // A refused map does not count as a failed load: the loader still returns true, and the
        // refusal shows in the null map and the log.
        EXPECT_TRUE(NavMapLoader::Load("broken", meshName));
        EXPECT_EQ(nullptr, this->server->GetMap());
        EXPECT_TRUE(this->log.Contains("broken.map")) << this->log.text;
        Ptr<Path3D> path = this->server->FindPath(vector3(0.0f, 0.0f, 0.0f), vector3(1.0f, 0.0f, 0.0f));
        EXPECT_TRUE(path->IsCompleted());
        EXPECT_EQ(2, path->CountSegments()) << "a straight line";
        EXPECT_TRUE(this->server->IsValidPosition(vector3(0.5f, 0.0f, 0.0f)));
    }
}

TEST_F(ServerTest, CloseDropsTheMap)
{
    this->SetLineMap(3, 1.0f);
    this->server->Close();
    EXPECT_FALSE(this->server->IsOpen());
    EXPECT_EQ(nullptr, this->server->GetMap());
    // Opening again shows that a closed server can be reused. TearDown accepts either state.
    EXPECT_TRUE(this->server->Open());
}

// A search along a line of nodes uses one step per node it expands before the target; the
// server gives it 1000 steps when it starts and 1000 per begin-frame, and drops it at the
// begin-frame after the one that finished it.
struct SliceCase
{
    // Also the index of the target's node, since the test builds a line of stepsNeeded + 1 nodes
    // numbered from 0.
    int stepsNeeded;
    int completedAtBeginFrame;   // 0: completed by FindPath itself
};

class SlicedSearchTest : public ServerTest, public testing::WithParamInterface<SliceCase>
{
};

TEST_P(SlicedSearchTest, ASearchIsCompletedWhenItsStepsRunOutAndDroppedOneFrameLater)
{
    const SliceCase c = GetParam();
    this->SetLineMap(c.stepsNeeded + 1, 1.0f);
    // The target lies 0.5 beside the last node, so the check on the last path point can tell the
    // target itself from the node nearest to it.
    const vector3 target(float(c.stepsNeeded), 0.0f, 0.5f);
    Ptr<Path3D> path = this->server->FindPath(vector3(0.0f, 0.0f, 0.0f), target);
    EXPECT_EQ(1, this->server->GetNumPathTasks());
    // With completedAtBeginFrame at 0 the body is skipped, and the path must be complete straight
    // from FindPath. Otherwise the checks run before the frame that is about to spend more steps.
    for (int frame = 1; frame <= c.completedAtBeginFrame; frame++)
    {
        EXPECT_FALSE(path->IsCompleted()) << "before begin-frame " << frame;
        EXPECT_EQ(0, path->CountSegments()) << "an incomplete path has no points";
        this->server->OnBeginFrame();
    }
    ASSERT_TRUE(path->IsCompleted()) << "after begin-frame " << c.completedAtBeginFrame;
    EXPECT_EQ(1, this->server->GetNumPathTasks()) << "the finishing frame keeps the task";
    ExpectPoint(target, path->GetPoints().Back(), "the path ends at the target point");
    // This frame finds the task already finished and removes it. The path object stays valid
    // because the test holds its own reference.
    this->server->OnBeginFrame();
    EXPECT_EQ(0, this->server->GetNumPathTasks()) << "the next frame drops it";
    EXPECT_TRUE(path->IsCompleted()) << "the path lives on with its holder";
}

// The cases sit on the edges of the budget. 999 steps fit into the 1000 of FindPath; a need of
// 1000 uses them all up and finishes in the next frame; 2500 takes 1000 at the start, 1000 in
// frame one and the last 500 in frame two.
INSTANTIATE_TEST_SUITE_P(StepBudgets, SlicedSearchTest,
                         testing::Values(SliceCase{999, 0}, SliceCase{1000, 1}, SliceCase{2500, 2}));

TEST_F(ServerTest, UpdatePathTargetMovesARunningSearch)
{
    this->SetLineMap(2501, 1.0f);
    // The target needs 2500 steps and FindPath spends 1000, so the search is still running when
    // its target is changed.
    Ptr<Path3D> path = this->server->FindPath(vector3(0.0f, 0.0f, 0.0f), vector3(2500.0f, 0.0f, 0.0f));
    ASSERT_FALSE(path->IsCompleted());
    // Node 1500 lies beyond the 1000 steps already spent and within the 2000 available after one
    // begin-frame. The old target at 2500 could not be reached by then, so completion proves the
    // new one is in use.
    const vector3 newTarget(1500.0f, 0.0f, 0.25f);
    this->server->UpdatePathTarget(path, newTarget);
    this->server->OnBeginFrame();
    ASSERT_TRUE(path->IsCompleted()) << "1500 steps are done within the first begin-frame";
    ExpectPoint(newTarget, path->GetPoints().Back(), "last point");
    ExpectPoint(newTarget, path->GetTarget(), "target");
}

TEST_F(ServerTest, CancelPathSearchDropsTheTaskAndLeavesThePathIncomplete)
{
    this->SetLineMap(2501, 1.0f);
    Ptr<Path3D> path = this->server->FindPath(vector3(0.0f, 0.0f, 0.0f), vector3(2500.0f, 0.0f, 0.0f));
    // A second running search, to show that cancelling picks the task by its path and leaves its
    // neighbour alone.
    Ptr<Path3D> other = this->server->FindPath(vector3(0.0f, 0.0f, 0.0f), vector3(2400.0f, 0.0f, 0.0f));
    ASSERT_EQ(2, this->server->GetNumPathTasks());
    this->server->CancelPathSearch(path);
    EXPECT_EQ(1, this->server->GetNumPathTasks());
    this->server->CancelPathSearch(path);   // dropped already: nothing happens
    EXPECT_EQ(1, this->server->GetNumPathTasks());
    // Left alone, both searches would end in the second begin-frame (1000 + 1000 + 1000 steps
    // against 2500 and 2400). Four frames therefore leave cancellation as the reason the first
    // path is incomplete.
    for (int frame = 0; frame < 4; frame++)
    {
        this->server->OnBeginFrame();
    }
    EXPECT_FALSE(path->IsCompleted());
    EXPECT_TRUE(other->IsCompleted()) << "the other search ran on";
}

// Over a horizontal triangle the point is valid from 1 unit below to 3 units above it. The
// point stands inside the triangle close to a corner: 3.0 above the ground no node is strictly
// closer than 3.0, so there the nearest-node look-up refuses it before the vertical probe.
struct HeightCase
{
    // The y of the tested point. The triangle lies at y = 0, so negative values are below the
    // ground.
    float height;
    bool valid;
};

class PositionHeightTest : public ServerTest, public testing::WithParamInterface<HeightCase>
{
};

TEST_P(PositionHeightTest, APointOverATriangleOfLinkedNodesIsValidWithinItsReach)
{
    const HeightCase c = GetParam();
    this->server->SetMap(Triangle());
    // Being 0.04 off the corner in x and z adds 0.0032 to the squared distance. At height 2.999
    // that gives 8.9972, just under 3.0 squared, and the node is found; at 3.0 it gives 9.0032 and
    // the node is missed.
    EXPECT_EQ(c.valid, this->server->IsValidPosition(vector3(0.04f, c.height, 0.04f)))
        << "at height " << c.height;
}

// The heights pair up around both limits. At -1.5 the corner node is still well within 3.0, so
// that case is refused by the downward reach and not by the node look-up.
INSTANTIATE_TEST_SUITE_P(Heights, PositionHeightTest,
                         testing::Values(HeightCase{0.0f, true}, HeightCase{0.5f, true}, HeightCase{2.999f, true},
                                         HeightCase{3.0f, false}, HeightCase{3.5f, false},
                                         HeightCase{-1.0f, true}, HeightCase{-1.5f, false}));

TEST_F(ServerTest, APointOutsideEveryTriangleOrFarFromEveryNodeIsInvalid)
{
    // a chain has links but no triangle of mutually linked nodes
    this->SetChainMap({vector3(0.0f, 0.0f, 0.0f), vector3(1.0f, 0.0f, 0.0f), vector3(1.0f, 0.0f, 1.0f)});
    // The point lies inside the outline of the three nodes and close to node 1. It fails because
    // nodes 2 and 0 are not linked.
    EXPECT_FALSE(this->server->IsValidPosition(vector3(0.9f, 0.0f, 0.1f)));
    this->server->SetMap(Triangle());
    // Here x + z is 2.2, past the hypotenuse at 2, while the nearest nodes are about 1.42 away.
    // The triangle test refuses the point, not the distance.
    EXPECT_FALSE(this->server->IsValidPosition(vector3(1.1f, 0.0f, 1.1f))) << "beside the hypotenuse";
    EXPECT_FALSE(this->server->IsValidPosition(vector3(-3.5f, 0.0f, 0.0f))) << "no node within 3.0";
}

TEST_F(ServerTest, APointWhoseNearestNodeIsBlockadedIsInvalid)
{
    this->server->SetMap(Triangle());
    const vector3 p(0.01f, 0.2f, 0.01f);
    // The starting point has to be valid, or the refusal below would prove nothing about the
    // blockade.
    ASSERT_TRUE(this->server->IsValidPosition(p));
    Ptr<Blockade> blockade = BoxBlockade::Create();
    matrix44 m;
    m.scale(vector3(0.05f, 0.05f, 0.05f));   // around node 0 only
    blockade->SetTransform(m);
    // Guards the set-up: the other two nodes are 2 units away, and if the box covered them as well
    // the later check near node 1 could not hold.
    ASSERT_EQ(1, blockade->GetNodes().Size());
    blockade->SetActive(true);
    // After a change of the active flag UpdateNodes carries the new state over to the covered
    // nodes, so both calls come before the server is asked again.
    blockade->UpdateNodes();
    this->server->AddBlockade(blockade);
    EXPECT_FALSE(this->server->IsValidPosition(p)) << "inside a triangle of enabled nodes but nearest the blockaded one";
    // x + z is 1.95, so the point is still inside the triangle, and node 1 at (2, 0, 0) is the
    // nearest.
    EXPECT_TRUE(this->server->IsValidPosition(vector3(1.9f, 0.2f, 0.05f))) << "nearest an enabled corner";
    blockade->SetActive(false);
    blockade->UpdateNodes();
    // Switching the blockade off gives the node back, so the block is not permanent.
    EXPECT_TRUE(this->server->IsValidPosition(p));
    this->server->RemoveBlockade(blockade);
}

//------------------------------------------------------------------------------
TEST_F(ServerTest, ProgrammingErrorsAreAssertionFailures)
{
    // The fixture already holds a server, and there may be one at a time.
    EXPECT_ENGINE_DEATH(Server::Create(), testenv::AssertionRegex("Singleton == 0", "navigation/server.cc"));
    EXPECT_ENGINE_DEATH(this->server->Open(), testenv::AssertionRegex("!IsOpen()", "navigation/server.cc"));
    EXPECT_ENGINE_DEATH(this->server->SetMap(0), testenv::AssertionRegex("0 != m", "navigation/server.cc"));

    Ptr<Blockade> blockade = BoxBlockade::Create();
    // The blockade has not been added yet, so the look-up finds no index for it.
    EXPECT_ENGINE_DEATH(this->server->RemoveBlockade(blockade),
                        testenv::AssertionRegex("InvalidIndex != blockadeIdx", "navigation/server.cc"));
    this->server->AddBlockade(blockade);
    EXPECT_ENGINE_DEATH(this->server->AddBlockade(blockade),
                        testenv::AssertionRegex("InvalidIndex == blockadeIdx", "navigation/server.cc"));
    this->server->RemoveBlockade(blockade);

    // Without a map the path comes back completed, which is what both calls below must reject.
    Ptr<Path3D> straight = this->server->FindPath(vector3(0.0f, 0.0f, 0.0f), vector3(1.0f, 0.0f, 0.0f));
    EXPECT_ENGINE_DEATH(this->server->UpdatePathTarget(straight, vector3(2.0f, 0.0f, 0.0f)),
                        testenv::AssertionRegex("!path->IsCompleted()", "navigation/server.cc"));
    EXPECT_ENGINE_DEATH(this->server->CancelPathSearch(straight),
                        testenv::AssertionRegex("!path->IsCompleted()", "navigation/server.cc"));

    // A path made by hand is not completed, so it passes the check that stopped the straight one
    // and fails later, when no task is found for it.
    Ptr<Path3D> unknown = Path3D::Create();
    EXPECT_ENGINE_DEATH(this->server->UpdatePathTarget(unknown, vector3(2.0f, 0.0f, 0.0f)),
                        testenv::AssertionRegex("0 != taskToUpdate", "navigation/server.cc"));

    this->server->Close();
    EXPECT_ENGINE_DEATH(this->server->Close(), testenv::AssertionRegex("IsOpen()", "navigation/server.cc"));
    // Opened again so that the test leaves the server as SetUp handed it over.
    this->server->Open();
}
