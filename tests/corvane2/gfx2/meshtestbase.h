#pragma once
// A kernel with a resource server and a device-less graphics server whose meshes live in
// process memory, and a temporary folder for mesh files.
#include <gtest/gtest.h>

#include <string>

#include "kernel/zkernelserver.h"
#include "meshfixture.h"
#include "resource/zresourceserver.h"
#include "support/testenv.h"

namespace meshtest
{
class MeshTestBase : public testing::Test
{
protected:
    void SetUp() override
    {
        this->ks = new zKernelServer;
        AddTestClasses(this->ks);
        this->rs = static_cast<zResourceServer*>(this->ks->New("zresourceserver", "/sys/servers/resource"));
        this->gfx = static_cast<MeshDevice*>(this->ks->New("ztestmeshdevice", "/sys/servers/gfx"));
        this->dir = testenv::MakeTempDir("meshes");
    }
    void TearDown() override { delete this->ks; }

    // writes the file and returns its path
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = this->dir + "/" + name;
        EXPECT_TRUE(testenv::WriteFile(path, bytes));
        return path;
    }

    // a mesh of the graphics server, loaded from the file written with bytes
    MemMesh* Load(const std::string& name, const std::string& bytes)
    {
        const std::string path = this->Write(name, bytes);
        MemMesh* mesh = static_cast<MemMesh*>(this->gfx->NewMesh(path.c_str()));
        mesh->SetFilename(path.c_str());
        EXPECT_TRUE(mesh->Load());
        return mesh;
    }

    zKernelServer* ks = nullptr;
    zResourceServer* rs = nullptr;
    MeshDevice* gfx = nullptr;
    std::string dir;
};
}
