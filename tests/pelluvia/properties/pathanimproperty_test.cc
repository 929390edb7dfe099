// The path animation property's clock: a path that does not loop stops itself, a relative path
// starts where the entity stood, and the controls before anything is loaded. (A path row of the
// environment-entity manager, with its graphics following, is in that manager's tests.)
#include "properties/pathanimproperty.h"

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "message/animplay.h"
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
    EXPECT_EQ(3.0, PathOf(entity)->GetDuration());
    propertytest::NoticeCounter* counter = this->CountNotices(entity);
    this->NextGameFrame(2.5);   // samples 0, the clock goes to 2.5
    this->NextGameFrame(1.0);   // samples 2.5, the clock goes to 3.5
    EXPECT_EQ(2, counter->notices);
    EXPECT_TRUE(entity->GetBool(Attr::AnimPlaying));
    ExpectNear(Place(vector3(2.0f, 0.0f, 0.0f)), entity->GetMatrix44(Attr::Transform), "clamped at the end");
    this->NextGameFrame(1.0);   // past the end: stops, no notice
    EXPECT_EQ(2, counter->notices);
    EXPECT_FALSE(entity->GetBool(Attr::AnimPlaying));
    this->NextGameFrame(1.0);
    EXPECT_EQ(2, counter->notices);
    ExpectNear(Place(vector3(2.0f, 0.0f, 0.0f)), entity->GetMatrix44(Attr::Transform), "stays at the last place");
}

TEST_F(PathAnimPropertyTest, ARelativePathStartsWhereTheEntityStoodAtActivation)
{
    const matrix44 stood = Place(vector3(5.0f, 0.0f, 5.0f), 90.0f);
    Game::Entity* entity = this->Make({"walker", "", "anims:walk.zanim2", stood},
                                      {"TransformableProperty", "PathAnimProperty"});
    entity->SetBool(Attr::AnimRelative, true);
    this->NextGameFrame(1.0);   // samples 0
    ExpectNear(stood, entity->GetMatrix44(Attr::Transform), "at the start");
    this->NextGameFrame(1.0);   // samples 1: one unit along the entity's own x, turned to -z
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
    EXPECT_FALSE(entity->GetBool(Attr::AnimPlaying));
    this->NextGameFrame(1.0);
    EXPECT_EQ(0.0, path->GetTime());
    ExpectNear(Place(vector3(1.0f, 0.0f, 1.0f)), entity->GetMatrix44(Attr::Transform), "unmoved");
}

TEST_F(PathAnimPropertyTest, DestroyingItWithAPathLoadedIsAnAssertion)
{
    Ptr<Game::Entity> entity = this->Make({"walker", "", "anims:walk.zanim2", Place(vector3(0.0f, 0.0f, 0.0f))},
                                          {"PathAnimProperty"});
    Ptr<PathAnimProperty> path = PathOf(entity);
    EXPECT_ENGINE_DEATH(path->~PathAnimProperty(),
                        testenv::AssertionRegex("!this->IsLoaded()", "properties/pathanimproperty.cc"));
}
}
