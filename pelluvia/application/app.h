#pragma once
//------------------------------------------------------------------------------
//  Application::App: the application object. The one place that knows in
//  which order the framework and the engine start and stop, and the loop that
//  runs one application state at a time.
//
//  The program entry builds the command line record, constructs the game's
//  subclass, hands it the record (SetCmdLineArgs), calls Open and, only when
//  Open returned true, Run and then Close. A game overrides the names, the
//  profile and command-line handling, the managers and the state handlers
//  through the virtual operations and keeps the order.
//
//  Open: Foundation server (engine kernel, log); loader server (with the user
//  profile); display mode,
//  profile, command line (the command line wins); start-up checks; servers;
//  managers; state handlers. Close undoes it in the reverse order of use.
//  Each step is written to the log as a line beginning "Application: ", so a
//  start that fails half-way shows how far it came.
//
//  Command-line values that could do harm are refused and logged: a window
//  size of 0 or less, anti-alias samples outside 0 and 2 to 16, and a start
//  level or save name that is no plain file name (a separator or "..").
//
//  Without a sound device the program runs silent: the audio server opens
//  without sound and says so; only a second instance or a missing graphics
//  device stop the start.
//
//  A singleton, not reference counted; main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "gfx2/zdisplaymode2.h"
#include "util/zarray.h"
#include "util/zcmdlineargs.h"
#include "util/zstartupchecker.h"
#include "util/zstring.h"

namespace Foundation
{
class Rtti;
class Server;
}
namespace Game
{
class Server;
}
namespace Graphics
{
class Server;
}
namespace Physics
{
class Server;
}
namespace Input2
{
class InputServer;
}
namespace Audio
{
class Server;
}
namespace Navigation
{
class Server;
}
namespace VFX
{
class Server;
}
namespace Db2
{
class Database;
class Server;
}
namespace UI
{
class Server;
}
namespace Script
{
class Server;
}
namespace Loader
{
class Server;
class UserProfile;
}
namespace Managers
{
class GlobalAttrsManager;
class CategoryManager;
class EntityManager;
class EnvQueryManager;
class FocusManager;
class SaveGameManager;
class FactoryManager;
class LayerManager;
class SetupManager;
class ScriptTemplateManager;
class DebugManager;
}

namespace Application
{
class StateHandler;

class App
{
public:
    // fatal when an application object exists already
    App();
    // fatal while open
    virtual ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // fatal when there is none
    static App* Instance();
    static bool HasInstance();

    //--- virtual operations, in this order --------------------------------------------
    // brings the framework up; false when a start-up check failed or the engine could not
    // start (nothing is open then)
    virtual bool Open();
    // takes everything down again; fatal when not open
    virtual void Close();
    // runs the current state's frame until the state is "Exit"
    virtual void Run();
    // "Pelluvia"
    virtual zString GetAppName() const;
    // "1.0"
    virtual zString GetAppVersion() const;
    // "Quorrel"
    virtual zString GetVendorName() const;
    // false: full screen only with "-fullscreen"
    virtual bool GetForceFullscreen() const;
    // "": when not empty, the folder of the start-up script (with its trailing "/")
    virtual zString GetScriptDirectory() const;
    // once per main-loop pass, after the state's frame; empty
    virtual void OnFrame();
    // false when another instance runs, the profile is another copy's or its lock file is
    // refused, or no graphics device can be made
    virtual bool CheckStartupConditions();
    virtual void SetupDisplayMode();
    virtual void SetupFromCmdLineArgs();
    // empty
    virtual void SetupFromProfile();
    // the system, game, input and GUI time sources, in this order
    virtual void SetupTimeSources();
    virtual void SetupGameSubsystem();
    virtual void CleanupGameSubsystem();
    // false when the engine could not start (no window to draw into); nothing of it is open
    // then
    virtual bool SetupSubsystems();
    virtual void CleanupSubsystems();
    // empty; a game adds its handlers and ends with SetState of its first state
    virtual void SetupStateHandlers();
    virtual void CleanupStateHandlers();
    // leave the current state, reset the input, enter the next state
    virtual void DoStateTransition();
    // the servers a game derives its own of, made as the application opens (the framework's
    // by default); the caller holds the result in a Ptr at once
    virtual Loader::Server* CreateLoaderServer() const;
    virtual Game::Server* CreateGameServer() const;
    // The level of a game's file (open to be read, its tables checked) that its player stands
    // in, given the level the file's globals name; empty, with the reason, where the player
    // stands in none. The framework has no player of its own: the level the globals name
    // (the save-game manager's continue and load ask).
    virtual zString FindPlayerLevel(Db2::Database* db, const zString& savedLevel, zString& reason) const;

    //--- states ---------------------------------------------------------------------------
    // appends the handler (given) and tells it; names are not checked for duplicates
    void AddStateHandler(StateHandler* handler);
    // the first handler of that exact name, or null
    StateHandler* FindStateHandlerByName(const zString& name) const;
    // the first handler whose class is exactly rtti, or null
    StateHandler* FindStateHandlerByRtti(const Foundation::Rtti& rtti) const;
    // the current state's handler; fatal when there is none
    StateHandler* GetCurrentStateHandler() const;
    int GetNumStateHandlers() const;
    StateHandler* GetStateHandlerAt(int index) const;
    // switches now
    void SetState(const zString& name);
    // switches after the current main-loop pass; wins over the name the frame returned
    void RequestState(const zString& name);
    const zString& GetCurrentState() const;
    const zString& GetRequestedState() const;
    const zString& GetNextState() const;

    //--- settings -------------------------------------------------------------------------
    // set by the program entry before Open; the words stay the caller's
    void SetCmdLineArgs(const zCmdLineArgs& args);
    const zCmdLineArgs& GetCmdLineArgs() const;
    const zString& GetProjectDirectory() const;
    const zString& GetStartupLevel() const;
    const zString& GetLoadGame() const;
    const zString& GetFeatureSet() const;
    const zString& GetRenderPath() const;
    zDisplayMode2& GetDisplayMode();
    const zDisplayMode2& GetDisplayMode() const;
    bool IsOpen() const;
    // true after an Open that failed for want of what the program needs to run (a graphics
    // device, a window), as against a start it declined (another copy runs): the program
    // then ends with a non-zero code
    bool HasStartFailed() const;

    //--- the servers and managers held (empty outside Open / Close) ------------------------
    Foundation::Server* GetFoundationServer() const;
    Loader::Server* GetLoaderServer() const;
    // the loader server's current user profile, or null while it is closed
    Loader::UserProfile* GetUserProfile() const;
    Game::Server* GetGameServer() const;
    Graphics::Server* GetGraphicsServer() const;
    Physics::Server* GetPhysicsServer() const;
    Input2::InputServer* GetInputServer() const;
    Audio::Server* GetAudioServer() const;
    Navigation::Server* GetNavigationServer() const;
    VFX::Server* GetVfxServer() const;
    Db2::Server* GetDbServer() const;
    UI::Server* GetUiServer() const;
    Script::Server* GetScriptServer() const;

    // the global settings file and the folder of the audio banks the audio server loads
    static const char* const AudioGlobalSettings;
    static const char* const AudioBankDirectory;

protected:
    // attaches the framework managers SetupGameSubsystem made (each reached through its
    // Instance) to the game server, after the time manager; a game with an order of its own
    // overrides it. Logs each step.
    virtual void AttachFrameworkManagers();
    // the one framework manager without an Instance of its own, for such an order
    Managers::DebugManager* GetDebugManager() const;
    // writes "Application: <what>" to the log: the trace of the start-up and shut-down steps
    static void LogStep(const char* what);
    // the main window's title: vendor, name and version
    zString MainWindowTitle() const;

private:
    // the loader server, which brings the user profile the program runs with
    void OpenLoaderServer();
    void CloseLoaderServer();
    // after a start-up check or the engine failed: closes what Open had opened before
    void AbandonStart();
    // false when the profile is held by another copy (whose window is raised where it can) or
    // its lock file is refused; each said in one line
    bool CheckProfileHeld();
    // the sample and game banks found in AudioBankDirectory, in listing order per kind
    void LoadAudioBanks();
    // true when the switch is there with a word after it (a switch in last place is absent)
    bool HasSwitchValue(const char* name) const;
    // the value of an integer switch into value; false when absent or without a value
    bool GetIntSwitch(const char* name, int& value) const;
    // the value of a name switch ("-level", "-loadgame"): a plain file name, else refused
    // (logged) and empty; absent: empty
    zString GetNameSwitch(const char* name) const;

    static App* Singleton;

    Foundation::Server* foundationServer;  // owned: created by Open, deleted by Close
    Ptr<Game::Server> gameServer;
    Ptr<Graphics::Server> graphicsServer;
    Ptr<Physics::Server> physicsServer;
    Ptr<Input2::InputServer> inputServer;
    Ptr<Loader::Server> loaderServer;
    Ptr<Audio::Server> audioServer;
    Ptr<Navigation::Server> navigationServer;
    Ptr<VFX::Server> vfxServer;
    Ptr<Db2::Server> dbServer;
    Ptr<UI::Server> uiServer;
    Ptr<Script::Server> scriptServer;

    Ptr<Managers::GlobalAttrsManager> globalAttrsManager;
    Ptr<Managers::CategoryManager> categoryManager;
    Ptr<Managers::EntityManager> entityManager;
    Ptr<Managers::EnvQueryManager> envQueryManager;
    Ptr<Managers::FocusManager> focusManager;
    Ptr<Managers::SaveGameManager> saveGameManager;
    Ptr<Managers::SetupManager> setupManager;
    Ptr<Managers::FactoryManager> factoryManager;
    Ptr<Managers::LayerManager> layerManager;
    Ptr<Managers::ScriptTemplateManager> scriptTemplateManager;
    Ptr<Managers::DebugManager> debugManager;

    zStartupChecker startupChecker;  // holds the single-instance claim until destruction
    zCmdLineArgs cmdLineArgs;

    zString projDir;
    zString startupLevel;
    zString loadGame;
    zString featureSet;
    zString renderPath;
    zDisplayMode2 displayMode;
    bool isOpen;
    bool startFailed;

    zString requestedState;
    zString curState;
    zString nextState;
    zArray<Ptr<StateHandler>> stateHandlers;
};

//------------------------------------------------------------------------------
inline bool App::IsOpen() const
{
    return this->isOpen;
}

inline bool App::HasStartFailed() const
{
    return this->startFailed;
}

inline const zString& App::GetCurrentState() const
{
    return this->curState;
}

inline const zString& App::GetRequestedState() const
{
    return this->requestedState;
}

inline const zString& App::GetNextState() const
{
    return this->nextState;
}

inline void App::SetCmdLineArgs(const zCmdLineArgs& args)
{
    this->cmdLineArgs = args;
}

inline const zCmdLineArgs& App::GetCmdLineArgs() const
{
    return this->cmdLineArgs;
}

inline const zString& App::GetProjectDirectory() const
{
    return this->projDir;
}

inline const zString& App::GetStartupLevel() const
{
    return this->startupLevel;
}

inline const zString& App::GetLoadGame() const
{
    return this->loadGame;
}

inline const zString& App::GetFeatureSet() const
{
    return this->featureSet;
}

inline const zString& App::GetRenderPath() const
{
    return this->renderPath;
}

inline zDisplayMode2& App::GetDisplayMode()
{
    return this->displayMode;
}

inline const zDisplayMode2& App::GetDisplayMode() const
{
    return this->displayMode;
}

inline Foundation::Server* App::GetFoundationServer() const
{
    return this->foundationServer;
}
}
