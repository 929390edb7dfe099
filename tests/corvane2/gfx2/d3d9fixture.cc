/*
 * Gives graphics server tests two classes the kernel can create by name and a fixture that builds
 * and tears down the servers around them. Device resources write what happens to them to one
 * shared log, while the shader records its calls and parameters and, if it has a program, uploads
 * its colour and the server's matrix at each pass start and commit. SetUp creates the kernel and
 * resource server, MakeServer adds the graphics server, and reading pixels needs that server with
 * a device. Resources made through the fixture gather in a list that TearDown releases first.
 */
#include "d3d9fixture.h"

#include "kernel/zmodule.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "mathlib/vector4.h"
#include "platform/gfx/device.h"
#include "platform/gfx/program.h"
#include "platform/gfx/system.h"
#include "platform/gfx/texture.h"

#include <cstring>

using d3d9test::DeviceResource;
using d3d9test::ProgramShader;

z_implement_class(ztestdeviceresource, DeviceResource, "zresource", nullptr)
z_implement_class(ztestprogramshader, ProgramShader, "zshader2", nullptr)

namespace d3d9test
{
namespace
{
// The uniform names here must match the strings Upload looks up.
const char* const FlatVertex = R"(#version 330 core
in vec3 position;
uniform mat4 ModelViewProjection;
void main() { gl_Position = ModelViewProjection * vec4(position, 1.0); }
)";
const char* const FlatFragment = R"(#version 330 core
uniform vec4 Color;
out vec4 fragColor;
void main() { fragColor = Color; }
)";
}

std::vector<std::string>& EventLog()
{
    // One log serves the whole process and outlives each test, so SetUp clears it; entries written
    // during TearDown stay until then.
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

//------------------------------------------------------------------------------
bool ProgramShader::LoadResource()
{
    platform::gfx::Device* device = zD3D9Server::Instance()->GetD3D9Device();
    // Without a device the shader still becomes Valid but has no program, so it only records. A
    // failed build marks the test as failed with the build log, yet the load still returns true.
    if (device && device->CreateProgram(&this->program) == platform::gfx::Result::Ok)
    {
        std::string log;
        EXPECT_TRUE(this->program->Build(FlatVertex, FlatFragment, log)) << log;
    }
    this->SetState(Valid);
    return true;
}

void ProgramShader::UnloadResource()
{
    if (this->program)
    {
        this->program->Release();
        // Clearing the pointer keeps a repeated unload from releasing the program twice.
        this->program = nullptr;
    }
    this->SetState(Unloaded);
}

// Unlike DeviceResource, a lost shader keeps its state and its program; only the log shows the
// event.
void ProgramShader::OnLost()
{
    EventLog().push_back(std::string("lost shader ") + this->GetName());
}

void ProgramShader::OnRestored()
{
    EventLog().push_back(std::string("restored shader ") + this->GetName());
}

bool ProgramShader::IsParameterUsed(zShaderState::Param)
{
    // Claiming every parameter means a caller that asks first holds none back, so params shows all
    // it would set.
    return true;
}

void ProgramShader::SetInt(zShaderState::Param p, int)
{
    this->params.push_back(p);
}

void ProgramShader::SetFloat(zShaderState::Param p, float)
{
    this->params.push_back(p);
}

void ProgramShader::SetVector4(zShaderState::Param p, const vector4& val)
{
    this->params.push_back(p);
    // MatDiffuse is the one value kept, the other setters record just the parameter. The colour
    // reaches the program at the next BeginPass or CommitChanges.
    if (p == zShaderState::MatDiffuse)
    {
        this->color = val;
    }
}

void ProgramShader::SetVector3(zShaderState::Param p, const vector3&)
{
    this->params.push_back(p);
}

void ProgramShader::SetMatrix(zShaderState::Param p, const matrix44&)
{
    this->params.push_back(p);
}

int ProgramShader::Begin(bool)
{
    this->calls.push_back("begin");
    return this->numPasses;
}

void ProgramShader::BeginPass(int pass)
{
    this->calls.push_back("pass " + std::to_string(pass));
    this->Upload();
}

void ProgramShader::CommitChanges()
{
    this->calls.push_back("commit");
    // Uploads again so that a colour or transform changed since BeginPass applies to the next draw
    // in the same pass.
    this->Upload();
}

void ProgramShader::EndPass()
{
    this->calls.push_back("endpass");
}

void ProgramShader::End()
{
    this->calls.push_back("end");
}

void ProgramShader::Upload()
{
    if (!this->program)
    {
        return;
    }
    zD3D9Server* server = zD3D9Server::Instance();
    server->GetD3D9Device()->SetProgram(this->program);
    // The matrix is read from the server at upload time, because SetMatrix drops the values it is
    // given.
    const matrix44& mvp = server->GetTransform(zGfxServer2::ModelViewProjection);
    this->program->SetMatrix(this->program->GetUniformLocation("ModelViewProjection"), &mvp.m[0][0]);
    const float c[4] = {this->color.x, this->color.y, this->color.z, this->color.w};
    this->program->SetFloat4(this->program->GetUniformLocation("Color"), c);
}

void AddTestClasses(zKernelServer* ks)
{
    ks->AddModule("ztestdeviceresource", ztestdeviceresource_init, ztestdeviceresource_new);
    ks->AddModule("ztestprogramshader", ztestprogramshader_init, ztestprogramshader_new);
}

//------------------------------------------------------------------------------
void D3D9ServerTest::SetUp()
{
    EventLog().clear();
    this->ks = new zKernelServer;
    // Classes are registered before any test asks for them by name.
    AddTestClasses(this->ks);
    this->rs = static_cast<zResourceServer*>(this->ks->New("zresourceserver", "/sys/servers/resource"));
}

void D3D9ServerTest::TearDown()
{
    // Resources go before the server and kernel, since unloading a shader releases a program that
    // the server's device created.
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
    // Overrides are global, so they are reset here to keep one test's setting from reaching the
    // next.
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
    // A failed assertion leaves only this function, so the calling test runs on unless it checks
    // for the failure.
    ASSERT_NE(nullptr, this->gfx);
    this->gfx->SetDisplayMode(this->SmallMode());
    this->shared = this->NewShader("shared");
    this->shape = this->NewShader("shape");
}

ProgramShader* D3D9ServerTest::NewShader(const char* name, int numPasses)
{
    auto* shader = static_cast<ProgramShader*>(this->rs->NewResource("ztestprogramshader", name, zResource::Shader));
    shader->numPasses = numPasses;
    // Loading with no device would mark the shader Valid without a program, so the load is left
    // for later.
    if (this->gfx && this->gfx->GetD3D9Device())
    {
        shader->Load();
    }
    this->resources.push_back(shader);
    return shader;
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
    // The copy takes its size and format from the back buffer, so the transfer needs no scaling or
    // conversion, and system memory lets the CPU read it.
    EXPECT_EQ(gfx::Result::Ok, device->CreateOffscreenPlainSurface(bb->GetWidth(), bb->GetHeight(), bb->GetFormat(),
                                                                   gfx::Pool::SystemMem, &copy));
    EXPECT_EQ(gfx::Result::Ok, device->GetRenderTargetData(bb, copy));
    gfx::LockedRect locked;
    copy->LockRect(locked, nullptr, gfx::LockReadOnly);
    pixels.resize(size_t(bb->GetWidth() * bb->GetHeight()));
    for (int y = 0; y < bb->GetHeight(); y++)
    {
        // Rows are copied one by one because the pitch may exceed the row's own bytes. At width 64
        // a row is 256 bytes, and row 2 lands at element 128. Pixels must be 32 bits wide.
        std::memcpy(&pixels[size_t(y * bb->GetWidth())], static_cast<uint8_t*>(locked.bits) + y * locked.pitch,
                    size_t(bb->GetWidth()) * 4);
    }
    copy->UnlockRect();
    copy->Release();
    return pixels;
}
}
