#pragma once
// What the UI benchmarks share: the framework's servers on an off-screen window of 1024 x 768
// over the built data folder (meshes and textures from there), "gfxlib:" pointing at a fresh
// bench folder the benchmark writes its window resources into, and one frame of the UI and the
// scene server through the render path.
#include <string>

#include "file/zfileserver2.h"
#include "foundation/ptr.h"
#include "input2/inputserver.h"
#include "mathlib/matrix44.h"
#include "scene/zsceneserver.h"
#include "support/benchfolder.h"
#include "support/graphicsscreen.h"
#include "ui/server.h"

namespace benchsupport
{
class UiScreen
{
public:
    explicit UiScreen(const char* label)
    {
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

    GraphicsScreen screen;   // opened first, closed last
    Ptr<Input2::InputServer> input;
    Ptr<UI::Server> ui;
    std::string folder;  // what "gfxlib:" names
};
}
