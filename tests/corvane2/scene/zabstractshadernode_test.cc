/*
 * Checks how a shader node keeps its parameters, texture bindings and uv layers, and what of them
 * it writes to a file. The fixture puts a fresh node at "/s", which the tests drive through Tcl
 * commands or direct calls. Save tests search the written text or load it as a second node and
 * compare. Textures are the fixture's fakes, so numLoads tells how many loads succeeded, and weak
 * references show when a texture is given back.
 */
#include "scene/zabstractshadernode.h"

#include <gtest/gtest.h>

#include "corvane2/scene/scenefixture.h"
#include "gfx2/ztexture2.h"
#include "kernel/zmodule.h"
#include "support/testenv.h"

namespace
{
// a node whose shader reads no bump map
class NoBumpShaderNode : public zAbstractShaderNode
{
public:
    // Says no for BumpMap0 alone, so LoadResources leaves that binding without a texture.
    bool IsTextureUsed(zShaderState::Param param) override { return zShaderState::BumpMap0 != param; }
};
}

z_implement_class(zscenetestnobumpnode, NoBumpShaderNode, "zabstractshadernode", nullptr)

namespace
{
class ShaderNodeTest : public scenetest::SceneTest
{
protected:
    // The base makes the kernel, so it goes first. The node lives in the kernel's tree; a test
    // that releases it must not touch this->node afterwards.
    void SetUp() override
    {
        SceneTest::SetUp();
        this->node = static_cast<zAbstractShaderNode*>(this->ks->New("zabstractshadernode", "/s"));
    }

    std::string Saved()
    {
        // The same file is written again at each call, so a test can look at the text before and
        // after a change.
        const std::string path = this->dir + "/s.z2";
        this->node->SaveAs(path.c_str());
        return testenv::ReadFile(path);
    }

    zAbstractShaderNode* node = nullptr;
};

TEST_F(ShaderNodeTest, ParametersAreSetAndReadByShaderStateName)
{
    this->Run("/s.setint AlphaSrcBlend 5");
    this->Run("/s.setfloat MatSpecularPower 16");
    this->Run("/s.setvector MatDiffuse 1 0.5 0.25 1");
    EXPECT_EQ("5", this->Run("/s.getint AlphaSrcBlend"));
    EXPECT_FLOAT_EQ(16.0f, this->node->GetFloat(zShaderState::MatSpecularPower));
    const vector4 v = this->node->GetVector(zShaderState::MatDiffuse);
    EXPECT_TRUE(vector4(1.0f, 0.5f, 0.25f, 1.0f) == v);
    EXPECT_TRUE(this->node->HasParam(zShaderState::MatDiffuse));
    EXPECT_FALSE(this->node->HasParam(zShaderState::MatAmbient));
    // Three parameters are held by now; setting the specular power again must leave the count at
    // 3, not 4.
    this->Run("/s.setfloat MatSpecularPower 8");
    EXPECT_EQ(3, this->node->GetShaderParams().GetNumValidParams()) << "a parameter set again is replaced";
}

TEST_F(ShaderNodeTest, AnUnknownParameterNameIsLoggedAndChangesNothing)
{
    const std::string out = scenetest::CaptureOutput([&] {
        this->Run("/s.setint NoSuchParameter 1");
        this->Run("/s.settexture NoSuchMap tex.dds");
    });
    EXPECT_NE(std::string::npos, out.find("WARNING: invalid shader parameter in object 's'")) << out;
    // One check for each command: the int would have added a parameter, the texture a binding.
    EXPECT_EQ(0, this->node->GetShaderParams().GetNumValidParams());
    EXPECT_EQ(0, this->node->GetNumTextures());
}

TEST_F(ShaderNodeTest, BindingAParameterAgainKeepsOneBindingAndReleasesTheFirstTexture)
{
    // The contents do not matter, since FakeTexture looks only for the file.
    const std::string first = this->Write("first.dds", "x");
    const std::string second = this->Write("second.dds", "y");
    this->node->SetTexture(zShaderState::DiffMap0, first.c_str());
    EXPECT_FALSE(this->node->AreResourcesValid());
    ASSERT_TRUE(this->node->LoadResources());
    zTexture2* firstTex = static_cast<zTexture2*>(this->node->GetShaderParams().GetArg(zShaderState::DiffMap0).GetTexture());
    ASSERT_NE(nullptr, firstTex);
    // A zRef does not keep its target alive; it turns invalid when the object dies, which makes
    // the release visible.
    zRef<zTexture2> firstRef(firstTex);

    this->node->SetTexture(zShaderState::DiffMap0, second.c_str());
    EXPECT_FALSE(firstRef.isvalid()) << "the node held the only reference";
    EXPECT_EQ(1, this->node->GetNumTextures());
    EXPECT_EQ(second, this->node->GetTexture(zShaderState::DiffMap0));
    EXPECT_FALSE(this->node->AreResourcesValid());
    EXPECT_TRUE(this->node->HasParam(zShaderState::DiffMap0)) << "the argument stays until the next load";
}

TEST_F(ShaderNodeTest, ReloadingGivesEveryBindingWhoseFileExistsItsTextureAgain)
{
    const std::string there = this->Write("there.dds", "x");
    this->node->SetTexture(zShaderState::DiffMap0, there.c_str());
    this->node->SetTexture(zShaderState::BumpMap0, (this->dir + "/missing.dds").c_str());
    std::string out = scenetest::CaptureOutput([&] { EXPECT_TRUE(this->node->LoadResources()); });
    EXPECT_NE(std::string::npos, out.find("zAbstractShaderNode: Error loading texture")) << out;
    EXPECT_TRUE(this->node->AreResourcesValid()) << "a failed texture does not fail the node";
    this->node->UnloadResources();
    EXPECT_FALSE(this->node->AreResourcesValid());
    this->node->LoadResources();
    // there.dds is loaded once before and once after UnloadResources. missing.dds does not count,
    // because FakeTexture returns false before it raises numLoads.
    EXPECT_EQ(2, scenetest::FakeTexture::numLoads);
    EXPECT_TRUE(this->node->HasParam(zShaderState::DiffMap0));
    EXPECT_FALSE(this->node->HasParam(zShaderState::BumpMap0));
}

TEST_F(ShaderNodeTest, ATextureTheShaderDoesNotUseIsKeptByNameButNeverLoaded)
{
    this->ks->AddModule("zscenetestnobumpnode", zscenetestnobumpnode_init, zscenetestnobumpnode_new);
    auto* partial = static_cast<zAbstractShaderNode*>(this->ks->New("zscenetestnobumpnode", "/partial"));
    const std::string diff = this->Write("diff.dds", "x");
    const std::string bump = this->Write("bump.dds", "y");
    // Both files exist, so it is the answer of IsTextureUsed that makes numLoads 1 and not 2.
    partial->SetTexture(zShaderState::DiffMap0, diff.c_str());
    partial->SetTexture(zShaderState::BumpMap0, bump.c_str());
    EXPECT_TRUE(partial->LoadResources());
    EXPECT_EQ(1, scenetest::FakeTexture::numLoads);
    EXPECT_TRUE(partial->HasParam(zShaderState::DiffMap0));
    EXPECT_FALSE(partial->HasParam(zShaderState::BumpMap0));
    EXPECT_EQ(bump, partial->GetTexture(zShaderState::BumpMap0));
    EXPECT_TRUE(this->node->IsTextureUsed(zShaderState::BumpMap0)) << "the shader node itself uses every texture";
}

TEST_F(ShaderNodeTest, AGetterCommandForAParameterTheNodeDoesNotHoldIsLoggedAndAnswersZeros)
{
    this->Run("/s.setvector MatDiffuse 1 2 3 4");
    this->Run("/s.setint CullMode 2");
    // A parameter held with another type counts as not held: MatDiffuse is a vector, so getfloat
    // logs a line and answers 0.0. An absent matrix reads as the identity rather than zeros. The
    // command itself succeeds in each case.
    const struct
    {
        const char* command;
        const char* answer;
        const char* line;  // after "zAbstractShaderNode 's': "; null: nothing logged
    } cases[] = {
        {"/s.getvector MatDiffuse", "1.0 2.0 3.0 4.0", nullptr},
        {"/s.getint CullMode", "2", nullptr},
        {"/s.getfloat MatDiffuse", "0.0", "no float value for shader parameter 'MatDiffuse'"},
        {"/s.getint AlphaRef", "0", "no int value for shader parameter 'AlphaRef'"},
        {"/s.getvector NoSuchParameter", "0.0 0.0 0.0 0.0", "no vector value for shader parameter 'NoSuchParameter'"},
        {"/s.getmatrix Swing", "1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 0.0 0.0 1.0",
         "no matrix value for shader parameter 'Swing'"},
    };
    for (const auto& c : cases)
    {
        std::string answer;
        bool ok = false;
        const std::string out = scenetest::CaptureOutput([&] { answer = this->Run(c.command, &ok); });
        EXPECT_TRUE(ok) << c.command;
        EXPECT_EQ(c.answer, answer) << c.command;
        if (c.line)
        {
            EXPECT_NE(std::string::npos, out.find(std::string("zAbstractShaderNode 's': ") + c.line)) << out;
        }
        else
        {
            // Reading a held parameter must log nothing at all, so the whole output is compared.
            EXPECT_EQ("", out) << c.command;
        }
    }
    EXPECT_EQ(2, this->node->GetShaderParams().GetNumValidParams()) << "reading adds nothing";
}

TEST_F(ShaderNodeTest, ANodeGoneByItsLastReleaseOrWithItsParentGivesItsTexturesBack)
{
    const std::string file = this->Write("shared.dds", "x");
    auto* parent = static_cast<zAbstractShaderNode*>(this->ks->New("zabstractshadernode", "/p"));
    auto* child = static_cast<zAbstractShaderNode*>(this->ks->New("zabstractshadernode", "/p/c"));
    // Both nodes name one file and so share one texture with two references. Releasing the first
    // node leaves one, and releasing /p takes /p/c and the last reference with it. The zRef below
    // adds none of its own, so it can tell when the texture is gone.
    for (zAbstractShaderNode* n : {this->node, child})
    {
        n->SetTexture(zShaderState::DiffMap0, file.c_str());
        n->LoadResources();
    }
    zRef<zTexture2> tex(static_cast<zTexture2*>(child->GetShaderParams().GetArg(zShaderState::DiffMap0).GetTexture()));
    ASSERT_TRUE(tex.isvalid());
    EXPECT_EQ(tex.get(), this->node->GetShaderParams().GetArg(zShaderState::DiffMap0).GetTexture()) << "shared by name";
    this->node->Release();
    EXPECT_TRUE(tex.isvalid()) << "the child still holds it";
    parent->Release();
    EXPECT_FALSE(tex.isvalid()) << "the child was released with its parent and gave its reference back";
}

TEST_F(ShaderNodeTest, ANodeWithOnlyTexturesSavesOnlyTextureLinesAfterItsTransform)
{
    // Nothing is loaded here; the saved lines come from the names alone.
    this->node->SetTexture(zShaderState::DiffMap0, "a.dds");
    this->node->SetTexture(zShaderState::BumpMap0, "b.dds");
    const std::string saved = this->Saved();
    EXPECT_NE(std::string::npos, saved.find(".settexture \"DiffMap0\" \"a.dds\""));
    EXPECT_NE(std::string::npos, saved.find(".settexture \"BumpMap0\" \"b.dds\""));
    EXPECT_LT(saved.find("DiffMap0"), saved.find("BumpMap0")) << "in binding order";
    EXPECT_EQ(std::string::npos, saved.find(".setint"));
    EXPECT_EQ(std::string::npos, saved.find(".setfloat"));
}

TEST_F(ShaderNodeTest, ParametersSurviveSavingAndLoading)
{
    this->Run("/s.setint CullMode 2");
    this->Run("/s.setfloat Intensity1 0.5");
    this->Run("/s.setvector MatAmbient 0.1 0.2 0.3 0.4");
    // The sixteen numbers go row by row: 5 6 7 1 is the last row, so m[3][1] below is 6.
    this->Run("/s.setmatrix Swing 1 0 0 0 0 1 0 0 0 0 1 0 5 6 7 1");
    this->Run("/s.settexture DiffMap2 tex.dds");
    const std::string path = this->dir + "/params.z2";
    this->node->SaveAs(path.c_str());
    // The copy is loaded under the current directory, so /target keeps it apart from the original
    // at /s.
    this->ks->SetCwd(this->ks->New("zroot", "/target"));
    auto* copy = static_cast<zAbstractShaderNode*>(this->ks->Load(path.c_str()));
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(2, copy->GetInt(zShaderState::CullMode));
    EXPECT_FLOAT_EQ(0.5f, copy->GetFloat(zShaderState::Intensity1));
    EXPECT_TRUE(vector4(0.1f, 0.2f, 0.3f, 0.4f) == copy->GetVector(zShaderState::MatAmbient));
    EXPECT_FLOAT_EQ(6.0f, copy->GetMatrix(zShaderState::Swing).m[3][1]);
    EXPECT_STREQ("tex.dds", copy->GetTexture(zShaderState::DiffMap2));
}

TEST_F(ShaderNodeTest, AUvLayerIsSavedOnlyWhereItDiffersFromTheIdentity)
{
    EXPECT_EQ(std::string::npos, this->Saved().find(".setuv"));
    this->Run("/s.setuvscale 2 1 1");
    this->Run("/s.setuvpos 1 0 0");
    EXPECT_EQ(std::string::npos, this->Saved().find(".setuv")) << "equal to the defaults";
    // The first number is the layer. A scale off by 0.0001 must already be written, so a
    // comparison with a wider tolerance would fail here. The position stays out of the file, since
    // it is judged separately from the scale.
    this->Run("/s.setuvscale 2 1 1.0001");
    const std::string saved = this->Saved();
    EXPECT_NE(std::string::npos, saved.find(".setuvscale 2 1"));
    EXPECT_EQ(std::string::npos, saved.find(".setuvpos"));
}

TEST_F(ShaderNodeTest, UvLayersSurviveSavingAndLoading)
{
    // Each property goes to a different layer, among them the first and the last, so mixed-up
    // indices would show. Layer 0 gets a position but no scale, and its scale must load as the
    // default 1 1. The values are exact in binary, so comparing with == works.
    this->Run("/s.setuvpos 0 0.5 0.25");
    this->Run("/s.setuveuler 3 10 20");
    this->Run("/s.setuvscale 1 2 4");
    EXPECT_EQ("0.5 0.25", this->Run("/s.getuvpos 0"));
    const std::string path = this->dir + "/uv.z2";
    this->node->SaveAs(path.c_str());
    this->ks->SetCwd(this->ks->New("zroot", "/target"));
    auto* copy = static_cast<zAbstractShaderNode*>(this->ks->Load(path.c_str()));
    ASSERT_NE(nullptr, copy);
    EXPECT_TRUE(vector2(0.5f, 0.25f) == copy->GetUvPos(0));
    EXPECT_TRUE(vector2(10.0f, 20.0f) == copy->GetUvEuler(3));
    EXPECT_TRUE(vector2(2.0f, 4.0f) == copy->GetUvScale(1));
    EXPECT_TRUE(vector2(1.0f, 1.0f) == copy->GetUvScale(0));
    // the layers are state of the node, no shader parameter: nothing reaches a shader
    EXPECT_EQ(0, this->node->GetShaderParams().GetNumValidParams());
    EXPECT_EQ(0, copy->GetShaderParams().GetNumValidParams());
}

TEST_F(ShaderNodeTest, ReadingAParameterTheNodeDoesNotHoldAndALayerBeyondTheFourAreAssertions)
{
    // The C++ getter asserts where the script command logs and answers zero, so a caller unsure of
    // a parameter has to ask HasParam first. The second argument is the text expected from the
    // failed assertion.
    EXPECT_ENGINE_DEATH(this->node->GetFloat(zShaderState::MatSpecularPower), "index != -1");
    EXPECT_ENGINE_DEATH(this->node->SetTexture(zShaderState::DiffMap0, nullptr), "texName");
    // Layers run from 0 to 3; 4 and -1 are the nearest values outside on either side.
    EXPECT_ENGINE_DEATH(this->node->SetUvEuler(4, vector2()), "layer < zGfxServer2::MaxTextureStages");
    EXPECT_ENGINE_DEATH(this->node->GetUvScale(-1), "layer >= 0");
}
}
