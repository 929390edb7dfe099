#pragma once
// A navigation server of the tests' own, with a kernel (its profilers publish under /sys/var/)
// and a log the tests can read, and small maps built in code: lines, triangles, point sets.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/ptr.h"
#include "kernel/zkernelserver.h"
#include "mathlib/vector3.h"
#include "navigation/map.h"
#include "navigation/server.h"
#include "support/capturinglog.h"

namespace navtest
{
class ServerTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // nodes at the given points, each linked to the next (a chain), made the server's map
    Navigation::Map* SetChainMap(const std::vector<vector3>& points);
    // numNodes nodes at x = 0, spacing, 2 * spacing, ... on the x axis, linked in a line
    Navigation::Map* SetLineMap(int numNodes, float spacing);

    zKernelServer* ks = nullptr;
    testenv::CapturingLog log;
    Ptr<Navigation::Server> server;
};

// nodes at the given points, each linked to the next
Navigation::Map* MakeChainMap(const std::vector<vector3>& points);
}
