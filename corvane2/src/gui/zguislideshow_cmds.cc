//------------------------------------------------------------------------------
//  Script commands of zguislideshow: the interval, the loop mode and the
//  pictures.
//------------------------------------------------------------------------------
#include "gui/zguislideshow.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace
{
// Valid for slide show objects alone, as the cast checks nothing.
zGuiSlideShow* Self(zRoot* slf)
{
    return static_cast<zGuiSlideShow*>(slf);
}

// The value must not be negative, as SetInterval asserts that.
void n_setinterval(zRoot* slf, zCmd* cmd) { Self(slf)->SetInterval(cmd->In()->GetF()); }
void n_setloopmode(zRoot* slf, zCmd* cmd) { Self(slf)->SetLoopMode(cmd->In()->GetB()); }
void n_addpicture(zRoot* slf, zCmd* cmd)
{
    // a null text from a script reads as empty
    const char* s = cmd->In()->GetS();
    Self(slf)->AddPicture(s ? s : "");
}
void n_removeallpictures(zRoot* slf, zCmd*) { Self(slf)->RemoveAllPictures(); }
}

// Each prototype must match the reads of its handler: f, b and s stand for one float, one bool and
// one text. The fade time has no command here, so scripts cannot change it through this table.
void zguislideshow_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_setinterval_f", FourCC("SITV"), n_setinterval);
    cl->AddCmd("v_setloopmode_b", FourCC("SLMD"), n_setloopmode);
    cl->AddCmd("v_addpicture_s", FourCC("APIC"), n_addpicture);
    cl->AddCmd("v_removeallpictures_v", FourCC("RMPX"), n_removeallpictures);
    cl->EndCmds();
}
