#include "foundation/server.h"

#include <tcl.h>

#include "file/zfileserver2.h"
#include "file/zzpkfileserver.h"
#include "gfx2/zwindowhandler.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "locale/zlocaleserver.h"
#include "misc/zcaptureserver.h"
#include "misc/zprefserver.h"
#include "script/zscriptserver.h"
#include "script/ztclserver.h"

namespace Foundation
{
Server* Server::Singleton = 0;

namespace
{
struct EngineServerEntry
{
    const char* path;
    const char* className;  // the engine's class registry name
};

// Creation order. Later servers find earlier ones by path when they are made (the console
// and the GUI reach the script and input servers, the animation server the resource server).
const EngineServerEntry EngineServerTable[Server::NumEngineServers] = {
    {"/sys/servers/script", "ztclserver"},
    {"/sys/servers/console", "zconserver"},
    {"/sys/servers/gfx", "zd3d9server"},
    {"/sys/servers/scene", "zsceneserver"},
    {"/sys/servers/variable", "zvariableserver"},
    {"/sys/servers/resource", "zresourceserver"},
    {"/sys/servers/input", "zdi8server"},
    {"/sys/servers/anim", "zanimationserver"},
    {"/sys/servers/audio", "zxactsoundserver3"},
    {"/sys/servers/particle2", "zparticleserver2"},
    {"/sys/servers/gui", "zguiserver"},
    {"/sys/servers/shadow", "zshadowserver2"},
    {"/sys/servers/video", "zdshowserver"},
    {"/sys/servers/locale", "zlocaleserver"},
    {"/sys/servers/capture", "zcaptureserver"},
    {"/sys/servers/pref", "zwin32prefserver"},
};

// Release order of Close: users before what they use, the script server last, since the
// others may still run script commands while they go. The locale and preference servers
// stay until the kernel goes.
const Server::EngineServer ReleaseOrder[] = {
    Server::CaptureServer, Server::ShadowServer, Server::VideoServer,    Server::GuiServer,
    Server::ParticleServer, Server::AudioServer, Server::AnimServer,     Server::InputServer,
    Server::VariableServer, Server::SceneServer, Server::GfxServer,      Server::ResourceServer,
    Server::ConsoleServer,  Server::ScriptServer,
};

const char* const ResourcePoolPaths[Server::NumResourcePoolTypes] = {"/res/gfx", "/res/gui"};

// the folders whose archives are mounted, in mount order
const char* const ArchiveFolders[] = {"home:", "home:export", "home:data"};
}

//------------------------------------------------------------------------------
Server::Server(const zString& vendorName, const zString& appName, const zString& logName) :
    isOpen(false),
    appName(appName),
    vendorName(vendorName),
    kernelServer(0),
    logHandler(logName.Get(), 0, false)
{
    z_assert(0 == Server::Singleton);
    Server::Singleton = this;
    this->kernelServer = new zKernelServer;
    this->kernelServer->SetLogHandler(&this->logHandler);
    this->scriptDir = "home:export/scripts/";
}

//------------------------------------------------------------------------------
Server::~Server()
{
    z_assert(!this->isOpen);
    // The handler is a member and goes with this object: the kernel's own handler takes
    // over for the kernel's shutdown.
    this->kernelServer->SetLogHandler(0);
    delete this->kernelServer;
    this->kernelServer = 0;
    z_assert(0 != Server::Singleton);
    Server::Singleton = 0;
}

//------------------------------------------------------------------------------
Server* Server::Instance()
{
    z_assert(0 != Server::Singleton);
    return Server::Singleton;
}

//------------------------------------------------------------------------------
bool Server::HasInstance()
{
    return 0 != Server::Singleton;
}

//------------------------------------------------------------------------------
const char* Server::GetEngineServerPath(EngineServer server)
{
    z_assert((int(server) >= 0) && (server < NumEngineServers));
    return EngineServerTable[server].path;
}

//------------------------------------------------------------------------------
const char* Server::GetEngineServerClass(EngineServer server)
{
    z_assert((int(server) >= 0) && (server < NumEngineServers));
    return EngineServerTable[server].className;
}

//------------------------------------------------------------------------------
zScriptServer* Server::GetScriptServer() const
{
    return static_cast<zScriptServer*>(this->engineServers[ScriptServer].get());
}

//------------------------------------------------------------------------------
zRoot* Server::GetResourcePool(int type) const
{
    z_assert((type >= 0) && (type < NumResourcePoolTypes));
    return this->resourcePools[type].get();
}

//------------------------------------------------------------------------------
bool Server::Open()
{
    z_assert(this->kernelServer);
    z_assert(!this->isOpen);

    this->kernelServer->ReplaceFileServer("zzpkfileserver");
    this->MountArchives();
    if (!this->CreateEngineServers())
    {
        this->ReleaseEngineServers();
        return false;
    }

    zPrefServer* prefServer = static_cast<zPrefServer*>(this->engineServers[PrefServer].get());
    prefServer->SetCompanyName(this->vendorName);
    prefServer->SetApplicationName(this->appName);

    zFileServer2* fileServer = zFileServer2::Instance();
    zString appData;
    appData.Format("user:%s/%s", this->vendorName.Get(), this->appName.Get());
    fileServer->SetAssign("appdata", appData);
    static_cast<zCaptureServer*>(this->engineServers[CaptureServer].get())->SetBaseDirectory("appdata:capture");

    for (int i = 0; i < NumResourcePoolTypes; i++)
    {
        this->resourcePools[i].set(this->kernelServer->New("zroot", ResourcePoolPaths[i]));
    }
    fileServer->SetAssign("proj", this->projDir.IsValid() ? this->projDir : fileServer->GetAssign("home"));
    static_cast<zLocaleServer*>(this->engineServers[LocaleServer].get())->Open();

    this->RunStartupScript();
    this->isOpen = true;
    return true;
}

//------------------------------------------------------------------------------
void Server::Close()
{
    z_assert(this->isOpen);
    z_assert(this->kernelServer);

    this->RunScriptHook("OnShutdown", false);

    for (int i = 0; i < NumResourcePoolTypes; i++)
    {
        this->resourcePools[i]->Release();
        z_assert(!this->resourcePools[i].isvalid());
    }
    this->ReleaseEngineServers();
    this->isOpen = false;
}

//------------------------------------------------------------------------------
void Server::ReleaseEngineServers()
{
    for (EngineServer server : ReleaseOrder)
    {
        if (this->engineServers[server].isvalid())
        {
            this->engineServers[server]->Release();
        }
    }
}

//------------------------------------------------------------------------------
void Server::MountArchives()
{
    zZpkFileServer* fileServer = zZpkFileServer::Instance();
    z_assert(fileServer);
    for (const char* folder : ArchiveFolders)
    {
        fileServer->ParseDirectory(folder, "zpk");
    }
}

//------------------------------------------------------------------------------
bool Server::CreateEngineServers()
{
    for (int i = 0; i < NumEngineServers; i++)
    {
        this->engineServers[i].set(this->kernelServer->New(EngineServerTable[i].className, EngineServerTable[i].path));
        // the servers after it draw into its window or reach it through "/sys/env/hwnd"
        if ((GfxServer == i) && !zWindowHandler::Instance()->IsWindowOpen())
        {
            LogPrintf("Foundation::Server: the graphics server could not make its window, the engine does not "
                      "start\n");
            return false;
        }
    }
    return true;
}

//------------------------------------------------------------------------------
//  The script's results are not used: the engine is complete without it. But what
//  it should have set up (the content assigns) is then missing, and the program
//  would fail far from the cause, so an error here is logged in full instead of
//  stopping the program as a script error elsewhere does.
//------------------------------------------------------------------------------
void Server::RunStartupScript()
{
    zString path = this->scriptDir;
    path.Append("startup.tcl");
    this->RunScriptHook(path.Get(), true);
    this->RunScriptHook("OnStartup", false);
}

//------------------------------------------------------------------------------
void Server::RunScriptHook(const char* name, bool isFile)
{
    zScriptServer* scriptServer = this->GetScriptServer();
    zTclServer* tclServer = dynamic_cast<zTclServer*>(scriptServer);
    if (tclServer)
    {
        // the stack trace of an earlier error must not pass for this one's
        Tcl_UnsetVar(tclServer->GetInterp(), "errorInfo", TCL_GLOBAL_ONLY);
    }
    const bool failOnError = scriptServer->GetFailOnError();
    scriptServer->SetFailOnError(false);
    zString result;
    const bool ok = isFile ? scriptServer->RunScript(name, result) : scriptServer->Run(name, result);
    scriptServer->SetFailOnError(failOnError);
    if (ok)
    {
        return;
    }

    zString what;
    if (isFile)
    {
        what.Format("the start-up script '%s'", name);
    }
    else
    {
        what.Format("the script procedure '%s' (start-up script '%sstartup.tcl')", name, this->scriptDir.Get());
    }
    LogPrintf("******************************************************************************\n"
              "*** Foundation::Server: %s failed: %s\n"
              "*** The program goes on without what it should have set up.\n",
              what.Get(), result.Get());
    // The interpreter's stack trace names the procedure and its line, and the file and
    // line of every script file on the way.
    const char* errorInfo = tclServer ? Tcl_GetVar(tclServer->GetInterp(), "errorInfo", TCL_GLOBAL_ONLY) : 0;
    if (errorInfo)
    {
        LogPrintf("%s\n", errorInfo);
    }
    LogPrintf("******************************************************************************\n");
}
}
