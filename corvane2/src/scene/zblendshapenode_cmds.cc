//------------------------------------------------------------------------------
//  Script commands of zblendshapenode: the shapes' meshes, boxes and weights,
//  and the mesh group drawn.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "scene/zblendshapenode.h"

namespace
{
zBlendShapeNode* Node(zRoot* slf)
{
    return static_cast<zBlendShapeNode*>(slf);
}

void n_setmeshat(zRoot* slf, zCmd* cmd)
{
    // The index is read first and must lie in 0 to MaxShapes - 1, the size of the node's shape
    // array. A null name clears the shape's mesh, and if that was the last counted shape the count
    // drops by one.
    const int index = cmd->In()->GetI();
    Node(slf)->SetMeshAt(index, cmd->In()->GetS());
}

void n_getmeshat(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(Node(slf)->GetMeshAt(cmd->In()->GetI()));
}

void n_getnumshapes(zRoot* slf, zCmd* cmd)
{
    // This is one past the highest shape given a mesh, not the number of meshes: naming only shape
    // 3 on a new node answers 4.
    cmd->Out()->SetI(Node(slf)->GetNumShapes());
}

void n_setgroupindex(zRoot* slf, zCmd* cmd)
{
    // A changed group marks the node unloaded, so the next load takes the shapes' boxes from the
    // new group.
    Node(slf)->SetGroupIndex(cmd->In()->GetI());
}

void n_getgroupindex(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetI(Node(slf)->GetGroupIndex());
}

// index, centre x y z, extents x y z
void n_setlocalboxat(zRoot* slf, zCmd* cmd)
{
    const int index = cmd->In()->GetI();
    vector3 center;
    center.x = cmd->In()->GetF();
    center.y = cmd->In()->GetF();
    center.z = cmd->In()->GetF();
    vector3 extents;
    extents.x = cmd->In()->GetF();
    extents.y = cmd->In()->GetF();
    extents.z = cmd->In()->GetF();
    bbox3 box;
    // Extents are half sizes, measured from the centre: centre (1, 0, 0) with extents (2, 1, 1)
    // gives the corners (-1, -1, -1) and (3, 1, 1).
    box.set_corners(center - extents, center + extents);
    // The box lasts until the node next loads its resources, when it is replaced by the mesh
    // group's own box if the shape's mesh has that group.
    Node(slf)->SetLocalBoxAt(index, box);
}

void n_getlocalboxat(zRoot* slf, zCmd* cmd)
{
    const bbox3& box = Node(slf)->GetLocalBoxAt(cmd->In()->GetI());
    const vector3 center = box.center();
    const vector3 extents = box.extents();
    cmd->Out()->SetF(center.x);
    cmd->Out()->SetF(center.y);
    cmd->Out()->SetF(center.z);
    cmd->Out()->SetF(extents.x);
    cmd->Out()->SetF(extents.y);
    cmd->Out()->SetF(extents.z);
}

void n_setweightat(zRoot* slf, zCmd* cmd)
{
    const int index = cmd->In()->GetI();
    // A blend shape animator on the node can overwrite this weight, as RenderGeometry invokes the
    // animators before it reads the weights.
    Node(slf)->SetWeightAt(index, cmd->In()->GetF());
}

void n_getweightat(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetF(Node(slf)->GetWeightAt(cmd->In()->GetI()));
}
}

// SMSA, SGRI, SLBA and SWEA are the codes zBlendShapeNode::SaveCmds writes, with their inputs in
// the order read above, so both sides must change together.
void zblendshapenode_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_setmeshat_is", FourCC("SMSA"), n_setmeshat);
    cl->AddCmd("s_getmeshat_i", FourCC("GMSA"), n_getmeshat);
    cl->AddCmd("i_getnumshapes_v", FourCC("GNMS"), n_getnumshapes);
    cl->AddCmd("v_setgroupindex_i", FourCC("SGRI"), n_setgroupindex);
    cl->AddCmd("i_getgroupindex_v", FourCC("GGRI"), n_getgroupindex);
    cl->AddCmd("v_setlocalboxat_iffffff", FourCC("SLBA"), n_setlocalboxat);
    cl->AddCmd("ffffff_getlocalboxat_i", FourCC("GLBA"), n_getlocalboxat);
    cl->AddCmd("v_setweightat_if", FourCC("SWEA"), n_setweightat);
    cl->AddCmd("f_getweightat_i", FourCC("GWEA"), n_getweightat);
    cl->EndCmds();
}
