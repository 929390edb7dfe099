#pragma once
// A kernel with a resource server and the Direct3D 9 graphics server on a headless window,
// and test resources that log what the device fan-outs do to them.
#include "gfx2/zd3d9server.h"
#include "kernel/zkernelserver.h"
#include "resource/zresourceserver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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

// registers "ztestdeviceresource"
void AddTestClasses(zKernelServer* ks);

class D3D9ServerTest : public testing::Test
{
protected:
    static constexpr int Width = 64;
    static constexpr int Height = 48;

    void SetUp() override;
    void TearDown() override;

    // the server at "/sys/servers/gfx" with a small windowed display mode (not opened)
    void MakeServer();
    zDisplayMode2 SmallMode() const;
    // a resource of the test class and type, loaded
    DeviceResource* NewDeviceResource(const char* name, int type);
    // the back buffer's pixels as ARGB, rows from the top
    std::vector<uint32_t> ReadBackBuffer();

    zKernelServer* ks = nullptr;
    zResourceServer* rs = nullptr;
    zD3D9Server* gfx = nullptr;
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
