/*
 * Checks the row-vector convention of the 3x3 matrix.
 */
#include "mathlib/matrix33.h"

#include <gtest/gtest.h>

TEST(Matrix33, RowsAreTheAxesAndVectorsMultiplyOnTheLeft)
{
    EXPECT_TRUE(matrix33().isequal(matrix33::identity, 0.0f));
    matrix33 m(vector3(1, 2, 3), vector3(4, 5, 6), vector3(7, 8, 9));
    EXPECT_EQ(m.m[1][0], 4.0f);
    EXPECT_EQ(m.m[2][2], 9.0f);
    vector3 v = vector3(1, 0, 0) * m;
    EXPECT_EQ(v, vector3(1, 2, 3));
    vector3 w = vector3(1, 1, 1) * m;
    EXPECT_EQ(w, vector3(12, 15, 18));
    // Putting the vector on the right gives the same row-vector product; a column product would be
    // (6, 15, 24).
    EXPECT_EQ(m * vector3(1, 1, 1), w);
}
