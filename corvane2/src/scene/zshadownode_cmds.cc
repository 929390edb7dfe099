//------------------------------------------------------------------------------
//  Script commands of zshadownode: the mesh the caster is built from and
//  its group.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "scene/zshadownode.h"

namespace
{
zShadowNode* Node(zRoot* slf)
{
    return static_cast<zShadowNode*>(slf);
}

void n_setmesh(zRoot* slf, zCmd* cmd)
{
    const char* name = cmd->In()->GetS();
    // SetMesh asserts on null, so a null argument becomes an empty name, which LoadResources takes
    // as having no shadow mesh.
    Node(slf)->SetMesh(name ? name : "");
}

void n_getmesh(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(Node(slf)->GetMesh());
}

void n_setgroupindex(zRoot* slf, zCmd* cmd)
{
    // The index is handed to the caster while it is being loaded, so a caster that already exists
    // keeps its group.
    Node(slf)->SetGroupIndex(cmd->In()->GetI());
}

void n_getgroupindex(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetI(Node(slf)->GetGroupIndex());
}
}

// SaveCmds writes SSHM and SSMG by code, so a setter's code must be changed in both places
// together.
void zshadownode_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_setmesh_s", FourCC("SSHM"), n_setmesh);
    cl->AddCmd("s_getmesh_v", FourCC("GSHM"), n_getmesh);
    cl->AddCmd("v_setgroupindex_i", FourCC("SSMG"), n_setgroupindex);
    cl->AddCmd("i_getgroupindex_i", FourCC("GSMG"), n_getgroupindex);
    cl->EndCmds();
}
