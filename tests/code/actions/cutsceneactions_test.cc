// The cut-scene actions on the entity tests' small world with the game's cut-scene manager: how
// a cut-scene starts with and without a camera, pausing, and the tokens they are saved with.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actions/cutscene/addtocutscene.h"
#include "actions/cutscene/pausecutscene.h"
#include "actions/cutscene/setcutscenecamera.h"
#include "actions/cutscene/startcutscene.h"
#include "cameraworld.h"
#include "cutsceneworld.h"
#include "gameworld.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/focusmanager.h"
#include "message/cutscenecontrol.h"
#include "properties/camera/vekcutscenecameraproperty.h"
#include "properties/cutscenecameraproperty.h"
#include "properties/inputproperty.h"
#include "story/actionreader.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace cutscenetest
{
// keeps the cut-scene commands its entity is sent
class ShotProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(ShotProperty);

public:
    void SetupAcceptedMessages() override
    {
        // The base is called as well and may register messages of its own, which is why
        // HandleMessage checks the id before it casts.
        this->RegisterMessage(Message::CutsceneControl::Id);
        Game::Property::SetupAcceptedMessages();
    }
    void HandleMessage(Message::Msg* msg) override
    {
        if (msg->CheckId(Message::CutsceneControl::Id))
        {
            this->commands.push_back(static_cast<Message::CutsceneControl*>(msg)->GetCommand());
        }
    }
    // Command numbers in order of arrival. Tests compare the whole list, so a repeated or
    // misplaced command is noticed too.
    std::vector<int> commands;
};
}
FOUNDATION_IMPLEMENT_CLASS(cutscenetest::ShotProperty, "cutscenetest::ShotProperty", Game::Property);

namespace
{
using Managers::VekCutsceneManager;

// GateCamera carries just the recording property. A command sent to it is noted but starts
// nothing, which separates what the action does itself from what a real cut-scene camera would do
// in answer.
class CutsceneActionTest : public cutscenetest::CutsceneWorldTest
{
protected:
    void SetUp() override
    {
        cutscenetest::CutsceneWorldTest::SetUp();
        this->shot = cutscenetest::ShotProperty::Create();
        this->camera = this->Named("GateCamera", {this->shot});
    }
    void TearDown() override
    {
        this->camera = 0;
        this->shot = 0;
        cutscenetest::CutsceneWorldTest::TearDown();
    }
    // Creates an action from its command line. GoogleTest's ASSERT macros cannot be used in a
    // function that returns a value, so a command that fails to parse is reported here and the
    // null pointer still goes back to the caller.
    Ptr<Actions::Action> Make(const char* cmd)
    {
        Ptr<Actions::Action> action = Actions::Action::CreateActionFromString(cmd);
        EXPECT_TRUE(action.isvalid()) << cmd;
        return action;
    }
    // The text an action writes into a save. The same ActionReader class serves for writing and
    // reading; the result is copied into a std::string before the local writer goes out of scope.
    static std::string Saved(Actions::Action* action)
    {
        Story::ActionReader writer;
        action->Write(writer);
        return writer.GetText().Get();
    }

    Ptr<cutscenetest::ShotProperty> shot;
    Ptr<Game::Entity> camera;
};

TEST_F(CutsceneActionTest, AnInGameSceneWithACameraTellsTheCameraToPlayAndKeepsIt)
{
    this->Make("StartCutScene id=gate_opens ingame=true camera=GateCamera")->Execute();
    // One single command, 0, which tells the camera to play.
    EXPECT_EQ(std::vector<int>{0}, this->shot->commands);
    EXPECT_EQ(this->camera.get(), this->cutscenes->GetCameraEntity());
    EXPECT_FALSE(this->cutscenes->IsCutscenePlaying()) << "the camera's property starts it";
}

TEST_F(CutsceneActionTest, ACameraWithoutInGameIsIgnoredAndAnUnknownCameraStartsNothing)
{
    // Without ingame=true the scene starts under its own id as a movie, and the camera hears
    // nothing although it exists.
    this->Make("StartCutScene camera=GateCamera id=intro")->Execute();
    EXPECT_TRUE(this->shot->commands.empty());
    EXPECT_TRUE(this->cutscenes->IsCutscenePlaying());
    EXPECT_EQ(std::string("intro"), this->cutscenes->GetCurrentName().Get());
    EXPECT_FALSE(this->cutscenes->IsIngame());
    // Ends the first scene, so that the check for a playing one below speaks for the second
    // command alone.
    this->cutscenes->FinishCutscene();

    // A camera that cannot be found does not lead to a start without camera: the scene stays off.
    this->Make("StartCutScene id=gate_opens ingame=true camera=Nobody")->Execute();
    EXPECT_FALSE(this->cutscenes->IsCutscenePlaying());
    EXPECT_EQ(nullptr, this->cutscenes->GetCameraEntity());
}

TEST_F(CutsceneActionTest, FadingWithAZeroFadeOutIsFatalOnlyWithACamera)
{
    // No fadeOutTime is given, so it is 0. Without a camera this is accepted, and a fade-out is
    // pending with a time of 0.0.
    this->Make("StartCutScene id=gate_opens ingame=true isFading=true fadeInTime=1")->Execute();
    EXPECT_TRUE(this->cutscenes->IsFadeOutPending());
    EXPECT_EQ(0.0f, this->cutscenes->GetFadeOutTime());
    EXPECT_TRUE(this->cutscenes->IsIngame());
    // The same values with a camera reach an assertion that wants both times above zero: 1 > 0
    // holds, 0 > 0 does not.
    Ptr<Actions::Action> shotWithCamera =
        this->Make("StartCutScene id=gate_opens ingame=true isFading=true fadeInTime=1 camera=GateCamera");
    EXPECT_ENGINE_DEATH(shotWithCamera->Execute(),
                        testenv::AssertionRegex("this->fadeInTime > 0.0f && this->fadeOutTime > 0.0f",
                                                "code/actions/cutscene/startcutscene.cc"));
}

// the cut-scene world with the camera manager and its screen fades on a stepped GUI clock
class FadingCutsceneActionTest : public CutsceneActionTest
{
protected:
    void SetUp() override
    {
        CutsceneActionTest::SetUp();
        this->gui = new cameratest::SteppedGuiClock;
        this->effects = VFX::Server::Create();
        this->effects->Open();
        this->fades = new cameratest::TestCameraManager;
    }
    // Takes things down in the reverse order of SetUp: the camera manager first, then the effects
    // server, closed before it is released, then the clock.
    void TearDown() override
    {
        this->fades = 0;
        this->effects->Close();
        this->effects = 0;
        this->gui = 0;
        CutsceneActionTest::TearDown();
    }
    // Plays frames of the given length, so Step(14, 0.1) is 1.4 seconds in all. The clock is
    // advanced first, for the fade to be updated at the frame's new time.
    void Step(int frames, double seconds)
    {
        for (int i = 0; i < frames; i++)
        {
            this->gui->UpdateTime(seconds);
            this->fades->UpdateFade();
            this->effects->EndFrame();
        }
    }
    Ptr<cameratest::SteppedGuiClock> gui;
    Ptr<VFX::Server> effects;
    Ptr<cameratest::TestCameraManager> fades;
};

// A cut-scene that starts with fading brightens the screen over its fade-in time: the black screen
// a story's fade-out left goes, the fade runs its time and then ends; the fade-out time is kept
// for the scene's end.
TEST_F(FadingCutsceneActionTest, StartCutSceneWithFadingFadesInOverItsFadeInTime)
{
    // A fade-out of 0.5 s followed by six steps of 0.1 s: the 0.6 s run past its end, and the
    // black screen it leaves is the state the scene has to start from.
    this->fades->DoFadeOut(0.5, true);
    this->Step(6, 0.1);
    ASSERT_TRUE(this->fades->IsBlackScreenShown()) << "the story's fade-out left the screen black";

    this->Make("StartCutScene id=GateScene ingame=true isFading=true fadeInTime=1.5 fadeOutTime=2")->Execute();
    EXPECT_TRUE(this->cutscenes->IsCutscenePlaying());
    EXPECT_FALSE(this->fades->IsBlackScreenShown()) << "the fade-in takes the black screen away";
    // Stops the test here when no fade was made, because back() on an empty list is undefined.
    ASSERT_FALSE(this->fades->made.empty());
    EXPECT_DOUBLE_EQ(1.5, this->fades->made.back().duration) << "the fade-in lasts the scene's fade-in time";
    EXPECT_TRUE(this->fades->IsFading());
    // The two checks stand at 1.4 s and 1.6 s, on either side of the 1.5 s fade, so rounding in
    // the summed steps cannot decide the result.
    this->Step(14, 0.1);
    EXPECT_TRUE(this->fades->IsFading()) << "still brightening after 1.4 s";
    this->Step(2, 0.1);
    EXPECT_FALSE(this->fades->IsFading()) << "done after 1.6 s";
    // The fade-in being over does not use up the fade-out: it stays pending with its 2 seconds.
    EXPECT_TRUE(this->cutscenes->IsFadeOutPending());
    EXPECT_FLOAT_EQ(2.0f, this->cutscenes->GetFadeOutTime());

    // without fading nothing fades
    this->cutscenes->FinishCutscene();
    // Counted after the scene has been finished, so that a fade belonging to its end would not be
    // mistaken for one made by the next start.
    const size_t fadesMade = this->fades->made.size();
    this->Make("StartCutScene id=GateScene ingame=true")->Execute();
    EXPECT_FALSE(this->fades->IsFading());
    EXPECT_EQ(fadesMade, this->fades->made.size());
}

TEST_F(CutsceneActionTest, PauseCutscenePausesOnlyAnInGameSceneAndNeedsOneToPlay)
{
    // One action object is used for all three situations: with no scene it stops the program, with
    // a movie it does nothing, with an in-game scene it pauses.
    Ptr<Actions::Action> pause = this->Make("PauseCutscene");
    EXPECT_ENGINE_DEATH(pause->Execute(),
                        testenv::AssertionRegex("Managers::VekCutsceneManager::Instance()->IsCutscenePlaying()",
                                                "code/actions/cutscene/pausecutscene.cc"));
    this->cutscenes->StartCutscene("intro", false);
    pause->Execute();
    EXPECT_FALSE(this->cutscenes->IsCutscenePaused()) << "a movie does not pause";
    // The true marks the scene as in-game, the one difference that matters to the pause.
    this->cutscenes->StartCutscene("gate_opens", true);
    pause->Execute();
    EXPECT_TRUE(this->cutscenes->IsCutscenePaused());
}

TEST_F(CutsceneActionTest, StartCutSceneIsSavedWithItsTimesOnlyWhenFading)
{
    // The record's length depends on the fading flag. In the first row false is followed directly
    // by the empty camera name; in the second, true is followed by 1.500000 and 2.000000 and then
    // the camera.
    const struct
    {
        const char* cmd;
        const char* saved;
    } cases[] = {
        {"StartCutScene id=intro", "Actions::StartCutScene;none*;0.000000;false;intro*;false;*;"},
        {"StartCutScene id=gate_opens ingame=true isFading=true fadeInTime=1.5 fadeOutTime=2 camera=GateCamera",
         "Actions::StartCutScene;none*;0.000000;true;gate_opens*;true;1.500000;2.000000;GateCamera*;"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cmd);
        Ptr<Actions::Action> action = this->Make(c.cmd);
        EXPECT_EQ(std::string(c.saved), Saved(action));
        Story::ActionReader reader;
        reader.SetText(Saved(action).c_str());
        Ptr<Actions::Action> back = reader.ReadAction();
        ASSERT_TRUE(back.isvalid()) << reader.GetFailure().Get();
        // Saving the loaded action again must give the same text. A reader that expected the two
        // times whatever the flag says would go wrong on the first row.
        EXPECT_EQ(std::string(c.saved), Saved(back));
    }
}

// A world in which an in-game scene is already playing and a camera can take the focus. GateCam is
// a different entity from the base's GateCamera and has its own recorder, gateShot, so the
// commands of the two do not mix.
class CutsceneCameraActionTest : public CutsceneActionTest
{
protected:
    void SetUp() override
    {
        CutsceneActionTest::SetUp();
        this->focus = Managers::FocusManager::Create();
        this->gateCamera = this->Named("GateCam", {Properties::CutsceneCameraProperty::Create(),
                                                   Properties::InputProperty::Create(), this->gateShot});
        this->mara = this->Named("Mara");
        this->cutscenes->StartCutscene("gate_opens", true);
    }
    void TearDown() override
    {
        // Takes the focus off whatever camera a test left it on before the entities and the world
        // go.
        this->focus->SetFocusEntity(nullptr);
        this->focus = 0;
        this->gateCamera = 0;
        this->mara = 0;
        CutsceneActionTest::TearDown();
    }

    Ptr<Managers::FocusManager> focus;
    // Made with the fixture object, so it exists by the time SetUp hands it to the camera entity.
    Ptr<cutscenetest::ShotProperty> gateShot = cutscenetest::ShotProperty::Create();
    Ptr<Game::Entity> gateCamera;
    Ptr<Game::Entity> mara;
};

TEST_F(CutsceneCameraActionTest, ItPlaysTheShotFromTheStartAndEndsOnceTheCameraHoldsTheFocus)
{
    // The first trigger sends commands 0 and 2, gives the camera both focuses, enters it as the
    // scene's camera and answers true to be called again. The second finds the focus where it
    // should be, answers false and sends nothing more.
    Ptr<Actions::Action> action = this->Make("SetCutsceneCamera camera=GateCam cameraTarget=Mara");
    EXPECT_TRUE(action->Trigger());
    EXPECT_EQ((std::vector<int>{0, 2}), this->gateShot->commands);
    EXPECT_EQ(this->gateCamera.get(), this->focus->GetCameraFocusEntity());
    EXPECT_EQ(this->gateCamera.get(), this->focus->GetInputFocusEntity());
    EXPECT_EQ(this->gateCamera.get(), this->cutscenes->GetCameraEntity());
    // The target was given by name; after the trigger the action holds the entity itself.
    EXPECT_EQ(this->mara.get(), static_cast<Actions::SetCutsceneCamera*>(action.get())->GetCameraTarget());
    EXPECT_FALSE(action->Trigger()) << "the camera holds the focus";
    EXPECT_EQ(2u, this->gateShot->commands.size());
}

// The game's cut-scene camera that a cut names a target for keeps the place its path gives it but
// faces the target, with the world's up; a later cut that names none leaves the target as it was.
TEST_F(CutsceneCameraActionTest, ACutsceneCameraWithATargetKeepsItsPathsPlaceAndFacesTheTarget)
{
    Ptr<Game::Entity> aim = this->Named("AimCam", {Properties::VekCutsceneCameraProperty::Create()});
    ASSERT_TRUE(this->mara->HasAttr(Attr::Transform));
    // Puts Mara at 3, 1, 6, the point the camera has to face in the checks below.
    matrix44 at;
    at.translate(vector3(3.0f, 1.0f, 6.0f));
    this->mara->SetMatrix44(Attr::Transform, at);
    auto* camera =
        static_cast<Properties::VekCutsceneCameraProperty*>(aim->FindProperty(Properties::VekCutsceneCameraProperty::RTTI));
    // The camera's place on its path. From here the target lies at 3, -1, 8, which has length 8.60
    // and gives the unit direction 0.35, -0.12, 0.93.
    const vector3 place(0.0f, 2.0f, -2.0f);
    // Asks for the transform with a path matrix that points elsewhere, so that facing the target
    // cannot happen by chance. Used after both cuts, with the trace naming the one that failed.
    const auto expectFacing = [&](const char* when) {
        SCOPED_TRACE(when);
        // where the path puts the camera, turned its own way
        matrix44 path;
        path.rotate_y(0.7f);
        path.translate(place);
        const matrix44 seen = camera->AimedTransform(path);
        EXPECT_LT((seen.translation() - place).len(), 1e-5f) << "the path's place";
        // the camera looks down its -z axis
        vector3 toTarget = vector3(3.0f, 1.0f, 6.0f) - place;
        toTarget.norm();
        // For two unit vectors the dot product is the cosine of the angle between them; above
        // 0.9999 means less than one degree apart.
        EXPECT_GT(dot(-seen.z_axis(), toTarget), 0.9999f) << "towards the target";
        // The camera's sideways axis has no height, so the view is not rolled even though it looks
        // slightly down at the target.
        EXPECT_NEAR(0.0f, seen.x_axis().y, 1e-5f) << "level, with the world's up";
    };

    this->Make("SetCutsceneCamera camera=AimCam cameraTarget=Mara")->Execute();
    ASSERT_EQ(aim.get(), this->focus->GetCameraFocusEntity());
    EXPECT_EQ(this->mara.get(), camera->GetLookAtTarget());
    expectFacing("the cut with a target");

    // A cut to a camera that already holds the focus ends at once and does nothing, so the focus
    // is taken away to make the second cut a real one.
    this->focus->SetFocusEntity(nullptr);
    this->Make("SetCutsceneCamera camera=AimCam")->Execute();
    ASSERT_EQ(aim.get(), this->focus->GetCameraFocusEntity());
    expectFacing("a later cut naming none");

    // the target gone from the level, the path turns the camera again
    this->entityManager->RemoveEntity(this->mara);
    matrix44 path;
    path.rotate_y(0.7f);
    path.translate(place);
    const matrix44 seen = camera->AimedTransform(path);
    // The view direction is again the one the path's turn of 0.7 gives.
    EXPECT_LT((seen.z_axis() - path.z_axis()).len(), 1e-5f);
    EXPECT_EQ(nullptr, camera->GetLookAtTarget());
    // This camera was made by the test and not by the fixture, so the test gives up its focus and
    // removes it.
    this->focus->SetFocusEntity(nullptr);
    this->entityManager->RemoveEntity(aim);
}

// A cut-scene shot by a camera that fades tells the camera so; the camera brightens the screen
// over the fade-in time as it starts the cut-scene it shoots. Without a cut-scene of its own it
// plays only its path, without a fade.
TEST_F(FadingCutsceneActionTest, ACameraShotSceneThatFadesHasItsCameraFadeInAsItStartsTheScene)
{
    Ptr<Game::Entity> shooter = this->Named("FadeCam", {Properties::VekCutsceneCameraProperty::Create()});
    // Names the scene this camera shoots. With it the camera starts the scene itself when told to
    // play; PathCam below has none and starts nothing.
    shooter->SetString(Attr::CutsceneScript, "GateScene");
    const auto* property = static_cast<Properties::VekCutsceneCameraProperty*>(
        shooter->FindProperty(Properties::VekCutsceneCameraProperty::RTTI));

    this->Make("StartCutScene id=GateScene ingame=true isFading=true fadeInTime=1.5 fadeOutTime=2 camera=FadeCam")->Execute();
    // The action hands the fade request and both times to the camera's property before the camera
    // begins.
    EXPECT_TRUE(property->IsFadeRequested());
    EXPECT_FLOAT_EQ(1.5f, property->GetFadeInTime());
    EXPECT_FLOAT_EQ(2.0f, property->GetFadeOutTime());
    EXPECT_TRUE(this->cutscenes->IsCutscenePlaying());
    EXPECT_STREQ("GateScene", this->cutscenes->GetCurrentName().Get());
    EXPECT_EQ(shooter.get(), this->cutscenes->GetCameraEntity());
    ASSERT_FALSE(this->fades->made.empty());
    EXPECT_DOUBLE_EQ(1.5, this->fades->made.back().duration) << "the camera faded in";
    this->cutscenes->FinishCutscene();
    // Two seconds of frames let the 1.5 s fade-in run out before the next shot is started and the
    // fades are counted.
    this->Step(20, 0.1);

    Ptr<Game::Entity> pathOnly = this->Named("PathCam", {Properties::VekCutsceneCameraProperty::Create()});
    const size_t fadesMade = this->fades->made.size();
    // The same command with the other camera, which leaves the missing scene name as the only
    // difference.
    this->Make("StartCutScene id=GateScene ingame=true isFading=true fadeInTime=1.5 fadeOutTime=2 camera=PathCam")->Execute();
    EXPECT_EQ(fadesMade, this->fades->made.size()) << "no cut-scene of its own, no fade";
    EXPECT_FALSE(this->cutscenes->IsCutscenePlaying());
    this->entityManager->RemoveEntity(shooter);
    this->entityManager->RemoveEntity(pathOnly);
}

// A cut to a camera saved while it waits (its entity then is whatever ran the story, the hidden
// action dummy among others) cuts to the named camera after the load and ends; a record of a save
// made before the names were kept cuts to nothing and ends at once.
TEST_F(CutsceneCameraActionTest, ACutReadFromASaveCutsToTheNamedCameraAndEnds)
{
    Ptr<Game::Entity> dummy = this->Named("ActionDummy");
    Ptr<Actions::Action> action = this->Make("SetCutsceneCamera camera=GateCam cameraTarget=Mara");
    // The record then carries the dummy's guid as its entity, while the camera and the target are
    // known by name.
    action->SetEntity(dummy);
    Story::ActionReader reader;
    reader.SetText(Saved(action).c_str());
    Ptr<Actions::Action> back = reader.ReadAction();
    ASSERT_TRUE(back.isvalid()) << reader.GetFailure().Get();
    // The loaded action has to find GateCam by its saved name; using its entity would make the
    // dummy the camera.
    EXPECT_TRUE(back->Trigger());
    EXPECT_EQ(this->gateCamera.get(), this->cutscenes->GetCameraEntity());
    EXPECT_EQ(this->mara.get(), static_cast<Actions::SetCutsceneCamera*>(back.get())->GetCameraTarget());
    EXPECT_FALSE(back->Trigger()) << "the camera holds the focus";

    // Written out by hand: the record ends after the entity and the number, with no names of a
    // camera or a target behind them.
    const std::string older = "Actions::SetCutsceneCamera;" + std::string(dummy->GetGuid(Attr::Guid).AsString().Get()) +
                              "*;0.000000;";
    // Clears the camera of the first cut, so that what is checked below was left by the older
    // record alone.
    this->cutscenes->SetCameraEntity(nullptr);
    reader.SetText(older.c_str());
    Ptr<Actions::Action> old = reader.ReadAction();
    // The shorter record must still be readable; the missing names are no failure.
    ASSERT_TRUE(old.isvalid()) << reader.GetFailure().Get();
    EXPECT_FALSE(old->Trigger());
    EXPECT_NE(dummy.get(), this->cutscenes->GetCameraEntity()) << "the dummy is no camera";
    EXPECT_NE(dummy.get(), this->focus->GetCameraFocusEntity());
}

TEST_F(CutsceneCameraActionTest, ACameraHoldingTheFocusOrNoneOfThatNameEndsAtOnceSendingNothing)
{
    // With the focus already on GateCam, neither Trigger nor Execute may repeat the cut.
    this->focus->SetFocusEntity(this->gateCamera);
    EXPECT_FALSE(this->Make("SetCutsceneCamera camera=GateCam")->Trigger());
    this->Make("SetCutsceneCamera camera=GateCam")->Execute();
    EXPECT_FALSE(this->Make("SetCutsceneCamera camera=Nobody")->Trigger());
    EXPECT_TRUE(this->gateShot->commands.empty());
    // Not even the scene's camera is entered, although GateCam holds the focus the whole time.
    EXPECT_EQ(nullptr, this->cutscenes->GetCameraEntity());
}
}

namespace
{
// Two named people and an in-game scene already playing, the state in which AddToCutscene has
// something to add to.
class CutsceneCastTest : public cutscenetest::CutsceneWorldTest
{
protected:
    void SetUp() override
    {
        cutscenetest::CutsceneWorldTest::SetUp();
        this->mara = this->Named("Mara");
        this->tobin = this->Named("Tobin");
        this->cutscenes->StartCutscene("GateScene", true);
    }
    void TearDown() override
    {
        this->mara = 0;
        this->tobin = 0;
        cutscenetest::CutsceneWorldTest::TearDown();
    }
    // The entities added to the running scene, in order and with repeats. It goes through the
    // in-game cut-scene directly, so one must be playing when it is called.
    std::vector<Game::Entity*> Added() const
    {
        std::vector<Game::Entity*> added;
        const zArray<Ptr<Game::Entity>>& entities = this->cutscenes->GetIngameCutscene()->GetAddedEntities();
        for (int i = 0; i < entities.Size(); i++)
        {
            added.push_back(entities[i].get());
        }
        return added;
    }

    Ptr<Game::Entity> mara;
    Ptr<Game::Entity> tobin;
};

TEST_F(CutsceneCastTest, AddToCutsceneAddsEveryoneNamedOrNobodyWhenOneNameFindsNoEntity)
{
    // Empty pieces between or after commas are skipped, as in the second row. An unknown name in
    // either position empties the result: Mara is not added even when she comes before the name
    // that fails.
    const struct
    {
        const char* cmd;
        std::vector<std::string> added;
    } cases[] = {
        {"AddToCutscene entities=Mara,Tobin", {"Mara", "Tobin"}},
        {"AddToCutscene entities=Mara,,Tobin,", {"Mara", "Tobin"}},
        {"AddToCutscene entities=Mara,Nobody", {}},
        {"AddToCutscene entities=Nobody,Mara", {}},
        {"AddToCutscene", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cmd);
        // Starting the scene anew empties its list of added entities; otherwise the second row
        // would find four entries where it expects two.
        this->cutscenes->StartCutscene("GateScene", true);
        Ptr<Actions::Action> action = Actions::Action::CreateActionFromString(c.cmd);
        ASSERT_TRUE(action.isvalid());
        action->Execute();
        std::vector<std::string> added;
        for (Game::Entity* entity : this->Added())
        {
            added.push_back(entity->GetString(Attr::Name).Get());
        }
        EXPECT_EQ(c.added, added);
    }
}

TEST_F(CutsceneCastTest, AddToCutsceneAddsAgainWhenRunAgainAndIsSavedWithItsNames)
{
    Ptr<Actions::Action> action = Actions::Action::CreateActionFromString("AddToCutscene entities=Mara");
    action->Execute();
    EXPECT_EQ(1u, this->Added().size());
    // the entities found are kept: the second run adds the first run's and its own
    action->Execute();
    // One entry from the first run, then two from the second: its kept list holds Mara from before
    // and Mara found again, so 1 + 2 = 3.
    EXPECT_EQ((std::vector<Game::Entity*>{this->mara.get(), this->mara.get(), this->mara.get()}), this->Added());

    Story::ActionReader writer;
    action->Write(writer);
    Story::ActionReader reader;
    reader.SetText(writer.GetText().Get());
    Ptr<Actions::Action> back = reader.ReadAction();
    ASSERT_TRUE(back.isvalid()) << reader.GetFailure().Get();
    // The names are saved as given, a single one, although the action had found its entity twice
    // by then.
    EXPECT_EQ(1, static_cast<Actions::AddToCutscene*>(back.get())->GetEntityNames().Size());
    EXPECT_STREQ("Mara", static_cast<Actions::AddToCutscene*>(back.get())->GetEntityNames()[0].Get());
}

TEST_F(CutsceneCastTest, AddToCutsceneWithoutAnInGameCutsceneStops)
{
    // SetUp has started a scene; ending it leaves the action without one, and adding to nothing
    // stops the program instead of being ignored.
    this->cutscenes->FinishCutscene();
    Ptr<Actions::Action> action = Actions::Action::CreateActionFromString("AddToCutscene entities=Mara");
    EXPECT_ENGINE_DEATH(action->Execute(), "this->ingameCutscene.isvalid\\(\\)");
}

TEST_F(CutsceneCastTest, ContinueCutsceneLetsAPausedClockGoOnAndSaysSo)
{
    Ptr<Actions::Action> pause = Actions::Action::CreateActionFromString("PauseCutscene");
    Ptr<Actions::Action> go = Actions::Action::CreateActionFromString("ContinueCutscene");
    pause->Execute();
    // Confirms that the clock really is paused, without which the check after continuing would
    // prove nothing.
    EXPECT_TRUE(this->cutscenes->IsCutscenePaused());
    go->Execute();
    EXPECT_FALSE(this->cutscenes->IsCutscenePaused());
    EXPECT_EQ(std::string("Cutscene::Continue()!!"), this->console->lines.back());

    // Continuing with no scene is harmless, in contrast to PauseCutscene, which stops the program
    // in that state.
    this->cutscenes->FinishCutscene();
    go->Execute();   // nothing plays: nothing happens
    EXPECT_FALSE(this->cutscenes->IsCutscenePaused());
}
}

namespace
{
// Runs the game's real cut-scene camera property in place of the recorder used above, so the whole
// way from the action through the camera to the started scene is covered. The camera is made by
// the tests, because the scene it shoots differs between them.
class GameCutsceneCameraTest : public cutscenetest::CutsceneWorldTest
{
protected:
    void SetUp() override
    {
        cutscenetest::CutsceneWorldTest::SetUp();
        this->focus = Managers::FocusManager::Create();
        this->mara = this->Named("Mara");
    }
    void TearDown() override
    {
        // The focus leaves the camera before the references to the entities are dropped.
        this->focus->SetFocusEntity(nullptr);
        this->mara = 0;
        this->camera = 0;
        cutscenetest::CutsceneWorldTest::TearDown();
        this->focus = 0;
    }
    // a cut-scene camera shooting the script; empty: none
    void MakeCamera(const char* script)
    {
        this->camera = this->Named("GateCam", {Properties::VekCutsceneCameraProperty::Create(),
                                               Properties::InputProperty::Create()});
        this->camera->SetString(Attr::CutsceneScript, script);
    }

    Ptr<Managers::FocusManager> focus;
    Ptr<Game::Entity> mara;
    Ptr<Game::Entity> camera;
};

TEST_F(GameCutsceneCameraTest, StartCutSceneWithACameraStartsTheCamerasSceneThroughItsProperty)
{
    this->MakeCamera("GateScene");
    // The Ptr holds the new action until the end of the statement and then releases it. The id
    // given here names no scene in use, which shows that the camera's script decides what is
    // played.
    Ptr<Actions::Action>(Actions::Action::CreateActionFromString("StartCutScene id=whatever ingame=true camera=GateCam"))
        ->Execute();
    EXPECT_TRUE(this->cutscenes->IsCutscenePlaying());
    EXPECT_TRUE(this->cutscenes->IsIngame());
    EXPECT_STREQ("GateScene", this->cutscenes->GetCurrentName().Get()) << "the camera names the scene";
    EXPECT_EQ(this->camera.get(), this->cutscenes->GetCameraEntity());
    EXPECT_EQ(this->camera.get(), this->focus->GetCameraFocusEntity()) << "then the framework's start";

    this->Frame();
    // Notes hands over what has come since it was last asked: the later check expects "kept"
    // alone, without "opening" in front.
    EXPECT_EQ((std::vector<std::string>{"opening"}), Notes());
    // the stop finishes the scene it shoots; the scene's end stops the camera again, which the
    // manager's guard lets pass
    Ptr<Message::CutsceneControl> stop = Message::CutsceneControl::Create();
    // Command 1 is the stop, sent straight to the camera entity as the scene's script is still
    // running.
    stop->SetCommand(1);
    this->camera->HandleMessage(stop);
    EXPECT_FALSE(this->cutscenes->IsCutscenePlaying());
    EXPECT_EQ((std::vector<std::string>{"kept"}), Notes());
}

TEST_F(GameCutsceneCameraTest, ACameraWithoutASceneOnlyPlaysItsPathAndAStopOfAnotherSceneFinishesNothing)
{
    // With an empty script the camera has no scene, and the id in the command, though it names a
    // real one, does not step in for it.
    this->MakeCamera("");
    Ptr<Actions::Action>(Actions::Action::CreateActionFromString("StartCutScene id=GateScene ingame=true camera=GateCam"))
        ->Execute();
    EXPECT_FALSE(this->cutscenes->IsCutscenePlaying());
    // The camera took the focus all the same: playing its path does not depend on having a scene.
    EXPECT_EQ(this->camera.get(), this->focus->GetCameraFocusEntity());

    // The camera now names TobinScene while GateScene is started past it through the manager. The
    // stop may end just the scene the camera shoots, so the names must differ here for the test to
    // mean anything.
    this->camera->SetString(Attr::CutsceneScript, "TobinScene");
    this->cutscenes->StartCutscene("GateScene", true);
    Ptr<Message::CutsceneControl> stop = Message::CutsceneControl::Create();
    stop->SetCommand(1);
    this->camera->HandleMessage(stop);
    EXPECT_TRUE(this->cutscenes->IsCutscenePlaying()) << "the camera shoots another scene";
}
}
