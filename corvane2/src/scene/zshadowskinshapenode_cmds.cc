//------------------------------------------------------------------------------
//  Script commands of zshadowskinshapenode: the skinned mesh the caster is
//  built from and the skin animator that poses it.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "kernel/zlog.h"
#include "scene/zshadowskinshapenode.h"

namespace
{
// Unchecked like any static_cast, so the commands below must stay on the zshadowskinshapenode
// class or its descendants.
zShadowSkinShapeNode* Node(zRoot* slf)
{
    return static_cast<zShadowSkinShapeNode*>(slf);
}

void n_setmesh(zRoot* slf, zCmd* cmd)
{
    const char* name = cmd->In()->GetS();
    // Null is replaced by an empty name because SetMesh asserts on null; LoadResources then builds
    // no caster.
    Node(slf)->SetMesh(name ? name : "");
}

void n_getmesh(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(Node(slf)->GetMesh());
}

void n_setskinanimator(zRoot* slf, zCmd* cmd)
{
    Node(slf)->SetSkinAnimator(cmd->In()->GetS());
}

void n_getskinanimator(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(Node(slf)->GetSkinAnimator());
}
}

// SSHM and SSKA are also the codes SaveCmds writes, so both sides must match for a saved node to
// get its mesh and animator back.
void zshadowskinshapenode_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_setmesh_s", FourCC("SSHM"), n_setmesh);
    cl->AddCmd("s_getmesh_v", FourCC("GSHM"), n_getmesh);
    cl->AddCmd("v_setskinanimator_s", FourCC("SSKA"), n_setskinanimator);
    cl->AddCmd("s_getskinanimator_v", FourCC("GSKA"), n_getskinanimator);
    cl->EndCmds();
}
