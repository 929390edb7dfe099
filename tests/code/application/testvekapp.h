#pragma once
// The game's application as the tests open it in their process: a small window, the engine log
// kept, the built sample as its data; each test with a temporary home of its own for the
// player's profile and saves, and the application closed as the program's run ends.
#include <stdlib.h>

#include <string>

#include "application/vekapp.h"
#include "file/zfileserver2.h"
#include "foundation/server.h"
#include "kernel/zkernelserver.h"
#include "support/capturinglog.h"
#include "support/testenv.h"

namespace vekapptest
{
class TestVekApp : public Application::VekApp
{
public:
    void SetupDisplayMode() override
    {
        VekApp::SetupDisplayMode();
        this->GetDisplayMode().SetWidth(320);
        this->GetDisplayMode().SetHeight(240);
    }
    void SetupFromProfile() override
    {
        Foundation::Server::Instance()->GetKernelServer()->SetLogHandler(&this->log);
        zFileServer2::Instance()->SetAssign("home", BRINHOLT_DATA_DIR "/");
        VekApp::SetupFromProfile();
    }
    testenv::CapturingLog log;
};

// a new application (of the class, a TestVekApp) whose profile and saves go to a new temporary
// home named after the tag
template<class APP = TestVekApp> APP* MakeAppInTemporaryHome(const char* tag)
{
    const std::string home = testenv::MakeTempDir(tag);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
    return new APP;
}

// as the program's run ends: the current state is left first, then the application closes; then
// it is deleted
template<class APP> void CloseAndDelete(APP* app)
{
    if (app->IsOpen())
    {
        if (app->GetCurrentState().IsValid() && (app->GetCurrentState() != "Exit"))
        {
            app->SetState("Exit");
        }
        app->Close();
    }
    delete app;
}
}
