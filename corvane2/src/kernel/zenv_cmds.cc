//------------------------------------------------------------------------------
//  Script commands of zenv: read and set the value with its type.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "kernel/zenv.h"

namespace
{
// Gives "void" when no listed type is held, so a script can pick the matching getter. The cast is
// unchecked: these handlers rely on being registered for zEnv's class.
void n_gettype(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(static_cast<zEnv*>(slf)->GetTypeName());
}

void n_geti(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetI(static_cast<zEnv*>(slf)->GetI());
}

void n_getf(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetF(static_cast<zEnv*>(slf)->GetF());
}

void n_getb(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(static_cast<zEnv*>(slf)->GetB());
}

void n_gets(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(static_cast<zEnv*>(slf)->GetS());
}

void n_geto(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetO(static_cast<zEnv*>(slf)->GetO());
}

// Each Out() call moves on to the next output, so the order of these lines fixes the order a
// script receives: x, y, z, w.
void n_getf4(zRoot* slf, zCmd* cmd)
{
    float x, y, z, w;
    static_cast<zEnv*>(slf)->GetF4(x, y, z, w);
    cmd->Out()->SetF(x);
    cmd->Out()->SetF(y);
    cmd->Out()->SetF(z);
    cmd->Out()->SetF(w);
}

// The setters read their input with its own typed getter first, which checks the input.
void n_seti(zRoot* slf, zCmd* cmd)
{
    static_cast<zEnv*>(slf)->SetI(cmd->In()->GetI());
}

void n_setf(zRoot* slf, zCmd* cmd)
{
    static_cast<zEnv*>(slf)->SetF(cmd->In()->GetF());
}

void n_setb(zRoot* slf, zCmd* cmd)
{
    static_cast<zEnv*>(slf)->SetB(cmd->In()->GetB());
}

void n_sets(zRoot* slf, zCmd* cmd)
{
    static_cast<zEnv*>(slf)->SetS(cmd->In()->GetS());
}

void n_seto(zRoot* slf, zCmd* cmd)
{
    static_cast<zEnv*>(slf)->SetO(static_cast<zRoot*>(cmd->In()->GetO()));
}

// The inputs are read in separate statements because In() advances on each call and C++ leaves the
// evaluation order of function arguments open; reading them inside the SetF4 call could swap the
// parts.
void n_setf4(zRoot* slf, zCmd* cmd)
{
    const float x = cmd->In()->GetF();
    const float y = cmd->In()->GetF();
    const float z = cmd->In()->GetF();
    const float w = cmd->In()->GetF();
    static_cast<zEnv*>(slf)->SetF4(x, y, z, w);
}
}

// A signature lists output letters, name and input letters, split by underscores, with "v" for
// none: "ffff_getf4_v" has four float outputs and no input. The letters must agree in number, type
// and order with what the handler reads and writes.
void zenv_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("s_gettype_v", FourCC("GTYP"), n_gettype);
    cl->AddCmd("i_geti_v", FourCC("GETI"), n_geti);
    cl->AddCmd("f_getf_v", FourCC("GETF"), n_getf);
    cl->AddCmd("b_getb_v", FourCC("GETB"), n_getb);
    cl->AddCmd("s_gets_v", FourCC("GETS"), n_gets);
    cl->AddCmd("o_geto_v", FourCC("GETO"), n_geto);
    cl->AddCmd("ffff_getf4_v", FourCC("GTV4"), n_getf4);
    // The ids from here on are also written by zEnv::SaveCmds, so change both together.
    cl->AddCmd("v_seti_i", FourCC("SETI"), n_seti);
    cl->AddCmd("v_setf_f", FourCC("SETF"), n_setf);
    cl->AddCmd("v_setb_b", FourCC("SETB"), n_setb);
    cl->AddCmd("v_sets_s", FourCC("SETS"), n_sets);
    cl->AddCmd("v_seto_o", FourCC("SETO"), n_seto);
    cl->AddCmd("v_setf4_ffff", FourCC("STV4"), n_setf4);
    cl->EndCmds();
}
