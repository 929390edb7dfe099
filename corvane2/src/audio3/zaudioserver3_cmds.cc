//------------------------------------------------------------------------------
//  Script commands of zaudioserver3. Categories are always named; an unknown
//  name stops the program.
//------------------------------------------------------------------------------
#include "audio3/zaudioserver3.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace
{
void n_reset(zRoot* slf, zCmd*)
{
    static_cast<zAudioServer3*>(slf)->Reset();
}

void n_setmastervolume(zRoot* slf, zCmd* cmd)
{
    zAudioServer3* self = static_cast<zAudioServer3*>(slf);
    // The name is fetched in its own statement because C++ leaves the evaluation order of call
    // arguments open; fetching both inside the call could read the float before the string.
    const int category = zAudioServer3::StringToCategory(cmd->In()->GetS());
    self->SetMasterVolume(category, cmd->In()->GetF());
}

void n_getmastervolume(zRoot* slf, zCmd* cmd)
{
    zAudioServer3* self = static_cast<zAudioServer3*>(slf);
    cmd->Out()->SetF(self->GetMasterVolume(zAudioServer3::StringToCategory(cmd->In()->GetS())));
}
}

void zaudioserver3_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_reset_v", FourCC("RSET"), n_reset);
    // The letters after the last underscore list the inputs, here a string and then a float, and
    // the handler must fetch them in that order. The leading letter is the result, v for none.
    cl->AddCmd("v_setmastervolume_sf", FourCC("SMSV"), n_setmastervolume);
    cl->AddCmd("f_getmastervolume_s", FourCC("GMSV"), n_getmastervolume);
    cl->EndCmds();
}
