#pragma once
// A kernel with the file, variable and resource servers and a graphics server whose shaders,
// textures and meshes live in memory, for reading render paths without a device.
#include <string>
#include <vector>

#include "corvane2/kernel/kernelfixture.h"
#include "gfx2/zgfxserver2.h"
#include "renderpath/zrenderpath2.h"

namespace rptest
{
// Records what the render path asked the device for.
class FakeGfxServer : public zGfxServer2
{
public:
    FakeGfxServer();
    zShader2* NewShader(const char* rsrcName) override;
    void SetDisplayMode(const zDisplayMode2& mode) override { this->mode = mode; }
    const zDisplayMode2& GetDisplayMode() const override { return this->mode; }
    int GetNumStencilBits() const override { return this->stencilBits; }
    void Clear(int flags, float red, float green, float blue, float alpha, float z, int stencil) override;
    void DrawIndexedNS(PrimitiveType primType) override;
    int AddLight(const zLight& light) override
    {
        this->numLights = zGfxServer2::AddLight(light);
        return this->numLights;
    }
    void ClearLights() override
    {
        zGfxServer2::ClearLights();
        this->numLights = 0;
    }

    struct ClearCall
    {
        int flags;
        float red, green, blue, alpha, z;
        int stencil;
    };
    zDisplayMode2 mode;
    int stencilBits = 8;
    std::vector<ClearCall> clears;
    // the vertices and indices of each indexed draw, as the current mesh held them
    std::vector<std::vector<float>> drawnVertices;
    std::vector<std::vector<int>> drawnIndices;
    // the depth of the model transform stack while drawing
    int drawStackDepth = -1;
    int numLights = 0;
    // the number of lights set on the device at each indexed draw
    std::vector<int> lightsAtDraw;
};

// The calls a shader got, for the drawing tests.
struct ShaderLog
{
    int begins = 0;
    int ends = 0;
    int passesBegun = 0;
    int passesEnded = 0;
    bool lastSaveState = false;
    std::string technique;
    zShaderParams lastParams;
    std::vector<vector4> shadowIndices;  // every ShadowIndex set, in order
};
// the log of the shader of that file (created on first use)
ShaderLog& LogOf(zShader2* shader);

class RenderPathTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // writes the render path text to a file in a fresh folder; returns its path
    std::string WriteRenderPath(const std::string& xml);
    // a render path of the given body (children of RenderPath), read and opened
    void OpenRenderPath(zRenderPath2& rp, const std::string& body);
    // the root element with the usual shader list around body
    static std::string Document(const std::string& body);

    std::string dir;
    FakeGfxServer* gfx = nullptr;
};

// the file names of every shader resource loaded so far
std::vector<std::string> LoadedShaderFiles();
}
