//------------------------------------------------------------------------------
//  Script commands of zvariableserver. Every variable is named by its text,
//  so naming a variable in a command declares it.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "kernel/zlog.h"
#include "variable/zvariableserver.h"

namespace
{
// The handlers below are registered for the zvariableserver class, which is what makes this
// unchecked cast valid.
zVariableServer* Self(zRoot* slf)
{
    return static_cast<zVariableServer*>(slf);
}

// the handle of the command's next input, a variable name
zVariable::Handle InHandle(zRoot* slf, zCmd* cmd)
{
    // Consumes one input, so it must be called at the point where the name stands among the
    // command's arguments. A name not seen before is registered with code 0.
    const char* name = cmd->In()->GetS();
    return Self(slf)->GetVariableHandleByName(name ? name : "");
}

void n_declarevariable(zRoot* slf, zCmd* cmd)
{
    // Two statements fix the order of the inputs. Read inside one call's argument list, they could
    // be evaluated in either order, and name and code could change places.
    const char* name = cmd->In()->GetS();
    const char* fourcc = cmd->In()->GetS();
    Self(slf)->DeclareVariable(name ? name : "", zVariableServer::StringToFourCC(fourcc ? fourcc : ""));
}

void n_getnumvariables(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetI(Self(slf)->GetNumVariables());
}

void n_getvariableat(zRoot* slf, zCmd* cmd)
{
    const int index = cmd->In()->GetI();
    const char* name = nullptr;
    uint32_t fourcc = 0;
    // Zero-filled so that the second output is an empty text for an index out of range. Both
    // outputs are set in either case, matching the two strings in the command's signature.
    char buf[5] = {0};
    if ((index >= 0) && (index < Self(slf)->GetNumVariables()))
    {
        Self(slf)->GetVariableAt(index, name, fourcc);
        zVariableServer::FourCCToString(fourcc, buf, sizeof(buf));
    }
    else
    {
        // a script's mistake: answer with empty texts rather than read past the declarations
        LogPrintf("zVariableServer: no variable at index %d\n", index);
    }
    cmd->Out()->SetS(name ? name : "");
    cmd->Out()->SetS(buf);
}

void n_getfloatvariable(zRoot* slf, zCmd* cmd)
{
    // Asking for a name registers it but gives it no value: unless a global variable was set under
    // it, the get ends in a fatal error. The other typed getters do the same.
    cmd->Out()->SetF(Self(slf)->GetFloatVariable(InHandle(slf, cmd)));
}

void n_getintvariable(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetI(Self(slf)->GetIntVariable(InHandle(slf, cmd)));
}

void n_getvectorvariable(zRoot* slf, zCmd* cmd)
{
    const vector4 v = Self(slf)->GetVectorVariable(InHandle(slf, cmd));
    cmd->Out()->SetF(v.x);
    cmd->Out()->SetF(v.y);
    cmd->Out()->SetF(v.z);
    cmd->Out()->SetF(v.w);
}

void n_getstringvariable(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(Self(slf)->GetStringVariable(InHandle(slf, cmd)));
}

void n_setfloatvariable(zRoot* slf, zCmd* cmd)
{
    // Taken in its own statement so that the name is read before the value.
    const zVariable::Handle h = InHandle(slf, cmd);
    Self(slf)->SetFloatVariable(h, cmd->In()->GetF());
}

void n_setintvariable(zRoot* slf, zCmd* cmd)
{
    const zVariable::Handle h = InHandle(slf, cmd);
    Self(slf)->SetIntVariable(h, cmd->In()->GetI());
}

void n_setvectorvariable(zRoot* slf, zCmd* cmd)
{
    const zVariable::Handle h = InHandle(slf, cmd);
    vector4 v;
    v.x = cmd->In()->GetF();
    v.y = cmd->In()->GetF();
    v.z = cmd->In()->GetF();
    v.w = cmd->In()->GetF();
    Self(slf)->SetVectorVariable(h, v);
}

void n_setstringvariable(zRoot* slf, zCmd* cmd)
{
    const zVariable::Handle h = InHandle(slf, cmd);
    const char* val = cmd->In()->GetS();
    Self(slf)->SetStringVariable(h, val ? val : "");
}
}

void zvariableserver_initcmds(zClass* cl)
{
    // Letters before the name are outputs and letters after it are inputs, with v for none:
    // "ss_getvariableat_i" takes an int and returns two strings. Each handler reads and writes in
    // that order and number, so change the signature and the handler together.
    cl->BeginCmds();
    cl->AddCmd("v_declarevariable_ss", FourCC("DCLV"), n_declarevariable);
    cl->AddCmd("i_getnumvariables_v", FourCC("GNMV"), n_getnumvariables);
    cl->AddCmd("ss_getvariableat_i", FourCC("GVAT"), n_getvariableat);
    cl->AddCmd("f_getfloatvariable_s", FourCC("GFLV"), n_getfloatvariable);
    cl->AddCmd("i_getintvariable_s", FourCC("GINV"), n_getintvariable);
    cl->AddCmd("ffff_getvectorvariable_s", FourCC("GVCV"), n_getvectorvariable);
    cl->AddCmd("s_getstringvariable_s", FourCC("GSTV"), n_getstringvariable);
    cl->AddCmd("v_setfloatvariable_sf", FourCC("SFLV"), n_setfloatvariable);
    cl->AddCmd("v_setintvariable_si", FourCC("SINV"), n_setintvariable);
    cl->AddCmd("v_setvectorvariable_sffff", FourCC("SVCV"), n_setvectorvariable);
    cl->AddCmd("v_setstringvariable_ss", FourCC("SSTV"), n_setstringvariable);
    cl->EndCmds();
}
