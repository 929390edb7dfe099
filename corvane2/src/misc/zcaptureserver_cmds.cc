//------------------------------------------------------------------------------
//  Script commands of zcaptureserver: settings, starting and stopping a frame
//  capture, and single screenshots (for example from the console).
//------------------------------------------------------------------------------
#include "gfx2/ztexture2.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "misc/zcaptureserver.h"

namespace
{
// The cast is unchecked, so the functions below may be registered only on the class of
// zCaptureServer or on one derived from it.
zCaptureServer* Capture(zRoot* slf)
{
    return static_cast<zCaptureServer*>(slf);
}

void n_setbasedirectory(zRoot* slf, zCmd* cmd)
{
    Capture(slf)->SetBaseDirectory(cmd->In()->GetS());
}

void n_getbasedirectory(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(Capture(slf)->GetBaseDirectory().Get());
}

void n_setframetime(zRoot* slf, zCmd* cmd)
{
    Capture(slf)->SetFrameTime(cmd->In()->GetF());
}

void n_getframetime(zRoot* slf, zCmd* cmd)
{
    // A script number goes out as a float, so the frame time is converted here and a script sees
    // float precision at best.
    cmd->Out()->SetF(static_cast<float>(Capture(slf)->GetFrameTime()));
}

void n_setcapturefileformat(zRoot* slf, zCmd* cmd)
{
    // Scripts name the format as text. It is translated here on the way in and by
    // n_getcapturefileformat on the way out, so the server itself deals only in format values.
    Capture(slf)->SetCaptureFileFormat(zTexture2::StringToFileFormat(cmd->In()->GetS()));
}

void n_getcapturefileformat(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(zTexture2::FileFormatToString(Capture(slf)->GetCaptureFileFormat()));
}

void n_start(zRoot* slf, zCmd* /*cmd*/)
{
    Capture(slf)->Start();
}

void n_stop(zRoot* slf, zCmd* /*cmd*/)
{
    Capture(slf)->Stop();
}

void n_toggle(zRoot* slf, zCmd* /*cmd*/)
{
    Capture(slf)->Toggle();
}

void n_iscapturing(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Capture(slf)->IsCapturing());
}

void n_savescreenshot(zRoot* slf, zCmd* cmd)
{
    // Hands the outcome to the script, unlike start, stop and toggle, which report nothing; after
    // those a script can ask iscapturing.
    cmd->Out()->SetB(Capture(slf)->SaveScreenshot());
}
}

// In a prototype the letters before the name are the results and those after it the arguments,
// with v for none. They must match what the function does with Out() and In(): v_setframetime_f
// reads one GetF and sets nothing.
void zcaptureserver_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_setbasedirectory_s", FourCC("SBSD"), n_setbasedirectory);
    cl->AddCmd("s_getbasedirectory_v", FourCC("GBSD"), n_getbasedirectory);
    cl->AddCmd("v_setframetime_f", FourCC("SFRT"), n_setframetime);
    cl->AddCmd("f_getframetime_v", FourCC("GFRT"), n_getframetime);
    cl->AddCmd("v_setcapturefileformat_s", FourCC("SCFF"), n_setcapturefileformat);
    cl->AddCmd("s_getcapturefileformat_v", FourCC("GCFF"), n_getcapturefileformat);
    cl->AddCmd("v_start_v", FourCC("STRT"), n_start);
    cl->AddCmd("v_stop_v", FourCC("STOP"), n_stop);
    cl->AddCmd("v_toggle_v", FourCC("TOGL"), n_toggle);
    cl->AddCmd("b_iscapturing_v", FourCC("ISCP"), n_iscapturing);
    cl->AddCmd("b_savescreenshot_v", FourCC("SSCS"), n_savescreenshot);
    cl->EndCmds();
}
