#pragma once
// A kernel with the resource server and the Direct3D 9 graphics server on a small headless
// display, the assigns "shaders:" and "textures:" on temporary folders holding the built sample
// effects, and a log handler that keeps what the engine prints.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "file/zfileserver2.h"
#include "gfx2/zd3d9server.h"
#include "gfx2/zd3d9shader.h"
#include "gfx2/zd3d9texture.h"
#include "kernel/zkernelserver.h"
#include "kernel/zloghandler.h"
#include "resource/zresourceserver.h"
#include "support/testenv.h"

namespace d3d9rsrc
{
// keeps every printed line
class RecordingLog : public zLogHandler
{
public:
    void Print(const char* msg, va_list args) override { this->Add(msg, args); }
    void Message(const char* msg, va_list args) override { this->Add(msg, args); }
    // fatal texts still reach standard output, where death tests read them
    void Error(const char* msg, va_list args) override
    {
        vprintf(msg, args);
        fflush(stdout);
    }
    std::string text;

private:
    void Add(const char* msg, va_list args)
    {
        char buffer[4096];
        vsnprintf(buffer, sizeof(buffer), msg, args);
        this->text += buffer;
    }
};

// a sample effect file as the build wrote it into the data folder; a missing one fails the test
inline std::string SampleShader(const std::string& name)
{
    const std::string text = testenv::ReadFile(std::string(BRINHOLT_DATA_DIR) + "/export/shaders/" + name);
    if (text.empty())
    {
        ADD_FAILURE() << "the data folder has no effect file " << name;
    }
    return text;
}

// Two passes over one mesh, placed by the shared ModelViewProjection: the first writes
// MatDiffuse, the second adds Color0 scaled by Intensity0 with additive blending; no culling.
// A second technique "Other", and a parameter of a name the engine does not know.
inline const char* const TwoPassEffect = R"(<effect>
  <parameter name="ModelViewProjection" type="matrix" shared="true"/>
  <parameter name="MatDiffuse" type="float4" value="0 0 0 1"/>
  <parameter name="Color0" type="float4" value="0 0 0 0"/>
  <parameter name="Intensity0" type="float" value="1"/>
  <parameter name="CullMode" type="int" value="1"/>
  <parameter name="UnboundName" type="float" value="1"/>
  <technique name="Default">
    <pass name="base">
      <state name="CullMode" param="CullMode"/>
      <state name="ZEnable" value="false"/>
      <state name="AlphaBlendEnable" value="false"/>
      <vertex><![CDATA[
in vec3 position;
void main() { gl_Position = ModelViewProjection * vec4(position, 1.0); }
]]></vertex>
      <fragment><![CDATA[
out vec4 fragColor;
void main() { fragColor = MatDiffuse * UnboundName; }
]]></fragment>
    </pass>
    <pass name="glow">
      <state name="CullMode" param="CullMode"/>
      <state name="ZEnable" value="false"/>
      <state name="AlphaBlendEnable" value="true"/>
      <state name="SrcBlend" value="one"/>
      <state name="DestBlend" value="one"/>
      <vertex><![CDATA[
in vec3 position;
void main() { gl_Position = ModelViewProjection * vec4(position, 1.0); }
]]></vertex>
      <fragment><![CDATA[
out vec4 fragColor;
void main() { fragColor = Color0 * Intensity0; }
]]></fragment>
    </pass>
  </technique>
  <technique name="Other">
    <pass>
      <vertex><![CDATA[in vec3 position; void main() { gl_Position = vec4(position, 1.0); }]]></vertex>
      <fragment><![CDATA[out vec4 c; void main() { c = vec4(1.0); }]]></fragment>
    </pass>
  </technique>
</effect>)";

// the colour channels of two ARGB pixels differ by at most 2 (alpha is not compared)
inline bool Near(uint32_t expected, uint32_t actual)
{
    for (int shift = 0; shift < 24; shift += 8)
    {
        const int d = int((expected >> shift) & 0xff) - int((actual >> shift) & 0xff);
        if (d > 2 || d < -2)
        {
            return false;
        }
    }
    return true;
}

// the pixels of a loaded plain-surface texture of 32-bit pixels, rows from the top
inline std::vector<uint32_t> ReadPlainSurface(zTexture2* plain)
{
    const int w = plain->GetWidth();
    const int h = plain->GetHeight();
    std::vector<uint32_t> pixels(size_t(w * h));
    zTexture2::zLockInfo info;
    EXPECT_TRUE(plain->LockPlainSurface(zTexture2::ReadOnly, info));
    for (int y = 0; y < h; y++)
    {
        std::memcpy(&pixels[size_t(y * w)], static_cast<uint8_t*>(info.surfPointer) + y * info.surfPitch,
                    size_t(w) * 4);
    }
    plain->UnlockPlainSurface();
    return pixels;
}

// the pixels of a render target (null: the back buffer) of width x height, copied into a
// plain surface of the given 32-bit format and read back, rows from the top
inline std::vector<uint32_t> ReadRenderTarget(zTexture2* target, int width, int height,
                                              zTexture2::Format format = zTexture2::X8R8G8B8)
{
    zGfxServer2* gfx = zGfxServer2::Instance();
    zTexture2* copy = gfx->NewTexture("readback");
    copy->SetType(zTexture2::TEXTURE_PLAINSURFACE);
    copy->SetFormat(format);
    copy->SetWidth(width);
    copy->SetHeight(height);
    copy->SetUsage(zTexture2::CreateEmpty);
    if (!copy->IsLoaded())
    {
        EXPECT_TRUE(copy->Load());
    }
    gfx->CopyFromRenderTarget(target, copy);
    std::vector<uint32_t> pixels = ReadPlainSurface(copy);
    copy->Release();
    return pixels;
}

class D3D9ResourceFixture : public testing::Test
{
protected:
    static constexpr int Width = 64;
    static constexpr int Height = 48;

    void SetUp() override
    {
        this->ks = new zKernelServer;
        this->ks->SetLogHandler(&this->log);
        this->shaderDir = testenv::MakeTempDir("shaders");
        this->textureDir = testenv::MakeTempDir("textures");
        for (const char* name : {"shared_vs_3_0_ps_3_0", "shape_vs_3_0_ps_3_0", "obsolete_vs_3_0_ps_3_0",
                                 "obsolete_vs_2_0_ps_2_0", "debug_vs_3_0_ps_3_0", "shared_vs_2_0_ps_2_0",
                                 "shape_vs_2_0_ps_2_0"})
        {
            this->WriteShader(name, SampleShader(name));
        }
        zFileServer2::Instance()->SetAssign("shaders", (this->shaderDir + "/").c_str());
        zFileServer2::Instance()->SetAssign("textures", (this->textureDir + "/").c_str());
        this->rs = static_cast<zResourceServer*>(this->ks->New("zresourceserver", "/sys/servers/resource"));
        this->gfx = static_cast<zD3D9Server*>(this->ks->New("zd3d9server", "/sys/servers/gfx"));
        zDisplayMode2 mode;
        mode.SetType(zDisplayMode2::Windowed);
        mode.SetWidth(Width);
        mode.SetHeight(Height);
        this->gfx->SetDisplayMode(mode);
        ASSERT_TRUE(this->gfx->OpenDisplay());
    }

    void TearDown() override
    {
        if (this->gfx && this->gfx->IsDisplayOpen())
        {
            this->gfx->CloseDisplay();
        }
        this->ks->SetLogHandler(nullptr);
        delete this->ks;
    }

    void WriteShader(const std::string& name, const std::string& text)
    {
        ASSERT_TRUE(testenv::WriteFile(this->shaderDir + "/" + name, text));
    }

    // a shader resource of that name, loaded from "shaders:<name>.fx"
    zD3D9Shader* LoadShader(const std::string& name)
    {
        auto* shader = static_cast<zD3D9Shader*>(this->rs->NewResource("zd3d9shader", name.c_str(), zResource::Shader));
        shader->SetFilename(("shaders:" + name + ".fx").c_str());
        EXPECT_TRUE(shader->Load());
        return shader;
    }

    zKernelServer* ks = nullptr;
    zResourceServer* rs = nullptr;
    zD3D9Server* gfx = nullptr;
    RecordingLog log;
    std::string shaderDir;
    std::string textureDir;
};
}
