//------------------------------------------------------------------------------
//  Script commands of zmaterialnode: the render-path shader and the tool
//  chain's shader name.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "scene/zmaterialnode.h"

namespace
{
zMaterialNode* Node(zRoot* slf)
{
    // The cast is unchecked, so slf must be a zMaterialNode.
    return static_cast<zMaterialNode*>(slf);
}

void n_setshader(zRoot* slf, zCmd* cmd)
{
    const char* name = cmd->In()->GetS();
    // A null string becomes an empty one because SetShader asserts on null. With an empty name
    // LoadResources sets the index to -1 and the node is not drawn.
    Node(slf)->SetShader(name ? name : "");
}

void n_getshader(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(Node(slf)->GetShader());
}

void n_setmayashadername(zRoot* slf, zCmd* cmd)
{
    const char* name = cmd->In()->GetS();
    // Null becomes an empty name here too, and SaveCmds then leaves the command out.
    Node(slf)->SetMayaShaderName(zString(name ? name : ""));
}

void n_getmayashadername(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(Node(slf)->GetMayaShaderName().Get());
}
}

void zmaterialnode_initcmds(zClass* cl)
{
    cl->BeginCmds();
    // SSHD and SMSN are the codes SaveCmds uses, so a change here has to be made there as well.
    cl->AddCmd("v_setshader_s", FourCC("SSHD"), n_setshader);
    cl->AddCmd("s_getshader_v", FourCC("GSHD"), n_getshader);
    cl->AddCmd("v_setmayashadername_s", FourCC("SMSN"), n_setmayashadername);
    cl->AddCmd("s_getmayashadername_v", FourCC("GMSN"), n_getmayashadername);
    cl->EndCmds();
}
