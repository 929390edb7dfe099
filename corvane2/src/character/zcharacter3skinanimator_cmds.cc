//------------------------------------------------------------------------------
//  Script commands of zcharacter3skinanimator: the variation animation and
//  its variations.
//------------------------------------------------------------------------------
#include "character/zcharacter3skinanimator.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace
{
// The cast is unchecked; it relies on these commands being registered only for this class.
zCharacter3SkinAnimator* Anim(zRoot* slf)
{
    return static_cast<zCharacter3SkinAnimator*>(slf);
}

// Turns a null string argument into an empty one, so that the setters below get a valid text.
const char* Text(const char* s)
{
    return s ? s : "";
}

void n_setvariations(zRoot* slf, zCmd* cmd)
{
    Anim(slf)->SetVariationsFile(Text(cmd->In()->GetS()));
}

void n_getvariations(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(Anim(slf)->GetVariationsFile().Get());
}

void n_beginvariations(zRoot* slf, zCmd* cmd)
{
    Anim(slf)->BeginVariations(cmd->In()->GetI());
}

void n_setvariation(zRoot* slf, zCmd* cmd)
{
    // Each read takes the next argument, so the two integers are read in separate statements. C++
    // does not fix the order in which function arguments are evaluated, and index and group could
    // otherwise be swapped.
    const int index = cmd->In()->GetI();
    const int groupIndex = cmd->In()->GetI();
    Anim(slf)->SetVariation(index, groupIndex, Text(cmd->In()->GetS()));
}

void n_endvariations(zRoot* slf, zCmd* /*cmd*/)
{
    Anim(slf)->EndVariations();
}
}

void zcharacter3skinanimator_initcmds(zClass* cl)
{
    cl->BeginCmds();
    // SaveCmds writes SVRT, BGVT, STVT and EDVT, so these codes and their argument lists must
    // change together with it.
    cl->AddCmd("v_setvariations_s", FourCC("SVRT"), n_setvariations);
    cl->AddCmd("s_getvariations_v", FourCC("GVRT"), n_getvariations);
    cl->AddCmd("v_beginvariations_i", FourCC("BGVT"), n_beginvariations);
    cl->AddCmd("v_setvariation_iis", FourCC("STVT"), n_setvariation);
    cl->AddCmd("v_endvariations_v", FourCC("EDVT"), n_endvariations);
    cl->EndCmds();
}
