#pragma once
//------------------------------------------------------------------------------
//  The script commands every animator that plays a group of an animation
//  resource has: "v_setanimation_s", "s_getanimation_v" and the two group
//  commands, whose FourCCs differ between the classes. ANIMATOR provides
//  SetAnimation, GetAnimation, SetAnimationGroup and GetAnimationGroup.
//------------------------------------------------------------------------------
#include <cstdint>

#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace zanimatoranimationcmds
{
template<class ANIMATOR> void n_setanimation(zRoot* slf, zCmd* cmd)
{
    static_cast<ANIMATOR*>(slf)->SetAnimation(cmd->In()->GetS());
}

template<class ANIMATOR> void n_getanimation(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(static_cast<ANIMATOR*>(slf)->GetAnimation());
}

template<class ANIMATOR> void n_setanimationgroup(zRoot* slf, zCmd* cmd)
{
    static_cast<ANIMATOR*>(slf)->SetAnimationGroup(cmd->In()->GetI());
}

template<class ANIMATOR> void n_getanimationgroup(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetI(static_cast<ANIMATOR*>(slf)->GetAnimationGroup());
}

// adds the four commands between the class's BeginCmds and EndCmds
template<class ANIMATOR> void Add(zClass* cl, uint32_t setGroupFourCC, uint32_t getGroupFourCC)
{
    cl->AddCmd("v_setanimation_s", FourCC("SANI"), n_setanimation<ANIMATOR>);
    cl->AddCmd("s_getanimation_v", FourCC("GANI"), n_getanimation<ANIMATOR>);
    cl->AddCmd("v_setanimationgroup_i", setGroupFourCC, n_setanimationgroup<ANIMATOR>);
    cl->AddCmd("i_getanimationgroup_v", getGroupFourCC, n_getanimationgroup<ANIMATOR>);
}
}
