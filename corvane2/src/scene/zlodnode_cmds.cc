//------------------------------------------------------------------------------
//  Script commands of zlodnode: the distance thresholds and the band.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "kernel/zlog.h"
#include "scene/zlodnode.h"

namespace
{
zLodNode* Node(zRoot* slf)
{
    // The cast is unchecked, so slf must be a zLodNode.
    return static_cast<zLodNode*>(slf);
}

void n_appendthreshold(zRoot* slf, zCmd* cmd)
{
    // Thresholds have no index here, so the order of the calls decides which child they belong to:
    // the first one is for the second child, since the first child needs none. SaveCmds writes one
    // such command per threshold in the same order.
    Node(slf)->AppendThreshold(cmd->In()->GetF());
}

void n_getthreshold(zRoot* slf, zCmd* cmd)
{
    const int index = cmd->In()->GetI();
    // With three thresholds the indices 0 to 2 pass, while 3 and -1 are refused.
    if ((index < 0) || (index >= Node(slf)->GetNumThresholds()))
    {
        // a script's bad index must not read past the array
        LogPrintf("zLodNode '%s': no threshold %d\n", slf->GetName(), index);
        // The result is still set on failure, so the script reads 0 and only the log tells a bad
        // index from a real threshold of 0.
        cmd->Out()->SetF(0.0f);
        return;
    }
    cmd->Out()->SetF(Node(slf)->GetThreshold(index));
}

void n_setmindistance(zRoot* slf, zCmd* cmd)
{
    // Attach compares strictly, so a node exactly at the minimum distance is not drawn. The
    // default of -5000 lets a distance of 0 pass.
    Node(slf)->SetMinDistance(cmd->In()->GetF());
}

void n_getmindistance(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetF(Node(slf)->GetMinDistance());
}

void n_setmaxdistance(zRoot* slf, zCmd* cmd)
{
    // This end is exclusive too: with the default of 5000, a node 5000 away attaches no child.
    Node(slf)->SetMaxDistance(cmd->In()->GetF());
}

void n_getmaxdistance(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetF(Node(slf)->GetMaxDistance());
}
}

void zlodnode_initcmds(zClass* cl)
{
    cl->BeginCmds();
    // ATHR, SMID and SMAD are the codes that zLodNode::SaveCmds writes, so they must stay the same
    // in both places.
    cl->AddCmd("v_appendthreshold_f", FourCC("ATHR"), n_appendthreshold);
    cl->AddCmd("f_getthreshold_i", FourCC("GTHR"), n_getthreshold);
    cl->AddCmd("v_setmindistance_f", FourCC("SMID"), n_setmindistance);
    cl->AddCmd("f_getmindistance_v", FourCC("GMID"), n_getmindistance);
    cl->AddCmd("v_setmaxdistance_f", FourCC("SMAD"), n_setmaxdistance);
    // the name as the object scripts know it
    cl->AddCmd("f_getmaydistance_v", FourCC("GMAD"), n_getmaxdistance);
    cl->EndCmds();
}
