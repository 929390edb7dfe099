#pragma once
// A kernel of the tests' own (file server, a log the tests read) with the program's assigns
// pointed at the built sample data folder, a temporary folder for written files, and small
// helpers that make the navigation maps and files the tests need.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/ptr.h"
#include "kernel/zkernelserver.h"
#include "mathlib/vector3.h"
#include "navigation/map.h"
#include "support/capturinglog.h"

namespace navtest
{
class NavigationTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // writes bytes to <dir>/name and returns the path
    std::string Write(const std::string& name, const std::string& bytes) const;

    zKernelServer* ks = nullptr;
    testenv::CapturingLog log;
    std::string dir;
};

// the file's bytes: each value 4 bytes little-endian; ints and floats as given
struct Value
{
    Value(int i) : isFloat(false), i(i) {}
    Value(double f) : isFloat(true), f(float(f)) {}
    bool isFloat;
    int i = 0;
    float f = 0.0f;
};
std::string MapBytes(const std::vector<Value>& values);

// a map of the given positions with the given two-way links, the k-d tree not yet built
Ptr<Navigation::Map> MakeMap(const std::vector<vector3>& positions, const std::vector<std::pair<int, int>>& links);
// nodes at x = 0, 1, ..., n - 1 (y = z = 0), each linked with the next
Ptr<Navigation::Map> MakeLine(int n);
// a square grid of side x side nodes, spacing 1, each linked with its 8 neighbours
Ptr<Navigation::Map> MakeGrid(int side);

// a z3d2 text mesh of positions and triangles
std::string Z3d2(const std::vector<vector3>& positions, const std::vector<int>& indices);
}
