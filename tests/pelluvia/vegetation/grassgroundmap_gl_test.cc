// The weight map's lookup of a patch-space point: the window's 90 units over its 256 texels,
// measured from the cell's corner at -5, and held within the cell's own block of 28 texels
// (columns and rows 0 to 27), so that a point on the cell's far edge stays in its cell.
#include "vegetation/grassgroundmap.h"

#include <gtest/gtest.h>

#include "grassfixture.h"

namespace
{
using GrassGroundMapGlTest = grasstest::GrassTest;

TEST_F(GrassGroundMapGlTest, APointMapsToItsTexelCappedAtColumnAndRow27)
{
    this->OpenRenderer();
    const Vegetation::GrassGroundMap* ground = this->renderer->GetGroundMap();
    const int pitch = ground->GetWeightMapPitch();
    ASSERT_GE(pitch, 256 * 4);
    const struct
    {
        float x, z;
        int column, row;
    } cases[] = {
        {-5.0f, -5.0f, 0, 0},
        {0.0f, -5.0f, 14, 0},       // 5 / 90 * 256 = 14.2
        {4.4f, 4.4f, 26, 26},       // 26.7
        {4.5f, -5.0f, 27, 0},       // 27.02
        {5.0f, -5.0f, 27, 0},       // 28.4: the cap, not 28
        {5.0f, 5.0f, 27, 27},
        {-6.0f, -7.0f, 0, 0},       // before the window: held at 0
        {100.0f, 100.0f, 27, 27},   // past the window: held at the cap
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.z << ")");
        EXPECT_EQ(c.row * pitch + c.column * 4, ground->WeightOffsetOf(c.x, c.z))
            << "expected column " << c.column << ", row " << c.row;
    }
}
}
