#include "renderpathfixture.h"

#include <cstring>

#include "file/zfileserver2.h"
#include "gfx2/zmesh2.h"
#include "gfx2/zshader2.h"
#include "gfx2/ztexture2.h"
#include "kernel/zmodule.h"
#include "support/testenv.h"

namespace rptest
{
namespace
{
std::vector<std::string> loadedShaders;

// a file name containing "missing" does not load
bool Loads(zResource* res)
{
    return nullptr == strstr(res->GetFilename().Get(), "missing");
}

class FakeShader : public zShader2
{
public:
    ~FakeShader() override
    {
        if (!this->IsUnloaded())
        {
            this->Unload();
        }
    }
    bool LoadResource() override
    {
        if (!Loads(this))
        {
            return false;
        }
        loadedShaders.push_back(this->GetFilename().Get());
        this->SetState(Valid);
        return true;
    }
    void UnloadResource() override { this->SetState(Unloaded); }
    int Begin(bool) override { return 1; }
};

class FakeTexture : public zTexture2
{
public:
    ~FakeTexture() override
    {
        if (!this->IsUnloaded())
        {
            this->Unload();
        }
    }
    bool LoadResource() override
    {
        if (!this->IsRenderTarget() && !Loads(this))
        {
            return false;
        }
        this->SetState(Valid);
        return true;
    }
    void UnloadResource() override { this->SetState(Unloaded); }
};

class FakeMesh : public zMesh2
{
public:
    ~FakeMesh() override
    {
        if (!this->IsUnloaded())
        {
            this->Unload();
        }
    }
    bool LoadResource() override
    {
        this->SetState(Valid);
        return true;
    }
    void UnloadResource() override { this->SetState(Unloaded); }
};
}
}

z_implement_class(zrptestshader, rptest::FakeShader, "zshader2", nullptr)
z_implement_class(zrptesttexture, rptest::FakeTexture, "ztexture2", nullptr)
z_implement_class(zrptestmesh, rptest::FakeMesh, "zmesh2", nullptr)
z_implement_class(zrptestgfx, rptest::FakeGfxServer, "zgfxserver2", nullptr)

namespace rptest
{
FakeGfxServer::FakeGfxServer()
{
    this->meshClass = "zrptestmesh";
    this->textureClass = "zrptesttexture";
    this->mode.SetWidth(1024);
    this->mode.SetHeight(768);
}

zShader2* FakeGfxServer::NewShader(const char* rsrcName)
{
    return static_cast<zShader2*>(this->NewDeviceResource("zrptestshader", rsrcName, zResource::Shader));
}

std::vector<std::string> LoadedShaderFiles()
{
    return loadedShaders;
}

void RenderPathTest::SetUp()
{
    KernelTest::SetUp();
    loadedShaders.clear();
    this->ks->AddModule("zrptestshader", zrptestshader_init, zrptestshader_new);
    this->ks->AddModule("zrptesttexture", zrptesttexture_init, zrptesttexture_new);
    this->ks->AddModule("zrptestmesh", zrptestmesh_init, zrptestmesh_new);
    this->ks->AddModule("zrptestgfx", zrptestgfx_init, zrptestgfx_new);
    this->ks->New("zvariableserver", "/sys/servers/variable");
    this->ks->New("zresourceserver", "/sys/servers/resource");
    this->gfx = static_cast<FakeGfxServer*>(this->ks->New("zrptestgfx", "/sys/servers/gfx"));
    // the device loads the shared shader when the display opens
    zShader2* shared = this->gfx->NewShader("shared");
    shared->SetFilename("shaders:shared.fx");
    shared->Load();
    this->dir = testenv::MakeTempDir("renderpath");
    zFileServer2::Instance()->SetAssign("shaders", (this->dir + "/").c_str());
}

void RenderPathTest::TearDown()
{
    KernelTest::TearDown();
}

std::string RenderPathTest::WriteRenderPath(const std::string& xml)
{
    const std::string path = this->dir + "/renderpath.xml";
    testenv::WriteFile(path, xml);
    return path;
}

std::string RenderPathTest::Document(const std::string& body)
{
    return "<?xml version=\"1.0\"?>\n"
           "<RenderPath name=\"test\" shaderPath=\"home:shaders\">\n"
           "  <Shaders>\n"
           "    <Shader name=\"passes\" file=\"shaders:passes.fx\"/>\n"
           "    <Shader name=\"static\" file=\"shaders:static.fx\"/>\n"
           "  </Shaders>\n" +
           body + "</RenderPath>\n";
}

void RenderPathTest::OpenRenderPath(zRenderPath2& rp, const std::string& body)
{
    rp.SetFilename(this->WriteRenderPath(Document(body)).c_str());
    ASSERT_TRUE(rp.OpenXml());
    ASSERT_TRUE(rp.Open());
    rp.CloseXml();
}
}
