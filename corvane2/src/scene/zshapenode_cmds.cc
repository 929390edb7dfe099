//------------------------------------------------------------------------------
//  Script commands of zshapenode: the mesh file, its group and usage.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "scene/zshapenode.h"

namespace
{
// The cast is unchecked; it relies on these handlers being registered for zshapenode and so being
// called with such a node or one derived from it.
zShapeNode* Node(zRoot* slf)
{
    return static_cast<zShapeNode*>(slf);
}

void n_setmesh(zRoot* slf, zCmd* cmd)
{
    // A null string becomes an empty name, because SetMesh asserts on null. An empty name leaves
    // the node without a mesh to load.
    const char* name = cmd->In()->GetS();
    Node(slf)->SetMesh(name ? name : "");
}

// GetMesh gives null, not an empty string, when no name is set, and that null goes to SetS as it
// is.
void n_getmesh(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(Node(slf)->GetMesh());
}

void n_setgroupindex(zRoot* slf, zCmd* cmd)
{
    Node(slf)->SetGroupIndex(cmd->In()->GetI());
}

void n_getgroupindex(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetI(Node(slf)->GetGroupIndex());
}

void n_setneedsvertexshader(zRoot* slf, zCmd* cmd)
{
    Node(slf)->SetNeedsVertexShader(cmd->In()->GetB());
}

void n_getneedsvertexshader(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Node(slf)->GetNeedsVertexShader());
}

void n_setmeshresourceloader(zRoot* slf, zCmd* cmd)
{
    Node(slf)->SetMeshResourceLoader(cmd->In()->GetS());
}

void n_getmeshresourceloader(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(Node(slf)->GetMeshResourceLoader());
}

void n_setscissorrect(zRoot* slf, zCmd* cmd)
{
    vector2 lo;
    vector2 hi;
    lo.x = cmd->In()->GetF();
    lo.y = cmd->In()->GetF();
    hi.x = cmd->In()->GetF();
    hi.y = cmd->In()->GetF();
    Node(slf)->SetScissorRect(rectangle(lo, hi));
}

// Writes the four values in the order n_setscissorrect reads them, so the output can be fed back
// unchanged.
void n_getscissorrect(zRoot* slf, zCmd* cmd)
{
    const rectangle& r = Node(slf)->GetScissorRect();
    cmd->Out()->SetF(r.lo.x);
    cmd->Out()->SetF(r.lo.y);
    cmd->Out()->SetF(r.hi.x);
    cmd->Out()->SetF(r.hi.y);
}
}

// The letters in a prototype give the result types before the name and the argument types after
// it, and must agree with what the handler reads and writes. The codes of the setters are also
// used by zShapeNode::SaveCmds, so a change here has to be made there too.
void zshapenode_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_setmesh_s", FourCC("SMSH"), n_setmesh);
    cl->AddCmd("s_getmesh_v", FourCC("GMSH"), n_getmesh);
    cl->AddCmd("v_setgroupindex_i", FourCC("SGRI"), n_setgroupindex);
    cl->AddCmd("i_getgroupindex_v", FourCC("GGRI"), n_getgroupindex);
    cl->AddCmd("v_setmeshresourceloader_s", FourCC("SMRL"), n_setmeshresourceloader);
    cl->AddCmd("s_getmeshresourceloader_v", FourCC("GMRL"), n_getmeshresourceloader);
    cl->AddCmd("v_setneedsvertexshader_b", FourCC("SNVS"), n_setneedsvertexshader);
    cl->AddCmd("b_getneedsvertexshader_v", FourCC("GNVS"), n_getneedsvertexshader);
    cl->AddCmd("v_setscissorrect_ffff", FourCC("SSCS"), n_setscissorrect);
    cl->AddCmd("ffff_getscissorrect_v", FourCC("GSCS"), n_getscissorrect);
    cl->EndCmds();
}
