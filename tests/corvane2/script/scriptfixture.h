#pragma once
// A kernel with the Tcl script server at "/sys/servers/script" and three test classes:
// ztestbase (zroot) with no commands, ztestnode (ztestbase) whose state of each argument type
// is saved through its own commands, and ztestother (zroot), a class outside ztestbase.
#include <gtest/gtest.h>

#include <string>

#include "corvane2/kernel/kernelfixture.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "kernel/zkernelserver.h"
#include "kernel/zroot.h"
#include "script/zpersistserver.h"
#include "script/ztclserver.h"
#include "support/testenv.h"
#include "util/zstring.h"

namespace scripttest
{
class TestBase : public zRoot
{
};

class TestNode : public TestBase
{
public:
    bool SaveCmds(zPersistServer* ps) override;

    zString str;
    bool hasStr = false;  // the last text set was not null
    int i = 0;
    float f = 0.0f;
    bool b = false;
    zRoot* obj = nullptr;  // not owned
    bool hasObj = false;
};

class TestOther : public zRoot
{
};

// registers ztestbase, ztestnode and ztestother with the kernel
void RegisterTestClasses(zKernelServer* ks);

class ScriptTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // runs text through the server with failOnError cleared; the result text or the error
    std::string Run(const char* text, bool* ok = nullptr);
    // a new ztestnode at path
    TestNode* Node(const char* path);
    // a file of the test's own folder
    std::string Path(const std::string& name) const;

    zKernelServer* ks = nullptr;
    zTclServer* tcl = nullptr;
    std::string dir;
};

// Standard output while fn runs.
using kerneltest::CaptureOutput;
}
