#pragma once
// What the UI benchmarks share: the framework's servers on an off-screen window of 1024 x 768
// over the built data folder (meshes and textures from there), "gfxlib:" pointing at a fresh
// bench folder the benchmark writes its window resources into, and one frame of the UI and the
// scene server through the render path.
#include <cstdlib>
#include <string>

#include "file/zfileserver2.h"
#include "foundation/ptr.h"
#include "foundation/server.h"
#include "graphics/server.h"
#include "input2/inputserver.h"
#include "kernel/zkernelserver.h"
#include "mathlib/matrix44.h"
#include "scene/zsceneserver.h"
#include "support/benchfolder.h"
#include "ui/server.h"

namespace benchsupport
{
class UiScreen
{
public:
    explicit UiScreen(const char* label) : foundation("Quayside", "Brinholt", "bin:bench")
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        this->foundation.GetKernelServer()->SetLogHandler(&this->log);
        zFileServer2::Instance()->SetAssign("home", BRINHOLT_DATA_DIR "/");
        this->foundation.SetScriptDirectory("home:export/scripts/");
        this->foundation.Open();
        this->server = Graphics::Server::Create();
        zDisplayMode2 mode;
        mode.SetType(zDisplayMode2::Windowed);
        mode.SetWidth(1024);
        mode.SetHeight(768);
        mode.SetVerticalSync(false);
        this->server->SetDisplayMode(mode);
        this->server->Open();
        this->input = Input2::InputServer::Create();
        this->input->Open();
        this->ui = UI::Server::Create();
        this->ui->Open();
        this->folder = MakeBenchFolder(label);
        zFileServer2::Instance()->SetAssign("gfxlib", (this->folder + "/").c_str());
        zFileServer2::Instance()->SetAssign("meshes", BRINHOLT_DATA_DIR "/export/meshes/");
        zFileServer2::Instance()->SetAssign("textures", BRINHOLT_DATA_DIR "/export/textures/");
    }

    ~UiScreen()
    {
        this->ui->Close();
        this->ui = nullptr;
        this->input->Close();
        this->input = nullptr;
        this->server->Close();
        this->server = nullptr;
        this->foundation.Close();
    }

    // the UI's frame and the scene's
    void Frame()
    {
        this->ui->Trigger();
        zSceneServer* scene = zSceneServer::Instance();
        if (scene->BeginScene(matrix44()))
        {
            this->ui->Render();
            scene->EndScene();
            scene->RenderScene();
            scene->PresentScene();
        }
    }

    QuietLog log;
    Foundation::Server foundation;
    Ptr<Graphics::Server> server;
    Ptr<Input2::InputServer> input;
    Ptr<UI::Server> ui;
    std::string folder;  // what "gfxlib:" names
};
}
