// The managers that bind world services to the game loop, in a level being built over an opened
// device (the post-effect server's white texture and the grass maps need one): the post-effect
// manager's server life and what it hands the server at world start, and the vegetation
// manager's grass renderer life.
#include <string>

#include <gtest/gtest.h>

#include "envworldfixture.h"
#include "file/zfileserver2.h"
#include "graphics/cell.h"
#include "graphics/lightentity.h"
#include "graphics/serverlink.h"
#include "managers/posteffectmanager.h"
#include "managers/vegetationmanager.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Managers::PostEffectManager;
using Managers::VegetationManager;

class WorldServiceManagersTest : public enventitytest::EnvWorldTest
{
protected:
    void SetUp() override
    {
        enventitytest::EnvWorldTest::SetUp();
        // the device and the sample's shaders and textures; the scene objects stay the test's
        this->UseSampleData();
        zFileServer2::Instance()->SetAssign("gfxlib", (this->gfxlibDir + "/").c_str());
    }

    void TearDown() override
    {
        for (Ptr<Graphics::LightEntity>& light : this->lights)
        {
            if (0 != light->GetCell())
            {
                this->level->RemoveEntity(light);
            }
        }
        this->lights.clear();
        enventitytest::EnvWorldTest::TearDown();
    }

    // a light of the type, attached to the level; a point light reaching the whole level
    Graphics::LightEntity* Light(zLight::Type type)
    {
        Ptr<Graphics::LightEntity> light = Graphics::LightEntity::Create();
        light->SetLightType(type);
        light->SetRange(1000.0f);
        this->level->AttachEntity(light);
        this->lights.push_back(light);
        return light.get();
    }

    // the light entities of the level's root cell, in order
    std::vector<Graphics::Entity*> RootLights() const
    {
        std::vector<Graphics::Entity*> result;
        Graphics::Cell* root = this->level->GetRootCell();
        for (int i = 0; i < root->GetNumEntities(Graphics::Entity::Light); i++)
        {
            result.push_back(root->GetEntityAt(Graphics::Entity::Light, i));
        }
        return result;
    }

    std::vector<Ptr<Graphics::LightEntity>> lights;
};

TEST_F(WorldServiceManagersTest, ThePostEffectServerLivesWhileTheManagerIsAttached)
{
    Ptr<PostEffectManager> manager = PostEffectManager::Create();
    EXPECT_EQ(nullptr, manager->GetServer());
    this->gameServer->AttachManager(manager);
    ASSERT_TRUE(PostEffects::Server::HasInstance());
    EXPECT_EQ(PostEffects::Server::Instance(), manager->GetServer());
    EXPECT_TRUE(manager->GetServer()->IsOpen());
    // the server's frame runs with the game's, on a level without regions
    this->gameServer->OnFrame();

    this->gameServer->RemoveManager(manager);
    EXPECT_EQ(nullptr, manager->GetServer());
    EXPECT_FALSE(PostEffects::Server::HasInstance());
}

TEST_F(WorldServiceManagersTest, TheFirstDirectionalLightOfTheRootCellAndTheSkyGoToTheServer)
{
    Ptr<PostEffectManager> manager = PostEffectManager::Create();
    this->gameServer->AttachManager(manager);
    Graphics::LightEntity* point = this->Light(zLight::Point);
    Graphics::LightEntity* sun = this->Light(zLight::Directional);
    Graphics::LightEntity* moon = this->Light(zLight::Directional);
    ASSERT_EQ((std::vector<Graphics::Entity*>{point, sun, moon}), this->RootLights());
    this->Add({PostEffectManager::SkyEnvironmentId, "scenery/rock", "", Place(vector3(0.0f, 0.0f, 0.0f))});
    this->Add({"|Level|Environment|sky_2", "scenery/rock", "", Place(vector3(0.0f, 0.0f, 0.0f))});

    manager->OnStart();
    PostEffects::Server* server = manager->GetServer();
    EXPECT_EQ(sun, server->GetGlobalLightEntity());
    const zArray<Ptr<Graphics::Entity>> sky = this->envEntities->GetGraphicsEntities(PostEffectManager::SkyEnvironmentId);
    ASSERT_EQ(1, sky.Size());
    ASSERT_EQ(1, server->GetSkyEntities().Size());
    EXPECT_EQ(sky[0].get(), server->GetSkyEntities()[0].get());
    this->gameServer->RemoveManager(manager);
}

TEST_F(WorldServiceManagersTest, ALevelWithoutSunOrSkyKeepsTheOldLightAndClearsTheSky)
{
    Ptr<PostEffectManager> manager = PostEffectManager::Create();
    this->gameServer->AttachManager(manager);
    PostEffects::Server* server = manager->GetServer();
    // what an earlier level left: its sun (no longer in any level) and its sky
    Ptr<Graphics::LightEntity> earlierSun = Graphics::LightEntity::Create();
    earlierSun->SetLightType(zLight::Directional);
    server->SetGlobalLightEntity(earlierSun);
    zArray<Ptr<Graphics::Entity>> earlierSky;
    earlierSky.Append(this->NewShape(vector3(0.0f, 0.0f, 0.0f)));
    server->SetSkyEntities(earlierSky);
    this->Light(zLight::Point);
    this->Add({"|Level|Environment|hill", "scenery/rock", "", Place(vector3(0.0f, 0.0f, 0.0f))});

    manager->OnStart();
    EXPECT_EQ(earlierSun.get(), server->GetGlobalLightEntity());
    EXPECT_TRUE(server->GetSkyEntities().IsEmpty());
    this->gameServer->RemoveManager(manager);
}

TEST_F(WorldServiceManagersTest, PostEffectBrokenCallsAreAssertions)
{
    Ptr<PostEffectManager> manager = PostEffectManager::Create();
    EXPECT_ENGINE_DEATH(PostEffectManager::Create(),
                        testenv::AssertionRegex("0 == Singleton", "managers/posteffectmanager.cc"));
    this->gameServer->AttachManager(manager);
    EXPECT_ENGINE_DEATH(
        {
            Graphics::ServerLink::SetLevel(0);
            manager->OnStart();
        },
        testenv::AssertionRegex("rootCell", "managers/posteffectmanager.cc"));
    this->gameServer->RemoveManager(manager);
}

TEST_F(WorldServiceManagersTest, TheGrassRendererIsMadeOnActivationAndOpenedAtWorldStart)
{
    Ptr<VegetationManager> manager = VegetationManager::Create();
    EXPECT_EQ(nullptr, manager->GetGrassRenderer());
    this->gameServer->AttachManager(manager);
    ASSERT_TRUE(Vegetation::GrassRenderer::HasInstance());
    EXPECT_EQ(Vegetation::GrassRenderer::Instance(), manager->GetGrassRenderer());
    EXPECT_FALSE(manager->GetGrassRenderer()->IsOpen());

    manager->OnStart();
    EXPECT_TRUE(manager->GetGrassRenderer()->IsOpen());
    // a world without grass layers: the frame's update leaves the window alone
    this->gameServer->OnFrame();
    EXPECT_ENGINE_DEATH(manager->OnStart(),
                        testenv::AssertionRegex("!this->grassRenderer->IsOpen()", "managers/vegetationmanager.cc"));

    this->gameServer->RemoveManager(manager);
    EXPECT_EQ(nullptr, manager->GetGrassRenderer());
    EXPECT_FALSE(Vegetation::GrassRenderer::HasInstance());

    // removed before its world started: the renderer that never opened goes as well
    this->gameServer->AttachManager(manager);
    this->gameServer->RemoveManager(manager);
    EXPECT_FALSE(Vegetation::GrassRenderer::HasInstance());
}
}
