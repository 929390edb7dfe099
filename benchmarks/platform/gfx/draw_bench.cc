// Draw calls per second: a scene of 1,000 objects (ten meshes, one simple program, one
// transform per object) drawn into the back buffer, one frame per iteration.
#include "platform/gfx/buffer.h"
#include "platform/gfx/device.h"
#include "platform/gfx/program.h"
#include "platform/gfx/system.h"
#include "platform/window/window.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
namespace gfx = platform::gfx;

// Setup makes the window, device, program, ten vertex buffers and one shared index buffer once,
// outside the timing. Each iteration then draws and presents a whole frame, setting the matrix,
// colour and vertex buffer anew for every object. The uniform names here must match those looked
// up before the loop.
const char* const Vertex = R"(#version 330 core
in vec3 position;
uniform mat4 ModelViewProjection;
void main() { gl_Position = ModelViewProjection * vec4(position, 1.0); }
)";
const char* const Fragment = R"(#version 330 core
uniform vec4 Color;
out vec4 fragColor;
void main() { fragColor = Color; }
)";

constexpr int NumObjects = 1000;
constexpr int NumMeshes = 10;

void BM_DrawScene(benchmark::State& state)
{
    // The last argument 0 keeps a driver already set in the environment. This has to come before
    // the window is made, as SDL reads the variable when its video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::Window* window = platform::CreateMainWindow("bench");
    gfx::System* system = gfx::CreateSystem();
    gfx::PresentParameters pp;
    pp.backBufferWidth = 640;
    pp.backBufferHeight = 480;
    pp.backBufferFormat = gfx::Format::X8R8G8B8;
    pp.deviceWindow = window;
    pp.enableAutoDepthStencil = true;
    pp.autoDepthStencilFormat = gfx::Format::D24S8;
    // Presenting without waiting for the display's refresh keeps the refresh rate from capping the
    // figure.
    pp.presentationInterval = gfx::PresentInterval::Immediate;
    gfx::Device* device = nullptr;
    if (!system || system->CreateDevice(0, gfx::DeviceType::Hal, gfx::CreateHardwareVertexProcessing, pp, &device) !=
                       gfx::Result::Ok)
    {
        state.SkipWithError("no device");
        return;
    }
    gfx::Program* program = nullptr;
    device->CreateProgram(&program);
    std::string log;
    program->Build(Vertex, Fragment, log);
    const gfx::VertexElement elements[] = {{0, 0, gfx::DeclType::Float3, 0, gfx::DeclUsage::Position, 0},
                                           gfx::DeclEnd};
    gfx::VertexDeclaration* decl = nullptr;
    device->CreateVertexDeclaration(elements, &decl);
    // small quads, one mesh each
    std::vector<gfx::VertexBuffer*> vbs(NumMeshes);
    gfx::IndexBuffer* ib = nullptr;
    // 12 bytes hold six 16-bit indices.
    device->CreateIndexBuffer(12, 0, gfx::Format::Index16, gfx::Pool::Managed, &ib);
    void* data = nullptr;
    ib->Lock(0, 0, &data, 0);
    // Two triangles share the diagonal from corner 0 to corner 2. Every mesh lists its corners in
    // the same order, so one index buffer serves them all.
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    std::memcpy(data, indices, sizeof(indices));
    ib->Unlock();
    for (int m = 0; m < NumMeshes; m++)
    {
        // 48 bytes are four corners of three 4-byte floats, which gives the stride of 12 used when
        // drawing.
        device->CreateVertexBuffer(48, 0, gfx::Pool::Managed, &vbs[size_t(m)]);
        vbs[size_t(m)]->Lock(0, 0, &data, 0);
        // Half the side of the quad, from 0.01 for mesh 0 to 0.028 for mesh 9.
        const float s = 0.01f + 0.002f * float(m);
        const float xyz[12] = {-s, -s, 0.5f, s, -s, 0.5f, s, s, 0.5f, -s, s, 0.5f};
        std::memcpy(data, xyz, sizeof(xyz));
        vbs[size_t(m)]->Unlock();
    }
    device->SetProgram(program);
    device->SetVertexDeclaration(decl);
    device->SetIndices(ib);
    device->SetRenderState(gfx::RenderState::CullMode, gfx::CullNone);
    // Looked up once, so that the search by name stays out of the timed loop.
    const int mvp = program->GetUniformLocation("ModelViewProjection");
    const int color = program->GetUniformLocation("Color");
    for (auto _ : state)
    {
        device->BeginScene();
        device->Clear(gfx::ClearTarget | gfx::ClearZBuffer, 0, 1.0f, 0);
        for (int i = 0; i < NumObjects; i++)
        {
            float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
            // Elements 12 and 13 are the translation of a column-major matrix. The objects fill 40
            // columns and 25 rows: object 999 is in column 39, row 24, at about x 0.90 and y 0.87,
            // so even the largest quad stays inside the view.
            m[12] = -0.95f + 1.9f * float(i % 40) / 40.0f;
            m[13] = -0.95f + 1.9f * float(i / 40) / 25.0f;
            const float c[4] = {float(i % 7) / 7.0f, 0.5f, 1.0f, 1.0f};
            program->SetMatrix(mvp, m);
            program->SetFloat4(color, c);
            // Neighbouring objects use different meshes, so the vertex buffer changes with every
            // draw.
            device->SetStreamSource(0, vbs[size_t(i % NumMeshes)], 0, 12);
            device->DrawIndexedPrimitive(gfx::PrimitiveType::TriangleList, 0, 0, 4, 0, 2);
        }
        device->EndScene();
        device->Present();
    }
    // The total of draws over all iterations, which kIsRate divides by the elapsed time.
    state.counters["draws_per_s"] = benchmark::Counter(double(state.iterations()) * NumObjects,
                                                       benchmark::Counter::kIsRate);
    // The buffers, declaration and program go while their device still exists, and the window goes
    // last because the device presents to it.
    for (gfx::VertexBuffer* vb : vbs)
    {
        vb->Release();
    }
    ib->Release();
    decl->Release();
    program->Release();
    delete device;
    delete system;
    platform::DestroyMainWindow(window);
}
// Wall time also counts waiting that the thread's CPU time would miss.
BENCHMARK(BM_DrawScene)->Unit(benchmark::kMillisecond)->UseRealTime();
}
