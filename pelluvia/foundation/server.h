#pragma once
//------------------------------------------------------------------------------
//  Foundation::Server: the framework's root server, the one owner of the
//  engine.
//
//  Constructing it starts the engine kernel (which registers every engine
//  class and makes the file, persist, remote and time servers) and installs
//  the player's log handler. Open brings the rest of the engine up in a fixed
//  order: the archive-reading file server with the archives of "home:",
//  "home:export" and "home:data", the sixteen engine servers of the table in
//  the source file, the "appdata:" and "proj:" assigns, the resource roots
//  "/res/gfx" and "/res/gui", and last the start-up script with its procedure
//  "OnStartup", which defines the content assigns. Close runs "OnShutdown" and
//  releases the servers again; the destructor shuts the kernel down.
//
//  The start-up and shut-down scripts are content: an error in them is logged
//  with its file, line and script stack, and the program goes on, since the
//  engine is usable without them (a script error elsewhere stays fatal).
//
//  A plain singleton (no reference count), created first and deleted last by
//  the application; main thread only.
//------------------------------------------------------------------------------
#include "kernel/zref.h"
#include "kernel/zwin32loghandler.h"
#include "util/zstring.h"

class zKernelServer;
class zScriptServer;

namespace Foundation
{
class Server
{
public:
    // the engine servers Open makes, in creation order
    enum EngineServer
    {
        ScriptServer = 0,
        ConsoleServer,
        GfxServer,
        SceneServer,
        VariableServer,
        ResourceServer,
        InputServer,
        AnimServer,
        AudioServer,
        ParticleServer,
        GuiServer,
        ShadowServer,
        VideoServer,
        LocaleServer,
        CaptureServer,
        PrefServer,

        NumEngineServers
    };

    // the resource roots of GetResourcePool
    enum ResourcePoolType
    {
        GfxResourcePool = 0,  // "/res/gfx"
        GuiResourcePool,      // "/res/gui"

        NumResourcePoolTypes
    };

    // starts the kernel and makes the log handler (named logName) the kernel's; fatal when
    // a foundation server exists already
    Server(const zString& vendorName, const zString& appName, const zString& logName);
    // shuts the kernel down; fatal while open
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // fatal when there is none
    static Server* Instance();
    static bool HasInstance();

    // brings the engine up; fatal when open already. False when the graphics server could not
    // make the window: the servers made so far are released again and the server stays closed
    bool Open();
    // runs "OnShutdown" and releases the engine servers; fatal when closed
    void Close();
    bool IsOpen() const;

    //--- settings read by Open ----------------------------------------------------------
    // the folder "proj:" names; empty (the default) means "home:"
    void SetProjectDirectory(const zString& dir);
    const zString& GetProjectDirectory() const;
    // the folder of "startup.tcl", with its trailing "/"; "home:export/scripts/" by default (where the exported content keeps its scripts)
    void SetScriptDirectory(const zString& dir);
    const zString& GetScriptDirectory() const;

    //--- accessors ------------------------------------------------------------------------
    const zString& GetAppName() const;
    const zString& GetVendorName() const;
    // owned by this server; valid until it is destroyed
    zKernelServer* GetKernelServer() const;
    // the engine's main script server; fatal while there is none (before Open, after Close)
    zScriptServer* GetScriptServer() const;
    // "/res/gfx" or "/res/gui"; fatal for another type and while there is none
    zRoot* GetResourcePool(int type) const;

    // the path and script class of an engine server of the table
    static const char* GetEngineServerPath(EngineServer server);
    static const char* GetEngineServerClass(EngineServer server);

    // runs a script file or calls a procedure of the start-up script (the hooks the
    // framework calls: "OnStartup", "OnMapInput" ...); an error is logged with the
    // script's stack trace, never fatal
    void RunScriptHook(const char* name, bool isFile);

private:
    // mounts every "zpk" archive of the three folders, in order
    void MountArchives();
    // creates the servers of the table and keeps a reference to each; false, with the rest
    // not made, once the graphics server has no window
    bool CreateEngineServers();
    // releases the engine servers held, users before what they use
    void ReleaseEngineServers();
    // runs "startup.tcl" and "OnStartup"
    void RunStartupScript();

    static Server* Singleton;

    bool isOpen;
    zString projDir;
    zString appName;
    zString vendorName;
    zString scriptDir;
    zKernelServer* kernelServer;  // owned
    zWin32LogHandler logHandler;  // installed in the kernel from construction to destruction
    zRef<zRoot> engineServers[NumEngineServers];
    zRef<zRoot> resourcePools[NumResourcePoolTypes];
};

//------------------------------------------------------------------------------
inline bool Server::IsOpen() const
{
    return this->isOpen;
}

inline void Server::SetProjectDirectory(const zString& dir)
{
    this->projDir = dir;
}

inline const zString& Server::GetProjectDirectory() const
{
    return this->projDir;
}

inline void Server::SetScriptDirectory(const zString& dir)
{
    this->scriptDir = dir;
}

inline const zString& Server::GetScriptDirectory() const
{
    return this->scriptDir;
}

inline const zString& Server::GetAppName() const
{
    return this->appName;
}

inline const zString& Server::GetVendorName() const
{
    return this->vendorName;
}

inline zKernelServer* Server::GetKernelServer() const
{
    return this->kernelServer;
}
}
