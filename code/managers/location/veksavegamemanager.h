#pragma once
//------------------------------------------------------------------------------
//  Managers::VekSaveGameManager: the game's side of saving and loading. It
//  names and copies the save files of the player's profile, takes the small
//  screenshot the load and save screens show next to a save, deletes saves,
//  loads a saved game (through the game state), saves the running game
//  (through the framework's save-game manager), saves automatically and
//  starts a chapter of the story.
//
//  Files, in the user profile's folders:
//    game database        <profile>/world.db4
//    save                 <profile>/save/<save name>            (names end ".bh")
//    save screenshot      <profile>/save/screenshot/<name up to its first ".">.dds
//    temporary screenshot <profile root>/profiles/capture/<current level>.dds
//
//  Save names become file names: one that could lead out of the save folder
//  (a path separator, "..", ":") is refused with a logged line. A save that
//  cannot be made (such a name, a save file that cannot be written, a copy
//  that falls short, a game database gone behind the program's back) leaves
//  the running game as it is and asks the application to tell the player
//  why: the disk is full, or the folder cannot be written (VekApp::
//  TellWriteFailure), else its general failure window ("low_memory_status").
//
//  A save is checked before the game state is asked to load it: one that
//  cannot be loaded leaves the running game (or the menu) as it is, and the
//  player is told so ("save_unreadable"). So is the current game before the
//  main menu's "Continue" leaves the menu ("game_unreadable"): the menu stays,
//  and the damaged game's file is left where it is, as it is, for whoever
//  wants to look at it; "New Game" and a save replace it as ever.
//
//  One path writes a save, the player's and the auto-save alike: the in-game
//  load/save window names it and lists it, SaveGame writes it. The manager
//  keeps a load/save window of its own for the auto-save.
//
//  A chapter start waits for the end of the camera's fade-out: StartChapter
//  prepares the game state, OnBeginFrame requests it once the camera manager
//  no longer fades.
//
//  Created once by the application's game set-up and kept for the run.
//  A singleton. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/manager.h"
#include "util/zstring.h"

namespace UI
{
class VekIngameLoadSave;
}

namespace Managers
{
class VekSaveGameManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(VekSaveGameManager);

public:
    // fatal when one exists already
    VekSaveGameManager();
    ~VekSaveGameManager() override;
    // fatal when none exists
    static VekSaveGameManager* Instance();
    static bool HasInstance();

    // a pending chapter start requests the game state once the fade-out is over
    void OnBeginFrame() override;

    // the game state loads the save when it is entered next; false, with the player told and
    // nothing else changed, for a save that cannot be loaded (missing, damaged, cut short)
    bool LoadGame(const zString& saveName);
    // the player is told that the save cannot be read (the application's message window; only
    // logged without one); the name is for the log, empty where the caller no longer knows it
    static void TellSaveUnreadable(const zString& saveName);
    // the profile's current game can be continued, checked as the framework's continue checks
    // it; false, with the player told ("game_unreadable") and nothing changed, for one that
    // cannot (damaged, cut short, missing)
    static bool CheckCurrentGame();
    // a menu entered from the game state that refused the current game it was to continue (it
    // had passed CheckCurrentGame, then could not be opened): the player is told now
    static void TellIfContinueRefused(const zString& prevState);
    // copies the game database to the save, then the framework saves into it; false (logged,
    // the failure window) when it could not. The temporary screenshot goes either way
    bool SaveGame(const zString& saveName);
    // the save's screenshot, then the save; missing files are passed over
    void DeleteSaveGame(const zString& saveName);
    // renders the level from the current camera into the temporary screenshot
    void TakeScreenshot();
    // the temporary screenshot is there, or it was taken but could not be written (a full disk):
    // the save it was taken for goes on without its picture
    bool ScreenshotExists() const;
    // the temporary screenshot gone, unused: a save needs a new one
    void DropScreenshot();
    // the temporary screenshot becomes the save's
    void CopyScreenshot(const zString& saveName);
    // the temporary screenshot's path
    zString GetScreenshotFileName() const;
    // the auto-save window of the manager's own, never opened
    void OnStart() override;
    // a new screenshot, then a real save under the name ("AutoSave"), listed first; it replaces
    // the earlier auto-save once it is written. True when it was
    bool AutoSave(const zString& saveName);
    // starts the chapter beginning with the level
    void StartChapter(const zString& levelName);
    bool IsChapterStartPending() const;

    void SetScreenshotPath(const zString& path);
    const zString& GetScreenshotPath() const;
    // the entry point through which an entity was last transferred to a location
    void SetEntry(const zString& entry);
    const zString& GetEntry() const;

    // the save's path in the profile's save folder
    static zString GetSavePath(const zString& saveName);
    // the save's screenshot path: the name up to its first ".", then ".dds"
    static zString GetSaveScreenshotPath(const zString& saveName);
    // the "CurrentEntry" the player character gets at the start of the chapter of that level;
    // empty for a level that starts no chapter
    static zString ChapterEntry(const zString& levelName);

private:
    static zString CaptureFolder();
    // the player is told that the current game cannot be read (as TellSaveUnreadable)
    static void TellCurrentGameUnreadable();

    static VekSaveGameManager* Singleton;

    // makes the auto-saves: the save-game path of the load/save window, never opened
    Ptr<UI::VekIngameLoadSave> autoSaveWindow;
    zString screenshotPath;
    int textureFileFormat;
    zString entry;
    bool chapterStartPending;
    // the last screenshot taken could not be written
    bool screenshotLost;
};

//------------------------------------------------------------------------------
inline bool VekSaveGameManager::IsChapterStartPending() const
{
    return this->chapterStartPending;
}

inline const zString& VekSaveGameManager::GetScreenshotPath() const
{
    return this->screenshotPath;
}

inline const zString& VekSaveGameManager::GetEntry() const
{
    return this->entry;
}
}

// Attr::CurrentEntry, the player character's entry into the level a chapter starts with, is the
// player character manager's (managers/player/vekpcmanager.h)
