//------------------------------------------------------------------------------
//  Script commands of ztransformnode: the node flags and the local
//  transform, angles in degrees.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "mathlib/zmath.h"
#include "zvector3cmdargs.h"
#include "scene/ztransformnode.h"

namespace
{
using zVector3CmdArgs::ToDegrees;
using zVector3CmdArgs::ToRadians;
// The cast is unchecked and relies on these handlers being registered for ztransformnode alone or
// classes derived from it.
zTransformNode* Node(zRoot* slf)
{
    return static_cast<zTransformNode*>(slf);
}

// Writes the three results in x, y, z order; Out() steps to the next result with each call.
void SetVector3(zCmd* cmd, const vector3& v)
{
    cmd->Out()->SetF(v.x);
    cmd->Out()->SetF(v.y);
    cmd->Out()->SetF(v.z);
}

// The flag commands come in pairs: the setter reads one bool, the query writes one. Several modes
// may be set at the same time, as no setter here clears another; RenderTransform then picks the
// first in its own order.
void n_setactive(zRoot* slf, zCmd* cmd)
{
    Node(slf)->SetActive(cmd->In()->GetB());
}
void n_isactive(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Node(slf)->IsActive());
}
void n_setlockviewer(zRoot* slf, zCmd* cmd)
{
    Node(slf)->SetLockViewer(cmd->In()->GetB());
}
void n_islockviewer(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Node(slf)->IsLockViewer());
}
// Has an effect in RenderTransform when the sprite, billboard, view space and lock viewer flags
// are all off, since this one is tested last.
void n_setignoreparent(zRoot* slf, zCmd* cmd)
{
    Node(slf)->SetIgnoreParent(cmd->In()->GetB());
}
void n_isparentignored(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Node(slf)->IsParentIgnored());
}
// RenderTransform tests this flag first, so it hides the other modes while it is set.
void n_setsprite(zRoot* slf, zCmd* cmd)
{
    Node(slf)->SetSprite(cmd->In()->GetB());
}
void n_issprite(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Node(slf)->IsSprite());
}
void n_setbillboard(zRoot* slf, zCmd* cmd)
{
    Node(slf)->SetBillboard(cmd->In()->GetB());
}
void n_isbillboard(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Node(slf)->IsBillboard());
}
void n_setviewspace(zRoot* slf, zCmd* cmd)
{
    Node(slf)->SetViewSpace(cmd->In()->GetB());
}
void n_isviewspace(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Node(slf)->IsViewSpace());
}

void n_setposition(zRoot* slf, zCmd* cmd)
{
    Node(slf)->SetPosition(zVector3CmdArgs::Read(cmd));
}
void n_setposx(zRoot* slf, zCmd* cmd)
{
    // Reads the whole position, changes one component and writes it back: (1, 2, 3) with the
    // argument 7 becomes (7, 2, 3).
    vector3 p = Node(slf)->GetPosition();
    p.x = cmd->In()->GetF();
    Node(slf)->SetPosition(p);
}
void n_setposy(zRoot* slf, zCmd* cmd)
{
    vector3 p = Node(slf)->GetPosition();
    p.y = cmd->In()->GetF();
    Node(slf)->SetPosition(p);
}
void n_setposz(zRoot* slf, zCmd* cmd)
{
    vector3 p = Node(slf)->GetPosition();
    p.z = cmd->In()->GetF();
    Node(slf)->SetPosition(p);
}
void n_getposition(zRoot* slf, zCmd* cmd)
{
    SetVector3(cmd, Node(slf)->GetPosition());
}

void n_seteuler(zRoot* slf, zCmd* cmd)
{
    // The node keeps radians, so the script's 0 90 0 is stored as about (0, 1.5708, 0).
    Node(slf)->SetEuler(ToRadians(zVector3CmdArgs::Read(cmd)));
}
void n_seteulerx(zRoot* slf, zCmd* cmd)
{
    // GetEuler gives radians, so just the new component is converted; running the whole vector
    // through ToRadians would shrink y and z on each call.
    vector3 e = Node(slf)->GetEuler();
    e.x = degrees_to_radians(cmd->In()->GetF());
    Node(slf)->SetEuler(e);
}
void n_seteulery(zRoot* slf, zCmd* cmd)
{
    // Works like n_seteulerx: x and z are already radians and go back unchanged.
    vector3 e = Node(slf)->GetEuler();
    e.y = degrees_to_radians(cmd->In()->GetF());
    Node(slf)->SetEuler(e);
}
void n_seteulerz(zRoot* slf, zCmd* cmd)
{
    vector3 e = Node(slf)->GetEuler();
    e.z = degrees_to_radians(cmd->In()->GetF());
    Node(slf)->SetEuler(e);
}
void n_geteuler(zRoot* slf, zCmd* cmd)
{
    // Turns the stored radians back to degrees, so a script reads the unit it wrote, apart from
    // rounding.
    SetVector3(cmd, ToDegrees(Node(slf)->GetEuler()));
}

void n_setquat(zRoot* slf, zCmd* cmd)
{
    // The order is x, y, z, w with the real part last, so no rotation is 0 0 0 1. The values are
    // passed on as they come, without normalising them here.
    quaternion q;
    q.x = cmd->In()->GetF();
    q.y = cmd->In()->GetF();
    q.z = cmd->In()->GetF();
    q.w = cmd->In()->GetF();
    Node(slf)->SetQuat(q);
}
void n_getquat(zRoot* slf, zCmd* cmd)
{
    // Keeps the argument order of n_setquat, so the four results can be handed straight back to
    // it.
    const quaternion& q = Node(slf)->GetQuat();
    cmd->Out()->SetF(q.x);
    cmd->Out()->SetF(q.y);
    cmd->Out()->SetF(q.z);
    cmd->Out()->SetF(q.w);
}

// The arguments are factors per axis; 1 1 1 is the unit scale that SaveCmds leaves out.
void n_setscale(zRoot* slf, zCmd* cmd)
{
    Node(slf)->SetScale(zVector3CmdArgs::Read(cmd));
}
void n_getscale(zRoot* slf, zCmd* cmd)
{
    SetVector3(cmd, Node(slf)->GetScale());
}
void n_setscalepivot(zRoot* slf, zCmd* cmd)
{
    Node(slf)->SetScalePivot(zVector3CmdArgs::Read(cmd));
}
void n_getscalepivot(zRoot* slf, zCmd* cmd)
{
    SetVector3(cmd, Node(slf)->GetScalePivot());
}
void n_setrotatepivot(zRoot* slf, zCmd* cmd)
{
    Node(slf)->SetRotatePivot(zVector3CmdArgs::Read(cmd));
}
void n_getrotatepivot(zRoot* slf, zCmd* cmd)
{
    SetVector3(cmd, Node(slf)->GetRotatePivot());
}
// SaveCmds asks the same question before it writes a scale pivot.
void n_hasscalepivot(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Node(slf)->HasScalePivot());
}
void n_hasrotatepivot(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Node(slf)->HasRotatePivot());
}
}

// Ties the script names and ids to the handlers above. The command set is opened by BeginCmds and
// closed by EndCmds, so a new command has to be added between the two.
void ztransformnode_initcmds(zClass* cl)
{
    cl->BeginCmds();
    // A name is built from result types, command and argument types, where v stands for none:
    // fff_getposition_v gives three floats and takes nothing. The letters must agree with what the
    // handler reads and writes. The id must agree with the one SaveCmds uses, because saved binary
    // scripts find their commands by id.
    cl->AddCmd("v_setactive_b", FourCC("SACT"), n_setactive);
    cl->AddCmd("b_isactive_v", FourCC("IACT"), n_isactive);
    cl->AddCmd("v_setlockviewer_b", FourCC("SLKV"), n_setlockviewer);
    cl->AddCmd("b_islockviewer_v", FourCC("ILKV"), n_islockviewer);
    cl->AddCmd("v_setignoreparent_b", FourCC("SIPS"), n_setignoreparent);
    cl->AddCmd("b_isparentignored_v", FourCC("IIPS"), n_isparentignored);
    cl->AddCmd("v_setsprite_b", FourCC("SSPR"), n_setsprite);
    cl->AddCmd("b_issprite_v", FourCC("ISPR"), n_issprite);
    cl->AddCmd("v_setbillboard_b", FourCC("SBLB"), n_setbillboard);
    cl->AddCmd("b_isbillboard_v", FourCC("IBLB"), n_isbillboard);
    cl->AddCmd("v_setviewspace_b", FourCC("SVSP"), n_setviewspace);
    cl->AddCmd("b_isviewspace_v", FourCC("IVSP"), n_isviewspace);
    cl->AddCmd("v_setposition_fff", FourCC("SPOS"), n_setposition);
    // The single-axis commands are for scripts; SaveCmds writes the whole position with SPOS.
    cl->AddCmd("v_setposx_f", FourCC("SPOX"), n_setposx);
    cl->AddCmd("v_setposy_f", FourCC("SPOY"), n_setposy);
    cl->AddCmd("v_setposz_f", FourCC("SPOZ"), n_setposz);
    cl->AddCmd("fff_getposition_v", FourCC("GPOS"), n_getposition);
    cl->AddCmd("v_seteuler_fff", FourCC("SEUL"), n_seteuler);
    cl->AddCmd("v_seteulerx_f", FourCC("SEUX"), n_seteulerx);
    cl->AddCmd("v_seteulery_f", FourCC("SEUY"), n_seteulery);
    cl->AddCmd("v_seteulerz_f", FourCC("SEUZ"), n_seteulerz);
    cl->AddCmd("fff_geteuler_v", FourCC("GEUL"), n_geteuler);
    // SaveCmds writes this command in place of SEUL when the transform does not hold euler angles.
    cl->AddCmd("v_setquat_ffff", FourCC("SQUT"), n_setquat);
    cl->AddCmd("ffff_getquat_v", FourCC("GQUT"), n_getquat);
    cl->AddCmd("v_setscale_fff", FourCC("SSCL"), n_setscale);
    cl->AddCmd("fff_getscale_v", FourCC("GSCL"), n_getscale);
    cl->AddCmd("v_setscalepivot_fff", FourCC("SSCP"), n_setscalepivot);
    cl->AddCmd("fff_getscalepivot_v", FourCC("GSCP"), n_getscalepivot);
    cl->AddCmd("v_setrotatepivot_fff", FourCC("SRTP"), n_setrotatepivot);
    cl->AddCmd("fff_getrotatepivot_v", FourCC("GRTP"), n_getrotatepivot);
    cl->AddCmd("b_hasscalepivot_v", FourCC("HSCP"), n_hasscalepivot);
    cl->AddCmd("b_hasrotatepivot_v", FourCC("HRTP"), n_hasrotatepivot);
    cl->EndCmds();
}
