/*
 * These tests drive the gfx device through clears, plain and indexed draws, culling, loss and
 * reset, occlusion queries, bad arguments and forced creation failures. A drawing test makes a
 * vertex buffer, begins a scene, binds the flat program and the stream, draws, ends the scene, and
 * then checks back buffer pixels or a query's count. What a test creates it also releases, which
 * matters most around a reset. The last test does without the fixture and builds its own system
 * and window, because it needs creation itself to fail.
 */
#include "platform/gfx/device.h"

#include "platform/gfx/query.h"
#include "tests/platform/gfx/gfxfixture.h"

namespace
{
using namespace gfxtest;

class DeviceTest : public DeviceFixture
{
};

TEST_F(DeviceTest, ClearFillsTheBackBufferWithTheArgbColour)
{
    // The components 10, 128 and 250 are 0x0a, 0x80 and 0xfa, hence 0xff0a80fa below. ORing in
    // Opaque keeps the alpha read back out of the comparison.
    ASSERT_EQ(gfx::Result::Ok, this->device->Clear(gfx::ClearTarget | gfx::ClearZBuffer | gfx::ClearStencil,
                                                   gfx::ColorArgb(255, 10, 128, 250), 1.0f, 0));
    const std::vector<uint32_t> pixels = this->ReadBackBuffer();
    ASSERT_EQ(size_t(Width * Height), pixels.size());
    // The first and the last pixel together show that the clear reached both ends of the target.
    EXPECT_EQ(0xff0a80fau, pixels[0] | Opaque);
    EXPECT_EQ(0xff0a80fau, pixels.back() | Opaque);
}

TEST_F(DeviceTest, AnIndexedQuadInTheUpperLeftQuarterLandsInTheTopRowsOfTheTarget)
{
    // clip space y up: the quad covers x -1..0, y 0..1, the upper left quarter
    gfx::VertexBuffer* vb = this->MakePositions({-1, 0, 0.5f, 0, 0, 0.5f, 0, 1, 0.5f, -1, 1, 0.5f});
    gfx::IndexBuffer* ib = nullptr;
    // 12 bytes hold the six 16-bit indices of two triangles.
    ASSERT_EQ(gfx::Result::Ok, this->device->CreateIndexBuffer(12, 0, gfx::Format::Index16, gfx::Pool::Managed, &ib));
    void* data = nullptr;
    ASSERT_EQ(gfx::Result::Ok, ib->Lock(0, 0, &data, 0));
    // clockwise on screen (y down): top-left, top-right, bottom-right
    const uint16_t indices[6] = {3, 2, 1, 3, 1, 0};
    std::memcpy(data, indices, sizeof(indices));
    ib->Unlock();

    ASSERT_EQ(gfx::Result::Ok, this->device->BeginScene());
    this->device->Clear(gfx::ClearTarget | gfx::ClearZBuffer, gfx::ColorArgb(255, 0, 0, 255), 1.0f, 0);
    this->UseFlat(1, 0, 0);
    this->device->SetStreamSource(0, vb, 0, 12);
    this->device->SetIndices(ib);
    ASSERT_EQ(gfx::Result::Ok, this->device->DrawIndexedPrimitive(gfx::PrimitiveType::TriangleList, 0, 0, 4, 0, 2));
    ASSERT_EQ(gfx::Result::Ok, this->device->EndScene());
    // The pixels are read before Present, since a back buffer's contents need not survive being
    // presented.
    const std::vector<uint32_t> pixels = this->ReadBackBuffer();
    ASSERT_EQ(gfx::Result::Ok, this->device->Present());

    // Pixel (2, 2) has index 2 * 64 + 2 = 130 and lies in the quad. Were the image upside down,
    // the quad would cover the lower left pixel checked next instead.
    EXPECT_TRUE(Near(0xffff0000u, pixels[size_t(2 * Width + 2)] | Opaque)) << std::hex << pixels[size_t(2 * Width + 2)];
    EXPECT_TRUE(Near(0xff0000ffu, pixels[size_t((Height - 3) * Width + 2)] | Opaque));
    EXPECT_TRUE(Near(0xff0000ffu, pixels[size_t(2 * Width + Width - 3)] | Opaque));
    // The clear does not count as a draw call, and Present has not reset the count.
    EXPECT_EQ(1u, this->device->GetNumDrawCalls());
    ib->Release();
    vb->Release();
}

// One cull mode, the triangle's winding as seen on screen, and whether the triangle should then be
// visible.
struct CullCase
{
    uint32_t cullMode;
    bool clockwise;
    bool drawn;
};

class DeviceCullTest : public DeviceFixture, public testing::WithParamInterface<CullCase>
{
};

TEST_P(DeviceCullTest, CullModesNameTheWindingOnScreen)
{
    const CullCase c = GetParam();
    // a full-screen triangle pair would hide the test; one triangle over the centre
    std::vector<float> xyz = c.clockwise ? std::vector<float>{-0.5f, 0.5f, 0, 0.5f, 0.5f, 0, 0, -0.5f, 0}
                                         : std::vector<float>{-0.5f, 0.5f, 0, 0, -0.5f, 0, 0.5f, 0.5f, 0};
    // Both lists hold the same three corners. Top left, top right, bottom runs clockwise on
    // screen, and swapping the last two corners reverses it.
    gfx::VertexBuffer* vb = this->MakePositions(xyz);
    this->device->BeginScene();
    this->device->Clear(gfx::ClearTarget, 0, 1.0f, 0);
    this->device->SetRenderState(gfx::RenderState::CullMode, c.cullMode);
    this->UseFlat(0, 1, 0);
    this->device->SetStreamSource(0, vb, 0, 12);
    ASSERT_EQ(gfx::Result::Ok, this->device->DrawPrimitive(gfx::PrimitiveType::TriangleList, 0, 1));
    this->device->EndScene();
    const std::vector<uint32_t> pixels = this->ReadBackBuffer();
    const uint32_t centre = pixels[size_t(Height / 2 * Width + Width / 2)] | Opaque;
    // The clear colour is 0, so a culled triangle leaves black once Opaque is ORed in.
    EXPECT_EQ(c.drawn ? 0xff00ff00u : 0xff000000u, centre);
    vb->Release();
}

// The mode names the winding that is dropped: CullCCW keeps the clockwise triangle and removes the
// other.
INSTANTIATE_TEST_SUITE_P(Windings, DeviceCullTest,
                         testing::Values(CullCase{gfx::CullCCW, true, true}, CullCase{gfx::CullCCW, false, false},
                                         CullCase{gfx::CullCW, true, false}, CullCase{gfx::CullCW, false, true},
                                         CullCase{gfx::CullNone, false, true}),
                         [](const testing::TestParamInfo<CullCase>& info) {
                             // Test names must be unique and made of letters and digits, so mode
                             // and winding are joined, as in CullCcwClockwise.
                             const CullCase& c = info.param;
                             const char* mode = c.cullMode == gfx::CullCCW ? "CullCcw"
                                                : c.cullMode == gfx::CullCW ? "CullCw"
                                                                            : "CullNone";
                             return std::string(mode) + (c.clockwise ? "Clockwise" : "CounterClockwise");
                         });

TEST_F(DeviceTest, ASimulatedLossIsReportedThenTheDeviceResetsOnceDefaultPoolObjectsAreGone)
{
    gfx::Surface* target = nullptr;
    ASSERT_EQ(gfx::Result::Ok, this->device->CreateRenderTarget(8, 8, gfx::Format::A8R8G8B8, 0, false, &target));
    // With 2, two cooperative level checks report DeviceLost and the third reports DeviceNotReset.
    // The Present between them uses up neither.
    this->device->SimulateDeviceLoss(2);
    EXPECT_EQ(gfx::Result::DeviceLost, this->device->TestCooperativeLevel());
    EXPECT_EQ(gfx::Result::DeviceLost, this->device->Present());
    EXPECT_EQ(gfx::Result::DeviceLost, this->device->TestCooperativeLevel());
    EXPECT_EQ(gfx::Result::DeviceNotReset, this->device->TestCooperativeLevel());
    gfx::PresentParameters p = this->MakeParams();
    // The render target is in the default pool and still alive, so the reset is refused. The same
    // parameters succeed once it is released.
    EXPECT_EQ(gfx::Result::InvalidCall, this->device->Reset(p));
    target->Release();
    EXPECT_EQ(gfx::Result::Ok, this->device->Reset(p));
    EXPECT_EQ(gfx::Result::Ok, this->device->TestCooperativeLevel());
    EXPECT_EQ(gfx::Result::Ok, this->device->Present());
}

TEST_F(DeviceTest, OcclusionQueriesCountTheSamplesThatPassed)
{
    // The two triangles share a diagonal and fill the target. Pixels along a shared edge are drawn
    // once, so with one sample per pixel the count is exactly 64 * 48 = 3072.
    gfx::VertexBuffer* vb = this->MakePositions({-1, 1, 0, 1, 1, 0, 1, -1, 0, -1, 1, 0, 1, -1, 0, -1, -1, 0});
    gfx::Query* query = nullptr;
    ASSERT_EQ(gfx::Result::Ok, this->device->CreateQuery(gfx::QueryType::Occlusion, &query));
    this->device->BeginScene();
    this->device->SetRenderState(gfx::RenderState::CullMode, gfx::CullNone);
    this->UseFlat(1, 1, 1);
    this->device->SetStreamSource(0, vb, 0, 12);
    ASSERT_EQ(gfx::Result::Ok, query->Issue(gfx::IssueBegin));
    this->device->DrawPrimitive(gfx::PrimitiveType::TriangleList, 0, 2);
    ASSERT_EQ(gfx::Result::Ok, query->Issue(gfx::IssueEnd));
    this->device->EndScene();
    uint32_t samples = 0;
    gfx::Result r;
    // The result arrives some time after the draw, so the test polls, flushing so that the queued
    // work gets submitted. An error also ends the loop and is caught by the check after it.
    while ((r = query->GetData(&samples, gfx::GetDataFlush)) == gfx::Result::NotReady)
    {
    }
    EXPECT_EQ(gfx::Result::Ok, r);
    EXPECT_EQ(uint32_t(Width * Height), samples);
    query->Release();
    vb->Release();
}

TEST_F(DeviceTest, BadArgumentsAreRefusedWithoutDrawing)
{
    gfx::Texture* texture = nullptr;
    // NotAvailable answers a format that cannot be had for the use asked, while InvalidCall
    // answers malformed arguments, such as a width of 0 or a colour format for indices.
    EXPECT_EQ(gfx::Result::NotAvailable,
              this->device->CreateTexture(4, 4, 1, 0, gfx::Format::P8, gfx::Pool::Managed, &texture));
    EXPECT_EQ(nullptr, texture);
    EXPECT_EQ(gfx::Result::NotAvailable,
              this->device->CreateTexture(4, 4, 1, gfx::UsageRenderTarget, gfx::Format::DXT1, gfx::Pool::Default,
                                          &texture));
    EXPECT_EQ(gfx::Result::InvalidCall,
              this->device->CreateTexture(0, 4, 1, 0, gfx::Format::A8R8G8B8, gfx::Pool::Managed, &texture));
    gfx::IndexBuffer* ib = nullptr;
    EXPECT_EQ(gfx::Result::InvalidCall,
              this->device->CreateIndexBuffer(12, 0, gfx::Format::A8R8G8B8, gfx::Pool::Managed, &ib));
    // no declaration, no stream: nothing to draw from
    EXPECT_EQ(gfx::Result::InvalidCall, this->device->DrawPrimitive(gfx::PrimitiveType::TriangleList, 0, 1));
    EXPECT_EQ(gfx::Result::InvalidCall, this->device->DrawIndexedPrimitive(gfx::PrimitiveType::TriangleList, 0, 0, 3, 0, 1));
    EXPECT_EQ(0u, this->device->GetNumDrawCalls());
}

TEST(SystemTest, OverridesMakeCreationFailAsAsked)
{
    gfx::SystemOverrides o;
    o.failCreateSystem = true;
    gfx::SetSystemOverrides(&o);
    EXPECT_EQ(nullptr, gfx::CreateSystem());
    o.failCreateSystem = false;
    o.createDeviceResult = gfx::Result::NotAvailable;
    gfx::SetSystemOverrides(&o);
    gfx::System* system = gfx::CreateSystem();
    ASSERT_NE(nullptr, system);
    platform::Window* window = platform::CreateMainWindow("gfx");
    gfx::PresentParameters p;
    p.backBufferWidth = 16;
    p.backBufferHeight = 16;
    p.deviceWindow = window;
    // The pointer starts out as a non-null dummy that is never dereferenced, so the null check
    // proves that a failed CreateDevice clears it.
    gfx::Device* device = reinterpret_cast<gfx::Device*>(1);
    EXPECT_EQ(gfx::Result::NotAvailable, system->CreateDevice(0, gfx::DeviceType::Hal, 0, p, &device));
    EXPECT_EQ(nullptr, device);
    // The overrides apply beyond this test and o is a local, so they are removed before it ends.
    // Otherwise later device creation would go on failing.
    gfx::SetSystemOverrides(nullptr);
    delete system;
    platform::DestroyMainWindow(window);
}
}
