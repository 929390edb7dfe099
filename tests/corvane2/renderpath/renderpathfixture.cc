/*
 * Replaces the graphics device with classes that keep their data in memory and record calls, so
 * that render paths can be parsed, opened and drawn without hardware. SetUp registers the classes
 * with the kernel and creates the graphics server, which in turn makes the fake shaders, textures
 * and meshes by class name. OpenRenderPath writes XML to a temporary folder and opens it; tests
 * then inspect the server's lists, LogOf and LoadedShaderFiles. The shader records live at file
 * scope, so each SetUp has to clear them.
 */
#include "renderpathfixture.h"

#include <cstdint>
#include <cstring>
#include <map>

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
// Keyed by the shader's address. References returned by LogOf stay valid while other shaders are
// added, since std::map does not move its elements.
std::map<zShader2*, ShaderLog> shaderLogs;

// a file name containing "missing" does not load
bool Loads(zResource* res)
{
    // Matches anywhere in the name, so a folder called "missing" makes the load fail as well.
    return nullptr == strstr(res->GetFilename().Get(), "missing");
}

class FakeShader : public zShader2
{
public:
    ~FakeShader() override
    {
        // Unloading has to happen in this destructor: once the base destructor runs, virtual calls
        // no longer reach this class's UnloadResource. The texture and mesh classes below do the
        // same.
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
        // Recorded after the check, so the list holds successful loads only, in load order.
        loadedShaders.push_back(this->GetFilename().Get());
        this->SetState(Valid);
        return true;
    }
    void UnloadResource() override { this->SetState(Unloaded); }
    int Begin(bool saveState) override
    {
        LogOf(this).begins++;
        LogOf(this).lastSaveState = saveState;
        return 1;
    }
    void BeginPass(int) override { LogOf(this).passesBegun++; }
    void EndPass() override { LogOf(this).passesEnded++; }
    void End() override { LogOf(this).ends++; }
    bool SetTechnique(const char* t) override
    {
        // Accepts any name, so a misspelt technique shows up only in the log.
        LogOf(this).technique = t;
        return true;
    }
    void SetParams(const zShaderParams& params) override { LogOf(this).lastParams = params; }
    void SetVector4(zShaderState::Param p, const vector4& val) override
    {
        // Other vector parameters are dropped without a record.
        if (zShaderState::ShadowIndex == p)
        {
            LogOf(this).shadowIndices.push_back(val);
        }
    }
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
        // A render target has no file behind it, so the "missing" rule is applied to other
        // textures only.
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
    float* LockVertices() override
    {
        // The buffer has 5 floats per vertex whatever components the mesh declares, so 4 vertices
        // give 20 floats and writers must keep to that width. It outlives the unlock, which lets
        // DrawIndexedNS copy it later.
        this->vertices.resize(size_t(this->GetNumVertices()) * 5);
        return this->vertices.data();
    }
    void UnlockVertices() override {}
    uint16_t* LockIndices() override
    {
        this->indices.resize(size_t(this->GetNumIndices()));
        return this->indices.data();
    }
    void UnlockIndices() override {}
    std::vector<float> vertices;
    std::vector<uint16_t> indices;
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
    // the base frees the groups the tests set up
    void UnloadResource() override { zMesh2::UnloadResource(); }
};
}
}

// These macros stand outside the namespace and provide the _init and _new functions that SetUp
// passes to AddModule. The third argument names the parent class.
z_implement_class(zrptestshader, rptest::FakeShader, "zshader2", nullptr)
z_implement_class(zrptesttexture, rptest::FakeTexture, "ztexture2", nullptr)
z_implement_class(zrptestmesh, rptest::FakeMesh, "zmesh2", nullptr)
z_implement_class(zrptestgfx, rptest::FakeGfxServer, "zgfxserver2", nullptr)

namespace rptest
{
FakeGfxServer::FakeGfxServer()
{
    // These must match the names registered in SetUp, because meshes and textures are created by
    // class name. DrawIndexedNS relies on it when it casts the current mesh to FakeMesh.
    this->meshClass = "zrptestmesh";
    this->textureClass = "zrptesttexture";
    this->mode.SetWidth(1024);
    this->mode.SetHeight(768);
}

zShader2* FakeGfxServer::NewShader(const char* rsrcName)
{
    return static_cast<zShader2*>(this->NewDeviceResource("zrptestshader", rsrcName, zResource::Shader));
}

void FakeGfxServer::Clear(int flags, float red, float green, float blue, float alpha, float z, int stencil)
{
    this->clears.push_back({flags, red, green, blue, alpha, z, stencil});
}

void FakeGfxServer::DrawIndexedNS(PrimitiveType)
{
    FakeMesh* mesh = static_cast<FakeMesh*>(this->GetVertexMesh());
    // Copies the contents at the time of the draw, as the same mesh may be refilled for the next
    // one. A draw without a mesh adds empty entries, which keeps the vertex, index and light lists
    // aligned by draw number.
    this->drawnVertices.push_back(mesh ? mesh->vertices : std::vector<float>());
    std::vector<int> indices;
    if (mesh)
    {
        indices.assign(mesh->indices.begin(), mesh->indices.end());
    }
    this->drawnIndices.push_back(indices);
    // Holds the depth of the latest draw only, unlike the lists around it.
    this->drawStackDepth = this->GetTransformStackDepth(Model);
    this->lightsAtDraw.push_back(this->numLights);
}

ShaderLog& LogOf(zShader2* shader)
{
    // Asking about a shader that got no calls creates a log with zero counts, so tests can check
    // for the absence of calls.
    return shaderLogs[shader];
}

std::vector<std::string> LoadedShaderFiles()
{
    return loadedShaders;
}

void RenderPathTest::SetUp()
{
    KernelTest::SetUp();
    loadedShaders.clear();
    // A shader in a new test may get the address of one from an earlier test and would otherwise
    // inherit its counts.
    shaderLogs.clear();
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
    // This load comes after the clearing above, so LoadedShaderFiles already contains the shared
    // shader when a test body starts.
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
    // The shader list comes before the body, so its sections can refer to "passes" and "static".
    // The body is inserted as it is, without XML escaping.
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
    // Open works from the parsed document, so CloseXml has to wait until after it. A failed ASSERT
    // returns from this helper only; the calling test goes on.
    ASSERT_TRUE(rp.OpenXml());
    ASSERT_TRUE(rp.Open());
    rp.CloseXml();
}
}
