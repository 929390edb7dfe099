/*
 * Starts and ends the Direct3D system together with its window, and answers questions about the
 * device such as feature set, vertex processing, bit depths and target size. The constructor opens
 * the window, creates the system and then sets up feature set and device state; the destructor
 * closes an open display, deletes the system and closes the window last. Methods that talk to the
 * device assert that it exists. The rest applies scissor and clip planes, makes shaders and fonts,
 * and publishes counters gathered between two UpdateStats calls.
 */
#include "gfx2/zd3d9server.h"

#include "gfx2/zshader2.h"
#include "gfx2/ztexture2.h"
#include "kernel/zarg.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "kernel/ztimeserver.h"
#include "platform/gfx/device.h"
#include "platform/gfx/texture.h"
#include "platform/gfx/system.h"
#include "resource/zresource.h"

#include <cstring>

z_implement_class(zd3d9server, zD3D9Server, "zgfxserver2", nullptr)

namespace gfx = platform::gfx;
using platform::gfx::SUCCEEDED;

//------------------------------------------------------------------------------
zD3D9Server::zD3D9Server() :
    windowHandler(this),
    behaviourFlags(0),
    detectedFeatureSet(InvalidFeatureSet),
    d3dxLine(nullptr),
    shapeVertexDecl(nullptr),
    backBufferSurface(nullptr),
    depthStencilSurface(nullptr),
    captureSurface(nullptr),
    effectPool(nullptr),
    lastStatsTime(0.0),
    numPrimitives(0),
    numDrawCalls(0),
    numShaderParamSets(0),
    d3d9Device(nullptr),
    d3d9(nullptr),
    adapterIndex(0)
{
    // the graphics server's own singleton record is the base's (asserts "0 == Singleton")
    this->watchNumPrimitives.Initialize("watchGfxNumPrimitives", zArg::Int);
    this->watchFPS.Initialize("watchGfxFPS", zArg::Float);
    this->watchDrawCalls.Initialize("watchGfxDrawCalls", zArg::Int);
    this->watchRSChanges.Initialize("watchGfxRSChanges", zArg::Int);
    // Teapot is the last shape index, so the loop includes it.
    for (int i = 0; i <= Teapot; i++)
    {
        this->shapeMeshes[i] = nullptr;
    }

    if (!this->windowHandler.OpenWindow())
    {
        // nothing to draw into: the owner sees the window missing (zWindowHandler::IsWindowOpen)
        // and releases this server unopened
        return;
    }

    z_assert(0 == this->d3d9);
    this->d3d9 = gfx::CreateSystem();
    if (!this->d3d9)
    {
        FatalError("zD3D9Server: could not initialize Direct3D!\n");
    }
    // Both calls come after the system has been created and are skipped when the window did not
    // open.
    this->UpdateFeatureSet();
    this->InitDeviceState();
}

zD3D9Server::~zD3D9Server()
{
    if (this->displayOpen)
    {
        // The display has to close first: the assert below expects the device to be gone before
        // the system that made it is deleted.
        this->CloseDisplay();
    }
    z_assert(0 == this->d3d9Device);
    // both are missing after a construction that could not make the window
    delete this->d3d9;
    this->d3d9 = nullptr;
    if (this->windowHandler.IsWindowOpen())
    {
        this->windowHandler.CloseWindow();
    }
}

zD3D9Server* zD3D9Server::Instance()
{
    // The cast is unchecked, so it holds only if the base's singleton is a zD3D9Server. A null
    // singleton stays null.
    return static_cast<zD3D9Server*>(zGfxServer2::Instance());
}

//------------------------------------------------------------------------------
void zD3D9Server::SetDisplayMode(const zDisplayMode2& mode)
{
    this->windowHandler.SetDisplayMode(mode);
}

const zDisplayMode2& zD3D9Server::GetDisplayMode() const
{
    return this->windowHandler.GetDisplayMode();
}

int zD3D9Server::GetFeatureSet()
{
    // An override replaces the detected value for every caller, including the DX7 tests in
    // AreVertexShadersEmulated and SetClipPlanes.
    if (this->featureSetOverride != InvalidFeatureSet)
    {
        return this->featureSetOverride;
    }
    return this->detectedFeatureSet;
}

bool zD3D9Server::AreVertexShadersEmulated()
{
    z_assert(this->d3d9Device);
    // The DX7 set counts as emulated whatever the device was created with. Otherwise the answer is
    // true unless hardware vertex processing was asked for, so a mixed device counts as emulated
    // too.
    if (DX7 == this->GetFeatureSet())
    {
        return true;
    }
    return 0 == (this->behaviourFlags & gfx::CreateHardwareVertexProcessing);
}

int zD3D9Server::GetBitsPerPixel(gfx::Format format)
{
    switch (format)
    {
        // The unused 8 bits count as well, since they take up room in each pixel.
        case gfx::Format::X8R8G8B8: return 32;
        case gfx::Format::R5G6B5: return 16;
        default: return gfx::FormatBitsPerPixel(format);
    }
}

uint32_t zD3D9Server::PackColor(float red, float green, float blue, float alpha)
{
    // Components are expected in 0 to 1, as nothing is clamped here. Fractions are cut off: 0.5 *
    // 255 = 127.5 becomes 127. Alpha goes first in the call although it is the last parameter.
    return gfx::ColorArgb(uint32_t(alpha * 255.0f), uint32_t(red * 255.0f), uint32_t(green * 255.0f),
                          uint32_t(blue * 255.0f));
}

gfx::PrimitiveType zD3D9Server::ToDevicePrimitive(PrimitiveType primType)
{
    switch (primType)
    {
        case PointList: return gfx::PrimitiveType::PointList;
        case LineList: return gfx::PrimitiveType::LineList;
        case LineStrip: return gfx::PrimitiveType::LineStrip;
        case TriangleList: return gfx::PrimitiveType::TriangleList;
        case TriangleStrip: return gfx::PrimitiveType::TriangleStrip;
        case TriangleFan: return gfx::PrimitiveType::TriangleFan;
    }
    return gfx::PrimitiveType::TriangleList;
}

int zD3D9Server::GetNumStencilBits() const
{
    z_assert(this->d3d9Device);
    // Reads the format the device was set up with; one without a listed stencil part gives 0.
    switch (this->presentParams.autoDepthStencilFormat)
    {
        case gfx::Format::D24S8: return 8;
        case gfx::Format::D24X4S4: return 4;
        default: return 0;
    }
}

int zD3D9Server::GetNumDepthBits() const
{
    z_assert(this->d3d9Device);
    switch (this->presentParams.autoDepthStencilFormat)
    {
        case gfx::Format::D24S8:
        case gfx::Format::D24X8:
        case gfx::Format::D24X4S4:
            return 24;
        default:
            return 16;
    }
}

bool zD3D9Server::Trigger()
{
    return this->windowHandler.Trigger();
}

vector2 zD3D9Server::GetRenderTargetSize() const
{
    zTexture2* rt = this->GetRenderTarget(0);
    // A texture set as target 0 decides the size; without one it is the size of the display mode.
    if (rt)
    {
        return vector2(float(rt->GetWidth()), float(rt->GetHeight()));
    }
    const zDisplayMode2& mode = this->GetDisplayMode();
    return vector2(float(mode.GetWidth()), float(mode.GetHeight()));
}

bool zD3D9Server::GetSoftwareProcessing()
{
    z_assert(this->d3d9Device);
    if (this->behaviourFlags & gfx::CreateHardwareVertexProcessing)
    {
        return false;
    }
    if (this->behaviourFlags & gfx::CreateSoftwareVertexProcessing)
    {
        return true;
    }
    // On a mixed device the mode can change while running, so the device itself is asked. The two
    // fixed kinds are answered from the creation flags.
    if (this->behaviourFlags & gfx::CreateMixedVertexProcessing)
    {
        return this->d3d9Device->GetSoftwareVertexProcessing();
    }
    FatalError("zD3D9Server::GetSoftwareProcessing(): can't happen!");
}

void zD3D9Server::SetSoftwareProcessing(bool b)
{
    z_assert(this->d3d9Device);
    // Only a mixed device can switch; on the others the call has no effect.
    if (this->behaviourFlags & gfx::CreateMixedVertexProcessing)
    {
        const gfx::Result hr = this->d3d9Device->SetSoftwareVertexProcessing(b);
        z_assert(SUCCEEDED(hr));
    }
}

//------------------------------------------------------------------------------
void zD3D9Server::SetScissorRect(const rectangle& r)
{
    z_assert(this->d3d9Device);
    // The base call comes first, because ApplyScissorRect works from the stored rectangle and not
    // from r.
    zGfxServer2::SetScissorRect(r);
    this->ApplyScissorRect();
}

void zD3D9Server::ApplyScissorRect()
{
    // The stored rectangle is in fractions of the target, so the pixels depend on the target set
    // at this moment: 0.25 to 0.75 on a width of 800 gives 200 to 600.
    const vector2 size = this->GetRenderTargetSize();
    gfx::Rect r;
    r.left = int(this->scissorRect.lo.x * size.x);
    r.top = int(this->scissorRect.lo.y * size.y);
    r.right = int(this->scissorRect.hi.x * size.x);
    r.bottom = int(this->scissorRect.hi.y * size.y);
    const gfx::Result hr = this->d3d9Device->SetScissorRect(r);
    z_assert(SUCCEEDED(hr));
}

void zD3D9Server::SetClipPlanes(const zArray<vector4>& planes)
{
    z_assert(this->d3d9Device);
    zGfxServer2::SetClipPlanes(planes);
    // With the DX7 set the planes are handed to the base class but not to the device.
    if (DX7 == this->GetFeatureSet())
    {
        return;
    }
    uint32_t mask = 0;
    // Planes beyond the device's limit are dropped without notice: 8 planes with a limit of 6
    // leave the first 6.
    const int num = planes.Size() < this->caps.maxUserClipPlanes ? planes.Size() : this->caps.maxUserClipPlanes;
    for (int i = 0; i < num; i++)
    {
        const float plane[4] = {planes[i].x, planes[i].y, planes[i].z, planes[i].w};
        const gfx::Result hr = this->d3d9Device->SetClipPlane(i, plane);
        z_assert2(SUCCEEDED(hr), "SetClipPlane() failed!");
        // One bit per plane: three planes give 1 + 2 + 4 = 7. An empty list leaves 0, which turns
        // clipping by planes off.
        mask |= 1u << i;
    }
    const gfx::Result hr = this->d3d9Device->SetRenderState(gfx::RenderState::ClipPlaneEnable, mask);
    z_assert2(SUCCEEDED(hr), "Enable clip planes failed!");
}

void zD3D9Server::EvictManagedResources()
{
    z_assert(this->d3d9Device);
    this->d3d9Device->EvictManagedResources();
}

//------------------------------------------------------------------------------
zShader2* zD3D9Server::NewShader(const char* rsrcName)
{
    return static_cast<zShader2*>(this->NewDeviceResource("zd3d9shader", rsrcName, zResource::Shader));
}

zFont2* zD3D9Server::NewFont(const char* rsrcName, const zFontDesc& fontDesc)
{
    zFont2* font = static_cast<zFont2*>(this->NewDeviceResource("zd3d9font", rsrcName, zResource::Font));
    z_assert(font);
    // Set before the font is handed out, because zD3D9Font::LoadResource reads the description
    // when it creates the font.
    font->SetFontDesc(fontDesc);
    return font;
}

//------------------------------------------------------------------------------
void zD3D9Server::UpdateStats()
{
    const double now = zTimeServer::Instance()->GetTime();
    double dt = now - this->lastStatsTime;
    // Guards the division below when two calls share a time or the clock steps back; the rate then
    // tops out at 1000000.
    if (dt < 0.000001)
    {
        dt = 0.000001;
    }
    // The rate comes from the gap since the last call alone, without smoothing: 0.02 seconds gives
    // 50. One call per frame is needed for it to mean frames per second.
    this->watchFPS.SetF(float(1.0 / dt));
    this->watchNumPrimitives.SetI(this->numPrimitives);
    this->watchDrawCalls.SetI(this->numDrawCalls);
    this->watchRSChanges.SetI(this->numShaderParamSets);
    this->lastStatsTime = now;
    // Cleared only after being published, so the next values cover just the span up to the next
    // call.
    this->numPrimitives = 0;
    this->numDrawCalls = 0;
    this->numShaderParamSets = 0;
}
