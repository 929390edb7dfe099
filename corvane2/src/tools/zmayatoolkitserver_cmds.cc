//------------------------------------------------------------------------------
//  Script command of zmayatoolkitserver: a parameter changed in the tool
//  chain, from whatever script source sends it.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "tools/zmayatoolkitserver.h"

namespace
{
zString Text(const char* s)
{
    return zString(s ? s : "");
}

// Handles one script call: the four strings are taken off the command and passed on to the server
// object that the command was sent to.
void n_changemayashaderparameter(zRoot* slf, zCmd* cmd)
{
    // Separate statements keep the reads in script order; as arguments of one call, the GetS calls
    // could run in any order and swap values.
    const zString shaderName = Text(cmd->In()->GetS());
    const zString group = Text(cmd->In()->GetS());
    const zString parameterID = Text(cmd->In()->GetS());
    const zString value = Text(cmd->In()->GetS());
    static_cast<zMayaToolkitServer*>(slf)->ChangeShaderParameter(shaderName, group, parameterID, value);
}
}

void zmayatoolkitserver_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_changemayashaderparameter_ssss", FourCC("SMSP"), n_changemayashaderparameter);
    cl->EndCmds();
}
