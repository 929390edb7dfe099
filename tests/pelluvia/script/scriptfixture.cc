/*
 * Opens a Foundation server on an empty home folder for each test and hands the test the Tcl
 * interpreter behind it, plus a new script server that the test must open itself. Two of the
 * command classes count their calls and can act from inside Execute: one runs more Tcl, the other
 * unregisters itself. TearDown takes things down in reverse order, the script server before the
 * engine.
 */
#include "scriptfixture.h"

#include <tcl.h>

#include "file/zfileserver2.h"
#include "kernel/zkernelserver.h"
#include "kernel/zloghandler.h"
#include "script/ztclserver.h"
#include "support/testenv.h"

FOUNDATION_IMPLEMENT_CLASS(scripttest::Record, "Probe::Record", Script::Command);
FOUNDATION_IMPLEMENT_CLASS(scripttest::Other, "Probe::Other", Script::Command);
FOUNDATION_IMPLEMENT_CLASS(scripttest::Third, "Tools::Third", Script::Command);
FOUNDATION_IMPLEMENT_CLASS(scripttest::Deep, "Probe::Deep::Record", Script::Command);
FOUNDATION_IMPLEMENT_CLASS(scripttest::SelfRemover, "Probe::SelfRemover", Script::Command);

namespace scripttest
{
namespace
{
// The program folder has no start-up script: its absence is logged, and the log is not
// what these tests look at.
class QuietLog : public zLogHandler
{
public:
    void Print(const char*, va_list) override {}
    void Error(const char* msg, va_list args) override
    {
        // Flushed at once, so the message is not lost in the buffer if the process aborts right
        // after it.
        vprintf(msg, args);
        fflush(stdout);
    }
};
QuietLog quietLog;
}

bool Record::Execute(const Util::CmdLineArgs& args)
{
    this->calls++;
    this->cmdLine = args.GetCmdLine().Get();
    this->cmdName = args.GetCmdName().Get();
    this->numArgs = args.GetNumArgs();
    if (!this->nested.empty())
    {
        zString ignored;
        // Runs while the outer call is still in progress and may leave a result in the
        // interpreter; the answer of this Execute still comes from the result member alone.
        Foundation::Server::Instance()->GetScriptServer()->Run(this->nested.c_str(), ignored);
    }
    return this->result;
}

bool SelfRemover::Execute(const Util::CmdLineArgs& /*args*/)
{
    this->calls++;
    // This gives up the server's hold on the running command, so no member is touched after it.
    Script::Server::Instance()->UnregisterCommand("SelfRemover");
    return true;
}

void ScriptServerTest::SetUp()
{
    this->foundation = new Foundation::Server("Quayside", "Brinholt", "bin:Brinholt - 1.0");
    this->foundation->GetKernelServer()->SetLogHandler(&quietLog);
    // The log handler and the home folder must be set before Open, which already looks for the
    // start-up script.
    zFileServer2::Instance()->SetAssign("home", (testenv::MakeTempDir("home") + "/").c_str());
    ASSERT_TRUE(this->foundation->Open());
    this->interp = static_cast<zTclServer*>(this->foundation->GetScriptServer())->GetInterp();
    this->server = Script::Server::Create();
    // Create returns the server uncounted; this is the count that TearDown releases.
    this->server->AddRef();
}

void ScriptServerTest::TearDown()
{
    // Tests may end with the server open or closed. Close asserts on a closed server and Release
    // of the last count asserts on an open one, so the state is asked first.
    if (this->server->IsOpen())
    {
        this->server->Close();
    }
    this->server->Release();
    this->foundation->Close();
    delete this->foundation;
}

int ScriptServerTest::Eval(const std::string& script, std::string* result)
{
    const int code = Tcl_EvalEx(this->interp, script.c_str(), -1, TCL_EVAL_GLOBAL);
    if (result)
    {
        *result = Tcl_GetStringResult(this->interp);
    }
    return code;
}

bool ScriptServerTest::TclHasCommand(const char* name)
{
    Tcl_CmdInfo info;
    return 0 != Tcl_GetCommandInfo(this->interp, name, &info);
}
}
