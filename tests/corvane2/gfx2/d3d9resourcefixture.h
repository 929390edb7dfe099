#pragma once
// A kernel with the resource server and the Direct3D 9 graphics server on a small headless
// display, the assigns "shaders:" and "textures:" on temporary folders holding the sample
// effects, and a log handler that keeps what the engine prints.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>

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

// the sample effect files of the repository
inline std::string SampleShader(const std::string& name)
{
    return testenv::ReadFile(std::string(BRINHOLT_SAMPLE_DIR) + "/shaders/" + name);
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
