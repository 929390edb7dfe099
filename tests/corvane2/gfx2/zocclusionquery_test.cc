/*
 * Checks that the base query accepts a Begin, AddShapeQuery, End pass without recording anything,
 * and that the D3D9 query asserts when Begin has not come first.
 */
#include "gfx2/zocclusionquery.h"

#include "gfx2/zd3d9occlusionquery.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

namespace
{
TEST(OcclusionQuery, TheBaseQueryReportsNothingOccludedAndNoQueries)
{
    zOcclusionQuery* query = new zOcclusionQuery;
    query->Begin();
    query->AddShapeQuery(zGfxServer2::Box, matrix44(), 42);
    query->End();
    EXPECT_EQ(0, query->GetNumQueries());
    // Index 0 is asked although the count is zero; the base class answers with neutral values.
    EXPECT_FALSE(query->GetOccluded(0));
    EXPECT_EQ(0u, query->GetUserData(0));
    query->Release();
}

TEST(OcclusionQuery, AddingAShapeBeforeBeginIsAnAssertionFailure)
{
    EXPECT_ENGINE_DEATH(
        {
            zD3D9OcclusionQuery query;
            query.AddShapeQuery(zGfxServer2::Box, matrix44(), 1);
        },
        "this->inBegin");
}

TEST(OcclusionQuery, ANewDeviceQueryHasNoQueriesAndEndWithoutBeginFails)
{
    zD3D9OcclusionQuery query;
    EXPECT_EQ(0, query.GetNumQueries());
    EXPECT_ENGINE_DEATH(query.End(), "this->inBegin");
}
}
