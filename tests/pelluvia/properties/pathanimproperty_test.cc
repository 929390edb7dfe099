// The path animation property's clock: a path that does not loop stops itself, a relative path
// starts where the entity stood, and the controls before anything is loaded. (A path row of the
// environment-entity manager, with its graphics following, is in that manager's tests.)
#include "properties/pathanimproperty.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "message/animplay.h"
#include "message/animrewind.h"
#include "message/animstop.h"
#include "message/animupdate.h"
#include "propertyworld.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using enventitytest::Row;
using gfxutiltest::ExpectNear;
using Properties::PathAnimProperty;

class PathAnimPropertyTest : public propertytest::PropertyWorldTest
{
protected:
    void SetUp() override
    {
        propertytest::PropertyWorldTest::SetUp();
        // along x, a key a second: 3 s long
        this->WritePath("walk", {vector3(0.0f, 0.0f, 0.0f), vector3(1.0f, 0.0f, 0.0f), vector3(2.0f, 0.0f, 0.0f)},
                        false);
        this->gameTime->UpdateTime(0.0);
    }
    // Unchecked like any static_cast: the entity must carry a PathAnimProperty.
    static PathAnimProperty* PathOf(Game::Entity* entity)
    {
        return static_cast<PathAnimProperty*>(entity->FindProperty(PathAnimProperty::RTTI));
    }
};

TEST_F(PathAnimPropertyTest, APathThatDoesNotLoopStopsOneFramePastItsEndAndSendsNothingThen)
{
    Game::Entity* entity = this->Make({"walker", "", "anims:walk.zanim2", Place(vector3(0.0f, 0.0f, 0.0f))},
                                      {"TransformableProperty", "PathAnimProperty"});
    // the loop setting is taken when a path loads: loaded again, it clamps at its end
    entity->SetBool(Attr::AnimLoop, false);
    Ptr<Message::AnimUpdate> reload = Message::AnimUpdate::Create();
    reload->SetAnimation("anims:walk.zanim2");
    entity->HandleMessage(reload);
    // The duration counts keys, not the gaps between them: three keys a second apart last 3 s,
    // although the last one is reached at 2 s.
    EXPECT_EQ(3.0, PathOf(entity)->GetDuration());
    // Attached after the reload, so it counts the notices of the frames below and none from
    // loading.
    propertytest::NoticeCounter* counter = this->CountNotices(entity);
    this->NextGameFrame(2.5);   // samples 0, the clock goes to 2.5
    this->NextGameFrame(1.0);   // samples 2.5, the clock goes to 3.5
    EXPECT_EQ(2, counter->notices);
    // A frame samples first and advances the clock afterwards. The clock is now at 3.5, beyond the
    // 3 s, but that is noticed only when the next frame begins, so the path still counts as
    // playing.
    EXPECT_TRUE(entity->GetBool(Attr::AnimPlaying));
    ExpectNear(Place(vector3(2.0f, 0.0f, 0.0f)), entity->GetMatrix44(Attr::Transform), "clamped at the end");
    this->NextGameFrame(1.0);   // past the end: stops, no notice
    EXPECT_EQ(2, counter->notices);
    EXPECT_FALSE(entity->GetBool(Attr::AnimPlaying));
    // A stopped path sends no notice and does not write the transform either.
    this->NextGameFrame(1.0);
    EXPECT_EQ(2, counter->notices);
    ExpectNear(Place(vector3(2.0f, 0.0f, 0.0f)), entity->GetMatrix44(Attr::Transform), "stays at the last place");
}

TEST_F(PathAnimPropertyTest, ARelativePathStartsWhereTheEntityStoodAtActivation)
{
    const matrix44 stood = Place(vector3(5.0f, 0.0f, 5.0f), 90.0f);
    Game::Entity* entity = this->Make({"walker", "", "anims:walk.zanim2", stood},
                                      {"TransformableProperty", "PathAnimProperty"});
    // Unlike the loop setting, this one takes effect without loading the path again. The place it
    // refers to was kept at activation, so setting the flag afterwards is enough.
    entity->SetBool(Attr::AnimRelative, true);
    this->NextGameFrame(1.0);   // samples 0
    ExpectNear(stood, entity->GetMatrix44(Attr::Transform), "at the start");
    this->NextGameFrame(1.0);   // samples 1: one unit along the entity's own x, turned to -z
    // The path's matrix stands on the left, so its offset is applied in the entity's own frame:
    // (1, 0, 0) turned by 90 degrees is (0, 0, -1), which puts the entity at (5, 0, 4).
    ExpectNear(Place(vector3(1.0f, 0.0f, 0.0f)) * stood, entity->GetMatrix44(Attr::Transform), "one key on");
}

TEST_F(PathAnimPropertyTest, WithoutAPathTheControlsDoNothingAndTheClockStaysPut)
{
    Game::Entity* entity = this->Make({"statue", "", "", Place(vector3(1.0f, 0.0f, 1.0f))},
                                      {"TransformableProperty", "PathAnimProperty"});
    PathAnimProperty* path = PathOf(entity);
    EXPECT_FALSE(path->IsLoaded());
    const Ptr<Message::AnimPlay> play = Message::AnimPlay::Create();
    entity->HandleMessage(play);
    // Playing is refused when nothing is loaded; otherwise the attribute would claim an animation
    // that no frame can sample.
    EXPECT_FALSE(entity->GetBool(Attr::AnimPlaying));
    this->NextGameFrame(1.0);
    // The frame was 1 s long, so a clock that ran without a path would read 1.0 here.
    EXPECT_EQ(0.0, path->GetTime());
    ExpectNear(Place(vector3(1.0f, 0.0f, 1.0f)), entity->GetMatrix44(Attr::Transform), "unmoved");
}

TEST_F(PathAnimPropertyTest, DestroyingItWithAPathLoadedIsAnAssertion)
{
    Ptr<Game::Entity> entity = this->Make({"walker", "", "anims:walk.zanim2", Place(vector3(0.0f, 0.0f, 0.0f))},
                                          {"PathAnimProperty"});
    Ptr<PathAnimProperty> path = PathOf(entity);
    // The destructor is called directly to reach it with the path still loaded. The death check
    // runs this in a process of its own, so the property here stays intact for the normal
    // teardown.
    EXPECT_ENGINE_DEATH(path->~PathAnimProperty(),
                        testenv::AssertionRegex("!this->IsLoaded()", "properties/pathanimproperty.cc"));
}
}

namespace
{
class PathAnimClockTest : public PathAnimPropertyTest
{
protected:
    void SetUp() override
    {
        // The base comes first because writing a path needs the world it sets up. The "walk" path
        // is there for these tests too.
        PathAnimPropertyTest::SetUp();
        // along x, two units a second, repeating: 4 s long
        this->WritePath("round",
                        {vector3(0.0f, 0.0f, 0.0f), vector3(2.0f, 0.0f, 0.0f), vector3(4.0f, 0.0f, 0.0f),
                         vector3(6.0f, 0.0f, 0.0f)},
                        true);
    }
};

TEST_F(PathAnimClockTest, ALoopingPathPastItsEndSamplesTheRemainder)
{
    Game::Entity* entity = this->Make({"walker", "", "anims:round.zanim2", Place(vector3(0.0f, 0.0f, 0.0f))},
                                      {"TransformableProperty", "PathAnimProperty"});
    PathAnimProperty* path = PathOf(entity);
    // Four keys a second apart, so 4 s, by the same count as for "walk".
    EXPECT_EQ(4.0, path->GetDuration());
    this->NextGameFrame(4.5);   // samples 0, the clock goes to 4.5
    // The clock may stand beyond the duration between frames; it is brought back into range only
    // when the next frame samples.
    EXPECT_DOUBLE_EQ(4.5, path->GetTime());
    this->NextGameFrame(0.25);   // 4.5 wraps to 0.5: half way to the second key
    ExpectNear(Place(vector3(1.0f, 0.0f, 0.0f)), entity->GetMatrix44(Attr::Transform), "sampled at 0.5 s");
    // The wrapped time is what the clock goes on from: 0.5 + 0.25 = 0.75, not 4.75.
    EXPECT_DOUBLE_EQ(0.75, path->GetTime());
    EXPECT_TRUE(entity->GetBool(Attr::AnimPlaying));
}

TEST_F(PathAnimClockTest, RewindPutsAStoppedPathAtItsStartAtOnceAndAdvancesOneFrame)
{
    Game::Entity* entity = this->Make({"walker", "", "anims:round.zanim2", Place(vector3(0.0f, 0.0f, 0.0f))},
                                      {"TransformableProperty", "PathAnimProperty"});
    PathAnimProperty* path = PathOf(entity);
    this->NextGameFrame(1.0);   // samples 0
    this->NextGameFrame(1.0);   // samples 1
    ExpectNear(Place(vector3(2.0f, 0.0f, 0.0f)), entity->GetMatrix44(Attr::Transform), "one key on");
    Ptr<Message::AnimStop> animStop = Message::AnimStop::Create();
    // Two frames have put the clock at 2.0. Stopping ends playback but leaves the transform where
    // the last sample put it.
    entity->HandleMessage(animStop);
    EXPECT_FALSE(entity->GetBool(Attr::AnimPlaying));
    Ptr<Message::AnimRewind> animRewind = Message::AnimRewind::Create();
    // The rewind does the work of a frame on its own: it goes back to 0, samples there and then
    // adds the last frame's 1.0 s. It does not start playback.
    entity->HandleMessage(animRewind);
    ExpectNear(Place(vector3(0.0f, 0.0f, 0.0f)), entity->GetMatrix44(Attr::Transform), "back at the start");
    // the last frame's time
    EXPECT_DOUBLE_EQ(1.0, path->GetTime());
    this->NextGameFrame(1.0);   // stopped: the clock stays
    EXPECT_DOUBLE_EQ(1.0, path->GetTime());
    ExpectNear(Place(vector3(0.0f, 0.0f, 0.0f)), entity->GetMatrix44(Attr::Transform), "still at the start");
    Ptr<Message::AnimPlay> animPlay = Message::AnimPlay::Create();
    entity->HandleMessage(animPlay);
    // The clock waited at 1.0, so playback goes on from the second key at x = 2 and does not show
    // the start a second time.
    this->NextGameFrame(1.0);   // samples 1 again
    ExpectNear(Place(vector3(2.0f, 0.0f, 0.0f)), entity->GetMatrix44(Attr::Transform), "playing again");
}

TEST_F(PathAnimClockTest, AMissingPathLeavesItIdleAndTheEntityWhereItStood)
{
    Game::Entity* entity = this->Make({"walker", "", "anims:nowhere.zanim2", Place(vector3(3.0f, 0.0f, 0.0f))},
                                      {"TransformableProperty", "PathAnimProperty"});
    // A file that cannot be found is not fatal: the entity activates as usual, and the property
    // behaves as if it had no path.
    EXPECT_FALSE(PathOf(entity)->IsLoaded());
    EXPECT_FALSE(entity->GetBool(Attr::AnimPlaying));
    this->NextGameFrame(1.0);
    ExpectNear(Place(vector3(3.0f, 0.0f, 0.0f)), entity->GetMatrix44(Attr::Transform), "unmoved");
}
}

namespace
{
TEST_F(PathAnimClockTest, TheGateCutScenesCameraComesDownThePathAndStopsBeforeTheGate)
{
    // The exported camera path is copied to where "anims:" looks in this test. Overwriting keeps a
    // copy left by an earlier run from making this throw.
    std::filesystem::copy_file(BRINHOLT_DATA_DIR "/export/anims/gatecamera.zax2", this->animsDir + "/gatecamera.zax2",
                               std::filesystem::copy_options::overwrite_existing);
    Game::Entity* camera = this->Make({"gatecamera", "", "anims:gatecamera.zax2", Place(vector3(0.0f, 0.0f, 0.0f))},
                                      {"TransformableProperty", "PathAnimProperty"});
    ASSERT_TRUE(PathOf(camera)->IsLoaded());
    EXPECT_EQ(12.0, PathOf(camera)->GetDuration());
    // No frame has run yet and the entity was made at the origin, so it is loading the path that
    // puts the camera at its first key.
    EXPECT_LT((vector3(1.5f, 2.4f, -3.0f) - camera->GetMatrix44(Attr::Transform).translation()).len(), 1e-4f);
    // looking along +z (a camera looks down its -z): at the gate
    EXPECT_GT(camera->GetMatrix44(Attr::Transform).z_axis().z, -1.001f);
    // The z axis has length 1, so the lower limit of -1.001 only leaves room for rounding, while
    // -0.95 allows about 18 degrees away from straight ahead.
    EXPECT_LT(camera->GetMatrix44(Attr::Transform).z_axis().z, -0.95f);
    // a cut-scene plays its camera once: loaded again as not looping, it clamps at its end
    camera->SetBool(Attr::AnimLoop, false);
    Ptr<Message::AnimUpdate> reload = Message::AnimUpdate::Create();
    reload->SetAnimation("anims:gatecamera.zax2");
    camera->HandleMessage(reload);
    // Twelve frames of 1 s bring the clock to 12.0, and the stop comes only in a frame that starts
    // past the end. Fourteen frames leave room for that.
    for (int i = 0; i < 14; i++)
    {
        this->NextGameFrame(1.0);
    }
    EXPECT_FALSE(camera->GetBool(Attr::AnimPlaying));
    EXPECT_LT((vector3(0.7f, 1.9f, -2.0f) - camera->GetMatrix44(Attr::Transform).translation()).len(), 1e-4f)
        << "some steps before the gate";
}
}
