//------------------------------------------------------------------------------
//  The program entry: the command line into the game's application object,
//  then Open, Run and Close; a start the application declines (another copy
//  runs) ends here with 0 after its message, one it cannot make (no
//  graphics device, no window) with 1 after its message, a refused input
//  script with 2. An input script's run ends with its result (0 played to its
//  end, 1 a step failed). A crash leaves a
//  report with its backtrace in the user's state folder, as a fatal error
//  does. SIGTERM and SIGINT close the program as closing its window does; one
//  that has not ended a few seconds later is ended at once.
//------------------------------------------------------------------------------
#include "application/vekapp.h"
#include "foundation/factory.h"
#include "kernel/zcrashdump.h"
#include "util/zcmdlineargs.h"

namespace
{
// long enough for a close that keeps the game, short enough for a session that ends
const int TerminationGraceMs = 15000;
}

int main(int argc, char** argv)
{
    InstallCrashHandlers();
    InstallTerminationHandlers(TerminationGraceMs);
    Application::VekApp* app = new Application::VekApp;
    app->SetCmdLineArgs(zCmdLineArgs(argc, argv));
    if (app->Open())
    {
        app->Run();
        app->Close();
    }
    const int exitCode = app->GetExitCode();
    delete app;
    Foundation::Factory::Destroy();
    return exitCode;
}
