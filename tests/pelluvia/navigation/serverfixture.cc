/*
 * Starts and stops a navigation server around a test and supplies it with small maps of linked
 * points. SetUp needs the base fixture up before it creates the server, and TearDown undoes this
 * in reverse. A line map is a chain map with computed points, so both take the same path into
 * SetMap.
 */
#include "serverfixture.h"

#include <utility>

namespace navtest
{
void ServerTest::SetUp()
{
    NavigationTest::SetUp();
    this->server = Navigation::Server::Create();
    this->server->Open();
}

void ServerTest::TearDown()
{
    // A test may have closed the server itself, and Close asserts on one that is not open.
    if (this->server->IsOpen())
    {
        this->server->Close();
    }
    this->server = 0;
    NavigationTest::TearDown();
}

Ptr<Navigation::Map> MakeChainMap(const std::vector<vector3>& points)
{
    std::vector<std::pair<int, int>> links;
    for (int i = 1; i < int(points.size()); i++)
    {
        links.push_back({i - 1, i});
    }
    return MakeMap(points, links);
}

Navigation::Map* ServerTest::SetChainMap(const std::vector<vector3>& points)
{
    Ptr<Navigation::Map> map = MakeChainMap(points);
    this->server->SetMap(map);
    // A plain pointer that holds no reference: it is good only as long as the server keeps this
    // map.
    return map.get();
}

Navigation::Map* ServerTest::SetLineMap(int numNodes, float spacing)
{
    std::vector<vector3> points;
    for (int i = 0; i < numNodes; i++)
    {
        points.push_back(vector3(float(i) * spacing, 0.0f, 0.0f));
    }
    return this->SetChainMap(points);
}
}
