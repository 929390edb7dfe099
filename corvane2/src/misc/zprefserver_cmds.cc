//------------------------------------------------------------------------------
//  Script commands of zprefserver: names, opening and closing, typed reads and
//  writes. Each works on the object it is sent to.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "misc/zprefserver.h"

namespace
{
// Unchecked cast: the commands may be registered only for zPrefServer or a class derived from it.
// Overridden methods still run, so a derived server needs no command functions of its own for
// these.
zPrefServer* Pref(zRoot* slf)
{
    return static_cast<zPrefServer*>(slf);
}

void n_setcompanyname(zRoot* slf, zCmd* cmd)
{
    Pref(slf)->SetCompanyName(cmd->In()->GetS());
}

void n_getcompanyname(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(Pref(slf)->GetCompanyName().Get());
}

void n_setapplicationname(zRoot* slf, zCmd* cmd)
{
    Pref(slf)->SetApplicationName(cmd->In()->GetS());
}

void n_getapplicationname(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(Pref(slf)->GetApplicationName().Get());
}

// Open asserts that both names are set and that the server is not open yet, so a script has to
// send setcompanyname and setapplicationname first.
void n_open(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Pref(slf)->Open());
}

// Close asserts an open server; a script that is unsure can ask isopen before.
void n_close(zRoot* slf, zCmd* /*cmd*/)
{
    Pref(slf)->Close();
}

void n_isopen(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Pref(slf)->IsOpen());
}

void n_keyexists(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Pref(slf)->KeyExists(cmd->In()->GetS()));
}

void n_writestring(zRoot* slf, zCmd* cmd)
{
    // Each In() call takes the next argument, so the reads must follow the prototype, key first.
    // They are separate statements because C++ does not fix the order in which the arguments of
    // one call are evaluated.
    const zString key = cmd->In()->GetS();
    const zString text = cmd->In()->GetS();
    cmd->Out()->SetB(Pref(slf)->WriteString(key, text));
}

void n_writeint(zRoot* slf, zCmd* cmd)
{
    const zString key = cmd->In()->GetS();
    const int value = cmd->In()->GetI();
    // The result is false when the store did not take the value; the base class reports that for
    // every write.
    cmd->Out()->SetB(Pref(slf)->WriteInt(key, value));
}

void n_writefloat(zRoot* slf, zCmd* cmd)
{
    const zString key = cmd->In()->GetS();
    const float value = cmd->In()->GetF();
    cmd->Out()->SetB(Pref(slf)->WriteFloat(key, value));
}

void n_writebool(zRoot* slf, zCmd* cmd)
{
    const zString key = cmd->In()->GetS();
    const bool value = cmd->In()->GetB();
    cmd->Out()->SetB(Pref(slf)->WriteBool(key, value));
}

void n_writevector4(zRoot* slf, zCmd* cmd)
{
    const zString key = cmd->In()->GetS();
    vector4 v;
    // Four separate reads keep the components in the order x, y, z, w of the prototype's ffff.
    v.x = cmd->In()->GetF();
    v.y = cmd->In()->GetF();
    v.z = cmd->In()->GetF();
    v.w = cmd->In()->GetF();
    cmd->Out()->SetB(Pref(slf)->WriteVector4(key, v));
}

void n_writevector3(zRoot* slf, zCmd* cmd)
{
    const zString key = cmd->In()->GetS();
    vector3 v;
    v.x = cmd->In()->GetF();
    v.y = cmd->In()->GetF();
    v.z = cmd->In()->GetF();
    cmd->Out()->SetB(Pref(slf)->WriteVector3(key, v));
}

void n_readstring(zRoot* slf, zCmd* cmd)
{
    // The local keeps the text alive while SetS reads its characters.
    const zString text = Pref(slf)->ReadString(cmd->In()->GetS());
    cmd->Out()->SetS(text.Get());
}

void n_readint(zRoot* slf, zCmd* cmd)
{
    // The script gets just a number, so a missing key is not reported as such; keyexists answers
    // that.
    cmd->Out()->SetI(Pref(slf)->ReadInt(cmd->In()->GetS()));
}

void n_readfloat(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetF(Pref(slf)->ReadFloat(cmd->In()->GetS()));
}

void n_readbool(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Pref(slf)->ReadBool(cmd->In()->GetS()));
}

void n_readvector4(zRoot* slf, zCmd* cmd)
{
    const vector4 v = Pref(slf)->ReadVector4(cmd->In()->GetS());
    // Each Out() call fills the next result, so the order of these lines is the order in which the
    // script receives the components.
    cmd->Out()->SetF(v.x);
    cmd->Out()->SetF(v.y);
    cmd->Out()->SetF(v.z);
    cmd->Out()->SetF(v.w);
}

void n_readvector3(zRoot* slf, zCmd* cmd)
{
    const vector3 v = Pref(slf)->ReadVector3(cmd->In()->GetS());
    cmd->Out()->SetF(v.x);
    cmd->Out()->SetF(v.y);
    cmd->Out()->SetF(v.z);
}
}

// Letters before the name are results, letters after it arguments, v meaning none.
// b_writevector4_sffff takes a key and four floats and returns a success flag, which is what
// n_writevector4 reads and sets. Changing a prototype means changing its function too.
void zprefserver_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_setcompanyname_s", FourCC("SCPN"), n_setcompanyname);
    cl->AddCmd("s_getcompanyname_v", FourCC("GCPN"), n_getcompanyname);
    cl->AddCmd("v_setapplicationname_s", FourCC("SAPN"), n_setapplicationname);
    cl->AddCmd("s_getapplicationname_v", FourCC("GAPN"), n_getapplicationname);
    cl->AddCmd("b_open_v", FourCC("OPEN"), n_open);
    cl->AddCmd("v_close_v", FourCC("CLOS"), n_close);
    cl->AddCmd("b_isopen_v", FourCC("ISOP"), n_isopen);
    cl->AddCmd("b_keyexists_s", FourCC("KEXT"), n_keyexists);
    cl->AddCmd("b_writestring_ss", FourCC("WSTR"), n_writestring);
    cl->AddCmd("b_writeint_si", FourCC("WINT"), n_writeint);
    cl->AddCmd("b_writefloat_sf", FourCC("WFLT"), n_writefloat);
    cl->AddCmd("b_writebool_sb", FourCC("WBOL"), n_writebool);
    cl->AddCmd("b_writevector4_sffff", FourCC("WVC4"), n_writevector4);
    cl->AddCmd("b_writevector3_sfff", FourCC("WVC3"), n_writevector3);
    cl->AddCmd("s_readstring_s", FourCC("RSTR"), n_readstring);
    cl->AddCmd("i_readint_s", FourCC("RINT"), n_readint);
    cl->AddCmd("f_readfloat_s", FourCC("RFLT"), n_readfloat);
    cl->AddCmd("b_readbool_s", FourCC("RBOL"), n_readbool);
    cl->AddCmd("ffff_readvector4_s", FourCC("RVC4"), n_readvector4);
    cl->AddCmd("fff_readvector3_s", FourCC("RVC3"), n_readvector3);
    cl->EndCmds();
}
