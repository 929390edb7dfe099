//------------------------------------------------------------------------------
//  Script commands of zgfxserver2.
//------------------------------------------------------------------------------
#include "gfx2/zgfxserver2.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace
{
// the texture file format of screenshots: png
constexpr int ScreenshotFileFormat = 3;

// The cast is unchecked, so slf must really be a zGfxServer2. These handlers may therefore be
// registered only for that class or one derived from it.
zGfxServer2* Self(zRoot* slf)
{
    return static_cast<zGfxServer2*>(slf);
}

void n_opendisplay(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Self(slf)->OpenDisplay());
}

void n_closedisplay(zRoot* slf, zCmd*)
{
    Self(slf)->CloseDisplay();
}

void n_getfeatureset(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(zGfxServer2::FeatureSetToString(Self(slf)->GetFeatureSet()));
}

void n_savescreenshot(zRoot* slf, zCmd* cmd)
{
    Self(slf)->SaveScreenshot(cmd->In()->GetS(), ScreenshotFileFormat);
}
}

void zgfxserver2_initcmds(zClass* cl)
{
    cl->BeginCmds();
    // The letter before a command's name gives its result and the letter after it its argument, v
    // standing for none: b_opendisplay_v answers through SetB, v_savescreenshot_s reads its string
    // through GetS. Handler and signature have to change together.
    cl->AddCmd("b_opendisplay_v", FourCC("ODSP"), n_opendisplay);
    cl->AddCmd("v_closedisplay_v", FourCC("CDSP"), n_closedisplay);
    cl->AddCmd("s_getfeatureset_v", FourCC("GFTS"), n_getfeatureset);
    cl->AddCmd("v_savescreenshot_s", FourCC("SSCS"), n_savescreenshot);
    cl->EndCmds();
}
