/*
 * Collects textured rectangles in process memory and draws them together. Begin opens a session
 * and empties the lists; Draw appends six vertices a rectangle and extends or starts a batch.
 * Flush saves the device states it is about to change, draws one batch for each run of a texture
 * and puts the states back before it returns; End flushes and closes the session. The device is
 * therefore untouched between Begin and Flush, and callers may change its states there.
 */
#include "platform/gfx/sprite.h"

#include "platform/gfx/buffer.h"
#include "platform/gfx/device.h"
#include "platform/gfx/program.h"
#include "platform/gfx/texture.h"

#include <string>

namespace platform::gfx
{
namespace
{
// Maps pixels to clip space with y turned over, as pixel rows count downwards: on a 200 x 100
// target, pixel (50, 25) gives ndc (-0.5, -0.5) and ends at (-0.5, 0.5), in the upper left. Flush
// sets TargetSize by this name.
const char* const SpriteVertex = R"(#version 330 core
in vec2 position;
in vec2 uv0;
in vec4 color;
uniform vec2 TargetSize;
out vec2 texCoord;
out vec4 tint;
void main()
{
    vec2 ndc = position / TargetSize * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
    texCoord = uv0;
    tint = color;
}
)";
const char* const SpriteFragment = R"(#version 330 core
uniform sampler2D Texture;
in vec2 texCoord;
in vec4 tint;
out vec4 fragColor;
void main() { fragColor = texture(Texture, texCoord) * tint; }
)";

// Must name each render state Flush sets, or that one would leak to the caller; savedStates uses
// the same indices, so the order matters only in that both loops share it.
const RenderState SpriteStates[NumSpriteStates] = {
    RenderState::ZEnable,       RenderState::AlphaBlendEnable,         RenderState::SrcBlend,
    RenderState::DestBlend,     RenderState::CullMode,                 RenderState::FillMode,
    RenderState::ZWriteEnable,  RenderState::SeparateAlphaBlendEnable, RenderState::SrcBlendAlpha,
    RenderState::DestBlendAlpha,
};
const SamplerState SavedSamplerStates[3] = {SamplerState::MinFilter, SamplerState::MagFilter,
                                            SamplerState::MipFilter};
}

Result Sprite::Create(Device* device, Sprite** sprite)
{
    if (!device || !sprite)
    {
        return Result::InvalidCall;
    }
    *sprite = nullptr;
    Sprite* s = new Sprite(device);
    std::string log;
    Result r = device->CreateProgram(&s->program);
    // The build log is dropped; the caller learns only that the program failed.
    if (r == Result::Ok && !s->program->Build(SpriteVertex, SpriteFragment, log))
    {
        r = Result::Failed;
    }
    // The offsets follow Vertex: x, y at 0, u, v at 8 and the colour at 16, for a stride of 20
    // bytes.
    const VertexElement elements[] = {
        {0, 0, DeclType::Float2, 0, DeclUsage::Position, 0},
        {0, 8, DeclType::Float2, 0, DeclUsage::TexCoord, 0},
        {0, 16, DeclType::Color, 0, DeclUsage::Color, 0},
        DeclEnd,
    };
    if (r == Result::Ok)
    {
        r = device->CreateVertexDeclaration(elements, &s->decl);
    }
    if (r != Result::Ok)
    {
        // Releases the program too if only the declaration failed; the caller's pointer stays
        // null.
        delete s;
        return r;
    }
    *sprite = s;
    return Result::Ok;
}

Sprite::Sprite(Device* device) :
    device(device)
{
}

Sprite::~Sprite()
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

Result Sprite::Begin(uint32_t beginFlags)
{
    if (this->begun)
    {
        return Result::InvalidCall;
    }
    // Only records the session. Flush reads the flags later, so they hold for everything drawn
    // until End.
    this->begun = true;
    this->flags = beginFlags;
    this->vertices.clear();
    this->batches.clear();
    return Result::Ok;
}

Result Sprite::Draw(Texture* texture, const Rect* srcRect, const float* center, const float* position,
                    uint32_t color)
{
    if (!this->begun || !texture)
    {
        return Result::InvalidCall;
    }
    const float texWidth = float(texture->GetWidth());
    const float texHeight = float(texture->GetHeight());
    Rect src = srcRect ? *srcRect : Rect{0, 0, texture->GetWidth(), texture->GetHeight()};
    // Only x and y are used; the third component is ignored. Position (100, 50) with center (8, 8)
    // puts the corner at (92, 42).
    const float x = (position ? position[0] : 0.0f) - (center ? center[0] : 0.0f);
    const float y = (position ? position[1] : 0.0f) - (center ? center[1] : 0.0f);
    const float w = float(src.right - src.left);
    const float h = float(src.bottom - src.top);
    // Texels become fractions of level 0: in a 64 x 32 texture, a source of left 16, top 0, right
    // 32, bottom 16 gives u 0.25 to 0.5 and v 0 to 0.5.
    const float u0 = float(src.left) / texWidth;
    const float v0 = float(src.top) / texHeight;
    const float u1 = float(src.right) / texWidth;
    const float v1 = float(src.bottom) / texHeight;
    const Vertex quad[6] = {
        {x, y, u0, v0, color},         {x + w, y, u1, v0, color}, {x + w, y + h, u1, v1, color},
        {x, y, u0, v0, color},         {x + w, y + h, u1, v1, color}, {x, y + h, u0, v1, color},
    };
    // Only a run of one texture is merged, which keeps the drawing order: textures A, A, B, A make
    // three batches of 12, 6 and 6 vertices, starting at 0, 12 and 18.
    if (this->batches.empty() || this->batches.back().texture != texture)
    {
        this->batches.push_back({texture, int(this->vertices.size()), 0});
    }
    this->vertices.insert(this->vertices.end(), quad, quad + 6);
    this->batches.back().numVertices += 6;
    return Result::Ok;
}

Result Sprite::Flush()
{
    if (!this->begun)
    {
        return Result::InvalidCall;
    }
    // Nothing collected: returns before any device state is read or set.
    if (this->batches.empty())
    {
        return Result::Ok;
    }
    Device* dev = this->device;
    // Saved on each Flush rather than in Begin, so what is put back is the state the caller had
    // just before this call.
    this->savedProgram = dev->GetProgram();
    this->savedDecl = dev->GetVertexDeclaration();
    this->savedTexture = dev->GetTexture(0);
    for (int i = 0; i < NumSpriteStates; i++)
    {
        this->savedStates[i] = dev->GetRenderState(SpriteStates[i]);
    }
    for (int i = 0; i < 3; i++)
    {
        this->savedSamplerStates[i] = dev->GetSamplerState(0, SavedSamplerStates[i]);
    }
    const bool blend = 0 != (this->flags & SpriteAlphaBlend);
    dev->SetRenderState(RenderState::ZEnable, 0);
    dev->SetRenderState(RenderState::ZWriteEnable, 0);
    dev->SetRenderState(RenderState::AlphaBlendEnable, blend ? 1 : 0);
    dev->SetRenderState(RenderState::SrcBlend, BlendSrcAlpha);
    dev->SetRenderState(RenderState::DestBlend, BlendInvSrcAlpha);
    // the target's alpha gathers the coverage as one layer over another does (a + d(1 - a)):
    // blended like the colour it would become a squared, and text drawn into a clear target
    // would keep its glyphs' edges at a fraction of their coverage
    dev->SetRenderState(RenderState::SeparateAlphaBlendEnable, blend ? 1 : 0);
    dev->SetRenderState(RenderState::SrcBlendAlpha, BlendOne);
    dev->SetRenderState(RenderState::DestBlendAlpha, BlendInvSrcAlpha);
    dev->SetRenderState(RenderState::CullMode, CullNone);
    dev->SetRenderState(RenderState::FillMode, FillSolid);
    dev->SetSamplerState(0, SamplerState::MinFilter, FilterLinear);
    dev->SetSamplerState(0, SamplerState::MagFilter, FilterLinear);
    dev->SetSamplerState(0, SamplerState::MipFilter, FilterNone);

    // The size is read at this point, so pixels refer to the target bound when flushing, not when
    // Draw was called. A target must be bound in slot 0.
    Surface* target = dev->GetRenderTarget(0);
    const float size[2] = {float(target->GetWidth()), float(target->GetHeight())};
    dev->SetProgram(this->program);
    dev->SetVertexDeclaration(this->decl);
    this->program->SetFloat2(this->program->GetUniformLocation("TargetSize"), size);
    this->program->SetInt(this->program->GetUniformLocation("Texture"), 0);
    Result r = Result::Ok;
    for (const Batch& batch : this->batches)
    {
        dev->SetTexture(0, batch.texture);
        Result br = dev->DrawPrimitiveUP(PrimitiveType::TriangleList, batch.numVertices / 3,
                                         &this->vertices[size_t(batch.firstVertex)], int(sizeof(Vertex)));
        // Keeps the first failure but goes on with the other batches, and the states below are
        // restored either way.
        r = (r == Result::Ok) ? br : r;
    }
    // Emptied even after a failed draw, so no rectangle is drawn twice. The session stays open and
    // Draw may follow.
    this->vertices.clear();
    this->batches.clear();

    for (int i = 0; i < NumSpriteStates; i++)
    {
        dev->SetRenderState(SpriteStates[i], this->savedStates[i]);
    }
    for (int i = 0; i < 3; i++)
    {
        dev->SetSamplerState(0, SavedSamplerStates[i], this->savedSamplerStates[i]);
    }
    dev->SetTexture(0, this->savedTexture);
    dev->SetProgram(this->savedProgram);
    dev->SetVertexDeclaration(this->savedDecl);
    return r;
}

Result Sprite::End()
{
    if (!this->begun)
    {
        return Result::InvalidCall;
    }
    Result r = this->Flush();
    // The session closes even if the flush failed, so the next Begin is accepted.
    this->begun = false;
    return r;
}
}
