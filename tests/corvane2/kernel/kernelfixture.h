#pragma once
// A kernel server for each test, and a script-command call as a script server makes it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "kernel/zkernelserver.h"
#include "kernel/zroot.h"

namespace kerneltest
{
// a command body that does nothing, for commands a test declares but never runs
inline void NoOp(zRoot*, zCmd*)
{
}

class KernelTest : public testing::Test
{
protected:
    void SetUp() override { this->ks = new zKernelServer; }
    void TearDown() override
    {
        delete this->ks;
        this->ks = nullptr;
    }

    zKernelServer* ks = nullptr;
};

// The prototype of a command by name or by FourCC; the test fails when there is none.
inline zCmdProto* FindProto(zRoot* obj, const char* name)
{
    zCmdProto* proto = obj->GetClass()->FindCmdByName(name);
    EXPECT_NE(nullptr, proto) << "no command '" << name << "' on " << obj->GetClass()->GetName();
    return proto;
}

// A call in the order of the calling protocol: the inputs are set by fill, the outputs read by
// read (both take the call), then the call is given back.
template<class FILL, class READ> void Call(zRoot* obj, zCmdProto* proto, FILL fill, READ read)
{
    ASSERT_NE(nullptr, proto);
    zCmd* cmd = proto->NewCmd();
    fill(cmd);
    obj->Dispatch(cmd);
    read(cmd);
    proto->RelCmd(cmd);
}

// Standard output while fn runs.
template<class FN> std::string CaptureOutput(FN fn)
{
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    fn();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}
}
