/*
 * Checks an axis-aligned box stored as two corners, vmin and vmax, from building and growing it to
 * testing, transforming and cutting it into planes. The boundary rules matter most here: which
 * faces count as inside, what a touching box does, and when a box that is wholly out of view may
 * be reported as such. Points are row vectors, so a matrix stands on the right of the point it
 * moves. Most expected values are small whole numbers that can be worked out by hand from the
 * corners.
 */
#include "mathlib/bbox3.h"

#include "util/zarray.h"

#include <gtest/gtest.h>

namespace
{

// Sets the corners directly, because the two-vector constructor takes a centre and half sizes
// instead.
bbox3 Box(float x0, float y0, float z0, float x1, float y1, float z1)
{
    bbox3 b;
    b.set_corners(vector3(x0, y0, z0), vector3(x1, y1, z1));
    return b;
}
}

TEST(Bbox3, CentreAndExtentsGiveTheCorners)
{
    // The second vector is a half size, so z runs from 3 - 2 = 1 to 3 + 2 = 5 and size() is twice
    // extents().
    bbox3 b(vector3(1, 2, 3), vector3(1, 1, 2));
    EXPECT_EQ(b.vmin, vector3(0, 1, 1));
    EXPECT_EQ(b.vmax, vector3(2, 3, 5));
    EXPECT_EQ(b.center(), vector3(1, 2, 3));
    EXPECT_EQ(b.extents(), vector3(1, 1, 2));
    EXPECT_EQ(b.size(), vector3(2, 2, 4));
    bbox3 d;
    EXPECT_EQ(d.vmin, vector3(0, 0, 0));
    EXPECT_EQ(d.vmax, vector3(0, 0, 0));
}

TEST(Bbox3, BeginExtendThenOnePointGivesADegenerateBoxAtThatPoint)
{
    bbox3 b;
    // Must come before the first extend. A default box sits at the origin, and extending that one
    // would keep the origin inside it.
    b.begin_extend();
    b.extend(vector3(1, 2, 3));
    EXPECT_EQ(b.vmin, vector3(1, 2, 3));
    EXPECT_EQ(b.vmax, vector3(1, 2, 3));
    // Only the coordinates that leave the box move a corner: x = -1 lowers the minimum, y = 5
    // raises the maximum, and z = 3 changes nothing.
    b.extend(-1, 5, 3);
    EXPECT_EQ(b.vmin, vector3(-1, 2, 3));
    EXPECT_EQ(b.vmax, vector3(1, 5, 3));
    b.extend(Box(0, 0, -4, 0, 0, 9));
    EXPECT_EQ(b.vmin, vector3(-1, 0, -4));
    EXPECT_EQ(b.vmax, vector3(1, 5, 9));
}

TEST(Bbox3, BeginExtendStartsAtPlusMinusAMillionNotTheLargestFloat)
{
    bbox3 b;
    b.begin_extend();
    // The minimum starts at 1e6 and 2e6 is not below it, so vmin.x keeps the starting value.
    // Coordinates beyond a million therefore give a corner that no point had.
    b.extend(vector3(2e6f, 0, 0));
    EXPECT_EQ(b.vmin.x, 1e6f);
    EXPECT_EQ(b.vmax.x, 2e6f);
}

TEST(Bbox3, ContainsIsStrictAtTheMinimumFaceAndInclusiveAtTheMaximum)
{
    bbox3 b = Box(0, 0, 0, 1, 1, 1);
    EXPECT_TRUE(b.contains(vector3(0.5f, 0.5f, 0.5f)));
    // x equals vmin.x, and the strict comparison on that side rejects it, while the next point
    // lies on three maximum faces and passes.
    EXPECT_FALSE(b.contains(vector3(0.0f, 0.5f, 0.5f)));
    EXPECT_TRUE(b.contains(vector3(1.0f, 1.0f, 1.0f)));
    EXPECT_FALSE(b.contains(vector3(0.5f, 1.5f, 0.5f)));
}

TEST(Bbox3, ABoxContainsAnotherByTheSameRuleAsAPointAndIntersectsUntilApart)
{
    // The inner box is contained when both its corners pass the point rule. The same box therefore
    // fails, as its minimum corner lies on the minimum faces, yet it still intersects. Touching
    // from outside at x = 4 also counts as intersecting; only a real gap, as from z = 4 to 4.5,
    // separates two boxes.
    const bbox3 outer = Box(0, 0, 0, 4, 4, 4);
    const struct
    {
        const char* what;
        bbox3 inner;
        bool contains;
        bool intersects;
    } rows[] = {
        {"well inside", Box(1, 1, 1, 2, 2, 2), true, true},
        {"its maximum on the maximum face", Box(1, 1, 1, 4, 4, 4), true, true},
        {"its minimum on the minimum face", Box(0, 1, 1, 2, 2, 2), false, true},
        {"the same box", Box(0, 0, 0, 4, 4, 4), false, true},
        {"across a face", Box(3, 1, 1, 5, 2, 2), false, true},
        {"touching from outside", Box(4, 1, 1, 5, 2, 2), false, true},
        {"apart in z only", Box(1, 1, 4.5f, 2, 2, 5), false, false},
        {"around it", Box(-1, -1, -1, 5, 5, 5), false, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.contains, outer.contains(row.inner));
        EXPECT_EQ(row.intersects, outer.intersects(row.inner));
        EXPECT_EQ(row.intersects, row.inner.intersects(outer)) << "intersecting is symmetric";
    }
}

TEST(Bbox3, ToMatrixMapsTheUnitCubeOntoTheBox)
{
    // The size is (2, 4, 8) and the centre (2, 4, 7), so x = -0.5 maps to -0.5 * 2 + 2 = 1 and z =
    // 0.5 maps to 0.5 * 8 + 7 = 11.
    bbox3 b = Box(1, 2, 3, 3, 6, 11);
    matrix44 m = b.to_matrix44();
    EXPECT_TRUE((vector3(-0.5f, -0.5f, -0.5f) * m).isequal(b.vmin, 1e-6f));
    EXPECT_TRUE((vector3(0.5f, 0.5f, 0.5f) * m).isequal(b.vmax, 1e-6f));
}

TEST(Bbox3, ClipstatusAgainstTheIdentity)
{
    // With the identity w is 1, so the clip volume runs from -1 to 1 on each axis, z included. A
    // box is Outside only when its corners share a plane they are all beyond: the flat box from -2
    // to 2 has no corner inside, but no single plane rejects all of them, so it is Clipped.
    struct Row { const char* name; bbox3 box; int status; } rows[] = {
        {"inside", Box(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f), bbox3::Inside},
        {"outside", Box(2, 2, 2, 3, 3, 3), bbox3::Outside},
        {"crossing", Box(0, 0, 0, 2, 2, 2), bbox3::Clipped},
        {"corners beyond different planes", Box(-2, -2, 0, 2, 2, 0), bbox3::Clipped},
        {"beyond the near side (z below -w)", Box(-0.5f, -0.5f, -3, 0.5f, 0.5f, -2), bbox3::Outside},
        {"touching a face", Box(-1, -1, -1, 1, 1, 1), bbox3::Inside},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.box.clipstatus(matrix44::identity), r.status);
    }
}

TEST(Bbox3, ClipstatusOfABoxBehindTheEyeIsOutside)
{
    matrix44 proj;
    // Here w is -z, which turns negative behind the eye, so the test has to work on coordinates
    // that are not yet divided by w.
    proj.perspective_rh(1.0f, 1.0f, 0.1f, 100.0f);
    // in front of the camera (looking along -z)
    EXPECT_EQ(Box(-1, -1, -11, 1, 1, -9).clipstatus(proj), bbox3::Inside);
    // behind the eye
    EXPECT_EQ(Box(-1, -1, 9, 1, 1, 11).clipstatus(proj), bbox3::Outside);
    // around the eye
    EXPECT_EQ(Box(-1, -1, -1, 1, 1, 1).clipstatus(proj), bbox3::Clipped);
    // beyond the far plane
    EXPECT_EQ(Box(-1, -1, -300, 1, 1, -200).clipstatus(proj), bbox3::Outside);
}

TEST(Bbox3, TransformByAQuarterTurnExchangesXAndZExtents)
{
    bbox3 b = Box(-4, -0.5f, -1, 4, 0.5f, 1);
    matrix44 m;
    // The result is again an axis-aligned box around the turned corners: the half size 4 along x
    // moves to z, and the 1 along z moves to x.
    m.rotate_y(Z_HALF_PI);
    b.transform(m);
    EXPECT_TRUE(b.extents().isequal(vector3(1, 0.5f, 4), 1e-5f));
    EXPECT_TRUE(b.center().isequal(vector3(0, 0, 0), 1e-5f));
}

TEST(Bbox3, TransformProjectedDividesByW)
{
    matrix44 proj;
    // A quarter-turn field of view makes the half width of the view equal to the depth, so x = 1
    // gives 1 at depth 1 and 0.5 at depth 2.
    proj.perspective_rh(Z_HALF_PI, 1.0f, 1.0f, 10.0f);
    bbox3 b = Box(-1, -1, -2, 1, 1, -1);
    b.transform_projected(proj);
    // at depth 1 the unit square fills the view; at depth 2 half of it
    EXPECT_TRUE(b.vmin.isequal(vector3(-1, -1, 0), 1e-5f));
    // The near face sets the x range, the far face the z maximum: depth 2 maps to (10/9) / 2,
    // about 0.56.
    EXPECT_NEAR(b.vmax.x, 1.0f, 1e-5f);
    EXPECT_GT(b.vmax.z, 0.5f);
}

TEST(Bbox3, ClipPlanesWithTheIdentityAppendTheInwardFacesInOrder)
{
    bbox3 b = Box(1, 2, 3, 4, 5, 6);
    zArray<vector4> planes;
    planes.Append(vector4(9, 9, 9, 9));   // not emptied first
    b.clip_planes(matrix44::identity, planes);
    ASSERT_EQ(planes.Size(), 7);
    // A plane (a, b, c, d) is positive on the inner side: -x + 4 stays positive until x reaches
    // the maximum 4. For each axis the maximum face comes before the minimum face.
    const vector4 expect[6] = {vector4(-1, 0, 0, 4), vector4(1, 0, 0, -1), vector4(0, -1, 0, 5),
                               vector4(0, 1, 0, -2), vector4(0, 0, -1, 6), vector4(0, 0, 1, -3)};
    for (int i = 0; i < 6; i++)
    {
        SCOPED_TRACE(i);
        // Index 0 still holds the plane that was there before the call, hence the offset of one.
        EXPECT_TRUE(planes[i + 1].isequal(expect[i], 0.0f));
    }
}

TEST(Bbox3, ClipPlanesFollowTheBoxThroughATransform)
{
    bbox3 b = Box(-1, -1, -1, 1, 1, 1);
    matrix44 m;
    m.rotate_y(0.6f);
    m.translate(vector3(5, 0, 2));
    zArray<vector4> planes;
    b.clip_planes(m, planes);
    // the centre, moved with the box, is inside every plane; a point outside is not
    vector3 inside = vector3(0.9f, 0.9f, -0.9f) * m;
    // The point lies 0.1 beyond the x = 1 face before the move, so one negative plane is enough to
    // show that the planes moved along.
    vector3 outside = vector3(1.1f, 0, 0) * m;
    bool outsideSomewhere = false;
    for (const vector4& p : planes)
    {
        EXPECT_GT(p.x * inside.x + p.y * inside.y + p.z * inside.z + p.w, 0.0f);
        if (p.x * outside.x + p.y * outside.y + p.z * outside.z + p.w < 0.0f) outsideSomewhere = true;
    }
    EXPECT_TRUE(outsideSomewhere);
}
