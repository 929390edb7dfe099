// The sample's people, read from the built data folder and drawn by the scene server: Tobin and
// Mara on the one person rig with their own skins (Mara's a character node's, dressed by the
// skin list the viewer gives her), its clips from the zax2 file the build wrote from
// person.zanim2, and Tobin walking in place in the sample scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "anim2/zanimation.h"
#include "character/zcharacter2.h"
#include "character/zcharacter3set.h"
#include "character/zskinanimator.h"
#include "mathlib/zmath.h"
#include "sceneframefixture.h"
#include "script/zpersistserver.h"
#include "variable/zvariableserver.h"

namespace
{
class SampleCharacterTest : public scenegl::SceneFrameTest
{
protected:
    void SetUp() override
    {
        SceneFrameTest::SetUp();
        if (!this->ks->Lookup("/usr"))
        {
            this->ks->New("zroot", "/usr");
        }
    }

    void TearDown() override
    {
        // the characters go with their contexts, as when the framework drops a drawn object
        for (zRenderContext* context : this->attached)
        {
            if (CharacterOf(context))
            {
                static_cast<zSceneNode*>(context->GetRootNode())->RenderContextDestroyed(context);
            }
        }
        // the sample scene's contexts are among them
        this->sampleContexts.clear();
        for (zRoot* person : this->people)
        {
            person->Release();
        }
        SceneFrameTest::TearDown();
    }

    // a person's object script loaded to /usr/<name>, drawn at x
    zTransformNode* LoadPerson(const char* name, float x)
    {
        const std::string file = std::string("home:export/characters/") + name + ".z2";
        auto* person = static_cast<zTransformNode*>(
            this->ks->GetPersistServer()->LoadObject(file.c_str(), (std::string("/usr/") + name).c_str()));
        EXPECT_NE(nullptr, person) << file;
        if (!person)
        {
            return nullptr;
        }
        this->people.push_back(person);
        person->SetPosition(vector3(x, 0.0f, 0.0f));
        person->PreloadResources();
        zRenderContext* context = this->NewContext(person);
        context->SetGlobalBox(bbox3(vector3(x, 0.9f, 0.0f), vector3(0.6f, 0.95f, 0.6f)));
        this->attached.push_back(context);
        // a character node's instance shows no skin without a skin list: the one the viewer
        // gives the file (its "_auto_default_" list)
        if (zCharacter3Set* set = SetOf(context))
        {
            set->SetSkinListFileName(
                (std::string("home:export/characters/") + name + "/skinlists/_auto_default_.xml").c_str());
        }
        return person;
    }

    // Tobin's rig beside his skins, Mara's in her character node
    static zSkinAnimator* AnimatorOf(zRoot* person)
    {
        zRoot* character = person->Find("character");
        return static_cast<zSkinAnimator*>((character ? character : person)->Find("skinanimator"));
    }

    static zCharacter3Set* SetOf(zRenderContext* context)
    {
        const zVariable::Handle h = zVariableServer::Instance()->GetVariableHandleByName("charSetPointer");
        zVariable* var = context->GetVariableContext().GetVariable(h);
        return var ? static_cast<zCharacter3Set*>(var->GetObj()) : nullptr;
    }

    static zCharacter2* CharacterOf(zRenderContext* context)
    {
        const zVariable::Handle h = zVariableServer::Instance()->GetVariableHandleByName("charPointer");
        zVariable* var = context->GetVariableContext().GetVariable(h);
        return var ? static_cast<zCharacter2*>(var->GetObj()) : nullptr;
    }

    // the x rotation (degrees) of a joint of the posed skeleton, with its other axes zero
    static float XRotation(const zCharJoint& joint)
    {
        EXPECT_NEAR(0.0f, joint.rotate.y, 1e-4f);
        EXPECT_NEAR(0.0f, joint.rotate.z, 1e-4f);
        return radians_to_degrees(2.0f * std::atan2(joint.rotate.x, joint.rotate.w));
    }

    std::vector<zRoot*> people;
};

TEST_F(SampleCharacterTest, TobinAndMaraShareTheRigAndItsClipsAndWearTheirOwnSkins)
{
    zTransformNode* tobin = this->LoadPerson("tobin", -0.6f);
    zTransformNode* mara = this->LoadPerson("mara", 0.6f);
    ASSERT_TRUE(tobin && mara);
    zSkinAnimator* rigs[2] = {AnimatorOf(tobin), AnimatorOf(mara)};
    for (zSkinAnimator* rig : rigs)
    {
        ASSERT_NE(nullptr, rig);
        EXPECT_EQ(13, rig->GetCharacter().GetSkeleton().GetNumJoints());
        const char* names[6] = {"Idle", "Gehen", "Laufen", "Talk", "PickUp", "Turn"};
        ASSERT_EQ(6, rig->GetNumClips());
        for (int i = 0; i < 6; i++)
        {
            EXPECT_EQ(i, rig->FindClipIndex(names[i])) << names[i];
        }
        ASSERT_NE(nullptr, rig->GetAnimation()) << "export:anims/person.zax2 loads";
        EXPECT_NEAR(1.0f, rig->GetClipDuration(1), 1e-5f) << "a walking cycle of a second";
        EXPECT_NEAR(0.68f, rig->GetClipDuration(2), 1e-5f);
        // the walk's footsteps are hotspots the framework turns into sounds
        EXPECT_EQ(zVariant::String, rig->GetAnimation()->GetGroupAt(1).GetMetaData("Hotspot").GetType());
    }
    EXPECT_EQ(rigs[0]->GetAnimation(), rigs[1]->GetAnimation()) << "one animation resource for both";

    // looked at from the front: each chest in its own skin's colour, the head above it skin-coloured
    this->cameraMatrix = matrix44();
    this->cameraMatrix.set_translation(vector3(0.0f, 1.2f, 4.0f));
    this->cameraMatrix.lookat(vector3(0.0f, 1.0f, 0.0f), vector3(0.0f, 1.0f, 0.0f));
    this->RenderFrame();
    const std::vector<uint32_t> pixels = this->ReadPixels(nullptr);
    const uint32_t tobinChest = At(pixels, vector3(-0.6f, 1.2f, 0.1f));
    const uint32_t maraChest = At(pixels, vector3(0.6f, 1.2f, 0.09f));
    const uint32_t tobinHead = At(pixels, vector3(-0.6f, 1.62f, 0.1f));
    EXPECT_GT(scenegl::Blue(tobinChest), scenegl::Red(tobinChest) + 60) << "a blue shirt: " << scenegl::Rgb(tobinChest);
    EXPECT_GT(scenegl::Green(maraChest), scenegl::Red(maraChest) + 40) << "a green bodice: " << scenegl::Rgb(maraChest);
    EXPECT_GT(scenegl::Red(tobinHead), scenegl::Blue(tobinHead) + 40) << "a face: " << scenegl::Rgb(tobinHead);

    // Mara in her indoor skins: body and dress, her coat left off
    zCharacter3Set* maraSet = SetOf(this->attached[1]);
    ASSERT_NE(nullptr, maraSet) << "Mara is a character node's";
    ASSERT_EQ(3, maraSet->GetNumSkins());
    const char* skins[3] = {"body", "dress", "coat"};
    for (int i = 0; i < 3; i++)
    {
        EXPECT_STREQ(skins[i], maraSet->GetSkinAt(i).name.Get());
        EXPECT_EQ(i < 2, maraSet->GetSkinAt(i).visible) << skins[i];
    }
}

TEST_F(SampleCharacterTest, TobinWalksInPlaceInTheSampleScene)
{
    this->LoadSampleScene();
    zRenderContext* context = this->ContextOf("tobin");
    ASSERT_NE(nullptr, context);
    this->time = 0.0f;
    this->RenderFrame();
    const std::vector<uint32_t> first = this->ReadPixels(nullptr);
    zCharacter2* character = CharacterOf(context);
    ASSERT_NE(nullptr, character);
    const zCharSkeleton& skeleton = character->GetSkeleton();
    ASSERT_EQ(13, skeleton.GetNumJoints());
    EXPECT_NEAR(0.0f, XRotation(skeleton.GetJoint(7)), 0.01f) << "the walk starts with the legs together";

    // a quarter of the cycle on: the left thigh forward (a negative turn about x), the right back
    this->time = 0.25f;
    this->RenderFrame();
    EXPECT_NEAR(-25.0f, XRotation(skeleton.GetJoint(7)), 0.01f);
    EXPECT_NEAR(25.0f, XRotation(skeleton.GetJoint(9)), 0.01f);
    const std::vector<uint32_t> stepped = this->ReadPixels(nullptr);
    int changed = 0;
    for (size_t i = 0; i < first.size(); i++)
    {
        changed += (first[i] != stepped[i]) ? 1 : 0;
    }
    EXPECT_GT(changed, 20) << "his legs and arms are drawn where they now are";

    // a whole cycle later the pose comes round again: he walks in place
    this->time = 1.25f;
    this->RenderFrame();
    EXPECT_NEAR(-25.0f, XRotation(skeleton.GetJoint(7)), 0.01f);
    const vector3 hip = skeleton.GetJoint(0).worldScaledMatrix.translation();
    EXPECT_NEAR(0.0f, hip.x, 1e-4f);
    EXPECT_NEAR(0.0f, hip.z, 1e-4f);
}
}
