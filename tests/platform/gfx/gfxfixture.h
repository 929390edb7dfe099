/*
 * Gives a graphics test a live device on a headless window, a one-colour program and a
 * position-only vertex layout, and copies drawn pixels back into plain memory. SetUp makes window,
 * system, device, program and declaration in that order, because the device takes the window
 * through its parameters and makes the last two itself; TearDown undoes this from the program back
 * to the window. A test calls UseFlat, draws, and reads the result with ReadBackBuffer, which
 * passes the back buffer on to ReadTarget.
 */
#pragma once
// A device on a real (headless) window, with a program that draws positions in
// clip space in one colour, and helpers to read pixels back.
#include "platform/gfx/buffer.h"
#include "platform/gfx/device.h"
#include "platform/gfx/program.h"
#include "platform/gfx/system.h"
#include "platform/gfx/texture.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace gfxtest
{
namespace gfx = platform::gfx;

// UseFlat finds Transform here and Color in the fragment shader by these exact names, so a uniform
// renamed in the text has to be renamed there too.
inline const char* const FlatVertex = R"(#version 330 core
in vec3 position;
uniform mat4 Transform;
void main() { gl_Position = Transform * vec4(position, 1.0); }
)";
inline const char* const FlatFragment = R"(#version 330 core
uniform vec4 Color;
out vec4 fragColor;
void main() { fragColor = Color; }
)";

class DeviceFixture : public testing::Test
{
protected:
    // Width and height differ, so swapped coordinates show up in a test. The pixel at column x,
    // row y of a read-back is at y * Width + x.
    static constexpr int Width = 64;
    static constexpr int Height = 48;

    void SetUp() override
    {
        this->window = platform::CreateMainWindow("gfx test");
        ASSERT_NE(nullptr, this->window);
        this->system = gfx::CreateSystem();
        ASSERT_NE(nullptr, this->system);
        this->params = this->MakeParams();
        // A failed ASSERT leaves SetUp at once; the test body is then skipped, but TearDown still
        // runs, with whatever had been made so far.
        ASSERT_EQ(gfx::Result::Ok, this->system->CreateDevice(0, gfx::DeviceType::Hal,
                                                              gfx::CreateHardwareVertexProcessing, this->params,
                                                              &this->device));
        ASSERT_EQ(gfx::Result::Ok, this->device->CreateProgram(&this->program));
        std::string log;
        ASSERT_TRUE(this->program->Build(FlatVertex, FlatFragment, log)) << log;
        // One element: three floats at offset 0 of stream 0. A vertex is therefore 12 bytes, which
        // is how MakePositions packs them.
        const gfx::VertexElement elements[] = {
            {0, 0, gfx::DeclType::Float3, 0, gfx::DeclUsage::Position, 0},
            gfx::DeclEnd,
        };
        ASSERT_EQ(gfx::Result::Ok, this->device->CreateVertexDeclaration(elements, &this->decl));
    }

    void TearDown() override
    {
        if (this->program)
        {
            this->program->Release();
        }
        if (this->decl)
        {
            this->decl->Release();
        }
        // The program and the declaration came from the device, so they are released before it
        // goes; the system and the window outlive it for the same reason.
        delete this->device;
        delete this->system;
        platform::DestroyMainWindow(this->window);
    }

    gfx::PresentParameters MakeParams() const
    {
        gfx::PresentParameters p;
        p.backBufferWidth = Width;
        p.backBufferHeight = Height;
        p.backBufferFormat = gfx::Format::X8R8G8B8;
        p.deviceWindow = this->window;
        p.windowed = true;
        p.enableAutoDepthStencil = true;
        p.autoDepthStencilFormat = gfx::Format::D24S8;
        p.presentationInterval = gfx::PresentInterval::Immediate;
        return p;
    }

    // the program with an identity transform and the colour (r, g, b, a in 0..1)
    void UseFlat(float r, float g, float b, float a = 1.0f)
    {
        // The identity reads the same by rows and by columns, so positions pass through unchanged
        // as clip-space coordinates.
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        const float color[4] = {r, g, b, a};
        // A failure here returns from UseFlat alone; the calling test is marked failed but carries
        // on.
        ASSERT_EQ(gfx::Result::Ok, this->device->SetProgram(this->program));
        this->program->SetMatrix(this->program->GetUniformLocation("Transform"), identity);
        this->program->SetFloat4(this->program->GetUniformLocation("Color"), color);
        this->device->SetVertexDeclaration(this->decl);
    }

    // the back buffer's pixels as ARGB, rows from the top
    std::vector<uint32_t> ReadBackBuffer()
    {
        gfx::Surface* bb = nullptr;
        EXPECT_EQ(gfx::Result::Ok, this->device->GetBackBuffer(0, 0, &bb));
        return this->ReadTarget(bb);
    }

    std::vector<uint32_t> ReadTarget(gfx::Surface* target)
    {
        gfx::Surface* copy = nullptr;
        std::vector<uint32_t> pixels;
        // The copy lies in system memory, where it can be locked for reading, and has the target's
        // own size and format, so rows carry over one to one.
        EXPECT_EQ(gfx::Result::Ok, this->device->CreateOffscreenPlainSurface(target->GetWidth(), target->GetHeight(),
                                                                             target->GetFormat(),
                                                                             gfx::Pool::SystemMem, &copy));
        // Gives no pixels when the copy could not be made; the EXPECT above has already failed the
        // test.
        if (!copy)
        {
            return pixels;
        }
        EXPECT_EQ(gfx::Result::Ok, this->device->GetRenderTargetData(target, copy));
        gfx::LockedRect locked;
        EXPECT_EQ(gfx::Result::Ok, copy->LockRect(locked, nullptr, gfx::LockReadOnly));
        pixels.resize(size_t(target->GetWidth() * target->GetHeight()));
        for (int y = 0; y < target->GetHeight(); y++)
        {
            // Rows are copied singly because the pitch may be larger than the pixels of a row. At
            // a width of 64, row 1 goes to index 64 and takes 256 bytes from locked.bits + pitch.
            // The factor 4 ties this method to 32-bit formats.
            std::memcpy(&pixels[size_t(y * target->GetWidth())], static_cast<uint8_t*>(locked.bits) + y * locked.pitch,
                        size_t(target->GetWidth()) * 4);
        }
        copy->UnlockRect();
        copy->Release();
        return pixels;
    }

    // a vertex buffer of positions (x, y, z) in clip space
    gfx::VertexBuffer* MakePositions(const std::vector<float>& xyz)
    {
        gfx::VertexBuffer* vb = nullptr;
        // The size is in bytes: one triangle is 9 floats, so 36. The fixture keeps no pointer to
        // the buffer, so releasing it is up to the caller.
        EXPECT_EQ(gfx::Result::Ok, this->device->CreateVertexBuffer(int(xyz.size() * 4), gfx::UsageWriteOnly,
                                                                    gfx::Pool::Managed, &vb));
        void* data = nullptr;
        EXPECT_EQ(gfx::Result::Ok, vb->Lock(0, 0, &data, 0));
        std::memcpy(data, xyz.data(), xyz.size() * 4);
        EXPECT_EQ(gfx::Result::Ok, vb->Unlock());
        return vb;
    }

    // The pointers start as null so that TearDown can tell what a SetUp that stopped early never
    // made.
    platform::Window* window = nullptr;
    gfx::System* system = nullptr;
    gfx::Device* device = nullptr;
    gfx::Program* program = nullptr;
    gfx::VertexDeclaration* decl = nullptr;
    gfx::PresentParameters params;
};

// opaque black; ORed into a read-back pixel, it sets the alpha the back buffer need not keep
constexpr uint32_t Opaque = 0xff000000;

// |a - b| per channel at most tolerance
inline bool Near(uint32_t a, uint32_t b, int tolerance = 2)
{
    // Covers alpha as well, at shift 24, so a pixel whose alpha was not kept needs Opaque ORed in
    // first.
    for (int shift = 0; shift < 32; shift += 8)
    {
        // Signed values let the difference go below zero. With a tolerance of 2, 0x80 and 0x82 are
        // near and 0x80 and 0x83 are not.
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
