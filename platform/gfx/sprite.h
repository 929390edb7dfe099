#pragma once
//------------------------------------------------------------------------------
//  Sprite: textured rectangles in pixels of the current render target, in
//  the shape of the sprite object the engine's text drawing was written
//  for. Between Begin and End, Draw collects rectangles; Flush (and End)
//  draws them in the order they came, each tinted by its colour. Begin sets
//  up the device (its own program, no depth test, no culling, alpha blending
//  when asked) and End puts back what it changed. Blending lays the colour
//  over the target by its alpha and adds the alpha as a layer over another
//  does, so that a clear target ends up with the colour premultiplied by the
//  coverage and the coverage as its alpha.
//------------------------------------------------------------------------------
#include "platform/gfx/gfxtypes.h"

#include <vector>

namespace platform::gfx
{
class Device;
class Program;
class Texture;
class VertexDeclaration;

// the device's render states Begin sets and End puts back
constexpr int NumSpriteStates = 10;

enum SpriteFlags : uint32_t
{
    SpriteAlphaBlend = 1 << 4,
    SpriteSortTexture = 1 << 11,   // accepted; rectangles keep their order, runs of one texture are batched
};

class Sprite
{
public:
    // null with the device's result when the program cannot be made
    static Result Create(Device* device, Sprite** sprite);
    ~Sprite();
    void Release() { delete this; }

    Result Begin(uint32_t flags);
    // srcRect: texels of level 0 (null: the whole texture); the rectangle is that size, its
    // top-left corner at position - center (each x, y, z; null: 0). colour: ARGB, times the
    // texels. The texture must live until the next Flush or End.
    Result Draw(Texture* texture, const Rect* srcRect, const float* center, const float* position, uint32_t color);
    Result Flush();
    Result End();
    // nothing of the sprite lives in memory a reset loses; kept for the device protocol
    Result OnLostDevice() { return Result::Ok; }
    Result OnResetDevice() { return Result::Ok; }
    Device* GetDevice() const { return this->device; }

private:
    struct Vertex
    {
        float x, y, u, v;
        uint32_t color;
    };
    struct Batch
    {
        Texture* texture;
        int firstVertex;
        int numVertices;
    };
    explicit Sprite(Device* device);

    Device* device;                      // not owned
    Program* program = nullptr;          // owned
    VertexDeclaration* decl = nullptr;   // owned
    bool begun = false;
    uint32_t flags = 0;
    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
    // states saved by Begin
    Program* savedProgram = nullptr;
    VertexDeclaration* savedDecl = nullptr;
    Texture* savedTexture = nullptr;
    uint32_t savedStates[NumSpriteStates] = {};
    uint32_t savedSamplerStates[3] = {};
};
}
