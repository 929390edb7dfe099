// The sample's characters on the game's properties, over the whole engine and the built data
// folder: a new game in the cottage or the garden, Tobin sent walking and running along the
// navigation paths (the movement messages, as the walk actions send them), the clip his
// animation states play while he walks, runs and stands again, the footstep cues his ground
// property plays meanwhile (named after the ground it finds under his feet), and the blob
// shadows under both characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "attr/frameworkattributes.h"
#include "actions/character/changeskin.h"
#include "audio/server.h"
#include "character/zcharacter3set.h"
#include "code/managers/fakexactserver.h"
#include "managers/setupmanager.h"
#include "corvane2/gfx2/d3d9resourcefixture.h"
#include "game/cutscene/cutscene.h"
#include "game/gametimesource.h"
#include "game/inputtimesource.h"
#include "game/systemtimesource.h"
#include "gamestateworld.h"
#include "graphics/cameraentity.h"
#include "graphics/charentity.h"
#include "graphics/entity.h"
#include "graphics/level.h"
#include "graphics/lightentity.h"
#include "kernel/zkernelserver.h"
#include "message/gfxgetattachmententities.h"
#include "message/gfxhasattachment.h"
#include "message/gfxsetvisible.h"
#include "message/gfxgetactiveanimation.h"
#include "message/movegoto.h"
#include "msg/character/triggerblobshadows.h"
#include "navigation/server.h"
#include "properties/character/blobshadowgraphicsproperty.h"
#include "properties/character/vekactoranimationproperty.h"
#include "properties/item/characterlightproperty.h"
#include "properties/actorgraphicsproperty.h"
#include "cottagegameworld.h"
#include "managers/player/vekpcmanager.h"
#include "properties/character/vekactorgraphicsproperty.h"
#include "properties/character/vekchargfxattachmentproperty.h"
#include "story/action.h"
#include "quietsystemclock.h"
#include "recordingconsole.h"

namespace
{
using Strings = std::vector<std::string>;

struct Walk
{
    const char* level;
    const char* ground;
    vector3 target;
};

class SampleCharactersGlTest : public gamestatetest::GameStateWorldTest, public testing::WithParamInterface<Walk>
{
protected:
    void SetUp() override
    {
        gamestatetest::GameStateWorldTest::SetUp();
        if (this->HasFatalFailure())
        {
            return;
        }
        this->systemTime = new gametest::QuietSystemClock;
        this->gameTime = Game::GameTimeSource::Create();
        this->inputTime = Game::InputTimeSource::Create();
        this->systemTime->UpdateTime(0.0);
        this->gameTime->UpdateTime(0.0);
        this->inputTime->UpdateTime(0.0);
        this->console = new gametest::RecordingConsole;
        // the footsteps go to the game's audio manager, which needs the framework's audio server;
        // the engine under it is the stand-in that logs the cues it is asked to start
        if (!Audio::Server::HasInstance())
        {
            this->audio = Audio::Server::Create();
        }
        audiomanagertest::EngineLog.clear();
        zKernelServer* ks = zKernelServer::Instance();
        // the framework made the engine's own XACT server there, unopened: the stand-in takes its place
        if (zRoot* engineOwn = ks->Lookup("/sys/servers/audio"))
        {
            engineOwn->Release();
        }
        audiomanagertest::AddFakeXactModules(ks);
        this->engine = static_cast<zXACTSoundServer3*>(ks->New("zfakexactsoundserver", "/sys/servers/audio"));
        this->sounds = Managers::VekAudioManager::Create();
        this->sounds->OnActivate();
        this->app->SetState("Game");
        this->saveGames->SetStartLevelOverride(GetParam().level);
        ASSERT_TRUE(this->saveGames->NewGame());
        gamestatetest::LeaveWorld();
        ASSERT_TRUE(this->saveGames->ContinueGame());
        this->tobin = this->entities->GetEntityByName("Tobin", true);
        ASSERT_TRUE(this->tobin.isvalid());
    }
    void TearDown() override
    {
        this->tobin = 0;
        // the level's sound objects stop their sounds as they go: the world goes while the
        // stand-in engine is still there
        if (Managers::SetupManager::HasInstance())
        {
            gamestatetest::LeaveWorld();
        }
        if (this->sounds.isvalid())
        {
            this->sounds->OnDeactivate();
            this->sounds = 0;
        }
        if (this->engine)
        {
            this->engine->Release();
            this->engine = nullptr;
        }
        audiomanagertest::EngineLog.clear();
        gamestatetest::GameStateWorldTest::TearDown();
        this->audio = 0;
        this->console = 0;
        this->inputTime = 0;
        this->gameTime = 0;
        this->systemTime = 0;
    }
    void Frame(double seconds)
    {
        this->systemTime->UpdateTime(seconds);
        this->gameTime->UpdateTime(seconds);
        this->inputTime->UpdateTime(seconds);
        this->physics->SetTime(this->physics->GetTime() + seconds);
        Navigation::Server::Instance()->OnBeginFrame();
        this->entities->OnFrame();
        this->sounds->OnFrame();
    }
    // the clip Tobin's animation states play: the first clip of the current state's chain
    std::string BaseAnimation()
    {
        auto* states = static_cast<Properties::VekActorAnimationProperty*>(
            this->tobin->FindProperty(Properties::VekActorAnimationProperty::RTTI));
        return states ? states->GetLastClip().Get() : "";
    }
    // Tobin walks to the target at the relative speed: the base animations played on the way,
    // in order without repeats, and whether he arrived within the frames
    bool WalkTo(const vector3& target, float relVelocity, Strings& played)
    {
        this->tobin->SetFloat(Attr::RelVelocity, relVelocity);
        Ptr<Message::MoveGoto> go = Message::MoveGoto::Create();
        go->SetPosition(target);
        go->SetDistance(0.3f);
        this->tobin->HandleMessage(go);
        for (int frame = 0; frame < 900; frame++)
        {
            this->Frame(1.0 / 60.0);
            const std::string base = this->BaseAnimation();
            if (played.empty() || played.back() != base)
            {
                played.push_back(base);
            }
            if (frame > 10 && !this->tobin->GetBool(Attr::Moving))
            {
                return true;
            }
        }
        return false;
    }
    // the footstep cues (those of the level's ground) the audio engine was asked to start since
    // the last call, in order without repeats; the level's other sounds are left out
    static Strings Started()
    {
        Strings out;
        const std::string start = std::string("start ") + GetParam().ground;
        for (const std::string& line : audiomanagertest::EngineLog)
        {
            const std::string cue = line.substr(std::min(line.size(), std::string("start ").size()));
            if ((0 == line.compare(0, start.size(), start)) && (out.empty() || (out.back() != cue)))
            {
                out.push_back(cue);
            }
        }
        audiomanagertest::EngineLog.clear();
        return out;
    }
    // the level's camera at the eye, looking at the point
    static void Look(const vector3& eye, const vector3& at)
    {
        Graphics::CameraEntity* camera = Graphics::Server::Instance()->GetLevel()->GetCamera();
        camera->SetCamera(zCamera2(60.0f, float(Width) / float(Height), 0.1f, 100.0f));
        matrix44 m;
        m.set_translation(eye);
        m.lookat(at, vector3(0.0f, 1.0f, 0.0f));
        camera->SetTransform(m);
    }
    // one frame drawn (without the game's frame), read back
    std::vector<uint32_t> Draw()
    {
        this->graphics->SetTime(this->graphics->GetTime() + 1.0 / 60.0);
        EXPECT_TRUE(this->graphics->BeginRender());
        this->graphics->Render();
        this->graphics->EndRender();
        return d3d9rsrc::ReadRenderTarget(nullptr, Width, Height);
    }
    // the brightness (0 .. 255) of the pixel where the world point lands in the last frame
    static float BrightnessAt(const std::vector<uint32_t>& pixels, const vector3& p)
    {
        const matrix44& viewProjection = zGfxServer2::Instance()->GetTransform(zGfxServer2::ViewProjection);
        const vector4 clip = viewProjection * vector4(p.x, p.y, p.z, 1.0f);
        const int column = int((clip.x / clip.w * 0.5f + 0.5f) * float(Width));
        const int row = int((0.5f - clip.y / clip.w * 0.5f) * float(Height));
        EXPECT_TRUE(column >= 0 && column < Width && row >= 0 && row < Height) << column << "," << row;
        if (!(column >= 0 && column < Width && row >= 0 && row < Height))
        {
            return -1.0f;
        }
        const uint32_t pixel = pixels[size_t(row * Width + column)];
        return float(((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff)) / 3.0f;
    }
    // the live characters with a blob shadow
    std::vector<Game::Entity*> Shadowed() const
    {
        std::vector<Game::Entity*> out;
        for (Game::Entity* entity : this->entities->GetEntities())
        {
            if (entity->FindProperty(Properties::BlobShadowGraphicsProperty::RTTI))
            {
                out.push_back(entity);
            }
        }
        return out;
    }
    static Properties::BlobShadowGraphicsProperty* ShadowOf(Game::Entity* e)
    {
        return static_cast<Properties::BlobShadowGraphicsProperty*>(
            e->FindProperty(Properties::BlobShadowGraphicsProperty::RTTI));
    }
    // Tobin's shadow after the level's first frames, drawn once with the camera looking down at
    // his feet from the front; null (a failure of the test) where he casts none
    Properties::BlobShadowGraphicsProperty* TobinsShadowInView(vector3& feet)
    {
        for (int i = 0; i < 10; i++)
        {
            this->Frame(1.0 / 60.0);
        }
        Properties::BlobShadowGraphicsProperty* shadow = ShadowOf(this->tobin);
        if ((nullptr == shadow) || !shadow->HasGraphicsEntity())
        {
            ADD_FAILURE() << "Tobin casts no shadow";
            return nullptr;
        }
        feet = this->tobin->GetMatrix44(Attr::Transform).translation();
        Look(feet + vector3(0.0f, 2.5f, 1.2f), feet);
        shadow->OnRender();
        return shadow;
    }
    // the level world's window
    static constexpr int Width = 160;
    static constexpr int Height = 120;

    static bool Has(const Strings& list, const std::string& item)
    {
        return std::find(list.begin(), list.end(), item) != list.end();
    }

    Ptr<Game::SystemTimeSource> systemTime;
    Ptr<Game::GameTimeSource> gameTime;
    Ptr<Game::InputTimeSource> inputTime;
    Ptr<gametest::RecordingConsole> console;
    Ptr<Audio::Server> audio;
    zXACTSoundServer3* engine = nullptr;
    Ptr<Managers::VekAudioManager> sounds;
    Ptr<Game::Entity> tobin;
};

TEST_P(SampleCharactersGlTest, TobinWalksAndRunsOnTheWalkAndRunClipsWithStepsOnTheGroundAndStandsIdleAfter)
{
    const std::string ground = GetParam().ground;
    for (int i = 0; i < 10; i++)
    {
        this->Frame(1.0 / 60.0);
    }
    EXPECT_EQ("Idle", this->BaseAnimation()) << "he stands idle as the level starts";
    Started();

    const vector3 start = this->tobin->GetMatrix44(Attr::Transform).translation();
    Strings walked;
    ASSERT_TRUE(this->WalkTo(GetParam().target, 0.6f, walked));
    const vector3 end = this->tobin->GetMatrix44(Attr::Transform).translation();
    EXPECT_LT((end - GetParam().target).len(), 0.5f) << "he walked there from " << start.x << ", " << start.z;
    EXPECT_TRUE(Has(walked, "Gehen")) << testing::PrintToString(walked);
    EXPECT_FALSE(Has(walked, "Laufen"));
    const Strings walkSteps = Started();
    EXPECT_EQ((Strings{ground + "_gehen_start", ground + "_gehen"}), walkSteps)
        << "the first step of the walk, then the steps after it";
    for (int i = 0; i < 30; i++)
    {
        this->Frame(1.0 / 60.0);
    }
    EXPECT_EQ("Idle", this->BaseAnimation()) << "the walk stops on the idle";
    Started();
    for (int i = 0; i < 60; i++)
    {
        this->Frame(1.0 / 60.0);
    }
    EXPECT_TRUE(Started().empty()) << "standing, he makes no steps";

    Strings ran;
    ASSERT_TRUE(this->WalkTo(start, 1.0f, ran));
    EXPECT_TRUE(Has(ran, "Laufen")) << testing::PrintToString(ran);
    const Strings runSteps = Started();
    EXPECT_TRUE(Has(runSteps, ground + "_rennen")) << testing::PrintToString(runSteps);
}

TEST_P(SampleCharactersGlTest, TheCharactersHaveTheirBlobShadowsUnderTheirFeet)
{
    for (int i = 0; i < 10; i++)
    {
        this->Frame(1.0 / 60.0);
    }
    int characters = 0;
    for (Game::Entity* entity : this->entities->GetEntities())
    {
        auto* shadow = static_cast<Properties::BlobShadowGraphicsProperty*>(
            entity->FindProperty(Properties::BlobShadowGraphicsProperty::RTTI));
        if (!shadow)
        {
            continue;
        }
        characters++;
        SCOPED_TRACE(entity->GetString(Attr::Name).Get());
        ASSERT_TRUE(shadow->HasGraphicsEntity());
        const vector3 feet = entity->GetMatrix44(Attr::Transform).translation();
        const vector3 at = shadow->GetGraphicsEntity()->GetTransform().translation();
        EXPECT_NEAR(feet.x, at.x, 0.01f);
        EXPECT_NEAR(feet.z, at.z, 0.01f);
        EXPECT_NEAR(0.03f, at.y, 0.05f) << "on the floor";
        EXPECT_TRUE(shadow->IsEnabled());
    }
    EXPECT_GE(characters, 1);
}


// Seen from above, the floor just around a character's feet is drawn dark by the shadow, laid
// there as the character comes into view: darker than the same pixels with the shadow hidden,
// and darker than the floor a metre away.
TEST_P(SampleCharactersGlTest, TheShadowsDarkenTheFloorAroundTheCharactersFeet)
{
    for (int i = 0; i < 10; i++)
    {
        this->Frame(1.0 / 60.0);
    }
    const std::vector<Game::Entity*> characters = this->Shadowed();
    ASSERT_GE(characters.size(), 1u);
    for (Game::Entity* character : characters)
    {
        SCOPED_TRACE(character->GetString(Attr::Name).Get());
        Properties::BlobShadowGraphicsProperty* shadow = ShadowOf(character);
        ASSERT_TRUE(shadow->HasGraphicsEntity());
        const vector3 feet = character->GetMatrix44(Attr::Transform).translation();
        // from the side of the level's middle, clear of the walls and fences at its edges
        vector3 toward(-feet.x, 0.0f, -feet.z);
        toward = (toward.len() < 0.1f) ? vector3(0.0f, 0.0f, 1.0f) : toward * (1.0f / toward.len());
        const vector3 side(toward.z, 0.0f, -toward.x);
        Look(feet + toward * 1.2f + vector3(0.0f, 2.5f, 0.0f), feet);
        // on that side of the feet and to both sides of it, inside the patch and clear of the body
        const vector3 around[] = {feet + toward * 0.28f, feet + toward * 0.2f + side * 0.2f,
                                  feet + toward * 0.2f - side * 0.2f};
        const vector3 away = feet + toward * 1.0f;
        // the game's frames: the character comes into view, its shadow is laid on the ground
        for (int i = 0; i < 3; i++)
        {
            this->Frame(1.0 / 60.0);
        }
        ASSERT_TRUE(shadow->IsShown());
        const std::vector<uint32_t> shown = this->Draw();
        shadow->GetGraphicsEntity()->SetVisible(false);
        const std::vector<uint32_t> hidden = this->Draw();
        shadow->GetGraphicsEntity()->SetVisible(true);
        const float floor = BrightnessAt(hidden, away);
        EXPECT_GT(floor, 20.0f) << "the floor is lit";
        for (const vector3& p : around)
        {
            SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.z);
            const float dark = BrightnessAt(shown, p);
            const float bare = BrightnessAt(hidden, p);
            EXPECT_LT(dark + 15.0f, bare) << "the shadow darkens the floor";
            EXPECT_LT(dark + 15.0f, floor) << "darker than the floor further away";
            EXPECT_LT(dark, 30.0f);
        }
    }
}

// The shadow is placed as its character comes into view, and hidden while it is out of view: a
// character moved out of view (no transform message) gets its shadow at its new place when the
// camera finds it again.
TEST_P(SampleCharactersGlTest, AShadowIsHiddenOutOfViewAndPlacedAgainWhenItsCharacterComesIntoView)
{
    vector3 feet;
    Properties::BlobShadowGraphicsProperty* shadow = this->TobinsShadowInView(feet);
    ASSERT_NE(nullptr, shadow);
    Graphics::Entity* patch = shadow->GetGraphicsEntity();
    EXPECT_TRUE(shadow->IsShown());
    EXPECT_TRUE(patch->GetVisible());

    // looking up into the sky, away from him
    Look(feet + vector3(0.0f, 30.0f, 0.0f), feet + vector3(0.0f, 60.0f, 1.0f));
    shadow->OnRender();
    EXPECT_FALSE(shadow->IsShown());
    EXPECT_FALSE(patch->GetVisible());

    // he is somewhere else now; the shadow stays where it was while nobody sees him
    const vector3 moved = feet + vector3(0.4f, 0.0f, 0.3f);
    matrix44 transform = this->tobin->GetMatrix44(Attr::Transform);
    transform.set_translation(moved);
    this->tobin->SetMatrix44(Attr::Transform, transform);
    Properties::ActorGraphicsProperty* body = static_cast<Properties::ActorGraphicsProperty*>(
        this->tobin->FindProperty(Properties::ActorGraphicsProperty::RTTI));
    ASSERT_NE(nullptr, body);
    body->GetCharEntity()->SetTransform(transform);
    shadow->OnRender();
    EXPECT_NEAR(feet.x, patch->GetTransform().translation().x, 0.01f);

    Look(moved + vector3(0.0f, 2.5f, 1.2f), moved);
    shadow->OnRender();
    EXPECT_TRUE(shadow->IsShown());
    EXPECT_TRUE(patch->GetVisible());
    const vector3 at = patch->GetTransform().translation();
    EXPECT_NEAR(moved.x, at.x, 0.01f);
    EXPECT_NEAR(moved.z, at.z, 0.01f);
    EXPECT_NEAR(0.03f, at.y, 0.05f) << "on the floor";

    // staying in view, he is not placed again every frame
    transform.set_translation(feet);
    this->tobin->SetMatrix44(Attr::Transform, transform);
    body->GetCharEntity()->SetTransform(transform);
    Look(feet + vector3(0.0f, 3.0f, 2.0f), feet);
    shadow->OnRender();
    EXPECT_NEAR(moved.x, patch->GetTransform().translation().x, 0.01f);
}

// Nobody hidden casts a shadow: hidden by the story, his shadow goes with him and stays off while
// he is in view, also when a location set-up switches the shadows on after hiding him (as one
// that hides a listed character does); shown again, his shadow lies under his feet again.
TEST_P(SampleCharactersGlTest, AHiddenCharacterCastsNoShadowAndGetsItBackWhenShown)
{
    vector3 feet;
    Properties::BlobShadowGraphicsProperty* shadow = this->TobinsShadowInView(feet);
    ASSERT_NE(nullptr, shadow);
    Graphics::Entity* patch = shadow->GetGraphicsEntity();
    ASSERT_TRUE(patch->GetVisible());

    Ptr<Message::GfxSetVisible> hide = Message::GfxSetVisible::Create();
    hide->SetVisible(false);
    this->tobin->HandleMessage(hide);
    EXPECT_FALSE(patch->GetVisible()) << "hidden with him";
    shadow->OnRender();
    EXPECT_FALSE(patch->GetVisible()) << "and not shown again while he is in view";
    Ptr<Message::TriggerBlobShadows> shadows = Message::TriggerBlobShadows::Create();
    shadows->useBlobShadows = true;
    this->tobin->HandleMessage(shadows);
    EXPECT_FALSE(patch->GetVisible()) << "the set-up's switch after hiding him";
    shadow->OnRender();
    EXPECT_FALSE(patch->GetVisible());

    Ptr<Message::GfxSetVisible> show = Message::GfxSetVisible::Create();
    show->SetVisible(true);
    this->tobin->HandleMessage(show);
    shadow->OnRender();
    EXPECT_TRUE(patch->GetVisible()) << "shown again";
    EXPECT_NEAR(feet.x, patch->GetTransform().translation().x, 0.01f);
    EXPECT_NEAR(feet.z, patch->GetTransform().translation().z, 0.01f);
}

// the cottage: from the door across the room; the garden: along the gravel path
INSTANTIATE_TEST_SUITE_P(Levels, SampleCharactersGlTest,
                         testing::Values(Walk{"cottage", "wood", vector3(0.0f, 0.0f, 0.0f)},
                                         Walk{"garden", "gravel", vector3(0.0f, 0.0f, 1.5f)}),
                         [](const testing::TestParamInfo<Walk>& info) { return std::string(info.param.level); });

// What the cottage's characters keep through saving and loading, with the player-character
// manager attached after the world's managers as the game attaches it: the lamp Tobin carries
// hangs at his hand again, lit; Mara wears the skin the story gave her and stays hidden, without
// her shadow.
class SampleCottageRestoreGlTest : public SampleCharactersGlTest
{
};

TEST_P(SampleCottageRestoreGlTest, TheCarriedLampMarasSkinAndHerBeingHiddenComeBackAfterLoading)
{
    Ptr<Managers::VekPcManager> pcs = new cottagetest::CottagePcManager;
    this->game->AttachManager(pcs);
    Game::Entity* lamp = this->entities->GetEntityByName("Storm Lamp", true);
    ASSERT_NE(nullptr, lamp);
    // the story's switch, sent to the lamp as its action sends it
    Ptr<Actions::Action> carry = Actions::Action::CreateActionFromString(
        "ActivateCharLight lightItem=lamp hardpoint=forearm_r attachTo=Tobin activate=true");
    lamp->HandleMessage(carry);
    ASSERT_TRUE(this->tobin->HasAttr(Attr::LightAttachment)) << "the carrier remembers what he carries";
    EXPECT_STREQ("items/lamp+Light+forearm_r", this->tobin->GetString(Attr::LightAttachment).Get());

    Game::Entity* mara = this->entities->GetEntityByName("Mara", true);
    ASSERT_NE(nullptr, mara);
    Ptr<Actions::ChangeSkin> coat = Actions::ChangeSkin::Create();
    coat->SetEntity(mara);
    coat->SetSkin("coat");
    coat->Execute();
    Ptr<Message::GfxSetVisible> hide = Message::GfxSetVisible::Create();
    hide->SetVisible(false);
    mara->HandleMessage(hide);
    this->Frame(1.0 / 60.0);

    this->tobin = 0;
    gamestatetest::LeaveWorld();
    ASSERT_TRUE(this->saveGames->ContinueGame());
    this->tobin = this->entities->GetEntityByName("Tobin", true);
    ASSERT_TRUE(this->tobin.isvalid());
    this->Frame(1.0 / 60.0);

    lamp = this->entities->GetEntityByName("Storm Lamp", true);
    ASSERT_NE(nullptr, lamp);
    auto* light = static_cast<Properties::CharacterLightProperty*>(
        lamp->FindProperty(Properties::CharacterLightProperty::RTTI));
    ASSERT_NE(nullptr, light);
    EXPECT_STREQ("items/lamp+Light+forearm_r", this->tobin->GetString(Attr::LightAttachment).Get());
    EXPECT_EQ(this->tobin.get(), light->GetCarrier()) << "he carries it again";
    EXPECT_NE(nullptr, light->GetFlicker().GetLightEntity()) << "lit";

    mara = this->entities->GetEntityByName("Mara", true);
    ASSERT_NE(nullptr, mara);
    ASSERT_TRUE(mara->HasAttr(Attr::CurrentSkin));
    ASSERT_TRUE(mara->HasAttr(Attr::IsVisible));
    EXPECT_STREQ("coat", mara->GetString(Attr::CurrentSkin).Get());
    EXPECT_FALSE(mara->GetBool(Attr::IsVisible));
    auto* body = static_cast<Properties::ActorGraphicsProperty*>(
        mara->FindProperty(Properties::ActorGraphicsProperty::RTTI));
    ASSERT_NE(nullptr, body);
    Graphics::CharEntity* drawn = body->GetCharEntity();
    EXPECT_FALSE(drawn->GetVisible()) << "she stays hidden";
    Properties::BlobShadowGraphicsProperty* shadow = ShadowOf(mara);
    ASSERT_NE(nullptr, shadow);
    ASSERT_TRUE(shadow->HasGraphicsEntity());
    const vector3 feet = mara->GetMatrix44(Attr::Transform).translation();
    Look(feet + vector3(0.0f, 2.5f, 1.2f), feet);
    shadow->OnRender();
    EXPECT_FALSE(shadow->GetGraphicsEntity()->GetVisible()) << "hidden, she casts no shadow";
    ASSERT_TRUE(drawn->HasCharacter3Set());
    const zCharacter3Set* skins = drawn->GetCharacter3Set();
    for (int i = 0; i < skins->GetNumSkins(); i++)
    {
        SCOPED_TRACE(skins->GetSkinAt(i).name.Get());
        EXPECT_EQ(skins->GetSkinAt(i).name == "coat", skins->GetSkinAt(i).visible);
    }
    this->game->RemoveManager(pcs);
}

// An in-game scene hides whom it does not show only while it plays: Mara, asleep while a scene
// shows Tobin alone, is as she was before it once it is over, shown or hidden by the story.
TEST_P(SampleCottageRestoreGlTest, ACharacterAnInGameSceneHidHasHerOwnVisibilityAfterIt)
{
    for (bool storyHidesHer : {false, true})
    {
        SCOPED_TRACE(storyHidesHer ? "hidden by the story" : "shown");
        Game::Entity* mara = this->entities->GetEntityByName("Mara", true);
        ASSERT_NE(nullptr, mara);
        Ptr<Message::GfxSetVisible> visibility = Message::GfxSetVisible::Create();
        visibility->SetVisible(!storyHidesHer);
        mara->HandleMessage(visibility);
        this->Frame(1.0 / 60.0);

        Ptr<Game::Cutscene> scene = Game::Cutscene::Create();
        scene->AddEntity(this->tobin);
        scene->Start();
        ASSERT_FALSE(this->entities->ExistsLiveEntityByName("Mara")) << "asleep while the scene plays";
        this->Frame(1.0 / 60.0);
        scene->Finish();
        this->Frame(1.0 / 60.0);

        mara = this->entities->GetEntityByName("Mara", true);
        ASSERT_NE(nullptr, mara) << "awake after the scene";
        EXPECT_EQ(!storyHidesHer, mara->GetBool(Attr::IsVisible));
        auto* body = static_cast<Properties::ActorGraphicsProperty*>(
            mara->FindProperty(Properties::ActorGraphicsProperty::RTTI));
        ASSERT_NE(nullptr, body);
        EXPECT_EQ(!storyHidesHer, body->GetCharEntity()->GetVisible()) << "as before the scene";
    }
}

INSTANTIATE_TEST_SUITE_P(Cottage, SampleCottageRestoreGlTest,
                         testing::Values(Walk{"cottage", "wood", vector3(0.0f, 0.0f, 0.0f)}),
                         [](const testing::TestParamInfo<Walk>& info) { return std::string(info.param.level); });

// Taking the lamp off Tobin takes the lamp only, its light and its graphics: the key plugged at
// his other forearm stays, on him and in his list of what he carries.
class SampleCottageCarryGlTest : public SampleCharactersGlTest
{
protected:
    bool Has(const char* joint, const char* resource)
    {
        Ptr<Message::GfxHasAttachment> ask = Message::GfxHasAttachment::Create();
        ask->SetJointName(joint);
        ask->SetResName(resource);
        this->tobin->HandleMessage(ask);
        return ask->GetHasAttachment();
    }
    int Attached()
    {
        Ptr<Message::GfxGetAttachmentEntities> ask = Message::GfxGetAttachmentEntities::Create();
        this->tobin->HandleMessage(ask);
        return ask->GetEntities().Size();
    }
};

TEST_P(SampleCottageCarryGlTest, TakingTheLampOffLeavesTheKeyAtHisOtherForearm)
{
    Game::Entity* lamp = this->entities->GetEntityByName("Storm Lamp", true);
    ASSERT_NE(nullptr, lamp);
    Ptr<Actions::Action> plug =
        Actions::Action::CreateActionFromString("DoPlugItem who=Tobin resource=items/key hardpoint=forearm_l");
    plug->SetEntity(this->tobin);
    plug->Execute();
    // held while handed over, as every message is: the lamp keeps none of them
    Ptr<Actions::Action> lightOn = Actions::Action::CreateActionFromString(
        "ActivateCharLight lightItem=lamp hardpoint=forearm_r attachTo=Tobin activate=true");
    lamp->HandleMessage(lightOn);
    this->Frame(1.0 / 60.0);
    ASSERT_TRUE(this->Has("forearm_l", "items/key"));
    ASSERT_TRUE(this->Has("forearm_r", "items/lamp"));
    ASSERT_EQ(3, this->Attached()) << "the key, the lamp and its light";

    Ptr<Actions::Action> lightOff = Actions::Action::CreateActionFromString(
        "ActivateCharLight lightItem=lamp hardpoint=forearm_r attachTo=Tobin activate=false");
    lamp->HandleMessage(lightOff);
    this->Frame(1.0 / 60.0);
    EXPECT_FALSE(this->Has("forearm_r", "items/lamp")) << "the lamp comes off";
    EXPECT_TRUE(this->Has("forearm_l", "items/key")) << "the key stays at his other forearm";
    EXPECT_EQ(1, this->Attached()) << "the light went with the lamp";
    EXPECT_STREQ("", this->tobin->GetString(Attr::LightAttachment).Get());
    ASSERT_TRUE(this->tobin->HasAttr(Attr::GfxAttachment));
    this->tobin->OnSave();
    EXPECT_STREQ("items/key+Resource+forearm_l;", this->tobin->GetString(Attr::GfxAttachment).Get());
}

INSTANTIATE_TEST_SUITE_P(Cottage, SampleCottageCarryGlTest,
                         testing::Values(Walk{"cottage", "wood", vector3(0.0f, 0.0f, 0.0f)}),
                         [](const testing::TestParamInfo<Walk>& info) { return std::string(info.param.level); });
}
