// The sample's entities with their placement, graphics and bodies, loaded from the built data
// folder over the whole engine: the cottage's items and its crate, the garden's gate and the
// sign that swings by it, Tobin and Mara walking the cottage, the gate's blockade, Mara picked
// by her hand and the crate dragged by the camera's mouse gripper.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "game/gametimesource.h"
#include "game/server.h"
#include "message/gfxgetgraphicsentities.h"
#include "message/internalswitchactivestate.h"
#include "pelluvia/loader/levelworld.h"
#include "pelluvia/util/gfxutilfixture.h"
#include "physics/entity.h"
#include "physics/level.h"
#include "message/gfxgetactiveanimation.h"
#include "message/movegoto.h"
#include "navigation/blockade.h"
#include "navigation/map.h"
#include "navigation/path3d.h"
#include "navigation/server.h"
#include "graphics/charentity.h"
#include "managers/focusmanager.h"
#include "gfx2/zshaderstate.h"
#include "posteffects/server.h"
#include "properties/actorgraphicsproperty.h"
#include "properties/ambiencebubbleproperty.h"
#include "properties/lightproperty.h"
#include "properties/actorphysicsproperty.h"
#include "properties/navigationblockadeproperty.h"
#include "properties/pathanimproperty.h"
#include "properties/chasecameraproperty.h"
#include "properties/pointnclickinputproperty.h"
#include "story/action.h"
#include "properties/physicsproperty.h"
#include "properties/stategraphicsproperty.h"
#include "gfx2/zgfxserver2.h"
#include "input2/inputevent.h"
#include "input2/inputserver.h"
#include "physics/shape.h"
#include "managers/envquerymanager.h"
#include "mathlib/zmath.h"
#include "properties/mousegripperproperty.h"
#include "properties/pickingproperty.h"
#include "propertyqueries.h"
#include "support/testenv.h"

namespace
{
using Strings = std::vector<std::string>;
using propertytest::Attached;
using propertytest::GraphicsOf;
using propertytest::PhysicsOf;

class SamplePropertiesGlTest : public loadertest::LevelWorldTest
{
protected:
    void SetUp() override
    {
        loadertest::LevelWorldTest::SetUp();
        this->gameTime = Game::GameTimeSource::Create();
        this->gameTime->UpdateTime(0.0);
    }
    void TearDown() override
    {
        // its window-event handler leaves the graphics server's window
        if (this->input.isvalid())
        {
            this->input->Close();
            this->input = 0;
        }
        loadertest::LevelWorldTest::TearDown();
        this->gameTime = 0;
    }
    // the framework input, its mouse at the centre of the screen
    void OpenInput()
    {
        this->input = Input2::InputServer::Create();
        this->input->Open();
        this->InputFrame(0.0, [this] { this->Mouse(Input2::InputEvent::MouseMove, 0); });
    }
    // a mouse event at the centre of the screen
    void Mouse(Input2::InputEvent::Type type, int button)
    {
        Input2::InputEvent e;
        e.SetType(type);
        e.SetButton(button);
        e.SetRelMousePos(vector2(0.5f, 0.5f));
        e.SetAbsMousePos(vector2(512.0f, 384.0f));
        this->input->PutEvent(e);
    }
    // a frame of the entities (none when frameTime is 0) inside an input frame with the events
    void InputFrame(double frameTime, const std::function<void()>& events = nullptr)
    {
        this->input->BeginFrame();
        if (events)
        {
            events();
        }
        if (frameTime > 0.0)
        {
            this->Frame(frameTime);
        }
        this->input->EndFrame();
    }
    // the view from eye looking down -z turned by yaw about y, or straight down
    static void LookFrom(const vector3& eye, bool down, float yaw = 0.0f)
    {
        matrix44 view;
        if (down)
        {
            view.rotate_x(-Z_HALF_PI);
        }
        view.rotate_y(yaw);
        view.translate(eye);
        view.invert_affine();
        zGfxServer2::Instance()->SetTransform(zGfxServer2::View, view);
    }
    // loads the level with the layers active
    void Load(const char* level, const char* layers)
    {
        this->RunOnGame({std::string("UPDATE _Instance_Levels SET _Layers = '") + layers + "' WHERE Id = '" + level +
                         "'"});
        this->loader->OpenProgressIndicator();
        ASSERT_TRUE(this->loader->LoadLevel(level));
    }
    // the live entity whose attribute holds the value
    Game::Entity* Find(const Attr::AttrId& attr, const char* value) const
    {
        for (Game::Entity* entity : this->entities->GetEntities())
        {
            if (entity->HasAttr(attr) && (entity->GetString(attr) == value))
            {
                return entity;
            }
        }
        ADD_FAILURE() << "no entity of " << value;
        return nullptr;
    }
    static matrix44 At(const vector3& pos)
    {
        matrix44 m;
        m.set_translation(pos);
        return m;
    }
    void Frame(double frameTime)
    {
        this->gameTime->UpdateTime(frameTime);
        this->physics->SetTime(this->physics->GetTime() + frameTime);
        this->entities->OnFrame();
    }

    static std::string BaseAnimation(Game::Entity* entity)
    {
        Ptr<Message::GfxGetActiveAnimation> ask = Message::GfxGetActiveAnimation::Create();
        ask->SetBase(true);
        entity->HandleMessage(ask);
        return ask->GetAnimation().Get();
    }

    Ptr<Game::GameTimeSource> gameTime;
    Ptr<Input2::InputServer> input;
};

TEST_F(SamplePropertiesGlTest, TheCottagesItemsAndCrateHaveTheirBodiesAndGraphics)
{
    this->Load("cottage", "");
    struct Case
    {
        const char* id;          // "Id" of the row
        const char* body;        // the composite, or empty for none
        const char* graphics;    // the resource of its one graphics entity
    };
    const Case cases[] = {
        {"oil_can", "items/oilcan", "items/oilcan"},
        {"letter", "items/letter", "items/letter"},
        {"cottage_crate", "cottage/crate", "cottage/crate/model"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        Game::Entity* entity = this->Find(Attr::Id, c.id);
        ASSERT_NE(nullptr, entity);
        Properties::PhysicsProperty* physics = PhysicsOf(entity);
        ASSERT_NE(nullptr, physics);
        const std::string body(c.body);
        EXPECT_EQ(!body.empty(), physics->IsEnabled());
        if (!body.empty())
        {
            ASSERT_NE(nullptr, physics->GetPhysicsEntity());
            EXPECT_EQ(body, physics->GetPhysicsEntity()->GetResourceName().Get());
        }
        zArray<Ptr<Graphics::Entity>> gfx = GraphicsOf(entity);
        EXPECT_EQ(Strings{c.graphics}, Attached(gfx));
    }
    // the crate stands on the floor where its row puts it, and stays there
    Game::Entity* crate = this->Find(Attr::Id, "cottage_crate");
    for (int frame = 0; frame < 30; frame++)
    {
        this->Frame(0.02);
    }
    gfxutiltest::ExpectNear(At(vector3(-3.0f, 0.3f, -3.0f)),
                            GraphicsOf(crate)[0]->GetTransform(), "crate");
}

TEST_F(SamplePropertiesGlTest, TheGardenGateShowsOneStateAndTheSignSwingsByIt)
{
    this->Load("garden", "");
    Game::Entity* gate = this->Find(Attr::Id, "garden_gate");
    ASSERT_NE(nullptr, gate);
    zArray<Ptr<Graphics::Entity>> pieces = GraphicsOf(gate);
    EXPECT_EQ(9, pieces.Size());
    EXPECT_EQ((Strings{"garden/gate/model/closed/left", "garden/gate/model/closed/right",
                       "garden/gate/model/closed/latch"}),
              Attached(pieces));
    Ptr<Message::InternalSwitchActiveState> open = Message::InternalSwitchActiveState::Create();
    open->SetStateName("open");
    gate->HandleMessage(open);
    EXPECT_EQ((Strings{"garden/gate/model/open/left", "garden/gate/model/open/right", "garden/gate/model/open/latch"}),
              Attached(pieces));
    EXPECT_EQ("open", std::string(PhysicsOf(gate)->GetPhysicsEntity()->GetComposite()->GetName().Get()));

    // the sign hangs by the gate on its path and swings about x
    Game::Entity* sign = this->Find(Attr::ID_, "garden_sign");
    ASSERT_NE(nullptr, sign);
    EXPECT_TRUE(sign->GetBool(Attr::AnimPlaying));
    zArray<Ptr<Graphics::Entity>> board = GraphicsOf(sign);
    ASSERT_EQ(1, board.Size());
    const vector3 hook(0.9f, 1.3f, 3.8f);
    gfxutiltest::ExpectNear(At(hook), board[0]->GetTransform(), "at rest");
    this->Frame(0.6);
    this->Frame(0.3);   // two key frames on: the widest swing
    const matrix44& swung = board[0]->GetTransform();
    EXPECT_NEAR(hook.x, swung.translation().x, 1e-4f);
    EXPECT_NEAR(hook.y, swung.translation().y, 1e-4f);
    EXPECT_NEAR(hook.z, swung.translation().z, 1e-4f);
    EXPECT_NEAR(std::cos(18.0f * 3.14159265f / 180.0f), swung.m[1][1], 1e-3f);
}

// Tobin stands by the door, Mara by the stove, both idle; sent across the room Tobin walks
// ("Gehen" at their "RelVelocity" of 0.6) to its middle and stands again.
TEST_F(SamplePropertiesGlTest, TobinAndMaraAreLiveCharactersInTheCottage)
{
    this->Load("cottage", "");
    Game::Entity* tobin = this->Find(Attr::Id, "tobin");
    Game::Entity* mara = this->Find(Attr::Id, "mara");
    ASSERT_NE(nullptr, tobin);
    ASSERT_NE(nullptr, mara);
    this->Frame(0.02);
    const struct
    {
        Game::Entity* entity;
        const char* graphics;
        vector3 place;
    } people[] = {{tobin, "characters/tobin", vector3(2.2f, 0.0f, 1.4f)},
                  {mara, "characters/mara", vector3(1.8f, 0.0f, -2.6f)}};
    for (const auto& p : people)
    {
        SCOPED_TRACE(p.graphics);
        auto* physics = static_cast<Properties::ActorPhysicsProperty*>(
            p.entity->FindProperty(Properties::ActorPhysicsProperty::RTTI));
        ASSERT_NE(nullptr, physics);
        EXPECT_TRUE(physics->IsEnabled());
        auto* graphics = static_cast<Properties::ActorGraphicsProperty*>(
            p.entity->FindProperty(Properties::ActorGraphicsProperty::RTTI));
        ASSERT_NE(nullptr, graphics);
        EXPECT_EQ(std::string(p.graphics), graphics->GetCharEntity()->GetResourceName().Get());
        EXPECT_NE(nullptr, graphics->GetCharEntity()->GetCharacter());
        EXPECT_EQ("Idle", BaseAnimation(p.entity));
        EXPECT_LT((p.entity->GetMatrix44(Attr::Transform).translation() - p.place).len(), 0.05f);
    }
    EXPECT_FLOAT_EQ(2.0f, mara->GetFloat(Attr::MaxVelocity));
    EXPECT_EQ("indoors", std::string(mara->GetString(Attr::CharacterSet).Get()));

    Ptr<Message::MoveGoto> go = Message::MoveGoto::Create();
    go->SetPosition(vector3(-1.0f, 0.0f, -1.0f));
    go->SetDistance(0.3f);
    tobin->HandleMessage(go);
    this->Frame(0.02);
    EXPECT_EQ("Gehen", BaseAnimation(tobin));
    int frames = 0;
    while (tobin->GetBool(Attr::Moving) && frames < 600)
    {
        this->Frame(0.02);
        frames++;
    }
    EXPECT_LT(frames, 600);
    EXPECT_EQ("Idle", BaseAnimation(tobin));
    EXPECT_LT((tobin->GetMatrix44(Attr::Transform).translation() - vector3(-1.0f, 0.0f, -1.0f)).len(), 0.6f);
    EXPECT_NEAR(1.0f, tobin->GetMatrix44(Attr::Transform).m[1][1], 1e-4f);
}

// While the gate is shut its box closes the navigation nodes it covers; the story's text that
// opens it gives them back.
TEST_F(SamplePropertiesGlTest, TheShutGateIsABlockadeUntilTheStoryOpensIt)
{
    this->Load("garden", "");
    // as the game state does once the level is loaded: the blockade is placed as the game starts
    ASSERT_TRUE(Game::Server::Instance()->Start());
    Game::Entity* gate = this->Find(Attr::Id, "garden_gate");
    ASSERT_NE(nullptr, gate);
    auto* blockadeProperty = static_cast<Properties::NavigationBlockadeProperty*>(
        gate->FindProperty(Properties::NavigationBlockadeProperty::RTTI));
    ASSERT_NE(nullptr, blockadeProperty);
    Navigation::Blockade* blockade = blockadeProperty->GetBlockade();
    ASSERT_NE(nullptr, blockade);
    EXPECT_TRUE(blockade->IsActive());
    EXPECT_EQ(1, this->navigation->GetNumBlockades());
    Navigation::Map* map = this->navigation->GetMap();
    ASSERT_NE(nullptr, map);
    const zArray<int>& covered = blockade->GetNodes();
    ASSERT_GT(covered.Size(), 0) << "the gate's box covers nodes of the garden's map";
    for (int i = 0; i < covered.Size(); i++)
    {
        EXPECT_FALSE(map->IsNodeEnabled(covered[i]));
    }
    // a path along the gravel path through the gateway passes no covered node
    Ptr<Navigation::Path3D> path = this->navigation->FindPath(vector3(0.0f, 0.0f, -2.0f), vector3(0.0f, 0.0f, 9.0f));
    for (int i = 0; i < 100 && !path->IsCompleted(); i++)
    {
        this->navigation->OnBeginFrame();
    }
    ASSERT_TRUE(path->IsCompleted());
    for (int p = 0; p < path->GetPoints().Size(); p++)
    {
        for (int i = 0; i < covered.Size(); i++)
        {
            EXPECT_GT((path->GetPoints()[p] - map->GetNode(covered[i]).position).len(), 1e-3f) << "round the box";
        }
    }

    Ptr<Actions::Action> open = Actions::Action::CreateActionFromString("DeactivateBlockade objectName=GardenGate");
    open->Execute();
    EXPECT_FALSE(blockade->IsActive());
    for (int i = 0; i < covered.Size(); i++)
    {
        EXPECT_TRUE(map->IsNodeEnabled(covered[i]));
    }
    Game::Server::Instance()->Stop();
}
}

namespace
{
TEST_F(SamplePropertiesGlTest, TheCottagesOilLampFlickersAndTheDaylightHoldsStill)
{
    this->Load("cottage", "");
    auto lightOf = [this](const char* id) {
        Game::Entity* entity = this->Find(Attr::Id, id);
        return static_cast<Properties::LightProperty*>(entity->FindProperty(Properties::LightProperty::RTTI));
    };
    Properties::LightProperty* lamp = lightOf("cottage_lamp");
    Properties::LightProperty* daylight = lightOf("cottage_daylight");
    ASSERT_NE(nullptr, lamp->GetLightEntity());
    ASSERT_NE(nullptr, daylight->GetLightEntity());
    EXPECT_TRUE(lamp->GetFlicker().IsEnabled());
    EXPECT_FLOAT_EQ(0.15f, lamp->GetFlicker().GetIntensity());
    EXPECT_FALSE(daylight->GetFlicker().IsEnabled());
    float lowest = 2.0f;
    float highest = 0.0f;
    for (int frame = 0; frame < 40; frame++)
    {
        this->Frame(0.05);
        const float intensity = lamp->GetLightEntity()->GetIntensity();
        lowest = std::min(lowest, intensity);
        highest = std::max(highest, intensity);
        EXPECT_LE(lamp->GetLightEntity()->GetLightTransform().translation().len(), 0.03f * 1.7321f + 1e-5f);
        EXPECT_FLOAT_EQ(1.0f, daylight->GetLightEntity()->GetIntensity());
    }
    EXPECT_GE(lowest, 0.85f - 1e-5f);
    EXPECT_LE(highest, 1.15f + 1e-5f);
    EXPECT_GT(highest - lowest, 0.02f) << "the flame moves";
}

TEST_F(SamplePropertiesGlTest, AsTobinWalksOutOfTheCottageDoorTheLookBlendsToTheGardensAir)
{
    // Tobin has come out of the cottage: the garden's own Tobin stands on the doorstep at the west
    // edge of the garden's ground, just outside the garden's box, facing east
    // as the game state has them: the post effects before the level, the camera on Tobin
    Ptr<PostEffects::Server> postEffects = PostEffects::Server::Create();
    postEffects->Open();
    Ptr<Managers::FocusManager> focus = Managers::FocusManager::Create();
    this->Load("garden", "");
    Game::Entity* tobin = this->Find(Attr::Id, "tobin_garden");
    ASSERT_NE(nullptr, tobin);
    focus->SetCameraFocusEntity(tobin);
    auto regionOf = [this](const char* id) {
        Game::Entity* entity = this->Find(Attr::Id, id);
        auto* prop = static_cast<Properties::AmbienceBubbleProperty*>(
            entity->FindProperty(Properties::AmbienceBubbleProperty::RTTI));
        return prop->GetPostEffectEntity();
    };
    PostEffects::Entity* doorstep = regionOf("garden_doorstep");
    PostEffects::Entity* air = regionOf("garden_air");
    ASSERT_NE(nullptr, doorstep);
    ASSERT_NE(nullptr, air);
    EXPECT_EQ(doorstep, postEffects->GetDefaultEntity());
    EXPECT_EQ(PostEffects::Entity::Box, air->GetShapeType());
    EXPECT_STREQ("textures:sky/garden.dds", air->GetParams().skyTexture.Get()) << "the row's \".png\" became \".dds\"";
    ASSERT_NE(nullptr, air->GetParams().GetSkyTexture());
    EXPECT_TRUE(air->GetParams().fogColor.isequal(vector4(0.78f, 0.84f, 0.9f, 0.4f), 1e-5f));

    // the garden's sky object, as the post-effect manager hands it to the server at the start
    const zArray<Ptr<Graphics::Entity>> skies = this->envEntities->GetGraphicsEntities("|Level|Environment|sky_1");
    ASSERT_EQ(1, skies.Size()) << "the garden's sky is the environment object the post effects look for";
    postEffects->SetSkyEntities(skies);

    // one frame of the game: the world, then the post effects at the system time
    double time = 0.0;
    auto frame = [&](double dt) {
        this->Frame(dt);
        time += dt;
        postEffects->SetTime(time);
        postEffects->OnFrame();
    };
    frame(0.02);
    EXPECT_LT(postEffects->GetPointOfInterest().x, -3.2f) << "the camera follows Tobin on the doorstep";
    EXPECT_EQ(doorstep, postEffects->GetBlendTargetEntity());
    EXPECT_FLOAT_EQ(1.0f, postEffects->GetCurrentParams().fogColor.w) << "clear air: no fog";

    // he walks east along the gravel path into the garden
    Ptr<Message::MoveGoto> go = Message::MoveGoto::Create();
    go->SetPosition(vector3(-2.0f, 0.0f, -0.6f));
    tobin->HandleMessage(go);
    int frames = 0;
    while (postEffects->GetBlendTargetEntity() != air && frames++ < 500)
    {
        frame(0.02);
    }
    const vector3 at = tobin->GetMatrix44(Attr::Transform).translation();
    EXPECT_EQ(air, postEffects->GetBlendTargetEntity())
        << "Tobin never entered the garden's air; he is at " << at.x << ", " << at.y << ", " << at.z;
    EXPECT_NEAR(0.0f, at.y, 0.5f) << "on the ground";
    EXPECT_GT(postEffects->GetPointOfInterest().x, -3.2f);
    EXPECT_TRUE(postEffects->IsBlending());
    // over the garden's fade time of 2 s the fog draws in step by step
    float lastFog = postEffects->GetCurrentParams().fogColor.w;
    for (int i = 0; i < 50; i++)
    {
        frame(0.02);
        const float fog = postEffects->GetCurrentParams().fogColor.w;
        EXPECT_LE(fog, lastFog);
        lastFog = fog;
    }
    EXPECT_LT(lastFog, 1.0f) << "half way the fog is on its way";
    EXPECT_GT(lastFog, 0.4f) << "and not there yet";
    for (int i = 0; i < 60; i++)
    {
        frame(0.02);
    }
    EXPECT_FALSE(postEffects->IsBlending());
    EXPECT_NEAR(0.4f, postEffects->GetCurrentParams().fogColor.w, 1e-5f) << "the garden's fog";
    EXPECT_FLOAT_EQ(0.9f, postEffects->GetCurrentParams().saturation);
    EXPECT_EQ(air->GetParams().GetSkyTexture(), postEffects->GetCurrentParams().GetSkyTexture());
    const zShaderArg& shown = skies[0]->GetRenderContext().GetShaderOverrides().GetArg(zShaderState::DiffMap0);
    EXPECT_EQ(static_cast<zRoot*>(air->GetParams().GetSkyTexture()), shown.GetTexture()) << "the sky shows it";
    EXPECT_FLOAT_EQ(1.05f, skies[0]->GetRenderContext().GetShaderOverrides().GetArg(zShaderState::Intensity0).GetFloat());

    focus->SetFocusEntity(nullptr);
    focus = 0;
    this->entities->RemoveAllEntities();
    postEffects->Close();
}

TEST_F(SamplePropertiesGlTest, TobinTakesTheMouseAndBothCharactersLeaveTheViewToTheStartCamera)
{
    this->Load("cottage", "");
    const struct
    {
        const char* id;
        bool input;
        bool pointAndClick;   // the player's clicks reach Tobin through the game's input instead
    } people[] = {{"tobin", true, false}, {"mara", false, true}};
    for (const auto& p : people)
    {
        SCOPED_TRACE(p.id);
        Game::Entity* entity = this->Find(Attr::Id, p.id);
        ASSERT_NE(nullptr, entity);
        EXPECT_EQ(p.pointAndClick, nullptr != entity->FindProperty(Properties::PointNClickInputProperty::RTTI));
        EXPECT_NE(nullptr, entity->FindProperty(Properties::ChaseCameraProperty::RTTI));
        EXPECT_EQ(p.input, entity->GetBool(Attr::InputFocus));
        EXPECT_FALSE(entity->GetBool(Attr::CameraFocus)) << "the start camera keeps the view";
    }
}

// Her picking file puts a sphere on each forearm below the joint, where her hand is: the mouse
// over her right hand finds her there, in front of her coarse body's surface.
TEST_F(SamplePropertiesGlTest, TheMouseOverMarasHandNamesMara)
{
    this->Load("cottage", "");
    Game::Entity* mara = this->Find(Attr::Id, "mara");
    ASSERT_NE(nullptr, mara);
    EXPECT_EQ("characters/mara/skeleton", std::string(mara->GetString(Attr::PickingPhysics).Get()));
    // every body of the file names a joint of her rig
    EXPECT_TRUE(mara->GetBool(Attr::PolyPickingEnabled));
    auto* picking = static_cast<Properties::PickingProperty*>(mara->FindProperty(Properties::PickingProperty::RTTI));
    EXPECT_EQ(15, picking->GetNumPickingShapes());
    // Tobin has no picking file: his body is what the mouse finds
    EXPECT_FALSE(this->Find(Attr::Id, "tobin")->GetBool(Attr::PolyPickingEnabled));
    this->Frame(0.02);

    auto* graphics =
        static_cast<Properties::ActorGraphicsProperty*>(mara->FindProperty(Properties::ActorGraphicsProperty::RTTI));
    Graphics::CharEntity* character = graphics->GetCharEntity();
    const int forearm = character->GetJointIndexByName("forearm_r");
    ASSERT_GE(forearm, 0);
    // her pose as the frame's rendering would have evaluated it (no frame is drawn here)
    character->UpdateSkeleton(true);
    const vector3 hand = character->GetJointMatrix(forearm) * vector3(0.0f, -0.3f, 0.0f);
    // her right is -x (the stove stands at her left): the eye 1 beside her right hand, looking at it
    LookFrom(hand - vector3(1.0f, 0.0f, 0.0f), false, -Z_HALF_PI);
    this->OpenInput();
    // active, the manager's ray ignores the probe spheres of the characters' bodies
    this->envQuery->OnActivate();
    this->input->BeginFrame();
    this->envQuery->OnFrame();
    this->input->EndFrame();
    this->envQuery->OnDeactivate();
    EXPECT_EQ(mara, this->envQuery->GetEntityUnderMouse());
    // on the hand's sphere (radius 0.065), not on her body's capsule
    EXPECT_NEAR(hand.x - 0.065f, this->envQuery->GetMousePos3d().x, 0.01f);
    // the pass is over: the hand no longer collides, her body does again
    EXPECT_EQ(0u, picking->GetPickingShapeAt(0)->GetCategoryBits());
}

// The start camera's gripper: a click on the crate from above grabs it, the mouse drags it, and
// letting go of the button drops it.
TEST_F(SamplePropertiesGlTest, TheCamerasMouseGripperDragsTheCottagesCrate)
{
    this->Load("cottage", "");
    Game::Entity* camera = this->Find(Attr::Id, "cottage_start_camera");
    ASSERT_NE(nullptr, camera);
    auto* gripper = static_cast<Properties::MouseGripperProperty*>(
        camera->FindProperty(Properties::MouseGripperProperty::RTTI));
    ASSERT_NE(nullptr, gripper);
    Game::Entity* crate = this->Find(Attr::Id, "cottage_crate");
    ASSERT_NE(nullptr, crate);
    const Physics::Entity* body = PhysicsOf(crate)->GetPhysicsEntity();
    ASSERT_NE(nullptr, body);

    // 3 above the crate's top, looking down on it
    LookFrom(vector3(-3.0f, 3.6f, -3.0f), true);
    this->OpenInput();
    this->InputFrame(0.02);
    this->InputFrame(0.02);
    EXPECT_EQ(body->GetUniqueId(), gripper->GetContact().entityId);
    this->InputFrame(0.02, [this] { this->Mouse(Input2::InputEvent::MouseButtonDown, Input2::InputEvent::LeftButton); });
    ASSERT_TRUE(gripper->IsHolding());

    // the mouse to the right of the screen: +x from above
    this->InputFrame(0.02, [this] {
        Input2::InputEvent e;
        e.SetType(Input2::InputEvent::MouseMove);
        e.SetRelMousePos(vector2(0.65f, 0.5f));
        e.SetAbsMousePos(vector2(0.65f * 1024.0f, 384.0f));
        this->input->PutEvent(e);
    });
    for (int frame = 0; frame < 100; frame++)
    {
        this->InputFrame(0.02);
    }
    EXPECT_TRUE(gripper->IsHolding());
    EXPECT_GT(body->GetTransform().translation().x, -2.8f);
    this->InputFrame(0.02, [this] { this->Mouse(Input2::InputEvent::MouseButtonUp, Input2::InputEvent::LeftButton); });
    EXPECT_FALSE(gripper->IsHolding());
    EXPECT_EQ(nullptr, gripper->GetDummyBodyId());
}
}
