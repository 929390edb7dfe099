// The managers that bind world services to the game loop, in a level being built over an opened
// device (the post-effect server's white texture and the grass maps need one): the post-effect
// manager's server life and what it hands the server at world start, and the vegetation
// manager's grass renderer life.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "envworldfixture.h"
#include "file/zfileserver2.h"
#include "graphics/cell.h"
#include "graphics/lightentity.h"
#include "graphics/serverlink.h"
#include "managers/posteffectmanager.h"
#include "managers/vegetationmanager.h"
#include "gfx2/zmesh2.h"
#include "graphics/cameraentity.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "vegetation/grasspatcharray.h"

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

    // a ground 30 by 30 units around the origin, its top at height 0, whose "GrassLayer0"
    // grows the library on the red channel, its strongest
    void WriteLawn(const std::string& name, const std::string& library)
    {
        this->WriteObject(name,
                          ".setlocalbox 0 0 0 15 0.1 15\n"
                          "new ztransformnode model\nsel model\n"
                          "new zmultilayerednode soil\nsel soil\n"
                          ".setstringattr GrassLayer0 \"chn=0 lib=" + library + "\"\n"
                          ".setlocalbox 0 0 0 1 1 1\n.setposition 0 -0.05 0\n.setscale 15 0.05 15\n"
                          ".setvector MatDiffuse 0.8 0.3 0.2 1\n.setvector MatAmbient 1 1 1 1\n"
                          ".setshader static\n.setmesh meshes:samplebox.z3d2\n"
                          "sel ..\nsel ..\n");
    }

    // a grass library of one plant per given group of the mesh, each a blade under a
    // transform node marked as a plant
    void WriteLibrary(const std::string& name, const std::string& mesh, const std::vector<int>& groups)
    {
        std::string body = "new ztransformnode model\nsel model\n";
        for (size_t i = 0; i < groups.size(); i++)
        {
            body += "new ztransformnode plant" + std::to_string(i) + "\nsel plant" + std::to_string(i) +
                "\n.addhints 1\nnew zshapenode shape\nsel shape\n"
                ".setlocalbox 0 0.25 0 0.3 0.25 0.3\n.setshader grass\n.setmesh " +
                mesh + "\n.setgroupindex " + std::to_string(groups[i]) + "\nsel ..\nsel ..\n";
        }
        this->WriteObject(name, body + "sel ..\n");
    }

    // a blade mesh whose group 0 is one upright quad and whose group 1 is empty; its path
    std::string WriteHollowMesh()
    {
        const std::string path = testenv::MakeTempDir("meshes") + "/hollow.z3d2";
        EXPECT_TRUE(testenv::WriteFile(path, "type z3d2\nnumgroups 2\nnumvertices 4\nvertexwidth 8\nnumtris 2\n"
                                             "numedges 0\nvertexcomps coord normal uv0\n"
                                             "g 0 4 0 2 0 0\ng 4 0 2 0 0 0\n"
                                             "v -0.3 0 0 0 0 1 0 1\nv 0.3 0 0 0 0 1 1 1\n"
                                             "v 0.3 0.5 0 0 0 1 1 0\nv -0.3 0.5 0 0 0 1 0 0\n"
                                             "t 0 1 2\nt 0 2 3\n"));
        return path;
    }

    // a row of the lawn at the origin, with the vegetation manager attached first as the game
    // state does; the world started and one frame run with the camera above the origin
    void GrowLawn(VegetationManager* manager, const std::string& id, const std::string& lawn)
    {
        this->gameServer->AttachManager(manager);
        this->Add({id.c_str(), lawn.c_str(), "", Place(vector3(0.0f, 0.0f, 0.0f))});
        this->gameServer->Start();
        matrix44 eye;
        eye.set_translation(vector3(1.0f, 2.0f, 1.0f));
        this->level->GetCamera()->SetTransform(eye);
        this->gameServer->OnFrame();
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

// The game state attaches the manager and builds the world, which starts it, before its first
// frame, and removes the manager before the next world: no frame of the game finds the renderer
// closed, so one that does is a broken call.
TEST_F(WorldServiceManagersTest, AFrameBeforeTheWorldStartsIsAnAssertion)
{
    Ptr<VegetationManager> manager = VegetationManager::Create();
    this->gameServer->AttachManager(manager);
    EXPECT_ENGINE_DEATH(this->gameServer->OnFrame(),
                        testenv::AssertionRegex("this->IsOpen()", "vegetation/grassrenderer.cc"));
    this->gameServer->RemoveManager(manager);
}

// What a level's ground row sets off: the environment graphics hand the ground to the renderer,
// whose layer builds its library's patches at once; the world's start opens the renderer and the
// first frame places patches on the cells the ground's colour grows grass in. The library has a
// single plant, so every spot of every patch takes that one.
TEST_F(WorldServiceManagersTest, AGroundRowsGrassLayerGrowsPatchesOfItsLibraryOnTheFirstFrame)
{
    this->WriteLibrary("grass/single", "meshes:grassblade.z3d2", {0});
    this->WriteLawn("scenery/lawn", "grass/single");
    Ptr<VegetationManager> manager = VegetationManager::Create();
    this->GrowLawn(manager, "lawn_1", "scenery/lawn");

    Vegetation::GrassRenderer* renderer = manager->GetGrassRenderer();
    ASSERT_EQ(1, renderer->GetLayers().Size());
    EXPECT_STREQ("scenery/lawn", renderer->GetLayers().ValueAtIndex(0)->GetInfo().GetGroundResource().Get());
    ASSERT_EQ(1, renderer->GetLibraries().Size());
    Vegetation::GrassLibrary* single = renderer->GetLibraries().ValueAtIndex(0);
    ASSERT_EQ(1, single->GetPlants().Size());
    ASSERT_EQ(81, single->GetPatches().Size());
    for (int i = 0; i < single->GetPatches().Size(); i++)
    {
        zMesh2* mesh = single->GetPatches()[i]->GetMesh();
        ASSERT_NE(nullptr, mesh) << "patch " << i;
        EXPECT_EQ(36 * 8, mesh->GetNumVertices()) << "patch " << i << ": 36 blades of 8 vertices";
        EXPECT_EQ(36 * 12, mesh->GetNumIndices()) << "patch " << i;
    }

    // the lawn covers the cells around the origin and nothing beyond its edges
    EXPECT_TRUE(renderer->IsOpen());
    Vegetation::GrassPatchArray* window = renderer->GetPatchArray();
    for (const Vegetation::GrassCell cell : {Vegetation::GrassCell{0, 0}, Vegetation::GrassCell{-1, 1}})
    {
        Vegetation::GrassPatch* patch = window->FindPatchAt(cell);
        ASSERT_NE(nullptr, patch) << cell.i << ", " << cell.j;
        EXPECT_EQ(single, patch->GetLibrary());
        EXPECT_NE(nullptr, patch->GetEntity()->GetCell()) << "placed in the level";
    }
    EXPECT_EQ(nullptr, window->FindPatchAt({4, 4}));
    this->gameServer->Stop();
    this->gameServer->RemoveManager(manager);
}

// A plant whose mesh group is empty draws nothing: the library leaves it out, and a library of
// nothing else builds no patches (a patch mesh without a vertex has no buffer to fill), so its
// layer grows nothing and the frame goes on.
TEST_F(WorldServiceManagersTest, PlantsWithoutGeometryAreLeftOutOfTheirLibrary)
{
    const std::string hollow = this->WriteHollowMesh();
    const struct
    {
        std::vector<int> groups;
        int plants;
        int patches;
    } cases[] = {{{1}, 0, 0}, {{1, 0}, 1, 81}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.groups.size() << " plant(s)");
        // names of the case's own: the resources of the first case stay loaded
        const std::string tag = std::to_string(c.groups.size());
        const std::string library = "grass/hollow" + tag;
        this->WriteLibrary(library, hollow, c.groups);
        this->WriteLawn("scenery/lawn" + tag, library);
        this->log.text.clear();
        Ptr<VegetationManager> manager = VegetationManager::Create();
        this->GrowLawn(manager, "lawn_" + tag, "scenery/lawn" + tag);

        EXPECT_TRUE(this->log.Contains("GrassLibrary: plant 'plant0' in '" + library +
                                       "' has no geometry and is left out"))
            << this->log.text;
        ASSERT_EQ(1, manager->GetGrassRenderer()->GetLibraries().Size());
        Vegetation::GrassLibrary* lib = manager->GetGrassRenderer()->GetLibraries().ValueAtIndex(0);
        EXPECT_EQ(c.plants, lib->GetPlants().Size());
        EXPECT_EQ(c.patches, lib->GetPatches().Size());
        EXPECT_EQ(c.patches, lib->GetNumPatches());
        Vegetation::GrassPatch* origin = manager->GetGrassRenderer()->GetPatchArray()->FindPatchAt({0, 0});
        if (c.patches > 0)
        {
            ASSERT_NE(nullptr, origin);
            EXPECT_EQ(36 * 4, origin->GetMesh()->GetNumVertices()) << "36 quads of the one plant drawn";
        }
        else
        {
            EXPECT_EQ(nullptr, origin);
        }
        this->gameServer->Stop();
        this->gameServer->RemoveManager(manager);
    }
}
}
