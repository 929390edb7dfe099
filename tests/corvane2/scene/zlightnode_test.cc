/*
 * Checks the two ways a light node delivers its light. RenderLight sets the light transform on the
 * graphics server and gives the current shader a position or a direction in model space, while
 * ApplyLight copies the node's parameters into a light record, adds it to the server's lights and
 * returns it. The fixture fills in the basic parameters and makes a recording shader current that
 * accepts a single parameter at a time. Further tests run the type and the shadow flag through
 * script commands, saving and invalid values.
 */
#include "scene/zlightnode.h"

#include <gtest/gtest.h>

#include <string>

#include "corvane2/scene/scenefixture.h"
#include "gfx2/zshader2.h"
#include "kernel/zmodule.h"
#include "support/testenv.h"

namespace
{
// a shader that uses only the parameters it is told to and records the last vector3 set
class LightRecordingShader : public zShader2
{
public:
    // Exactly one parameter is accepted. By default it is the light position; a test that stores
    // another here makes the shader refuse the position.
    bool IsParameterUsed(zShaderState::Param p) override { return p == this->used; }
    void SetVector3(zShaderState::Param p, const vector3& val) override
    {
        this->numSet++;
        this->lastParam = p;
        this->last = val;
    }

    zShaderState::Param used = zShaderState::ModelLightPos;
    zShaderState::Param lastParam = zShaderState::InvalidParameter;
    vector3 last;
    int numSet = 0;
};
}

z_implement_class(zlighttestshader, LightRecordingShader, "zshader2", nullptr)

namespace
{
class LightNodeTest : public scenetest::SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        this->ks->AddModule("zlighttestshader", zlighttestshader_init, zlighttestshader_new);
        this->light = static_cast<zLightNode*>(this->ks->New("zlightnode", "/l"));
        // Range and three colours are set here, while the back colour, shadow intensity and back
        // factor are left out so that a test can see the record's own defaults first.
        this->light->SetFloat(zShaderState::LightRange, 20.0f);
        this->light->SetVector(zShaderState::LightDiffuse, vector4(1.0f, 0.5f, 0.25f, 1.0f));
        this->light->SetVector(zShaderState::LightSpecular, vector4(1.0f, 1.0f, 1.0f, 1.0f));
        this->light->SetVector(zShaderState::LightAmbient, vector4(0.1f, 0.1f, 0.1f, 1.0f));
        this->shader = static_cast<LightRecordingShader*>(this->ks->New("zlighttestshader", "/shader"));
        this->gfx->SetShader(this->shader);
        // An identity model transform makes model space equal to world space until a test sets
        // another.
        this->gfx->SetTransform(zGfxServer2::Model, matrix44());
    }

    void TearDown() override
    {
        // The shader is taken off the server before the base fixture is torn down.
        this->gfx->SetShader(nullptr);
        SceneTest::TearDown();
    }

    zLightNode* light = nullptr;
    LightRecordingShader* shader = nullptr;
};

TEST_F(LightNodeTest, RenderLightGivesTheShaderTheDirectionOrThePositionInModelSpace)
{
    // a light whose z axis points down the world's y axis, standing at (1, 2, 3)
    matrix44 down;
    // The values go in row by row: the x, y and z axes, then the translation. The third row, (0,
    // -1, 0), is the z axis and the last holds (1, 2, 3), and these two are what the unshifted
    // cases expect.
    down.set(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f, 1.0f, 2.0f, 3.0f, 1.0f);
    matrix44 shifted;
    // Going into model space applies the inverse of this, so the point's y becomes 2 - 10 = -8. A
    // direction ignores translation and stays as it is.
    shifted.set_translation(vector3(0.0f, 10.0f, 0.0f));
    struct Case
    {
        zLight::Type type;
        matrix44 model;
        vector3 expected;
    } cases[] = {
        {zLight::Directional, matrix44(), vector3(0.0f, -1.0f, 0.0f)},
        {zLight::Point, matrix44(), vector3(1.0f, 2.0f, 3.0f)},
        {zLight::Spot, matrix44(), vector3(1.0f, 2.0f, 3.0f)},
        // a shape moved up by 10 sees the light 10 lower, and the direction unchanged
        {zLight::Point, shifted, vector3(1.0f, -8.0f, 3.0f)},
        {zLight::Directional, shifted, vector3(0.0f, -1.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(zLight::TypeToString(c.type));
        this->light->SetType(c.type);
        // Type and model transform must both be in place before RenderLight, which picks position
        // or direction by the type and converts it with the current transform.
        this->gfx->SetTransform(zGfxServer2::Model, c.model);
        this->light->RenderLight(nullptr, nullptr, down);
        EXPECT_EQ(zShaderState::ModelLightPos, this->shader->lastParam);
        // Compared with a tolerance, as the values have been through floating-point matrix
        // arithmetic.
        EXPECT_NEAR(c.expected.x, this->shader->last.x, 1e-5f);
        EXPECT_NEAR(c.expected.y, this->shader->last.y, 1e-5f);
        EXPECT_NEAR(c.expected.z, this->shader->last.z, 1e-5f);
    }
}

TEST_F(LightNodeTest, AShaderWithoutTheLightPositionGetsNothingButTheLightTransformIsSet)
{
    // The shader now refuses ModelLightPos, so RenderLight has to ask before it sets the vector;
    // numSet would otherwise be 1.
    this->shader->used = zShaderState::LightDiffuse;
    matrix44 at;
    at.set_translation(vector3(4.0f, 5.0f, 6.0f));
    this->light->RenderLight(nullptr, nullptr, at);
    EXPECT_EQ(0, this->shader->numSet);
    EXPECT_TRUE(at == this->gfx->GetTransform(zGfxServer2::Light));
}

TEST_F(LightNodeTest, ApplyLightCopiesTheParametersAndKeepsTheBackColourDefaultUntilItIsSet)
{
    const vector4 mask(0.0f, 0.4f, 0.0f, 0.0f);
    matrix44 at;
    at.set_translation(vector3(1.0f, 2.0f, 3.0f));
    const vector4 defaultBack(0.45f, 0.52f, 0.608f, 1.0f);
    // The second pass shows that the first left the defaults intact, and it brings the number of
    // lights on the server to 2.
    for (int frame = 0; frame < 2; frame++)
    {
        const zLight& record = this->light->ApplyLight(nullptr, nullptr, at, mask);
        EXPECT_TRUE(record.GetBackColor() == defaultBack) << frame;
        EXPECT_FLOAT_EQ(20.0f, record.GetRange());
        EXPECT_TRUE(record.GetDiffuse() == vector4(1.0f, 0.5f, 0.25f, 1.0f));
        EXPECT_TRUE(record.GetShadowLightMask() == mask);
        EXPECT_TRUE(record.GetTransform() == at);
        EXPECT_FLOAT_EQ(0.5f, record.GetShadowIntensity()) << "the record's default";
    }
    EXPECT_EQ(2, this->gfx->GetLights().Size()) << "each ApplyLight adds the light";
    this->light->SetVector(zShaderState::LightBackColor, vector4(0.1f, 0.2f, 0.3f, 1.0f));
    this->light->SetFloat(zShaderState::LightShadowIntensity, 0.25f);
    this->light->SetFloat(zShaderState::LightBackFactor, 0.75f);
    // The values set just above reach the record at the next call, with no reload in between, and
    // now replace the defaults.
    const zLight& record = this->light->ApplyLight(nullptr, nullptr, at, mask);
    EXPECT_TRUE(record.GetBackColor() == vector4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_FLOAT_EQ(0.25f, record.GetShadowIntensity());
    EXPECT_FLOAT_EQ(0.75f, record.GetBackFactor());
}

TEST_F(LightNodeTest, TheTypeAndShadowFlagAreScriptCommandsAndAlwaysSaved)
{
    EXPECT_EQ("Point", this->Run("/l.gettype"));
    EXPECT_EQ("false", this->Run("/l.getcastshadows"));
    this->Run("/l.settype Directional");
    this->Run("/l.setcastshadows true");
    EXPECT_EQ(zLight::Directional, this->light->GetType());
    EXPECT_TRUE(this->light->GetCastShadows());
    const std::string path = this->dir + "/l.z2";
    ASSERT_TRUE(this->light->SaveAs(path.c_str()));
    const std::string saved = testenv::ReadFile(path);
    // This position also serves as the start of the search for .setcastshadows, which must
    // therefore follow the type in the file.
    const size_t type = saved.find(".settype \"Directional\"");
    EXPECT_NE(std::string::npos, type) << saved;
    EXPECT_LT(saved.find(".setvector \"LightAmbient\""), type) << "the shader node's commands come first";
    EXPECT_NE(std::string::npos, saved.find(".setcastshadows true", type)) << saved;
    this->light->SetType(zLight::Point);
    this->light->SetCastShadows(false);
    // Saved to the same path again, so the text read next is that of the changed light.
    ASSERT_TRUE(this->light->SaveAs(path.c_str()));
    EXPECT_NE(std::string::npos, testenv::ReadFile(path).find(".setcastshadows false")) << "written when off too";
}

TEST_F(LightNodeTest, AnUnknownTypeNameOrValueIsFatal)
{
    // Type names are case-sensitive: "Point" is valid and "point" is not. The parentheses are
    // escaped because the expected message is matched as a regular expression.
    EXPECT_ENGINE_DEATH(this->Run("/l.settype point"), "zLight::StringToType\\(\\): invalid light type string 'point'!");
    // SetType takes the value 3 without complaint; the program stops only when gettype has to turn
    // it into a name.
    this->light->SetType(zLight::Type(3));
    EXPECT_ENGINE_DEATH(this->Run("/l.gettype"), "zLight::TypeToString\\(\\): invalid light type value '3'!");
}
}
