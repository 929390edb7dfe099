/*
 * Checks the 4x4 matrix under the row-vector convention: a point stands on the left, the
 * translation is the fourth row, and in a product the left operand acts first. The methods that
 * build a transform append to what the matrix already holds, so their order matters and a rotation
 * or scale also acts on an earlier translation. Rotations are compared across matrices,
 * quaternions and vector3::rotate to pin down their signs. Inversion, cameras and projections
 * follow, many checked by sending known points through them.
 */
#include "mathlib/matrix44.h"

#include <gtest/gtest.h>

#include <random>

#include "corvane2/mathlib/expectvec.h"

namespace
{
using mathtest::ExpectVec;

// Relies on a new matrix being the identity, so only the fourth row differs from it.
matrix44 Translation(float x, float y, float z)
{
    matrix44 m;
    m.translate(vector3(x, y, z));
    return m;
}

// A random rigid-plus-scale transform.
matrix44 RandomAffine(std::mt19937& rng)
{
    std::uniform_real_distribution<float> u(-3.0f, 3.0f);
    // The scale stays well away from zero, which keeps each matrix invertible for the tests that
    // compare inverses.
    std::uniform_real_distribution<float> s(0.5f, 2.0f);
    matrix44 m;
    m.scale(vector3(s(rng), s(rng), s(rng)));
    m.rotate_x(u(rng));
    m.rotate_y(u(rng));
    m.rotate_z(u(rng));
    m.translate(vector3(u(rng), u(rng), u(rng)));
    return m;
}
}

TEST(Matrix44, IsSixteenFloatsRowByRowDefaultingToIdentity)
{
    // Reading the elements through a single float pointer below depends on there being no padding.
    static_assert(sizeof(matrix44) == 16 * sizeof(float));
    matrix44 m(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const float* f = &m.m[0][0];
    for (int i = 0; i < 16; i++)
    {
        EXPECT_EQ(f[i], static_cast<float>(i));
    }
    EXPECT_TRUE(matrix44() == matrix44::identity);
    EXPECT_EQ(matrix44::identity.m[3][3], 1.0f);
    EXPECT_EQ(matrix44::identity.m[0][1], 0.0f);
}

TEST(Matrix44, PointsAreRowVectorsAndTranslationIsTheFourthRow)
{
    matrix44 m = Translation(1, 2, 3);
    EXPECT_EQ(m.m[3][0], 1.0f);
    EXPECT_EQ(m.m[3][2], 3.0f);
    // Small whole numbers are exact in float, hence the tolerance of 0.
    ExpectVec(vector3(1, 1, 1) * m, 2, 3, 4, 0);
    vector4 dir = vector4(1, 1, 1, 0) * m;   // w = 0: a direction is not moved
    EXPECT_TRUE(dir == vector4(1, 1, 1, 0));
}

TEST(Matrix44, TheProductAppliesTheFirstOperandFirst)
{
    matrix44 t = Translation(1, 0, 0);
    matrix44 r;
    r.rotate_z(Z_HALF_PI);
    // translate to (1, 0, 0), then rotate a quarter turn about z: (0, 1, 0)
    ExpectVec(vector3(0, 0, 0) * (t * r), 0, 1, 0);
    // the other order: rotate the origin (stays), then translate
    ExpectVec(vector3(0, 0, 0) * (r * t), 1, 0, 0);
    matrix44 inplace = t;
    // The in-place product must put the new matrix on the right, like t * r.
    inplace *= r;
    EXPECT_TRUE(inplace.isequal(t * r, 0.0f));
}

TEST(Matrix44, RotationsBuiltThreeWaysAgree)
{
    // rotate_z, from_quaternion and vector3::rotate all turn x into y
    matrix44 rz;
    rz.rotate_z(Z_HALF_PI);
    ExpectVec(vector3(1, 0, 0) * rz, 0, 1, 0);
    // A quarter turn stored as axis times sine and cosine of half the angle, both 0.7071068 at 45
    // degrees.
    matrix44 rq(quaternion(0.0f, 0.0f, 0.7071068f, 0.7071068f));
    ExpectVec(vector3(1, 0, 0) * rq, 0, 1, 0);
    vector3 v(1, 0, 0);
    v.rotate(vector3(0, 0, 1), Z_HALF_PI);
    ExpectVec(v, 0, 1, 0);
    // the axis rotation turns by the negated angle
    matrix44 ra;
    ra.rotate(vector3(0, 0, 1), Z_HALF_PI);
    ExpectVec(vector3(1, 0, 0) * ra, 0, -1, 0);
}

TEST(Matrix44, AxisRotationEqualsTheNegatedAxisRotationsForEveryAxis)
{
    const float angle = 0.7f;
    // The member pointer lets one loop body compare each axis with its own rotation method.
    struct Row { vector3 axis; void (matrix44::*rot)(float); } rows[] = {
        {vector3(1, 0, 0), &matrix44::rotate_x},
        {vector3(0, 1, 0), &matrix44::rotate_y},
        {vector3(0, 0, 5), &matrix44::rotate_z},   // the axis is normalised
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << r.axis.x << "," << r.axis.y << "," << r.axis.z);
        // Starting from a translation shows that both ways of rotating treat the fourth row alike.
        matrix44 a = Translation(1, 2, 3);
        a.rotate(r.axis, angle);
        matrix44 b = Translation(1, 2, 3);
        (b.*r.rot)(-angle);
        EXPECT_TRUE(a.isequal(b, 1e-6f));
        // and it is the transposed (opposite) turn of vector3::rotate
        vector3 axis = r.axis;
        // The z row has length 5, so the copy is brought to unit length before it goes to
        // vector3::rotate.
        axis.norm();
        vector3 p(0.3f, -0.4f, 0.5f);
        vector3 q = p;
        q.rotate(axis, -angle);
        // Subtracting the image of the origin takes out the translation and leaves only the turn.
        vector3 viaMatrix = p * a - vector3(0, 0, 0) * a;
        ExpectVec(viaMatrix, q.x, q.y, q.z);
    }
}

TEST(Matrix44, AxisRotationsAgreeWithQuaternionsAboutEachAxis)
{
    const float angle = 1.1f;
    // A quaternion for a turn by an angle holds the sine and cosine of half of it.
    const float s = std::sin(angle * 0.5f), c = std::cos(angle * 0.5f);
    matrix44 rx, ry, rz;
    rx.rotate_x(angle);
    ry.rotate_y(angle);
    rz.rotate_z(angle);
    EXPECT_TRUE(rx.isequal(matrix44(quaternion(s, 0, 0, c)), 1e-6f));
    EXPECT_TRUE(ry.isequal(matrix44(quaternion(0, s, 0, c)), 1e-6f));
    EXPECT_TRUE(rz.isequal(matrix44(quaternion(0, 0, s, c)), 1e-6f));
}

TEST(Matrix44, RotationsTurnTheTranslationToo)
{
    // With x = 1 and z = 0, a quarter turn has c = 0 and s = 1, which leaves x' = 0 and z' = -1.
    matrix44 m = Translation(1, 0, 0);
    m.rotate_y(Z_HALF_PI);
    // x' = x*c + z*s, z' = -x*s + z*c
    ExpectVec(m.translation(), 0, 0, -1);
}

TEST(Matrix44, FromQuaternionOfIdentityClearsAnEarlierTranslation)
{
    matrix44 m = Translation(4, 5, 6);
    // Also puts a value in the fourth column, so from_quaternion has to write the whole matrix and
    // not just the rotation part.
    m.m[0][3] = 2.0f;
    m.from_quaternion(quaternion());
    EXPECT_TRUE(m == matrix44::identity);
}

TEST(Matrix44, GetQuaternionRoundTripsOnEveryBranch)
{
    const float h = 0.7071068f;
    // The trace of the 3x3 part is 4 * w * w - 1. With w = 0.3 it is -0.64, so the largest
    // diagonal element picks the branch, and the rows make x, y and z the largest in turn. The
    // quarter turn has a trace of 1 and takes the positive branch.
    struct Row { const char* name; quaternion q; } rows[] = {
        {"trace positive", quaternion(0.1f, 0.2f, 0.3f, 0.9273618f)},
        {"pi about x", quaternion(1, 0, 0, 0)},
        {"pi about y", quaternion(0, 1, 0, 0)},
        {"pi about z", quaternion(0, 0, 1, 0)},
        {"mostly x", quaternion(0.9f, 0.3f, 0.1f, 0.3f)},
        {"mostly y", quaternion(0.1f, 0.9f, 0.3f, 0.3f)},
        {"mostly z", quaternion(0.3f, 0.1f, 0.9f, 0.3f)},
        {"quarter about z", quaternion(0, 0, h, h)},
    };
    for (Row r : rows)
    {
        SCOPED_TRACE(r.name);
        r.q.normalize();
        matrix44 m(r.q);
        quaternion back = m.get_quaternion();
        // q and -q are the same rotation, and the conversion may return either, so a negative dot
        // product flips the result before comparing.
        float sign = (back.x * r.q.x + back.y * r.q.y + back.z * r.q.z + back.w * r.q.w) < 0 ? -1.0f : 1.0f;
        EXPECT_NEAR(back.x * sign, r.q.x, 1e-5f);
        EXPECT_NEAR(back.y * sign, r.q.y, 1e-5f);
        EXPECT_NEAR(back.z * sign, r.q.z, 1e-5f);
        EXPECT_NEAR(back.w * sign, r.q.w, 1e-5f);
    }
}

TEST(Matrix44, GetQuaternionBreaksDiagonalTiesTowardsTheEarlierAxis)
{
    // a zero matrix: trace 0, every diagonal element equal, so x is picked
    matrix44 z(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // The x branch gives 0.5 * sqrt(1 + 0 - 0 - 0) = 0.5. A trace of exactly 0 does not count as
    // positive, otherwise w would hold the 0.5.
    quaternion q = z.get_quaternion();
    EXPECT_FLOAT_EQ(q.x, 0.5f);
    EXPECT_EQ(q.y, 0.0f);
    EXPECT_EQ(q.z, 0.0f);
    EXPECT_EQ(q.w, 0.0f);
}

TEST(Matrix44, ScaleScalesTheTranslationRowAndTranslateAfterItDoesNot)
{
    matrix44 m = Translation(1, 2, 3);
    // The scale acts after the translation, so (1, 2, 3) becomes (2, 4, 6); the corner element
    // m[3][3] stays 1.
    m.scale(vector3(2, 2, 2));
    ExpectVec(m.translation(), 2, 4, 6, 0);
    EXPECT_EQ(m.m[0][0], 2.0f);
    EXPECT_EQ(m.m[3][3], 1.0f);
    matrix44 n;
    n.scale(vector3(2, 2, 2));
    n.translate(vector3(1, 2, 3));
    ExpectVec(n.translation(), 1, 2, 3, 0);
}

TEST(Matrix44, InversionsLeaveASingularMatrixUnchanged)
{
    matrix44 zero(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    matrix44 a = zero;
    a.invert();
    EXPECT_TRUE(a == zero);
    // Reuses the matrix that invert left alone, so both methods are tried on the same zero input.
    a.invert_affine();
    EXPECT_TRUE(a == zero);
    // rank-deficient but not zero: a flattening scale
    matrix44 flat;
    // A y scale of 0 makes the determinant 0 although most other entries are usable, so a check
    // for an empty matrix would not be enough.
    flat.scale(vector3(1, 0, 1));
    flat.translate(vector3(1, 2, 3));
    matrix44 b = flat;
    b.invert();
    EXPECT_TRUE(b == flat);
    b.invert_affine();
    EXPECT_TRUE(b == flat);
}

TEST(Matrix44, InvertOfATranslationIsTheOppositeTranslation)
{
    matrix44 m = Translation(1, 2, 3);
    m.invert();
    // No rounding occurs with these numbers, so the inverse has to be exact.
    EXPECT_TRUE(m.isequal(Translation(-1, -2, -3), 0.0f));
}

TEST(Matrix44, InvertAndInvertAffineAgreeOnRandomAffineTransforms)
{
    // The fixed seed gives the same matrices on each run, so a failing index can be reproduced.
    std::mt19937 rng(7);
    for (int i = 0; i < 200; i++)
    {
        SCOPED_TRACE(i);
        matrix44 m = RandomAffine(rng);
        matrix44 full = m;
        full.invert();
        matrix44 affine = m;
        affine.invert_affine();
        EXPECT_TRUE(full.isequal(affine, 1e-4f));
        // Multiplying on both sides shows that the result is a left and a right inverse.
        EXPECT_TRUE((m * full).isequal(matrix44::identity, 1e-4f));
        EXPECT_TRUE((full * m).isequal(matrix44::identity, 1e-4f));
    }
}

TEST(Matrix44, InvertHandlesGeneralProjectiveMatrices)
{
    matrix44 p;
    p.perspective_rh(1.0f, 1.5f, 0.5f, 100.0f);
    matrix44 view = Translation(3, -2, 7);
    view.rotate_y(0.4f);
    // View first, then projection. The fourth column is then no longer (0, 0, 0, 1), so the
    // general inverse is needed here.
    matrix44 m = view * p;
    matrix44 inv = m;
    inv.invert();
    EXPECT_TRUE((m * inv).isequal(matrix44::identity, 1e-4f));
    // The determinant of an inverse is the reciprocal of the original one, so the product is 1.
    EXPECT_NEAR(m.determinant() * inv.determinant(), 1.0f, 1e-4f);
}

TEST(Matrix44, MultAffineIgnoresTheFourthColumnAndResetsIt)
{
    matrix44 a = Translation(1, 2, 3);
    // This entry and the one set in b would change an ordinary product. The expected matrix is
    // built without them, so the comparison fails if either leaks in or if the fourth column is
    // not written back as 0, 0, 0, 1.
    a.m[0][3] = 5.0f;
    matrix44 b;
    b.rotate_z(Z_HALF_PI);
    b.translate(vector3(10, 0, 0));
    b.m[2][3] = 7.0f;
    a.mult_affine(b);
    matrix44 expect = Translation(1, 2, 3);
    matrix44 bAffine;
    bAffine.rotate_z(Z_HALF_PI);
    bAffine.translate(vector3(10, 0, 0));
    expect *= bAffine;
    EXPECT_TRUE(a.isequal(expect, 1e-6f));
}

TEST(Matrix44, TransposeSwapsRowsAndColumns)
{
    matrix44 m(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    m.transpose();
    // Element (row, column) moves to (column, row), so the first column 0, 4, 8, 12 becomes the
    // first row.
    EXPECT_TRUE(m == matrix44(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15));
}

TEST(Matrix44, LookatKeepsThePositionAndLooksAlongMinusZ)
{
    matrix44 m;
    // From the origin towards -z with y up is the identity orientation, which fixes the sign
    // convention.
    m.lookat(vector3(0, 0, -1), vector3(0, 1, 0));
    EXPECT_TRUE(m.isequal(matrix44::identity, 1e-6f));

    matrix44 cam = Translation(5, 0, 0);
    cam.m[3][3] = 1.0f;
    // The target is passed as a point, and the eye is the translation already in the matrix. The z
    // axis is eye minus target, (1, 0, 0), and x is up cross z, (0, 0, -1).
    cam.lookat(vector3(0, 0, 0), vector3(0, 1, 0));
    ExpectVec(cam.translation(), 5, 0, 0, 0);
    EXPECT_EQ(cam.m[3][3], 1.0f);
    // +z points away from the target, so -z looks at it
    ExpectVec(cam.z_axis(), 1, 0, 0);
    ExpectVec(cam.x_axis(), 0, 0, -1);
    ExpectVec(cam.y_axis(), 0, 1, 0);
    EXPECT_EQ(cam.m[0][3], 0.0f);
}

TEST(Matrix44, LookatKeepUpKeepsTheGivenUpAxisUnorthogonalised)
{
    matrix44 m = Translation(0, 0, 0);
    // The up vector is only normalised, from (0, 2, 0) to (0, 1, 0). It is not at right angles to
    // z, so the cross product has length 0.7071068 and the axes are not orthonormal.
    m.lookat_keep_up(vector3(0, -1, -1), vector3(0, 2, 0));
    ExpectVec(m.y_axis(), 0, 1, 0);
    float h = 0.7071068f;
    ExpectVec(m.z_axis(), 0, h, h);
    ExpectVec(m.x_axis(), h, 0, 0);   // y x z, not normalised
}

TEST(Matrix44, PerspectiveMapsNearToZeroAndFarToOne)
{
    const float zn = 0.1f, zf = 5000.0f;
    matrix44 p;
    // The angle is 60 degrees, so the y scale is 1 / tan(30 degrees) = 1.7320508, and the x scale
    // is that divided by the aspect ratio.
    p.perspective_rh(1.0471976f, 1.3333334f, zn, zf);
    EXPECT_FLOAT_EQ(p.m[1][1], 1.7320508f);
    EXPECT_FLOAT_EQ(p.m[0][0], 1.7320508f / 1.3333334f);
    // This makes w equal to -z, the positive depth in front of the eye, which transform_coord then
    // divides by.
    EXPECT_EQ(p.m[2][3], -1.0f);
    EXPECT_EQ(p.m[3][3], 0.0f);
    // At z = -zn the two terms cancel, which is why the near plane maps to 0.
    EXPECT_EQ(p.m[3][2], zn * p.m[2][2]);
    vector3 out;
    p.transform_coord(out, vector3(0, 0, -zn));
    EXPECT_NEAR(out.z, 0.0f, 1e-6f);
    p.transform_coord(out, vector3(0, 0, -zf));
    EXPECT_NEAR(out.z, 1.0f, 1e-6f);
    // the top edge of the view at depth 1 lands on y = 1
    p.transform_coord(out, vector3(0, std::tan(0.5f * 1.0471976f), -1.0f));
    EXPECT_NEAR(out.y, 1.0f, 1e-5f);
}

TEST(Matrix44, OrthographicMapsTheViewVolumeOntoTheUnitCube)
{
    matrix44 o;
    // The volume is 4 wide and 2 high, so x = 2 and y = 1 reach 1, while depths 1 to 11 map to 0
    // to 1 and not to -1 to 1.
    o.orthographic_rh(4.0f, 2.0f, 1.0f, 11.0f);
    vector3 out;
    o.transform_coord(out, vector3(2, 1, -1));
    ExpectVec(out, 1, 1, 0);
    o.transform_coord(out, vector3(-2, -1, -11));
    ExpectVec(out, -1, -1, 1);
}

TEST(Matrix44, MultAddAccumulatesAWeightedPoint)
{
    matrix44 m = Translation(1, 2, 3);
    vector3 acc(1, 1, 1);
    // The point moves to (2, 2, 3), half of that is (1, 1, 1.5), and it is added to the (1, 1, 1)
    // already there.
    m.mult_add(vector3(1, 0, 0), acc, 0.5f);
    ExpectVec(acc, 2.0f, 2.0f, 2.5f);
}
