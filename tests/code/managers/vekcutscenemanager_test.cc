// The cut-scene manager on the entity tests' small world with its table of two movies and two
// in-game scripts (cutsceneworld.h): a movie pauses the time sources and runs its finish actions
// once when it is over, a movie that cannot be played ends in the next frame, an in-game script
// hides and wakes the characters who do not take part, a second start finishes the first, a scene
// finished before its first frame still plays its script, a starting scene puts the examine window
// away, and the cut-scene camera's transform is kept up to the last frame.
#include "managers/cutscene/vekcutscenemanager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cutsceneworld.h"
#include "file/zfileserver2.h"
#include "video/zvideoserver.h"
#include "game/cutscene/cutscenetimesource.h"
#include "managers/interaction/userinteraction.h"
#include "message/gfxgetactiveanimation.h"
#include "message/gfxsetanimation.h"
#include "properties/actoranimationproperty.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/examineobjectinterface.h"

namespace cutscenemanagertest
{
// a character's graphics as far as the cut-scene asks: it sits (its base animation; it plays no
// overlay) and keeps every animation it is given, with its blend time
class PosedProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(PosedProperty);

public:
    void SetupAcceptedMessages() override
    {
        this->RegisterMessage(Message::GfxGetActiveAnimation::Id);
        this->RegisterMessage(Message::GfxSetAnimation::Id);
        Game::Property::SetupAcceptedMessages();
    }
    int GetActiveEntityPools() const override { return Game::Entity::LivePool | Game::Entity::SleepingPool; }
    void HandleMessage(Message::Msg* msg) override
    {
        if (msg->CheckId(Message::GfxGetActiveAnimation::Id))
        {
            auto* ask = static_cast<Message::GfxGetActiveAnimation*>(msg);
            ask->SetAnimation(ask->GetBase() ? "Sitzen" : "");
        }
        else if (msg->CheckId(Message::GfxSetAnimation::Id))
        {
            Message::GfxSetAnimation* set = static_cast<Message::GfxSetAnimation*>(msg);
            this->given.push_back(std::string(set->GetBaseAnimation().Get()) + "@" +
                                  std::to_string(int(set->GetFadeTime() * 1000.0 + 0.5)));
        }
    }
    std::vector<std::string> given;
};
}
namespace cutscenemanagertest
{
// the cut-scene manager with the skip key pressed by the test
class SkippableCutscenes : public Managers::VekCutsceneManager
{
    FOUNDATION_DECLARE_CLASS(SkippableCutscenes);

public:
    bool skip = false;

protected:
    bool SkipKeyWentDown() const override { return this->skip; }
};
}
FOUNDATION_IMPLEMENT_CLASS(cutscenemanagertest::PosedProperty, "cutscenemanagertest::PosedProperty", Game::Property);
FOUNDATION_IMPLEMENT_CLASS(cutscenemanagertest::SkippableCutscenes, "cutscenemanagertest::SkippableCutscenes",
                           Managers::VekCutsceneManager);

namespace
{
using Strings = std::vector<std::string>;

class CutsceneManagerTest : public cutscenetest::CutsceneWorldTest
{
protected:
    void SetUp() override
    {
        cutscenetest::CutsceneWorldTest::SetUp();
        this->interaction = Managers::UserInteraction::Create();
        this->mara = this->Named("Mara");
        this->tobin = this->Named("Tobin");
        this->tobin->SetCategory("NPC");
        this->gull = this->Named("Gull");
        this->gull->SetCategory("Monster");
    }
    void TearDown() override
    {
        this->mara = 0;
        this->tobin = 0;
        this->gull = 0;
        cutscenetest::CutsceneWorldTest::TearDown();
        this->interaction = 0;
    }
    bool IsLive(const char* name) const { return this->entityManager->ExistsLiveEntityByName(name); }

    Ptr<Managers::UserInteraction> interaction;
    Ptr<Game::Entity> mara;
    Ptr<Game::Entity> tobin;
    Ptr<Game::Entity> gull;
};

TEST_F(CutsceneManagerTest, TheTableIsReadWithItsFinishActionsAndAnUnknownMovieIdStops)
{
    const zArray<Managers::VekCutsceneManager::CutsceneEntry>& rows = this->cutscenes->GetCutScenes();
    ASSERT_EQ(3, rows.Size());
    EXPECT_STREQ("intro", rows[0].id.Get());
    EXPECT_STREQ("intro.mpg", rows[0].name.Get());
    EXPECT_EQ(0, rows[0].finishActions.Size());
    EXPECT_EQ(2, rows[1].finishActions.Size()) << "the blank part between the two makes no action";
    EXPECT_ENGINE_DEATH(this->cutscenes->StartCutscene("nowhere", false), "UNKNOWN CUTSCENE ID!!!");
}

TEST_F(CutsceneManagerTest, AMovieThatCannotPlayPausesTheGameAndEndsInTheNextFrameRunningItsActionsOnce)
{
    this->cutscenes->StartCutscene("bell", false);
    EXPECT_TRUE(this->cutscenes->IsCutscenePlaying());
    EXPECT_TRUE(this->clock->IsPaused()) << "every time source is paused";
    EXPECT_EQ(6, this->interaction->GetGameState());
    EXPECT_FALSE(this->cutscenes->IsCutscenePaused()) << "a movie is never paused";
    EXPECT_TRUE(Notes().empty());

    this->Frame();
    EXPECT_FALSE(this->cutscenes->IsCutscenePlaying());
    EXPECT_FALSE(this->clock->IsPaused());
    EXPECT_EQ(0, this->interaction->GetGameState());
    EXPECT_EQ((Strings{"a", "b"}), Notes());
    this->Frame();
    EXPECT_TRUE(Notes().empty()) << "the finish actions run once";

    // the same action objects every time the scene ends
    const Actions::Action* first = this->cutscenes->GetCutScenes()[1].finishActions[0];
    this->cutscenes->StartCutscene("bell", false);
    this->Frame();
    EXPECT_EQ(first, this->cutscenes->GetCutScenes()[1].finishActions[0].get());
    EXPECT_EQ((Strings{"a", "b"}), Notes());
}

TEST_F(CutsceneManagerTest, TheTimeSourceIsAttachedWhileTheManagerIsActive)
{
    ASSERT_TRUE(Game::CutsceneTimeSource::HasInstance());
    EXPECT_EQ(Game::CutsceneTimeSource::Instance(), this->time->GetTimeSourceByClassName("Game::CutsceneTimeSource"));
}

TEST_F(CutsceneManagerTest, AnInGameSceneHidesTheOthersWhileItRunsAndWakesThemWhenItsScriptIsOver)
{
    this->cutscenes->StartCutscene("GateScene", true);
    EXPECT_TRUE(this->cutscenes->IsCutscenePlaying());
    EXPECT_TRUE(this->cutscenes->IsIngame());
    EXPECT_EQ(6, this->interaction->GetGameState());
    EXPECT_TRUE(Notes().empty()) << "the script starts in the next frame";

    this->Frame();
    EXPECT_EQ((Strings{"opening"}), Notes());
    EXPECT_TRUE(this->actions->IsTimedSequenceRunning()) << "the script runs as a timed sequence";
    EXPECT_EQ(std::string("CUTSCENEMANAGER: Start Cutscene GateScene"), this->console->lines.back());
    Game::Cutscene* scene = this->cutscenes->GetIngameCutscene();
    ASSERT_EQ(1, scene->GetParticipants().Size());
    EXPECT_EQ(this->mara.get(), scene->GetParticipants()[0].get());
    EXPECT_EQ(2, scene->GetSleepingEntities().Size()) << "the NPC and the monster sleep";
    EXPECT_TRUE(this->IsLive("Mara"));
    EXPECT_FALSE(this->IsLive("Tobin"));
    EXPECT_FALSE(this->IsLive("Gull"));
    EXPECT_FALSE(this->cutscenes->IsCutscenePaused());

    for (int i = 0; (i < 30) && this->cutscenes->IsCutscenePlaying(); i++)
    {
        this->Frame();
    }
    EXPECT_FALSE(this->cutscenes->IsCutscenePlaying());
    EXPECT_EQ((Strings{"kept"}), Notes()) << "the executeafter action runs at the end";
    EXPECT_TRUE(this->IsLive("Tobin"));
    EXPECT_TRUE(this->IsLive("Gull"));
    EXPECT_EQ(0, this->interaction->GetGameState());
    EXPECT_STREQ("", this->cutscenes->GetCurrentName().Get());
}

TEST_F(CutsceneManagerTest, AWokenCharacterWithAnAnimationPropertyTakesItsBaseAnimationBackOverAFifthOfASecond)
{
    Ptr<cutscenemanagertest::PosedProperty> animated = cutscenemanagertest::PosedProperty::Create();
    Ptr<cutscenemanagertest::PosedProperty> plain = cutscenemanagertest::PosedProperty::Create();
    Ptr<Game::Entity> keeper = this->Named("Keeper", {animated, Properties::ActorAnimationProperty::Create()});
    keeper->SetCategory("NPC");
    Ptr<Game::Entity> statue = this->Named("Statue", {plain});
    statue->SetCategory("NPC");
    this->cutscenes->StartCutscene("GateScene", true);
    this->Frame();
    ASSERT_FALSE(this->IsLive("Keeper"));
    animated->given.clear();
    plain->given.clear();
    this->cutscenes->FinishCutscene();
    ASSERT_TRUE(this->IsLive("Keeper"));
    ASSERT_FALSE(animated->given.empty());
    EXPECT_EQ("Sitzen@200", animated->given.back());
    EXPECT_TRUE(plain->given.empty()) << "only a character with an animation property";
}

TEST_F(CutsceneManagerTest, ASecondStartFinishesTheFirstWithItsFinishingWorkAndCanItselfBeFinished)
{
    this->cutscenes->StartCutscene("bell", false);
    this->cutscenes->StartCutscene("GateScene", true);
    EXPECT_EQ((Strings{"a", "b"}), Notes()) << "the movie's actions ran before the second started";
    EXPECT_TRUE(this->cutscenes->IsIngame());
    this->Frame();
    Notes();

    this->cutscenes->StartCutscene("intro", false);
    EXPECT_EQ((Strings{"kept"}), Notes()) << "the in-game scene's deferred actions ran";
    EXPECT_FALSE(this->cutscenes->IsIngame());
    EXPECT_TRUE(this->IsLive("Tobin"));

    // the first end must not keep the second from ending
    this->cutscenes->FinishCutscene();
    EXPECT_FALSE(this->cutscenes->IsCutscenePlaying());
    EXPECT_FALSE(this->clock->IsPaused());
    this->cutscenes->FinishCutscene();
    EXPECT_FALSE(this->clock->IsPaused()) << "a second finish does nothing";
}

TEST_F(CutsceneManagerTest, TheCameraTransformIsCopiedInEveryFrameUpToTheLastAndStaysValid)
{
    Ptr<Game::Entity> camera = this->Named("GateCamera");
    camera->AddAttr(Attr::Transform);
    this->cutscenes->SetCameraEntity(camera);
    EXPECT_FALSE(this->cutscenes->IsLastCameraTransformValid());
    this->cutscenes->StartCutscene("bell", false);
    matrix44 m;
    m.translate(vector3(1.0f, 2.0f, 3.0f));
    camera->SetMatrix44(Attr::Transform, m);
    this->Frame();   // the movie ends in this frame
    EXPECT_FALSE(this->cutscenes->IsCutscenePlaying());
    ASSERT_TRUE(this->cutscenes->IsLastCameraTransformValid());
    EXPECT_EQ(m.translation(), this->cutscenes->GetLastCameraTransform().translation());

    matrix44 later;
    later.translate(vector3(7.0f, 0.0f, 0.0f));
    camera->SetMatrix44(Attr::Transform, later);
    this->Frame();
    EXPECT_TRUE(this->cutscenes->IsLastCameraTransformValid());
    EXPECT_EQ(m.translation(), this->cutscenes->GetLastCameraTransform().translation()) << "only while one plays";
}

// Finished before its first frame (the game left in the frame the scene was started), an in-game
// scene still runs its script, its whole time line, and the actions it keeps for its end.
TEST_F(CutsceneManagerTest, ASceneFinishedBeforeItsFirstFrameStillRunsItsScriptAndItsEnd)
{
    this->cutscenes->StartCutscene("GateScene", true);
    ASSERT_TRUE(Notes().empty()) << "the script starts in the next frame";
    this->cutscenes->FinishCutscene();
    EXPECT_FALSE(this->cutscenes->IsCutscenePlaying());
    EXPECT_EQ((Strings{"opening", "kept"}), Notes());
    EXPECT_FALSE(this->actions->IsTimedSequenceRunning()) << "no time line is left to be kept with the game";
    EXPECT_TRUE(this->IsLive("Tobin"));
    EXPECT_EQ(0, this->interaction->GetGameState());
}

// Left with the game (its window closed, the program quit), a scene ends as a skip ends it, its
// time line run at once, but what it hands on at its end is not run in the world being taken
// down, where nobody would see it: it is kept, untriggered, with the action manager's running
// actions, which the game's save keeps, and runs in the first frame after. So for an in-game
// scene begun or not yet begun, and for a movie's finish actions.
TEST_F(CutsceneManagerTest, ASceneLeftWithTheGameKeepsWhatItHandsOnForTheGameTakenUpAgain)
{
    struct Row
    {
        const char* way;
        const char* scene;
        bool ingame;
        int framesBefore;
        Strings timeLine;   // noted as the scene is left
        Strings handedOn;   // noted in the frame after
    };
    const Row rows[] = {
        {"an in-game scene not begun", "GateScene", true, 0, {"opening"}, {"kept"}},
        {"an in-game scene under way", "GateScene", true, 1, {}, {"kept"}},
        {"a movie", "bell", false, 0, {}, {"a", "b"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.way);
        this->cutscenes->StartCutscene(row.scene, row.ingame);
        for (int i = 0; i < row.framesBefore; i++)
        {
            this->Frame();
        }
        Notes();
        if (row.framesBefore > 0)
        {
            ASSERT_TRUE(this->cutscenes->IsCutscenePlaying());
        }
        this->cutscenes->LeaveCutscene();
        EXPECT_FALSE(this->cutscenes->IsCutscenePlaying());
        EXPECT_EQ(0, this->interaction->GetGameState());
        EXPECT_EQ(row.timeLine, Notes()) << "nothing handed on runs as the game is left";
        EXPECT_EQ(int(row.handedOn.size()), this->actions->GetActions().Size()) << "kept with the game";
        this->Frame();
        EXPECT_EQ(row.handedOn, Notes()) << "run in the next frame";
        EXPECT_EQ(0, this->actions->GetActions().Size());
    }
    // left without a scene, nothing is kept
    this->cutscenes->LeaveCutscene();
    EXPECT_EQ(0, this->actions->GetActions().Size());
}

// The examine window open as a scene begins is put away, so that the scene is not played under
// it; the scene's end then returns the game to its normal state, not to the window's.
TEST_F(CutsceneManagerTest, AStartingScenePutsTheExamineWindowAway)
{
    Ptr<UI::ExamineObjectInterface> examine = UI::ExamineObjectInterface::Create();
    examine->SetExamineObject(this->mara);
    examine->Open();
    ASSERT_EQ(int(Managers::UserInteraction::ExamineItem), this->interaction->GetGameState());
    this->cutscenes->StartCutscene("GateScene", true);
    EXPECT_FALSE(examine->IsOpen());
    EXPECT_EQ(int(Managers::UserInteraction::Cutscene), this->interaction->GetGameState());
    this->Frame();
    this->cutscenes->FinishCutscene();
    EXPECT_EQ(int(Managers::UserInteraction::Normal), this->interaction->GetGameState());
    examine->ClearSingleton();
}

TEST_F(CutsceneManagerTest, OnlyARunningInGameSceneWhoseClockIsHeldIsPaused)
{
    this->cutscenes->PauseCutscene();
    EXPECT_FALSE(this->cutscenes->IsCutscenePaused());
    this->cutscenes->StartCutscene("GateScene", true);
    this->Frame();
    this->cutscenes->PauseCutscene();
    EXPECT_TRUE(this->cutscenes->IsCutscenePaused());
    EXPECT_EQ(std::string("Cutscene::Pause()!!"), this->console->lines.back());
    this->cutscenes->ContinueCutscene();
    EXPECT_FALSE(this->cutscenes->IsCutscenePaused());
}

// A movie that plays: the sample's logo movie on the engine's plain video server, which plays
// until it is stopped, and the skip key pressed when the test says so
class CutsceneMovieTest : public CutsceneManagerTest
{
protected:
    void SetUp() override
    {
        CutsceneManagerTest::SetUp();
        zFileServer2::Instance()->SetAssign("movies", BRINHOLT_DATA_DIR "/export/movies/");
        this->video = static_cast<zVideoServer*>(this->ks->New("zvideoserver", "/sys/servers/video"));
        this->cutscenes->OnDeactivate();
        this->cutscenes = 0;
        this->skippable = cutscenemanagertest::SkippableCutscenes::Create();
        this->cutscenes = this->skippable.get();
        this->cutscenes->OnActivate();
        this->cutscenes->OnLoad();
    }
    void TearDown() override
    {
        this->cutscenes->OnDeactivate();
        if (this->video->IsPlaying())
        {
            this->video->Stop();
        }
        this->video->Release();
        // the base's deactivation finds nothing left to finish
        this->cutscenes->OnActivate();
        this->skippable = 0;
        CutsceneManagerTest::TearDown();
    }

    zVideoServer* video = nullptr;
    Ptr<cutscenemanagertest::SkippableCutscenes> skippable;
};

TEST_F(CutsceneMovieTest, ThePlayingMovieIsTheRowsFileScaledAndEndsWhenTheVideoServerIsDone)
{
    this->cutscenes->StartCutscene("logo", false);
    EXPECT_TRUE(this->video->IsPlaying());
    EXPECT_TRUE(this->video->GetEnableScaling()) << "the movie fills the window";
    this->Frame();
    this->Frame();
    EXPECT_TRUE(this->cutscenes->IsCutscenePlaying()) << "as long as the movie plays";
    EXPECT_TRUE(this->clock->IsPaused());
    EXPECT_TRUE(Notes().empty());

    this->video->Stop();   // the movie's end
    this->Frame();
    EXPECT_FALSE(this->cutscenes->IsCutscenePlaying());
    EXPECT_FALSE(this->clock->IsPaused());
    EXPECT_EQ((Strings{"logo"}), Notes());
}

TEST_F(CutsceneMovieTest, TheSkipKeyStopsTheMovieInOneFrameAndTheFinishActionsRunInTheNext)
{
    this->cutscenes->StartCutscene("logo", false);
    this->skippable->skip = true;
    this->Frame();
    this->skippable->skip = false;
    EXPECT_FALSE(this->video->IsPlaying()) << "stopped by the key";
    EXPECT_TRUE(this->cutscenes->IsCutscenePlaying());
    EXPECT_TRUE(Notes().empty()) << "nothing else in that frame";

    this->Frame();
    EXPECT_FALSE(this->cutscenes->IsCutscenePlaying());
    EXPECT_EQ((Strings{"logo"}), Notes());
    EXPECT_EQ(0, this->interaction->GetGameState());
}
}
