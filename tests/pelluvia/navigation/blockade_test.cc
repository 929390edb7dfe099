// Blockades on a map: searches go around covered nodes, overlapping blockades keep shared
// nodes closed until the last one opens, and a blockade without a map changes nothing.
#include "navigation/blockade.h"

#include <gtest/gtest.h>

#include "navigation/boxblockade.h"
#include "navigation/path3d.h"
#include "navigation/sphereblockade.h"
#include "serverfixture.h"

using namespace Navigation;
using navtest::ServerTest;

namespace
{
// an active or inactive box of edge 2 around centre, applied to the current map
Ptr<Blockade> PlaceBox(const vector3& centre, bool active)
{
    Ptr<Blockade> box = BoxBlockade::Create();
    matrix44 m;
    m.scale(vector3(2.0f, 2.0f, 2.0f));
    m.translate(centre);
    box->SetTransform(m);
    box->SetActive(active);
    box->UpdateNodes();
    return box;
}

void SetActive(Blockade* blockade, bool active)
{
    blockade->SetActive(active);
    blockade->UpdateNodes();
}
}

TEST_F(ServerTest, ABlockadeOnTheOnlyLinkLeavesTheOnePointPathToTheTarget)
{
    // two areas, nodes 0-1 and 3-4, joined through node 2 alone
    this->SetLineMap(5, 2.0f);
    Ptr<SphereBlockade> bridge = SphereBlockade::Create();
    matrix44 m;
    m.translate(vector3(4.0f, 0.0f, 0.0f));   // radius 1 around node 2
    bridge->SetTransform(m);
    ASSERT_EQ(1, bridge->GetNodes().Size());
    bridge->SetActive(true);
    bridge->UpdateNodes();
    this->server->AddBlockade(bridge);

    const vector3 target(8.0f, 0.0f, 0.5f);
    Ptr<Path3D> path = this->server->FindPath(vector3(0.0f, 0.0f, 0.0f), target);
    ASSERT_TRUE(path->IsCompleted());
    ASSERT_EQ(1, path->CountSegments());
    EXPECT_TRUE(target.isequal(path->GetPoints()[0], 0.0f));

    SetActive(bridge, false);
    Ptr<Path3D> open = this->server->FindPath(vector3(0.0f, 0.0f, 0.0f), target);
    ASSERT_TRUE(open->IsCompleted());
    EXPECT_GT(open->CountSegments(), 1) << "the way through the bridge is open again";
    this->server->RemoveBlockade(bridge);
}

TEST_F(ServerTest, SwitchingOffOneOfTwoOverlappingBlockadesKeepsTheSharedNodesClosed)
{
    // nodes at x = 0 .. 4; box a covers 0 and 1, box b covers 1 and 2
    Map* map = this->SetLineMap(5, 1.0f);
    Ptr<Blockade> a = PlaceBox(vector3(0.5f, 0.0f, 0.0f), true);
    Ptr<Blockade> b = PlaceBox(vector3(1.5f, 0.0f, 0.0f), true);
    ASSERT_EQ(2, a->GetNodes().Size());
    ASSERT_EQ(2, b->GetNodes().Size());
    EXPECT_EQ(2, this->server->GetNodeHoldCount(1));

    SetActive(a, false);
    EXPECT_TRUE(map->IsNodeEnabled(0)) << "only a covered it";
    EXPECT_FALSE(map->IsNodeEnabled(1)) << "b still covers the shared node";
    EXPECT_FALSE(map->IsNodeEnabled(2));
    SetActive(a, false);   // again: a holds nothing to give back
    EXPECT_EQ(1, this->server->GetNodeHoldCount(1));

    SetActive(b, false);
    for (int i = 0; i < 5; i++)
    {
        EXPECT_TRUE(map->IsNodeEnabled(i)) << "node " << i;
    }
    SetActive(b, true);
    SetActive(b, true);   // applying the same state twice holds each node once
    EXPECT_EQ(1, this->server->GetNodeHoldCount(2));
}

TEST_F(ServerTest, ABlockadeMovedElsewhereOrDestroyedOpensTheNodesItHeld)
{
    Map* map = this->SetLineMap(5, 1.0f);
    Ptr<Blockade> a = PlaceBox(vector3(0.5f, 0.0f, 0.0f), true);
    Ptr<Blockade> b = PlaceBox(vector3(1.0f, 0.0f, 0.0f), true);   // covers 0, 1 and 2

    matrix44 m;
    m.translate(vector3(4.0f, 0.0f, 0.0f));
    a->SetTransform(m);
    EXPECT_FALSE(map->IsNodeEnabled(0)) << "placing alone changes no node";
    a->UpdateNodes();
    EXPECT_FALSE(map->IsNodeEnabled(0)) << "b still covers node 0";
    EXPECT_FALSE(map->IsNodeEnabled(4)) << "a's new place";
    EXPECT_EQ(1, this->server->GetNodeHoldCount(0));

    b = 0;
    EXPECT_TRUE(map->IsNodeEnabled(0));
    EXPECT_TRUE(map->IsNodeEnabled(1));
    EXPECT_TRUE(map->IsNodeEnabled(2));
    EXPECT_FALSE(map->IsNodeEnabled(4));
}

TEST_F(ServerTest, ABlockadeWithoutAMapCoversNothingAndChangesNothing)
{
    ASSERT_EQ(nullptr, this->server->GetMap());
    Ptr<Blockade> sphere = SphereBlockade::Create();
    sphere->SetTransform(matrix44::identity);
    EXPECT_TRUE(sphere->GetNodes().IsEmpty());
    EXPECT_TRUE(this->log.Contains("Navigation::SphereBlockade::SetTransform(): no navigation map")) << this->log.text;
    SetActive(sphere, true);
    EXPECT_TRUE(this->log.Contains("Navigation::Blockade::UpdateNodes(): no navigation map")) << this->log.text;
    this->server->AddBlockade(sphere);
    EXPECT_TRUE(this->server->IsValidPosition(vector3(0.0f, 0.0f, 0.0f)));
    this->server->RemoveBlockade(sphere);
}

TEST_F(ServerTest, ABlockadePlacedOnAnEarlierLevelsMapClosesNothingOnTheNextOne)
{
    this->SetLineMap(5, 1.0f);
    Ptr<Blockade> box = PlaceBox(vector3(0.0f, 0.0f, 0.0f), true);
    ASSERT_EQ(2, box->GetNodes().Size());

    // the next level: the server is closed and opened and gets a new map
    this->server->Close();
    this->server->Open();
    Map* next = this->SetLineMap(5, 1.0f);
    box->UpdateNodes();
    EXPECT_TRUE(this->log.Contains("placed on another navigation map")) << this->log.text;
    for (int i = 0; i < 5; i++)
    {
        EXPECT_TRUE(next->IsNodeEnabled(i)) << "node " << i;
        EXPECT_EQ(0, this->server->GetNodeHoldCount(i));
    }
    box->SetTransform(matrix44::identity);
    box->UpdateNodes();
    EXPECT_FALSE(next->IsNodeEnabled(0)) << "placed again, it closes its node";
    box = 0;
    EXPECT_TRUE(next->IsNodeEnabled(0));
}
