/*
 * Opens the framework on the built sample data and makes the windowed display mode for the tests
 * that draw it.
 */
#include "sampledisplay.h"

#include "file/zfileserver2.h"
#include "foundation/server.h"
#include "kernel/zkernelserver.h"

namespace sampletest
{
Foundation::Server* OpenSampleFoundation(zLogHandler* log)
{
    Foundation::Server* foundation = new Foundation::Server("Quayside", "Brinholt", "bin:Brinholt - 1.0");
    // Set before Open, so that messages logged while opening already reach the caller's handler.
    foundation->GetKernelServer()->SetLogHandler(log);
    zFileServer2::Instance()->SetAssign("home", BRINHOLT_DATA_DIR "/");
    foundation->SetScriptDirectory("home:export/scripts/");
    if (!foundation->Open())
    {
        delete foundation;
        return nullptr;
    }
    return foundation;
}

zDisplayMode2 WindowedMode(int width, int height)
{
    zDisplayMode2 mode;
    mode.SetType(zDisplayMode2::Windowed);
    mode.SetWidth(width);
    mode.SetHeight(height);
    return mode;
}
}
