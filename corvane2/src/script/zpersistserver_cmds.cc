//------------------------------------------------------------------------------
//  Script commands of zpersistserver: choosing the saver script server.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "script/zpersistserver.h"

namespace
{
void n_setsaverclass(zRoot* slf, zCmd* cmd)
{
    // A null string is passed on as an empty one, which SetSaverClass rejects with an assertion.
    const char* className = cmd->In()->GetS();
    static_cast<zPersistServer*>(slf)->SetSaverClass(className ? className : "");
}

void n_getsaverclass(zRoot* slf, zCmd* cmd)
{
    // The result is empty when no saver server is found.
    cmd->Out()->SetS(static_cast<zPersistServer*>(slf)->GetSaverClass().Get());
}
}

void zpersistserver_initcmds(zClass* cl)
{
    cl->BeginCmds();
    // The letters around the name give the result and argument types, here none and a string.
    cl->AddCmd("v_setsaverclass_s", FourCC("SSCL"), n_setsaverclass);
    cl->AddCmd("s_getsaverclass_v", FourCC("GSCL"), n_getsaverclass);
    cl->EndCmds();
}
