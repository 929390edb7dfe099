//------------------------------------------------------------------------------
//  Script commands of zmultilayerednode: per-layer uv stretch and specular
//  intensity.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "scene/zmultilayerednode.h"

namespace
{
zMultiLayeredNode* Node(zRoot* slf)
{
    return static_cast<zMultiLayeredNode*>(slf);
}

void n_setuvstretch(zRoot* slf, zCmd* cmd)
{
    // The layer is read into a local first. C++ leaves the order of function arguments open, and
    // with both reads in one call the float could be fetched before the int.
    const int layer = cmd->In()->GetI();
    Node(slf)->SetUvStretch(layer, cmd->In()->GetF());
}

void n_setspecintensity(zRoot* slf, zCmd* cmd)
{
    const int layer = cmd->In()->GetI();
    Node(slf)->SetSpecIntensity(layer, cmd->In()->GetF());
}
}

void zmultilayerednode_initcmds(zClass* cl)
{
    cl->BeginCmds();
    // STUS and SSPI are also written by SaveCmds with a layer index and a value, which matches the
    // "if" arguments here.
    cl->AddCmd("v_setuvstretch_if", FourCC("STUS"), n_setuvstretch);
    cl->AddCmd("v_setspecintensity_if", FourCC("SSPI"), n_setspecintensity);
    cl->EndCmds();
}
