// Levels of the sample's world database loaded as the game loads them: the level's box, its
// active layers, which rows become game entities, the loading screen's progress, and a level
// that is missing, stored twice or holds no row at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "file/zfileserver2.h"
#include "graphics/cameraentity.h"
#include "graphics/cell.h"
#include "graphics/level.h"
#include "levelworld.h"
#include "loader/characterprofile.h"
#include "loader/levelloader.h"
#include "physics/level.h"
#include "kernel/zkernelserver.h"
#include "support/capturinglog.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using loadertest::LevelWorldTest;

namespace
{
using Strings = std::vector<std::string>;

class LevelLoaderGlTest : public LevelWorldTest
{
protected:
    // loads the level behind the open loading screen, as the game state does
    void Load(const char* level)
    {
        this->loader->OpenProgressIndicator();
        this->loader->frames.clear();
        ASSERT_TRUE(this->loader->LoadLevel(level));
    }
    const bbox3& LevelBox() const
    {
        Graphics::Level* level = this->graphics->GetLevel();
        EXPECT_NE(nullptr, level);
        return level->GetRootCell()->GetBox();
    }
    int EntityFrames() const
    {
        return int(std::count_if(this->loader->frames.begin(), this->loader->frames.end(),
                                 [](const loadertest::RecordingLoader::Frame& f)
                                 { return f.text.rfind("Loading game entity", 0) == 0; }));
    }
};
}

TEST_F(LevelLoaderGlTest, TheOrchardLoadsItsHighLayerRowsOverItsBox)
{
    this->Load("orchard");

    // centre (0, 10, 0), extents (100, 20, 100): the box opens to any height
    const bbox3& box = this->LevelBox();
    EXPECT_FLOAT_EQ(-100.0f, box.vmin.x);
    EXPECT_FLOAT_EQ(-5000.0f, box.vmin.y);
    EXPECT_FLOAT_EQ(-100.0f, box.vmin.z);
    EXPECT_FLOAT_EQ(100.0f, box.vmax.x);
    EXPECT_FLOAT_EQ(5000.0f, box.vmax.y);
    EXPECT_FLOAT_EQ(100.0f, box.vmax.z);
    EXPECT_NE(nullptr, this->physics->GetLevel());

    // active "High;UltraHigh": the lamp ("Low;High") and the unlayered can load, the spare can
    // ("Low") does not; the pear tree and the scenery never become game entities
    EXPECT_EQ((Strings{"lamp", "orchard", "watering_can"}), this->EntityIds());
    // the high wall is scenery on the one shared environment entity; the low wall is not loaded
    EXPECT_EQ(1, this->NumEnvironmentEntities());
    EXPECT_FALSE(this->envEntities->GetGraphicsEntities("orchard_wall").Size() == 0);
    EXPECT_EQ(0, this->envEntities->GetGraphicsEntities("orchard_low_wall").Size());
}

TEST_F(LevelLoaderGlTest, TheScenerysCollideMeshesJoinTheSharedEntity)
{
    this->Load("cottage");
    // the shared entity, and the crate's own: its composite holds a movable body
    ASSERT_EQ(2, this->NumEnvironmentEntities());
    Properties::EnvironmentCollideProperty* collide = this->envEntities->GetCollideProperty();
    ASSERT_NE(nullptr, collide);
    // the room's composite: the floor, the walls and the furniture standing on the floor
    ASSERT_TRUE(collide->HasShapes("cottage_room"));
    EXPECT_EQ(3, collide->GetShapes("cottage_room").Size());
    EXPECT_FALSE(this->envEntities->GetGraphicsEntities("cottage_room").Size() == 0);
}

TEST_F(LevelLoaderGlTest, AnEmptyLayerListLoadsOnlyRowsWithoutLayers)
{
    // no row of the cottage belongs to a layer: the level row, its start camera, its two lights,
    // its floor's ground, Tobin and Mara, the story's oil can and letter, the storm lamp, the table's
    // anim-set object, the shelf and its close-up's marker, and the wall safe with its handle, its
    // six number wheels, its camera trigger and its anim-set object, the door to the garden and
    // the chapter's music all load
    this->Load("cottage");
    EXPECT_EQ((Strings{"cottage", "cottage_daylight", "cottage_floor", "cottage_game_camera",
                       "cottage_garden_door", "cottage_lamp", "cottage_lamp_item", "cottage_music", "cottage_safe_view", "cottage_shelf",
                       "cottage_shelf_view", "cottage_start_camera", "cottage_table_view", "griff", "letter",
                       "mara", "oil_can", "safe_cam_trigger", "safe_set", "table_set", "tobin", "tresor", "tresorrad", "tresorrad",
                       "tresorrad", "tresorrad",
                       "tresorrad", "tresorrad"}),
              this->EntityIds());
    const bbox3& box = this->LevelBox();
    EXPECT_FLOAT_EQ(-20.0f, box.vmin.x);
    EXPECT_FLOAT_EQ(20.0f, box.vmax.z);
    EXPECT_FLOAT_EQ(-5000.0f, box.vmin.y);
}

TEST_F(LevelLoaderGlTest, ProgressCountsTheLoadedRowsAgainstAllRowsOfTheLevel)
{
    this->Load("orchard");
    // the maximum counts every instance row: level, three items, the tree, two walls
    EXPECT_EQ(this->categories->GetNumInstances(), this->loader->GetMaxProgress());
    EXPECT_EQ(7, this->loader->GetMaxProgress());
    // one step per loaded row of the attached loaders (three game entities, the high wall),
    // none for the tree or skipped rows
    EXPECT_EQ(3, EntityFrames());
    EXPECT_EQ(3 + 1, this->loader->GetProgress());

    const Strings texts = this->loader->Texts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ("Query Database...", texts.front());
    EXPECT_EQ("Loading Navigation Map...", texts[texts.size() - 2]);
    EXPECT_EQ("Level Loader Done...", texts.back());
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "Loading game entity 'lamp' (gfx=items/lamp)..."));
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "Loading env object 'garden/ground'..."));
}

TEST_F(LevelLoaderGlTest, ALevelWithoutRowsKeepsAProgressMaximumOfOne)
{
    this->Load("attic");
    EXPECT_EQ(0, this->categories->GetNumInstances());
    EXPECT_EQ(1, this->loader->GetMaxProgress());
    EXPECT_EQ(0, this->loader->GetProgress());
    EXPECT_TRUE(this->EntityIds().empty());
    EXPECT_NE(nullptr, this->graphics->GetLevel());
}

TEST_F(LevelLoaderGlTest, ALevelWithoutACameraRowIsSeenFromTheDefaultViewAndSaysSo)
{
    testenv::CapturingLog log;
    zKernelServer::Instance()->SetLogHandler(&log);
    this->Load("attic");
    zKernelServer::Instance()->SetLogHandler(nullptr);
    EXPECT_TRUE(log.Contains("LevelLoader: level 'attic' has no camera row; it is seen from the default view"))
        << log.text;
    // the attic's centre is the origin: from eye height 5 m south of it, looking at it
    Graphics::CameraEntity* camera = this->graphics->GetLevel()->GetCamera();
    ASSERT_EQ(this->graphics->GetLevel()->GetDefaultCamera(), camera);
    const matrix44& view = camera->GetTransform();
    EXPECT_NEAR(0.0f, view.m[3][0], 1e-5f);
    EXPECT_NEAR(Loader::LevelLoader::EyeHeight, view.m[3][1], 1e-5f);
    EXPECT_NEAR(Loader::LevelLoader::DefaultViewDistance, view.m[3][2], 1e-5f);
    // a camera looks along its -z: towards the origin, a little down
    const vector3 lookDir = view.z_axis() * -1.0f;
    EXPECT_LT(lookDir.z, -0.9f);
    EXPECT_LT(lookDir.y, 0.0f);
}

TEST_F(LevelLoaderGlTest, AMissingOrDoubledLevelIsFatal)
{
    EXPECT_ENGINE_DEATH(this->loader->LoadLevel("cellar"),
                        testenv::EscapeRegex("LevelLoader::Load(): level 'cellar' not found in world database!"));
    this->RunOnGame({"INSERT INTO _Instance_Levels SELECT X'0A6E2B7C5D1E4F3A9B8C7D6E5F4A3BFF', Id, Name, 0, Center, "
                     "Extents, NavMesh, _Level, _Layers FROM _Instance_Levels WHERE Id = 'garden'"});
    EXPECT_ENGINE_DEATH(this->loader->LoadLevel("garden"),
                        testenv::EscapeRegex("LevelLoader::Load(): more then one level 'garden' in world database!"));
}

TEST_F(LevelLoaderGlTest, TheLoaderServersChecks)
{
    EXPECT_ENGINE_DEATH(this->loader->LoadLevel(""), testenv::EscapeRegex("levelName.IsValid()"));
    EXPECT_ENGINE_DEATH(this->loader->SetMaxProgress(0), testenv::EscapeRegex("v > 0"));
    EXPECT_ENGINE_DEATH(this->loader->AttachLoader(nullptr), testenv::EscapeRegex("0 != loader"));
    EXPECT_ENGINE_DEATH(this->loader->Open(), testenv::EscapeRegex("!this->isOpen"));
    this->loader->Close();
    EXPECT_ENGINE_DEATH(this->loader->SetProgressText("x"), testenv::EscapeRegex("this->IsOpen()"));
    EXPECT_ENGINE_DEATH(this->loader->UpdateProgressDisplay(), testenv::EscapeRegex("this->IsOpen()"));
    // closing dropped the loaders; the profile stays
    EXPECT_EQ(0, this->loader->GetNumLoaders());
    EXPECT_NE(nullptr, this->loader->GetUserProfile());
}

TEST_F(LevelLoaderGlTest, TheLoadingScreenStartsFromZeroWithThePlaceholderText)
{
    this->loader->SetProgressBarShown(false);
    this->loader->OpenProgressIndicator();
    EXPECT_TRUE(this->loader->IsProgressIndicatorOpen());
    EXPECT_STREQ("No Progress Indicator Text Set!", this->loader->GetProgressText().Get());
    EXPECT_EQ(0, this->loader->GetProgress());
    EXPECT_EQ(100, this->loader->GetMaxProgress());
    this->loader->SetMaxProgress(3);
    this->loader->AdvanceProgress(2);
    this->loader->AdvanceProgress(5);
    EXPECT_EQ(3, this->loader->GetProgress()) << "held at the maximum";
    this->loader->CloseProgressIndicator();
    EXPECT_FALSE(this->loader->IsProgressIndicatorOpen());
    // opening again starts over
    this->loader->OpenProgressIndicator();
    EXPECT_EQ(0, this->loader->GetProgress());
}

TEST_F(LevelLoaderGlTest, CharacterFilesLieInTheLoadersProfile)
{
    Loader::UserProfile* profile = this->loader->GetUserProfile();
    ASSERT_NE(nullptr, profile);
    EXPECT_STREQ("default", profile->GetName().Get());
    EXPECT_TRUE(profile->IsLoaded());
    EXPECT_EQ(profile, Loader::UserProfile::GetCurrent());

    Ptr<Loader::CharacterProfile> tobin = this->loader->CreateCharacterProfile();
    ASSERT_TRUE(tobin->LoadCharacter("tobin"));
    tobin->GetStream().SetString("mood", "curious");
    tobin->Close();
    const std::string expected = std::string(profile->GetProfileDirectory().Get()) + "/character/tobin.xml";
    EXPECT_EQ(expected, Loader::CharacterProfile::GetCharacterFilePath("tobin").Get());
    EXPECT_TRUE(zFileServer2::Instance()->FileExists(expected.c_str()));
}
