// Sphere blockades: the radius is the length of the transform's z row, and the nodes strictly
// inside it are covered.
#include "navigation/sphereblockade.h"

#include <gtest/gtest.h>

#include "serverfixture.h"

using namespace Navigation;
using navtest::ServerTest;

struct ScaleCase
{
    vector3 scale;
    // The expected radius, equal to the z factor of the scale.
    float radius;
};

class SphereRadiusTest : public ServerTest, public testing::WithParamInterface<ScaleCase>
{
};

TEST_P(SphereRadiusTest, TheRadiusIsTheLengthOfTheZRowWhateverTheOtherScales)
{
    const ScaleCase c = GetParam();
    Ptr<SphereBlockade> sphere = SphereBlockade::Create();
    matrix44 m;
    // Scaling comes first, while the rows still lie along the axes, so the z row gets exactly the
    // z factor as its length. Scaling after the turn would mix the y factor into it.
    m.scale(c.scale);
    m.rotate_x(0.7f);   // turning does not change a row's length
    m.translate(vector3(5.0f, 1.0f, -2.0f));
    sphere->SetTransform(m);
    EXPECT_NEAR(c.radius, sphere->GetRadius(), 1e-5f);
}

// The x and y factors are chosen to mislead: taking the largest factor would give 7 and 3 in the
// last two cases instead of 2 and 1.
INSTANTIATE_TEST_SUITE_P(Scales, SphereRadiusTest,
                         testing::Values(ScaleCase{vector3(1.0f, 1.0f, 2.0f), 2.0f},
                                         ScaleCase{vector3(0.5f, 7.0f, 2.0f), 2.0f},
                                         ScaleCase{vector3(3.0f, 3.0f, 1.0f), 1.0f}));

TEST_F(ServerTest, ASphereCoversTheNodesStrictlyInsideItsRadius)
{
    const vector3 centre(10.0f, 0.0f, 0.0f);
    // Distances from the centre, by node index: 0, 1.99, 2.0, 2.01 and 3.
    this->SetChainMap({vector3(10.0f, 0.0f, 0.0f), vector3(11.99f, 0.0f, 0.0f), vector3(10.0f, 2.0f, 0.0f),
                       vector3(10.0f, 0.0f, -2.01f), vector3(13.0f, 0.0f, 0.0f)});
    Ptr<SphereBlockade> sphere = SphereBlockade::Create();
    matrix44 m;
    // The radius is 2, from z. Using x would lose the node at 1.99, and using y would cover all
    // five.
    m.scale(vector3(0.25f, 9.0f, 2.0f));
    m.translate(centre);
    sphere->SetTransform(m);
    zArray<int> covered = sphere->GetNodes();
    // Sorted because the order in which a blockade lists its nodes is not part of what is tested.
    covered.Sort();
    ASSERT_EQ(2, covered.Size()) << "the centre node and the one 1.99 away; 2.0 is not strictly inside";
    EXPECT_EQ(0, covered[0]);
    EXPECT_EQ(1, covered[1]);
}
