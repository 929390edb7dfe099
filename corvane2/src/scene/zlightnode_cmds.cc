//------------------------------------------------------------------------------
//  Script commands of zlightnode: the light's type by name and whether it
//  casts shadows.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "scene/zlightnode.h"

namespace
{
zLightNode* Node(zRoot* slf)
{
    // The cast is unchecked and relies on the handlers being registered for this class alone.
    return static_cast<zLightNode*>(slf);
}

void n_settype(zRoot* slf, zCmd* cmd)
{
    // This is the reverse of n_gettype. SaveCmds writes the same type names, so a change to the
    // names affects saved scripts too.
    Node(slf)->SetType(zLight::StringToType(cmd->In()->GetS()));
}

void n_gettype(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(zLight::TypeToString(Node(slf)->GetType()));
}

void n_setcastshadows(zRoot* slf, zCmd* cmd)
{
    Node(slf)->SetCastShadows(cmd->In()->GetB());
}

void n_getcastshadows(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Node(slf)->GetCastShadows());
}
}

void zlightnode_initcmds(zClass* cl)
{
    cl->BeginCmds();
    // STYP here and STCS below are also the codes zLightNode::SaveCmds asks for. They have to
    // change together, or saving no longer finds its commands.
    cl->AddCmd("v_settype_s", FourCC("STYP"), n_settype);
    cl->AddCmd("s_gettype_v", FourCC("GTYP"), n_gettype);
    cl->AddCmd("v_setcastshadows_b", FourCC("STCS"), n_setcastshadows);
    cl->AddCmd("b_getcastshadows_v", FourCC("GTCS"), n_getcastshadows);
    cl->EndCmds();
}
