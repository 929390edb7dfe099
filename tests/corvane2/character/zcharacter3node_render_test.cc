// Instances of one character drawn by the scene server on the device: each render context shows
// the skins of its own character set, in the same frame.
#include "character/zcharacter3node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/zcharacter3set.h"
#include "character/zcharacter3skinanimator.h"
#include "corvane2/scene/sceneframefixture.h"
#include "scene/zshapenode.h"
#include "variable/zvariableserver.h"

namespace
{
using scenegl::NearColor;
using scenegl::Rgb;

// "/usr/char" with the skins "red_skin" and "blue_skin", each a box of the sample mesh (half
// size 1) in one flat colour, drawn through a render path of one unlit phase; two instances of
// it, one at x = -1.5 and one at x = 1.5
class CharacterRenderTest : public scenegl::SceneFrameTest
{
protected:
    void SetUp() override
    {
        SceneFrameTest::SetUp();
        this->ks->New("zroot", "/usr");
        const std::string path = this->Write("chars.xml",
            "<RenderPath name=\"chars\" shaderPath=\"home:export/shaders\"><Shaders>"
            "<Shader name=\"rp_scene\" file=\"shaders:rp_scene.fx\"/>"
            "<Shader name=\"flat\" file=\"shaders:shape.fx\"/></Shaders>"
            "<Section name=\"default\"><Pass name=\"color\" clearColor=\"0 0 0 1\" clearDepth=\"1\" "
            "clearStencil=\"0\"><Phase shader=\"rp_scene\" sort=\"None\" lightMode=\"Off\">"
            "<Sequence shader=\"flat\"/></Phase></Pass></Section></RenderPath>");
        this->scene->Close();
        this->scene->SetRenderPathFilename(path.c_str());
        ASSERT_TRUE(this->scene->Open());
        this->gfx->SetCamera(this->camera);

        this->character = static_cast<zCharacter3Node*>(this->ks->New("zcharacter3node", "/usr/char"));
        this->Skin("red_skin", vector4(1.0f, 0.0f, 0.0f, 1.0f));
        this->Skin("blue_skin", vector4(0.0f, 0.0f, 1.0f, 1.0f));
        auto* animator =
            static_cast<zCharacter3SkinAnimator*>(this->ks->New("zcharacter3skinanimator", "/usr/char/skinanimator"));
        animator->GetCharacter().GetSkeleton().BeginJoints(1);
        animator->GetCharacter().GetSkeleton().SetJoint(0, -1, vector3(0.0f, 0.0f, 0.0f), quaternion(),
                                                        vector3(1.0f, 1.0f, 1.0f), "root");
        for (float x : {-1.5f, 1.5f})
        {
            zRenderContext* context = this->NewContext(this->character);
            matrix44 m;
            m.set_translation(vector3(x, 0.0f, 0.0f));
            context->SetTransform(m);
            this->attached.push_back(context);
        }
    }

    void TearDown() override
    {
        for (zRenderContext* context : this->attached)
        {
            this->character->RenderContextDestroyed(context);
        }
        SceneFrameTest::TearDown();
    }

    void Skin(const std::string& name, const vector4& color)
    {
        this->ks->New("ztransformnode", ("/usr/char/" + name).c_str());
        auto* shape = static_cast<zShapeNode*>(this->ks->New("zshapenode", ("/usr/char/" + name + "/model").c_str()));
        shape->SetShader("flat");
        shape->SetMesh("meshes:samplebox.z3d2");
        shape->SetVector(zShaderState::MatDiffuse, color);
    }

    zCharacter3Set* SetOf(int instance)
    {
        const zVariable::Handle h = zVariableServer::Instance()->GetVariableHandleByName("charSetPointer");
        return static_cast<zCharacter3Set*>(this->attached[instance]->GetVariableContext().GetVariable(h)->GetObj());
    }

    // the colours at the centres of the left and the right instance in the last frame
    std::vector<uint32_t> Centres()
    {
        const std::vector<uint32_t> pixels = this->ReadPixels(nullptr);
        return {At(pixels, vector3(-1.5f, 0.0f, 0.0f)), At(pixels, vector3(1.5f, 0.0f, 0.0f))};
    }

    zCharacter3Node* character = nullptr;
};

TEST_F(CharacterRenderTest, TwoInstancesOfOneCharacterEachDrawOnlyTheSkinsOfTheirOwnSet)
{
    // the first frame sets the instances' sets up, with every skin hidden
    this->RenderFrame();
    std::vector<uint32_t> c = this->Centres();
    EXPECT_TRUE(NearColor(c[0], 0.0f, 0.0f, 0.0f, 2)) << Rgb(c[0]);
    EXPECT_TRUE(NearColor(c[1], 0.0f, 0.0f, 0.0f, 2)) << Rgb(c[1]);
    ASSERT_TRUE(this->SetOf(0)->IsValid());
    ASSERT_TRUE(this->SetOf(1)->IsValid());

    this->SetOf(0)->SetSkinVisible("red_skin", true);
    this->SetOf(1)->SetSkinVisible("blue_skin", true);
    this->RenderFrame();
    c = this->Centres();
    EXPECT_TRUE(NearColor(c[0], 1.0f, 0.0f, 0.0f, 2)) << Rgb(c[0]);
    EXPECT_TRUE(NearColor(c[1], 0.0f, 0.0f, 1.0f, 2)) << Rgb(c[1]);

    // swapped: the skins follow the sets, whichever instance was drawn last
    this->SetOf(0)->SetSkinVisible("red_skin", false);
    this->SetOf(0)->SetSkinVisible("blue_skin", true);
    this->SetOf(1)->SetSkinVisible("blue_skin", false);
    this->SetOf(1)->SetSkinVisible("red_skin", true);
    this->RenderFrame();
    c = this->Centres();
    EXPECT_TRUE(NearColor(c[0], 0.0f, 0.0f, 1.0f, 2)) << Rgb(c[0]);
    EXPECT_TRUE(NearColor(c[1], 1.0f, 0.0f, 0.0f, 2)) << Rgb(c[1]);
}
}
