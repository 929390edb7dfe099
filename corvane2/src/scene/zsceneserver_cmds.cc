//------------------------------------------------------------------------------
//  Script commands of zsceneserver: the render path file and the switches
//  of the frame.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "scene/zsceneserver.h"

namespace
{
// The cast is unchecked, so these handlers may only be registered on the class of zSceneServer or
// one derived from it; on another object the pointer would be used as the wrong type.
zSceneServer* Server(zRoot* slf)
{
    return static_cast<zSceneServer*>(slf);
}

// Setters in this table take their one argument from cmd->In() and leave the output untouched;
// getters do the reverse through cmd->Out().
void n_setrenderpathfilename(zRoot* slf, zCmd* cmd)
{
    // A null argument is turned into an empty string before the zString is built, so the server is
    // never handed a null name from here.
    const char* name = cmd->In()->GetS();
    Server(slf)->SetRenderPathFilename(zString(name ? name : ""));
}

void n_getrenderpathfilename(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(Server(slf)->GetRenderPathFilename().Get());
}

void n_setobeylightlinks(zRoot* slf, zCmd* cmd)
{
    Server(slf)->SetObeyLightLinks(cmd->In()->GetB());
}

void n_getobeylightlinks(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Server(slf)->GetObeyLightLinks());
}

void n_setrenderdebug(zRoot* slf, zCmd* cmd)
{
    Server(slf)->SetRenderDebug(cmd->In()->GetB());
}

void n_getrenderdebug(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Server(slf)->GetRenderDebug());
}

void n_setocclusionquery(zRoot* slf, zCmd* cmd)
{
    Server(slf)->SetOcclusionQuery(cmd->In()->GetB());
}

void n_getocclusionquery(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Server(slf)->GetOcclusionQuery());
}

void n_setclipplanefencing(zRoot* slf, zCmd* cmd)
{
    Server(slf)->SetClipPlaneFencing(cmd->In()->GetB());
}

void n_getclipplanefencing(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Server(slf)->GetClipPlaneFencing());
}

void n_setrendermaterialcomplexity(zRoot* slf, zCmd* cmd)
{
    Server(slf)->SetRenderMaterialComplexity(cmd->In()->GetB());
}

void n_getrendermaterialcomplexity(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Server(slf)->GetRenderMaterialComplexity());
}

// Reads no argument and returns no value, so the command object stays unused; the new state can be
// read with b_getrendermaterialcomplexity_v.
void n_togglerendermaterialcomplexity(zRoot* slf, zCmd* /*cmd*/)
{
    Server(slf)->ToggleRenderMaterialComplexity();
}
}

// In each prototype string the letter before the first underscore is the result and the one after
// the last is the argument: v for none, s for a string, b for a bool. They have to agree with the
// accessors in the handler: b_getrenderdebug_v belongs to a handler that calls SetB on the output
// and reads no input.
void zsceneserver_initcmds(zClass* cl)
{
    cl->BeginCmds();
    // The four-character code identifies the command within the class, so each entry needs its
    // own; here the setter starts with S and its getter with G.
    cl->AddCmd("v_setrenderpathfilename_s", FourCC("SRPF"), n_setrenderpathfilename);
    cl->AddCmd("s_getrenderpathfilename_v", FourCC("GRPF"), n_getrenderpathfilename);
    cl->AddCmd("v_setobeylightlinks_b", FourCC("SOLL"), n_setobeylightlinks);
    cl->AddCmd("b_getobeylightlinks_v", FourCC("GOLL"), n_getobeylightlinks);
    cl->AddCmd("v_setrenderdebug_b", FourCC("SDBG"), n_setrenderdebug);
    cl->AddCmd("b_getrenderdebug_v", FourCC("GDBG"), n_getrenderdebug);
    cl->AddCmd("v_setocclusionquery_b", FourCC("SOCQ"), n_setocclusionquery);
    cl->AddCmd("b_getocclusionquery_v", FourCC("GOCQ"), n_getocclusionquery);
    cl->AddCmd("v_setclipplanefencing_b", FourCC("SCPF"), n_setclipplanefencing);
    cl->AddCmd("b_getclipplanefencing_v", FourCC("GCPF"), n_getclipplanefencing);
    cl->AddCmd("v_setrendermaterialcomplexity_b", FourCC("SRMC"), n_setrendermaterialcomplexity);
    cl->AddCmd("b_getrendermaterialcomplexity_v", FourCC("GRMC"), n_getrendermaterialcomplexity);
    cl->AddCmd("v_togglerendermaterialcomplexity_v", FourCC("TRMC"), n_togglerendermaterialcomplexity);
    cl->EndCmds();
}
