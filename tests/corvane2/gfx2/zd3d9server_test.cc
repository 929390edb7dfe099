/*
 * Exercises the Direct3D 9 graphics server from window creation through opening the display,
 * drawing, device loss and reset to closing. The usual order is to install system overrides, make
 * the server, set a display mode, open the display, and then compare the server's getters, the
 * device's state or pixels from the back buffer. Overrides must be in place before the server is
 * made, because it makes the graphics system and picks its feature set during construction. Test
 * resources and shaders write into shared logs, which a test empties just before the step it
 * measures.
 */
#include "gfx2/zd3d9server.h"

#include "corvane2/kernel/kernelfixture.h"
#include "d3d9fixture.h"
#include "gfx2/zd3d9texture.h"
#include "gfx2/zmesh2.h"
#include "gfx2/zmousecursor.h"
#include "gfx2/ztexture2.h"
#include "kernel/zenv.h"
#include "platform/gfx/buffer.h"
#include "platform/gfx/device.h"
#include "platform/gfx/image.h"
#include "platform/gfx/system.h"
#include "support/enginedeath.h"
#include "support/scopedenv.h"
#include "support/testenv.h"

#include <cstring>

namespace
{
using namespace d3d9test;
namespace pgfx = platform::gfx;

// a file-less quad mesh of positions: x -1..0, y 0..1 in clip space (the upper left quarter)
// transforms that leave clip space as it is, but for depth moved into 0..1 (z + 0.5)
void UseClipSpace(zGfxServer2* gfx)
{
    matrix44 projection;
    // Translation sits in row 3 of the matrix, so this adds 0.5 to z: a depth of -0.25 becomes
    // 0.25, inside the 0 to 1 range that Direct3D keeps, where it would otherwise be clipped.
    projection.m[3][2] = 0.5f;
    gfx->SetTransform(zGfxServer2::Model, matrix44());
    gfx->SetTransform(zGfxServer2::View, matrix44());
    gfx->SetTransform(zGfxServer2::Projection, projection);
}

// Builds the mesh in memory: usage, components, vertex width and counts are set before Load, which
// uses them to make the buffers that are then locked and filled. The caller owns the result and
// has to release it.
zMesh2* NewQuad(zGfxServer2* gfx, const char* name)
{
    zMesh2* mesh = gfx->NewMesh(name);
    mesh->SetUsage(zMesh2::Static);
    mesh->SetVertexComponents(zMesh2::Coord);
    mesh->SetVertexWidth(3);
    mesh->SetNumVertices(4);
    mesh->SetNumIndices(6);
    EXPECT_TRUE(mesh->Load());
    // The corners run lower left, lower right, upper right, upper left. In this order a triangle
    // fan over the four vertices makes the same triangles as the index list, 0-1-2 and 0-2-3, so
    // the mesh serves both indexed and plain draws.
    const float xyz[12] = {-1, 0, 0.5f, 0, 0, 0.5f, 0, 1, 0.5f, -1, 1, 0.5f};
    std::memcpy(mesh->LockVertices(), xyz, sizeof(xyz));
    mesh->UnlockVertices();
    // counter-clockwise on screen, the winding the engine's culling keeps
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    std::memcpy(mesh->LockIndices(), indices, sizeof(indices));
    mesh->UnlockIndices();
    return mesh;
}

// an image file as pixels; false (with the reason as a test failure) when it is none
bool DecodeImageFile(const std::string& path, pgfx::DecodedImage& image)
{
    const std::string bytes = testenv::ReadFile(path);
    std::string error;
    const bool decoded = pgfx::DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, error);
    // A non-fatal expectation, so the function can still return its result; callers wrap the call
    // in ASSERT_TRUE to stop before they read pixels from an image that was not decoded.
    EXPECT_TRUE(decoded) << path << ": " << error;
    return decoded;
}

//------------------------------------------------------------------------------
TEST_F(D3D9ServerTest, ConstructionOpensTheWindowMinimisedAndFindsTheFeatureSet)
{
    const std::string out = kerneltest::CaptureOutput([&] { this->MakeServer(); });
    EXPECT_NE(std::string::npos, out.find("zD3D9Server detected feature set 'dx9flt' (pre-override)\n")) << out;
    EXPECT_TRUE(this->gfx->GetWindowHandler().IsWindowOpen());
    EXPECT_TRUE(this->gfx->GetWindowHandler().IsWindowMinimized());
    EXPECT_NE(nullptr, this->gfx->GetD3D9());
    // Construction makes the Direct3D system only; the device is made by OpenDisplay, so it must
    // still be null here.
    EXPECT_EQ(nullptr, this->gfx->GetD3D9Device());
    EXPECT_EQ(zGfxServer2::DX9FLT, this->gfx->GetFeatureSet());
    // The window handle is published as a kernel variable during construction. The variable is
    // absent when no window could be made, which a later test checks.
    zEnv* hwnd = static_cast<zEnv*>(this->ks->Lookup("/sys/env/hwnd"));
    ASSERT_NE(nullptr, hwnd);
    EXPECT_NE(0u, hwnd->GetHandle());
}

// One row of the caps table: the machine's caps with a few values replaced, then the feature set,
// vertex processing flag and emulation answer that must follow. Rows that refuse no format carry
// Format::Unknown in both format fields.
struct FeatureCase
{
    int vertexShaderVersion;
    // Refused as a render target format only, while the next field goes into the list of formats
    // refused altogether.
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
    // overrideCaps replaces the whole caps structure, so it is first filled from the real device.
    // That leaves the fields a row does not name at the machine's own values. The probe is read
    // and deleted before the overrides are installed.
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
    // The FPU flag is masked out so that the comparison covers the choice between hardware, mixed
    // and software vertex processing and not whether that extra flag is set.
    EXPECT_EQ(c.expectedProcessing, this->gfx->GetBehaviourFlags() & ~uint32_t(pgfx::CreateFpuPreserve));
    EXPECT_EQ(c.emulated, this->gfx->AreVertexShadersEmulated());
}

// The third and fourth rows differ only in the refused D24S8, which lowers shader version 0x101
// from DX8SB to DX8. The first and last differ only in hardware transform and light: the feature
// set stays DX9FLT, but processing becomes software and vertex shaders count as emulated.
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
                    pgfx::CreateSoftwareVertexProcessing, true}),
    [](const testing::TestParamInfo<FeatureCase>& info) {
        // Test names within a suite must be unique. The feature set alone is not enough, since two
        // rows give DX9FLT; the processing suffix tells them apart as Hardware and Software.
        const FeatureCase& c = info.param;
        const char* processing = c.expectedProcessing == pgfx::CreateHardwareVertexProcessing ? "Hardware"
                                 : c.expectedProcessing == pgfx::CreateMixedVertexProcessing  ? "Mixed"
                                                                                                : "Software";
        return std::string(zGfxServer2::FeatureSetToString(c.expectedFeatureSet)) + "_" + processing;
    });

TEST_F(D3D9ServerTest, TheFeatureSetOverrideDecidesTheVertexProcessing)
{
    kerneltest::CaptureOutput([&] { this->MakeServer(); });
    // Set after construction, when detection has already run, and before OpenDisplay, which picks
    // the vertex processing. DX8SB must therefore give mixed processing whatever feature set the
    // machine itself was found to have.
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
    // Full screen at 16 bits pairs the R5G6B5 back buffer with D16. That depth format has no
    // stencil part, hence 16 depth bits and 0 stencil bits below.
    EXPECT_EQ(pgfx::Format::R5G6B5, this->gfx->GetPresentParams().backBufferFormat);
    EXPECT_EQ(pgfx::Format::D16, this->gfx->GetPresentParams().autoDepthStencilFormat);
    EXPECT_FALSE(this->gfx->GetPresentParams().windowed);
    EXPECT_EQ(16, this->gfx->GetNumDepthBits());
    EXPECT_EQ(0, this->gfx->GetNumStencilBits());
}

// The format the desktop claims to have, and the back buffer format a window on it must get.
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

// A 16 bit desktop hands its own format to the back buffer. A 24 bit R8G8B8 desktop does not: it
// gets the 32 bit X8R8G8B8, the same as a 32 bit desktop. The depth format is D24S8 in each case.
INSTANTIATE_TEST_SUITE_P(Desktops, D3D9DesktopTest,
                         testing::Values(DesktopCase{pgfx::Format::R5G6B5, pgfx::Format::R5G6B5},
                                         DesktopCase{pgfx::Format::R8G8B8, pgfx::Format::X8R8G8B8},
                                         DesktopCase{pgfx::Format::X8R8G8B8, pgfx::Format::X8R8G8B8}),
                         [](const testing::TestParamInfo<DesktopCase>& info) {
                             return std::string(pgfx::FormatName(info.param.desktop));
                         });

TEST_F(D3D9ServerTest, WithoutAStencilFormatTheDepthBufferHasNoStencilAndClearsSkipIt)
{
    pgfx::SystemOverrides o;
    // With D24S8 refused the next choice is D24X8, which keeps the 24 depth bits but leaves the
    // other 8 unused, so the stencil count has to be 0.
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
    // Asks for all three buffers on purpose, as a caller unaware of the missing stencil would. The
    // red pixel read below shows that the colour part of the clear still took place.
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
    // No multisampling is available, while the display mode below asks for 4 samples. Opening must
    // still succeed, with a multisample type of 0 in the present parameters.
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
    // These are the three depth formats the server falls through in turn. Refusing just the first
    // leads to D24X8, as the stencil test shows; with all three refused nothing is left to choose.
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
    // The system itself can be made, so construction succeeds and the failure first shows in
    // OpenDisplay. The expected message ends with the text for this result code.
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
    // Here making the server is itself the statement that must stop the program, unlike the
    // display failures above, where the server is made first and OpenDisplay stops it.
    EXPECT_ENGINE_DEATH(this->MakeServer(), "zD3D9Server: could not initialize Direct3D!");
}

// No display to make the window on: construction stops with the reason in the log, and the
// server, without window or graphics system, can be released.
TEST_F(D3D9ServerTest, WithoutAWindowConstructionStopsAndTheServerCanStillBeReleased)
{
    // Both variables must be set before MakeServer, because the window is made during
    // construction. They select the X11 driver and point it at a display that cannot be opened.
    testenv::ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    testenv::ScopedEnv display("DISPLAY", ":4095");  // a display number no server here uses
    const std::string out = kerneltest::CaptureOutput([&] { this->MakeServer(); });
    EXPECT_NE(std::string::npos, out.find("zWin32WindowHandler: the window could not be made\n")) << out;
    EXPECT_FALSE(this->gfx->GetWindowHandler().IsWindowOpen());
    // Without a window the graphics system is not made either, and no handle is published. Unlike
    // a failing graphics system this does not stop the program, so the null pointer is a state the
    // server has to cope with until its release.
    EXPECT_EQ(nullptr, this->gfx->GetD3D9());
    EXPECT_EQ(nullptr, this->ks->Lookup("/sys/env/hwnd"));
}

//------------------------------------------------------------------------------
TEST_F(D3D9ServerTest, OpeningTheDisplayShowsTheWindowAndOneBlackFrame)
{
    kerneltest::CaptureOutput([&] { this->MakeServer(); });
    const std::string out = kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
    EXPECT_NE(std::string::npos, out.find("zD3D9Server::DeviceOpen()\n"));
    EXPECT_FALSE(this->gfx->GetWindowHandler().IsWindowMinimized());
    // Opening the display presents one frame of its own, so the count is already 1 before the test
    // has drawn anything.
    EXPECT_EQ(1u, this->gfx->GetD3D9Device()->GetNumPresents());
    // Setting the top byte on the pixel that was read leaves alpha out of the comparison:
    // 0x00000000 and 0xff000000 both pass, while any red, green or blue makes it fail.
    EXPECT_EQ(0xff000000u, this->ReadBackBuffer()[10] | 0xff000000u);
    this->gfx->CloseDisplay();
    EXPECT_EQ(nullptr, this->gfx->GetD3D9Device());
    EXPECT_TRUE(this->gfx->GetWindowHandler().IsWindowMinimized());
}

TEST_F(D3D9ServerTest, OpeningAndClosingLoadAndUnloadTheDeviceResourcesOnly)
{
    kerneltest::CaptureOutput([&] { this->MakeServer(); });
    // Both resources are made before the display is opened, so that opening is what loads them.
    // The mesh is a device resource and the animation is not, which is why only "m" turns up in
    // the log, on opening and again on closing.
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

    // The argument is the number of BeginFrame calls that still find the device lost. With 2, the
    // first two calls return false and the third resets the device; with 0, as used in other
    // tests, the very next call does the reset.
    this->gfx->GetD3D9Device()->SimulateDeviceLoss(2);
    EXPECT_FALSE(this->gfx->BeginFrame());
    // A skipped frame does not count as begun, so it needs no EndFrame and the next BeginFrame may
    // follow at once.
    EXPECT_FALSE(this->gfx->InBeginFrame());
    EXPECT_FALSE(this->gfx->BeginFrame());
    EXPECT_TRUE(EventLog().empty());
    std::string out;
    bool began = false;
    out = kerneltest::CaptureOutput([&] { began = this->gfx->BeginFrame(); });
    EXPECT_TRUE(began);
    EXPECT_NE(std::string::npos, out.find("zD3D9Server: Device reset!\n"));
    // every device resource hears of the loss before any hears of the restoration
    const std::vector<std::string> expected = {
        "lost m", "lost t", "lost shader shared", "lost shader shape", "lost f",
        "restored m", "restored t", "restored shader shared", "restored shader shape", "restored f"};
    // The order goes by kind of resource and not by creation: "t" and "f" were made one right
    // after the other, yet the shaders come between them. The animation "a" gets neither event,
    // since it holds nothing on the device.
    EXPECT_EQ(expected, EventLog());
    // and drawing goes on
    ASSERT_TRUE(this->gfx->BeginScene());
    this->gfx->Clear(zGfxServer2::ColorBuffer, 0, 1, 0, 1, 1.0f, 0);
    this->gfx->EndScene();
    EXPECT_TRUE(Near(0xff00ff00u, this->ReadBackBuffer()[0]));
    this->gfx->PresentScene();
    this->gfx->EndFrame();
}

//------------------------------------------------------------------------------
class D3D9FrameTest : public D3D9ServerTest
{
protected:
    // The display is opened before the quad is made, because loading the mesh takes vertex and
    // index buffers from the device, which does not exist until then.
    void SetUp() override
    {
        D3D9ServerTest::SetUp();
        kerneltest::CaptureOutput([&] { this->MakeServer(); });
        kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
        this->quad = NewQuad(this->gfx, "quad");
        // Handing the quad to the list leaves its release to the fixture, so the tests of this
        // class must not release it themselves.
        this->resources.push_back(this->quad);
        this->shader = this->NewShader("flat");
        this->shader->color = vector4(1, 0, 0, 1);
        UseClipSpace(this->gfx);
    }

    // one frame drawing the quad through the shader with the current hints
    void DrawQuadFrame(bool indexed = true)
    {
        ASSERT_TRUE(this->gfx->BeginFrame());
        ASSERT_TRUE(this->gfx->BeginScene());
        // The clear is blue and the shader red, so each probed pixel tells whether the quad
        // covered it: 0xffff0000 where it did, 0xff0000ff where it did not.
        this->gfx->Clear(zGfxServer2::ColorBuffer | zGfxServer2::DepthBuffer, 0, 0, 1, 1, 1.0f, 0);
        this->gfx->SetMesh(this->quad, this->quad);
        this->gfx->SetShader(this->shader);
        this->gfx->SetVertexRange(0, 4);
        this->gfx->SetIndexRange(0, indexed ? 6 : 4);
        if (indexed)
        {
            this->gfx->DrawIndexed(zGfxServer2::TriangleList);
        }
        else
        {
            // The fan takes its four vertices straight from the vertex range and covers the same
            // area as the six indices do, so both paths can be checked against the same colours.
            this->gfx->Draw(zGfxServer2::TriangleFan);
        }
        this->gfx->EndScene();
        // Copied between EndScene and PresentScene and kept in a member, so that tests can look at
        // the picture after the frame is over.
        this->pixels = this->ReadBackBuffer();
        this->gfx->PresentScene();
        this->gfx->EndFrame();
    }

    zMesh2* quad = nullptr;
    // Tests set its pass count before a frame and read its list of recorded calls afterwards.
    ProgramShader* shader = nullptr;
    // The back buffer as the last DrawQuadFrame left it, row by row from the top: pixel (x, y) is
    // at y * Width + x.
    std::vector<uint32_t> pixels;
};

TEST_F(D3D9FrameTest, AFrameDrawsTheIndexedMeshIntoTheTopLeftQuarter)
{
    this->DrawQuadFrame();
    // With a 64 x 48 target the four probes are (2, 2) and (30, 22), just inside opposite corners
    // of the quarter that ends at (32, 24), then (2, 45) below it and (61, 2) to its right.
    // Staying two pixels off the edges keeps rounding at the border out of the test.
    EXPECT_TRUE(Near(0xffff0000u, this->pixels[size_t(2 * Width + 2)]));
    EXPECT_TRUE(Near(0xffff0000u, this->pixels[size_t((Height / 2 - 2) * Width + Width / 2 - 2)]));
    EXPECT_TRUE(Near(0xff0000ffu, this->pixels[size_t((Height - 3) * Width + 2)]));
    EXPECT_TRUE(Near(0xff0000ffu, this->pixels[size_t(2 * Width + Width - 3)]));
}

TEST_F(D3D9FrameTest, ANonIndexedDrawUsesTheVertexRange)
{
    this->DrawQuadFrame(false);
    EXPECT_TRUE(Near(0xffff0000u, this->pixels[size_t(2 * Width + 2)]));
    EXPECT_TRUE(Near(0xff0000ffu, this->pixels[size_t((Height - 3) * Width + Width - 3)]));
}

TEST_F(D3D9FrameTest, EveryPassCountsADrawCallAndThePrimitivesCountOnce)
{
    // Three passes draw the same two triangles three times: the draw calls add up to 3, but the
    // primitives stay at 2, because they are counted per draw request and not per pass.
    this->shader->numPasses = 3;
    this->DrawQuadFrame();
    EXPECT_EQ(3, this->gfx->GetStatDrawCalls());
    EXPECT_EQ(2, this->gfx->GetStatPrimitives());
    const std::vector<std::string> calls = {"begin", "pass 0", "endpass", "pass 1", "endpass", "pass 2", "endpass",
                                            "end"};
    EXPECT_EQ(calls, this->shader->calls);

    // UpdateStats copies the counters into the watch variables and then sets them to zero. The
    // variables therefore keep 3 and 2 while the server's own getters are back at 0.
    kerneltest::CaptureOutput([&] { this->gfx->UpdateStats(); });
    EXPECT_EQ(3, static_cast<zEnv*>(this->ks->Lookup("/sys/var/watchGfxDrawCalls"))->GetI());
    EXPECT_EQ(2, static_cast<zEnv*>(this->ks->Lookup("/sys/var/watchGfxNumPrimitives"))->GetI());
    // The frame rate depends on the machine, so it is only required to be positive.
    EXPECT_GT(static_cast<zEnv*>(this->ks->Lookup("/sys/var/watchGfxFPS"))->GetF(), 0.0f);
    EXPECT_EQ(0, this->gfx->GetStatDrawCalls());
    EXPECT_EQ(0, this->gfx->GetStatPrimitives());
}

TEST_F(D3D9FrameTest, NothingIsCountedWithoutTheCountStatsHint)
{
    // Must be cleared before the frame, since counting happens as the draws are made. The
    // neighbouring tests draw the same frame with the hint on and get counts above zero.
    this->gfx->ClearHint(zGfxServer2::CountStats);
    this->DrawQuadFrame();
    EXPECT_EQ(0, this->gfx->GetStatDrawCalls());
    EXPECT_EQ(0, this->gfx->GetStatPrimitives());
}

TEST_F(D3D9FrameTest, DrawingInsideACallersPassCommitsAndCountsOneCall)
{
    ASSERT_TRUE(this->gfx->BeginFrame());
    ASSERT_TRUE(this->gfx->BeginScene());
    this->gfx->SetMesh(this->quad, this->quad);
    this->gfx->SetShader(this->shader);
    this->gfx->SetVertexRange(0, 4);
    this->gfx->SetIndexRange(0, 6);
    // The NS draw leaves begin, passes and end to the caller. The server only commits changed
    // parameters and draws once, so the shader's log holds a single "commit" and the counters show
    // one call of two triangles.
    this->gfx->DrawIndexedNS(zGfxServer2::TriangleList);
    this->gfx->EndScene();
    this->gfx->PresentScene();
    this->gfx->EndFrame();
    EXPECT_EQ(std::vector<std::string>{"commit"}, this->shader->calls);
    EXPECT_EQ(1, this->gfx->GetStatDrawCalls());
    EXPECT_EQ(2, this->gfx->GetStatPrimitives());
}

TEST_F(D3D9FrameTest, BindingTheSameMeshesAgainLeavesTheDeviceAlone)
{
    ASSERT_TRUE(this->gfx->BeginFrame());
    this->gfx->SetMesh(this->quad, this->quad);
    pgfx::Device* device = this->gfx->GetD3D9Device();
    pgfx::VertexDeclaration* other = nullptr;
    const pgfx::VertexElement elements[] = {{0, 0, pgfx::DeclType::Float4, 0, pgfx::DeclUsage::Position, 0},
                                            pgfx::DeclEnd};
    ASSERT_EQ(pgfx::Result::Ok, device->CreateVertexDeclaration(elements, &other));
    // A foreign declaration is put on the device behind the server's back as a marker. If SetMesh
    // with the same meshes did any binding, the quad's own declaration would replace it.
    device->SetVertexDeclaration(other);
    this->gfx->SetMesh(this->quad, this->quad);
    EXPECT_EQ(other, device->GetVertexDeclaration());
    // Unbinding first makes the server forget the quad, so the next SetMesh has to bind again and
    // the marker disappears from the device.
    this->gfx->SetMesh(nullptr, nullptr);
    this->gfx->SetMesh(this->quad, this->quad);
    EXPECT_NE(other, device->GetVertexDeclaration());
    // Released only after the last comparison, so that the pointer still stands for a living
    // declaration when it is compared.
    other->Release();
    this->gfx->EndFrame();
}

TEST_F(D3D9FrameTest, AScreenshotIsAPngOfTheBackBuffer)
{
    this->DrawQuadFrame();
    const std::string dir = testenv::MakeTempDir("shots");
    const std::string path = dir + "/frame.png";
    EXPECT_TRUE(this->gfx->SaveScreenshot(path.c_str(), zTexture2::PNG));
    pgfx::DecodedImage image;
    ASSERT_TRUE(DecodeImageFile(path, image));
    EXPECT_EQ(Width, image.width);
    EXPECT_EQ(Height, image.height);
    // B, G, R, A: red at the top left, blue at the bottom left
    EXPECT_EQ(255, image.bgra[size_t((2 * Width + 2) * 4 + 2)]);
    EXPECT_EQ(255, image.bgra[size_t(((Height - 3) * Width + 2) * 4 + 0)]);
    // a folder that is not there is a failed screenshot, not a stopped program
    EXPECT_FALSE(this->gfx->SaveScreenshot((dir + "/no/such/folder/x.png").c_str(), zTexture2::PNG));
}

//------------------------------------------------------------------------------
class D3D9SharedShaderTest : public D3D9ServerTest
{
protected:
    void SetUp() override
    {
        D3D9ServerTest::SetUp();
        kerneltest::CaptureOutput([&] { this->MakeServer(); });
        kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
        // Making the server and opening the display, which draws a first black frame, may already
        // have sent parameters. Emptying the list here lets the tests compare it whole, order
        // included.
        this->shared->params.clear();
    }
};

TEST_F(D3D9SharedShaderTest, TransformsReachTheSharedShader)
{
    this->gfx->SetTransform(zGfxServer2::Model, matrix44());
    // A new model matrix changes the values derived from it as well: its inverse, the products
    // with view and projection, and the eye position in model space. The eye's world position and
    // direction depend on the view alone and are missing here; they appear in the view list below.
    const std::vector<zShaderState::Param> model = {zShaderState::Model, zShaderState::InvModel,
                                                    zShaderState::ModelView, zShaderState::InvModelView,
                                                    zShaderState::ModelViewProjection, zShaderState::ModelEyePos};
    EXPECT_EQ(model, this->shared->params);
    this->shared->params.clear();
    this->gfx->SetTransform(zGfxServer2::View, matrix44());
    const std::vector<zShaderState::Param> view = {
        zShaderState::View, zShaderState::InvView, zShaderState::ModelView, zShaderState::InvModelView,
        zShaderState::ModelViewProjection, zShaderState::EyePos, zShaderState::ModelEyePos, zShaderState::EyeDir};
    EXPECT_EQ(view, this->shared->params);
}

TEST_F(D3D9SharedShaderTest, WithMvpOnlyAModelUpdatesOnlyTheProjectionAndTheModelEye)
{
    // The hint drops four of the six parameters that a model transform otherwise sends: Model,
    // InvModel, ModelView and InvModelView.
    this->gfx->SetHint(zGfxServer2::MvpOnly);
    this->gfx->SetTransform(zGfxServer2::Model, matrix44());
    const std::vector<zShaderState::Param> expected = {zShaderState::ModelViewProjection, zShaderState::ModelEyePos};
    EXPECT_EQ(expected, this->shared->params);
}

TEST_F(D3D9SharedShaderTest, BeginSceneSendsTheDisplaySizeAndBeginFrameTheTime)
{
    ASSERT_TRUE(this->gfx->BeginFrame());
    ASSERT_TRUE(this->gfx->BeginScene());
    // The list follows the order of the calls: the time comes from BeginFrame, then the display
    // size and half a pixel's size from BeginScene.
    const std::vector<zShaderState::Param> expected = {zShaderState::Time, zShaderState::DisplayResolution,
                                                       zShaderState::HalfPixelSize};
    EXPECT_EQ(expected, this->shared->params);
    this->gfx->EndScene();
    this->gfx->PresentScene();
    this->gfx->EndFrame();
}

TEST_F(D3D9SharedShaderTest, ShapesDrawThroughTheShapeShaderInItsColour)
{
    ASSERT_TRUE(this->gfx->BeginFrame());
    ASSERT_TRUE(this->gfx->BeginScene());
    this->gfx->Clear(zGfxServer2::ColorBuffer | zGfxServer2::DepthBuffer, 0, 0, 0, 1, 1.0f, 0);
    UseClipSpace(this->gfx);
    this->gfx->BeginShapes();
    matrix44 m;
    m.scale(vector3(0.5f, 0.5f, 0.5f));
    this->gfx->DrawShape(zGfxServer2::Box, m, vector4(0, 1, 0, 1));
    this->gfx->EndShapes();
    this->gfx->EndScene();
    const std::vector<uint32_t> pixels = this->ReadBackBuffer();
    this->gfx->PresentScene();
    this->gfx->EndFrame();
    // Halving the shape leaves a border around it: the centre pixel (32, 24) must be green, while
    // (2, 2) near the corner keeps the black of the clear.
    EXPECT_TRUE(Near(0xff00ff00u, pixels[size_t(Height / 2 * Width + Width / 2)]));
    EXPECT_TRUE(Near(0xff000000u, pixels[size_t(2 * Width + 2)]));
    // The depth must be 0 again, which shows that a model transform pushed for drawing the shape
    // was also popped. The line after it checks that the shape's mesh does not stay bound.
    EXPECT_EQ(1, this->gfx->GetTransformStackDepth(zGfxServer2::Model) + 1);
    EXPECT_EQ(nullptr, this->gfx->GetVertexMesh());
}

TEST_F(D3D9SharedShaderTest, LinesFromCornerToCornerDrawTheDiagonal)
{
    ASSERT_TRUE(this->gfx->BeginFrame());
    ASSERT_TRUE(this->gfx->BeginScene());
    this->gfx->Clear(zGfxServer2::ColorBuffer, 0, 0, 0, 1, 1.0f, 0);
    this->gfx->BeginLines();
    // Line points are in screen fractions with (0, 0) at the top left and (1, 1) at the bottom
    // right, so no transforms need to be set for them.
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
        // Looks one pixel to either side, since the rasteriser may round differently from the
        // integer division: row 25 gives x = 33, where the exact value is 33.3. The break counts a
        // row once even when several of its pixels are white.
        for (int dx = -1; dx <= 1; dx++)
        {
            if ((pixels[size_t(y * Width + x + dx)] & 0xffffff) == 0xffffff)
            {
                hits++;
                break;
            }
        }
    }
    // The loop visits 44 of the 48 rows and at least 42 must show the line, so two rows may miss.
    EXPECT_GE(hits, Height - 6);
    // Pixel (4, 44), near the bottom left, must stay black. That rules out a line along the other
    // diagonal and a target filled with white.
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
    // The copy keeps the range of 10, which AddLight requires to be above zero; only the ambient
    // colour differs, so any change in the device's ambient state would come from the second
    // light.
    zLight second = first;
    second.SetAmbient(vector4(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(1, this->gfx->AddLight(first));
    EXPECT_EQ(2, this->gfx->AddLight(second));
    pgfx::Device* device = this->gfx->GetD3D9Device();
    // The first light's ambient is still in place after the second was added. Its green of 0.5
    // becomes 127, because 0.5 * 255 = 127.5 is cut off and not rounded up.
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
    // The enable state is a bit mask with one bit per plane, so 0 means that no plane reached the
    // device. The server still remembers the plane it was given, as the next line shows.
    EXPECT_EQ(0u, this->gfx->GetD3D9Device()->GetRenderState(pgfx::RenderState::ClipPlaneEnable));
    EXPECT_EQ(1, this->gfx->GetClipPlanes().Size());
}

TEST_F(D3D9ServerTest, TheScissorRectangleFollowsTheTargetSize)
{
    kerneltest::CaptureOutput([&] { this->MakeServer(); });
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
    this->gfx->SetScissorRect(rectangle(vector2(0.25f, 0.5f), vector2(0.75f, 1.0f)));
    const pgfx::Rect& r = this->gfx->GetD3D9Device()->GetScissorRect();
    // The rectangle is given in fractions of the target: 0.25 * 64 = 16 and 0.75 * 64 = 48 across,
    // 0.5 * 48 = 24 and 1.0 * 48 = 48 down.
    EXPECT_EQ(16, r.left);
    EXPECT_EQ(24, r.top);
    EXPECT_EQ(48, r.right);
    EXPECT_EQ(48, r.bottom);
}

TEST_F(D3D9ServerTest, DialogBoxModeRunsOnACopyOfThePresentParameters)
{
    // The events of exactly one reset. Comparing the whole list also catches a second reset, which
    // would log everything twice.
    const std::vector<std::string> LostAndRestored = {"lost m", "lost shader shared", "lost shader shape",
                                                      "restored m", "restored shader shared",
                                                      "restored shader shape"};
    kerneltest::CaptureOutput([&] { this->MakeServer(); });
    zDisplayMode2 mode = this->SmallMode();
    mode.SetDialogBoxMode(true);
    this->gfx->SetDisplayMode(mode);
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
    this->NewDeviceResource("m", zResource::Mesh);
    EventLog().clear();
    this->gfx->EnterDialogBoxMode();
    EXPECT_TRUE(this->gfx->GetD3D9Device()->GetDialogBoxMode());
    // The device ran its reset with changed parameters, but the server's own set must not pick up
    // the lockable flag, or later resets outside dialog box mode would inherit it.
    EXPECT_EQ(0u, this->gfx->GetPresentParams().flags & pgfx::PresentFlagLockableBackBuffer);
    EXPECT_EQ(LostAndRestored, EventLog());
    // leaving while the device is lost leaves the reset to the next frame
    EventLog().clear();
    // A lost device cannot be reset at this moment, so LeaveDialogBoxMode only switches the mode
    // off and no resource event is logged. The following BeginFrame then does the one reset that
    // is due.
    this->gfx->GetD3D9Device()->SimulateDeviceLoss(0);
    this->gfx->LeaveDialogBoxMode();
    EXPECT_FALSE(this->gfx->GetD3D9Device()->GetDialogBoxMode());
    EXPECT_TRUE(EventLog().empty());
    kerneltest::CaptureOutput([&] { EXPECT_TRUE(this->gfx->BeginFrame()); });
    EXPECT_EQ(LostAndRestored, EventLog());
    this->gfx->EndFrame();
}

//------------------------------------------------------------------------------
// the machine's own caps, for overrides that change one of them
pgfx::Caps MachineCaps()
{
    // To be called before overrides are installed, so that the probe reports the real device. The
    // caller changes single fields and passes the rest on as they are.
    pgfx::Caps caps;
    pgfx::System* probe = pgfx::CreateSystem();
    probe->GetDeviceCaps(0, pgfx::DeviceType::Hal, caps);
    delete probe;
    return caps;
}

// A 16 x 16 colour target, deliberately smaller than the 64 x 48 back buffer so that a scissor
// rectangle scaled to it can be told apart. The caller has to release it.
zTexture2* NewTarget(zGfxServer2* gfx, const char* name)
{
    return gfx->NewRenderTarget(name, 16, 16, zTexture2::A8R8G8B8, zTexture2::RenderTargetColor);
}

TEST_F(D3D9ServerTest, OnADeviceWithOneRenderTargetTheOtherSlotsAreOnlyRecorded)
{
    pgfx::SystemOverrides o;
    o.caps = MachineCaps();
    ASSERT_GE(o.caps.maxSimultaneousRTs, 2) << "the contrast needs a machine with several targets";
    o.overrideCaps = true;
    o.caps.maxSimultaneousRTs = 1;
    pgfx::SetSystemOverrides(&o);
    kerneltest::CaptureOutput([&] { this->MakeServer(); });
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
    ASSERT_EQ(1, this->gfx->GetCaps().maxSimultaneousRTs);
    pgfx::Device* device = this->gfx->GetD3D9Device();
    zTexture2* first = NewTarget(this->gfx, "first");
    zTexture2* third = NewTarget(this->gfx, "third");

    this->gfx->SetScissorRect(rectangle(vector2(0.0f, 0.0f), vector2(0.5f, 0.5f)));
    this->gfx->SetRenderTarget(2, third);
    EXPECT_EQ(third, this->gfx->GetRenderTarget(2));
    EXPECT_EQ(nullptr, device->GetRenderTarget(2));
    // Half of the 64 pixel back buffer is 32. Had the 16 pixel target in slot 2 been applied, the
    // edge would have moved to 8.
    EXPECT_EQ(32, device->GetScissorRect().right) << "nothing reached the device, not even the scissor rectangle";

    // slot 0 still goes to the device, and the scissor rectangle follows the target's size
    this->gfx->SetRenderTarget(0, first);
    EXPECT_EQ(static_cast<zD3D9Texture*>(first)->GetSurface(), device->GetRenderTarget(0));
    // The same fraction is now taken of the 16 pixel wide target: 0.5 * 16 = 8.
    EXPECT_EQ(8, device->GetScissorRect().right);
    // Both slots are emptied before the textures are released, so that the server does not hold on
    // to targets that are gone.
    this->gfx->SetRenderTarget(0, nullptr);
    this->gfx->SetRenderTarget(2, nullptr);
    EXPECT_EQ(nullptr, this->gfx->GetRenderTarget(2));
    first->Release();
    third->Release();
}

TEST_F(D3D9ServerTest, WithSeveralRenderTargetsALaterSlotReachesTheDevice)
{
    kerneltest::CaptureOutput([&] { this->MakeServer(); });
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
    // Slot 2 is the third target, so the device has to support at least three for it to be passed
    // on.
    ASSERT_GE(this->gfx->GetCaps().maxSimultaneousRTs, 3);
    zTexture2* third = NewTarget(this->gfx, "third");
    this->gfx->SetRenderTarget(2, third);
    EXPECT_EQ(static_cast<zD3D9Texture*>(third)->GetSurface(), this->gfx->GetD3D9Device()->GetRenderTarget(2));
    this->gfx->SetRenderTarget(2, nullptr);
    EXPECT_EQ(nullptr, this->gfx->GetD3D9Device()->GetRenderTarget(2));
    third->Release();
}

// One combination of adapter count and display type, with the adapter and window mode that must
// come out. Each row asks for the secondary adapter.
struct AdapterCase
{
    int adapters;
    zDisplayMode2::Type type;
    int adapterIndex;   // the adapter the device is made on
    bool windowed;      // of the present parameters
    const char* what;
};

TEST_F(D3D9ServerTest, TheSecondaryAdapterIsUsedWhenThereIsOneAndFullScreenOnItIsAWindow)
{
    const AdapterCase cases[] = {
        {2, zDisplayMode2::Fullscreen, 1, true, "full screen on the second of two adapters: a window over it"},
        {2, zDisplayMode2::Windowed, 1, true, "a window on the second of two adapters"},
        {1, zDisplayMode2::Fullscreen, 0, false, "one adapter: back to the first, really full screen"},
        {1, zDisplayMode2::Windowed, 0, true, "one adapter, a window on the first"},
    };
    for (const AdapterCase& c : cases)
    {
        // Four servers are made in one test, so the trace text is what tells which row a failure
        // belongs to.
        SCOPED_TRACE(c.what);
        pgfx::SystemOverrides o;
        o.adapterCount = c.adapters;
        pgfx::SetSystemOverrides(&o);
        kerneltest::CaptureOutput([&] { this->MakeServer(); });
        zDisplayMode2 mode = this->SmallMode();
        mode.SetType(c.type);
        mode.SetAdapter(zDisplayMode2::Secondary);
        this->gfx->SetDisplayMode(mode);
        kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
        EXPECT_EQ(c.adapterIndex, this->gfx->GetAdapter());
        EXPECT_EQ(c.windowed, this->gfx->GetPresentParams().windowed);
        // The device's own parameters are compared as well as the server's, because the full
        // screen request on the second adapter is turned into a window and both sides have to
        // agree on that.
        EXPECT_EQ(c.windowed, this->gfx->GetD3D9Device()->GetPresentParameters().windowed);
        ASSERT_TRUE(this->gfx->BeginFrame());
        this->gfx->EndFrame();
        kerneltest::CaptureOutput([&] { this->gfx->CloseDisplay(); });
        // the next row makes a server of its own
        for (zResource* res : this->resources)
        {
            res->Release();
        }
        // After the releases the list is emptied and the server pointer set to null, so that
        // neither the next round nor the teardown meets pointers to released objects.
        this->resources.clear();
        this->gfx->Release();
        this->gfx = nullptr;
    }
}

TEST_F(D3D9ServerTest, ACursorTextureIsLoadedForTheDeviceAndAppliedOnceMoreTheNextFrame)
{
    kerneltest::CaptureOutput([&] { this->MakeServer(); });
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
    pgfx::Device* device = this->gfx->GetD3D9Device();
    // not loaded yet: the server loads it when it applies the cursor
    zTexture2* image = this->gfx->NewTexture("cursor");
    image->SetType(zTexture2::TEXTURE_2D);
    image->SetFormat(zTexture2::A8R8G8B8);
    image->SetWidth(16);
    image->SetHeight(8);
    image->SetUsage(zTexture2::CreateEmpty);
    zMouseCursor cursor;
    cursor.SetTexture(image);
    cursor.SetHotspot(3, 4);
    this->gfx->SetCursorVisibility(zGfxServer2::Custom);
    this->gfx->SetMouseCursor(cursor);

    // Setting the cursor only records it; the frame applies it. The empty texture gets loaded on
    // the way, and its 16 x 8 size and the hotspot (3, 4) arrive at the device.
    ASSERT_TRUE(this->gfx->BeginFrame());
    this->gfx->EndFrame();
    EXPECT_TRUE(image->IsLoaded());
    EXPECT_EQ(16, device->GetCursorImage().width);
    EXPECT_EQ(8, device->GetCursorImage().height);
    EXPECT_EQ(3, device->GetCursorImage().hotspotX);
    EXPECT_EQ(4, device->GetCursorImage().hotspotY);
    EXPECT_TRUE(device->IsCursorShown());
    EXPECT_FALSE(device->IsSystemCursorVisible());
    EXPECT_TRUE(this->gfx->IsCursorDirty()) << "a cursor loaded while applied is applied again";

    // what is written into the texture before the next frame is the cursor that frame
    zTexture2::zLockInfo info;
    ASSERT_TRUE(image->Lock(zTexture2::WriteOnly, 0, info));
    // Writes the second pixel of the first row. Staying in row 0 makes the index independent of
    // the pitch, and the same pixel is argb[1] in the device's copy of the cursor.
    static_cast<uint32_t*>(info.surfPointer)[1] = 0x80ff0000u;
    image->Unlock(0);
    ASSERT_TRUE(this->gfx->BeginFrame());
    this->gfx->EndFrame();
    // By now the texture was already loaded before the cursor was applied, so this second
    // application settles it and later frames have nothing to repeat.
    EXPECT_FALSE(this->gfx->IsCursorDirty());
    ASSERT_EQ(size_t(16 * 8), device->GetCursorImage().argb.size());
    EXPECT_EQ(0x80ff0000u, device->GetCursorImage().argb[1]);

    // another visibility takes the hardware cursor away again
    this->gfx->SetCursorVisibility(zGfxServer2::System);
    ASSERT_TRUE(this->gfx->BeginFrame());
    this->gfx->EndFrame();
    EXPECT_FALSE(device->IsCursorShown());
    image->Release();
}

TEST_F(D3D9ServerTest, AResetGivesTheDeviceBackTheScissorRectangleAndTheClipPlanes)
{
    kerneltest::CaptureOutput([&] { this->MakeServer(); });
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
    this->gfx->SetScissorRect(rectangle(vector2(0.25f, 0.5f), vector2(0.75f, 1.0f)));
    zArray<vector4> planes;
    planes.Append(vector4(0.0f, 1.0f, 0.0f, -2.0f));
    this->gfx->SetClipPlanes(planes);
    // A reset puts device state back to its defaults, so the values checked below can only be
    // there because the server sent them again from its own record.
    this->gfx->GetD3D9Device()->SimulateDeviceLoss(0);
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->BeginFrame()); });
    this->gfx->EndFrame();
    const pgfx::Device* device = this->gfx->GetD3D9Device();
    EXPECT_EQ(16, device->GetScissorRect().left);
    EXPECT_EQ(24, device->GetScissorRect().top);
    EXPECT_EQ(48, device->GetScissorRect().right);
    // One plane is set, so just bit 0 of the mask is on. The plane's fourth component, -2, shows
    // that its equation came back and not merely the enable bit.
    EXPECT_EQ(1u, device->GetRenderState(pgfx::RenderState::ClipPlaneEnable));
    EXPECT_EQ(-2.0f, device->GetClipPlane(0)[3]);
}

TEST_F(D3D9ServerTest, TheScreenshotCommandWritesTheBackBufferAsAPngOfItsSize)
{
    kerneltest::CaptureOutput([&] { this->MakeServer(); });
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(this->gfx->OpenDisplay()); });
    ASSERT_TRUE(this->gfx->BeginFrame());
    ASSERT_TRUE(this->gfx->BeginScene());
    this->gfx->Clear(zGfxServer2::ColorBuffer, 0, 1, 0, 1, 1.0f, 0);
    this->gfx->EndScene();
    this->gfx->PresentScene();
    this->gfx->EndFrame();
    const std::string path = testenv::MakeTempDir("command") + "/shot.png";
    // Runs the script command the way the kernel would: the path goes in as its one string
    // argument, and the output handler ignores the result because the written file is checked
    // instead.
    kerneltest::Call(this->gfx, kerneltest::FindProto(this->gfx, "savescreenshot"),
                     [&path](zCmd* cmd) { cmd->In()->SetS(path.c_str()); }, [](zCmd*) {});
    pgfx::DecodedImage image;
    ASSERT_TRUE(DecodeImageFile(path, image));
    EXPECT_EQ(Width, image.width);
    EXPECT_EQ(Height, image.height);
    // The first four bytes of the PNG signature. The hex escape ends before the P, which is not a
    // hexadecimal digit, so the literal is four characters long.
    EXPECT_EQ("\x89PNG", testenv::ReadFile(path).substr(0, 4));
    // The centre pixel (32, 24) is number 1568, and its green byte is the second of four: 1568 * 4
    // + 1 = 6273.
    EXPECT_EQ(255, image.bgra[size_t((Height / 2 * Width + Width / 2) * 4 + 1)]) << "green";
}
}
