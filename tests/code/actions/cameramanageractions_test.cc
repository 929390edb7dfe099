// The actions that drive the camera manager and its fades, and the activity-bubble condition,
// on the camera manager's test world.
#include <gtest/gtest.h>

#include "actions/camera/dofadein.h"
#include "actions/camera/dofadeout.h"
#include "actions/camera/dolocationblending.h"
#include "actions/camera/finishcloseup.h"
#include "actions/camera/freezecamera.h"
#include "actions/camera/setcamactive.h"
#include "actions/camera/setcameraposition.h"
#include "cameraworld.h"
#include "conditions/camera/insideactivitybubble.h"
#include "managers/location/veklocationsetupmanager.h"
#include "story/actionreader.h"
#include "story/condition.h"

namespace
{
// The camera starts on the static view door_view, so a switch to the two-marker path walk is a
// real change.
class CameraManagerActionTest : public cameratest::CameraWorldTest
{
protected:
    void SetUp() override
    {
        cameratest::CameraWorldTest::SetUp();
        // An index of -1 makes a static set-up found by its own name, hence the empty path. walk_a
        // and walk_b share a path name and carry the indices 0 and 1.
        this->Marker("door_view", "", -1, vector3(0.0f, 2.0f, 0.0f));
        this->Marker("walk_a", "walk", 0, vector3(0.0f, 0.0f, 0.0f), vector3(0.0f, 5.0f, 0.0f));
        this->Marker("walk_b", "walk", 1, vector3(10.0f, 0.0f, 0.0f), vector3(0.0f, 5.0f, 10.0f));
        this->Camera("door_view");
        this->camera->OnStart();
    }
    // The cast itself checks nothing, so IsA first reports a command that made another type. The
    // returned Ptr keeps the action alive after the local one is gone.
    template<class T> Ptr<T> MakeAs(const char* cmd)
    {
        Ptr<Actions::Action> action = MakeAction(cmd);
        EXPECT_TRUE(action->IsA(T::RTTI)) << cmd;
        return static_cast<T*>(action.get());
    }
    static Ptr<Conditions::InsideActivityBubble> Bubble(const char* cmd)
    {
        Ptr<Conditions::Condition> c = Conditions::Condition::CreateConditionFromString(cmd);
        EXPECT_TRUE(c.isvalid()) << cmd;
        return static_cast<Conditions::InsideActivityBubble*>(c.get());
    }
};

TEST_F(CameraManagerActionTest, SetCamActiveTakesTheFocusBlendTimeWhenTimeIsNotPositive)
{
    // A positive time wins (3 over 2). Otherwise a positive focusblendtime is taken, as with
    // time=0 or no time at all. If neither is positive the result is 0, so -1 and -2 do not give a
    // negative time.
    const struct
    {
        const char* cmd;
        float time;
    } cases[] = {
        {"SetCamActive path=walk time=0 focusblendtime=2", 2.0f},
        {"SetCamActive path=walk focusblendtime=2", 2.0f},
        {"SetCamActive path=walk time=3 focusblendtime=2", 3.0f},
        {"SetCamActive path=walk time=-1 focusblendtime=-2", 0.0f},
        {"SetCamActive path=walk", 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cmd);
        EXPECT_FLOAT_EQ(c.time, this->MakeAs<Actions::SetCamActive>(c.cmd)->GetTime());
    }
    // the time becomes the blending time of a blended switch
    this->MakeAs<Actions::SetCamActive>("SetCamActive path=walk blend=true time=0 focusblendtime=2 axis=X")
        ->Execute();
    EXPECT_FLOAT_EQ(2.0f, this->cameraEntity->GetFloat(Attr::FocusBlendingTime));
}

// the camera world with two location set-ups: the walk's (the default) and the door view's
class CameraSetupActionTest : public CameraManagerActionTest
{
protected:
    void AddTables(std::vector<std::string>& statements) override
    {
        CameraManagerActionTest::AddTables(statements);
        statements.push_back("CREATE TABLE '_Template_LocationSetup' ( \"Id\" TEXT,\"CameraPath\" TEXT,"
                             "\"Chapter\" INTEGER,\"HideNPCs\" TEXT,\"UsingBlobShadows\" INTEGER,"
                             "\"IsDefaultSetting\" INTEGER)");
        // Row order matters: the test below compares GetCurrentSetup with 0 for this row and 1 for
        // the next. The final 1 marks this row as the default.
        statements.push_back("INSERT INTO _Template_LocationSetup VALUES ('along_the_walk', 'walk', 0, 'none', 0, 1)");
        statements.push_back("INSERT INTO _Template_LocationSetup VALUES ('at_the_door', 'door_view', 0, 'all', 0, 0)");
    }
};

TEST_F(CameraSetupActionTest, SwitchingToAPathBringsTheSetupOfItsNameOnStage)
{
    Ptr<VekLocationSetupManager> setups = VekLocationSetupManager::Create();
    setups->OnActivate();
    this->MakeAs<Actions::SetCamActive>("SetCamActive path=door_view")->Execute();
    // The set-up is found by its CameraPath, door_view, not by its Id, at_the_door. Row 0 is the
    // default, so 1 can only come from the switch.
    EXPECT_EQ(1, setups->GetCurrentSetup());
    this->MakeAs<Actions::SetCamActive>("SetCamActive path=walk")->Execute();
    EXPECT_EQ(0, setups->GetCurrentSetup());
    setups->OnDeactivate();
}

TEST_F(CameraManagerActionTest, SetCamActiveWithoutDirAndAxisMovesWithoutAxisFollowing)
{
    this->MakeAs<Actions::SetCamActive>("SetCamActive path=walk")->Execute();
    EXPECT_STREQ("walk", this->camera->GetCurrentPathName().Get());
    // Without an axis argument the camera entity gets NONE, which the manager reports as 0;
    // without dir the direction is Fast. Below, axis Y is reported as 2.
    EXPECT_EQ(0, this->camera->GetPathAxis());
    EXPECT_STREQ("NONE", this->cameraEntity->GetString(Attr::PathAxis).Get());
    EXPECT_STREQ("Fast", this->cameraEntity->GetString(Attr::RotDirection).Get());

    this->MakeAs<Actions::SetCamActive>("SetCamActive path=door_view dir=Backward axis=Y")->Execute();
    EXPECT_EQ(2, this->camera->GetPathAxis());
    EXPECT_STREQ("Backward", this->cameraEntity->GetString(Attr::RotDirection).Get());
}

TEST_F(CameraManagerActionTest, SetCamActiveKeepsBothFlagsWhenSavedAndRead)
{
    Ptr<Actions::Action> action =
        MakeAction("SetCamActive path=walk blend=yes speed=1.5 useSplineCam=true useFocusBlending=true dir=Forward");
    Story::ActionReader writer;
    action->Write(writer);
    // Arguments left out of the command are saved too, with their defaults, such as the two
    // 0.000000 and NONE. The last two tokens are the flags read back below.
    EXPECT_STREQ("Actions::SetCamActive;none*;0.000000;walk*;true;false;0.000000;0.000000;1.500000;"
                 "Forward*;NONE*;true;true;",
                 writer.GetText().Get());
    Ptr<Actions::Action> back = RoundTrip(action);
    ASSERT_TRUE(back.isvalid());
    Actions::SetCamActive* read = static_cast<Actions::SetCamActive*>(back.get());
    EXPECT_TRUE(read->GetUseSplineCam());
    EXPECT_TRUE(read->GetUseFocusBlending());
    EXPECT_STREQ("walk", read->GetPath().Get());
}

TEST_F(CameraManagerActionTest, TheSmallCameraActionsReachTheManagerAndAreSaved)
{
    Ptr<Actions::Action> position = MakeAction("SetCameraPosition marker=walk");
    position->Execute();
    // No marker entity is called walk, so the name is taken as a path. door_view lies at y 2, so a
    // y of 0 cannot be the starting view.
    EXPECT_FLOAT_EQ(0.0f, this->CameraPosition().x);
    EXPECT_FLOAT_EQ(0.0f, this->CameraPosition().y);
    EXPECT_STREQ("walk", static_cast<Actions::SetCameraPosition*>(RoundTrip(position).get())->GetMarkerName().Get());

    Ptr<Actions::Action> freeze = MakeAction("FreezeCamera");
    freeze->Execute();
    EXPECT_TRUE(this->camera->IsFrozen()) << "status defaults to true";
    Ptr<Actions::Action> release = MakeAction("FreezeCamera status=false");
    EXPECT_FALSE(static_cast<Actions::FreezeCamera*>(RoundTrip(release).get())->GetStatus());
    release->Execute();
    // Releasing does not end the freeze at once: the camera first goes through an unfreezing
    // phase. This needs the freeze executed above.
    EXPECT_TRUE(this->camera->IsUnfreezing());

    Ptr<Actions::Action> closeUp = MakeAction("FinishCloseUp closeUpEntity=Nobody");
    closeUp->Execute();
    EXPECT_FALSE(closeUp->HasEntity()) << "no such entity: nothing happens";
    Ptr<Game::Entity> chest = this->Named("Chest");
    Ptr<Actions::Action> chestCloseUp = MakeAction("FinishCloseUp closeUpEntity=Chest");
    chestCloseUp->Execute();
    EXPECT_EQ(chest.get(), chestCloseUp->GetEntity());
    EXPECT_STREQ("Chest",
                 static_cast<Actions::FinishCloseUp*>(RoundTrip(chestCloseUp).get())->GetCloseUpEntityName().Get());
}

TEST_F(CameraManagerActionTest, TheBubbleWithNotWidensItsRadiusAndIsSavedWithIt)
{
    Ptr<Game::Entity> bell = this->Named("Bell");
    bell->SetMatrix44(Attr::Transform, At(0.0f, 0.0f, 0.0f));
    // Bell sits at the origin, so each coordinate below is a distance. With not, a radius of 10 is
    // tested as 12, and both Tobin and the camera must be outside it.
    Ptr<Conditions::InsideActivityBubble> outside = Bubble("InsideActivityBubble not=true bubbleRadius=10");
    outside->SetEntity(bell);
    // Tobin stays outside 12 for these checks, so the camera alone decides: 11 lies beyond the
    // stored 10 but within 12.
    this->PutTobin(13.0f, 0.0f, 0.0f);
    this->cameraEntity->SetMatrix44(Attr::Transform, At(0.0f, 0.0f, 11.0f));
    EXPECT_FALSE(outside->Evaluate()) << "the camera at 11 is inside 12";
    this->cameraEntity->SetMatrix44(Attr::Transform, At(0.0f, 0.0f, 13.0f));
    EXPECT_TRUE(outside->Evaluate()) << "both at 13";
    // Widening that added up from call to call would soon take 13 in and turn this false.
    EXPECT_TRUE(outside->Evaluate()) << "the same again";
    EXPECT_FLOAT_EQ(10.0f, outside->GetBubbleRadius()) << "the stored radius is not changed";

    Ptr<Conditions::InsideActivityBubble> inside = Bubble("InsideActivityBubble");
    inside->SetEntity(bell);
    // With both at 13 the condition fails; with Tobin at 9 and the camera still at 13 it holds.
    // One of the two is enough, and the default radius lies between those distances.
    EXPECT_FALSE(inside->Evaluate());
    this->PutTobin(9.0f, 0.0f, 0.0f);
    EXPECT_TRUE(inside->Evaluate()) << "the player character counts too";

    Story::ActionReader writer;
    outside->Write(writer);
    Story::ActionReader reader;
    reader.SetText(writer.GetText());
    Ptr<Conditions::Condition> back = reader.ReadCondition();
    ASSERT_TRUE(back.isvalid()) << reader.GetFailure().Get();
    EXPECT_TRUE(static_cast<Conditions::InsideActivityBubble*>(back.get())->GetNot()) << "not is saved";
    EXPECT_FLOAT_EQ(10.0f, static_cast<Conditions::InsideActivityBubble*>(back.get())->GetBubbleRadius());
}

TEST_F(CameraManagerActionTest, FadeActionsLeaveABlackScreenThatAFadeInRemoves)
{
    Ptr<Actions::Action> out = MakeAction("DoFadeOut fadeOutTime=2");
    EXPECT_FLOAT_EQ(2.0f, static_cast<Actions::DoFadeOut*>(RoundTrip(out).get())->GetFadeOutTime());
    out->Execute();
    // Twenty-one steps of 0.1 s make 2.1 s, one step more than the fade's 2 s, so rounding in the
    // sum cannot leave it unfinished. The fade-in below gets eleven steps for 1 s likewise.
    this->Step(21, 0.1);
    EXPECT_TRUE(this->camera->IsBlackScreenShown());
    Ptr<Actions::Action> in = MakeAction("DoFadeIn fadeInTime=1");
    EXPECT_FLOAT_EQ(1.0f, static_cast<Actions::DoFadeIn*>(RoundTrip(in).get())->GetFadeInTime());
    in->Execute();
    // The black screen goes when the fade-in starts, before any step; only the fade itself needs
    // the following frames.
    EXPECT_FALSE(this->camera->IsBlackScreenShown());
    this->Step(11, 0.1);
    EXPECT_FALSE(this->camera->IsFading());

    // without a time: a fade of one frame, the GUI clock kept finite
    MakeAction("DoFadeOut")->Execute();
    EXPECT_FLOAT_EQ(1.0f, this->gui->GetTimeFactor());
    this->Step(1, 0.1);
    EXPECT_TRUE(this->camera->IsBlackScreenShown());
    MakeAction("DoFadeIn")->Execute();
    EXPECT_TRUE(this->camera->IsFadeInRefused()) << "a fade-in of no time is refused";
}

TEST_F(CameraManagerActionTest, LocationBlendingEndsTheFrameAfterItsFadeAlsoBehindARunningOne)
{
    const struct
    {
        const char* cmd;
        bool fadeRunning;  // a fade-out of 2 s runs when the action starts
        int frames;        // steps of 0.1 s until it reports finished
    } cases[] = {
        // start, fade, 1.5 s of fade-out
        {"DoLocationBlending fadeOut=true", false, 2 + 15},
        // start, fade, 1 s of fade-in (ten steps of 0.1 add up to just below 1: one more)
        {"DoLocationBlending fadeOut=false", false, 2 + 11},
        // its own fade is refused: it ends with the running one, 2 s after it began
        {"DoLocationBlending fadeOut=false", true, 20},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.cmd) + (c.fadeRunning ? " behind a fade" : ""));
        // Three seconds outlast the 2 s fade, the longest used here, so each case starts with
        // nothing left over from the one before.
        this->Step(30, 0.1);
        ASSERT_FALSE(this->camera->IsFading());
        // Switched off for each case, since a fade-in case leaves them on; the check after the
        // frame loop can then tell whether this action enabled them.
        this->camera->SetTransitionsEnabled(false);
        if (c.fadeRunning)
        {
            this->camera->DoFadeOut(2.0, false);
        }
        Ptr<Actions::Action> action = MakeAction(c.cmd);
        EXPECT_TRUE(static_cast<Actions::DoLocationBlending*>(RoundTrip(action).get())->GetFadeOut() ==
                    static_cast<Actions::DoLocationBlending*>(action.get())->GetFadeOut());
        action->SetEntity(this->tobin);
        int frames = 0;
        bool running = true;
        // The cap of 100 lies far above the largest expected count, 20, so an action that never
        // finishes fails the comparison instead of hanging the test.
        while (running && (frames < 100))
        {
            this->Step(1, 0.1);
            running = action->Trigger();
            frames++;
        }
        EXPECT_EQ(c.frames, frames);
        EXPECT_FALSE(this->camera->IsFading());
        const bool fadeIn = !static_cast<Actions::DoLocationBlending*>(action.get())->GetFadeOut();
        // Holds for the third case too: its own fade-in is refused, yet the transitions are
        // enabled when it ends.
        EXPECT_EQ(fadeIn, this->camera->GetTransitionsEnabled()) << "a fade-in lets the transitions run again";
        // Unlike DoFadeOut, this action leaves no black screen behind, even with fadeOut=true.
        EXPECT_FALSE(this->camera->IsBlackScreenShown());
    }
}
}
