/*
 * Checks that a skin node's category survives scripting, saving and loading, and that it selects
 * which texture overrides of a character reach the shader. A recording shader takes the place of a
 * real one, so the tests can see the last texture given for each parameter and how often a whole
 * block was handed over. The drawing test follows one run of instances: ApplyShader gives the
 * node's own parameters, then RenderShader is called per context and either adds overrides or puts
 * the node's own textures back.
 */
#include "character/zcharacter3skinshapenode.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "corvane2/character/charfixture.h"
#include "gfx2/zshader2.h"
#include "kernel/zmodule.h"
#include "scene/zsceneserver.h"
#include "support/testenv.h"

namespace
{
// keeps the textures set and counts the parameter blocks given
class TextureShader : public zShader2
{
public:
    // Claims every parameter, so a caller that asks first holds no texture back.
    bool IsParameterUsed(zShaderState::Param) override { return true; }
    void SetTexture(zShaderState::Param p, zTexture2* tex) override { this->textures[p] = tex; }
    // Writes to the same map as SetTexture, so the later call wins. Parameters the block does not
    // name keep their former texture.
    void SetParams(const zShaderParams& params) override
    {
        this->numParamBlocks++;
        for (int i = 0; i < zShaderState::NumParameters; i++)
        {
            const auto p = static_cast<zShaderState::Param>(i);
            if (params.IsParameterValid(p) && (zShaderArg::Texture == params.GetArg(p).GetType()))
            {
                this->textures[p] = static_cast<zTexture2*>(params.GetArg(p).GetTexture());
            }
        }
    }

    // Plain pointers without a reference of their own; the textures must be kept alive elsewhere.
    std::map<zShaderState::Param, zTexture2*> textures;
    int numParamBlocks = 0;
};
}

// Supplies the init and new functions that SetUp registers under this class name.
z_implement_class(zchar3testshader, TextureShader, "zshader2", nullptr)

namespace
{
class CharacterSkinShapeNodeTest : public chartest::Char3Test
{
protected:
    void SetUp() override
    {
        Char3Test::SetUp();
        // The class has to be registered before New can create an object by its name.
        this->ks->AddModule("zchar3testshader", zchar3testshader_init, zchar3testshader_new);
        this->shader = static_cast<TextureShader*>(this->ks->New("zchar3testshader", "/usr/shader"));
    }

    void TearDown() override
    {
        this->shader->Release();
        Char3Test::TearDown();
    }

    TextureShader* shader = nullptr;
};

TEST_F(CharacterSkinShapeNodeTest, TheCategoryIsSetReadAndSavedAfterTheSkinShapeNodesCommands)
{
    auto* node = static_cast<zCharacter3SkinShapeNode*>(this->ks->New("zcharacter3skinshapenode", "/usr/skin"));
    EXPECT_EQ("", this->Run("/usr/skin.getskincategory"));
    const std::string path = this->dir + "/skin.z2";
    this->Run("/usr/skin.setskinanimator ../anim");
    ASSERT_TRUE(node->SaveAs(path.c_str()));
    EXPECT_EQ(std::string::npos, testenv::ReadFile(path).find("setskincategory")) << "no category, no command";

    this->Run("/usr/skin.setskincategory shirt");
    EXPECT_EQ("shirt", this->Run("/usr/skin.getskincategory"));
    ASSERT_TRUE(node->SaveAs(path.c_str()));
    const std::string saved = testenv::ReadFile(path);
    const size_t animator = saved.find(".setskinanimator \"../anim\"");
    const size_t category = saved.find(".setskincategory \"shirt\"");
    ASSERT_NE(std::string::npos, animator) << saved;
    EXPECT_LT(animator, category) << saved;
    // Frees the path, so the category read below can only come from the saved file. The load then
    // runs with /usr as current directory, which puts the node back at the same place.
    node->Release();
    this->ks->PushCwd(this->ks->Lookup("/usr"));
    EXPECT_NE(nullptr, this->ks->Load(path.c_str()));
    this->ks->PopCwd();
    EXPECT_EQ("shirt", this->Run("/usr/skin.getskincategory"));
    EXPECT_EQ(129, static_cast<zCharacter3SkinShapeNode*>(this->ks->Lookup("/usr/skin"))->GetMeshUsage());
}

TEST_F(CharacterSkinShapeNodeTest, AnInstanceWithOverridesForTheCategoryDrawsWithThemAndTheNextWithTheNodesOwn)
{
    auto* scene = static_cast<zSceneServer*>(this->ks->New("zsceneserver", "/sys/servers/scene"));
    this->LoadCharacter();
    auto* model = static_cast<zCharacter3SkinShapeNode*>(this->ks->Lookup("/usr/char/body_b/model"));
    model->SetTexture(zShaderState::DiffMap0, this->Write("own.dds", "x").c_str());
    // The qualified call bypasses virtual dispatch: only the loading of zAbstractShaderNode runs,
    // not that of the classes derived from it.
    ASSERT_TRUE(model->zAbstractShaderNode::LoadResources());

    zRenderContext red;
    zRenderContext plain;
    for (zRenderContext* ctx : {&red, &plain})
    {
        this->char3->RenderContextCreated(ctx);
    }
    auto* redTex = static_cast<zTexture2*>(this->ks->New("zscenetesttexture", "/usr/red"));
    this->SetOf(red)->AddCategoryTexture("shirt", zShaderState::DiffMap0, redTex);
    // The model belongs to shirt, so this override for another category must not reach the shader.
    this->SetOf(red)->AddCategoryTexture("face", zShaderState::BumpMap0, redTex);

    // once per run of instances the node gives its own parameters, then each instance draws
    ASSERT_TRUE(model->ApplyShader(scene, this->shader));
    zTexture2* own = this->shader->textures[zShaderState::DiffMap0];
    ASSERT_NE(nullptr, own);
    ASSERT_TRUE(model->RenderShader(scene, this->shader, &red));
    EXPECT_EQ(redTex, this->shader->textures[zShaderState::DiffMap0]);
    // Asks with count because operator[] would insert an empty entry for the parameter.
    EXPECT_EQ(0u, this->shader->textures.count(zShaderState::BumpMap0)) << "another category's override";

    // The red instance has left its texture on the shader. The first plain draw must therefore
    // give the node's block again, one more than here, and the second finds nothing to undo and
    // adds none.
    const int blocks = this->shader->numParamBlocks;
    ASSERT_TRUE(model->RenderShader(scene, this->shader, &plain));
    EXPECT_EQ(blocks + 1, this->shader->numParamBlocks) << "the node's own parameters are given again";
    EXPECT_EQ(own, this->shader->textures[zShaderState::DiffMap0]);
    ASSERT_TRUE(model->RenderShader(scene, this->shader, &plain));
    EXPECT_EQ(blocks + 1, this->shader->numParamBlocks) << "and only once";

    // a node without category takes no override
    model->SetSkinCategory("");
    // The red set still holds its overrides, so only the emptied category can bring the node's own
    // texture back.
    ASSERT_TRUE(model->RenderShader(scene, this->shader, &red));
    EXPECT_EQ(own, this->shader->textures[zShaderState::DiffMap0]);

    // Never announced to the character, so drawing with it stops the program: RenderContextCreated
    // has to come before RenderShader.
    zRenderContext bare;
    EXPECT_ENGINE_DEATH(model->RenderShader(scene, this->shader, &bare), "expression: var");
    for (zRenderContext* ctx : {&red, &plain})
    {
        this->char3->RenderContextDestroyed(ctx);
    }
    // Drops the reference from New; those taken by the overrides belong to the set.
    redTex->Release();
}
}
