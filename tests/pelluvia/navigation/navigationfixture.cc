/*
 * Gives each test a fresh kernel and builds the maps and file contents it works on. SetUp and
 * TearDown bracket a test with the kernel, the assigns and a temporary folder that Write fills.
 * MakeLine and MakeGrid only compute positions and index pairs, which MakeMap turns into a map,
 * while MapBytes and Z3d2 return file contents as strings for a test to write out.
 */
#include "navigationfixture.h"

#include <cstdint>
#include <cstring>
#include <sstream>

#include "file/zfileserver2.h"
#include "support/testenv.h"

namespace navtest
{
void NavigationTest::SetUp()
{
    // The kernel comes before the file server is fetched, and the assigns are set anew for each
    // test because some tests redirect "export".
    this->ks = new zKernelServer;
    this->ks->SetLogHandler(&this->log);
    zFileServer2* fs = zFileServer2::Instance();
    fs->SetAssign("data", BRINHOLT_DATA_DIR "/data/");
    fs->SetAssign("export", BRINHOLT_DATA_DIR "/export/");
    fs->SetAssign("meshes", BRINHOLT_DATA_DIR "/export/meshes/");
    this->dir = testenv::MakeTempDir("navigation");
}

void NavigationTest::TearDown()
{
    delete this->ks;
    this->ks = nullptr;
}

std::string NavigationTest::Write(const std::string& name, const std::string& bytes) const
{
    const std::string path = this->dir + "/" + name;
    // A failed write marks the test as failed but does not stop it, so the path is returned either
    // way.
    EXPECT_TRUE(testenv::WriteFile(path, bytes));
    return path;
}

std::string MapBytes(const std::vector<Value>& values)
{
    std::string bytes;
    for (const Value& v : values)
    {
        uint32_t u;
        if (v.isFloat)
        {
            // Copies the float's bit pattern instead of converting its value: 1.0 becomes
            // 0x3f800000, written as 00 00 80 3f.
            std::memcpy(&u, &v.f, 4);
        }
        else
        {
            u = uint32_t(v.i);
        }
        for (int k = 0; k < 4; k++)
        {
            bytes.push_back(char((u >> (8 * k)) & 0xff));
        }
    }
    return bytes;
}

Ptr<Navigation::Map> MakeMap(const std::vector<vector3>& positions, const std::vector<std::pair<int, int>>& links)
{
    Ptr<Navigation::Map> map = Navigation::Map::Create();
    const zArray<int> none;
    for (const vector3& p : positions)
    {
        map->AddNode(p, none);
    }
    // Links name nodes by their index in positions, so all nodes are added first; the links' order
    // is kept, which the equal-cost path tests depend on.
    for (const auto& link : links)
    {
        map->Connect(link.first, link.second);
    }
    return map;
}

Ptr<Navigation::Map> MakeLine(int n)
{
    std::vector<vector3> positions;
    std::vector<std::pair<int, int>> links;
    for (int i = 0; i < n; i++)
    {
        positions.push_back(vector3(float(i), 0.0f, 0.0f));
        if (i > 0)
        {
            links.push_back({ i - 1, i });
        }
    }
    return MakeMap(positions, links);
}

Ptr<Navigation::Map> MakeGrid(int side)
{
    std::vector<vector3> positions;
    std::vector<std::pair<int, int>> links;
    for (int z = 0; z < side; z++)
    {
        for (int x = 0; x < side; x++)
        {
            positions.push_back(vector3(float(x), 0.0f, float(z)));
            const int i = z * side + x;
            if (x > 0)
            {
                links.push_back({ i, i - 1 });
            }
            // Linking only to nodes already numbered gives each pair once: with side 3, node 4
            // links to 3, 1, 0 and 2.
            if (z > 0)
            {
                links.push_back({ i, i - side });
                if (x > 0)
                {
                    links.push_back({ i, i - side - 1 });
                }
                if (x + 1 < side)
                {
                    links.push_back({ i, i - side + 1 });
                }
            }
        }
    }
    return MakeMap(positions, links);
}

std::string Z3d2(const std::vector<vector3>& positions, const std::vector<int>& indices)
{
    std::ostringstream out;
    out << "type z3d2\nnumgroups 1\nnumvertices " << positions.size() << "\nvertexwidth 3\nnumtris "
        << indices.size() / 3 << "\nnumedges 0\nvertexcomps coord\n";
    out << "g 0 " << positions.size() << " 0 " << indices.size() / 3 << " 0 0\n";
    for (const vector3& p : positions)
    {
        out << "v " << p.x << " " << p.y << " " << p.z << "\n";
    }
    // Leftover indices that fill no triangle are dropped, matching the rounded-down count in the
    // header: 7 indices give 2 triangles.
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
    {
        out << "t " << indices[t] << " " << indices[t + 1] << " " << indices[t + 2] << "\n";
    }
    return out.str();
}
}
