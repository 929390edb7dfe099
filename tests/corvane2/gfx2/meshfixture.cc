/*
 * Makes the in-memory mesh, texture and device classes creatable by name; AddTestClasses has to
 * run on a kernel before that kernel is asked for one of them.
 */
#include "meshfixture.h"

#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"

using meshtest::MemMesh;
using meshtest::MemTexture;
using meshtest::MeshDevice;

z_implement_class(ztestmemmesh, MemMesh, "zmesh2", nullptr)
z_implement_class(ztestmemtexture, MemTexture, "ztexture2", nullptr)
z_implement_class(ztestmeshdevice, MeshDevice, "zgfxserver2", nullptr)

void meshtest::AddTestClasses(zKernelServer* ks)
{
    ks->AddModule("ztestmemmesh", ztestmemmesh_init, ztestmemmesh_new);
    ks->AddModule("ztestmemtexture", ztestmemtexture_init, ztestmemtexture_new);
    ks->AddModule("ztestmeshdevice", ztestmeshdevice_init, ztestmeshdevice_new);
}
