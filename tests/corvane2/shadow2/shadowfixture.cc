/*
 * Sets up the shadow tests and decodes the index lists they get back. SetUp registers the test
 * classes with a new kernel before creating the resource, graphics and shadow servers by class
 * name, and TearDown deletes only the kernel.
 */
#include "shadowfixture.h"

#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"
#include "resource/zresourceserver.h"
#include "support/testenv.h"

using shadowtest::ShadowDevice;

using shadowtest::TestShader;

z_implement_class(ztestshadowdevice, ShadowDevice, "ztestmeshdevice", nullptr)
z_implement_class(ztestshader, TestShader, "zshader2", nullptr)

namespace shadowtest
{
std::set<std::pair<int, int>> SideEdges(const uint16_t* indices, int numSideIndices)
{
    std::set<std::pair<int, int>> edges;
    for (int i = 0; i + 6 <= numSideIndices; i += 6)
    {
        const uint16_t* q = indices + i;
        // a side quad is r, s, r+1, s, s+1, r+1 over the unextruded copies r and s
        EXPECT_TRUE((q[2] == q[0] + 1) && (q[3] == q[1]) && (q[4] == q[1] + 1) && (q[5] == q[0] + 1))
            << "side quad at " << i;
        EXPECT_EQ(0, q[0] % 2);
        EXPECT_EQ(0, q[1] % 2);
        // Source vertex v has the copies 2v and 2v+1, so halving gives the source number. The quad
        // 4 6 5 6 7 5 yields r = 2, s = 3 and the edge (2, 3); repeated edges merge in the set.
        const int r = q[0] / 2, s = q[1] / 2;
        edges.insert({std::min(r, s), std::max(r, s)});
    }
    return edges;
}

//------------------------------------------------------------------------------
void ShadowTest::SetUp()
{
    this->ks = new zKernelServer;
    meshtest::AddTestClasses(this->ks);
    this->ks->AddModule("ztestshadowdevice", ztestshadowdevice_init, ztestshadowdevice_new);
    this->ks->AddModule("ztestshader", ztestshader_init, ztestshader_new);
    this->rs = static_cast<zResourceServer*>(this->ks->New("zresourceserver", "/sys/servers/resource"));
    this->gfx = static_cast<ShadowDevice*>(this->ks->New("ztestshadowdevice", "/sys/servers/gfx"));
    this->shadow = static_cast<zShadowServer2*>(this->ks->New("zshadowserver2", "/sys/servers/shadow"));
    this->dir = testenv::MakeTempDir("shadow");
}

void ShadowTest::TearDown()
{
    delete this->ks;
}

std::string ShadowTest::WriteMesh(const std::string& name, const meshtest::MeshData& m)
{
    const std::string path = this->dir + "/" + name;
    // The length test comes first because size() - 5 would wrap around for a shorter name.
    const bool text = (name.size() > 5) && (name.substr(name.size() - 5) == ".z3d2");
    EXPECT_TRUE(testenv::WriteFile(path, text ? meshtest::ToZ3d2(m) : meshtest::ToZvx2(m)));
    return path;
}
}
