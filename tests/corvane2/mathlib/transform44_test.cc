/*
 * Exercises a transform record whose setters store components and raise Dirty, while getmatrix()
 * composes the matrix on demand and clears the flag. Points are row vectors multiplied from the
 * left, so the composed steps apply in reading order: scale, rotation, translation. Pivots and
 * locking change that path, and several checks push a known point through the result.
 */
#include "mathlib/transform44.h"

#include <gtest/gtest.h>

TEST(Transform44, DefaultIsAnIdentityRecordWithNoFlags)
{
    transform44 t;
    EXPECT_EQ(t.translation, vector3(0, 0, 0));
    EXPECT_EQ(t.euler, vector3(0, 0, 0));
    EXPECT_EQ(t.rotation.w, 1.0f);
    EXPECT_EQ(t.scale, vector3(1, 1, 1));
    EXPECT_EQ(t.rotatePivot, vector3(0, 0, 0));
    EXPECT_TRUE(t.matrix == matrix44::identity);
    EXPECT_EQ(t.flags, 0);
    EXPECT_TRUE(t.getmatrix() == matrix44::identity);
}

TEST(Transform44, GetmatrixComposesScaleThenRotationThenTranslation)
{
    transform44 t;
    t.setscale(vector3(2, 2, 2));
    t.seteuler(vector3(0, 0, Z_HALF_PI));
    t.settranslation(vector3(10, 0, 0));
    EXPECT_TRUE(t.getflags() & transform44::Dirty);
    const matrix44& m = t.getmatrix();
    EXPECT_FALSE(t.getflags() & transform44::Dirty);
    // (1, 0, 0) scaled to (2, 0, 0), turned to (0, 2, 0), moved to (10, 2, 0)
    vector3 p = vector3(1, 0, 0) * m;
    EXPECT_TRUE(p.isequal(vector3(10, 2, 0), 1e-5f));

    matrix44 expect;
    expect.scale(vector3(2, 2, 2));
    // The zero turns stay in because the comparison allows no tolerance, so the expected matrix
    // goes through x, y and z rotations in turn.
    expect.rotate_x(0);
    expect.rotate_y(0);
    expect.rotate_z(Z_HALF_PI);
    expect.translate(vector3(10, 0, 0));
    EXPECT_TRUE(m.isequal(expect, 0.0f));
}

TEST(Transform44, EulerAndQuaternionRotationsAgree)
{
    transform44 a;
    a.seteuler(vector3(0, 0, 0.8f));
    transform44 b;
    // A quaternion holds the sine and cosine of half the angle, so 0.4 here matches the euler
    // angle 0.8.
    b.setquat(quaternion(0, 0, std::sin(0.4f), std::cos(0.4f)));
    EXPECT_FALSE(b.getflags() & transform44::UseEuler);
    EXPECT_TRUE(a.getmatrix().isequal(b.getmatrix(), 1e-6f));
}

TEST(Transform44, RotatePivotTurnsAboutThePivotPoint)
{
    transform44 t;
    t.setrotatepivot(vector3(1, 0, 0));
    EXPECT_EQ(t.getflags() & (transform44::Dirty | transform44::HasRotatePivot | transform44::HasTransform),
              transform44::Dirty | transform44::HasRotatePivot | transform44::HasTransform);
    t.seteuler(vector3(0, 0, Z_PI));
    // the origin, turned half way round the pivot (1, 0, 0), lands on (2, 0, 0)
    EXPECT_TRUE((vector3(0, 0, 0) * t.getmatrix()).isequal(vector3(2, 0, 0), 1e-5f));
    t.setrotatepivottranslation(vector3(0, 5, 0));
    EXPECT_TRUE((vector3(0, 0, 0) * t.getmatrix()).isequal(vector3(2, 5, 0), 1e-5f));
}

TEST(Transform44, ScalePivotScalesAboutThePivotPoint)
{
    transform44 t;
    t.setscalepivot(vector3(1, 1, 1));
    t.setscale(vector3(3, 3, 3));
    EXPECT_TRUE((vector3(1, 1, 1) * t.getmatrix()).isequal(vector3(1, 1, 1), 1e-6f));
    // Relative to the pivot, x is 1; scaled by 3 and moved back it becomes 3 + 1 = 4.
    EXPECT_TRUE((vector3(2, 1, 1) * t.getmatrix()).isequal(vector3(4, 1, 1), 1e-6f));
}

TEST(Transform44, ALockedRecordKeepsItsInstalledMatrix)
{
    transform44 t;
    matrix44 fixed;
    fixed.translate(vector3(7, 7, 7));
    t.setmatrix(fixed);
    t.setlocked(true);
    t.settranslation(vector3(1, 2, 3));
    EXPECT_TRUE(t.getmatrix() == fixed);
    // While locked, getmatrix() returns the installed matrix and leaves Dirty set, so the pending
    // translation takes effect after unlocking.
    EXPECT_TRUE(t.getflags() & transform44::Dirty);
    t.setlocked(false);
    EXPECT_TRUE((vector3(0, 0, 0) * t.getmatrix()).isequal(vector3(1, 2, 3), 0.0f));
}

TEST(Transform44, AMatrixIsOnlyRecomposedWhenDirty)
{
    transform44 t;
    t.settranslation(vector3(1, 0, 0));
    t.getmatrix();
    t.translation.set(9, 9, 9);   // a direct write does not mark the record
    // The matrix still carries x = 1 from the setter, because the direct write left Dirty clear
    // and nothing was recomposed.
    EXPECT_TRUE((vector3(0, 0, 0) * t.getmatrix()).isequal(vector3(1, 0, 0), 0.0f));
}
