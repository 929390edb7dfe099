//------------------------------------------------------------------------------
//  Script commands of zzpkfileserver: mounting the archives of a folder.
//------------------------------------------------------------------------------
#include "file/zzpkfileserver.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace
{
void n_parsedirectory(zRoot* slf, zCmd* cmd)
{
    // Read in call order, folder before extension. The script gets back the number of archives
    // mounted, 0 also when the folder could not be opened.
    const char* dirName = cmd->In()->GetS();
    const char* extension = cmd->In()->GetS();
    cmd->Out()->SetI(static_cast<zZpkFileServer*>(slf)->ParseDirectory(dirName, extension));
}
}

void zzpkfileserver_initcmds(zClass* cl)
{
    cl->BeginCmds();
    // The i and ss in the name stand for the integer result and the two strings the handler reads.
    cl->AddCmd("i_parsedirectory_ss", FourCC("PRSD"), n_parsedirectory);
    cl->EndCmds();
}
