#include "serverfixture.h"

#include "util/zarray.h"

namespace navtest
{
void ServerTest::SetUp()
{
    this->ks = new zKernelServer;
    this->ks->SetLogHandler(&this->log);
    this->server = Navigation::Server::Create();
    this->server->Open();
}

void ServerTest::TearDown()
{
    if (this->server->IsOpen())
    {
        this->server->Close();
    }
    this->server = 0;
    delete this->ks;
    this->ks = nullptr;
}

Navigation::Map* MakeChainMap(const std::vector<vector3>& points)
{
    Navigation::Map* map = Navigation::Map::Create();
    const zArray<int> noLinks;
    for (size_t i = 0; i < points.size(); i++)
    {
        const int index = map->AddNode(points[i], noLinks);
        if (index > 0)
        {
            map->Connect(index - 1, index);
        }
    }
    return map;
}

Navigation::Map* ServerTest::SetChainMap(const std::vector<vector3>& points)
{
    Navigation::Map* map = MakeChainMap(points);
    this->server->SetMap(map);
    return map;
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
