/*
 * Checks how a camera turns its angle or size and its planes into a projection, a shadow
 * projection and a bounding box, and how it rates its volume as seen by another camera. The
 * matrices are not rebuilt by the setters: a change only marks them, and UpdateProjMatrix has to
 * run once before they are read. GetBox and GetClipStatus need no such call. Every test makes its
 * own cameras and needs no kernel.
 */
#include "gfx2/zcamera2.h"

#include "support/testenv.h"

#include <gtest/gtest.h>

TEST(ZCamera2, ADefaultCameraBuildsA60DegreePerspective)
{
    zCamera2 cam;
    EXPECT_EQ(cam.GetType(), zCamera2::Perspective);
    EXPECT_FLOAT_EQ(cam.GetAngleOfView(), 1.0471976f);
    EXPECT_TRUE(cam.IsProjDirty());
    // Until the first update the projection is still the identity, not a matrix of the default
    // values.
    EXPECT_TRUE(cam.GetProjection() == matrix44::identity);
    cam.UpdateProjMatrix();
    EXPECT_FALSE(cam.IsProjDirty());
    const matrix44& p = cam.GetProjection();
    // The vertical scale is 1 / tan(30 degrees) = 1.7320508, half the angle of view. The
    // horizontal one is that divided by the aspect ratio of 4:3.
    EXPECT_NEAR(p.m[0][0], 1.7320508f / 1.3333334f, 1e-5f);
    EXPECT_NEAR(p.m[0][0], 1.299f, 1e-3f);
    EXPECT_NEAR(p.m[1][1], 1.7320508f, 1e-5f);
    EXPECT_EQ(p.m[2][3], -1.0f);
    EXPECT_TRUE((cam.GetProjection() * cam.GetInvProjection()).isequal(matrix44::identity, 1e-3f));
}

TEST(ZCamera2, TheShadowProjectionPullsBothPlanesByTheOffset)
{
    zCamera2 cam;
    cam.UpdateProjMatrix();
    matrix44 expect;
    expect.perspective_rh(1.0471976f, 1.3333334f, 0.1f - 0.00007f, 5000.0f - 0.00007f);
    EXPECT_TRUE(cam.GetShadowProjection() == expect);
    // near 0.09993; far stays 5000 (the offset is below float resolution there)
    EXPECT_EQ(5000.0f - 0.00007f, 5000.0f);
    // In this matrix m[2][2] is far / (near - far) and m[3][2] is near times that, so their
    // quotient gives the near plane back.
    EXPECT_NEAR(expect.m[3][2] / expect.m[2][2], 0.09993f, 1e-7f);
}

TEST(ZCamera2, TheDegreeConstructorConvertsTheAngle)
{
    zCamera2 cam(90.0f, 2.0f, 1.0f, 100.0f);
    EXPECT_FLOAT_EQ(cam.GetAngleOfView(), 90.0f * 3.1415927f / 180.0f);
    EXPECT_EQ(cam.GetAspectRatio(), 2.0f);
    EXPECT_EQ(cam.GetNearPlane(), 1.0f);
    EXPECT_EQ(cam.GetFarPlane(), 100.0f);
    EXPECT_EQ(cam.GetShadowOffset(), 0.00007f);
    cam.UpdateProjMatrix();
    // Half of 90 degrees has a tangent of 1, so the vertical scale is 1 and the aspect ratio of 2
    // halves the horizontal one.
    EXPECT_NEAR(cam.GetProjection().m[1][1], 1.0f, 1e-6f);
    EXPECT_NEAR(cam.GetProjection().m[0][0], 0.5f, 1e-6f);
}

TEST(ZCamera2, AnOrthogonalCameraBuildsAnOrthographicProjection)
{
    zCamera2 cam;
    cam.SetType(zCamera2::Orthogonal);
    cam.SetWidth(4.0f);
    cam.SetHeight(2.0f);
    cam.SetNearPlane(1.0f);
    cam.SetFarPlane(11.0f);
    cam.UpdateProjMatrix();
    matrix44 expect;
    expect.orthographic_rh(4.0f, 2.0f, 1.0f, 11.0f);
    EXPECT_TRUE(cam.GetProjection() == expect);
    matrix44 shadow;
    shadow.orthographic_rh(4.0f, 2.0f, 1.0f - 0.00007f, 11.0f - 0.00007f);
    EXPECT_TRUE(cam.GetShadowProjection() == shadow);
    const bbox3& box = cam.GetBox();
    EXPECT_EQ(box.vmin, vector3(-2.0f, -1.0f, -1000000.0f));
    EXPECT_EQ(box.vmax, vector3(2.0f, 1.0f, 1000000.0f));
}

TEST(ZCamera2, GetBoxOfADefaultCameraSpansTheFarPlane)
{
    zCamera2 cam;
    const bbox3& box = cam.GetBox();
    // Half the height at the far plane is 5000 * tan(30 degrees) = 2886.75, and 4/3 of that is
    // 3849.
    EXPECT_NEAR(box.vmin.x, -3849.0f, 0.1f);
    EXPECT_NEAR(box.vmin.y, -2886.75f, 0.1f);
    EXPECT_FLOAT_EQ(box.vmin.z, 0.1f);
    EXPECT_NEAR(box.vmax.x, 3849.0f, 0.1f);
    EXPECT_NEAR(box.vmax.y, 2886.75f, 0.1f);
    EXPECT_EQ(box.vmax.z, 5000.0f);
}

TEST(ZCamera2, SettersMarkTheBoxForRebuilding)
{
    zCamera2 cam;
    // Builds the box once, so that the next call can only show the new far plane if the setter
    // marked the box as out of date.
    cam.GetBox();
    cam.SetFarPlane(100.0f);
    EXPECT_EQ(cam.GetBox().vmax.z, 100.0f);
}

TEST(ZCamera2DeathTest, UpdatingTwiceWithoutAChangeIsFatal)
{
    zCamera2 cam;
    cam.UpdateProjMatrix();
    // The update insists on a pending change, so callers have to ask IsProjDirty first.
    EXPECT_ENGINE_DEATH(cam.UpdateProjMatrix(), "expression: this->projDirty");
}

TEST(ZCamera2, ClipStatusOfOneCamerasVolumeSeenThroughAnother)
{
    // the watching camera: at the origin, looking along -z, wide and deep
    zCamera2 watcher(90.0f, 1.0f, 0.1f, 1000.0f);
    watcher.UpdateProjMatrix();
    matrix44 viewProj = watcher.GetProjection();   // view = identity

    // The watcher sees 45 degrees to each side, so its left plane is at x = -z distance. The third
    // volume starts at z -101 with corners just left and right of x -101, and by z -110 lies well
    // inside: partly in, so clipped.
    struct Row { const char* name; vector3 position; int status; } rows[] = {
        {"whole volume inside", vector3(0, 0, -100), zCamera2::Inside},
        {"entirely behind the watcher", vector3(0, 0, 100), zCamera2::Outside},
        {"crossing the watcher's left plane", vector3(-101, 0, -100), zCamera2::Clipped},
        {"far off to the left", vector3(-1000, 0, -100), zCamera2::Outside},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        zCamera2 small(30.0f, 1.0f, 1.0f, 10.0f);
        matrix44 transform;
        transform.translate(r.position);
        EXPECT_EQ(small.GetClipStatus(transform, viewProj), r.status);
        // GetClipStatus brings the projection up to date itself.
        EXPECT_FALSE(small.IsProjDirty());
    }
}
