// zD3D9Server: debug lines and shapes.
#include "gfx2/zd3d9server.h"

#include "gfx2/zshader2.h"
#include "platform/gfx/buffer.h"
#include "platform/gfx/device.h"
#include "platform/gfx/line.h"
#include "platform/gfx/shapes.h"

#include <vector>

namespace gfx = platform::gfx;
using platform::gfx::SUCCEEDED;

//------------------------------------------------------------------------------
void zD3D9Server::BeginLines()
{
    // Lines are drawn only between BeginLines and EndLines: DrawLines asserts inBeginLines, and
    // the line object wants its own Begin() and End() around its draws as well.
    z_assert(this->d3dxLine);
    zGfxServer2::BeginLines();
    const gfx::Result hr = this->d3dxLine->Begin();
    z_assert2(SUCCEEDED(hr), "ID3DXLine::Begin() failed!");
}

void zD3D9Server::DrawLines(const vector2* vertexList, int numVertices, const vector4& color)
{
    z_assert(this->d3dxLine);
    z_assert(vertexList);
    z_assert(numVertices > 0);
    z_assert(this->inBeginLines);
    // Positions come as fractions of the render target, while the line object takes pixels: on a
    // target of 800 by 600 the vertex (0.5, 0.25) becomes (400, 150).
    const vector2 size = this->GetRenderTargetSize();
    std::vector<float> pixels(size_t(numVertices) * 2);
    for (int i = 0; i < numVertices; i++)
    {
        // x and y lie interleaved, two floats per vertex, so vertex 2 fills elements 4 and 5.
        pixels[size_t(2 * i)] = vertexList[i].x * size.x;
        pixels[size_t(2 * i + 1)] = vertexList[i].y * size.y;
    }
    const gfx::Result hr = this->d3dxLine->Draw(pixels.data(), numVertices, PackColor(color.x, color.y, color.z, color.w));
    z_assert2(SUCCEEDED(hr), "ID3DXLine::Draw() failed!");
}

void zD3D9Server::EndLines()
{
    z_assert(this->d3dxLine);
    zGfxServer2::EndLines();
    const gfx::Result hr = this->d3dxLine->End();
    z_assert2(SUCCEEDED(hr), "ID3DXLine::End() failed!");
}

//------------------------------------------------------------------------------
void zD3D9Server::BeginShapes()
{
    zGfxServer2::BeginShapes();
    // Begin() returns the number of passes. The shape draws run pass 0 alone, so a shader with
    // more passes would be drawn incompletely.
    const int numPasses = this->refShapeShader->Begin(true);
    z_assert(1 == numPasses);
}

void zD3D9Server::DrawShape(ShapeType type, const matrix44& model, const vector4& color)
{
    z_assert(0 != this->shapeMeshes[type]);
    z_assert(this->inBeginShapes);
    zShader2* shader = this->refShapeShader.get();
    // The colour goes in before BeginPass, so the pass starts with it; a change inside a running
    // pass would need CommitChanges, as in DrawShapeNS.
    if (shader->IsParameterUsed(zShaderState::MatDiffuse))
    {
        shader->SetVector4(zShaderState::MatDiffuse, color);
    }
    this->PushTransform(Model, model);
    shader->BeginPass(0);
    const gfx::Result hr = this->shapeMeshes[type]->DrawSubset(0);
    z_assert2(SUCCEEDED(hr), "DrawSubset() failed in zD3D9Server::DrawShape()");
    shader->EndPass();
    this->PopTransform(Model);
}

// Draws with the caller's current shader instead of the shape shader, so it takes no colour and
// opens no pass. The transform changes while that shader is in use, hence the CommitChanges before
// the draw.
void zD3D9Server::DrawShapeNS(ShapeType type, const matrix44& model)
{
    z_assert(0 != this->shapeMeshes[type]);
    this->PushTransform(Model, model);
    this->GetShader()->CommitChanges();
    const gfx::Result hr = this->shapeMeshes[type]->DrawSubset(0);
    z_assert2(SUCCEEDED(hr), "DrawSubset() failed in zD3D9Server::DrawShape()");
    this->PopTransform(Model);
}

// vertexWidth counts floats per vertex, and the factor 4 turns it into a stride in bytes: a width
// of 3 gives 12. Only the first three floats are read, as the position; further ones are stepped
// over.
void zD3D9Server::DrawShapePrimitives(PrimitiveType type, int numPrimitives, const float* vertexData,
                                      int vertexWidth, const matrix44& model, const vector4& color)
{
    zShader2* shader = this->refShapeShader.get();
    if (shader->IsParameterUsed(zShaderState::MatDiffuse))
    {
        shader->SetVector4(zShaderState::MatDiffuse, color);
    }
    this->PushTransform(Model, model);
    shader->BeginPass(0);
    this->d3d9Device->SetVertexDeclaration(this->shapeVertexDecl);
    const gfx::Result hr =
        this->d3d9Device->DrawPrimitiveUP(ToDevicePrimitive(type), numPrimitives, vertexData, vertexWidth * 4);
    z_assert(SUCCEEDED(hr));
    shader->EndPass();
    this->PopTransform(Model);
}

// The size of the draw is given in primitives, not indices: 2 triangles of a triangle list read 6
// indices.
void zD3D9Server::DrawShapeIndexedPrimitives(PrimitiveType type, int numPrimitives, const float* vertexData,
                                             int numVertices, int vertexWidth, void* indices, int indexType,
                                             const matrix44& model, const vector4& color)
{
    zShader2* shader = this->refShapeShader.get();
    if (shader->IsParameterUsed(zShaderState::MatDiffuse))
    {
        shader->SetVector4(zShaderState::MatDiffuse, color);
    }
    this->PushTransform(Model, model);
    shader->BeginPass(0);
    this->d3d9Device->SetVertexDeclaration(this->shapeVertexDecl);
    // An indexType of 0 means 16-bit indices and any other value 32-bit ones; it has to match the
    // array behind the untyped pointer.
    const gfx::Format indexFormat = (0 == indexType) ? gfx::Format::Index16 : gfx::Format::Index32;
    // The indices count from the start of vertexData and must stay below numVertices.
    const gfx::Result hr = this->d3d9Device->DrawIndexedPrimitiveUP(
        ToDevicePrimitive(type), 0, numVertices, numPrimitives, indices, indexFormat, vertexData, vertexWidth * 4);
    z_assert(SUCCEEDED(hr));
    shader->EndPass();
    this->PopTransform(Model);
}

void zD3D9Server::EndShapes()
{
    zGfxServer2::EndShapes();
    this->refShapeShader->End();
    // the shape meshes changed the stream bindings
    this->SetMesh(nullptr, nullptr);
}
