// zD3D9Server: the device's life (feature set, opening, loss and reset, closing),
// the dialog-box mode, the hardware cursor, screenshots and surface copies.
#include "gfx2/zd3d9server.h"
#include "gfx2/zd3d9occlusionquery.h"

#include "file/zfileserver2.h"
#include "gfx2/zd3d9texture.h"
#include "gfx2/zshader2.h"
#include "kernel/zlog.h"
#include "kernel/ztimeserver.h"
#include "platform/gfx/buffer.h"
#include "platform/gfx/device.h"
#include "platform/gfx/effect.h"
#include "platform/gfx/line.h"
#include "platform/gfx/shapes.h"
#include "platform/gfx/surfacefile.h"
#include "platform/gfx/system.h"
#include "platform/gfx/texture.h"
#include "resource/zresourceserver.h"

namespace gfx = platform::gfx;
using platform::gfx::SUCCEEDED;

namespace
{
// full-screen candidates in the order they are tried: display, back buffer, depth-stencil
struct FormatCandidate
{
    gfx::Format display;
    gfx::Format backBuffer;
    gfx::Format depthStencil;
};
// The order is the order of preference, and FindBufferFormats relies on it twice: a full-screen
// search takes the first row that passes, and a windowed search uses only the depth column of the
// first four rows. A new row among those four would push D16 out of the windowed search.
const FormatCandidate FullscreenCandidates[] = {
    {gfx::Format::X8R8G8B8, gfx::Format::X8R8G8B8, gfx::Format::D24S8},
    {gfx::Format::X8R8G8B8, gfx::Format::X8R8G8B8, gfx::Format::D24X4S4},
    {gfx::Format::X8R8G8B8, gfx::Format::X8R8G8B8, gfx::Format::D24X8},
    {gfx::Format::X8R8G8B8, gfx::Format::X8R8G8B8, gfx::Format::D16},
    {gfx::Format::R5G6B5, gfx::Format::R5G6B5, gfx::Format::D16},
};

// Loading, unloading, loss and restoring all use this one mask, so the resources told of a lost
// device are the same kinds that are told of its return.
constexpr int DeviceResources = zResource::Mesh | zResource::Texture | zResource::Shader | zResource::Font;
}

//------------------------------------------------------------------------------
void zD3D9Server::UpdateFeatureSet()
{
    // The adapter is asked, not a device, so this works before a device exists. DeviceOpen later
    // reads hardwareTransformAndLight from these caps.
    const gfx::Result hr = this->d3d9->GetDeviceCaps(this->adapterIndex, gfx::DeviceType::Hal, this->caps);
    z_assert2(SUCCEEDED(hr), "GetDeviceCaps() in zD3D9Server::UpdateFeatureSet() failed!");
    // The vertex shader version picks the generation and one format test picks the variant.
    // Version 0x200 with A16B16G16R16F render targets gives DX9FLT and without them DX9; version
    // 0x101 with D24S8 textures gives DX8SB and without them DX8; anything below 0x101 gives DX7.
    if (this->caps.vertexShaderVersion >= 0x200)
    {
        const bool floatTargets =
            SUCCEEDED(this->d3d9->CheckDeviceFormat(this->adapterIndex, gfx::DeviceType::Hal, gfx::Format::X8R8G8B8,
                                                    gfx::UsageRenderTarget, gfx::ResourceType::Texture,
                                                    gfx::Format::A16B16G16R16F));
        this->detectedFeatureSet = floatTargets ? DX9FLT : DX9;
    }
    else if (this->caps.vertexShaderVersion >= 0x101)
    {
        const bool shadowBuffers =
            SUCCEEDED(this->d3d9->CheckDeviceFormat(this->adapterIndex, gfx::DeviceType::Hal, gfx::Format::X8R8G8B8,
                                                    0, gfx::ResourceType::Texture, gfx::Format::D24S8));
        this->detectedFeatureSet = shadowBuffers ? DX8SB : DX8;
    }
    else
    {
        this->detectedFeatureSet = DX7;
    }
    LogPrintf("zD3D9Server detected feature set '%s' (pre-override)\n", FeatureSetToString(this->detectedFeatureSet));
}

void zD3D9Server::InitDeviceState()
{
    gfx::AdapterIdentifier id;
    const gfx::Result hr = this->d3d9->GetAdapterIdentifier(this->adapterIndex, id);
    z_assert2(SUCCEEDED(hr), "zD3D9Server::InitDeviceState(): GetAdapterIdentifier() failed!");
    // Vendor and device id must both match. For any other adapter deviceIdentifier keeps the value
    // it had.
    if (id.vendorId == 0x8086 && id.deviceId == 0x2572)
    {
        this->deviceIdentifier = Intel_82865G;
        LogPrintf("Intel(R) 82865G Graphics Controller detected.\n");
    }
    else if (id.vendorId == 0x1039 && id.deviceId == 0x6330)
    {
        this->deviceIdentifier = SiS_741;
        LogPrintf("SiS 741 detected.\n");
    }
    else if (id.vendorId == 0x1039 && id.deviceId == 0x6300)
    {
        this->deviceIdentifier = SiS_630;
        LogPrintf("SiS 630 detected.\n");
    }
}

//------------------------------------------------------------------------------
bool zD3D9Server::OpenDisplay()
{
    z_assert(!this->displayOpen);
    // The device comes first, so a failure returns before the base class has opened the display.
    if (!this->DeviceOpen())
    {
        return false;
    }
    zGfxServer2::OpenDisplay();
    // one black frame, so the window never shows what was there before
    if (this->BeginFrame())
    {
        // EndFrame runs even if BeginScene fails, as it pairs with BeginFrame. If the black frame
        // cannot be drawn at all, the display still counts as opened.
        if (this->BeginScene())
        {
            this->Clear(ColorBuffer | DepthBuffer | StencilBuffer, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0);
            this->EndScene();
            this->PresentScene();
        }
        this->EndFrame();
    }
    return true;
}

bool zD3D9Server::DeviceOpen()
{
    // The device must be fully closed here: the surfaces and the line object are created anew
    // below, and a pointer left over from an earlier device would be overwritten. The window must
    // be open but minimized; it is restored once the device is ready.
    z_assert(this->d3d9);
    z_assert(!this->d3d9Device);
    z_assert(this->windowHandler.IsWindowOpen());
    z_assert(this->windowHandler.IsWindowMinimized());
    z_assert(!this->inBeginScene);
    z_assert(0 == this->d3dxLine);
    z_assert(0 == this->depthStencilSurface);
    z_assert(0 == this->backBufferSurface);
    z_assert(0 == this->captureSurface);
    LogPrintf("zD3D9Server::DeviceOpen()\n");

    const zDisplayMode2& mode = this->GetDisplayMode();
    const int wantedAdapter = int(mode.GetAdapter());
    // An adapter that is not present falls back to the first one: with a single adapter, a wanted
    // index of 1 becomes 0.
    this->adapterIndex = (wantedAdapter < this->d3d9->GetAdapterCount()) ? wantedAdapter : 0;

    this->windowHandler.AdjustWindowStyle();

    gfx::Format dispFormat;
    gfx::Format backFormat;
    gfx::Format depthFormat;
    // The formats are settled before the multisample type, which is tested against both the back
    // buffer and the depth format.
    this->FindBufferFormats(int(mode.GetBpp()), dispFormat, backFormat, depthFormat);
    const int multiSample = this->FindMultisampleType(backFormat, depthFormat);

    // Direct3D otherwise lowers the calling thread's floating point unit to single precision,
    // which would affect double arithmetic elsewhere in the program.
    this->behaviourFlags = gfx::CreateFpuPreserve;
    if (this->caps.hardwareTransformAndLight)
    {
        // Below DX9 the mixed mode leaves both hardware and software vertex processing available
        // on the same device. The test uses GetFeatureSet(), not the detected set directly.
        if (this->GetFeatureSet() < DX9)
        {
            this->behaviourFlags |= gfx::CreateMixedVertexProcessing;
            LogPrintf("zD3D9Server: using mixed vertex processing\n");
        }
        else
        {
            this->behaviourFlags |= gfx::CreateHardwareVertexProcessing;
            LogPrintf("zD3D9Server: using hardware vertex processing\n");
        }
    }
    else
    {
        this->behaviourFlags |= gfx::CreateSoftwareVertexProcessing;
        LogPrintf("zD3D9Server: using software vertex processing\n");
    }

    const bool fullscreen = (mode.GetType() == zDisplayMode2::Fullscreen);
    gfx::PresentParameters& pp = this->presentParams;
    // Starting from a fresh structure keeps values of an earlier device out. The result is stored
    // as a member because later resets use it again.
    pp = gfx::PresentParameters();
    pp.backBufferWidth = mode.GetWidth();
    pp.backBufferHeight = mode.GetHeight();
    pp.backBufferFormat = backFormat;
    pp.backBufferCount = 1;
    pp.multiSampleType = multiSample;
    pp.multiSampleQuality = 0;
    // Direct3D allows multisampling only with the Discard swap effect. The back buffer's contents
    // are undefined after a present, so each frame has to be drawn in full.
    pp.swapEffect = gfx::SwapEffect::Discard;
    pp.deviceWindow = this->windowHandler.GetHwnd();
    // a full-screen mode on the secondary adapter is a window covering part of that monitor
    pp.windowed = !fullscreen || (mode.GetAdapter() == zDisplayMode2::Secondary && this->adapterIndex != 0);
    pp.enableAutoDepthStencil = true;
    pp.autoDepthStencilFormat = depthFormat;
    // The depth buffer's contents do not survive a present either, so a frame cannot build on the
    // depth values of the one before.
    pp.flags = gfx::PresentFlagDiscardDepthStencil;
    // Zero leaves the refresh rate to the driver, and it is the only value Direct3D accepts for a
    // windowed device.
    pp.fullScreenRefreshRate = 0;
    pp.presentationInterval = mode.GetVerticalSync() ? gfx::PresentInterval::Default : gfx::PresentInterval::Immediate;

    const gfx::Result created =
        this->d3d9->CreateDevice(this->adapterIndex, gfx::DeviceType::Hal, this->behaviourFlags, pp, &this->d3d9Device);
    if (created != gfx::Result::Ok)
    {
        FatalError("zD3D9Server: Could not create d3d device!\nDirectX Error is: %s\n", gfx::ResultText(created));
    }

    // The pool lets effects share parameter values; it is in place before OnDeviceInit loads the
    // shaders.
    this->effectPool = new gfx::EffectPool();

    // The line object has to exist before OnDeviceInit, which calls OnResetDevice() on it even on
    // the first opening.
    gfx::Result hr = gfx::Line::Create(this->d3d9Device, &this->d3dxLine);
    z_assert2(SUCCEEDED(hr), "zD3D9Server::DeviceOpen(): D3DXCreateLine() failed!");
    // The meshes are indexed by ShapeType and live until DeviceClose; a reset does not rebuild
    // them. Their sizes are fixed and the model matrix does the scaling. The box has edges of 1
    // and the sphere a radius of 1, so under the same matrix the sphere is twice as wide as the
    // box.
    hr = gfx::ShapeMesh::CreateBox(this->d3d9Device, 1.0f, 1.0f, 1.0f, &this->shapeMeshes[Box]);
    z_assert2(SUCCEEDED(hr), "zD3D9Server::DeviceOpen(): D3DXCreateBox() failed!");
    hr = gfx::ShapeMesh::CreateCylinder(this->d3d9Device, 1.0f, 1.0f, 1.0f, 18, 1, &this->shapeMeshes[Cylinder]);
    z_assert2(SUCCEEDED(hr), "zD3D9Server::DeviceOpen(): D3DXCreateCylinder() failed!");
    hr = gfx::ShapeMesh::CreateSphere(this->d3d9Device, 1.0f, 12, 6, &this->shapeMeshes[Sphere]);
    z_assert2(SUCCEEDED(hr), "zD3D9Server::DeviceOpen(): D3DXCreateSphere() failed!");
    hr = gfx::ShapeMesh::CreateTorus(this->d3d9Device, 1.0f, 0.5f, 18, 12, &this->shapeMeshes[Torus]);
    z_assert2(SUCCEEDED(hr), "zD3D9Server::DeviceOpen(): D3DXCreateTorus() failed!");
    hr = gfx::ShapeMesh::CreateTeapot(this->d3d9Device, &this->shapeMeshes[Teapot]);
    z_assert2(SUCCEEDED(hr), "zD3D9Server::DeviceOpen(): D3DXCreateTeapot() failed!");
    // the shape primitives come as positions at the start of each vertex
    const gfx::VertexElement positions[] = {
        {0, 0, gfx::DeclType::Float3, 0, gfx::DeclUsage::Position, 0},
        gfx::DeclEnd,
    };
    // DrawShapePrimitives and DrawShapeIndexedPrimitives set this declaration for their draws. It
    // names no stride, so vertices of any width fit as long as the position comes first.
    hr = this->d3d9Device->CreateVertexDeclaration(positions, &this->shapeVertexDecl);
    z_assert(SUCCEEDED(hr));

    // From here on the steps are those that follow a reset too, except that resources are loaded,
    // not restored. The window appears only after they are done.
    this->OnDeviceInit(true);
    this->InitRenderStates();
    this->windowHandler.RestoreWindow();
    return true;
}

// The three formats are written only when a combination passes. Full screen picks a whole row of
// the table; a window must follow the desktop's format and has only the depth format left to
// choose.
void zD3D9Server::FindBufferFormats(int bpp, gfx::Format& dispFormat, gfx::Format& backFormat,
                                    gfx::Format& depthFormat)
{
    if (this->GetDisplayMode().GetType() == zDisplayMode2::Fullscreen)
    {
        for (const FormatCandidate& c : FullscreenCandidates)
        {
            // With a bpp of Bpp32 all five rows are tried, so 16 bits remain as a last resort.
            // With another bpp the X8R8G8B8 rows are skipped at 32 bits per pixel, which leaves
            // R5G6B5 with D16.
            if ((bpp == zDisplayMode2::Bpp32 || GetBitsPerPixel(c.display) <= 16) &&
                this->CheckDepthFormat(c.display, c.backBuffer, c.depthStencil))
            {
                dispFormat = c.display;
                backFormat = c.backBuffer;
                depthFormat = c.depthStencil;
                return;
            }
        }
    }
    else
    {
        gfx::DisplayMode desktop;
        const gfx::Result hr = this->d3d9->GetAdapterDisplayMode(this->adapterIndex, desktop);
        z_assert2(SUCCEEDED(hr), "GetAdapterDisplayMode() failed.");
        dispFormat = desktop.format;
        // The 24-bit and 32-bit desktop formats listed here all get an X8R8G8B8 back buffer; any
        // other desktop, such as R5G6B5, gets a back buffer of its own format.
        if (dispFormat == gfx::Format::R8G8B8 || dispFormat == gfx::Format::A8R8G8B8 ||
            dispFormat == gfx::Format::X8R8G8B8)
        {
            backFormat = gfx::Format::X8R8G8B8;
        }
        else
        {
            backFormat = dispFormat;
        }
        for (const FormatCandidate& c : FullscreenCandidates)
        {
            // the depth column's first four entries are the four depth formats
            if (&c - FullscreenCandidates < 4 && this->CheckDepthFormat(dispFormat, backFormat, c.depthStencil))
            {
                depthFormat = c.depthStencil;
                return;
            }
        }
    }
    FatalError("zD3D9Server: No valid Direct3D display format found!\n");
}

bool zD3D9Server::CheckDepthFormat(gfx::Format dispFormat, gfx::Format backFormat, gfx::Format depthFormat)
{
    z_assert(this->d3d9);
    // Two questions must both be answered with yes: whether the adapter offers the format as a
    // depth-stencil surface in this display mode, and whether it can be used together with the
    // back buffer format.
    return SUCCEEDED(this->d3d9->CheckDeviceFormat(this->adapterIndex, gfx::DeviceType::Hal, dispFormat,
                                                   gfx::UsageDepthStencil, gfx::ResourceType::Surface,
                                                   depthFormat)) &&
           SUCCEEDED(this->d3d9->CheckDepthStencilMatch(this->adapterIndex, gfx::DeviceType::Hal, dispFormat,
                                                        backFormat, depthFormat));
}

int zD3D9Server::FindMultisampleType(gfx::Format backFormat, gfx::Format depthFormat)
{
    // The wanted sample count is taken or dropped as a whole. If 4 samples are not supported the
    // result is 0, not 2.
    const int samples = this->GetDisplayMode().GetAntiAliasSamples();
    if (0 == samples)
    {
        return 0;
    }
    const bool windowed = this->GetDisplayMode().GetType() != zDisplayMode2::Fullscreen;
    // The back buffer and the depth buffer are used together and need the same sample count, so
    // both formats have to support it.
    if (SUCCEEDED(this->d3d9->CheckDeviceMultiSampleType(this->adapterIndex, gfx::DeviceType::Hal, backFormat,
                                                         windowed, samples, nullptr)) &&
        SUCCEEDED(this->d3d9->CheckDeviceMultiSampleType(this->adapterIndex, gfx::DeviceType::Hal, depthFormat,
                                                         windowed, samples, nullptr)))
    {
        return samples;
    }
    return 0;
}

//------------------------------------------------------------------------------
zShader2* zD3D9Server::LoadServerShader(const char* name, const char* fileName)
{
    // A shader that is already loaded is handed back as it is. When loading fails, the reference
    // taken here is released and the caller gets null; otherwise the caller holds the reference,
    // which OnDeviceCleanup releases.
    zShader2* shader = this->NewShader(name);
    if (!shader)
    {
        return nullptr;
    }
    if (!shader->IsLoaded())
    {
        shader->SetFilename(fileName);
        if (!shader->Load())
        {
            shader->Release();
            return nullptr;
        }
    }
    return shader;
}

// Counterpart of OnDeviceCleanup, run after the device is created (opening is true) or reset
// (false). The asserts hold only if a cleanup came between two calls.
void zD3D9Server::OnDeviceInit(bool opening)
{
    z_assert(!this->refSharedShader.isvalid());
    z_assert(0 == this->depthStencilSurface);
    z_assert(0 == this->backBufferSurface);
    z_assert(0 == this->captureSurface);

    gfx::Result hr = this->d3d9Device->GetBackBuffer(0, 0, &this->backBufferSurface);
    z_assert2(SUCCEEDED(hr), "GetBackBuffer() on device failed.");
    z_assert(this->backBufferSurface);
    hr = this->d3d9Device->GetDepthStencilSurface(&this->depthStencilSurface);
    z_assert2(SUCCEEDED(hr), "GetDepthStencilSurface() on device failed.");
    z_assert(this->depthStencilSurface);
    // The back buffer is not directly readable, so SaveScreenshot first copies it here.
    // GetRenderTargetData demands a system memory surface of the same size and format, which is
    // why all three values come from the back buffer itself.
    hr = this->d3d9Device->CreateOffscreenPlainSurface(this->backBufferSurface->GetWidth(),
                                                       this->backBufferSurface->GetHeight(),
                                                       this->backBufferSurface->GetFormat(), gfx::Pool::SystemMem,
                                                       &this->captureSurface);
    z_assert2(SUCCEEDED(hr), "CreateOffscreenPlainSurface() failed.");
    z_assert(this->captureSurface);

    zResourceServer* rsrcServer = zResourceServer::Instance();
    // On opening the resources are loaded from scratch; after a reset they were only marked lost
    // and are now restored.
    if (opening)
    {
        rsrcServer->LoadResources(DeviceResources);
    }
    else
    {
        rsrcServer->OnRestored(DeviceResources);
    }
    this->OnTextDeviceInit();

    // Answers the OnLostDevice() in OnDeviceCleanup; without it the line object could not draw
    // after a reset.
    hr = this->d3dxLine->OnResetDevice();
    z_assert2(SUCCEEDED(hr), "OnResetDevice() on d3dxLine failed");

    // A reset loses the device's cursor image, so the flag is forced and the cursor applied again
    // even though its settings did not change.
    this->cursorDirty = true;
    this->UpdateCursor();

    // Cleanup released both server shaders, so they are fetched again here. A failed load stores
    // null, which is why BeginFrame and OnDeviceCleanup test the references first.
    zShader2* shapeShader = this->LoadServerShader("shape", "shaders:shape.fx");
    this->refShapeShader.set(shapeShader);
    zShader2* sharedShader = this->LoadServerShader("shared", "shaders:shared.fx");
    this->refSharedShader.set(sharedShader);

    // The camera is set again now that the new shared shader is in place. SetCamera gets a copy,
    // so its argument is not the member it may be writing to.
    zCamera2 cam = this->camera;
    this->SetCamera(cam);
    // On the first opening there are no earlier bindings to bring back.
    if (!opening)
    {
        this->RestoreBindings();
    }
}

// A reset device has nothing bound and its default states, while the server's bindings
// persist across it: what is still bound goes to the device again, else the next SetMesh of
// the same mesh would skip the device and draw from no streams.
void zD3D9Server::RestoreBindings()
{
    // The pointers are read first because the base class calls below clear them.
    zMeshArray* meshArray = this->GetMeshArray();
    zMesh2* vertexMesh = this->GetVertexMesh();
    zMesh2* indexMesh = this->GetIndexMesh();
    if (meshArray)
    {
        // The base class call clears only the server's own record. The full SetMeshArray after it
        // then sees a change and really binds the streams on the device.
        zGfxServer2::SetMeshArray(nullptr);
        this->SetMeshArray(meshArray);
    }
    else if (vertexMesh && indexMesh)
    {
        zGfxServer2::SetMesh(nullptr, nullptr);
        this->SetMesh(vertexMesh, indexMesh);
    }
    this->ApplyScissorRect();
    if (this->clipPlanes.Size() > 0)
    {
        // The copy keeps the list intact while SetClipPlanes replaces the member. With an empty
        // list nothing is needed, as a reset device has no clip planes enabled.
        const zArray<vector4> planes = this->clipPlanes;
        this->SetClipPlanes(planes);
    }
}

// These states are lost with every reset, so this runs after each one as well as after creation.
void zD3D9Server::InitRenderStates()
{
    z_assert(this->d3d9Device);
    zCamera2 cam = this->camera;
    this->SetCamera(cam);
    // Direct3D culls counterclockwise faces by default, has dithering off and fixed-function
    // lighting on; all three are changed here.
    this->d3d9Device->SetRenderState(gfx::RenderState::CullMode, gfx::CullCW);
    this->d3d9Device->SetRenderState(gfx::RenderState::DitherEnable, 1);
    this->d3d9Device->SetRenderState(gfx::RenderState::Lighting, 0);
    // From now on the caps describe the created device, including its vertex processing mode,
    // where UpdateFeatureSet had asked the adapter.
    this->d3d9Device->GetDeviceCaps(this->caps);
}

// Releases what would stand in the way of a reset: Direct3D refuses one while resources in its
// default memory pool are still alive. It therefore has to run before every Reset() as well as
// before closing.
void zD3D9Server::OnDeviceCleanup(bool closing)
{
    this->OnTextDeviceCleanup();
    // Query objects belong to the device and block a reset too, even those merely kept for reuse.
    zD3D9OcclusionQuery::GiveBackKeptQueries();
    zResourceServer* rsrcServer = zResourceServer::Instance();
    if (closing)
    {
        rsrcServer->UnloadResources(DeviceResources);
    }
    else
    {
        rsrcServer->OnLost(DeviceResources);
    }
    // The reference is cleared before Release(), so it never points to a shader that may be gone.
    // The validity test also covers a shader that failed to load and a cleanup repeated after a
    // failed reset.
    if (this->refShapeShader.isvalid())
    {
        zShader2* shader = this->refShapeShader.get();
        this->refShapeShader.set(nullptr);
        shader->Release();
    }
    if (this->refSharedShader.isvalid())
    {
        zShader2* shader = this->refSharedShader.get();
        this->refSharedShader.set(nullptr);
        shader->Release();
    }
    // The surface has the size and format of the old back buffer, so OnDeviceInit creates a new
    // one after the reset.
    if (this->captureSurface)
    {
        this->captureSurface->Release();
        this->captureSurface = nullptr;
    }
    // the back buffer and the depth buffer are the device's own
    this->backBufferSurface = nullptr;
    this->depthStencilSurface = nullptr;
    const gfx::Result hr = this->d3dxLine->OnLostDevice();
    z_assert2(SUCCEEDED(hr), "OnLostDevice() on d3dxLine failed");
}

//------------------------------------------------------------------------------
void zD3D9Server::DeviceClose()
{
    z_assert(this->d3d9);
    z_assert(this->d3d9Device);
    z_assert(this->effectPool);
    z_assert(this->d3dxLine);
    z_assert(this->windowHandler.IsWindowOpen());
    z_assert(this->windowHandler.GetHwnd());
    LogPrintf("zD3D9Server::DeviceClose()\n");
    // The cleanup comes first because it still uses the line object, and the resources let go of
    // the device while it exists.
    this->OnDeviceCleanup(true);
    // Teapot is included and must stay the highest shape type, or meshes beyond it would not be
    // deleted.
    for (int i = 0; i <= Teapot; i++)
    {
        delete this->shapeMeshes[i];
        this->shapeMeshes[i] = nullptr;
    }
    this->shapeVertexDecl->Release();
    this->shapeVertexDecl = nullptr;
    delete this->d3dxLine;
    this->d3dxLine = nullptr;
    delete this->effectPool;
    this->effectPool = nullptr;
    // The device goes last, since everything deleted above was created from it.
    delete this->d3d9Device;
    this->d3d9Device = nullptr;
    // DeviceOpen asserts a minimized window, so this is what allows the display to be opened
    // again.
    this->windowHandler.MinimizeWindow();
}

void zD3D9Server::CloseDisplay()
{
    z_assert(this->displayOpen);
    this->DeviceClose();
    zGfxServer2::CloseDisplay();
}

bool zD3D9Server::TestResetDevice()
{
    z_assert(this->d3d9Device);
    // There are three outcomes: Ok draws at once, DeviceNotReset is reset here, and everything
    // else waits. True means that the frame can be drawn.
    const gfx::Result level = this->d3d9Device->TestCooperativeLevel();
    if (level == gfx::Result::Ok)
    {
        return true;
    }
    if (level != gfx::Result::DeviceNotReset)
    {
        // lost and not yet resettable: the frame is skipped, the test repeats next frame
        return false;
    }
    // The lost device still holds its resources, and Reset() would fail with them.
    this->OnDeviceCleanup(false);
    gfx::Format dispFormat;
    // The desktop format may have changed while the device was lost, so the formats are searched
    // again and written straight into presentParams. Size, sample count and the other values stay
    // as DeviceOpen set them.
    this->FindBufferFormats(int(this->GetDisplayMode().GetBpp()), dispFormat, this->presentParams.backBufferFormat,
                            this->presentParams.autoDepthStencilFormat);
    const gfx::Result hr = this->d3d9Device->Reset(this->presentParams);
    // InvalidCall usually means that a resource was not released or a parameter is wrong. That is
    // a programming error rather than a passing state, hence the assert.
    if (hr == gfx::Result::InvalidCall)
    {
        z_assert(false);
    }
    // Everything has been cleaned up by now, so the frame must not be drawn; BeginFrame tries
    // again next time.
    if (hr != gfx::Result::Ok)
    {
        LogPrintf("zD3D9Server: Failed to reset d3d device!\n");
        return false;
    }
    LogPrintf("zD3D9Server: Device reset!\n");
    this->OnDeviceInit(false);
    this->InitRenderStates();
    return true;
}

bool zD3D9Server::BeginFrame()
{
    if (!zGfxServer2::BeginFrame())
    {
        return false;
    }
    if (!this->TestResetDevice())
    {
        // The base class has already begun the frame. Taking the flag back lets the next
        // BeginFrame start afresh, as the caller skips EndFrame after a false result.
        this->inBeginFrame = false;
        return false;
    }
    // The cursor is touched only after the device has proved usable.
    this->UpdateCursor();
    if (this->refSharedShader.isvalid())
    {
        // The time is set once per frame, so all draws of a frame see the same value.
        this->refSharedShader->SetFloat(zShaderState::Time, float(zTimeServer::Instance()->GetTime()));
    }
    return true;
}

//------------------------------------------------------------------------------
void zD3D9Server::UpdateCursor()
{
    if (!this->cursorDirty)
    {
        return;
    }
    // Cleared before the work, not after it, because the loading branch below sets the flag again
    // to ask for another round.
    this->cursorDirty = false;
    zTexture2* cursorTexture = this->mouseCursor.GetTexture();
    if (cursorTexture)
    {
        if (!cursorTexture->IsLoaded())
        {
            const bool mouseCursorLoaded = cursorTexture->Load();
            z_assert(mouseCursorLoaded);
            // applied once more next frame
            this->cursorDirty = true;
        }
        gfx::Texture* d3d9Tex = static_cast<zD3D9Texture*>(cursorTexture)->GetTexture();
        z_assert(d3d9Tex);
        // The cursor image is the texture's top mip level.
        gfx::Surface* surfPtr = d3d9Tex->GetSurfaceLevel(0);
        z_assert2(surfPtr, "In zD3D9Server::UpdateCursor(): GetSurfaceLevel() failed!");
        z_assert(surfPtr);
        const gfx::Result hr = this->d3d9Device->SetCursorProperties(this->mouseCursor.GetHotspotX(),
                                                                     this->mouseCursor.GetHotspotY(), surfPtr);
        z_assert2(SUCCEEDED(hr), "In zD3D9Server::UpdateCursor(): SetCursorProperties() failed!");
    }
    // The visibility is applied even without a cursor texture. None and Gui hide both the system's
    // cursor and the device's; Custom shows the device's cursor, whose image was set above.
    switch (this->cursorVisibility)
    {
        case None:
        case Gui:
            this->d3d9Device->SetSystemCursorVisible(false);
            this->d3d9Device->ShowCursor(false);
            break;
        case System:
            this->d3d9Device->ShowCursor(false);
            break;
        case Custom:
            this->d3d9Device->SetSystemCursorVisible(false);
            this->d3d9Device->ShowCursor(true);
            break;
    }
}

//------------------------------------------------------------------------------
void zD3D9Server::EnterDialogBoxMode()
{
    z_assert(this->windowHandler.GetDisplayMode().GetDialogBoxMode());
    z_assert(this->d3d9Device);
    zGfxServer2::EnterDialogBoxMode();
    // As before any reset, the device's resources have to go first.
    this->OnDeviceCleanup(false);
    // the stored parameters stay as they are; the dialog mode runs on a copy
    gfx::PresentParameters pp = this->presentParams;
    // Direct3D's dialog box mode needs a lockable back buffer, and a multisampled one cannot be
    // locked.
    pp.multiSampleType = 0;
    pp.flags |= gfx::PresentFlagLockableBackBuffer;
    this->d3d9Device->Reset(pp);
    this->InitRenderStates();
    this->OnDeviceInit(false);
    // The mode is switched on only after the reset has given the device its lockable back buffer.
    this->d3d9Device->SetDialogBoxMode(true);
}

void zD3D9Server::LeaveDialogBoxMode()
{
    z_assert(this->windowHandler.GetDisplayMode().GetDialogBoxMode());
    z_assert(this->d3d9Device);
    zGfxServer2::LeaveDialogBoxMode();
    // Switched off first, while the device still has the parameters it was switched on with.
    this->d3d9Device->SetDialogBoxMode(false);
    // Leaving early loses nothing: TestResetDevice resets with presentParams, which never held the
    // dialog mode's changes, so the normal mode returns that way too.
    if (this->d3d9Device->TestCooperativeLevel() != gfx::Result::Ok)
    {
        // the next BeginFrame resets the device
        return;
    }
    this->OnDeviceCleanup(false);
    // The stored parameters bring back multisampling and the back buffer that is not lockable.
    this->d3d9Device->Reset(this->presentParams);
    this->InitRenderStates();
    this->OnDeviceInit(false);
}

//------------------------------------------------------------------------------
bool zD3D9Server::SaveScreenshot(const char* fileName, int fileFormat)
{
    z_assert(fileName);
    z_assert(this->d3d9Device);
    const zString path = zFileServer2::Instance()->ManglePath(fileName);
    // Copies the back buffer from video memory to system memory, where the file writer can read
    // it.
    gfx::Result hr = this->d3d9Device->GetRenderTargetData(this->backBufferSurface, this->captureSurface);
    z_assert(SUCCEEDED(hr));
    // the texture file formats 0 ("bmp") to 8 ("pfm") number the image formats alike
    gfx::ImageFileFormat format = gfx::ImageFileFormat::Jpg;
    // A number outside the range, such as -1 or 9, keeps the Jpg default instead of being cast to
    // a format that does not exist.
    if (fileFormat >= zTexture2::BMP && fileFormat <= zTexture2::PFM)
    {
        format = gfx::ImageFileFormat(fileFormat);
    }
    // a file that cannot be written (no such folder, no space) is no reason to stop the game
    std::string error;
    if (gfx::SaveSurfaceToFile(path.Get(), format, this->captureSurface, error) != gfx::Result::Ok)
    {
        LogPrintf("zD3D9Server::SaveScreenshot(): could not write '%s': %s\n", path.Get(), error.c_str());
        return false;
    }
    return true;
}

void zD3D9Server::CopyFromRenderTarget(zTexture2* renderTarget, zTexture2* toPlainSurfaceTexture)
{
    z_assert(0 != toPlainSurfaceTexture);
    z_assert(toPlainSurfaceTexture->GetType() == zTexture2::TEXTURE_PLAINSURFACE);
    // Null stands for the back buffer, so the screen can be copied as well as a render target
    // texture.
    gfx::Surface* srcSurface = renderTarget ? static_cast<zD3D9Texture*>(renderTarget)->GetSurface()
                                            : this->backBufferSurface;
    z_assert(0 != srcSurface);
    gfx::Surface* dstSurface = static_cast<zD3D9Texture*>(toPlainSurfaceTexture)->GetPlainSurface();
    z_assert(0 != dstSurface);
    // a target of another size or format than the plain surface copies nothing
    const gfx::Result hr = this->d3d9Device->GetRenderTargetData(srcSurface, dstSurface);
    z_assert(SUCCEEDED(hr));
}

void zD3D9Server::CopyToRenderTarget(zTexture2* srcPlainSurfaceTexture, zTexture2* dstRenderTarget)
{
    z_assert(dstRenderTarget != 0);
    z_assert(srcPlainSurfaceTexture != 0);
    gfx::Surface* source = static_cast<zD3D9Texture*>(srcPlainSurfaceTexture)->GetPlainSurface();
    gfx::Surface* dest = static_cast<zD3D9Texture*>(dstRenderTarget)->GetSurface();
    z_assert(source != 0 && dest != 0);
    // The opposite direction of CopyFromRenderTarget, from system memory to video memory. The null
    // rectangle and the offset 0, 0 copy the whole source to the top left corner. Here null does
    // not stand for the back buffer, and a failed copy is fatal.
    if (this->d3d9Device->UpdateSurface(source, nullptr, dest, 0, 0) != gfx::Result::Ok)
    {
        FatalError("zD3D9Server::CopyToRenderTarget(): UpdateSurface() failed...");
    }
}
