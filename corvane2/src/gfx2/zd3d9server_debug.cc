// zD3D9Server: debug lines.
#include "gfx2/zd3d9server.h"

#include "platform/gfx/device.h"
#include "platform/gfx/line.h"

#include <vector>

namespace gfx = platform::gfx;
using platform::gfx::SUCCEEDED;

//------------------------------------------------------------------------------
void zD3D9Server::BeginLines()
{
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
    const vector2 size = this->GetRenderTargetSize();
    std::vector<float> pixels(size_t(numVertices) * 2);
    for (int i = 0; i < numVertices; i++)
    {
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
