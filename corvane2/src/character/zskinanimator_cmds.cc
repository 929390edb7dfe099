//------------------------------------------------------------------------------
//  Script commands of zskinanimator: the animation, the joints of the
//  prototype's skeleton and the clips.
//------------------------------------------------------------------------------
#include "character/zskinanimator.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace
{
// The cast is unchecked, so these handlers may be registered only on a class whose objects are
// zSkinAnimator, which is why they stay local and reach the kernel through
// zskinanimator_initcmds().
zSkinAnimator* Anim(zRoot* slf)
{
    return static_cast<zSkinAnimator*>(slf);
}

// A null string argument becomes "", so the setters below receive a readable pointer.
const char* Text(const char* s)
{
    return s ? s : "";
}

void n_setanim(zRoot* slf, zCmd* cmd)
{
    Anim(slf)->SetAnim(Text(cmd->In()->GetS()));
}

void n_getanim(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(Anim(slf)->GetAnim());
}

void n_beginjoints(zRoot* slf, zCmd* cmd)
{
    Anim(slf)->GetCharacter().GetSkeleton().BeginJoints(cmd->In()->GetI());
}

void n_setjoint(zRoot* slf, zCmd* cmd)
{
    // Each Get call takes the next argument of the command. The reads stand in separate statements
    // because C++ leaves the order in which the arguments of one call are evaluated open.
    const int index = cmd->In()->GetI();
    const int parentIndex = cmd->In()->GetI();
    float f[10];
    for (float& v : f)
    {
        v = cmd->In()->GetF();
    }
    const char* name = Text(cmd->In()->GetS());
    // f[0] to f[2] fill the first vector, f[3] to f[6] the quaternion and f[7] to f[9] the second
    // vector, the order in which n_getjoint() writes them back.
    Anim(slf)->GetCharacter().GetSkeleton().SetJoint(index, parentIndex, vector3(f[0], f[1], f[2]),
                                                     quaternion(f[3], f[4], f[5], f[6]), vector3(f[7], f[8], f[9]),
                                                     name);
}

// Accepts the call that closes a joint block and changes nothing: n_setjoint() has already handed
// each joint to the skeleton.
void n_endjoints(zRoot* /*slf*/, zCmd* /*cmd*/)
{
}

void n_getnumjoints(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetI(Anim(slf)->GetCharacter().GetSkeleton().GetNumJoints());
}

void n_getjoint(zRoot* slf, zCmd* cmd)
{
    int parentIndex;
    vector3 t, s;
    quaternion r;
    zString name;
    Anim(slf)->GetCharacter().GetSkeleton().GetJoint(cmd->In()->GetI(), parentIndex, t, r, s, name);
    cmd->Out()->SetI(parentIndex);
    // The outputs must follow the prototype "iffffffffffs": the parent index, ten floats, then the
    // name.
    for (float f : {t.x, t.y, t.z, r.x, r.y, r.z, r.w, s.x, s.y, s.z})
    {
        cmd->Out()->SetF(f);
    }
    cmd->Out()->SetS(name.Get());
}

void n_beginclips(zRoot* slf, zCmd* cmd)
{
    Anim(slf)->BeginClips(cmd->In()->GetI());
}

void n_setclip(zRoot* slf, zCmd* cmd)
{
    const int clipIndex = cmd->In()->GetI();
    const int groupIndex = cmd->In()->GetI();
    Anim(slf)->SetClip(clipIndex, groupIndex, Text(cmd->In()->GetS()));
}

// Unlike n_endjoints(), this one is passed on to the animator, so scripts must close a clip block.
void n_endclips(zRoot* slf, zCmd* /*cmd*/)
{
    Anim(slf)->EndClips();
}

void n_getnumclips(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetI(Anim(slf)->GetNumClips());
}

void n_getclipat(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(Anim(slf)->GetClipAt(cmd->In()->GetI()).GetName().Get());
}

void n_setanimenabled(zRoot* slf, zCmd* cmd)
{
    Anim(slf)->SetAnimEnabled(cmd->In()->GetB());
}

void n_isanimenabled(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Anim(slf)->IsAnimEnabled());
}
}

// In a prototype the letters in front of the name are the outputs and those behind it the inputs:
// "v_setclip_iis" returns nothing and takes two ints and a string. They must agree in type and
// order with the Get and Set calls of the handler.
void zskinanimator_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_setanim_s", FourCC("SANM"), n_setanim);
    cl->AddCmd("s_getanim_v", FourCC("GANM"), n_getanim);
    cl->AddCmd("v_beginjoints_i", FourCC("BJNT"), n_beginjoints);
    cl->AddCmd("v_setjoint_iiffffffffffs", FourCC("SJNT"), n_setjoint);
    cl->AddCmd("v_endjoints_v", FourCC("EJNT"), n_endjoints);
    cl->AddCmd("i_getnumjoints_v", FourCC("GNJT"), n_getnumjoints);
    cl->AddCmd("iffffffffffs_getjoint_i", FourCC("GJNT"), n_getjoint);
    cl->AddCmd("v_beginclips_i", FourCC("BGCL"), n_beginclips);
    cl->AddCmd("v_setclip_iis", FourCC("STCL"), n_setclip);
    cl->AddCmd("v_endclips_v", FourCC("EDCL"), n_endclips);
    cl->AddCmd("i_getnumclips_v", FourCC("GNCL"), n_getnumclips);
    cl->AddCmd("s_getclipat_i", FourCC("GCLA"), n_getclipat);
    cl->AddCmd("v_setanimenabled_b", FourCC("SANE"), n_setanimenabled);
    cl->AddCmd("b_isanimenabled_v", FourCC("IAEN"), n_isanimenabled);
    cl->EndCmds();
}
