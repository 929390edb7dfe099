/*
 * Draws the ready-made shapes and lines on the fixture's device and judges them by what reaches
 * the target. Winding is tested by counting samples: FrontSamplesKept lays down the nearest depths
 * and then counts what culling leaves at those depths. ShapeWindingTest runs this for each
 * ShapeCase. The line test reads pixels back instead.
 */
#include "platform/gfx/shapes.h"

#include "platform/gfx/line.h"
#include "platform/gfx/query.h"
#include "tests/platform/gfx/gfxfixture.h"

namespace
{
using namespace gfxtest;

class ShapesTest : public DeviceFixture
{
protected:
    // a right-handed orthographic view from +z: x right, y up, nearer points smaller depth
    void UseView(float scale)
    {
        // Depth becomes 0.5 - 0.25 * z, so z = 1 lands at 0.25 and z = -1 at 0.75.
        const float m[16] = {scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, -0.25f, 0, 0, 0, 0.5f, 1};
        this->UseFlat(1, 1, 1);
        // Comes after UseFlat, which has just set Transform to the identity.
        this->program->SetMatrix(this->program->GetUniformLocation("Transform"), m);
    }

    // samples of the faces the engine's culling keeps that lie in front (depth equal to the
    // nearest surface drawn before)
    uint32_t FrontSamplesKept(gfx::ShapeMesh* mesh)
    {
        gfx::Query* query = nullptr;
        EXPECT_EQ(gfx::Result::Ok, this->device->CreateQuery(gfx::QueryType::Occlusion, &query));
        this->device->BeginScene();
        this->device->Clear(gfx::ClearTarget | gfx::ClearZBuffer, 0, 1.0f, 0);
        this->UseView(0.5f);
        // The first pass draws both sides, so the depth buffer ends up with the nearest surface
        // whichever way its faces wind.
        this->device->SetRenderState(gfx::RenderState::CullMode, gfx::CullNone);
        mesh->DrawSubset(0);
        this->device->SetRenderState(gfx::RenderState::CullMode, gfx::CullCW);
        // The second pass repeats the same geometry and matrix, so its depths match exactly where
        // a face is the nearest one. With wrong winding the near faces are culled, and the far
        // ones fail the comparison.
        this->device->SetRenderState(gfx::RenderState::ZFunc, gfx::CmpEqual);
        query->Issue(gfx::IssueBegin);
        mesh->DrawSubset(0);
        query->Issue(gfx::IssueEnd);
        this->device->EndScene();
        uint32_t samples = 0;
        // The result arrives later than the draw; the flush flag sends pending commands on, so
        // that the wait can end. Any other failure also leaves the loop, with samples still 0.
        while (query->GetData(&samples, gfx::GetDataFlush) == gfx::Result::NotReady)
        {
        }
        query->Release();
        return samples;
    }
};

struct ShapeCase
{
    const char* name;
    // A plain function pointer, so the lambdas in the list below cannot capture anything.
    gfx::Result (*make)(gfx::Device*, gfx::ShapeMesh**);
};

class ShapeWindingTest : public ShapesTest, public testing::WithParamInterface<ShapeCase>
{
};

TEST_P(ShapeWindingTest, OutsideFacesSurviveTheEnginesCulling)
{
    gfx::ShapeMesh* mesh = nullptr;
    ASSERT_EQ(gfx::Result::Ok, GetParam().make(this->device, &mesh));
    EXPECT_GT(mesh->GetNumFaces(), 0);
    // inward faces would fail the depth test against the nearest surface: next to nothing kept
    EXPECT_GT(this->FrontSamplesKept(mesh), 150u) << GetParam().name;
    delete mesh;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeWindingTest,
    testing::Values(
        ShapeCase{"box", [](gfx::Device* d, gfx::ShapeMesh** m) { return gfx::ShapeMesh::CreateBox(d, 1, 1, 1, m); }},
        ShapeCase{"cylinder",
                  [](gfx::Device* d, gfx::ShapeMesh** m) { return gfx::ShapeMesh::CreateCylinder(d, 1, 1, 1, 18, 1, m); }},
        ShapeCase{"sphere", [](gfx::Device* d, gfx::ShapeMesh** m) { return gfx::ShapeMesh::CreateSphere(d, 1, 12, 6, m); }},
        ShapeCase{"torus",
                  [](gfx::Device* d, gfx::ShapeMesh** m) { return gfx::ShapeMesh::CreateTorus(d, 0.3f, 0.6f, 18, 12, m); }},
        ShapeCase{"teapot", [](gfx::Device* d, gfx::ShapeMesh** m) { return gfx::ShapeMesh::CreateTeapot(d, m); }}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST_F(ShapesTest, ShapesRefuseSizesThatMakeNoSolid)
{
    gfx::ShapeMesh* mesh = nullptr;
    // A width of 0 here, and below a sphere with 1 where the valid case has 12.
    EXPECT_EQ(gfx::Result::InvalidCall, gfx::ShapeMesh::CreateBox(this->device, 0, 1, 1, &mesh));
    EXPECT_EQ(gfx::Result::InvalidCall, gfx::ShapeMesh::CreateSphere(this->device, 1, 1, 6, &mesh));
    EXPECT_EQ(nullptr, mesh);
}

TEST_F(ShapesTest, ALineFromCornerToCornerDrawsTheTargetsDiagonal)
{
    gfx::Line* line = nullptr;
    ASSERT_EQ(gfx::Result::Ok, gfx::Line::Create(this->device, &line));
    this->device->BeginScene();
    this->device->Clear(gfx::ClearTarget, 0, 1.0f, 0);
    ASSERT_EQ(gfx::Result::Ok, line->Begin());
    // Two x, y pairs in pixels. The end is (48, 48) and not the far corner of the 64-wide target,
    // so the line runs at 45 degrees through the pixels (i, i).
    const float points[4] = {0, 0, float(Height), float(Height)};
    ASSERT_EQ(gfx::Result::Ok, line->Draw(points, 2, gfx::ColorArgb(255, 255, 255, 0)));
    ASSERT_EQ(gfx::Result::Ok, line->End());
    this->device->EndScene();
    const std::vector<uint32_t> pixels = this->ReadBackBuffer();
    int onDiagonal = 0;
    for (int i = 1; i < Height - 1; i++)
    {
        onDiagonal += (pixels[size_t(i * Width + i)] & 0xffffff) == 0xffff00 ? 1 : 0;
    }
    // The loop looks at 46 pixels, 1 to 46, and 44 have to be yellow, which allows two misses.
    EXPECT_GE(onDiagonal, Height - 4);
    // Column 40 of row 5 is far from the line and has to keep the black of the clear.
    EXPECT_EQ(0u, pixels[size_t(5 * Width + 40)] & 0xffffff);
    // the states the line changed are back
    EXPECT_EQ(uint32_t(1), this->device->GetRenderState(gfx::RenderState::ZEnable));
    delete line;
}
}
