// Parameter-block updates through the device shader: a block of 16 arguments (matrices,
// vectors, floats) handed to SetParams, with nothing changed (the filter's cost), with every
// value changed (the effect writes), and changed values uploaded inside a pass.
#include <benchmark/benchmark.h>

#include "benchserver.h"
#include "gfx2/zd3d9shader.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector4.h"

namespace
{
// The two shaders between them read all 16 parameters, since a GLSL compiler may drop a uniform
// that does not affect the output, and updating it would then cost less than a real one.
const char* const Effect = R"(<effect>
  <parameter name="ModelViewProjection" type="matrix" shared="true"/>
  <parameter name="Model" type="matrix"/>
  <parameter name="View" type="matrix"/>
  <parameter name="Projection" type="matrix"/>
  <parameter name="MatDiffuse" type="float4"/>
  <parameter name="MatAmbient" type="float4"/>
  <parameter name="MatSpecular" type="float4"/>
  <parameter name="MatEmissive" type="float4"/>
  <parameter name="Color0" type="float4"/>
  <parameter name="Color1" type="float4"/>
  <parameter name="Color2" type="float4"/>
  <parameter name="Color3" type="float4"/>
  <parameter name="Intensity0" type="float"/>
  <parameter name="Intensity1" type="float"/>
  <parameter name="Intensity2" type="float"/>
  <parameter name="Intensity3" type="float"/>
  <technique name="Default"><pass>
    <vertex><![CDATA[
in vec3 position;
void main() { gl_Position = ModelViewProjection * Model * View * Projection * vec4(position, 1.0); }
]]></vertex>
    <fragment><![CDATA[
out vec4 c;
void main()
{
    c = MatDiffuse * Intensity0 + MatAmbient * Intensity1 + MatSpecular * Intensity2 + MatEmissive * Intensity3
        + Color0 + Color1 + Color2 + Color3;
}
]]></fragment>
  </pass></technique>
</effect>)";

// The order matters to Fill, which picks the value type by position: entries 0 to 3 are matrices,
// 4 to 11 are vectors and 12 to 15 are floats. Moving an entry to another range would give it an
// argument of the wrong type.
const zShaderState::Param Params[16] = {
    zShaderState::ModelViewProjection, zShaderState::Model, zShaderState::View, zShaderState::Projection,
    zShaderState::MatDiffuse, zShaderState::MatAmbient, zShaderState::MatSpecular, zShaderState::MatEmissive,
    zShaderState::Color0, zShaderState::Color1, zShaderState::Color2, zShaderState::Color3,
    zShaderState::Intensity0, zShaderState::Intensity1, zShaderState::Intensity2, zShaderState::Intensity3,
};

// a kernel, the graphics server on a small display and the shader of the effect above
struct Setup
{
    Setup()
    {
        // Only the shader pointer is kept. Server holds the kernel as a plain pointer and does not
        // delete it, so the shader outlives this local.
        const benchgfx::Server server = benchgfx::OpenServer(64, 48, "bench", Effect);
        this->shader = static_cast<zD3D9Shader*>(server.shader);
    }

    // the block with every value derived from n, so that a new n changes all of them
    void Fill(zShaderParams& block, float n) const
    {
        matrix44 m;
        m.m[3][0] = n;
        // Each pass fills one entry in each group of four. With n = 2, i = 1 sets Model to a
        // matrix with 2 in m[3][0], MatAmbient to (2, 0.5, 0.25, 1), Color1 to (0, 2, 0, 1) and
        // Intensity1 to 1.
        for (int i = 0; i < 4; i++)
        {
            block.SetArg(Params[i], zShaderArg(m));
            block.SetArg(Params[4 + i], zShaderArg(vector4(n, 0.5f, 0.25f, 1.0f)));
            block.SetArg(Params[8 + i], zShaderArg(vector4(0.0f, n, 0.0f, 1.0f)));
            block.SetArg(Params[12 + i], zShaderArg(n * 0.5f));
        }
    }

    zD3D9Shader* shader;
};

Setup& TheSetup()
{
    // Created on first use and shared by the three benchmarks, so the display opens and the effect
    // loads once, ahead of the timed loops. Parameter values therefore carry over from one
    // benchmark to the next.
    static Setup* setup = new Setup;
    return *setup;
}

void BM_SetParamsUnchanged(benchmark::State& state)
{
    Setup& s = TheSetup();
    zShaderParams block;
    s.Fill(block, 1.0f);
    // Sets the values once untimed, so that even the first timed call repeats what the shader was
    // last given.
    s.shader->SetParams(block);
    for (auto _ : state)
    {
        s.shader->SetParams(block);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetParamsUnchanged);

void BM_SetParamsAllChanged(benchmark::State& state)
{
    Setup& s = TheSetup();
    zShaderParams blocks[2];
    s.Fill(blocks[0], 1.0f);
    s.Fill(blocks[1], 2.0f);
    int i = 0;
    for (auto _ : state)
    {
        // The index alternates 0, 1, 0, 1, so each call after the first differs from the one
        // before it in all 16 arguments.
        s.shader->SetParams(blocks[i++ & 1]);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetParamsAllChanged);

void BM_SetParamsAllChangedAndCommitted(benchmark::State& state)
{
    Setup& s = TheSetup();
    zShaderParams blocks[2];
    s.Fill(blocks[0], 1.0f);
    s.Fill(blocks[1], 2.0f);
    // The pass is opened once outside the loop, leaving its cost out of the timing.
    s.shader->Begin(false);
    s.shader->BeginPass(0);
    int i = 0;
    for (auto _ : state)
    {
        s.shader->SetParams(blocks[i++ & 1]);
        // Inside an open pass, changed parameters reach the device only on a commit, so each
        // iteration needs its own.
        s.shader->CommitChanges();
    }
    s.shader->EndPass();
    s.shader->End();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetParamsAllChangedAndCommitted);
}
