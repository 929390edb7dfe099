#pragma once
// The GUI of the sample world on a 640 x 480 offscreen device (llvmpipe when headless): the
// built data folder's startup script makes the fonts and the skin when the GUI opens. The GUI
// benchmarks build their screens on it and draw whole frames with Render.
#include <cstdlib>

#include "file/zfileserver2.h"
#include "gfx2/zd3d9server.h"
#include "gui/zguiserver.h"
#include "input/zinputserver.h"
#include "kernel/zkernelserver.h"
#include "script/ztclserver.h"

namespace benchsupport
{
struct SampleGui
{
    static constexpr int Width = 640;
    static constexpr int Height = 480;

    SampleGui()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        zFileServer2* fs = zFileServer2::Instance();
        fs->SetAssign("shaders", BRINHOLT_DATA_DIR "/export/shaders/");
        fs->SetAssign("textures", BRINHOLT_DATA_DIR "/export/textures/");
        fs->SetAssign("scripts", BRINHOLT_DATA_DIR "/export/scripts/");
        this->ks.New("zresourceserver", "/sys/servers/resource");
        this->gfx = static_cast<zD3D9Server*>(this->ks.New("zd3d9server", "/sys/servers/gfx"));
        zDisplayMode2 mode;
        mode.SetType(zDisplayMode2::Windowed);
        mode.SetWidth(Width);
        mode.SetHeight(Height);
        this->gfx->SetDisplayMode(mode);
        this->gfx->OpenDisplay();
        zTclServer* tcl = static_cast<zTclServer*>(this->ks.New("ztclserver", "/sys/servers/script"));
        zString result;
        tcl->RunScript("scripts:startup.tcl", result);
        this->input = static_cast<zInputServer*>(this->ks.New("zinputserver", "/sys/servers/input"));
        this->gui = static_cast<zGuiServer*>(this->ks.New("zguiserver", "/sys/servers/gui"));
        this->gui->Open();
    }
    ~SampleGui()
    {
        this->gui->Close();
        this->gfx->CloseDisplay();
    }
    SampleGui(const SampleGui&) = delete;
    SampleGui& operator=(const SampleGui&) = delete;

    // the GUI drawn into a cleared back buffer, without waiting for the device
    void Render()
    {
        this->gfx->BeginFrame();
        this->gfx->BeginScene();
        this->gfx->Clear(zGfxServer2::ColorBuffer, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0);
        this->gui->Render();
        this->gfx->EndScene();
        this->gfx->EndFrame();
    }

    zKernelServer ks;
    zD3D9Server* gfx = nullptr;
    zInputServer* input = nullptr;
    zGuiServer* gui = nullptr;
};
}
