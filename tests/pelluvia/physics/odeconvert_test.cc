// Rotations crossing between the engine's row-vector matrices and ODE's column-vector 3x4
// layout: a direction turned on either side ends up the same.
#include "physics/odeconvert.h"

#include <gtest/gtest.h>

#include <ode/ode.h>

TEST(OdeConvertTest, ADirectionTurnsAlikeOnBothSidesAndTheRotationComesBackWhole)
{
    const struct
    {
        const char* label;
        vector3 axis;
        float angle;
    } cases[] = {
        { "x, 90 degrees", vector3(1, 0, 0), 1.5707964f },
        { "y, 90 degrees", vector3(0, 1, 0), 1.5707964f },
        { "z, -30 degrees", vector3(0, 0, 1), -0.5235988f },
        { "oblique", vector3(1, 2, -1), 2.0f },
    };
    // Three different sizes and mixed signs, so a swapped axis or a flipped sign changes the
    // result.
    const vector3 dir(0.3f, -0.5f, 0.8f);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        matrix44 m;
        m.rotate(c.axis, c.angle);
        m.set_translation(vector3(4.0f, 5.0f, 6.0f));
        dMatrix3 rot;
        Physics::Matrix44ToOdeRotation(m, rot);
        for (int r = 0; r < 3; r++)
        {
            // A dMatrix3 has rows of four, so the unused fourth elements are at 3, 7 and 11; the
            // translation set above must not end up there.
            EXPECT_EQ(0.0, rot[r * 4 + 3]);
        }
        const dVector3 v = { dir.x, dir.y, dir.z };
        dVector3 odeTurned;
        dMultiply0_331(odeTurned, rot, v);
        const vector3 engineTurned = Physics::RotateByMatrix(dir, m);
        // The round trip below would also pass if both conversions forgot to transpose; comparing
        // a turned direction catches that, since a transposed rotation turns the opposite way.
        EXPECT_TRUE(Physics::OdeToVector3(odeTurned).isequal(engineTurned, 1e-5f));

        matrix44 back = matrix44();
        // Differs from m's translation, so the exact comparison at the end fails if the conversion
        // touches it.
        back.set_translation(vector3(7.0f, 8.0f, 9.0f));
        Physics::OdeRotationToMatrix44(rot, back);
        for (int r = 0; r < 3; r++)
        {
            for (int col = 0; col < 3; col++)
            {
                EXPECT_NEAR(m.m[r][col], back.m[r][col], 1e-6f);
            }
        }
        // the translation is not the rotation's business
        EXPECT_TRUE(back.translation().isequal(vector3(7.0f, 8.0f, 9.0f), 0.0f));
    }
}
