#pragma once
// Waits until the device has finished everything submitted so far, so a frame benchmark
// measures the drawing and not only the hand-over to the driver.
#include "gfx2/zd3d9server.h"
#include "platform/gfx/device.h"
#include "platform/gfx/query.h"

namespace benchsupport
{
inline void WaitForDevice(zD3D9Server* gfx)
{
    platform::gfx::Query* fence = nullptr;
    if (gfx->GetD3D9Device()->CreateQuery(platform::gfx::QueryType::Event, &fence) != platform::gfx::Result::Ok)
    {
        return;
    }
    fence->Issue(platform::gfx::IssueEnd);
    uint32_t done = 0;
    while (fence->GetData(&done, platform::gfx::GetDataFlush) == platform::gfx::Result::NotReady)
    {
    }
    fence->Release();
}
}
