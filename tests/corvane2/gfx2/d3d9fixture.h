#pragma once
// A kernel with a resource server and the Direct3D 9 graphics server on a headless window,
// test resources that log what the device fan-outs do to them, and a shader that draws in
// one colour with the server's ModelViewProjection (or only records what is set on it).
#include "gfx2/zd3d9server.h"
#include "gfx2/zshader2.h"
#include "kernel/zkernelserver.h"
#include "resource/zresourceserver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform::gfx
{
class Program;
}

namespace d3d9test
{
// what the fan-outs did, in order ("lost mesh", "restored texture", ...)
std::vector<std::string>& EventLog();

// A resource whose loads, unloads and device notifications go to the event log under its name.
class DeviceResource : public zResource
{
public:
    ~DeviceResource() override { this->Unload(); }
    bool LoadResource() override;
    void UnloadResource() override;
    void OnLost() override;
    void OnRestored() override;
};

// A shader of numPasses passes. With a device it draws in colour (MatDiffuse) with the
// server's current ModelViewProjection; every parameter set on it is recorded.
class ProgramShader : public zShader2
{
public:
    ~ProgramShader() override { this->Unload(); }
    bool LoadResource() override;
    void UnloadResource() override;
    void OnLost() override;
    void OnRestored() override;
    bool IsParameterUsed(zShaderState::Param p) override;
    void SetInt(zShaderState::Param p, int val) override;
    void SetFloat(zShaderState::Param p, float val) override;
    void SetVector4(zShaderState::Param p, const vector4& val) override;
    void SetVector3(zShaderState::Param p, const vector3& val) override;
    void SetMatrix(zShaderState::Param p, const matrix44& val) override;
    int Begin(bool saveState) override;
    void BeginPass(int pass) override;
    void CommitChanges() override;
    void EndPass() override;
    void End() override;

    int numPasses = 1;
    std::vector<zShaderState::Param> params;  // every parameter set, in order
    std::vector<std::string> calls;           // "begin", "pass 0", "commit", "endpass", "end"
    vector4 color = vector4(1.0f, 1.0f, 1.0f, 1.0f);

private:
    void Upload();
    platform::gfx::Program* program = nullptr;  // owned while loaded
};

// registers "ztestdeviceresource" and "ztestprogramshader"
void AddTestClasses(zKernelServer* ks);

class D3D9ServerTest : public testing::Test
{
protected:
    static constexpr int Width = 64;
    static constexpr int Height = 48;

    void SetUp() override;
    void TearDown() override;

    // the server at "/sys/servers/gfx" with a small windowed display mode (not opened), and
    // test shaders named "shared" and "shape", which the server takes instead of loading
    // its effect files
    void MakeServer();
    zDisplayMode2 SmallMode() const;
    // a shader of the test class under name (as "shared" or "shape" the server takes it)
    ProgramShader* NewShader(const char* name, int numPasses = 1);
    // a resource of the test class and type, loaded
    DeviceResource* NewDeviceResource(const char* name, int type);
    // the back buffer's pixels as ARGB, rows from the top
    std::vector<uint32_t> ReadBackBuffer();

    zKernelServer* ks = nullptr;
    zResourceServer* rs = nullptr;
    zD3D9Server* gfx = nullptr;
    ProgramShader* shared = nullptr;
    ProgramShader* shape = nullptr;
    std::vector<zResource*> resources;  // released in TearDown
};

inline bool Near(uint32_t a, uint32_t b, int tolerance = 2)
{
    for (int shift = 0; shift < 24; shift += 8)
    {
        const int ca = int((a >> shift) & 0xff);
        const int cb = int((b >> shift) & 0xff);
        if (ca - cb > tolerance || cb - ca > tolerance)
        {
            return false;
        }
    }
    return true;
}
}
