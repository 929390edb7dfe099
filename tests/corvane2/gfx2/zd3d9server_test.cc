#include "gfx2/zd3d9server.h"

#include "corvane2/kernel/kernelfixture.h"
#include "d3d9fixture.h"
#include "gfx2/ztexture2.h"
#include "kernel/zenv.h"
#include "platform/gfx/device.h"
#include "platform/gfx/system.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

#include <cstring>

namespace
{
using namespace d3d9test;
namespace pgfx = platform::gfx;

// a file-less quad mesh of positions: x -1..0, y 0..1 in clip space (the upper left quarter)
//------------------------------------------------------------------------------
TEST_F(D3D9ServerTest, ConstructionOpensTheWindowMinimisedAndFindsTheFeatureSet)
{
    const std::string out = kerneltest::CaptureOutput([&] { this->MakeServer(); });
    EXPECT_NE(std::string::npos, out.find("zD3D9Server detected feature set 'dx9flt' (pre-override)\n")) << out;
    EXPECT_TRUE(this->gfx->GetWindowHandler().IsWindowOpen());
    EXPECT_TRUE(this->gfx->GetWindowHandler().IsWindowMinimized());
    EXPECT_NE(nullptr, this->gfx->GetD3D9());
    EXPECT_EQ(nullptr, this->gfx->GetD3D9Device());
    EXPECT_EQ(zGfxServer2::DX9FLT, this->gfx->GetFeatureSet());
    zEnv* hwnd = static_cast<zEnv*>(this->ks->Lookup("/sys/env/hwnd"));
    ASSERT_NE(nullptr, hwnd);
    EXPECT_NE(0u, hwnd->GetHandle());
}

struct FeatureCase
{
    int vertexShaderVersion;
    pgfx::Format refusedRenderTarget;
    pgfx::Format refused;
    bool hardwareTnL;
    int expectedFeatureSet;
    uint32_t expectedProcessing;
    bool emulated;
};

class D3D9FeatureSetTest : public D3D9ServerTest, public testing::WithParamInterface<FeatureCase>
{
};

TEST_P(D3D9FeatureSetTest, CapsChooseTheFeatureSetAndTheVertexProcessing)
{
    const FeatureCase c = GetParam();
    pgfx::SystemOverrides o;
    pgfx::System* probe = pgfx::CreateSystem();
    ASSERT_NE(nullptr, probe);
    probe->GetDeviceCaps(0, pgfx::DeviceType::Hal, o.caps);
    delete probe;
    o.overrideCaps = true;
    o.caps.vertexShaderVersion = c.vertexShaderVersion;
    o.caps.hardwareTransformAndLight = c.hardwareTnL;
    o.refusedRenderTargetFormats[0] = c.refusedRenderTarget;
    o.refusedFormats[0] = c.refused;
    pgfx::SetSystemOverrides(&o);
    kerneltest::CaptureOutput([&] { this->MakeServer(); });
    EXPECT_EQ(c.expectedFeatureSet, this->gfx->GetFeatureSet());
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
    EXPECT_EQ(c.expectedProcessing, this->gfx->GetBehaviourFlags() & ~uint32_t(pgfx::CreateFpuPreserve));
    EXPECT_EQ(c.emulated, this->gfx->AreVertexShadersEmulated());
}

INSTANTIATE_TEST_SUITE_P(
    Caps, D3D9FeatureSetTest,
    testing::Values(
        FeatureCase{0x300, pgfx::Format::Unknown, pgfx::Format::Unknown, true, zGfxServer2::DX9FLT,
                    pgfx::CreateHardwareVertexProcessing, false},
        FeatureCase{0x200, pgfx::Format::A16B16G16R16F, pgfx::Format::Unknown, true, zGfxServer2::DX9,
                    pgfx::CreateHardwareVertexProcessing, false},
        FeatureCase{0x101, pgfx::Format::Unknown, pgfx::Format::Unknown, true, zGfxServer2::DX8SB,
                    pgfx::CreateMixedVertexProcessing, true},
        FeatureCase{0x101, pgfx::Format::Unknown, pgfx::Format::D24S8, true, zGfxServer2::DX8,
                    pgfx::CreateMixedVertexProcessing, true},
        FeatureCase{0x100, pgfx::Format::Unknown, pgfx::Format::Unknown, true, zGfxServer2::DX7,
                    pgfx::CreateMixedVertexProcessing, true},
        FeatureCase{0x300, pgfx::Format::Unknown, pgfx::Format::Unknown, false, zGfxServer2::DX9FLT,
                    pgfx::CreateSoftwareVertexProcessing, true}));

TEST_F(D3D9ServerTest, TheFeatureSetOverrideDecidesTheVertexProcessing)
{
    kerneltest::CaptureOutput([&] { this->MakeServer(); });
    this->gfx->SetFeatureSetOverride(zGfxServer2::DX8SB);
    const std::string out = kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
    EXPECT_NE(std::string::npos, out.find("zD3D9Server: using mixed vertex processing\n"));
    EXPECT_TRUE(this->gfx->AreVertexShadersEmulated());
}

//------------------------------------------------------------------------------
TEST_F(D3D9ServerTest, Sixteen_bit_full_screen_takes_only_the_last_candidate)
{
    kerneltest::CaptureOutput([&] { this->MakeServer(); });
    zDisplayMode2 mode = this->SmallMode();
    mode.SetType(zDisplayMode2::Fullscreen);
    mode.SetBpp(zDisplayMode2::Bpp16);
    this->gfx->SetDisplayMode(mode);
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
    EXPECT_EQ(pgfx::Format::R5G6B5, this->gfx->GetPresentParams().backBufferFormat);
    EXPECT_EQ(pgfx::Format::D16, this->gfx->GetPresentParams().autoDepthStencilFormat);
    EXPECT_FALSE(this->gfx->GetPresentParams().windowed);
    EXPECT_EQ(16, this->gfx->GetNumDepthBits());
    EXPECT_EQ(0, this->gfx->GetNumStencilBits());
}

struct DesktopCase
{
    pgfx::Format desktop;
    pgfx::Format backBuffer;
};

class D3D9DesktopTest : public D3D9ServerTest, public testing::WithParamInterface<DesktopCase>
{
};

TEST_P(D3D9DesktopTest, AWindowedBackBufferFollowsTheDesktopDepth)
{
    pgfx::SystemOverrides o;
    o.desktopFormat = GetParam().desktop;
    pgfx::SetSystemOverrides(&o);
    kerneltest::CaptureOutput([&] { this->MakeServer(); });
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
    EXPECT_EQ(GetParam().backBuffer, this->gfx->GetPresentParams().backBufferFormat);
    EXPECT_EQ(pgfx::Format::D24S8, this->gfx->GetPresentParams().autoDepthStencilFormat);
}

INSTANTIATE_TEST_SUITE_P(Desktops, D3D9DesktopTest,
                         testing::Values(DesktopCase{pgfx::Format::R5G6B5, pgfx::Format::R5G6B5},
                                         DesktopCase{pgfx::Format::R8G8B8, pgfx::Format::X8R8G8B8},
                                         DesktopCase{pgfx::Format::X8R8G8B8, pgfx::Format::X8R8G8B8}));

TEST_F(D3D9ServerTest, WithoutAStencilFormatTheDepthBufferHasNoStencilAndClearsSkipIt)
{
    pgfx::SystemOverrides o;
    o.refusedFormats[0] = pgfx::Format::D24S8;
    pgfx::SetSystemOverrides(&o);
    kerneltest::CaptureOutput([&] { this->MakeServer(); });
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
    EXPECT_EQ(pgfx::Format::D24X8, this->gfx->GetDepthStencilFormat());
    EXPECT_EQ(0, this->gfx->GetNumStencilBits());
    EXPECT_EQ(24, this->gfx->GetNumDepthBits());
    // a stencil clear on a buffer without stencil would fail on the device
    ASSERT_TRUE(this->gfx->BeginFrame());
    ASSERT_TRUE(this->gfx->BeginScene());
    this->gfx->Clear(zGfxServer2::ColorBuffer | zGfxServer2::DepthBuffer | zGfxServer2::StencilBuffer, 1, 0, 0, 1,
                     1.0f, 0);
    this->gfx->EndScene();
    EXPECT_TRUE(Near(0xffff0000u, this->ReadBackBuffer()[0]));
    this->gfx->PresentScene();
    this->gfx->EndFrame();
}

TEST_F(D3D9ServerTest, AnAntiAliasRequestTheDepthFormatRejectsFallsBackToNone)
{
    pgfx::SystemOverrides o;
    o.maxSamples = 0;
    pgfx::SetSystemOverrides(&o);
    kerneltest::CaptureOutput([&] { this->MakeServer(); });
    zDisplayMode2 mode = this->SmallMode();
    mode.SetAntiAliasSamples(4);
    this->gfx->SetDisplayMode(mode);
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
    EXPECT_EQ(0, this->gfx->GetPresentParams().multiSampleType);
}

TEST_F(D3D9ServerTest, NoDepthFormatAtAllIsFatal)
{
    pgfx::SystemOverrides o;
    o.refusedFormats[0] = pgfx::Format::D24S8;
    o.refusedFormats[1] = pgfx::Format::D24X8;
    o.refusedFormats[2] = pgfx::Format::D16;
    pgfx::SetSystemOverrides(&o);
    kerneltest::CaptureOutput([&] { this->MakeServer(); });
    EXPECT_ENGINE_DEATH(this->gfx->OpenDisplay(), "zD3D9Server: No valid Direct3D display format found!");
}

TEST_F(D3D9ServerTest, AFailingDeviceCreationIsFatalWithTheDevicesReason)
{
    pgfx::SystemOverrides o;
    o.createDeviceResult = pgfx::Result::NotAvailable;
    pgfx::SetSystemOverrides(&o);
    kerneltest::CaptureOutput([&] { this->MakeServer(); });
    EXPECT_ENGINE_DEATH(this->gfx->OpenDisplay(),
                        "zD3D9Server: Could not create d3d device!\nDirectX Error is: not available");
}

TEST_F(D3D9ServerTest, NoGraphicsSystemIsFatalAtConstruction)
{
    pgfx::SystemOverrides o;
    o.failCreateSystem = true;
    pgfx::SetSystemOverrides(&o);
    EXPECT_ENGINE_DEATH(this->MakeServer(), "zD3D9Server: could not initialize Direct3D!");
}

//------------------------------------------------------------------------------
TEST_F(D3D9ServerTest, OpeningTheDisplayShowsTheWindowAndOneBlackFrame)
{
    kerneltest::CaptureOutput([&] { this->MakeServer(); });
    const std::string out = kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
    EXPECT_NE(std::string::npos, out.find("zD3D9Server::DeviceOpen()\n"));
    EXPECT_FALSE(this->gfx->GetWindowHandler().IsWindowMinimized());
    EXPECT_EQ(1u, this->gfx->GetD3D9Device()->GetNumPresents());
    EXPECT_EQ(0xff000000u, this->ReadBackBuffer()[10] | 0xff000000u);
    this->gfx->CloseDisplay();
    EXPECT_EQ(nullptr, this->gfx->GetD3D9Device());
    EXPECT_TRUE(this->gfx->GetWindowHandler().IsWindowMinimized());
}

TEST_F(D3D9ServerTest, OpeningAndClosingLoadAndUnloadTheDeviceResourcesOnly)
{
    kerneltest::CaptureOutput([&] { this->MakeServer(); });
    auto* mesh = static_cast<DeviceResource*>(this->rs->NewResource("ztestdeviceresource", "m", zResource::Mesh));
    auto* anim = static_cast<DeviceResource*>(this->rs->NewResource("ztestdeviceresource", "a", zResource::Animation));
    this->resources.push_back(mesh);
    this->resources.push_back(anim);
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
    EXPECT_EQ(std::vector<std::string>{"load m"}, EventLog());
    EventLog().clear();
    kerneltest::CaptureOutput([&] { this->gfx->CloseDisplay(); });
    EXPECT_EQ(std::vector<std::string>{"unload m"}, EventLog());
}

TEST_F(D3D9ServerTest, ALostDeviceSkipsFramesThenResourcesAreLostAndRestoredAroundTheReset)
{
    kerneltest::CaptureOutput([&] { this->MakeServer(); });
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
    this->NewDeviceResource("m", zResource::Mesh);
    this->NewDeviceResource("t", zResource::Texture);
    this->NewDeviceResource("f", zResource::Font);
    this->NewDeviceResource("a", zResource::Animation);
    EventLog().clear();

    this->gfx->GetD3D9Device()->SimulateDeviceLoss(2);
    EXPECT_FALSE(this->gfx->BeginFrame());
    EXPECT_FALSE(this->gfx->InBeginFrame());
    EXPECT_FALSE(this->gfx->BeginFrame());
    EXPECT_TRUE(EventLog().empty());
    std::string out;
    bool began = false;
    out = kerneltest::CaptureOutput([&] { began = this->gfx->BeginFrame(); });
    EXPECT_TRUE(began);
    EXPECT_NE(std::string::npos, out.find("zD3D9Server: Device reset!\n"));
    // every device resource hears of the loss before any hears of the restoration
    const std::vector<std::string> expected = {"lost m", "lost t", "lost f", "restored m", "restored t", "restored f"};
    EXPECT_EQ(expected, EventLog());
    // and drawing goes on
    ASSERT_TRUE(this->gfx->BeginScene());
    this->gfx->Clear(zGfxServer2::ColorBuffer, 0, 1, 0, 1, 1.0f, 0);
    this->gfx->EndScene();
    EXPECT_TRUE(Near(0xff00ff00u, this->ReadBackBuffer()[0]));
    this->gfx->PresentScene();
    this->gfx->EndFrame();
}

TEST_F(D3D9ServerTest, LinesFromCornerToCornerDrawTheDiagonal)
{
    kerneltest::CaptureOutput([&] { this->MakeServer(); });
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
    ASSERT_TRUE(this->gfx->BeginFrame());
    ASSERT_TRUE(this->gfx->BeginScene());
    this->gfx->Clear(zGfxServer2::ColorBuffer, 0, 0, 0, 1, 1.0f, 0);
    this->gfx->BeginLines();
    const vector2 points[2] = {vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)};
    this->gfx->DrawLines(points, 2, vector4(1, 1, 1, 1));
    this->gfx->EndLines();
    this->gfx->EndScene();
    const std::vector<uint32_t> pixels = this->ReadBackBuffer();
    this->gfx->PresentScene();
    this->gfx->EndFrame();
    // the diagonal of a 64x48 target: x = y * 4 / 3
    int hits = 0;
    for (int y = 2; y < Height - 2; y++)
    {
        const int x = y * Width / Height;
        for (int dx = -1; dx <= 1; dx++)
        {
            if ((pixels[size_t(y * Width + x + dx)] & 0xffffff) == 0xffffff)
            {
                hits++;
                break;
            }
        }
    }
    EXPECT_GE(hits, Height - 6);
    EXPECT_EQ(0u, pixels[size_t((Height - 4) * Width + 4)] & 0xffffff);
}

//------------------------------------------------------------------------------
TEST_F(D3D9ServerTest, TheFirstFixedFunctionLightSetsTheAmbientColourAndLaterOnesDoNot)
{
    kerneltest::CaptureOutput([&] { this->MakeServer(); });
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
    this->gfx->SetLightMode(zGfxServer2::FFP);
    zLight first;
    first.SetRange(10.0f);
    first.SetAmbient(vector4(1.0f, 0.5f, 0.0f, 1.0f));
    zLight second = first;
    second.SetAmbient(vector4(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(1, this->gfx->AddLight(first));
    EXPECT_EQ(2, this->gfx->AddLight(second));
    pgfx::Device* device = this->gfx->GetD3D9Device();
    EXPECT_EQ(pgfx::ColorArgb(255, 255, 127, 0), device->GetRenderState(pgfx::RenderState::Ambient));
    EXPECT_TRUE(device->IsLightEnabled(0));
    EXPECT_TRUE(device->IsLightEnabled(1));
    pgfx::LightDesc desc;
    device->GetLight(0, desc);
    EXPECT_FLOAT_EQ(0.5f, desc.attenuation1);
    this->gfx->ClearLights();
    EXPECT_FALSE(device->IsLightEnabled(0));
}

TEST_F(D3D9ServerTest, ALightWithoutRangeIsAnAssertion)
{
    kerneltest::CaptureOutput([&] { this->MakeServer(); });
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
    zLight light;
    light.SetRange(0.0f);
    EXPECT_ENGINE_DEATH(this->gfx->AddLight(light), testenv::AssertionRegex("light.GetRange() > 0.0f", "gfx2/zd3d9server_draw.cc"));
}

TEST_F(D3D9ServerTest, AClipPlaneOnADeviceWithoutAnyIsNotSet)
{
    pgfx::SystemOverrides o;
    pgfx::System* probe = pgfx::CreateSystem();
    probe->GetDeviceCaps(0, pgfx::DeviceType::Hal, o.caps);
    delete probe;
    o.overrideCaps = true;
    o.caps.maxUserClipPlanes = 0;
    pgfx::SetSystemOverrides(&o);
    kerneltest::CaptureOutput([&] { this->MakeServer(); });
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
    zArray<vector4> planes;
    planes.Append(vector4(0, 1, 0, 0));
    this->gfx->SetClipPlanes(planes);
    EXPECT_EQ(0u, this->gfx->GetD3D9Device()->GetRenderState(pgfx::RenderState::ClipPlaneEnable));
    EXPECT_EQ(1, this->gfx->GetClipPlanes().Size());
}

TEST_F(D3D9ServerTest, TheScissorRectangleFollowsTheTargetSize)
{
    kerneltest::CaptureOutput([&] { this->MakeServer(); });
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
    this->gfx->SetScissorRect(rectangle(vector2(0.25f, 0.5f), vector2(0.75f, 1.0f)));
    const pgfx::Rect& r = this->gfx->GetD3D9Device()->GetScissorRect();
    EXPECT_EQ(16, r.left);
    EXPECT_EQ(24, r.top);
    EXPECT_EQ(48, r.right);
    EXPECT_EQ(48, r.bottom);
}

TEST_F(D3D9ServerTest, DialogBoxModeRunsOnACopyOfThePresentParameters)
{
    const std::vector<std::string> LostAndRestored = {"lost m", "restored m"};
    kerneltest::CaptureOutput([&] { this->MakeServer(); });
    zDisplayMode2 mode = this->SmallMode();
    mode.SetDialogBoxMode(true);
    this->gfx->SetDisplayMode(mode);
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
    this->NewDeviceResource("m", zResource::Mesh);
    EventLog().clear();
    this->gfx->EnterDialogBoxMode();
    EXPECT_TRUE(this->gfx->GetD3D9Device()->GetDialogBoxMode());
    EXPECT_EQ(0u, this->gfx->GetPresentParams().flags & pgfx::PresentFlagLockableBackBuffer);
    EXPECT_EQ(LostAndRestored, EventLog());
    // leaving while the device is lost leaves the reset to the next frame
    EventLog().clear();
    this->gfx->GetD3D9Device()->SimulateDeviceLoss(0);
    this->gfx->LeaveDialogBoxMode();
    EXPECT_FALSE(this->gfx->GetD3D9Device()->GetDialogBoxMode());
    EXPECT_TRUE(EventLog().empty());
    kerneltest::CaptureOutput([&] { EXPECT_TRUE(this->gfx->BeginFrame()); });
    EXPECT_EQ(LostAndRestored, EventLog());
    this->gfx->EndFrame();
}
}
