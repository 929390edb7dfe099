#pragma once
// A navigation server, open, on top of the navigation tests' kernel and log, and small maps
// built in code and made the server's map: chains of points and lines along the x axis.
#include <vector>

#include "foundation/ptr.h"
#include "mathlib/vector3.h"
#include "navigation/map.h"
#include "navigation/server.h"
#include "navigationfixture.h"

namespace navtest
{
class ServerTest : public NavigationTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // nodes at the given points, each linked to the next, made the server's map (which holds it)
    Navigation::Map* SetChainMap(const std::vector<vector3>& points);
    // numNodes nodes at x = 0, spacing, 2 * spacing, ... linked in a line, made the server's map
    Navigation::Map* SetLineMap(int numNodes, float spacing);

    Ptr<Navigation::Server> server;
};

// nodes at the given points, each linked to the next
Ptr<Navigation::Map> MakeChainMap(const std::vector<vector3>& points);
}
