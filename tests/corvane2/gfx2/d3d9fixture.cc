#include "d3d9fixture.h"

#include "kernel/zmodule.h"
#include "platform/gfx/device.h"
#include "platform/gfx/system.h"
#include "platform/gfx/texture.h"

#include <cstring>

using d3d9test::DeviceResource;

z_implement_class(ztestdeviceresource, DeviceResource, "zresource", nullptr)

namespace d3d9test
{
std::vector<std::string>& EventLog()
{
    static std::vector<std::string> log;
    return log;
}

//------------------------------------------------------------------------------
bool DeviceResource::LoadResource()
{
    EventLog().push_back(std::string("load ") + this->GetName());
    this->SetState(Valid);
    return true;
}

void DeviceResource::UnloadResource()
{
    EventLog().push_back(std::string("unload ") + this->GetName());
    this->SetState(Unloaded);
}

void DeviceResource::OnLost()
{
    EventLog().push_back(std::string("lost ") + this->GetName());
    this->SetState(Lost);
}

void DeviceResource::OnRestored()
{
    EventLog().push_back(std::string("restored ") + this->GetName());
    this->SetState(Valid);
}

void AddTestClasses(zKernelServer* ks)
{
    ks->AddModule("ztestdeviceresource", ztestdeviceresource_init, ztestdeviceresource_new);
}

//------------------------------------------------------------------------------
void D3D9ServerTest::SetUp()
{
    EventLog().clear();
    this->ks = new zKernelServer;
    AddTestClasses(this->ks);
    this->rs = static_cast<zResourceServer*>(this->ks->New("zresourceserver", "/sys/servers/resource"));
}

void D3D9ServerTest::TearDown()
{
    for (zResource* res : this->resources)
    {
        res->Release();
    }
    this->resources.clear();
    if (this->gfx)
    {
        this->gfx->Release();
        this->gfx = nullptr;
    }
    delete this->ks;
    this->ks = nullptr;
    platform::gfx::SetSystemOverrides(nullptr);
}

zDisplayMode2 D3D9ServerTest::SmallMode() const
{
    zDisplayMode2 mode;
    mode.SetWindowTitle("gfx server test");
    mode.SetWidth(Width);
    mode.SetHeight(Height);
    return mode;
}

void D3D9ServerTest::MakeServer()
{
    this->gfx = static_cast<zD3D9Server*>(this->ks->New("zd3d9server", "/sys/servers/gfx"));
    ASSERT_NE(nullptr, this->gfx);
    this->gfx->SetDisplayMode(this->SmallMode());
}

DeviceResource* D3D9ServerTest::NewDeviceResource(const char* name, int type)
{
    auto* res = static_cast<DeviceResource*>(this->rs->NewResource("ztestdeviceresource", name, type));
    res->Load();
    this->resources.push_back(res);
    return res;
}

std::vector<uint32_t> D3D9ServerTest::ReadBackBuffer()
{
    namespace gfx = platform::gfx;
    gfx::Device* device = this->gfx->GetD3D9Device();
    gfx::Surface* bb = nullptr;
    gfx::Surface* copy = nullptr;
    std::vector<uint32_t> pixels;
    EXPECT_EQ(gfx::Result::Ok, device->GetBackBuffer(0, 0, &bb));
    EXPECT_EQ(gfx::Result::Ok, device->CreateOffscreenPlainSurface(bb->GetWidth(), bb->GetHeight(), bb->GetFormat(),
                                                                   gfx::Pool::SystemMem, &copy));
    EXPECT_EQ(gfx::Result::Ok, device->GetRenderTargetData(bb, copy));
    gfx::LockedRect locked;
    copy->LockRect(locked, nullptr, gfx::LockReadOnly);
    pixels.resize(size_t(bb->GetWidth() * bb->GetHeight()));
    for (int y = 0; y < bb->GetHeight(); y++)
    {
        std::memcpy(&pixels[size_t(y * bb->GetWidth())], static_cast<uint8_t*>(locked.bits) + y * locked.pitch,
                    size_t(bb->GetWidth()) * 4);
    }
    copy->UnlockRect();
    copy->Release();
    return pixels;
}
}
