//------------------------------------------------------------------------------
//  Script commands of zhttpserver: connecting to a web server and GET / POST
//  requests that return their success and the response text.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "network/zhttpserver.h"

namespace
{
zHttpServer* Http(zRoot* slf)
{
    return static_cast<zHttpServer*>(slf);
}

void n_connect(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Http(slf)->Connect(cmd->In()->GetS()));
}

void n_disconnect(zRoot* slf, zCmd* /*cmd*/)
{
    // The session's Disconnect asserts an open connection, so the command asks first and a script
    // may disconnect twice.
    if (Http(slf)->IsConnected())
    {
        Http(slf)->Disconnect();
    }
}

void n_isconnected(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Http(slf)->IsConnected());
}

void n_get(zRoot* slf, zCmd* cmd)
{
    zString response;
    const bool ok = Http(slf)->Get(cmd->In()->GetS(), response);
    // The flag goes out before the text, as the "bs" of the prototype says. The text is handed
    // over on failure too: after a status of 400 or above it holds the server's reply body.
    cmd->Out()->SetB(ok);
    cmd->Out()->SetS(response.Get());
}

void n_post(zRoot* slf, zCmd* cmd)
{
    // Two statements keep the arguments in order; written as arguments of one call, the two reads
    // could run in either order.
    const zString object = cmd->In()->GetS();
    const zString body = cmd->In()->GetS();
    zString response;
    const bool ok = Http(slf)->Post(object, body, response);
    cmd->Out()->SetB(ok);
    cmd->Out()->SetS(response.Get());
}
}

void zhttpserver_initcmds(zClass* cl)
{
    cl->BeginCmds();
    // Letters before the name are the results, those after it the arguments. They must match the
    // function's Out and In calls: bs_post_ss reads two strings, then writes a bool and a string.
    cl->AddCmd("b_connect_s", FourCC("CONN"), n_connect);
    cl->AddCmd("v_disconnect_v", FourCC("DSCN"), n_disconnect);
    cl->AddCmd("b_isconnected_v", FourCC("ISCN"), n_isconnected);
    cl->AddCmd("bs_get_s", FourCC("GET_"), n_get);
    cl->AddCmd("bs_post_ss", FourCC("POST"), n_post);
    cl->EndCmds();
}
