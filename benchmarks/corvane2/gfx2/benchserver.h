#pragma once
// The graphics server of the gfx2 benchmarks: a kernel with the resource server and the
// Direct3D 9 server on an off-screen window, the sample's shared and shape effects (which the
// server loads itself) and one effect of the benchmark's own as "shaders:<name>.fx".
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "file/zfileserver2.h"
#include "gfx2/zd3d9server.h"
#include "gfx2/zshader2.h"
#include "kernel/zkernelserver.h"
#include "resource/zresourceserver.h"

namespace benchgfx
{
struct Server
{
    zKernelServer* ks = nullptr;   // lives as long as the benchmark process
    zD3D9Server* gfx = nullptr;    // owned by the kernel's object tree
    zShader2* shader = nullptr;    // the benchmark's effect, loaded
    std::string folder;            // the temporary "shaders:" folder
};

// the display opened windowed at width x height without vertical sync
inline Server OpenServer(int width, int height, const char* effectName, const char* effectText)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Server s;
    s.ks = new zKernelServer;
    char dir[] = "/tmp/gfxbenchXXXXXX";
    s.folder = mkdtemp(dir);
    for (const char* name : {"shared", "shape"})
    {
        std::ifstream in(std::string(BRINHOLT_SAMPLE_DIR) + "/shaders/" + name + "_vs_3_0_ps_3_0");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(s.folder + "/" + name + "_vs_3_0_ps_3_0") << text;
    }
    std::ofstream(s.folder + "/" + effectName + "_vs_3_0_ps_3_0") << effectText;
    zFileServer2::Instance()->SetAssign("shaders", (s.folder + "/").c_str());
    s.ks->New("zresourceserver", "/sys/servers/resource");
    s.gfx = static_cast<zD3D9Server*>(s.ks->New("zd3d9server", "/sys/servers/gfx"));
    zDisplayMode2 mode;
    mode.SetType(zDisplayMode2::Windowed);
    mode.SetWidth(width);
    mode.SetHeight(height);
    mode.SetVerticalSync(false);
    s.gfx->SetDisplayMode(mode);
    s.gfx->OpenDisplay();
    s.shader = s.gfx->NewShader(effectName);
    s.shader->SetFilename((std::string("shaders:") + effectName + ".fx").c_str());
    s.shader->Load();
    return s;
}
}
