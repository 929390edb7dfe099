// The height map's lookup of a patch-space point: 25.6 texels a unit around the centre texel
// 128, the fraction cut toward zero, and points outside its 10 x 10 area held on its border.
#include "vegetation/grassheightmap.h"

#include <gtest/gtest.h>

#include "grassfixture.h"

namespace
{
using GrassHeightMapGlTest = grasstest::GrassTest;

TEST_F(GrassHeightMapGlTest, APointMapsToItsTexelAndOneOutsideTheAreaToTheBorderTexel)
{
    this->OpenRenderer();
    const Vegetation::GrassHeightMap* heights = this->renderer->GetHeightMap();
    const int pitch = heights->GetRowPitch();
    ASSERT_GE(pitch, 256 * 4);
    const struct
    {
        float x, z;
        int column, row;
    } cases[] = {
        {0.0f, 0.0f, 128, 128},
        {-0.01f, 0.01f, 128, 128},     // -0.256 is cut toward zero, not down
        {1.0f, -1.0f, 153, 103},       // 25.6 texels a unit
        {4.99f, -4.99f, 255, 1},       // 127.744 and -127.744 cut
        {-5.0f, 5.0f, 0, 255},         // 256 is held on the last texel
        {5.0f, -5.0f, 255, 0},
        {-5.1f, 5.1f, 0, 255},         // outside the area: held on the border
        {100.0f, -100.0f, 255, 0},
        {-1000.0f, 1000.0f, 0, 255},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.z << ")");
        EXPECT_EQ(c.row * pitch + c.column * 4, heights->IndexOf(c.x, c.z))
            << "expected column " << c.column << ", row " << c.row;
    }
}
}
