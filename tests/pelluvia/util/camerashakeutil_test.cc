/*
 * Checks how a shake effect displaces a camera matrix, by attaching effects to the fixture's
 * server, setting its time and comparing the matrix after Update() with one worked out by hand.
 * The offset getters give values before the distance weight, so the tests scale them by a half
 * themselves. The random values are not predicted: the tests check their bounds, their effect on
 * the matrix and when they change.
 */
#include "util/camerashakeutil.h"

#include <gtest/gtest.h>

#include "corvane2/kernel/kernelfixture.h"
#include "mathlib/zrandom.h"
#include "pelluvia/vfx/effectserverfixture.h"
#include "vfx/server.h"

namespace
{
// The effect server over a bare kernel; a camera 2 units from the origin.
class CameraShakeUtilTest : public vfxtest::WithEffectServer<kerneltest::KernelTest>
{
protected:
    void SetUp() override
    {
        WithEffectServer::SetUp();
        this->server->SetTime(1.0);
        // The turn makes the camera's axes differ from the world's, so a shake applied in the
        // wrong space fails the comparisons.
        this->camera.rotate_y(0.3f);
        this->camera.set_translation(vector3(2.0f, 0.0f, 0.0f));
        this->shake.SetCameraTransform(this->camera);
    }
    // a shake at the origin with range 4, playing, strength 1
    void StartShake()
    {
        this->server->AttachEffect(this->server->CreateShakeEffect(matrix44(), 4.0f, 0.0f, 1.0f));
    }

    matrix44 camera;
    Util::CameraShakeUtil shake;
};

TEST_F(CameraShakeUtilTest, WithoutAShakeInRangeTheMatrixIsExact)
{
    this->shake.Update();
    EXPECT_EQ(this->camera, this->shake.GetShakenTransform()) << "no shake at all";
    // Range 1.5 ends short of the camera at distance 2, and EXPECT_EQ allows no rounding
    // difference in the result.
    this->server->AttachEffect(this->server->CreateShakeEffect(matrix44(), 1.5f, 0.0f, 1.0f));
    this->shake.Update();
    EXPECT_EQ(this->camera, this->shake.GetShakenTransform()) << "a shake that does not reach the camera";
}

TEST_F(CameraShakeUtilTest, AShakeInRangeMovesAndTurnsTheCameraWithinTheAmplitudes)
{
    this->StartShake();
    this->shake.SetMaxTranslation(vector3(0.5f, 0.5f, 0.25f));
    this->shake.SetAnglesDeg(vector3(5.0f, 5.0f, 5.0f));
    EXPECT_NEAR(5.0f * Z_PI / 180.0f, this->shake.GetMaxRotation().x, 1e-7f);
    this->shake.Update();
    const matrix44& shaken = this->shake.GetShakenTransform();
    EXPECT_NE(this->camera, shaken);
    // the strength at 2 of 4 away is a half: the offsets count half
    const vector3 offset = this->shake.GetTranslationOffset() * 0.5f;
    EXPECT_LE(std::fabs(this->shake.GetTranslationOffset().z), 0.25f);
    EXPECT_LE(std::fabs(this->shake.GetRotationOffset().y), 5.0f * Z_PI / 180.0f + 1e-6f);
    // The weighted turns about x, y and z come first, then the shift, and the camera matrix last,
    // so the shake acts in the camera's own space.
    matrix44 expected;
    expected.rotate_x(this->shake.GetRotationOffset().x * 0.5f);
    expected.rotate_y(this->shake.GetRotationOffset().y * 0.5f);
    expected.rotate_z(this->shake.GetRotationOffset().z * 0.5f);
    expected.translate(offset);
    expected = expected * this->camera;
    EXPECT_TRUE(expected.isequal(shaken, 1e-5f));
}

TEST_F(CameraShakeUtilTest, TheTranslationTurnsWithTheTranslationAxes)
{
    this->StartShake();
    this->shake.SetMaxRotation(vector3(0.0f, 0.0f, 0.0f));
    matrix33 swap(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    this->shake.SetTranslationAxes(swap);
    this->shake.Update();
    const vector3 o = this->shake.GetTranslationOffset() * 0.5f;
    const vector3 moved = this->shake.GetShakenTransform().translation() - this->camera.translation();
    // A vector times a matrix44 is turned and also moved, so subtracting the transformed origin
    // leaves the turned offset alone.
    const vector3 expected = vector3(o.y, o.x, o.z) * this->camera;
    const vector3 origin = vector3(0.0f, 0.0f, 0.0f) * this->camera;
    EXPECT_NEAR((expected - origin).x, moved.x, 1e-5f);
    EXPECT_NEAR((expected - origin).y, moved.y, 1e-5f);
    EXPECT_NEAR((expected - origin).z, moved.z, 1e-5f);
}

// New random values at most every 0.01 s of effect time, whatever the frame rate.
TEST_F(CameraShakeUtilTest, OffsetsAreDrawnAtMostEveryHundredthOfASecond)
{
    this->StartShake();
    zRandom::Seed(7);
    this->shake.Update();
    const vector3 first = this->shake.GetTranslationOffset();
    // The first draw is at 1.0: 1.005 and 1.009 are less than 0.01 later and keep it, 1.011
    // redraws. 1.015 is 0.004 after that draw and keeps it, 1.03 is 0.019 after it and redraws.
    struct
    {
        double time;
        bool redrawn;
    } const frames[] = {{1.005, false}, {1.009, false}, {1.011, true}, {1.015, false}, {1.03, true}};
    vector3 last = first;
    for (const auto& f : frames)
    {
        this->server->SetTime(f.time);
        this->shake.Update();
        EXPECT_EQ(f.redrawn, !(last == this->shake.GetTranslationOffset())) << f.time;
        last = this->shake.GetTranslationOffset();
    }
}
}
