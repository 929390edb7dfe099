//------------------------------------------------------------------------------
//  Script commands of zscenenode: local box, render priority, hints and
//  typed custom attributes, as object scripts and the framework's UI data
//  set them.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "kernel/zlog.h"
#include "scene/zscenenode.h"

namespace
{
// The cast is not checked at run time, so a handler that uses it may only be registered on the
// scene node class or on classes derived from it. With another object the pointer would be wrong
// without any message.
zSceneNode* Node(zRoot* slf)
{
    return static_cast<zSceneNode*>(slf);
}

// a null text from a script counts as empty
zString Text(const char* s)
{
    return zString(s ? s : "");
}

void n_addanimator(zRoot* slf, zCmd* cmd)
{
    // A null path reaches AddAnimator as an empty string, the same rule that Text applies to
    // attribute names.
    const char* path = cmd->In()->GetS();
    Node(slf)->AddAnimator(path ? path : "");
}

void n_getnumanimators(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetI(Node(slf)->GetNumAnimators());
}

void n_getanimatorat(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(Node(slf)->GetAnimatorAt(cmd->In()->GetI()));
}

void n_loadresources(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Node(slf)->LoadResources());
}

void n_setlocalbox(zRoot* slf, zCmd* cmd)
{
    vector3 center;
    vector3 extents;
    // Each GetF call takes the next argument of the command, so the six reads stand in separate
    // statements. Written as arguments of one constructor call they could run in any order, and
    // the axes could be swapped.
    center.x = cmd->In()->GetF();
    center.y = cmd->In()->GetF();
    center.z = cmd->In()->GetF();
    extents.x = cmd->In()->GetF();
    extents.y = cmd->In()->GetF();
    extents.z = cmd->In()->GetF();
    Node(slf)->SetLocalBox(bbox3(center, extents));
}

void n_getlocalbox(zRoot* slf, zCmd* cmd)
{
    const bbox3& box = Node(slf)->GetLocalBox();
    const vector3 center = box.center();
    const vector3 extents = box.extents();
    // The order is the one that n_setlocalbox reads, center first and then extents, so a script
    // can pass the six results back unchanged.
    cmd->Out()->SetF(center.x);
    cmd->Out()->SetF(center.y);
    cmd->Out()->SetF(center.z);
    cmd->Out()->SetF(extents.x);
    cmd->Out()->SetF(extents.y);
    cmd->Out()->SetF(extents.z);
}

void n_setrenderpri(zRoot* slf, zCmd* cmd)
{
    // the priority is a signed byte of the draw order: a value beyond it is refused
    const int pri = cmd->In()->GetI();
    // The range is symmetric: -127 and 127 pass, while -128 is refused although a signed byte
    // could hold it. A refused value is not clamped; the node keeps the priority it had.
    if ((pri < -127) || (pri > 127))
    {
        LogPrintf("zSceneNode: render priority %d of '%s' outside -127..127, not set\n", pri,
                  slf->GetFullName().Get());
        return;
    }
    Node(slf)->SetRenderPri(pri);
}

void n_getrenderpri(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetI(Node(slf)->GetRenderPri());
}

void n_addhints(zRoot* slf, zCmd* cmd)
{
    Node(slf)->AddHints(cmd->In()->GetI());
}

void n_clearhints(zRoot* slf, zCmd* cmd)
{
    Node(slf)->ClearHints(cmd->In()->GetI());
}

void n_gethints(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetI(Node(slf)->GetHints());
}

void n_hashints(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Node(slf)->HasHints(cmd->In()->GetI()));
}

void n_setintattr(zRoot* slf, zCmd* cmd)
{
    // The name is read in a statement of its own because C++ does not fix the order in which call
    // arguments are evaluated. With both reads inside the SetIntAttr call, the value could be
    // taken from the input before the name. The other typed setters follow the same pattern.
    const zString name = Text(cmd->In()->GetS());
    Node(slf)->SetIntAttr(name, cmd->In()->GetI());
}

void n_getintattr(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetI(Node(slf)->GetIntAttr(Text(cmd->In()->GetS())));
}

void n_setfloatattr(zRoot* slf, zCmd* cmd)
{
    const zString name = Text(cmd->In()->GetS());
    Node(slf)->SetFloatAttr(name, cmd->In()->GetF());
}

void n_getfloatattr(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetF(Node(slf)->GetFloatAttr(Text(cmd->In()->GetS())));
}

void n_setboolattr(zRoot* slf, zCmd* cmd)
{
    const zString name = Text(cmd->In()->GetS());
    Node(slf)->SetBoolAttr(name, cmd->In()->GetB());
}

void n_getboolattr(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Node(slf)->GetBoolAttr(Text(cmd->In()->GetS())));
}

void n_setstringattr(zRoot* slf, zCmd* cmd)
{
    const zString name = Text(cmd->In()->GetS());
    Node(slf)->SetStringAttr(name, Text(cmd->In()->GetS()));
}

void n_getstringattr(zRoot* slf, zCmd* cmd)
{
    // The pointer from Get is used up within this one expression. A temporary string, whether the
    // name or the result, lives until SetS has returned.
    cmd->Out()->SetS(Node(slf)->GetStringAttr(Text(cmd->In()->GetS())).Get());
}

void n_setvector3attr(zRoot* slf, zCmd* cmd)
{
    const zString name = Text(cmd->In()->GetS());
    vector3 v;
    v.x = cmd->In()->GetF();
    v.y = cmd->In()->GetF();
    v.z = cmd->In()->GetF();
    Node(slf)->SetVector3Attr(name, v);
}

void n_getvector3attr(zRoot* slf, zCmd* cmd)
{
    const vector3& v = Node(slf)->GetVector3Attr(Text(cmd->In()->GetS()));
    cmd->Out()->SetF(v.x);
    cmd->Out()->SetF(v.y);
    cmd->Out()->SetF(v.z);
}

void n_setvector4attr(zRoot* slf, zCmd* cmd)
{
    const zString name = Text(cmd->In()->GetS());
    vector4 v;
    // The components come after the name in the order x, y, z, w, and n_getvector4attr writes them
    // back in that order.
    v.x = cmd->In()->GetF();
    v.y = cmd->In()->GetF();
    v.z = cmd->In()->GetF();
    v.w = cmd->In()->GetF();
    Node(slf)->SetVector4Attr(name, v);
}

void n_getvector4attr(zRoot* slf, zCmd* cmd)
{
    const vector4& v = Node(slf)->GetVector4Attr(Text(cmd->In()->GetS()));
    cmd->Out()->SetF(v.x);
    cmd->Out()->SetF(v.y);
    cmd->Out()->SetF(v.z);
    cmd->Out()->SetF(v.w);
}
}

// In each prototype string the letters before the first underscore are the results and those after
// the last are the arguments, with v for none. "ffff_getvector4attr_s" thus takes one string and
// returns four floats, which is what its handler reads and writes. Changing a handler's reads or
// writes means changing its prototype too, and a new command needs a four-character code that this
// table does not use yet.
void zscenenode_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_addanimator_s", FourCC("ADDA"), n_addanimator);
    cl->AddCmd("i_getnumanimators_v", FourCC("GNMA"), n_getnumanimators);
    cl->AddCmd("s_getanimatorat_i", FourCC("GAAT"), n_getanimatorat);
    cl->AddCmd("b_loadresources_v", FourCC("LORE"), n_loadresources);
    cl->AddCmd("v_setlocalbox_ffffff", FourCC("SLCB"), n_setlocalbox);
    cl->AddCmd("ffffff_getlocalbox_v", FourCC("GLCB"), n_getlocalbox);
    cl->AddCmd("v_setrenderpri_i", FourCC("SRPR"), n_setrenderpri);
    cl->AddCmd("i_getrenderpri_v", FourCC("GRPR"), n_getrenderpri);
    cl->AddCmd("v_addhints_i", FourCC("ADDH"), n_addhints);
    cl->AddCmd("v_clearhints_i", FourCC("CLRH"), n_clearhints);
    cl->AddCmd("i_gethints_v", FourCC("GETH"), n_gethints);
    cl->AddCmd("b_hashints_i", FourCC("HASH"), n_hashints);
    cl->AddCmd("v_setintattr_si", FourCC("SINA"), n_setintattr);
    cl->AddCmd("i_getintattr_s", FourCC("GINA"), n_getintattr);
    cl->AddCmd("v_setfloatattr_sf", FourCC("SFLA"), n_setfloatattr);
    cl->AddCmd("f_getfloatattr_s", FourCC("GFLA"), n_getfloatattr);
    cl->AddCmd("v_setboolattr_sb", FourCC("SBOA"), n_setboolattr);
    cl->AddCmd("b_getboolattr_s", FourCC("GBOA"), n_getboolattr);
    cl->AddCmd("v_setstringattr_ss", FourCC("SSTA"), n_setstringattr);
    cl->AddCmd("s_getstringattr_s", FourCC("GSTA"), n_getstringattr);
    cl->AddCmd("v_setvector3attr_sfff", FourCC("SV3A"), n_setvector3attr);
    cl->AddCmd("fff_getvector3attr_s", FourCC("GV3A"), n_getvector3attr);
    cl->AddCmd("v_setvector4attr_sffff", FourCC("SV4A"), n_setvector4attr);
    cl->AddCmd("ffff_getvector4attr_s", FourCC("GV4A"), n_getvector4attr);
    cl->EndCmds();
}
