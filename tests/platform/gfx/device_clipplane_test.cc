// User clip planes on the device: every program is clipped against the planes
// ClipPlaneEnable switches on, as the engine's light passes expect.
#include "platform/gfx/device.h"

#include "tests/platform/gfx/gfxfixture.h"

#include <array>

namespace
{
using namespace gfxtest;

constexpr uint32_t Background = 0xff0000ff;
constexpr uint32_t Drawn = 0xffff0000;

using Plane = std::array<float, 4>;

class DeviceClipPlaneTest : public DeviceFixture
{
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        // the whole target, both windings drawn
        this->quad = this->MakePositions({-1, -1, 0.5f, -1, 1, 0.5f, 1, -1, 0.5f, 1, 1, 0.5f});
        this->device->SetRenderState(gfx::RenderState::CullMode, gfx::CullNone);
    }

    void TearDown() override
    {
        if (this->quad)
        {
            this->quad->Release();
        }
        DeviceFixture::TearDown();
    }

    void SetPlanes(const std::vector<Plane>& planes, uint32_t enable)
    {
        for (size_t i = 0; i < planes.size(); i++)
        {
            ASSERT_EQ(gfx::Result::Ok, this->device->SetClipPlane(int(i), planes[i].data()));
        }
        ASSERT_EQ(gfx::Result::Ok, this->device->SetRenderState(gfx::RenderState::ClipPlaneEnable, enable));
    }

    // clears, draws the quad with the current program (from a vertex buffer or from memory)
    // and reads the back buffer
    std::vector<uint32_t> DrawQuad(bool fromMemory = false)
    {
        EXPECT_EQ(gfx::Result::Ok, this->device->BeginScene());
        this->device->Clear(gfx::ClearTarget | gfx::ClearZBuffer, Background, 1.0f, 0);
        if (fromMemory)
        {
            const float xyz[12] = {-1, -1, 0.5f, -1, 1, 0.5f, 1, -1, 0.5f, 1, 1, 0.5f};
            EXPECT_EQ(gfx::Result::Ok, this->device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, 2, xyz, 12));
        }
        else
        {
            this->device->SetStreamSource(0, this->quad, 0, 12);
            EXPECT_EQ(gfx::Result::Ok, this->device->DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 2));
        }
        EXPECT_EQ(gfx::Result::Ok, this->device->EndScene());
        return this->ReadBackBuffer();
    }

    // the pixels that differ from what the enabled planes keep: a pixel is drawn when its
    // centre (in clip space, y up) is on the kept side of every enabled plane
    static std::vector<std::string> Mismatches(const std::vector<uint32_t>& pixels, const std::vector<Plane>& planes,
                                               uint32_t enable)
    {
        std::vector<std::string> wrong;
        for (int y = 0; y < Height && pixels.size() == size_t(Width * Height); y++)
        {
            for (int x = 0; x < Width; x++)
            {
                const float cx = (float(x) + 0.5f) / Width * 2.0f - 1.0f;
                const float cy = 1.0f - (float(y) + 0.5f) / Height * 2.0f;
                bool kept = true;
                for (size_t i = 0; i < planes.size(); i++)
                {
                    const Plane& p = planes[i];
                    if (((enable >> i) & 1) && p[0] * cx + p[1] * cy + p[2] * 0.5f + p[3] < 0.0f)
                    {
                        kept = false;
                    }
                }
                const uint32_t got = pixels[size_t(y * Width + x)] | Opaque;
                if (!Near(kept ? Drawn : Background, got) && wrong.size() < 8)
                {
                    wrong.push_back("(" + std::to_string(x) + ", " + std::to_string(y) + ")");
                }
            }
        }
        return wrong;
    }

    gfx::VertexBuffer* quad = nullptr;
};

struct ClipCase
{
    const char* name;
    std::vector<Plane> planes;
    uint32_t enable;
    bool fromMemory;
};

// every boundary lies on a pixel edge of the 64 x 48 target
const ClipCase ClipCases[] = {
    {"planes off draws all", {{1, 0, 0, 0}, {0, 1, 0, 0}}, 0, false},
    {"x >= 0 keeps the right half", {{1, 0, 0, 0}}, 1, false},
    {"x <= -0.5 keeps the left quarter", {{-1, 0, 0, -0.5f}}, 1, false},
    {"y >= 0 keeps the upper half", {{0, 1, 0, 0}}, 1, false},
    {"two planes keep the upper right quarter", {{1, 0, 0, 0}, {0, 1, 0, 0}}, 3, false},
    {"only the enabled plane of two clips", {{1, 0, 0, 0}, {0, 1, 0, 0}}, 2, false},
    {"the sixth plane clips", {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, -1, 0, 0.5f}},
     0x3f, false},
    {"a plane behind the whole quad keeps nothing", {{0, 0, 1, -1}}, 1, false},
    {"a draw from memory is clipped too", {{1, 0, 0, 0}}, 1, true},
};

TEST_F(DeviceClipPlaneTest, TheQuadIsDrawnOnlyOnTheKeptSideOfTheEnabledPlanes)
{
    for (const ClipCase& c : ClipCases)
    {
        SCOPED_TRACE(c.name);
        this->UseFlat(1, 0, 0);
        this->SetPlanes(c.planes, c.enable);
        const std::vector<uint32_t> pixels = this->DrawQuad(c.fromMemory);
        ASSERT_EQ(size_t(Width * Height), pixels.size());
        EXPECT_EQ(std::vector<std::string>(), Mismatches(pixels, c.planes, c.enable));
        this->SetPlanes({}, 0);
    }
}

TEST_F(DeviceClipPlaneTest, APlaneChangedBetweenDrawsAndAProgramSwitchedToBothSeeTheNewPlane)
{
    gfx::Program* other = nullptr;
    ASSERT_EQ(gfx::Result::Ok, this->device->CreateProgram(&other));
    std::string log;
    ASSERT_TRUE(other->Build(FlatVertex, FlatFragment, log)) << log;

    const std::vector<Plane> right = {{1, 0, 0, 0}};
    const std::vector<Plane> left = {{-1, 0, 0, 0}};
    this->UseFlat(1, 0, 0);
    this->SetPlanes(right, 1);
    EXPECT_EQ(std::vector<std::string>(), Mismatches(this->DrawQuad(), right, 1));

    // the same program again, with the plane turned round
    this->SetPlanes(left, 1);
    EXPECT_EQ(std::vector<std::string>(), Mismatches(this->DrawQuad(), left, 1));

    // a program that never drew with planes, then the first one after the planes changed again
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float red[4] = {1, 0, 0, 1};
    ASSERT_EQ(gfx::Result::Ok, this->device->SetProgram(other));
    other->SetMatrix(other->GetUniformLocation("Transform"), identity);
    other->SetFloat4(other->GetUniformLocation("Color"), red);
    EXPECT_EQ(std::vector<std::string>(), Mismatches(this->DrawQuad(), left, 1));
    this->SetPlanes(right, 1);
    EXPECT_EQ(std::vector<std::string>(), Mismatches(this->DrawQuad(), right, 1));
    this->UseFlat(1, 0, 0);
    EXPECT_EQ(std::vector<std::string>(), Mismatches(this->DrawQuad(), right, 1));

    // built again, the program has lost its uniforms and must be given the planes anew
    ASSERT_TRUE(this->program->Build(FlatVertex, FlatFragment, log)) << log;
    this->UseFlat(1, 0, 0);
    EXPECT_EQ(std::vector<std::string>(), Mismatches(this->DrawQuad(), right, 1));
    other->Release();
}

TEST_F(DeviceClipPlaneTest, UniformsGivenWithThePlanesOnOrOffReachTheProgramEitherWay)
{
    // the device draws with the program as written while no plane is on and with its
    // clipping variant otherwise: a value given under either must hold for both
    const std::vector<Plane> right = {{1, 0, 0, 0}};
    this->UseFlat(1, 0, 0);
    this->SetPlanes(right, 0);
    EXPECT_EQ(std::vector<std::string>(), Mismatches(this->DrawQuad(), right, 0));
    this->SetPlanes(right, 1);
    EXPECT_EQ(std::vector<std::string>(), Mismatches(this->DrawQuad(), right, 1));

    // green given while the clipping variant is bound, drawn with the plane and without
    const uint32_t green = 0xff00ff00;
    const float greenRgba[4] = {0, 1, 0, 1};
    this->program->SetFloat4(this->program->GetUniformLocation("Color"), greenRgba);
    const std::vector<uint32_t> clipped = this->DrawQuad();
    ASSERT_EQ(size_t(Width * Height), clipped.size());
    EXPECT_TRUE(Near(Background, clipped[0] | Opaque)) << std::hex << clipped[0];
    EXPECT_TRUE(Near(green, clipped[Width - 1] | Opaque)) << std::hex << clipped[Width - 1];
    this->SetPlanes(right, 0);
    const std::vector<uint32_t> whole = this->DrawQuad();
    ASSERT_EQ(size_t(Width * Height), whole.size());
    EXPECT_TRUE(Near(green, whole[0] | Opaque)) << std::hex << whole[0];
    EXPECT_TRUE(Near(green, whole[Width - 1] | Opaque)) << std::hex << whole[Width - 1];
}

TEST_F(DeviceClipPlaneTest, AClippedDrawLiesAtTheDepthTheUnclippedOneLaidDown)
{
    // a light's pass is clipped and tested for equal depth against the unclipped pass
    // before it: both variants of a program must place a surface at the same depth
    const std::vector<Plane> right = {{1, 0, 0, 0}};
    gfx::VertexBuffer* slope = this->MakePositions({-1, -1, 0.1f, -1, 1, 0.9f, 1, -1, 0.3f, 1, 1, 0.7f});
    ASSERT_NE(nullptr, slope);
    this->device->SetRenderState(gfx::RenderState::ZEnable, 1);
    this->device->SetRenderState(gfx::RenderState::ZWriteEnable, 1);
    this->device->SetRenderState(gfx::RenderState::ZFunc, gfx::CmpLessEqual);
    this->device->SetStreamSource(0, slope, 0, 12);
    EXPECT_EQ(gfx::Result::Ok, this->device->BeginScene());
    this->device->Clear(gfx::ClearTarget | gfx::ClearZBuffer, Background, 1.0f, 0);
    this->UseFlat(0, 0, 1);
    this->SetPlanes(right, 0);
    EXPECT_EQ(gfx::Result::Ok, this->device->DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 2));
    this->device->SetRenderState(gfx::RenderState::ZWriteEnable, 0);
    this->device->SetRenderState(gfx::RenderState::ZFunc, gfx::CmpEqual);
    this->UseFlat(1, 0, 0);
    this->SetPlanes(right, 1);
    EXPECT_EQ(gfx::Result::Ok, this->device->DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 2));
    EXPECT_EQ(gfx::Result::Ok, this->device->EndScene());
    EXPECT_EQ(std::vector<std::string>(), Mismatches(this->ReadBackBuffer(), right, 1));
    this->device->SetRenderState(gfx::RenderState::ZFunc, gfx::CmpLessEqual);
    this->device->SetRenderState(gfx::RenderState::ZWriteEnable, 1);
    slope->Release();
}

struct SourceCase
{
    const char* name;
    const char* vertex;
    const char* fragment;
    const char* logHas;  // null when the program builds
};

// what the layer adds to each stage neither breaks what the text declares nor moves the
// line numbers of the compiler's messages (line 4 of the text as written here)
const SourceCase SourceCases[] = {
    {"an invariant position", "#version 330 core\ninvariant gl_Position;\nin vec3 position;\nuniform mat4 Transform;\n"
                              "void main() { gl_Position = Transform * vec4(position, 1.0); }\n",
     FlatFragment, nullptr},
    {"a comment before the version line", "// flat\n#version 330 core\nin vec3 position;\nuniform mat4 Transform;\n"
                                          "void main() { gl_Position = Transform * vec4(position, 1.0); }",
     FlatFragment, nullptr},
    {"a vertex error", "#version 330 core\nin vec3 position;\nvoid main()\n{ gl_Position = undeclared; }\n",
     FlatFragment, "vertex stage: 0:4("},
    {"a fragment error", FlatVertex,
     "#version 330 core\nout vec4 fragColor;\nvoid main()\n{ fragColor = undeclared; }\n", "fragment stage: 0:4("},
};

TEST_F(DeviceClipPlaneTest, EveryProgramTakesThePlanesAndKeepsWhatItsTextDeclares)
{
    EXPECT_EQ((1u << gfx::MaxClipPlanes) - 1, this->program->GetClipPlaneMask());
    for (const SourceCase& c : SourceCases)
    {
        SCOPED_TRACE(c.name);
        gfx::Program* p = nullptr;
        ASSERT_EQ(gfx::Result::Ok, this->device->CreateProgram(&p));
        std::string log;
        const bool built = p->Build(c.vertex, c.fragment, log);
        if (c.logHas)
        {
            EXPECT_FALSE(built);
            EXPECT_NE(std::string::npos, log.find(c.logHas)) << log;
            EXPECT_EQ(0u, p->GetClipPlaneMask());
        }
        else
        {
            ASSERT_TRUE(built) << log;
            // drawn with the planes like the fixture's program
            std::swap(p, this->program);
            const std::vector<Plane> right = {{1, 0, 0, 0}};
            this->UseFlat(1, 0, 0);
            this->SetPlanes(right, 1);
            EXPECT_EQ(std::vector<std::string>(), Mismatches(this->DrawQuad(), right, 1));
            std::swap(p, this->program);
        }
        p->Release();
    }
}
}
