/*
 * Draws a strip of 2D points through a small GLSL program whose vertex stage maps pixel
 * coordinates straight to clip space. Create builds that program and its vertex declaration once.
 * Each Draw must lie between a Begin and an End: Begin saves the device's program, declaration and
 * six render states in the object, and End writes them back. The begun flag enforces this order,
 * and a call out of turn returns InvalidCall with the device untouched.
 */
#include "platform/gfx/line.h"

#include "platform/gfx/buffer.h"
#include "platform/gfx/device.h"
#include "platform/gfx/program.h"
#include "platform/gfx/texture.h"

#include <string>

namespace platform::gfx
{
namespace
{
// On an 800 x 600 target, point (0, 0) becomes x = 0.5 / 800 * 2 - 1 = -0.99875 and, after the
// flip, y = +0.99833: the centre of the top-left pixel.
const char* const LineVertex = R"(#version 330 core
in vec2 position;
uniform vec2 TargetSize;
void main()
{
    // pixel centres from the top-left corner to clip space (y up)
    vec2 ndc = (position + vec2(0.5)) / TargetSize * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";
const char* const LineFragment = R"(#version 330 core
uniform vec4 Color;
out vec4 fragColor;
void main() { fragColor = Color; }
)";

// Begin and End pair these with savedStates by index, so this length, both loops and that array
// must change together.
const RenderState LineStates[6] = {
    RenderState::ZEnable, RenderState::AlphaBlendEnable, RenderState::SrcBlend,
    RenderState::DestBlend, RenderState::CullMode, RenderState::FillMode,
};
}

// On failure *line stays null and the half-built object is deleted; its destructor releases only
// what was made.
Result Line::Create(Device* device, Line** line)
{
    if (!device || !line)
    {
        return Result::InvalidCall;
    }
    *line = nullptr;
    Line* l = new Line(device);
    std::string log;
    Result r = device->CreateProgram(&l->program);
    if (r == Result::Ok && !l->program->Build(LineVertex, LineFragment, log))
    {
        r = Result::Failed;
    }
    // One pair of floats per vertex, 8 bytes, which must match the stride Draw passes.
    const VertexElement elements[] = {
        {0, 0, DeclType::Float2, 0, DeclUsage::Position, 0},
        DeclEnd,
    };
    if (r == Result::Ok)
    {
        r = device->CreateVertexDeclaration(elements, &l->decl);
    }
    if (r != Result::Ok)
    {
        delete l;
        return r;
    }
    *line = l;
    return Result::Ok;
}

Line::Line(Device* device) :
    device(device)
{
}

Line::~Line()
{
    if (this->decl)
    {
        this->decl->Release();
    }
    if (this->program)
    {
        this->program->Release();
    }
}

Result Line::Begin()
{
    // A nested Begin would overwrite the caller's saved states with the line's own.
    if (this->begun)
    {
        return Result::InvalidCall;
    }
    this->begun = true;
    this->savedProgram = this->device->GetProgram();
    this->savedDecl = this->device->GetVertexDeclaration();
    for (int i = 0; i < 6; i++)
    {
        this->savedStates[i] = this->device->GetRenderState(LineStates[i]);
    }
    this->device->SetRenderState(RenderState::ZEnable, 0);
    this->device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    this->device->SetRenderState(RenderState::SrcBlend, BlendSrcAlpha);
    this->device->SetRenderState(RenderState::DestBlend, BlendInvSrcAlpha);
    this->device->SetRenderState(RenderState::CullMode, CullNone);
    this->device->SetRenderState(RenderState::FillMode, FillSolid);
    return Result::Ok;
}

Result Line::Draw(const float* points, int count, uint32_t color)
{
    if (!this->begun || !points || count < 1)
    {
        return Result::InvalidCall;
    }
    // Not an error, but a strip of count - 1 = 0 segments is never sent to the device.
    if (count < 2)
    {
        // a single point makes no line
        return Result::Ok;
    }
    // Read on each Draw, so the mapping follows a render target changed since Begin.
    Surface* target = this->device->GetRenderTarget(0);
    const float size[4] = {float(target->GetWidth()), float(target->GetHeight()), 0.0f, 0.0f};
    // ARGB is unpacked into the shader's RGBA order: 0x80FF0000 gives (1, 0, 0, 0.502), a
    // half-transparent red.
    const float rgba[4] = {float((color >> 16) & 0xff) / 255.0f, float((color >> 8) & 0xff) / 255.0f,
                           float(color & 0xff) / 255.0f, float((color >> 24) & 0xff) / 255.0f};
    this->device->SetProgram(this->program);
    this->device->SetVertexDeclaration(this->decl);
    this->program->SetFloat4(this->program->GetUniformLocation("Color"), rgba);
    this->program->SetFloat2(this->program->GetUniformLocation("TargetSize"), size);
    return this->device->DrawPrimitiveUP(PrimitiveType::LineStrip, count - 1, points, 8);
}

Result Line::End()
{
    if (!this->begun)
    {
        return Result::InvalidCall;
    }
    this->begun = false;
    for (int i = 0; i < 6; i++)
    {
        this->device->SetRenderState(LineStates[i], this->savedStates[i]);
    }
    this->device->SetProgram(this->savedProgram);
    this->device->SetVertexDeclaration(this->savedDecl);
    return Result::Ok;
}
}
