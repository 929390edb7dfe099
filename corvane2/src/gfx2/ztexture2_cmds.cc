//------------------------------------------------------------------------------
//  Script commands of ztexture2.
//------------------------------------------------------------------------------
#include "gfx2/ztexture2.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace
{
// always a PNG image, whatever the file name's extension
void n_savetexturetofile(zRoot* slf, zCmd* cmd)
{
    zTexture2* self = static_cast<zTexture2*>(slf);
    cmd->Out()->SetB(self->SaveTextureToFile(cmd->In()->GetS(), zTexture2::PNG));
}
}

void ztexture2_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("b_savetexturetofile_s", FourCC("STTF"), n_savetexturetofile);
    cl->EndCmds();
}
