//------------------------------------------------------------------------------
//  Script commands of zconserver: opening and closing the console and the
//  watchers of environment values.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "misc/zconserver.h"

namespace
{
// Unchecked cast: these functions may be registered only for zConServer or a class derived from
// it.
zConServer* Console(zRoot* slf)
{
    return static_cast<zConServer*>(slf);
}

void n_open(zRoot* slf, zCmd* /*cmd*/)
{
    Console(slf)->Open();
}

void n_close(zRoot* slf, zCmd* /*cmd*/)
{
    Console(slf)->Close();
}

void n_toggle(zRoot* slf, zCmd* /*cmd*/)
{
    Console(slf)->Toggle();
}

void n_watch(zRoot* slf, zCmd* cmd)
{
    const char* pattern = cmd->In()->GetS();
    // A null argument becomes an empty pattern, so Watch gets a real string to store.
    Console(slf)->Watch(pattern ? pattern : "");
}

void n_unwatch(zRoot* slf, zCmd* /*cmd*/)
{
    Console(slf)->Unwatch();
}
}

// Called through the class macro in zconserver.cc. The letter after each name must match the
// arguments read: only v_watch_s takes a string.
void zconserver_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_open_v", FourCC("OCON"), n_open);
    cl->AddCmd("v_close_v", FourCC("CCON"), n_close);
    cl->AddCmd("v_toggle_v", FourCC("TCON"), n_toggle);
    cl->AddCmd("v_watch_s", FourCC("WTCH"), n_watch);
    cl->AddCmd("v_unwatch_v", FourCC("UWTC"), n_unwatch);
    cl->EndCmds();
}
