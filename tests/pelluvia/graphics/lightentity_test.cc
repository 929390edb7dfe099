/*
 * Checks how a light entity turns its settings into a scene light node and how a level treats that
 * light. The fixture supplies a level with a placed camera; a test creates lights, sets them up
 * and attaches them, which activates them and gives them the nodes that the assertions read.
 * Detaching a light drops its node, so whatever is read through the node has to be read before
 * RemoveEntity. The numbers in node names come from a counter that runs on through the process, so
 * names are compared with one another or, for number zero, in a child process.
 */
#include "graphics/lightentity.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "graphics/cameraentity.h"
#include "graphics/resource.h"
#include "graphics/serverlink.h"
#include "graphicsfixture.h"
#include "kernel/zkernelserver.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Graphics::Entity;
using Graphics::LightEntity;

class LightEntityTest : public gfxtest::GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        this->level = this->NewLevel(3, bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(50.0f, 10.0f, 50.0f)));
        this->PlaceCamera(this->level, vector3(0.0f, 2.0f, 10.0f), vector3(0.0f, 2.0f, 0.0f));
    }

    void TearDown() override
    {
        // Gives up this fixture's reference to the level before the base fixture is torn down.
        this->level = 0;
        GraphicsTest::TearDown();
    }

    // The light must be attached: GetLightNode() is null otherwise and would be dereferenced here.
    // The returned string is a copy, so it can still be used for a lookup after the node is gone.
    static std::string NodeName(LightEntity* light)
    {
        return light->GetLightNode()->GetFullName().Get();
    }

    Ptr<Graphics::Level> level;
};

TEST_F(LightEntityTest, EveryActivationMakesALightNodeOfItsOwnUnderTheResourcePool)
{
    Ptr<LightEntity> a = LightEntity::Create();
    Ptr<LightEntity> b = LightEntity::Create();
    this->level->AttachEntity(a);
    this->level->AttachEntity(b);
    const std::string first = NodeName(a);
    // A result of 0 means the name starts with this prefix. It is an ASSERT because the number
    // below is parsed from what follows the prefix.
    ASSERT_EQ(0u, first.find("/res/gfx/lights/light"));
    const int n = std::atoi(first.c_str() + std::string("/res/gfx/lights/light").size());
    EXPECT_EQ("/res/gfx/lights/light" + std::to_string(n + 1), NodeName(b));
    EXPECT_EQ(a->GetLightNode(), a->GetResource()->GetNode());
    EXPECT_EQ("lights/light" + std::to_string(n), std::string(a->GetResourceName().Get()));

    // deactivated, the node is gone; activated again, the entity gets a new name
    this->level->RemoveEntity(a);
    // Both ways to the node must fail: the entity's own pointer and the lookup by the old path.
    EXPECT_EQ(nullptr, a->GetLightNode());
    EXPECT_EQ(nullptr, zKernelServer::Instance()->Lookup(first.c_str()));
    this->level->AttachEntity(a);
    EXPECT_EQ("/res/gfx/lights/light" + std::to_string(n + 2), NodeName(a));
    this->level->RemoveEntity(a);
    this->level->RemoveEntity(b);
}

TEST_F(LightEntityTest, TheFirstLightOfTheProgramIsLightZero)
{
    // a process of its own, so that no earlier test has counted lights yet
    EXPECT_EXIT(
        {
            Ptr<LightEntity> light = LightEntity::Create();
            this->level->AttachEntity(light);
            const bool first = (NodeName(light) == "/res/gfx/lights/light0");
            this->level->RemoveEntity(light);
            std::exit(first ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(LightEntityTest, TheNodeTakesTheDescription)
{
    // The range is the one expected on the node, not the one set. Both rows set 7, but the
    // directional light is expected to end up with 100000.
    const struct
    {
        zLight::Type type;
        float range;
    } rows[] = {{zLight::Point, 7.0f}, {zLight::Directional, 100000.0f}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(zLight::TypeToString(row.type));
        Ptr<LightEntity> light = LightEntity::Create();
        light->SetLightType(row.type);
        light->SetRange(7.0f);
        light->SetDiffuse(vector4(0.5f, 0.4f, 0.2f, 1.0f));
        light->SetSpecular(vector4(0.1f, 0.2f, 0.3f, 1.0f));
        light->SetAmbient(vector4(0.05f, 0.05f, 0.05f, 0.0f));
        light->SetBackFactor(0.3f);
        light->SetShadowIntensity(0.7f);
        light->SetCastShadows(true);
        light->SetIntensity(2.0f);
        // The setters all come before this call, since the node takes their values on activation
        // and no update follows before the checks.
        this->level->AttachEntity(light);

        zLightNode* node = light->GetLightNode();
        EXPECT_EQ(row.type, node->GetType());
        EXPECT_TRUE(node->GetCastShadows());
        // Intensity multiplies all four diffuse components: (0.5, 0.4, 0.2, 1) times 2 gives (1,
        // 0.8, 0.4, 2). The specular colour below stays unscaled.
        EXPECT_TRUE(node->GetVector(zShaderState::LightDiffuse).isequal(vector4(1.0f, 0.8f, 0.4f, 2.0f), 1e-6f));
        EXPECT_TRUE(node->GetVector(zShaderState::LightSpecular).isequal(vector4(0.1f, 0.2f, 0.3f, 1.0f), 0.0f));
        // No call above sets a back colour, and the same result is expected for both light types.
        EXPECT_TRUE(node->GetVector(zShaderState::LightBackColor).isequal(vector4(0.45f, 0.52f, 0.608f, 1.0f), 0.0f));
        EXPECT_FLOAT_EQ(0.3f, node->GetFloat(zShaderState::LightBackFactor));
        EXPECT_FLOAT_EQ(0.7f, node->GetFloat(zShaderState::LightShadowIntensity));
        EXPECT_FLOAT_EQ(row.range, node->GetFloat(zShaderState::LightRange));
        EXPECT_TRUE(node->GetLocalBox().extents().isequal(vector3(row.range, row.range, row.range), 0.0f));
        EXPECT_TRUE(light->GetLocalBox().extents().isequal(vector3(row.range, row.range, row.range), 0.0f));
        EXPECT_TRUE(light->GetRenderContext().GetFlag(zRenderContext::CastShadows));
        this->level->RemoveEntity(light);
    }
}

TEST_F(LightEntityTest, AnIntensityOfZeroDarkensTheLightAtTheNextFrameWithoutAnUpdate)
{
    Ptr<LightEntity> light = LightEntity::Create();
    light->SetDiffuse(vector4(0.8f, 0.8f, 0.8f, 1.0f));
    matrix44 offset;
    offset.set_translation(vector3(0.0f, 1.0f, 0.0f));
    light->SetLightTransform(offset);
    matrix44 m;
    m.set_translation(vector3(2.0f, 0.0f, 0.0f));
    light->SetTransform(m);
    this->level->AttachEntity(light);

    // The diffuse colour still on the node shows that the setter by itself does not write to it;
    // the new intensity arrives with UpdateRenderContextVariables().
    light->SetIntensity(0.0f);
    EXPECT_TRUE(light->GetLightNode()->GetVector(zShaderState::LightDiffuse).isequal(vector4(0.8f, 0.8f, 0.8f, 1.0f), 1e-6f))
        << "nothing changes before the frame";
    light->UpdateRenderContextVariables();
    EXPECT_TRUE(light->GetLightNode()->GetVector(zShaderState::LightDiffuse).isequal(vector4(0.0f, 0.0f, 0.0f, 0.0f), 0.0f));
    // The light's own offset is combined with the entity's transform: (0, 1, 0) and (2, 0, 0) give
    // (2, 1, 0).
    EXPECT_TRUE(light->GetRenderContext().GetTransform().translation().isequal(vector3(2.0f, 1.0f, 0.0f), 0.0f));
    this->level->RemoveEntity(light);
}

TEST_F(LightEntityTest, ADirectionalLightReachesEveryBoxAndAPointLightItsRange)
{
    Ptr<LightEntity> sun = LightEntity::Create();
    sun->SetLightType(zLight::Directional);
    Ptr<LightEntity> lamp = LightEntity::Create();
    lamp->SetRange(2.0f);
    this->level->AttachEntity(sun);
    this->level->AttachEntity(lamp);
    const struct
    {
        const char* what;
        bbox3 box;
        // The status expected for the lamp, which has range 2 and stands at the origin. In the
        // corner row the box's nearest point is (1.7, 1.7, 0), about 2.4 away, so it is outside
        // the sphere although it overlaps the cube around it.
        int lamp;
    } rows[] = {
        {"inside the range's cube", bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(1.0f, 1.0f, 1.0f)), Entity::Inside},
        {"reached in part", bbox3(vector3(2.5f, 0.0f, 0.0f), vector3(1.0f, 1.0f, 1.0f)), Entity::Clipped},
        {"a corner beyond the sphere", bbox3(vector3(2.2f, 2.2f, 0.0f), vector3(0.5f, 0.5f, 0.5f)), Entity::Outside},
        {"far away", bbox3(vector3(40.0f, 0.0f, 0.0f), vector3(1.0f, 1.0f, 1.0f)), Entity::Outside},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Entity::Inside, sun->GetBoxClipStatus(row.box));
        EXPECT_EQ(row.lamp, lamp->GetBoxClipStatus(row.box));
    }
    // a directional light is never too far or too small to be seen
    sun->SetMaxVisibleDistance(0.0f);
    EXPECT_TRUE(sun->TestLodVisibility());
    // The same limit of zero hides the point light, so the sun passes because of its type and not
    // because the limit has no effect.
    lamp->SetMaxVisibleDistance(0.0f);
    EXPECT_FALSE(lamp->TestLodVisibility());
    this->level->RemoveEntity(sun);
    this->level->RemoveEntity(lamp);
}

TEST_F(LightEntityTest, ASpotLightStopsTheVisibilityPassAfterALogLineNamingIt)
{
    Ptr<LightEntity> spot = LightEntity::Create();
    spot->SetLightType(zLight::Spot);
    matrix44 m;
    m.set_translation(vector3(1.0f, 2.0f, 3.0f));
    spot->SetTransform(m);
    this->level->AttachEntity(spot);
    // the light looks for shapes only where there are some
    Ptr<Entity> shape = this->NewShape(vector3(1.0f, 1.0f, 3.0f));
    this->level->AttachEntity(shape);
    this->log.echo = true;
    // The death happens in a child process, so both entities are still attached here and are
    // removed below. The light's number is matched as a pattern because it depends on how many
    // lights came before, and (.|\n)* lets the match run from the log line across line breaks to
    // the fatal message.
    EXPECT_ENGINE_DEATH(this->level->UpdateVisibility(),
                        "LightEntity: light 'lights/light[0-9]+' at \\(1\\.000000, 2\\.000000, 3\\.000000\\) has the "
                        "light type 'Spot'(.|\n)*LightEntity::GetBoxClipStatus\\(\\) Invalid light type!");
    this->log.echo = false;
    this->level->RemoveEntity(spot);
    this->level->RemoveEntity(shape);
}
}
