// Render path files: read and opened as the graphics server does it (OpenXml, the "shaders"
// assign, Open, CloseXml), over a graphics server whose shaders and textures live in memory:
// every shader, texture, mesh and render target the file names loads, so the reading goes on to
// the end of the file.
#include "fuzzinput.h"

#include "file/zfileserver2.h"
#include "gfx2/zdisplaymode2.h"
#include "gfx2/zgfxserver2.h"
#include "gfx2/zmesh2.h"
#include "gfx2/zshader2.h"
#include "gfx2/ztexture2.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"
#include "renderpath/zrenderpath2.h"

namespace
{
// a shader, texture or mesh that loads from nowhere
template<class BASE> class InMemory : public BASE
{
public:
    ~InMemory() override
    {
        if (!this->IsUnloaded())
        {
            this->Unload();
        }
    }
    bool LoadResource() override
    {
        this->SetState(zResource::Valid);
        return true;
    }
    void UnloadResource() override { this->SetState(zResource::Unloaded); }
};
using FuzzShader = InMemory<zShader2>;
using FuzzTexture = InMemory<zTexture2>;
using FuzzMesh = InMemory<zMesh2>;

class FuzzGfxServer : public zGfxServer2
{
public:
    FuzzGfxServer()
    {
        this->textureClass = "zfuzztexture";
        this->meshClass = "zfuzzmesh";
        this->mode.SetWidth(640);
        this->mode.SetHeight(480);
    }
    zShader2* NewShader(const char* rsrcName) override
    {
        return static_cast<zShader2*>(this->NewDeviceResource("zfuzzshader", rsrcName, zResource::Shader));
    }
    void SetDisplayMode(const zDisplayMode2& m) override { this->mode = m; }
    const zDisplayMode2& GetDisplayMode() const override { return this->mode; }

private:
    zDisplayMode2 mode;
};
}

z_implement_class(zfuzzshader, FuzzShader, "zshader2", nullptr)
z_implement_class(zfuzztexture, FuzzTexture, "ztexture2", nullptr)
z_implement_class(zfuzzmesh, FuzzMesh, "zmesh2", nullptr)
z_implement_class(zfuzzgfx, FuzzGfxServer, "zgfxserver2", nullptr)

namespace
{
// the servers a render path opens against, made once for the kept kernel
void StartServers(zKernelServer* ks)
{
    if (ks->Lookup("/sys/servers/gfx"))
    {
        return;
    }
    ks->AddModule("zfuzzshader", zfuzzshader_init, zfuzzshader_new);
    ks->AddModule("zfuzztexture", zfuzztexture_init, zfuzztexture_new);
    ks->AddModule("zfuzzmesh", zfuzzmesh_init, zfuzzmesh_new);
    ks->AddModule("zfuzzgfx", zfuzzgfx_init, zfuzzgfx_new);
    ks->New("zvariableserver", "/sys/servers/variable");
    ks->New("zresourceserver", "/sys/servers/resource");
    auto* gfx = static_cast<zGfxServer2*>(ks->New("zfuzzgfx", "/sys/servers/gfx"));
    zFileServer2::Instance()->SetAssign("shaders", fuzz::Folder().c_str());
    // the device loads the shared shader when its display opens
    zShader2* shared = gfx->NewShader("shared");
    shared->SetFilename("shaders:shared.fx");
    shared->Load();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // read where libFuzzer keeps it, with the kernel and its servers kept across the reader's
    // stops (the render path on the stack gives back what it holds as a stop unwinds)
    const std::string path = fuzz::ServeInput(data, size, "renderpath.xml");
    fuzz::Engine engine(fuzz::Engine::Kept, "zfuzzfileserver");
    StartServers(engine.Kernel());
    return fuzz::Run([&] {
        zRenderPath2 rp;
        rp.SetFilename(path.c_str());
        if (rp.OpenXml())
        {
            rp.Open();
            rp.CloseXml();
            rp.Close();
        }
    });
}
