#include "managers/location/veksavegamemanager.h"

#include <cstring>

#include "application/app.h"
#include "application/vekapp.h"
#include "application/vekgamestatehandler.h"
#include "db2/server.h"
#include "file/zfileserver2.h"
#include "file/zwritefailure.h"
#include "gfx2/zcamera2.h"
#include "gfx2/ztexture2.h"
#include "graphics/cameraentity.h"
#include "graphics/offscreenlevelrenderer.h"
#include "graphics/server.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "loader/server.h"
#include "loader/userprofile.h"
#include "managers/audio/vekaudiomanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/player/vekpcmanager.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/savegamemanager.h"
#include "managers/setupmanager.h"
#include "ui/ingame_menu/vekingameloadsave.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekSaveGameManager, "Managers::VekSaveGameManager", Game::Manager);

namespace Managers
{
VekSaveGameManager* VekSaveGameManager::Singleton = 0;

namespace
{
// the screenshot the load and save screens show beside a save: 4:3, small
const int ScreenshotWidth = 256;
const int ScreenshotHeight = 192;

// the chapters of the story: the level each begins with and the player character's entry there
const struct
{
    const char* level;
    const char* entry;
} Chapters[] = {
    {"kestrel", "defaultSettings_kap1"},      {"portsend", "defaultSettings_kap2"},
    {"wendmoor_all", "defaultSettings_kap3"}, {"k4insel_intro", "captains_cabine"},
    {"k4insel", "defaultSettings_kap4"},      {"k5insel_fort", "defaultSettings_kap5"},
    {"k5insel_wendmoor", "Wendmoor"},         {"k6insel", "defaultSettings_kap6"},
    {"k6_abspann", "Ende"},
};

Loader::UserProfile* Profile()
{
    return Loader::Server::Instance()->GetUserProfile();
}

// save names become file names in the profile's save folder: a name that could lead out of it
// (a path separator, "..", ":") is refused, logged with the operation
bool IsUsableSaveName(const char* operation, const zString& saveName)
{
    if (Db2::Server::IsValidFileName(saveName))
    {
        return true;
    }
    LogMessage("VekSaveGameManager::%s(): refused the save name '%s'!", operation, saveName.Get());
    return false;
}

// the save name up to its first "."
zString StemOf(const zString& saveName)
{
    const char* name = saveName.Get();
    const char* dot = strchr(name, '.');
    if (!dot)
    {
        return saveName;
    }
    zString stem;
    stem.Set(name, int(dot - name));
    return stem;
}
}

//------------------------------------------------------------------------------
VekSaveGameManager::VekSaveGameManager() :
    textureFileFormat(zTexture2::DDS),
    chapterStartPending(false),
    screenshotLost(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

VekSaveGameManager::~VekSaveGameManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

VekSaveGameManager* VekSaveGameManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool VekSaveGameManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
zString VekSaveGameManager::GetSavePath(const zString& saveName)
{
    return Profile()->GetSaveGameDirectory() + "/" + saveName;
}

zString VekSaveGameManager::GetSaveScreenshotPath(const zString& saveName)
{
    return Profile()->GetSaveGameDirectory() + "/screenshot/" + StemOf(saveName) + "." +
           zTexture2::FileFormatToString(zTexture2::DDS);
}

zString VekSaveGameManager::CaptureFolder()
{
    return Loader::UserProfile::GetProfileRootDirectory() + "/profiles/capture";
}

zString VekSaveGameManager::GetScreenshotFileName() const
{
    zString path;
    path.Format("%s/%s.%s", CaptureFolder().Get(), SetupManager::Instance()->GetCurrentLevel().Get(),
                zTexture2::FileFormatToString(this->textureFileFormat));
    return path;
}

zString VekSaveGameManager::ChapterEntry(const zString& levelName)
{
    for (const auto& chapter : Chapters)
    {
        if (levelName == chapter.level)
        {
            return chapter.entry;
        }
    }
    return zString();
}

//------------------------------------------------------------------------------
//  The check is the one the framework's load makes again: made here, before
//  the game state is left, a save that fails it costs the player nothing,
//  not even a loading screen. A save that passes it and fails all the same
//  (the copy over the current game falls short) is told of by the game state.
//------------------------------------------------------------------------------
bool VekSaveGameManager::LoadGame(const zString& saveName)
{
    Application::VekGameStateHandler* gameState = Application::VekGameStateHandler::FindGameState();
    z_assert(gameState);
    zString reason = "there is no such save";
    if (!IsUsableSaveName("LoadGame", saveName) || !zFileServer2::Instance()->FileExists(GetSavePath(saveName)) ||
        !SaveGameManager::CheckGameFile(GetSavePath(saveName), reason))
    {
        LogPrintf("VekSaveGameManager::LoadGame(): the save '%s' cannot be loaded: %s\n", saveName.Get(),
                  reason.Get());
        TellSaveUnreadable(saveName);
        return false;
    }
    gameState->SetSaveGameName(saveName);
    gameState->SetLevelName("");
    gameState->SetSetupMode(Application::GameStateHandler::LoadSaveGame);
    Application::App::Instance()->RequestState("Game");
    return true;
}

void VekSaveGameManager::TellSaveUnreadable(const zString& saveName)
{
    if (saveName.IsValid())
    {
        LogPrintf("VekSaveGameManager: the player is told that the save '%s' cannot be read\n", saveName.Get());
    }
    else
    {
        LogPrintf("VekSaveGameManager: the player is told that the save the game refused cannot be read\n");
    }
    // a refused load's copy over the current game may have fallen short of the disk: that is this
    // refusal, told here once, not a game that was not kept (the current game stays as it was)
    zWriteFailure::Take();
    if (Application::VekApp::HasInstance())
    {
        Application::VekApp::Instance()->ShowOkCancelWindow(Application::VekApp::SaveUnreadable);
    }
}

//------------------------------------------------------------------------------
//  The framework's continue would refuse such a game as well, but only after
//  the menu was left for the game state, which then sends the player back
//  with nothing said. The file is only read: a game that cannot be continued
//  is neither mended nor moved.
//------------------------------------------------------------------------------
bool VekSaveGameManager::CheckCurrentGame()
{
    const zString path = Profile()->GetDatabasePath();
    zString reason = "there is no such file";
    if (zFileServer2::Instance()->FileExists(path) && SaveGameManager::CheckGameFile(path, reason))
    {
        return true;
    }
    LogPrintf("VekSaveGameManager: the current game '%s' cannot be continued: %s\n", path.Get(), reason.Get());
    TellCurrentGameUnreadable();
    return false;
}

void VekSaveGameManager::TellIfContinueRefused(const zString& prevState)
{
    Application::VekGameStateHandler* game = Application::VekGameStateHandler::FindGameState();
    if (game && (prevState == game->GetName()) && game->IsGameRefused() &&
        (game->GetSetupMode() == Application::GameStateHandler::ContinueGame))
    {
        TellCurrentGameUnreadable();
    }
}

void VekSaveGameManager::TellCurrentGameUnreadable()
{
    LogPrintf("VekSaveGameManager: the player is told that the current game cannot be read\n");
    if (Application::VekApp::HasInstance())
    {
        Application::VekApp::Instance()->ShowOkCancelWindow(Application::VekApp::GameUnreadable);
    }
}

//------------------------------------------------------------------------------
//  A save is written once, by the framework: the running game goes into the
//  game database, which is copied to a new file beside the save and renamed
//  over it only when every byte is on the disk. A program killed during the
//  save, or a write that falls short, leaves the earlier save of that name
//  as it was.
//------------------------------------------------------------------------------
bool VekSaveGameManager::SaveGame(const zString& saveName)
{
    zFileServer2* fs = zFileServer2::Instance();
    const bool usable = IsUsableSaveName("SaveGame", saveName);
    bool saved = usable;
    if (usable)
    {
        // a running game whose database went behind the program's back is refused by the
        // framework with the rest: the program goes on with the game it holds
        saved = SaveGameManager::Instance()->SaveGame(saveName);
    }
    if (!saved)
    {
        // the player is told by the game's own message below, not by a box of the system's
        LogPrintf("VekSaveGameManager::SaveGame(): could not save the game as '%s'!", saveName.Get());
        // a thumbnail copied for a save that is not there would pair with nothing
        if (usable && !fs->FileExists(GetSavePath(saveName)) &&
            fs->FileExists(GetSaveScreenshotPath(saveName)))
        {
            fs->DeleteFile(GetSaveScreenshotPath(saveName));
        }
        // why, where a write said it (a full disk, a folder that cannot be written); else the
        // general failure
        if (Application::VekApp::HasInstance() && !Application::VekApp::Instance()->TellWriteFailure(false))
        {
            Application::VekApp::Instance()->ShowOkCancelWindow(Application::VekApp::LowMemoryStatus);
        }
    }
    this->DropScreenshot();
    return saved;
}

//------------------------------------------------------------------------------
void VekSaveGameManager::DeleteSaveGame(const zString& saveName)
{
    if (!IsUsableSaveName("DeleteSaveGame", saveName))
    {
        return;
    }
    zFileServer2* fs = zFileServer2::Instance();
    const zString paths[] = {GetSaveScreenshotPath(saveName), GetSavePath(saveName)};
    for (const zString& path : paths)
    {
        if (fs->FileExists(path))
        {
            fs->DeleteFile(path);
        }
    }
}

//------------------------------------------------------------------------------
void VekSaveGameManager::TakeScreenshot()
{
    const zString path = this->GetScreenshotFileName();
    // a picture that cannot be written (a full disk, a folder that cannot be written) does not
    // keep the game from being saved: the save is told of its own failure, if it has one
    this->screenshotLost = false;
    if (!zFileServer2::Instance()->MakePath(CaptureFolder()))
    {
        this->screenshotLost = true;
        return;
    }
    Graphics::CameraEntity* current = Graphics::Server::HasInstance() ? Graphics::Server::Instance()->GetCamera() : 0;
    if (current)
    {
        Ptr<Graphics::OffscreenLevelRenderer> renderer = Graphics::OffscreenLevelRenderer::Create();
        renderer->SetWidth(ScreenshotWidth);
        renderer->SetHeight(ScreenshotHeight);
        renderer->Open();
        zCamera2 camera = current->GetCamera();
        camera.SetType(zCamera2::Perspective);
        camera.SetAspectRatio(4.0f / 3.0f);
        camera.SetNearPlane(0.1f);
        renderer->GetCamera()->SetCamera(camera);
        renderer->GetCamera()->SetTransform(current->GetTransform());
        renderer->Render();
        this->screenshotLost = !renderer->GetRenderTargetTexture()->SaveTextureToFile(path, this->textureFileFormat);
        renderer->Close();
    }
    this->screenshotPath = path;
}

void VekSaveGameManager::DropScreenshot()
{
    this->screenshotLost = false;
    zFileServer2* fs = zFileServer2::Instance();
    const zString screenshot = this->GetScreenshotFileName();
    if (fs->FileExists(screenshot))
    {
        fs->DeleteFile(screenshot);
    }
}

bool VekSaveGameManager::ScreenshotExists() const
{
    if (this->screenshotLost)
    {
        return true;
    }
    return zFileServer2::Instance()->FileExists(this->GetScreenshotFileName());
}

void VekSaveGameManager::CopyScreenshot(const zString& saveName)
{
    if (!IsUsableSaveName("CopyScreenshot", saveName))
    {
        return;
    }
    zFileServer2* fs = zFileServer2::Instance();
    const zString temporary = this->GetScreenshotFileName();
    this->screenshotPath = GetSaveScreenshotPath(saveName);
    // a thumbnail that cannot be written (a full disk) leaves the slot's picture empty, not the
    // program stopped
    if (fs->FileExists(temporary) && fs->MakePath(Profile()->GetSaveGameDirectory() + "/screenshot") &&
        !Db2::Server::ReplaceFileWithCopy(temporary, this->screenshotPath))
    {
        LogPrintf("VekSaveGameManager::CopyScreenshot(): no thumbnail for '%s'!", saveName.Get());
    }
}

//------------------------------------------------------------------------------
void VekSaveGameManager::OnStart()
{
    if (!this->autoSaveWindow.isvalid())
    {
        this->autoSaveWindow = UI::VekIngameLoadSave::Create();
    }
    Game::Manager::OnStart();
}

bool VekSaveGameManager::AutoSave(const zString& saveName)
{
    this->TakeScreenshot();
    if (!this->autoSaveWindow.isvalid())
    {
        this->autoSaveWindow = UI::VekIngameLoadSave::Create();
    }
    return this->autoSaveWindow->ShowSaveGame(saveName);
}

//------------------------------------------------------------------------------
void VekSaveGameManager::StartChapter(const zString& levelName)
{
    Application::VekGameStateHandler* gameState = Application::VekGameStateHandler::FindGameState();
    z_assert(gameState);
    if (VekAudioManager::HasInstance())
    {
        VekAudioManager::Instance()->StopAllSounds();
    }
    this->chapterStartPending = true;
    gameState->SetStartFlag(true);
    gameState->SetLevelName(levelName);
    gameState->SetSetupMode(Application::GameStateHandler::LoadLevel);
    Game::Entity* pc = VekPcManager::Instance()->GetPcEntity();
    z_assert(pc);
    pc->SetString(Attr::CurrentEntry, ChapterEntry(levelName));
    // the player's items go along into the new chapter
    if (VekInventoryManager::HasInstance())
    {
        VekInventoryManager::Instance()->TransferItemsToNextLevel();
    }
}

void VekSaveGameManager::OnBeginFrame()
{
    // the new chapter's level loads once the screen has faded out; the black screen a
    // fade-out leaves stays up until the new level fades in, so only the darkening counts
    const bool fadingOut = VekCameraManager::HasInstance() && VekCameraManager::Instance()->IsFadingOut();
    if (this->chapterStartPending && !fadingOut)
    {
        this->chapterStartPending = false;
        Application::App::Instance()->RequestState("Game");
    }
    Game::Manager::OnBeginFrame();
}

//------------------------------------------------------------------------------
void VekSaveGameManager::SetScreenshotPath(const zString& path)
{
    z_assert(path.IsValid());
    this->screenshotPath = path;
}

void VekSaveGameManager::SetEntry(const zString& e)
{
    z_assert2(e.IsValid(), "entry.IsValid()");
    this->entry = e;
}
}
