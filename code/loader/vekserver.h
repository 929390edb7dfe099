#pragma once
//------------------------------------------------------------------------------
//  Loader::VekServer: the game's loader server, the framework's (user
//  profile, entity loaders, level loading) whose progress window is the
//  game's loading screen (UI::LoadingScreenWindow, "gui/loadingscreen"), in
//  place of the framework's progress bar. A singleton of its own beside the
//  framework's. Main thread only.
//------------------------------------------------------------------------------
#include "loader/server.h"

namespace Loader
{
class VekServer : public Server
{
    FOUNDATION_DECLARE_CLASS(VekServer);

public:
    // "0 == Singleton"
    VekServer();
    // "0 != Singleton"
    ~VekServer() override;
    static VekServer* Instance();
    static bool HasInstance();

    // the framework's opening (the profile "default", loaded), then the loading screen
    bool Open() override;
    // the game's loading screen, UI::LoadingScreenWindow
    UI::ProgressBarWindow* CreateProgressWindow() const override;
    // the loading screen shows this scene from the next time it opens (a level's own); fatal
    // while the server is closed
    void SetProgressResource(const zString& resourceName);

    // the loading screen's scene
    static const char* const LoadingScreenResource;

private:
    static VekServer* Singleton;
};
}
