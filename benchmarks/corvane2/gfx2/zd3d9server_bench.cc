// Draw calls through the graphics server: a scene of 1,000 objects that share one mesh and one
// effect, each with its own Model transform (which the server sends through the shared
// parameter pool) and one DrawIndexed, drawn as whole frames (clear, scene, present) on a
// 640 x 480 off-screen display. The figure that matters is draw_calls/s.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "benchserver.h"
#include "gfx2/zmesh2.h"
#include "mathlib/matrix44.h"

namespace
{
constexpr int NumObjects = 1000;
constexpr int DisplayWidth = 640;
constexpr int DisplayHeight = 480;

// one pass placed by the shared ModelViewProjection, in the effect's own colour
const char* const SceneEffect = R"(<effect>
  <parameter name="ModelViewProjection" type="matrix" shared="true"/>
  <parameter name="MatDiffuse" type="float4" value="0.8 0.6 0.2 1"/>
  <technique name="Default"><pass>
    <state name="ZEnable" value="true"/>
    <state name="ZWriteEnable" value="true"/>
    <vertex><![CDATA[
in vec3 position;
void main() { gl_Position = ModelViewProjection * vec4(position, 1.0); }
]]></vertex>
    <fragment><![CDATA[
out vec4 c;
void main() { c = MatDiffuse; }
]]></fragment>
  </pass></technique>
</effect>)";

// a kernel, the graphics server on a 640 x 480 display, the scene's mesh, effect and transforms
struct Scene
{
    Scene()
    {
        const benchgfx::Server server = benchgfx::OpenServer(DisplayWidth, DisplayHeight, "scene", SceneEffect);
        this->gfx = server.gfx;
        this->shader = server.shader;
        this->mesh = this->NewCube();

        // a 40 x 25 grid of small cubes over the view, each its own transform
        for (int i = 0; i < NumObjects; i++)
        {
            const float x = -0.95f + 0.048f * float(i % 40);
            const float y = -0.95f + 0.076f * float(i / 40);
            this->models.emplace_back(0.03f, 0.0f, 0.0f, 0.0f, 0.0f, 0.03f, 0.0f, 0.0f, 0.0f, 0.0f, 0.03f, 0.0f, x, y,
                                      0.0f, 1.0f);
        }
    }

    // a unit cube of positions, 8 vertices and 12 triangles
    zMesh2* NewCube()
    {
        zMesh2* cube = this->gfx->NewMesh("cube");
        cube->SetUsage(zMesh2::Static);
        cube->SetVertexComponents(zMesh2::Coord);
        cube->SetVertexWidth(3);
        cube->SetNumVertices(8);
        cube->SetNumIndices(36);
        cube->Load();
        float xyz[24];
        for (int v = 0; v < 8; v++)
        {
            xyz[v * 3 + 0] = (v & 1) ? 0.5f : -0.5f;
            xyz[v * 3 + 1] = (v & 2) ? 0.5f : -0.5f;
            xyz[v * 3 + 2] = (v & 4) ? 0.5f : -0.5f;
        }
        std::memcpy(cube->LockVertices(), xyz, sizeof(xyz));
        cube->UnlockVertices();
        const uint16_t indices[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                      2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
        std::memcpy(cube->LockIndices(), indices, sizeof(indices));
        cube->UnlockIndices();
        return cube;
    }

    // one whole frame of the scene
    void DrawFrame()
    {
        if (!this->gfx->BeginFrame())
        {
            return;
        }
        if (this->gfx->BeginScene())
        {
            matrix44 projection;
            projection.m[2][2] = 0.5f;
            projection.m[3][2] = 0.5f;
            this->gfx->SetTransform(zGfxServer2::View, matrix44());
            this->gfx->SetTransform(zGfxServer2::Projection, projection);
            this->gfx->Clear(zGfxServer2::ColorBuffer | zGfxServer2::DepthBuffer | zGfxServer2::StencilBuffer, 0.1f,
                             0.1f, 0.2f, 1.0f, 1.0f, 0);
            this->gfx->SetMesh(this->mesh, this->mesh);
            this->gfx->SetShader(this->shader);
            this->gfx->SetVertexRange(0, 8);
            this->gfx->SetIndexRange(0, 36);
            for (const matrix44& model : this->models)
            {
                this->gfx->SetTransform(zGfxServer2::Model, model);
                this->gfx->DrawIndexed(zGfxServer2::TriangleList);
            }
            this->gfx->EndScene();
            this->gfx->PresentScene();
        }
        this->gfx->EndFrame();
    }

    zD3D9Server* gfx;
    zShader2* shader;
    zMesh2* mesh;
    std::vector<matrix44> models;
};

Scene& TheScene()
{
    static Scene* scene = new Scene;
    return *scene;
}

// hints: 0 sends every Model product to the shared effect, MvpOnly only ModelViewProjection and
// ModelEyePos (what the render path sets for most sequences)
void BM_Draw1000ObjectsThroughTheServer(benchmark::State& state)
{
    Scene& scene = TheScene();
    const bool mvpOnly = state.range(0) != 0;
    if (mvpOnly)
    {
        scene.gfx->SetHint(zGfxServer2::MvpOnly);
    }
    else
    {
        scene.gfx->ClearHint(zGfxServer2::MvpOnly);
    }
    scene.DrawFrame();
    for (auto _ : state)
    {
        scene.DrawFrame();
    }
    state.counters["draw_calls/s"] =
        benchmark::Counter(double(state.iterations()) * NumObjects, benchmark::Counter::kIsRate);
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(mvpOnly ? "MvpOnly" : "all transforms");
}
BENCHMARK(BM_Draw1000ObjectsThroughTheServer)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
}
