// The game's cameras in the game's own program on the built data folder, played with the window
// system's keys and mouse as a player plays: a new game begun in the garden ("-level garden").
// The game camera holds the player's input with the view, and Tab hands neither to anyone else;
// the oiled key opening the gate cuts to the gate's cut-scene camera, which keeps the gate in the
// middle of the picture, and the end of the scene gives input and view back to the game camera;
// clicks walk Tobin again after it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>
#include <sstream>
#include <chrono>

#include "attr/frameworkattributes.h"
#include "code/application/vekapptest.h"
#include "code/properties/effectshows.h"
#include "code/samplerows.h"
#include "game/entity.h"
#include "graphics/cameraentity.h"
#include "graphics/server.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/entitymanager.h"
#include "managers/envquerymanager.h"
#include "managers/focusmanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/story/vekoffmanager.h"
#include "message/settransform.h"
#include "physics/materialtable.h"
#include "physics/server.h"
#include "physics/contactpoint.h"
#include "properties/stateproperty.h"
#include "story/action.h"

namespace
{
class SampleCamerasGlTest : public apptest::VekAppTest
{
protected:
    void SetUp() override
    {
        apptest::VekAppTest::SetUp();
        this->Open({"-level", "garden"});
    }
    static Managers::FocusManager* Focus() { return Managers::FocusManager::Instance(); }
    // the camera the camera manager drives: the view of normal play
    static Game::Entity* GameCamera() { return Managers::VekCameraManager::Instance()->GetActiveCamera(); }
    static Game::Entity* Named(const char* name)
    {
        return Managers::EntityManager::Instance()->GetEntityByName(name, true);
    }
    static bool CutscenePlays() { return Managers::VekCutsceneManager::Instance()->IsCutscenePlaying(); }
    static int GameState() { return Managers::UserInteraction::Instance()->GetGameState(); }
    // where the world point lies on the screen through the level's camera (0..1 each way)
    static vector2 OnScreen(const vector3& world)
    {
        Graphics::CameraEntity* camera = Graphics::Server::Instance()->GetCamera();
        vector3 p;
        camera->GetViewProjection().transform_coord(p, world);
        return vector2(0.5f * p.x + 0.5f, -0.5f * p.y + 0.5f);
    }
    // keys of the window system's keyboard going down together, in the order given, then up
    // again in the next frame; each frame made
    void PressKeys(std::initializer_list<SDL_Keycode> keys)
    {
        apptest::PushKeys(keys, true);
        this->Step();
        apptest::PushKeys(keys, false);
        this->Step();
    }
    // Tab, then Control-Tab, in normal play or in a cut-scene: the focus entity holds both
    // focuses still
    void TabMovesNoFocusFrom(Game::Entity* holder, const char* when)
    {
        SCOPED_TRACE(when);
        ASSERT_NE(nullptr, holder);
        EXPECT_EQ(holder, Focus()->GetInputFocusEntity());
        EXPECT_EQ(holder, Focus()->GetCameraFocusEntity());
        for (bool control : {false, true})
        {
            SCOPED_TRACE(control ? "Control-Tab" : "Tab");
            if (control)
            {
                this->PressKeys({SDLK_LCTRL, SDLK_TAB});
            }
            else
            {
                this->PressKeys({SDLK_TAB});
            }
            this->Step();
            EXPECT_EQ(holder, Focus()->GetInputFocusEntity());
            EXPECT_EQ(holder, Focus()->GetCameraFocusEntity());
        }
    }
    // what the oiled key used on the gate does: the gate opens and its cut-scene starts
    void OpenTheGateWithTheOiledKey()
    {
        const zString opening = samplerows::CombineActionsOf("openTheGate");
        ASSERT_NE(-1, opening.FindStringIndex("StartCutScene", 0)) << opening.Get();
        const zArray<Ptr<Actions::Action>> actions = Actions::Action::CreateActionListFromString(opening);
        ASSERT_GT(actions.Size(), 0);
        for (int i = 0; i < actions.Size(); i++)
        {
            actions[i]->Execute();
        }
    }
    // the narrator's line over and the camera settled, as a player waits before clicking
    void Settle()
    {
        this->StepUntil([] { return !Managers::VekOffManager::Instance()->IsOffTextShown(); }, 20.0);
        for (int i = 0; i < 30; i++)
        {
            this->Step();
        }
    }
    // a click of the window's left button where the camera shows the world point on the ground;
    // the steps until Tobin has walked half a metre (false when he has left the game: after the
    // gate's scene the story quits to the menu a little later)
    bool ClickTheGroundAt(const vector3& ground)
    {
        const vector3 start = PositionOf(Tobin());
        const vector2 at = OnScreen(ground);
        apptest::PushMouseMove(at);
        this->Step();
        this->Step();
        Managers::EnvQueryManager* query = Managers::EnvQueryManager::Instance();
        EXPECT_TRUE(query->HasMouseIntersection() && (Flat(query->GetMousePos3d(), ground) < 0.2f))
            << "the mouse on the ground at " << ground.x << " " << ground.z;
        this->ClickOnScreen(at);
        return this->StepUntil([&] { return !Tobin() || (Flat(PositionOf(Tobin()), start) > 0.5f); }, 10.0) &&
               Tobin();
    }
};

TEST_F(SampleCamerasGlTest, TabMovesNeitherInputNorViewFromTheGameCameraAndTheGatesCutsceneHandsBothBack)
{
    ASSERT_TRUE(this->ArriveIn("garden"));
    this->Settle();
    Game::Entity* camera = GameCamera();
    ASSERT_NE(nullptr, camera);
    EXPECT_STREQ("GameCamera", camera->GetCategory().Get());
    this->TabMovesNoFocusFrom(camera, "in normal play");

    // the gate's cut-scene takes both to its camera, and Tab hands neither on meanwhile
    this->OpenTheGateWithTheOiledKey();
    Game::Entity* gateCamera = Named("GateCamera");
    ASSERT_NE(nullptr, gateCamera);
    ASSERT_TRUE(this->StepUntil([&] { return CutscenePlays() && (Focus()->GetCameraFocusEntity() == gateCamera); },
                                5.0))
        << "the scene cuts to the gate's camera";
    this->TabMovesNoFocusFrom(gateCamera, "in the gate's cut-scene");

    // its end gives both back to the game camera, and the game goes on as before
    ASSERT_TRUE(this->StepUntil([] { return !CutscenePlays(); }, 60.0)) << "the scene ends";
    this->Step();
    EXPECT_EQ(camera, Focus()->GetInputFocusEntity());
    EXPECT_EQ(camera, Focus()->GetCameraFocusEntity());
    EXPECT_EQ(int(Managers::UserInteraction::Normal), GameState());
    this->TabMovesNoFocusFrom(camera, "after the cut-scene");
    this->Settle();
    EXPECT_TRUE(this->ClickTheGroundAt(vector3(0.0f, 0.0f, 1.5f))) << "a click walks Tobin down the path";
}

TEST_F(SampleCamerasGlTest, TheGatesCutsceneKeepsTheGateInTheMiddleOfThePictureAndEndsInNormalPlay)
{
    ASSERT_TRUE(this->ArriveIn("garden"));
    this->Settle();
    Game::Entity* gate = Named("GardenGate");
    ASSERT_NE(nullptr, gate);
    Game::Entity* gateCamera = Named("GateCamera");
    ASSERT_NE(nullptr, gateCamera);
    this->OpenTheGateWithTheOiledKey();

    // every drawn frame of the scene that its camera shoots: the gate within the middle half of
    // the picture, both ways, and in front of the camera
    int shot = 0;
    vector2 worst(0.5f, 0.5f);
    bool inFront = true;
    ASSERT_TRUE(this->StepUntil(
        [&] {
            if (!CutscenePlays())
            {
                return true;
            }
            if (Focus()->GetCameraFocusEntity() == gateCamera)
            {
                shot++;
                const vector2 at = OnScreen(PositionOf(gate));
                if ((at - vector2(0.5f, 0.5f)).len() > (worst - vector2(0.5f, 0.5f)).len())
                {
                    worst = at;
                }
                const matrix44 view = Graphics::Server::Instance()->GetCamera()->GetTransform();
                // a camera looks down its -z
                inFront = inFront && (dot(PositionOf(gate) - view.translation(), view.z_axis()) < 0.0f);
            }
            return false;
        },
        60.0))
        << "the scene ends";
    EXPECT_GT(shot, 10) << "the gate's camera shot the scene";
    EXPECT_TRUE(inFront);
    EXPECT_GT(worst.x, 0.25f);
    EXPECT_LT(worst.x, 0.75f);
    EXPECT_GT(worst.y, 0.25f);
    EXPECT_LT(worst.y, 0.75f);

    // back in normal play, seen through the game camera
    this->Step();
    EXPECT_EQ(int(Managers::UserInteraction::Normal), GameState());
    EXPECT_EQ(GameCamera(), Focus()->GetCameraFocusEntity());
    EXPECT_EQ(GameCamera(), Focus()->GetInputFocusEntity());
    EXPECT_STREQ("open", gate->GetString(Attr::State).Get());
}

// Dust puffs from the swinging gate; Mara, who stays in the cottage, is heard from off stage while
// the camera comes down the path; the scene darkens before its end and the picture comes back
// bright in normal play.
TEST_F(SampleCamerasGlTest, TheGatesCutsceneLetsMaraBeHeardFromTheCottageAndFadesBackIntoPlay)
{
    ASSERT_TRUE(this->ArriveIn("garden"));
    this->Settle();
    EXPECT_EQ(nullptr, Managers::EntityManager::Instance()->FindLiveEntityByName("Mara")) << "she is not in the garden";
    Managers::VekOffManager* off = Managers::VekOffManager::Instance();
    Managers::VekCameraManager* cameras = Managers::VekCameraManager::Instance();
    this->OpenTheGateWithTheOiledKey();
    bool dust = false;
    ASSERT_TRUE(this->StepUntil(
        [&] {
            dust = dust || worldtest::EffectShows("dust_puff");
            return off->IsOffTextShown() && (std::string(off->GetText().Get()).find("Mind the hinges") != std::string::npos); },
        30.0))
        << "her line is shown";
    EXPECT_TRUE(CutscenePlays()) << "during the scene";
    EXPECT_TRUE(dust) << "dust puffs from the swinging gate";
    EXPECT_STREQ("mara_says", off->GetSoundId().Get()) << "in her voice";
    ASSERT_TRUE(this->StepUntil([&] { return cameras->IsFadingOut() || cameras->IsBlackScreenShown(); }, 20.0))
        << "the picture darkens";
    EXPECT_TRUE(CutscenePlays()) << "before the scene ends";
    ASSERT_TRUE(this->StepUntil([] { return !CutscenePlays(); }, 10.0)) << "the scene ends";
    ASSERT_TRUE(this->StepUntil([&] { return !cameras->IsFading(); }, 5.0)) << "the picture brightens again";
    EXPECT_FALSE(cameras->IsFadeInRefused());
    EXPECT_EQ(int(Managers::UserInteraction::Normal), GameState());
    EXPECT_EQ(GameCamera(), Focus()->GetCameraFocusEntity());
}

// Tobin stood under every camera of both rooms and next to it, by the walls and in the corners:
// the cottage's set-up high in its corner, the set-up before the wall safe's lock (the view the
// safe's minigame turns to, here holding Tobin in its focus), and the garden's camera over its
// north fence, which follows him along it. The camera's eye steps out of his body where it stands
// in it; no frame, while the camera comes to rest, is drawn from behind a wall, the floor or the
// ceiling: nothing fixed lies between his chest and the eye, nor before the eye within its near
// plane.
struct CameraSpots
{
    const char* level;
    const char* path;  // the camera set-up or path held while he stands there ("" for the room's own)
    std::vector<vector3> spots;
};

void PrintTo(const CameraSpots& spots, std::ostream* out)
{
    *out << spots.level << " " << spots.path;
}

class SampleCameraRoomGlTest : public apptest::VekAppTest, public testing::WithParamInterface<CameraSpots>
{
protected:
    // what fixed shape the frame's eye is behind, seen from Tobin's chest, or sees within its near
    // plane; empty when none
    static std::string FixedShapeBeforeTheEye()
    {
        Graphics::CameraEntity* camera = Graphics::Server::Instance()->GetCamera();
        const matrix44 view = camera->GetTransform();
        const vector3 eye = view.translation();
        const vector3 chest = PositionOf(Tobin()) + vector3(0.0f, 1.2f, 0.0f);
        Physics::Server* physics = Physics::Server::Instance();
        const struct
        {
            const char* what;
            vector3 from, way;
        } rays[] = {{"between Tobin's chest and the eye", chest, eye - chest},
                    {"before the eye, within its near plane", eye, -view.z_axis() * camera->GetCamera().GetNearPlane()}};
        for (const auto& ray : rays)
        {
            // probes and triggers are no walls
            Physics::FilterSet unseen;
            unseen.AddMaterialType(Physics::MaterialTable::StringToMaterial("Probe"));
            unseen.AddMaterialType(Physics::MaterialTable::StringToMaterial("Trigger"));
            physics->RayCheck(ray.from, ray.way, unseen);
            for (const Physics::ContactPoint& contact : physics->GetContactPoints())
            {
                if (0 == contact.rigidBodyId)
                {
                    std::ostringstream text;
                    text << "a fixed shape " << ray.what << " at " << contact.position.x << " " << contact.position.y
                         << " " << contact.position.z << ", the eye at " << eye.x << " " << eye.y << " " << eye.z;
                    return text.str();
                }
            }
        }
        return "";
    }
};

TEST_P(SampleCameraRoomGlTest, NoFrameIsDrawnFromOutsideTheRoomWhereverTobinStandsUnderItsCameras)
{
    const CameraSpots& c = GetParam();
    this->Open({"-level", c.level});
    ASSERT_TRUE(this->ArriveIn(c.level));
    this->Settle();
    Managers::VekCameraManager* cameras = Managers::VekCameraManager::Instance();
    if (*c.path)
    {
        ASSERT_GE(cameras->FindPath(c.path), 0);
        cameras->MoveToPath(c.path, 0, 0, 0.0f, 0.0f, 0.0f, false, false, false, false);
    }
    int frames = 0;
    for (const vector3& spot : c.spots)
    {
        SCOPED_TRACE(testing::Message() << "Tobin at " << spot.x << " " << spot.z);
        matrix44 place = Tobin()->GetMatrix44(Attr::Transform);
        place.set_translation(spot);
        Ptr<Message::SetTransform> move = Message::SetTransform::Create();
        move->SetMatrix(place);
        Tobin()->HandleMessage(move);
        // the camera comes to rest over a second and a half; every frame drawn on the way is looked at
        std::string behind;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
        while (behind.empty() && (std::chrono::steady_clock::now() < until))
        {
            this->Step([&] { behind = FixedShapeBeforeTheEye(); });
            frames++;
        }
        EXPECT_EQ("", behind);
        EXPECT_LT(Flat(PositionOf(Tobin()), spot), 0.3f) << "he stands there";
    }
    EXPECT_GT(frames, int(c.spots.size())) << "frames were drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, SampleCameraRoomGlTest,
    testing::Values(
        // the set-up in the south-west corner (-3, 2, 3): under it and around it, then the other corners
        CameraSpots{"cottage", "",
                    {vector3(-3.0f, 0.0f, 3.0f), vector3(-3.4f, 0.0f, 3.4f), vector3(-2.6f, 0.0f, 3.0f),
                     vector3(-3.0f, 0.0f, 2.6f), vector3(3.4f, 0.0f, 3.4f), vector3(3.3f, 0.0f, -3.4f),
                     vector3(-3.4f, 0.0f, -3.4f)}},
        // the set-up before the safe's lock (2.95, 1.4, -0.7), a step from the east wall
        CameraSpots{"cottage", "cottage_safe_view",
                    {vector3(2.95f, 0.0f, -0.7f), vector3(3.3f, 0.0f, -0.7f), vector3(2.6f, 0.0f, -0.7f),
                     vector3(3.3f, 0.0f, -0.35f), vector3(3.3f, 0.0f, -1.05f)}},
        // the path over the north fence (z -4), the camera about 3.6 north of the path's line
        CameraSpots{"garden", "",
                    {vector3(-3.4f, 0.0f, -3.6f), vector3(-1.5f, 0.0f, -3.6f), vector3(0.5f, 0.0f, -3.6f),
                     vector3(2.5f, 0.0f, -3.6f), vector3(3.4f, 0.0f, -3.6f)}}));
}
