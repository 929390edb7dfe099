// The camera manager on the entity tests' small world: paths built from markers, the camera's
// frame modes on a stepped input clock, and the screen fades on a stepped GUI clock.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "cameraworld.h"
#include "message/attributesupdated.h"
#include "properties/location/vekmarkerproperty.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using cameratest::CameraWorldTest;

// Checks each component on its own with an absolute tolerance of 1e-4. The checks are non-fatal,
// so a wrong vector reports every component that is off, with the text in what attached to each.
void ExpectNear(const vector3& expected, const vector3& actual, const char* what)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-4f) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-4f) << what;
    EXPECT_NEAR(expected.z, actual.z, 1e-4f) << what;
}

// False for infinities as well as NaN, so one check catches both results of a division by zero:
// x/0 and 0/0.
bool IsFinite(const vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The tests place the markers first, then the camera entity, and then call OnStart, which builds
// the paths and picks the one the camera entity names. Indices and paths are read after that call.
class CameraManagerTest : public CameraWorldTest
{
protected:
    // the two-marker path along x of the camera manager's examples: x 0 and 10, offsets
    // (0,5,0) and (0,5,10), waving 1 and 3, field of view 50 and 70
    void WalkPath()
    {
        // The arguments run name, path, index, position, camera offset, focus offset, waving
        // factor and field of view. The values differ between the two markers so that an
        // interpolation that takes the wrong one shows.
        this->Marker("walk_a", "walk", 0, vector3(0.0f, 0.0f, 0.0f), vector3(0.0f, 5.0f, 0.0f),
                     vector3(0.0f, 1.0f, 0.0f), 1.0f, 50.0f);
        this->Marker("walk_b", "walk", 1, vector3(10.0f, 0.0f, 0.0f), vector3(0.0f, 5.0f, 10.0f),
                     vector3(0.0f, 3.0f, 0.0f), 3.0f, 70.0f);
    }
    // two set-ups 10 apart on x, the camera started on the first ("door_view") and one frame
    // run; Tobin nearer the second ("table_view")
    void TwoSetUps()
    {
        // Each of these markers becomes a static path under its own entity name, which is how the
        // camera and MoveToPath can ask for it.
        this->Marker("door_view", "", -1, vector3(0.0f, 2.0f, 0.0f));
        this->Marker("table_view", "", -1, vector3(10.0f, 2.0f, 0.0f));
        this->Camera("door_view");
        // Tobin stands 2 from table_view and 8 from door_view on x, so a camera that chose the
        // nearest set-up instead of the named one would start in the wrong place.
        this->PutTobin(8.0f, 0.0f, 5.0f);
        this->camera->OnStart();
        this->Step(1, 0.1);
    }
};

TEST_F(CameraManagerTest, APathPutsTheCameraOnTheLineAtTobinsCoordinatePlusTheInterpolatedOffset)
{
    this->WalkPath();
    this->Camera("walk", "X");
    this->PutTobin(5.0f, 0.0f, 0.0f);
    this->camera->OnStart();
    ASSERT_EQ(0, this->camera->GetCurrentPath());
    // Tobin's x of 5 on the stretch from 0 to 10 gives a factor of 0.5. The line point (5,0,0)
    // plus the offset (0,5,5) makes (5,5,5).
    ExpectNear(vector3(5.0f, 5.0f, 5.0f), this->camera->EvaluateCurrentPath(), "half way");
    // Half way between the markers' focus offsets (0,1,0) and (0,3,0). The waving factor follows
    // the same way from 1 and 3, and the field of view from 50 and 70.
    ExpectNear(vector3(0.0f, 2.0f, 0.0f), this->camera->GetFocusOffset(), "focus offset half way");
    EXPECT_FLOAT_EQ(2.0f, this->camera->GetWavingFactor());
    EXPECT_FLOAT_EQ(60.0f, this->camera->GetFieldOfView());

    const struct
    {
        float x;
        vector3 position;
        float waving;
        float fov;
    } ends[] = {{-4.0f, vector3(0.0f, 5.0f, 0.0f), 1.0f, 50.0f}, {12.0f, vector3(10.0f, 5.0f, 10.0f), 3.0f, 70.0f}};
    // Outside the markers the factor must be clamped. Carried on past the end, x = -4 would give a
    // factor of -0.4, hence a waving factor of 0.2 and a field of view of 42.
    for (const auto& end : ends)
    {
        SCOPED_TRACE(end.x);
        this->PutTobin(end.x, 0.0f, 0.0f);
        // No frame is run in this loop, so the waving factor and field of view checked below must
        // follow Tobin's new place without a Step.
        ExpectNear(end.position, this->camera->EvaluateCurrentPath(), "beyond an end its values");
        EXPECT_FLOAT_EQ(end.waving, this->camera->GetWavingFactor());
        EXPECT_FLOAT_EQ(end.fov, this->camera->GetFieldOfView());
    }

    // the follow loop takes the camera there within a few frames
    this->PutTobin(5.0f, 0.0f, 0.0f);
    // 40 frames of 0.05 are 2 s. The camera approaches its goal over several frames instead of
    // being set on it, so the checks below allow a small remainder.
    this->Step(40, 0.05);
    const vector3 camera = this->CameraPosition();
    EXPECT_NEAR(5.0f, camera.x, 0.05f);
    EXPECT_NEAR(5.0f, camera.z, 0.05f);
    EXPECT_NEAR(5.0f, camera.y, 0.2f) << "the sway is on top";
}

TEST_F(CameraManagerTest, MarkersAreOrderedByIndexAndAPathAgainstItsAxisIsReversed)
{
    // Created in the order 2, 0, 1, so a path that kept the order of creation would fail the
    // checks below.
    Ptr<Game::Entity> two = this->Marker("m2", "walk", 2, vector3(20.0f, 0.0f, 0.0f));
    Ptr<Game::Entity> zero = this->Marker("m0", "walk", 0, vector3(0.0f, 0.0f, 0.0f));
    Ptr<Game::Entity> one = this->Marker("m1", "walk", 1, vector3(10.0f, 0.0f, 0.0f));
    // index 1 lies before index 0 on x: reversed
    Ptr<Game::Entity> back0 = this->Marker("b0", "back", 0, vector3(10.0f, 0.0f, 3.0f));
    Ptr<Game::Entity> back1 = this->Marker("b1", "back", 1, vector3(0.0f, 0.0f, 3.0f));
    Ptr<Game::Entity> setup = this->Marker("table_view", "", -1, vector3(1.0f, 2.0f, 3.0f));
    this->Camera("walk", "X");
    // The main camera is on "walk", so the axis of "back" has to come from this second entity.
    // Without an axis there would be no direction to compare the markers against, and no reversal.
    this->Make("BackCamera", "Dummy", {Attr::Attribute(Attr::CameraPath, zString("back")),
                                       Attr::Attribute(Attr::PathAxis, zString("X"))});
    this->camera->OnStart();

    const zArray<Managers::CameraPathInfo>& paths = this->camera->GetPaths();
    // One path each for "walk" and "back", and one for the single marker table_view.
    ASSERT_EQ(3, paths.Size());
    // Looked up by name because the order of the paths is not part of what is tested. FindPath
    // gives -1 for an unknown name, so its result may index the array only when the path exists.
    const Managers::CameraPathInfo& walk = paths[this->camera->FindPath("walk")];
    ASSERT_EQ(3, walk.markers.Size());
    EXPECT_EQ(zero.get(), walk.markers[0].get());
    EXPECT_EQ(one.get(), walk.markers[1].get());
    EXPECT_EQ(two.get(), walk.markers[2].get());
    // A segment joins two neighbouring markers, so n markers give n - 1 segments.
    EXPECT_EQ(2, walk.segments.Size());
    ExpectNear(vector3(20.0f, 0.0f, 0.0f), walk.endPosition, "the end is the last marker");

    const Managers::CameraPathInfo& back = paths[this->camera->FindPath("back")];
    EXPECT_EQ(1, back.axis) << "the axis of the entity whose CameraPath names it";
    ASSERT_EQ(2, back.markers.Size());
    // After the reversal the marker with index 1 comes first, as it has the smaller x. The stored
    // start position has to move with it, from (10,0,3) to (0,0,3).
    EXPECT_EQ(back1.get(), back.markers[0].get());
    ExpectNear(vector3(0.0f, 0.0f, 3.0f), back.startPosition, "start refreshed from the new first marker");

    const Managers::CameraPathInfo& table = paths[this->camera->FindPath("table_view")];
    EXPECT_TRUE(table.IsStatic());
    EXPECT_EQ(0, table.axis) << "no entity names it";
    EXPECT_EQ(-1, this->camera->FindPath("nowhere"));
}

TEST_F(CameraManagerTest, TheSplineIsLinearForTwoMarkersAndQuadraticForThree)
{
    this->Marker("a0", "two", 0, vector3(0.0f, 0.0f, 0.0f));
    this->Marker("a1", "two", 1, vector3(10.0f, 0.0f, 0.0f));
    this->Marker("b0", "three", 0, vector3(0.0f, 0.0f, 0.0f));
    this->Marker("b1", "three", 1, vector3(5.0f, 0.0f, 4.0f));
    this->Marker("b2", "three", 2, vector3(10.0f, 0.0f, 0.0f));
    this->Camera("two", "X");
    this->camera->OnStart();
    const Managers::CameraPathInfo& two = this->camera->GetPaths()[this->camera->FindPath("two")];
    // The knot count is the number of markers plus the order, and the order here equals the number
    // of markers: 2 + 2 = 4, and 3 + 3 = 6 for the path below. Repeating 0 and 1 at the ends ties
    // the curve to the first and last marker.
    ASSERT_EQ(4, two.knots.Size());
    const float twoKnots[] = {0.0f, 0.0f, 1.0f, 1.0f};
    for (int i = 0; i < 4; i++)
    {
        EXPECT_EQ(twoKnots[i], two.knots[i]) << i;
    }
    // 101 samples cover t from 0 to 1 in steps of 0.01. The rounding adds up, so the last t stays
    // just under 1 and the last x just under 10, hence the two checks that follow instead of an
    // equality.
    ASSERT_EQ(101, two.samples.Size()) << "t advances in single precision";
    EXPECT_LT(two.samples[100].x, 10.0f);
    EXPECT_NEAR(10.0f, two.samples[100].x, 1e-3f);
    ExpectNear(vector3(5.0f, 0.0f, 0.0f), two.samples[50], "linear half way");

    const Managers::CameraPathInfo& three = this->camera->GetPaths()[this->camera->FindPath("three")];
    // The manager holds one order for its paths together, so this is the 3 of "three" although the
    // camera is on "two".
    EXPECT_EQ(3, this->camera->GetSplineOrder()) << "the order of the last path built";
    ASSERT_EQ(6, three.knots.Size());
    const float threeKnots[] = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 6; i++)
    {
        EXPECT_EQ(threeKnots[i], three.knots[i]) << i;
    }
    // At t = 0.5 the quadratic weighs its markers 0.25, 0.5 and 0.25. So x is 0.5 * 5 + 0.25 * 10
    // = 5 and z is 0.5 * 4 = 2; the curve does not pass through the middle marker.
    ExpectNear(vector3(5.0f, 0.0f, 2.0f), three.samples[50], "the quadratic's middle is pulled half way");
}

TEST_F(CameraManagerTest, MovingToTheCurrentOrAnUnknownPathChangesNothing)
{
    this->WalkPath();
    this->Marker("table_view", "", -1, vector3(1.0f, 2.0f, 3.0f));
    this->Camera("walk", "X");
    this->camera->OnStart();
    // Taken after OnStart, so that lines written while starting do not count as output of the
    // moves.
    const size_t lines = this->console->lines.size();
    for (const char* name : {"walk", "nowhere"})
    {
        SCOPED_TRACE(name);
        // Axis, direction, times and speed all differ from the running state, so any of them taken
        // over before the name is checked would show. The axis must stay 1 (X), not become 3 (Z).
        this->camera->MoveToPath(name, 3, 2, 4.0f, 5.0f, 6.0f, true, false, true, true);
        EXPECT_EQ(0, this->camera->GetCurrentPath());
        EXPECT_EQ(1, this->camera->GetPathAxis());
        EXPECT_STREQ("X", this->cameraEntity->GetString(Attr::PathAxis).Get());
        EXPECT_FALSE(this->camera->IsBlending());
        EXPECT_EQ(lines, this->console->lines.size());
    }
    // The counterpart to the loop: a known, different path is taken at once and announced with one
    // line, which shows that the silence above is not just a console that records nothing.
    this->camera->MoveToPath("table_view", 0, 0, 0.0f, 0.0f, 0.0f, false, false, false, false);
    EXPECT_EQ(1, this->camera->GetCurrentPath());
    EXPECT_EQ(1, this->ConsoleCount("Moved to path table_view!"));
}

TEST_F(CameraManagerTest, WithoutAPathTheCameraOnlyGetsItsFieldOfViewAndLooksAtTobin)
{
    this->WalkPath();
    // The markers of "walk" exist but the camera names no path, so none may be picked for it.
    this->Camera(nullptr);
    this->cameraEntity->SetMatrix44(Attr::Transform, At(0.0f, 2.0f, 10.0f));
    // A value that the frame must replace. The 60 expected below is not a marker's: with Tobin at
    // x = 0 the "walk" path would have given 50.
    this->cameraEntity->SetFloat(Attr::FieldOfView, 10.0f);
    this->PutTobin(0.0f, 0.0f, 0.0f);
    this->camera->OnStart();
    EXPECT_EQ(-1, this->camera->GetCurrentPath());
    this->Step(3, 0.1);
    ExpectNear(vector3(0.0f, 2.0f, 10.0f), this->CameraPosition(), "not moved");
    EXPECT_FLOAT_EQ(60.0f, this->cameraEntity->GetFloat(Attr::FieldOfView));
    const matrix44& m = this->cameraEntity->GetMatrix44(Attr::Transform);
    // Tobin's eyes are taken as 1.3 above his position, so the direction is (0, 0.7, 10) before it
    // is normalised. The camera looks along its own -z axis, which is why +z points away from him.
    vector3 away = vector3(0.0f, 2.0f, 10.0f) - vector3(0.0f, 1.3f, 0.0f);
    away.norm();
    ExpectNear(away, m.z_axis(), "+z points away from Tobin's eyes");
}

TEST_F(CameraManagerTest, ABlendedSetUpWaitsForNoFadeThenFadesInAndJumpsThereTheFrameAfter)
{
    this->Marker("table_view", "", -1, vector3(1.0f, 2.0f, 3.0f));
    this->Camera("table_view", "NONE", true);
    this->cameraEntity->SetFloat(Attr::FocusBlendingTime, 2.0f);
    // Far from the set-up, so that the jump at the end can be told from a camera that was there
    // from the start.
    this->cameraEntity->SetMatrix44(Attr::Transform, At(9.0f, 9.0f, 9.0f));
    // Started before OnStart so that a fade is already running when the blend is set up. It takes
    // 1 s: the five steps below reach 0.5 s, the six after them 1.1 s.
    this->camera->DoFadeOut(1.0, false);
    this->camera->OnStart();
    EXPECT_TRUE(this->camera->IsBlending());
    EXPECT_FALSE(this->camera->IsPathChangePending()) << "no transition while the level starts";
    this->Step(5, 0.1);
    EXPECT_TRUE(this->camera->IsBlending()) << "waits while the fade-out runs";
    EXPECT_EQ(0, this->EffectsNamed("fadeIn"));
    this->Step(6, 0.1);
    EXPECT_FALSE(this->camera->IsFading() && this->camera->IsBlending());
    this->Step(1, 0.1);
    EXPECT_FALSE(this->camera->IsBlending());
    ASSERT_EQ(1, this->EffectsNamed("fadeIn"));
    EXPECT_EQ("gui/fadein", this->camera->made.back().resource);
    // The fade-in lasts as long as the camera entity's focus blending time set above, not the 1 s
    // of the fade-out.
    EXPECT_DOUBLE_EQ(2.0, this->camera->made.back().duration);
    this->Step(1, 0.1);
    ExpectNear(vector3(1.0f, 2.0f, 3.0f), this->CameraPosition(), "at the set-up");
}

TEST_F(CameraManagerTest, AnUntimedTransitionRunsElevenFramesFromZeroToOne)
{
    this->TwoSetUps();
    ExpectNear(vector3(0.0f, 2.0f, 0.0f), this->CameraPosition(), "at the first set-up");
    // With path change time, focus blending time and speed all 0, nothing gives the transition a
    // length in seconds, so it is counted in frames.
    this->camera->MoveToPath("table_view", 0, 0, 0.0f, 0.0f, 0.0f, true, false, false, false);
    ASSERT_TRUE(this->camera->IsPathChangePending());
    // The counter is read before each step, so it shows 0 to 10 and the transition is still
    // pending at 10. The eleventh step ends it and sets the counter back to 0.
    for (int frame = 0; frame <= 10; frame++)
    {
        SCOPED_TRACE(frame);
        EXPECT_EQ(frame, this->camera->GetTransitionFrame());
        EXPECT_TRUE(this->camera->IsPathChangePending());
        this->Step(1, 0.02);
    }
    EXPECT_FALSE(this->camera->IsPathChangePending()) << "ended after eleven frames";
    EXPECT_EQ(0, this->camera->GetTransitionFrame());
    // The end of the transition does not mean that the camera has arrived. The follow loop gets 2
    // s more to close the remaining distance.
    this->Step(40, 0.05);
    EXPECT_NEAR(10.0f, this->CameraPosition().x, 0.1f) << "the camera follows on to the new set-up";
}

TEST_F(CameraManagerTest, TheSameFocusNameDoesNothingAndAnotherBlendsOnlyWithFocusBlending)
{
    // The focus is looked up by name and a name must belong to exactly one live entity, so Mara
    // has to exist before she is asked for.
    Ptr<Game::Entity> mara = this->Make("Mara", "Character", {});
    this->Marker("door_view", "", -1, vector3(0.0f, 2.0f, 0.0f));
    this->Marker("table_view", "", -1, vector3(5.0f, 2.0f, 0.0f));
    this->Camera("door_view");
    this->camera->OnStart();
    EXPECT_STREQ("PC", this->camera->GetFocusEntityName().Get());
    EXPECT_EQ(this->tobin.get(), this->camera->GetFocusEntity());
    this->camera->SetFocusEntityByName("PC");
    EXPECT_FALSE(this->camera->IsFocusChangePending());
    this->camera->SetFocusEntityByName("Mara");
    EXPECT_EQ(mara.get(), this->camera->GetFocusEntity());
    EXPECT_FALSE(this->camera->IsFocusChangePending()) << "no focus blending: switched at once";

    // with focus blending the marker's "PC" becomes a focus transition
    this->camera->MoveToPath("table_view", 0, 0, 0.0f, 1.0f, 0.0f, true, false, false, true);
    EXPECT_EQ(this->tobin.get(), this->camera->GetFocusEntity());
    EXPECT_TRUE(this->camera->IsFocusChangePending());
    this->camera->SetFocusEntityByName("PC");
    EXPECT_STREQ("PC", this->camera->GetFocusEntityName().Get());
}

TEST_F(CameraManagerTest, AWeakSwayLeavesTheBubblesAloneAStrongOneRocksThem)
{
    const matrix44 base = At(4.0f, 0.0f, 2.0f);
    // The bubble is made with both backup attributes because OnStart writes the base transform and
    // its flag into them.
    Ptr<Game::Entity> bubble = this->Make("sea_air", "AmbienceBubble",
                                          {Attr::Attribute(Attr::BackUpTransformFlag, false),
                                           Attr::Attribute(Attr::BackUpTransform, matrix44())});
    bubble->SetMatrix44(Attr::Transform, base);
    this->Marker("calm", "", -1, vector3(0.0f, 2.0f, 0.0f), vector3(), vector3(), 0.05f);
    this->Marker("rough", "", -1, vector3(0.0f, 2.0f, 0.0f), vector3(), vector3(), 2.0f);
    this->Camera("calm");
    this->camera->OnStart();
    EXPECT_TRUE(bubble->GetBool(Attr::BackUpTransformFlag)) << "the base is kept for saving";
    ExpectNear(base.translation(), bubble->GetMatrix44(Attr::BackUpTransform).translation(), "backed up");
    this->Step(10, 0.1);
    // The wave itself runs on, so the bubble stays put because the waving factor of 0.05 is too
    // weak, not because there is no sway to apply.
    EXPECT_NE(0.0f, this->camera->GetWaveValue());
    ExpectNear(base.translation(), bubble->GetMatrix44(Attr::Transform).translation(), "left alone");

    this->camera->MoveToPath("rough", 0, 0, 0.0f, 0.0f, 0.0f, false, false, false, false);
    this->Step(1, 0.1);
    // Read after the step, so it is the wave value of the frame that moved the bubble, times the
    // waving factor 2 of "rough".
    const float sway = this->camera->GetWaveValue() * 2.0f;
    matrix44 expected = base;
    // The translation is set before the rotations, so these swing the position too and not just
    // the orientation. The angle is a tenth of the sway: at the limit of 0.025 the sway is 0.05
    // and the angle 0.005.
    expected.set_translation(base.translation() + vector3(0.0f, sway, 0.0f));
    expected.rotate_x(sway / 10.0f);
    expected.rotate_z(sway / 10.0f);
    ExpectNear(expected.translation(), bubble->GetMatrix44(Attr::Transform).translation(), "rocked about the origin");
    EXPECT_LE(std::fabs(this->camera->GetWaveValue()), 0.025f + 1e-6f) << "amplitude 0.2 / 8";
}

TEST_F(CameraManagerTest, ReleasingAFrozenCameraTurnsItBackOverElevenFramesAnUnfrozenOneOnlyClearsTheFlag)
{
    this->Marker("door_view", "", -1, vector3(0.0f, 2.0f, 0.0f));
    this->Camera("door_view");
    this->camera->OnStart();
    // There is no turn to undo on a camera that was not frozen, so this must not start the
    // eleven-frame return.
    this->camera->FreezeCamera(false);
    EXPECT_FALSE(this->camera->IsFrozen());
    EXPECT_FALSE(this->camera->IsUnfreezing());

    this->camera->FreezeCamera(true);
    EXPECT_TRUE(this->camera->IsFrozen());
    this->Step(2, 0.1);
    this->camera->FreezeCamera(false);
    // While the camera turns back it counts as both frozen and unfreezing. Code that waits for a
    // free camera has to wait for IsFrozen to become false.
    EXPECT_TRUE(this->camera->IsUnfreezing());
    this->Step(10, 0.1);
    EXPECT_TRUE(this->camera->IsFrozen()) << "ten frames are not enough";
    this->Step(1, 0.1);
    EXPECT_FALSE(this->camera->IsFrozen());
    EXPECT_FALSE(this->camera->IsUnfreezing());
}

TEST_F(CameraManagerTest, TheCameraStateIsKeptInTheCameraEntitysAttributes)
{
    this->WalkPath();
    this->Marker("table_view", "", -1, vector3(1.0f, 2.0f, 3.0f));
    this->Camera("table_view");
    this->camera->OnStart();
    this->camera->MoveToPath("walk", 3, 2, 1.5f, 2.5f, 0.5f, true, false, false, false);
    // Checked without running a frame: the attributes carry the new path as soon as the move is
    // asked for, although the blend has not begun to run. Axis 3 is stored as "Z" and direction 2
    // as "Backward".
    EXPECT_STREQ("walk", this->cameraEntity->GetString(Attr::CameraPath).Get());
    EXPECT_STREQ("Z", this->cameraEntity->GetString(Attr::PathAxis).Get());
    EXPECT_STREQ("Backward", this->cameraEntity->GetString(Attr::RotDirection).Get());
    EXPECT_FLOAT_EQ(0.5f, this->cameraEntity->GetFloat(Attr::CameraSpeed));
    EXPECT_TRUE(this->cameraEntity->GetBool(Attr::Blending));
    EXPECT_FLOAT_EQ(1.5f, this->cameraEntity->GetFloat(Attr::PathChangeTime));
    EXPECT_FLOAT_EQ(2.5f, this->cameraEntity->GetFloat(Attr::FocusBlendingTime));

    // a new manager over the same entities, as after loading, takes the state up
    this->camera = 0;
    this->camera = new cameratest::TestCameraManager;
    // The new manager has to know its camera entity before OnStart, since the path name, axis and
    // blending flag it starts with are read from there.
    this->camera->SetCameraEntity(this->cameraEntity);
    this->camera->OnStart();
    EXPECT_STREQ("walk", this->camera->GetCurrentPathName().Get());
    EXPECT_EQ(3, this->camera->GetPathAxis());
    EXPECT_TRUE(this->camera->IsBlending());
}

TEST_F(CameraManagerTest, AChangedCameraMarkerRebuildsThePathsAndKeepsTheCameraOnItsPath)
{
    this->WalkPath();
    // Made by hand instead of through Marker because it needs the marker property, which takes the
    // message below and gets the paths rebuilt.
    Ptr<Game::Entity> setup = this->Make("table_view", "CameraMarker",
                                         {Attr::Attribute(Attr::Path, zString("")), Attr::Attribute(Attr::Index, -1),
                                          Attr::Attribute(Attr::CameraOffset, vector3()),
                                          Attr::Attribute(Attr::FocusOffset, vector3()),
                                          Attr::Attribute(Attr::WavingFactor, 0.0f),
                                          Attr::Attribute(Attr::FieldOfView, 45.0f),
                                          Attr::Attribute(Attr::FocusEntity, zString("PC"))},
                                         {Properties::VekMarkerProperty::Create()});
    this->Camera("walk", "X");
    this->camera->OnStart();
    setup->SetMatrix44(Attr::Transform, At(7.0f, 3.0f, 1.0f));
    Ptr<Message::AttributesUpdated> changed = Message::AttributesUpdated::Create();
    // The transform is already changed; the message is what makes the manager read the markers
    // again.
    setup->HandleMessage(changed);
    const int table = this->camera->FindPath("table_view");
    ASSERT_GE(table, 0);
    ExpectNear(vector3(7.0f, 3.0f, 1.0f), this->camera->GetPaths()[table].startPosition, "rebuilt from the marker");
    EXPECT_EQ(2, this->camera->GetPaths().Size()) << "the old paths are dropped, not doubled";
    // Compared by name, since an index from before the rebuild need not mean the same path
    // afterwards.
    EXPECT_STREQ("walk", this->camera->GetCurrentPathName().Get());
    EXPECT_EQ(1, this->camera->GetPathAxis());
}

//------------------------------------------------------------------------------
//  Bad input
//------------------------------------------------------------------------------
TEST_F(CameraManagerTest, MarkersAtOneAxisCoordinateNeverGiveTheCameraANonFinitePosition)
{
    // The first two markers share x = 3, so the first segment has no length along the path's axis.
    // The third, at x = 8, adds an ordinary segment after it.
    this->Marker("a", "pillar", 0, vector3(3.0f, 0.0f, 0.0f), vector3(0.0f, 5.0f, 0.0f));
    this->Marker("b", "pillar", 1, vector3(3.0f, 4.0f, 2.0f), vector3(0.0f, 5.0f, 10.0f));
    this->Marker("c", "pillar", 2, vector3(8.0f, 4.0f, 2.0f), vector3(0.0f, 5.0f, 10.0f));
    this->Camera("pillar", "X");
    this->camera->OnStart();
    // In turn before the first marker, on the shared coordinate, inside the ordinary segment and
    // past the end.
    for (float x : {-1.0f, 3.0f, 5.0f, 9.0f})
    {
        SCOPED_TRACE(x);
        this->PutTobin(x, 0.0f, 0.0f);
        EXPECT_TRUE(IsFinite(this->camera->EvaluateCurrentPath()));
        this->Step(2, 0.05);
        EXPECT_TRUE(IsFinite(this->CameraPosition()));
    }
    // Between a and b, y rises by 4 and the camera offset's z by 10 over a step of 0 in x.
    // Dividing would give infinite slopes, and these would reach the camera's position.
    const Managers::CameraPathSegment& flat = this->camera->GetPaths()[0].segments[0];
    EXPECT_EQ(0.0f, flat.dydx) << "no slope over a zero step";
    EXPECT_TRUE(std::isfinite(flat.cameraOffsetSlope[0].z));
}

TEST_F(CameraManagerTest, ATransitionWhoseTimeDivisorIsZeroTakesTheWholeStep)
{
    this->TwoSetUps();
    // a camera speed and a blend time, but no path change time: f divides by 0
    this->camera->MoveToPath("table_view", 0, 0, 0.0f, 1.0f, 2.0f, true, false, false, false);
    // 3 s, time for the transition to end and for the camera to follow over the 10 units to the
    // second set-up.
    this->Step(30, 0.1);
    EXPECT_TRUE(IsFinite(this->CameraPosition()));
    EXPECT_NEAR(10.0f, this->CameraPosition().x, 0.1f);
    EXPECT_FALSE(this->camera->IsPathChangePending());
}

TEST_F(CameraManagerTest, AMarkersFocusNameThatNoOrSeveralEntitiesBearIsFatalAfterALineNamingTheMarker)
{
    this->Make("Twin", "Character", {});
    this->Make("Twin", "Character", {});
    this->Marker("ghost_view", "", -1, vector3(0.0f, 2.0f, 0.0f), vector3(), vector3(), 0.0f, 60.0f, "Ghost");
    this->Marker("twin_view", "", -1, vector3(0.0f, 2.0f, 0.0f), vector3(), vector3(), 0.0f, 60.0f, "Twin");
    // Without a starting path, OnStart does not have to resolve either marker's focus name, so the
    // failure belongs to the MoveToPath calls below.
    this->Camera(nullptr);
    this->camera->OnStart();
    // Both cases fail the same check for exactly one entity. The count in the line before it tells
    // a missing name (0) from a doubled one (2).
    EXPECT_ENGINE_DEATH(this->camera->MoveToPath("ghost_view", 0, 0, 0.0f, 0.0f, 0.0f, false, false, false, false),
                        "programmer says: .*camera marker 'ghost_view'.*'Ghost', which 0 live.*\n"
                        "expression: entities.Size\\(\\) == 1");
    EXPECT_ENGINE_DEATH(this->camera->MoveToPath("twin_view", 0, 0, 0.0f, 0.0f, 0.0f, false, false, false, false),
                        "programmer says: .*camera marker 'twin_view'.*'Twin', which 2 live.*\n"
                        "expression: entities.Size\\(\\) == 1");
}

//------------------------------------------------------------------------------
//  Screen fades
//------------------------------------------------------------------------------
class FadeTest : public CameraWorldTest
{
};

TEST_F(FadeTest, AFadeOutWithBlackScreenStaysBlackUntilAFadeInEndsItsDurationLater)
{
    this->camera->DoFadeOut(2.0, true);
    EXPECT_TRUE(this->camera->IsFading());
    EXPECT_FLOAT_EQ(0.5f, this->gui->GetTimeFactor()) << "GUI time runs at 1/d";
    EXPECT_TRUE(this->systemClock->GetSkipEffectsTime());
    EXPECT_EQ(1, this->EffectsNamed("fadeOut"));
    EXPECT_EQ("gui/fadeout", this->camera->made.back().resource);
    // 1.9 s, just short of the fade's 2 s; the next two steps make 2.1 s. Stepping past the end
    // keeps the test clear of rounding at exactly 2 s.
    this->Step(19, 0.1);
    EXPECT_FALSE(this->camera->IsBlackScreenShown());
    this->Step(2, 0.1);
    EXPECT_TRUE(this->camera->IsBlackScreenShown()) << "after 2 s";
    EXPECT_EQ("gui/black_screen", this->camera->made.back().resource);
    EXPECT_FLOAT_EQ(1.0f, this->gui->GetTimeFactor());
    EXPECT_FALSE(this->systemClock->GetSkipEffectsTime());
    this->Step(50, 0.1);
    EXPECT_TRUE(this->camera->IsFading()) << "black until a fade-in";

    // Accepted although IsFading is still true, because the black screen is up. During a running
    // fade-out the same call is refused.
    this->camera->DoFadeIn(1.0);
    EXPECT_FALSE(this->camera->IsBlackScreenShown());
    EXPECT_EQ(0, this->EffectsNamed("")) << "the black screen is gone";
    EXPECT_EQ(1, this->EffectsNamed("fadeIn"));
    this->Step(9, 0.1);
    EXPECT_TRUE(this->camera->IsFading());
    this->Step(2, 0.1);
    EXPECT_FALSE(this->camera->IsFading()) << "1 s later";
    EXPECT_FLOAT_EQ(1.0f, this->gui->GetTimeFactor());
    EXPECT_EQ(1, this->ConsoleCount("DoFadeOut!!!!!"));
    EXPECT_EQ(1, this->ConsoleCount("DoFadeIn!!!"));
}

TEST_F(FadeTest, AFadeOutDuringAFadeIsIgnoredWithoutALineAndAFadeInRefused)
{
    this->camera->DoFadeOut(1.0, false);
    // Had this call been taken, the time factor would be 1/3 and a black screen would follow. The
    // factor of 1 and the end without black show that nothing of it was kept.
    this->camera->DoFadeOut(3.0, true);
    EXPECT_EQ(1, this->ConsoleCount("DoFadeOut!!!!!"));
    EXPECT_FLOAT_EQ(1.0f, this->gui->GetTimeFactor());
    this->camera->DoFadeIn(1.0);
    EXPECT_TRUE(this->camera->IsFadeInRefused());
    EXPECT_EQ(0, this->ConsoleCount("DoFadeIn!!!"));
    this->Step(11, 0.1);
    EXPECT_FALSE(this->camera->IsFading()) << "no black screen was asked for";
}

TEST_F(FadeTest, ARefusedFadeInLeavesABlackScreenForTwentyOneFramesOnly)
{
    Ptr<VFX::Effect> black = VFX::Effect::Create();
    black->SetName("blackscreen");
    // Long enough that the effect cannot run out by itself during the 21 steps of 0.01 s, so its
    // disappearance must be the manager's doing.
    black->SetDuration(100.0);
    this->effects->AttachEffect(black);
    // No fade-out came before this, so the manager has no black screen of its own to fade from.
    this->camera->DoFadeIn(0.0);
    EXPECT_TRUE(this->camera->IsFadeInRefused());
    EXPECT_FALSE(this->camera->IsFading());
    this->Step(20, 0.01);
    EXPECT_EQ(1, this->EffectsNamed("blackscreen"));
    EXPECT_FALSE(this->camera->IsFading());
    this->Step(1, 0.01);
    EXPECT_EQ(0, this->EffectsNamed("blackscreen")) << "the watchdog fades it out of view";
    EXPECT_TRUE(this->camera->IsFading());
    // The watchdog's fade-in lasts 2 s, not the 0 that was asked for, and the refusal is cleared
    // so that it does not fire again.
    EXPECT_DOUBLE_EQ(2.0, this->camera->made.back().duration);
    EXPECT_FALSE(this->camera->IsFadeInRefused());
}

TEST_F(FadeTest, AFadeOutOfNoTimeIsAFadeOfOneFrameAndKeepsTheGuiClockFinite)
{
    // A time factor of 1/d would be infinite for d = 0, so it stays at 1 while the fade still
    // counts as running until the next frame.
    this->camera->DoFadeOut(0.0, true);
    EXPECT_TRUE(std::isfinite(this->gui->GetTimeFactor()));
    EXPECT_FLOAT_EQ(1.0f, this->gui->GetTimeFactor());
    EXPECT_TRUE(this->camera->IsFading());
    this->Step(1, 0.02);
    EXPECT_TRUE(this->camera->IsBlackScreenShown()) << "ended the next frame";
    this->Step(2, 0.02);
    EXPECT_EQ(0, this->EffectsNamed("fadeOut")) << "its effect does not linger";
}
}
