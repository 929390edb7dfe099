#include "gfx2/zd3d9occlusionquery.h"

#include <gtest/gtest.h>

#include "d3d9resourcefixture.h"
#include "gfx2/zcamera2.h"
#include "mathlib/matrix44.h"
#include "platform/gfx/device.h"

namespace
{
// Lays down depth (and a colour) for the boxes it draws, so later boxes can hide behind them.
const char* const DepthEffect = R"(<effect>
  <parameter name="ModelViewProjection" type="matrix" shared="true"/>
  <technique name="Default">
    <pass name="p0">
      <state name="ZEnable" value="true"/>
      <state name="ZWriteEnable" value="true"/>
      <state name="ZFunc" value="lessequal"/>
      <state name="CullMode" value="none"/>
      <state name="ColorWriteEnable" value="15"/>
      <vertex><![CDATA[
in vec3 position;
void main() { gl_Position = ModelViewProjection * vec4(position, 1.0); }
]]></vertex>
      <fragment><![CDATA[
out vec4 fragColor;
void main() { fragColor = vec4(0.5, 0.5, 0.5, 1.0); }
]]></fragment>
    </pass>
  </technique>
</effect>)";

matrix44 Box(const vector3& size, const vector3& position)
{
    matrix44 m;
    m.scale(size);
    m.translate(position);
    return m;
}

// The camera at the origin looks down -z at a wall 4 units away that hides the middle of the view.
class OcclusionQueryTest : public d3d9rsrc::D3D9ResourceFixture
{
protected:
    void SetUp() override
    {
        D3D9ResourceFixture::SetUp();
        this->WriteShader("occlusionquery_vs_3_0_ps_3_0", d3d9rsrc::SampleShader("occlusionquery_vs_3_0_ps_3_0"));
        this->WriteShader("depthwrite_vs_3_0_ps_3_0", DepthEffect);
        this->depth = this->LoadShader("depthwrite");
        zCamera2 camera;
        camera.SetAspectRatio(float(Width) / float(Height));
        this->gfx->SetCamera(camera);
        this->gfx->SetTransform(zGfxServer2::View, matrix44());
        this->query = this->gfx->NewOcclusionQuery();
        ASSERT_NE(nullptr, this->query);
    }

    void TearDown() override
    {
        this->query->Release();
        this->depth->Release();
        D3D9ResourceFixture::TearDown();
    }

    void BeginFrameWithWall()
    {
        ASSERT_TRUE(this->gfx->BeginFrame());
        ASSERT_TRUE(this->gfx->BeginScene());
        this->gfx->Clear(zGfxServer2::ColorBuffer | zGfxServer2::DepthBuffer | zGfxServer2::StencilBuffer, 0.0f, 0.0f,
                         0.0f, 1.0f, 1.0f, 0);
        this->gfx->SetShader(this->depth);
        this->depth->Begin(true);
        this->depth->BeginPass(0);
        this->gfx->DrawShapeNS(zGfxServer2::Box, Box(vector3(2.0f, 2.0f, 0.1f), vector3(0.0f, 0.0f, -4.0f)));
        this->depth->EndPass();
        this->depth->End();
    }

    void EndFrame()
    {
        this->gfx->EndScene();
        this->gfx->PresentScene();
        this->gfx->EndFrame();
    }

    zD3D9Shader* depth = nullptr;
    zOcclusionQuery* query = nullptr;
};

TEST_F(OcclusionQueryTest, ABoxBehindTheWallIsOccludedAndBoxesInFrontOrBesideItAreNot)
{
    BeginFrameWithWall();
    struct Case
    {
        const char* what;
        vector3 position;
        bool occluded;
    };
    const Case cases[] = {
        {"behind the wall", vector3(0.0f, 0.0f, -8.0f), true},
        {"in front of the wall", vector3(0.0f, 0.0f, -2.5f), false},
        {"behind the wall but reaching past its edge", vector3(1.5f, 0.0f, -6.0f), false},
        {"behind the camera", vector3(0.0f, 0.0f, 3.0f), true},
    };
    const int numCases = int(sizeof(cases) / sizeof(cases[0]));
    this->query->Begin();
    for (int i = 0; i < numCases; i++)
    {
        this->query->AddShapeQuery(zGfxServer2::Box, Box(vector3(0.5f, 0.5f, 0.5f), cases[i].position),
                                   uintptr_t(100 + i));
    }
    this->query->End();
    EndFrame();
    ASSERT_EQ(numCases, this->query->GetNumQueries());
    for (int i = 0; i < numCases; i++)
    {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(cases[i].occluded, this->query->GetOccluded(i));
        EXPECT_EQ(uintptr_t(100 + i), this->query->GetUserData(i));
    }
}

TEST_F(OcclusionQueryTest, TheNextBatchDiscardsTheResultsOfThePreviousOne)
{
    BeginFrameWithWall();
    this->query->Begin();
    this->query->AddShapeQuery(zGfxServer2::Box, Box(vector3(0.5f, 0.5f, 0.5f), vector3(0.0f, 0.0f, -8.0f)), 1);
    this->query->AddShapeQuery(zGfxServer2::Box, Box(vector3(0.5f, 0.5f, 0.5f), vector3(0.0f, 0.0f, -2.0f)), 2);
    this->query->End();
    ASSERT_EQ(2, this->query->GetNumQueries());
    this->query->Begin();
    this->query->AddShapeQuery(zGfxServer2::Box, Box(vector3(0.5f, 0.5f, 0.5f), vector3(0.0f, 0.0f, -2.0f)), 3);
    this->query->End();
    EndFrame();
    ASSERT_EQ(1, this->query->GetNumQueries());
    EXPECT_FALSE(this->query->GetOccluded(0));
    EXPECT_EQ(3u, this->query->GetUserData(0));
}

// The device queries of a batch are used again by the next ones, not given back once read: a
// query given back frees the device's record of the work it waited for while the software
// rasteriser's threads may still be finishing their report of it. Three frames of the same
// shapes keep one batch's queries alive, and their answers stay right.
TEST_F(OcclusionQueryTest, TheDeviceQueriesOfABatchAreUsedAgainByTheNextOnes)
{
    platform::gfx::Device* device = this->gfx->GetD3D9Device();
    ASSERT_NE(nullptr, device);
    int aliveAfterFirst = -1;
    for (int frame = 0; frame < 3; frame++)
    {
        SCOPED_TRACE(frame);
        BeginFrameWithWall();
        this->query->Begin();
        this->query->AddShapeQuery(zGfxServer2::Box, Box(vector3(0.5f, 0.5f, 0.5f), vector3(0.0f, 0.0f, -8.0f)), 1);
        this->query->AddShapeQuery(zGfxServer2::Box, Box(vector3(0.5f, 0.5f, 0.5f), vector3(0.0f, 0.0f, -2.0f)), 2);
        this->query->End();
        EndFrame();
        ASSERT_EQ(2, this->query->GetNumQueries());
        EXPECT_TRUE(this->query->GetOccluded(0));
        EXPECT_FALSE(this->query->GetOccluded(1));
        if (0 == frame)
        {
            aliveAfterFirst = device->GetNumDefaultPoolObjects();
        }
        else
        {
            EXPECT_EQ(aliveAfterFirst, device->GetNumDefaultPoolObjects()) << "no query made anew";
        }
    }
    // the next batch (here, its clearing) keeps them all, read or not, until the query object goes
    this->query->Clear();
    EXPECT_EQ(aliveAfterFirst, device->GetNumDefaultPoolObjects());
    // a device cleanup (before a reset) gives them back: a reset needs the default pool empty
    zD3D9OcclusionQuery::GiveBackKeptQueries();
    EXPECT_EQ(aliveAfterFirst - 2, device->GetNumDefaultPoolObjects());
}

TEST_F(OcclusionQueryTest, ReadingResultsInsideABatchIsAnAssertionFailure)
{
    BeginFrameWithWall();
    this->query->Begin();
    EXPECT_ENGINE_DEATH(this->query->GetNumQueries(), "!this->inBegin");
    EXPECT_ENGINE_DEATH(this->query->GetOccluded(0), "!this->inBegin");
    this->query->End();
    EndFrame();
}
}
