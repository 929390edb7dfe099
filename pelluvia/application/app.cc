/*
 * Brings a game application from process start to main loop and back down, keeping the current
 * state as a name that is looked up in a list of handlers. Open builds in layers, and a failure
 * before the game layer unwinds through AbandonStart, while Close takes down a completed start.
 * Settings gather in displayMode and a few strings before the servers that read them are opened,
 * so that order matters. Run asks the current handler for the next state's name each pass, and
 * SetState, RequestState and Run's own switch all end in DoStateTransition. Close expects an Open
 * that returned true.
 */
#include "application/app.h"

#include "application/statehandler.h"
#include "audio/server.h"
#include "db2/server.h"
#include "file/zfileserver2.h"
#include "foundation/server.h"
#include "game/gametimesource.h"
#include "game/guitimesource.h"
#include "game/inputtimesource.h"
#include "game/server.h"
#include "game/systemtimesource.h"
#include "graphics/server.h"
#include "gui/zguiserver.h"
#include "input2/inputserver.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "loader/entityloader.h"
#include "loader/environmentloader.h"
#include "loader/server.h"
#include "loader/userprofile.h"
#include "managers/categorymanager.h"
#include "managers/debugmanager.h"
#include "managers/entitymanager.h"
#include "managers/envquerymanager.h"
#include "managers/factorymanager.h"
#include "managers/focusmanager.h"
#include "managers/globalattrsmanager.h"
#include "managers/layermanager.h"
#include "managers/savegamemanager.h"
#include "managers/scripttemplatemanager.h"
#include "managers/setupmanager.h"
#include "managers/timemanager.h"
#include "message/msg.h"
#include "navigation/server.h"
#include "physics/server.h"
#include "platform/sys/messagebox.h"
#include "platform/sys/singleinstance.h"
#include "platform/sys/termination.h"
#include "script/server.h"
#include "ui/server.h"
#include "vfx/server.h"

namespace Application
{
// A plain pointer, not an owner: the constructor sets it and the destructor clears it, so the
// object's lifetime stays with whoever created it.
App* App::Singleton = 0;

const char* const App::AudioGlobalSettings = "export:audio/global.xgs";
const char* const App::AudioBankDirectory = "export:audio";

namespace
{
// the state that ends Run; it has no handler
const char* const ExitState = "Exit";

// How long a start waits for a copy that is closing: its save and shut-down take seconds; one
// that takes longer is stuck, and the start then tells the player as it tells of a running copy.
const int ClosingCopyWaitMs = 30000;

// a window width or height the display mode can hold (1 to 65535); another is logged
bool IsWindowSize(const char* name, int value)
{
    // Tested on the full int, before the callers narrow it to unsigned short. There 65536 would
    // wrap to 0 and 65537 to 1, and both would pass for real numbers.
    if ((value > 0) && (value <= 0xffff))
    {
        return true;
    }
    // After a refusal the caller skips its setter, so the display mode keeps the size it had, for
    // example the 1024 of SetupDisplayMode.
    LogPrintf("Application: %s %d refused: the window size must be 1 to 65535\n", name, value);
    return false;
}
}

//------------------------------------------------------------------------------
App::App() :
    foundationServer(0),
    isOpen(false),
    startFailed(false)
{
    // Checked before the assignment, so a second application object is caught while the pointer
    // still names the first one.
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
App::~App()
{
    z_assert(Singleton);
    // The destructor does not call Close itself: by now a subclass's overrides can no longer be
    // reached, so the shut-down must have run before.
    z_assert(!this->isOpen);
    Singleton = 0;
}

//------------------------------------------------------------------------------
App* App::Instance()
{
    z_assert(0 != App::Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool App::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
zString App::GetAppName() const
{
    // An override changes more than the caption: the name goes into the log's file name, the
    // window title, the profile's application names and the single-instance check.
    return "Pelluvia";
}

zString App::GetAppVersion() const
{
    return "1.0";
}

zString App::GetVendorName() const
{
    return "Quorrel";
}

bool App::GetForceFullscreen() const
{
    return false;
}

zString App::GetScriptDirectory() const
{
    // Empty means that SetupSubsystems leaves the foundation server's script directory alone.
    return zString();
}

// Run calls this before it acts on a state change, so an override still sees the state whose frame
// has just run.
void App::OnFrame()
{
}

// Runs between the built-in display defaults and the command line. An override can read the
// profile, as the loader server is open by then, and whatever it puts into the display mode can
// still be replaced by a switch.
void App::SetupFromProfile()
{
}

Loader::Server* App::CreateLoaderServer() const
{
    return Loader::Server::Create();
}

Game::Server* App::CreateGameServer() const
{
    return Game::Server::Create();
}

// The database and the reason stay untouched here: the saved level is handed back as it came, even
// when it is empty.
zString App::FindPlayerLevel(Db2::Database* /*db*/, const zString& savedLevel, zString& /*reason*/) const
{
    return savedLevel;
}

//------------------------------------------------------------------------------
void App::SetupStateHandlers()
{
}

//------------------------------------------------------------------------------
Loader::Server* App::GetLoaderServer() const
{
    // Empty before OpenLoaderServer and again after CloseLoaderServer; callers outside that span
    // must expect no server.
    return this->loaderServer.get_unsafe();
}

Loader::UserProfile* App::GetUserProfile() const
{
    // Tests the server before going through it, so this may be called at any time.
    // CheckProfileHeld takes a null answer as "no profile to be locked".
    return this->loaderServer.isvalid() ? this->loaderServer->GetUserProfile() : 0;
}

Game::Server* App::GetGameServer() const
{
    return this->gameServer.get_unsafe();
}

Graphics::Server* App::GetGraphicsServer() const
{
    return this->graphicsServer.get_unsafe();
}

Physics::Server* App::GetPhysicsServer() const
{
    return this->physicsServer.get_unsafe();
}

Input2::InputServer* App::GetInputServer() const
{
    return this->inputServer.get_unsafe();
}

Audio::Server* App::GetAudioServer() const
{
    return this->audioServer.get_unsafe();
}

Navigation::Server* App::GetNavigationServer() const
{
    return this->navigationServer.get_unsafe();
}

VFX::Server* App::GetVfxServer() const
{
    return this->vfxServer.get_unsafe();
}

Db2::Server* App::GetDbServer() const
{
    // Having the server does not mean having a database: SetupSubsystems only creates it, so a
    // caller must ask whether it is open.
    return this->dbServer.get_unsafe();
}

UI::Server* App::GetUiServer() const
{
    return this->uiServer.get_unsafe();
}

Managers::DebugManager* App::GetDebugManager() const
{
    return this->debugManager.get_unsafe();
}

Script::Server* App::GetScriptServer() const
{
    return this->scriptServer.get_unsafe();
}

//------------------------------------------------------------------------------
void App::LogStep(const char* what)
{
    LogPrintf("Application: %s\n", what);
}

//------------------------------------------------------------------------------
bool App::Open()
{
    z_assert(!this->isOpen);

    // A copy whose window was just closed still holds the claim, the profile and the log while
    // it saves and shuts down; this start waits for its end rather than being taken for a
    // second copy (and before its log is opened, which would cut the other's short).
    const bool waited = this->startupChecker.WaitWhileClosing(this->GetVendorName(), this->GetAppName(),
                                                              this->MainWindowTitle(), ClosingCopyWaitMs);
    // Returns without AbandonStart because neither the foundation nor the loader server exists
    // yet. The start-failed flag stays false, so this counts as a declined start.
    if (platform::TerminationRequested())
    {
        // asked to end while it waited: nothing was opened yet
        return false;
    }

    // With the default names this gives "bin:Pelluvia - 1.0".
    zString logName("bin:");
    logName.Append(this->GetAppName());
    logName.Append(" - ");
    logName.Append(this->GetAppVersion());
    // Created here but opened only in SetupSubsystems, after the start-up checks. A start that is
    // turned down therefore never opens it.
    this->foundationServer = new Foundation::Server(this->GetVendorName(), this->GetAppName(), logName);
    LogStep("Foundation server created");
    // The wait took place before the log was set up, so it is reported only now.
    if (waited)
    {
        LogStep("the copy that was closing has ended");
    }

    // Must come before the profile and start-up steps below: SetupFromProfile may read the user
    // profile, and CheckProfileHeld asks it for its lock state.
    this->OpenLoaderServer();

    // Each of these three steps may overwrite the one before. The width starts at 1024, a profile
    // override may change it, and "-w 1280" then makes it 1280. The start-up checks also need the
    // window title that the first step sets.
    this->SetupDisplayMode();
    this->SetupFromProfile();
    this->SetupFromCmdLineArgs();

    // No message is needed here, as the checks tell the player themselves. They also set the
    // start-failed flag, and only for a missing graphics device, not for another running copy.
    if (!this->CheckStartupConditions())
    {
        LogStep("start-up conditions not met, not starting");
        this->AbandonStart();
        return false;
    }
    if (!this->SetupSubsystems())
    {
        // One line for whoever started it, and no box: a display that gave no window is
        // unlikely to show a box, and a box nobody answers would keep a headless run alive.
        zString line;
        line.Format("the window could not be made; %s does not start", this->GetAppName().Get());
        LogPrintf("Application: %s\n", line.Get());
        platform::PrintNotice(this->GetAppName().Get(), line.Get());
        this->startFailed = true;
        // Enough here because SetupSubsystems gives up only at the foundation server's Open,
        // before it has made any other server. An override that fails later has to release what it
        // made itself.
        this->AbandonStart();
        return false;
    }
    this->SetupGameSubsystem();
    // The names are cleared before the handlers are set up, not after: a game's SetupStateHandlers
    // ends with SetState of its first state, which must survive. Starting from an empty name also
    // keeps that first transition from leaving a state.
    this->curState = zString();
    this->nextState = zString();
    this->SetupStateHandlers();
    // Set last, so IsOpen still answers false while the first state's OnStateEnter runs inside
    // SetupStateHandlers.
    this->isOpen = true;
    return true;
}

//------------------------------------------------------------------------------
//  Nothing but the loader and foundation servers was opened; no half-started
//  engine is left behind for the program entry, which skips Run and Close.
//------------------------------------------------------------------------------
void App::AbandonStart()
{
    // The loader server goes first, as the foundation server was there before it.
    this->CloseLoaderServer();
    delete this->foundationServer;
    // Nulled so that GetFoundationServer does not hand out a deleted object after a failed start.
    this->foundationServer = 0;
}

//------------------------------------------------------------------------------
//  The loader server creates, names ("default") and loads the user profile
//  when it opens; the profile's folder is named after this application, so
//  the names are handed over first.
//------------------------------------------------------------------------------
void App::OpenLoaderServer()
{
    Loader::UserProfile::SetApplicationNames(this->GetVendorName(), this->GetAppName());
    // The virtual factory lets a game supply its own server class. The result goes straight into
    // the Ptr, which holds it from then on.
    this->loaderServer = this->CreateLoaderServer();
    this->loaderServer->Open();
    LogStep("Loader server open");
}

//------------------------------------------------------------------------------
//  The profile goes with the server: its settings file is written as the
//  server is released.
//------------------------------------------------------------------------------
void App::CloseLoaderServer()
{
    // Reached from two places, AbandonStart after a failed start and CleanupSubsystems in a normal
    // shut-down, so it may rely on nothing but the loader server being open.
    this->loaderServer->Close();
    this->loaderServer = 0;
    LogStep("Loader server closed");
}

//------------------------------------------------------------------------------
zString App::MainWindowTitle() const
{
    // "Quorrel - Pelluvia - 1.0" with the default names. Open needs the title before the display
    // mode exists, and SetupDisplayMode gives it to the window; building it in one place keeps the
    // two equal.
    zString title = this->GetVendorName();
    title.Append(" - ");
    title.Append(this->GetAppName());
    title.Append(" - ");
    title.Append(this->GetAppVersion());
    return title;
}

//------------------------------------------------------------------------------
void App::SetupDisplayMode()
{
    // Starts from a fresh object, so nothing set in the display mode earlier carries over into
    // this start.
    this->displayMode = zDisplayMode2();
    this->displayMode.SetWindowTitle(this->MainWindowTitle().Get());
    this->displayMode.SetXPos(0);
    this->displayMode.SetYPos(0);
    this->displayMode.SetWidth(1024);
    this->displayMode.SetHeight(768);
    this->displayMode.SetType(zDisplayMode2::Windowed);
    this->displayMode.SetVerticalSync(false);
    this->displayMode.SetDialogBoxMode(true);
    this->displayMode.SetIconName("Icon");
}

//------------------------------------------------------------------------------
bool App::HasSwitchValue(const char* name) const
{
    const int i = this->cmdLineArgs.FindArg(name);
    // An index of 0 or less counts as absent, and the word after the switch must lie inside the
    // list. With argc 3, a switch at index 1 has its value at 2 and passes, while one at index 2
    // would need index 3 and fails.
    return (i > 0) && ((i + 1) < this->cmdLineArgs.argc);
}

//------------------------------------------------------------------------------
bool App::GetIntSwitch(const char* name, int& value) const
{
    if (!this->HasSwitchValue(name))
    {
        // The caller's value is left as it was. SetupFromCmdLineArgs shares one variable among
        // several switches, so it must look at the result before using the number.
        return false;
    }
    // Presence is settled above because the default of 0 could not be told from a 0 that was
    // typed, and "-aa 0" is a valid request.
    value = this->cmdLineArgs.GetIntArg(name, 0);
    return true;
}

//------------------------------------------------------------------------------
//  "-level" and "-loadgame" name a file of the content or of the profile
//  folder: a separator or ".." in them would reach outside it.
//------------------------------------------------------------------------------
zString App::GetNameSwitch(const char* name) const
{
    zString value = this->cmdLineArgs.GetStringArg(name, zString());
    // An absent switch gives an empty string, which skips the check and is returned without a log
    // line.
    if (value.IsValid() && !Db2::Server::IsValidFileName(value))
    {
        LogPrintf("Application: %s '%s' refused: not a plain name\n", name, value.Get());
        // A refused name ends up the same as an absent switch, so the start goes on without a
        // level or save game rather than stopping.
        value = zString();
    }
    return value;
}

//------------------------------------------------------------------------------
void App::SetupFromCmdLineArgs()
{
    const zCmdLineArgs& args = this->cmdLineArgs;

    // Both names are assigned even when their switch is absent, unlike the project directory,
    // feature set and render path further down, which keep their old value then.
    this->loadGame = this->GetNameSwitch("-loadgame");
    this->startupLevel = this->GetNameSwitch("-level");

    const bool fullscreen = args.GetBoolArg("-fullscreen") || this->GetForceFullscreen();
    // The type is set in either case, so it replaces one chosen in SetupFromProfile. A game that
    // wants full screen without the switch overrides GetForceFullscreen.
    this->displayMode.SetType(fullscreen ? zDisplayMode2::Fullscreen : zDisplayMode2::Windowed);

    int value = 0;
    if (this->GetIntSwitch("-x", value))
    {
        this->displayMode.SetXPos(static_cast<unsigned short>(value));
    }
    if (this->GetIntSwitch("-y", value))
    {
        this->displayMode.SetYPos(static_cast<unsigned short>(value));
    }
    // the display mode only takes sizes it can hold; anything else would end in its assertion
    if (this->GetIntSwitch("-w", value) && IsWindowSize("-w", value))
    {
        // The cast loses nothing here, as IsWindowSize has limited the value to 1 to 65535.
        this->displayMode.SetWidth(static_cast<unsigned short>(value));
    }
    // The order of the two tests matters: value may still hold the number of an earlier switch,
    // and only a successful GetIntSwitch puts the height into it.
    if (this->GetIntSwitch("-h", value) && IsWindowSize("-h", value))
    {
        this->displayMode.SetHeight(static_cast<unsigned short>(value));
    }
    // Asks for presence first, so that without the switch the relative size stays as the display
    // mode has it instead of being set to 1.0.
    if (this->HasSwitchValue("-relsize"))
    {
        this->displayMode.SetRelSize(args.GetFloatArg("-relsize", 1.0f));
    }
    if (this->GetIntSwitch("-aa", value))
    {
        // 0 and 2 to 16 pass; "-aa 1", "-aa 17" and negative numbers are refused and leave the
        // sample count unchanged.
        if ((0 == value) || ((value >= 2) && (value <= 16)))
        {
            this->displayMode.SetAntiAliasSamples(value);
        }
        else
        {
            LogPrintf("Application: -aa %d refused: the samples must be 0 or 2 to 16\n", value);
        }
    }
    if (args.HasArg("-adapter"))
    {
        zString adapter = args.GetStringArg("-adapter", "primary");
        this->displayMode.SetAdapter(zDisplayMode2::StringToAdapter(adapter.Get()));
    }

    // The same string serves three switches in turn. An empty result leaves the field alone, so a
    // missing switch never wipes a setting.
    zString text = args.GetStringArg("-projdir", zString());
    if (text.IsValid())
    {
        this->projDir = text;
    }
    text = args.GetStringArg("-featureset", zString());
    if (text.IsValid())
    {
        this->featureSet = text;
    }
    text = args.GetStringArg("-renderpath", zString());
    if (text.IsValid())
    {
        this->renderPath = text;
    }
}

//------------------------------------------------------------------------------
//  A second instance and a machine without graphics stop the start, each
//  after its message box. A missing sound device does not: the audio server
//  opens silent and says so, and a game without sound is still a game.
//------------------------------------------------------------------------------
bool App::CheckStartupConditions()
{
    const zString caption = this->GetAppName();
    zString message;
    message.Format("Cannot start '%s' because it is already\nrunning in another desktop session!", caption.Get());
    // Uses the title stored in the display mode, so SetupDisplayMode must have run before this
    // check.
    if (this->startupChecker.CheckAlreadyRunning(this->GetVendorName(), this->GetAppName(),
                                                 this->displayMode.GetWindowTitle(), caption, message))
    {
        LogStep("another instance runs");
        // The start-failed flag stays false: another copy is running, so this start was declined
        // and did not fail for want of something.
        return false;
    }
    // Logs and shows its own reason, so nothing is added here. It comes before the graphics check,
    // so a copy that may not use the profile does not go on to try the graphics device.
    if (!this->CheckProfileHeld())
    {
        return false;
    }
    if (!this->startupChecker.CheckDirect3D(caption, "Cannot initialize Direct3D!"))
    {
        // Prefers the checker's own account of the display problem, and falls back to the general
        // line when it has none.
        const zString& noDisplay = this->startupChecker.GetDisplayProblem();
        if (noDisplay.IsValid())
        {
            LogPrintf("Application: %s\n", noDisplay.Get());
        }
        else
        {
            LogStep("no graphics device");
        }
        // This makes HasStartFailed true, which the program entry turns into a non-zero exit code.
        this->startFailed = true;
        return false;
    }
    return true;
}

//------------------------------------------------------------------------------
//  The profile locked itself as the loader server opened it. Held by another
//  copy (another session, another machine on the same home folder), that
//  copy's window comes to the front where it can; otherwise, and for a lock
//  file that is no plain file of the folder, one line says why this copy
//  ends. Nothing of the profile was read or written.
//------------------------------------------------------------------------------
bool App::CheckProfileHeld()
{
    Loader::UserProfile* profile = this->GetUserProfile();
    if (!profile)
    {
        return true;
    }
    const Loader::UserProfile::LockState state = profile->GetLockState();
    // Only these two lock states stop the start; with any other the program goes on.
    if ((Loader::UserProfile::LockedElsewhere != state) && (Loader::UserProfile::LockRefused != state))
    {
        return true;
    }
    // Stays 0 unless AskHolderToRaise fills it in, and reaches only the notice for a raised copy.
    int holderPid = 0;
    // Only a lock held elsewhere has a holder to ask. A refused lock file is treated as not
    // raised, which leads it to the message box below.
    const platform::RaiseAnswer answer = (Loader::UserProfile::LockedElsewhere == state)
                                             ? profile->AskHolderToRaise(this->displayMode.GetWindowTitle(), holderPid)
                                             : platform::RaiseAnswer::NotRaised;
    // Any answer but NotRaised means the other copy responded, so a printed notice is enough and
    // no box is opened. The Unseen answer is passed on because it changes the wording.
    if (platform::RaiseAnswer::NotRaised != answer)
    {
        const zString line = zStartupChecker::RaisedCopyNotice(
            profile->GetLockProblem(), platform::RaiseAnswer::Unseen == answer, holderPid);
        LogPrintf("Application: %s\n", line.Get());
        platform::PrintNotice(this->GetAppName().Get(), line.Get());
        return false;
    }
    zString line;
    line.Format("%s; %s does not start", profile->GetLockProblem().Get(), this->GetAppName().Get());
    LogPrintf("Application: %s\n", line.Get());
    // No window of another copy came forward, so without this box the player would see the program
    // end for no visible reason.
    platform::ShowMessageBox(this->GetAppName().Get(), line.Get(), platform::MessageBoxIcon::Error);
    return false;
}

//------------------------------------------------------------------------------
bool App::SetupSubsystems()
{
    // The project and script directories are handed over before the server opens, as its Open may
    // already depend on them.
    this->foundationServer->SetProjectDirectory(this->projDir);
    const zString scriptDir = this->GetScriptDirectory();
    if (scriptDir.IsValid())
    {
        this->foundationServer->SetScriptDirectory(scriptDir);
    }
    // The one step here that can report failure. It comes before any other server is created,
    // which is what lets Open clean up with AbandonStart alone.
    if (!this->foundationServer->Open())
    {
        return false;
    }
    LogStep("Foundation server open");

    this->scriptServer = Script::Server::Create();
    this->scriptServer->Open();
    LogStep("Script server open");

    // opened by the game state with the database it needs
    this->dbServer = Db2::Server::Create();
    LogStep("Db2 server created");

    this->inputServer = Input2::InputServer::Create();
    this->inputServer->Open();
    LogStep("Input2 server open");

    this->physicsServer = Physics::Server::Create();
    this->physicsServer->Open();
    LogStep("Physics server open");

    this->graphicsServer = Graphics::Server::Create();
    // The display mode, render path and feature set are final by now and must reach the server
    // before Open, which works with them.
    this->graphicsServer->SetDisplayMode(this->displayMode);
    this->graphicsServer->SetRenderPath(this->renderPath);
    this->graphicsServer->SetFeatureSet(this->featureSet);
    this->graphicsServer->Open();
    LogStep("Graphics server open");

    this->audioServer = Audio::Server::Create();
    this->audioServer->LoadGlobalSettings(AudioGlobalSettings);
    this->audioServer->Open();
    // The banks are loaded through the opened audio server, while the global settings go in before
    // it opens.
    this->LoadAudioBanks();
    LogStep("Audio server open");

    // the game state opens the effects, the set-up manager navigation with each world
    this->vfxServer = VFX::Server::Create();
    LogStep("VFX server created");
    this->navigationServer = Navigation::Server::Create();
    LogStep("Navigation server created");

    // The loader server has been open since the start of Open; only its entity and environment
    // loaders had to wait for the servers above.
    this->loaderServer->AttachLoader(Loader::EntityLoader::Create());
    this->loaderServer->AttachLoader(Loader::EnvironmentLoader::Create());
    LogStep("entity and environment loaders attached");

    // This server is reached through its own Instance and not held in a field here, so
    // CleanupSubsystems closes it the same way.
    zGuiServer* guiServer = zGuiServer::Instance();
    guiServer->SetRootPath("/res/gui");
    // A fixed GUI size, independent of the window: "-w" and "-h" change only the display mode.
    guiServer->SetDisplaySize(1024, 768);
    guiServer->Open();
    LogStep("engine GUI server open");

    this->uiServer = UI::Server::Create();
    this->uiServer->Open();
    LogStep("UI server open");
    return true;
}

//------------------------------------------------------------------------------
void App::LoadAudioBanks()
{
    zFileServer2* fileServer = zFileServer2::Instance();
    // The flag passed to LoadWaveBank tells the two kinds apart: false for static banks, true for
    // streaming ones. A .xwb file with neither word in its name is not loaded, and an empty
    // listing just skips the loop.
    for (const zString& file : fileServer->ListMatchingFiles(AudioBankDirectory, "*static*.xwb"))
    {
        this->audioServer->LoadWaveBank(file.Get(), false);
    }
    for (const zString& file : fileServer->ListMatchingFiles(AudioBankDirectory, "*streaming*.xwb"))
    {
        this->audioServer->LoadWaveBank(file.Get(), true);
    }
    // Sound banks come after the wave banks, since the sounds they describe play waves from those
    // banks.
    for (const zString& file : fileServer->ListMatchingFiles(AudioBankDirectory, "*.xsb"))
    {
        this->audioServer->LoadSoundBank(file.Get());
    }
}

//------------------------------------------------------------------------------
void App::SetupTimeSources()
{
    // Needs the time manager to exist already, so SetupGameSubsystem creates and attaches it just
    // before calling this.
    Managers::TimeManager* timeManager = Managers::TimeManager::Instance();
    timeManager->AttachTimeSource(Game::SystemTimeSource::Create());
    timeManager->AttachTimeSource(Game::GameTimeSource::Create());
    timeManager->AttachTimeSource(Game::InputTimeSource::Create());
    timeManager->AttachTimeSource(Game::GuiTimeSource::Create());
}

//------------------------------------------------------------------------------
//  The time manager is attached first, so its frame runs before every other
//  manager's.
//------------------------------------------------------------------------------
void App::SetupGameSubsystem()
{
    this->gameServer = this->CreateGameServer();
    this->gameServer->Open();
    LogStep("game server open");

    // No field keeps this manager. CleanupGameSubsystem therefore does not remove it by name, and
    // it stays with the game server until that closes.
    this->gameServer->AttachManager(Managers::TimeManager::Create());
    this->SetupTimeSources();
    LogStep("time manager attached");

    // All of these exist before the first is attached, so AttachFrameworkManagers, or a game's
    // override of it, can use any order without meeting a missing one.
    this->categoryManager = Managers::CategoryManager::Create();
    this->globalAttrsManager = Managers::GlobalAttrsManager::Create();
    this->entityManager = Managers::EntityManager::Create();
    this->envQueryManager = Managers::EnvQueryManager::Create();
    this->focusManager = Managers::FocusManager::Create();
    this->saveGameManager = Managers::SaveGameManager::Create();
    this->setupManager = Managers::SetupManager::Create();
    this->factoryManager = Managers::FactoryManager::Create();
    this->layerManager = Managers::LayerManager::Create();
    this->scriptTemplateManager = Managers::ScriptTemplateManager::Create();
    this->debugManager = Managers::DebugManager::Create();

    this->AttachFrameworkManagers();
}

//------------------------------------------------------------------------------
void App::AttachFrameworkManagers()
{
    this->gameServer->AttachManager(this->categoryManager);
    LogStep("category manager attached");
    this->gameServer->AttachManager(this->globalAttrsManager);
    LogStep("global attributes manager attached");
    this->gameServer->AttachManager(this->entityManager);
    LogStep("entity manager attached");
    this->gameServer->AttachManager(this->envQueryManager);
    LogStep("environment query manager attached");
    this->gameServer->AttachManager(this->focusManager);
    LogStep("focus manager attached");
    this->gameServer->AttachManager(this->saveGameManager);
    LogStep("save-game manager attached");
    this->gameServer->AttachManager(this->setupManager);
    LogStep("set-up manager attached");
    this->gameServer->AttachManager(this->factoryManager);
    LogStep("factory manager attached");
    this->gameServer->AttachManager(this->layerManager);
    LogStep("layer manager attached");
    this->gameServer->AttachManager(this->scriptTemplateManager);
    LogStep("script template manager attached");
    this->gameServer->AttachManager(this->debugManager);
    LogStep("debug manager attached");
}

//------------------------------------------------------------------------------
void App::Close()
{
    z_assert(this->isOpen);
    // from here the window goes: a copy started now must wait for this one's end, not ask it
    // to come to the front
    this->startupChecker.StopAnswering();
    // Handlers go first, while the managers and servers they may use in OnRemoveFromApplication
    // are still there.
    this->CleanupStateHandlers();
    this->CleanupGameSubsystem();
    this->CleanupSubsystems();
    // CleanupSubsystems has closed this server but not freed it. It is a raw owned pointer, so it
    // has to be deleted by hand.
    delete this->foundationServer;
    this->foundationServer = 0;
    LogStep("Foundation server deleted");
    this->isOpen = false;
}

//------------------------------------------------------------------------------
void App::CleanupStateHandlers()
{
    // The names are emptied without calling OnStateLeave. After a normal Run that call has already
    // been made by the transition to "Exit".
    this->requestedState = zString();
    this->curState = zString();
    this->nextState = zString();
    // Every handler is told before any is dropped from the list, so one that looks up another
    // during its removal still finds it.
    for (int i = 0; i < this->stateHandlers.Size(); i++)
    {
        this->stateHandlers[i]->OnRemoveFromApplication();
    }
    this->stateHandlers.Clear();
}

//------------------------------------------------------------------------------
void App::CleanupGameSubsystem()
{
    // Removal runs against the order of attachment, except that the script template manager goes
    // before the debug manager although it was attached before it.
    this->gameServer->RemoveManager(this->scriptTemplateManager);
    this->gameServer->RemoveManager(this->debugManager);
    this->gameServer->RemoveManager(this->layerManager);
    this->gameServer->RemoveManager(this->factoryManager);
    this->gameServer->RemoveManager(this->setupManager);
    this->gameServer->RemoveManager(this->saveGameManager);
    this->gameServer->RemoveManager(this->focusManager);
    this->gameServer->RemoveManager(this->envQueryManager);
    this->gameServer->RemoveManager(this->entityManager);
    this->gameServer->RemoveManager(this->globalAttrsManager);
    this->gameServer->RemoveManager(this->categoryManager);
    LogStep("framework managers removed");

    // The references are dropped only after all managers have left the game server, and before
    // that server closes.
    this->scriptTemplateManager = 0;
    this->debugManager = 0;
    this->layerManager = 0;
    this->factoryManager = 0;
    this->setupManager = 0;
    this->saveGameManager = 0;
    this->focusManager = 0;
    this->envQueryManager = 0;
    this->entityManager = 0;
    this->globalAttrsManager = 0;
    this->categoryManager = 0;

    this->gameServer->Close();
    this->gameServer = 0;
    LogStep("game server closed");
}

//------------------------------------------------------------------------------
void App::CleanupSubsystems()
{
    zGuiServer::Instance()->Close();
    LogStep("engine GUI server closed");

    this->uiServer->Close();
    this->uiServer = 0;
    LogStep("UI server closed");

    // The profile's settings are written as this server is released, while the audio, graphics and
    // input servers below are still open.
    this->CloseLoaderServer();

    // Navigation is opened only along with a world, so it may never have been opened, or may be
    // closed again already.
    if (this->navigationServer->IsOpen())
    {
        this->navigationServer->Close();
    }
    this->navigationServer = 0;
    LogStep("Navigation server released");

    this->vfxServer = 0;
    LogStep("VFX server released");

    this->audioServer->Close();
    this->audioServer = 0;
    LogStep("Audio server closed");

    this->graphicsServer->Close();
    this->graphicsServer = 0;
    LogStep("Graphics server closed");

    this->physicsServer->Close();
    this->physicsServer = 0;
    LogStep("Physics server closed");

    this->inputServer->Close();
    this->inputServer = 0;
    LogStep("Input2 server closed");

    // The game state opens the database, so a run that never got that far has nothing to close.
    if (this->dbServer->IsOpen())
    {
        this->dbServer->CloseDatabase();
    }
    this->dbServer = 0;
    LogStep("Db2 server released");

    this->scriptServer->Close();
    this->scriptServer = 0;
    LogStep("Script server closed");

    // Only closed here; the object itself lives on until Close deletes it.
    this->foundationServer->Close();
    LogStep("Foundation server closed");
}

//------------------------------------------------------------------------------
void App::AddStateHandler(StateHandler* handler)
{
    z_assert(0 != handler);
    // Appended before the handler is told, so it can already be found by name from within
    // OnAttachToApplication, and the list holds a reference to it.
    this->stateHandlers.Append(handler);
    handler->OnAttachToApplication();
}

//------------------------------------------------------------------------------
StateHandler* App::FindStateHandlerByName(const zString& name) const
{
    for (int i = 0; i < this->stateHandlers.Size(); i++)
    {
        // The first match wins, so of two handlers with the same name the later one is never
        // returned.
        if (this->stateHandlers[i]->GetName() == name)
        {
            return this->stateHandlers[i].get();
        }
    }
    return 0;
}

//------------------------------------------------------------------------------
StateHandler* App::FindStateHandlerByRtti(const Foundation::Rtti& rtti) const
{
    for (int i = 0; i < this->stateHandlers.Size(); i++)
    {
        // Compares addresses of the class records, so only the exact class matches: asking for a
        // base class does not find a handler derived from it.
        if (this->stateHandlers[i]->GetRtti() == &rtti)
        {
            return this->stateHandlers[i].get();
        }
    }
    return 0;
}

//------------------------------------------------------------------------------
StateHandler* App::GetCurrentStateHandler() const
{
    z_assert(this->curState.IsValid());
    StateHandler* curStateHandler = this->FindStateHandlerByName(this->curState);
    // Also fails in the "Exit" state, which has a name but no handler; callers during shut-down
    // should use FindStateHandlerByName instead.
    z_assert(0 != curStateHandler);
    return curStateHandler;
}

int App::GetNumStateHandlers() const
{
    return this->stateHandlers.Size();
}

StateHandler* App::GetStateHandlerAt(int index) const
{
    // The index is passed on unchecked; it must be from 0 to GetNumStateHandlers() - 1.
    return this->stateHandlers[index].get();
}

//------------------------------------------------------------------------------
void App::SetState(const zString& name)
{
    // The name is copied before the transition starts. Run passes requestedState itself by
    // reference, and DoStateTransition empties that string at its end.
    this->nextState = name;
    this->DoStateTransition();
}

//------------------------------------------------------------------------------
void App::RequestState(const zString& name)
{
    // Only one request is kept: a second call in the same pass replaces the first, and an empty
    // name withdraws it.
    this->requestedState = name;
}

//------------------------------------------------------------------------------
void App::Run()
{
    // SetupStateHandlers must have entered a state before this: with an empty name no handler is
    // found and the assertion below stops the program.
    while (this->curState != ExitState)
    {
        Message::Msg::ResetCreatedCounter();
        StateHandler* curStateHandler = this->FindStateHandlerByName(this->curState);
        z_assert(curStateHandler);
        // the handler is held over the frame: a state may ask for its own removal
        Ptr<StateHandler> holder(curStateHandler);
        // The result is kept as a copy, because the application's OnFrame and the request check
        // come before it is used.
        const zString newState = curStateHandler->OnFrame();
        this->OnFrame();
        // A request beats the returned name: if the frame returns "Menu" while "Exit" was
        // requested, the loop ends.
        if (this->requestedState.IsValid())
        {
            this->SetState(this->requestedState);
        }
        else if (newState != curStateHandler->GetName())
        {
            // The returned name was compared with the handler that ran, not with curState. A
            // handler that called SetState during its frame and then returned its own name
            // therefore causes no second switch.
            this->SetState(newState);
        }
    }
}

//------------------------------------------------------------------------------
void App::DoStateTransition()
{
    // Empty on the first transition after Open, when there is no state to leave.
    if (this->curState.IsValid())
    {
        StateHandler* curStateHandler = this->FindStateHandlerByName(this->curState);
        z_assert(curStateHandler);
        curStateHandler->OnStateLeave(this->nextState);
    }

    // Transitions may happen without an open input server, so both tests are needed. The reset
    // sits between leave and enter, so the new state does not start with input left over from the
    // old one.
    if (Input2::InputServer::HasInstance() && Input2::InputServer::Instance()->IsOpen())
    {
        Input2::InputServer::Instance()->Reset();
    }

    // Saved because the next line overwrites it, while OnStateEnter still has to be told where the
    // change came from.
    const zString prevState = this->curState;
    // Changed before OnStateEnter is called, so the new handler already finds itself as the
    // current state.
    this->curState = this->nextState;

    if (this->curState.IsValid())
    {
        StateHandler* newStateHandler = this->FindStateHandlerByName(this->curState);
        // A missing handler is accepted here because "Exit" has none. Any other unknown name also
        // gets through, and is caught by the assertion in Run's next pass.
        if (newStateHandler)
        {
            newStateHandler->OnStateEnter(prevState);
        }
    }
    // Cleared last, or Run would carry out the same request again in the next pass. A request made
    // during the leave or enter call is dropped with it.
    this->requestedState = zString();
}
}
