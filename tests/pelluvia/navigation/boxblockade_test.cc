// Box blockades: the nodes inside the unit cube their transform maps, faces included.
#include "navigation/boxblockade.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "serverfixture.h"

using namespace Navigation;
using navtest::ServerTest;

namespace
{
struct CoverCase
{
    vector3 position;
    bool covered;
};

// a map of the cases' nodes, and which of them a box placed by m covers, case by case
void ExpectCovers(Navigation::Server* server, const matrix44& m, const std::vector<CoverCase>& cases)
{
    std::vector<vector3> points;
    for (const CoverCase& c : cases)
    {
        points.push_back(c.position);
    }
    server->SetMap(navtest::MakeChainMap(points).get());
    Ptr<BoxBlockade> box = BoxBlockade::Create();
    box->SetTransform(m);
    for (size_t i = 0; i < cases.size(); i++)
    {
        const CoverCase& c = cases[i];
        SCOPED_TRACE(testing::Message() << "node at (" << c.position.x << ", " << c.position.y << ", "
                                        << c.position.z << ")");
        EXPECT_EQ(c.covered, InvalidIndex != box->GetNodes().FindIndex(int(i)));
    }
}
}

TEST_F(ServerTest, AnIdentityBoxCoversTheNodesUpToHalfAUnitOnEveryAxis)
{
    ExpectCovers(this->server, matrix44::identity,
                 {{vector3(0.0f, 0.0f, 0.0f), true},
                  {vector3(0.5f, 0.0f, 0.0f), true},
                  {vector3(0.51f, 0.0f, 0.0f), false},
                  {vector3(-0.5f, 0.5f, -0.5f), true},
                  {vector3(0.0f, -0.51f, 0.0f), false},
                  {vector3(0.0f, 0.0f, 0.51f), false}});
}

TEST_F(ServerTest, APlacedBoxCoversWhatItsTransformMapsTheUnitCubeOnto)
{
    // 4 long along its own x, turned a quarter about y (so along the world z), then moved to (10, 0, 0)
    matrix44 m;
    m.scale(vector3(4.0f, 1.0f, 1.0f));
    m.rotate_y(float(M_PI) / 2.0f);
    m.translate(vector3(10.0f, 0.0f, 0.0f));
    ExpectCovers(this->server, m,
                 {{vector3(10.0f, 0.0f, 1.9f), true},
                  {vector3(10.0f, 0.0f, -1.9f), true},
                  {vector3(10.0f, 0.0f, 2.1f), false},
                  {vector3(10.6f, 0.0f, 0.0f), false},
                  {vector3(0.0f, 0.0f, 0.0f), false}});
}

TEST_F(ServerTest, PlacingABoxLeavesTheNodesEnabledUntilItIsApplied)
{
    Map* map = this->SetChainMap({vector3(0.0f, 0.0f, 0.0f), vector3(3.0f, 0.0f, 0.0f)});
    Ptr<BoxBlockade> box = BoxBlockade::Create();
    box->SetActive(true);
    box->SetTransform(matrix44::identity);
    EXPECT_TRUE(map->IsNodeEnabled(0));
    box->UpdateNodes();
    EXPECT_FALSE(map->IsNodeEnabled(0));
    EXPECT_TRUE(map->IsNodeEnabled(1));
}
