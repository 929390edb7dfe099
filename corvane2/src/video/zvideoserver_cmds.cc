//------------------------------------------------------------------------------
//  Script commands of zvideoserver: opening, playing a movie and the scaling
//  switch.
//------------------------------------------------------------------------------
#include "video/zvideoserver.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace
{
zVideoServer* Self(zRoot* slf)
{
    // The cast is unchecked: it relies on these handlers being registered just for the class that
    // zvideoserver_initcmds receives.
    return static_cast<zVideoServer*>(slf);
}

void n_open(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Self(slf)->Open());
}

void n_close(zRoot* slf, zCmd*)
{
    Self(slf)->Close();
}

void n_isopen(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Self(slf)->IsOpen());
}

void n_playfile(zRoot* slf, zCmd* cmd)
{
    const char* name = cmd->In()->GetS();
    // A null argument becomes an empty name, because zVideoServer::PlayFile asserts on null.
    cmd->Out()->SetB(Self(slf)->PlayFile(name ? name : ""));
}

void n_stop(zRoot* slf, zCmd*)
{
    // Stop asserts that a movie is playing, so a script has to check isplaying first.
    Self(slf)->Stop();
}

void n_isplaying(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Self(slf)->IsPlaying());
}

void n_setenablescaling(zRoot* slf, zCmd* cmd)
{
    Self(slf)->SetEnableScaling(cmd->In()->GetB());
}

void n_getenablescaling(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Self(slf)->GetEnableScaling());
}
}

void zvideoserver_initcmds(zClass* cl)
{
    // The letters around each name give the result and argument types: b_playfile_s returns a bool
    // and takes a string, and v means none. They must agree with what the handler reads from In
    // and writes to Out.
    cl->BeginCmds();
    cl->AddCmd("b_open_v", FourCC("OPEN"), n_open);
    cl->AddCmd("v_close_v", FourCC("CLOS"), n_close);
    cl->AddCmd("b_isopen_v", FourCC("ISOP"), n_isopen);
    cl->AddCmd("b_playfile_s", FourCC("PLFL"), n_playfile);
    cl->AddCmd("v_stop_v", FourCC("STOP"), n_stop);
    cl->AddCmd("b_isplaying_v", FourCC("ISPL"), n_isplaying);
    cl->AddCmd("v_setenablescaling_b", FourCC("SESC"), n_setenablescaling);
    cl->AddCmd("b_getenablescaling_v", FourCC("GESC"), n_getenablescaling);
    cl->EndCmds();
}
