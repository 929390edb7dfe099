#pragma once
//------------------------------------------------------------------------------
//  Managers::VekSafeMinigameManager: the safe's combination lock. Six number
//  wheels (entities of "Id" "tresorrad") are turned one digit per left click
//  and the handle ("Griff") opens the safe ("Tresor") when the wheels, in
//  ascending byte order of their names, show the digits of the global
//  "SafeCombination" (numbers separated by "-"). A click on the safe's body
//  outside the lock leaves and puts the camera back on the path it had when
//  the player asked to enter.
//
//  The manager hears of the camera focus through its message handler: every
//  executed Actions::SetFocus comes here after the focus moved. A focus put
//  on the safe takes the safe entity; the focus given back from the safe
//  marks that the player character may walk again.
//
//  Everything it changes in the world goes through game actions built here
//  and executed at once, so the story's own rules (sounds, state machines,
//  camera paths) apply. Level data that lacks an entity the manager names is
//  logged and leaves the safe as it was.
//
//  Of the minigame a save keeps the global "SafeLockLowered" (opening moved
//  the lock out of sight); a safe loaded open closes with the lock lifted
//  back by what opening moved it, and a door the story opened moves nothing.
//
//  A singleton created with the other game managers. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/manager.h"
#include "attr/attributedefinition.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Actions
{
class SetCamActive;
}
namespace Input2
{
class Mouse;
}

namespace Managers
{
class VekSafeMinigameManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(VekSafeMinigameManager);

public:
    // one wheel of the lock as it was read, copied by value
    struct LockWheel
    {
        // the wheel's "Transform" when the record was built
        matrix44 transform;
        // "Name"
        zString name;
        // "State", "State0" to "State9"
        zString state;
        Ptr<Game::Entity> entity;
    };
    // the name the world's records go by elsewhere in the game
    typedef LockWheel EntityRecord;

    // fatal when one exists already
    VekSafeMinigameManager();
    ~VekSafeMinigameManager() override;
    // fatal when none exists
    static VekSafeMinigameManager* Instance();
    static bool HasInstance();

    // Actions::SetFocus and Actions::Combine; the base's messages are not wanted
    void SetupAcceptedMessages() override;
    // Actions::SetFocus on "Tresor": status true takes the safe, false marks the move restore;
    // any other name or message changes nothing
    void HandleMessage(Message::Msg* msg) override;
    // the base's, then the manager's own mouse input joins the input server
    void OnActivate() override;
    // the mouse input leaves the input server, then the base's
    void OnDeactivate() override;
    // the base's, then the combination from the global "SafeCombination" when there is one
    void OnLoad() override;
    // the base's; a game kept while the player looks at the lock keeps the camera on the view he
    // entered from (the camera's attributes carry it for the save, and the lock's view again
    // from the next frame), so that a continued game, where the minigame does not run, shows
    // the room
    void OnSave() override;
    // the base's; a level with the six wheels starts with them inactive and without tooltips; a
    // game kept on the way to the lock (its trigger on) keeps the camera's view to come back to,
    // as asking to enter did
    void OnStart() override;
    // the frame's clicks and cursors (none while the examine window is open or a cut-scene
    // plays), the story's exit, and the count of frames the safe has been closing, its lock
    // put back on it from the first
    void OnBeginFrame() override;
    // the lock put back on a safe the story began to close during this frame
    void OnEndFrame() override;

    //--- the lock --------------------------------------------------------------------
    // the live wheels (entities of "Id" "tresorrad") into the lock, then their records
    void CollectWheels();
    // the records of the lock's wheels in ascending byte order of their names; the first
    // time also the initial records
    void BuildWheels();
    // the first wheel of the lock whose "Name" is the name; null when none is
    Game::Entity* FindLockEntity(const zString& name) const;
    // the state after a wheel's state: "State0" to "State8" count up, "State9" turns to
    // "State0", a number above 9 stays
    static zString NextState(const zString& state);
    // whether the wheels show the combination; an empty combination is always correct,
    // one of another number of parts than wheels never is (logged once)
    bool IsCombinationCorrect();
    // whether a world position is off the rectangle (y, z) that the first and last wheel
    // span, widened by 0.05 on each side; a point on a bound is inside
    bool IsOutsideLockArea(const vector3& pos) const;
    // turns the first wheel whose entity is the one clicked by one digit, with its click
    // sound; a wheel without a state machine is logged and passed over; false when none turned
    bool TurnWheel(Game::Entity* clicked);
    // a left click of the running minigame on the entity under the mouse, the focus being
    // on the safe: a wheel turns, the handle opens with the right digits, the safe's body
    // outside the lock leaves
    void HandleLeftClick(Game::Entity* underMouse, Game::Entity* focus, const vector3& mousePos3d);

    //--- the minigame's course ---------------------------------------------------------
    // the focus is on the safe: the player stops, walking by clicks is off, the wheels are
    // read and switched on, and the game state SafeMinigameActive is pushed; fatal unless
    // the level has six wheels
    void StartMinigame();
    // the wheels inactive and without tooltips again, and SafeMinigameActive left
    void EndMinigame();
    bool IsMinigameActive() const;
    // the player asked to enter: walks to "SafeCamTrigger", switches it on and keeps the
    // active camera's path to come back to; false (logged) without a live trigger
    bool EnterSafe(Game::Entity* pc);
    // the safe opens: its sound, its state "Opening", handle and wheels moved out of sight
    void OpenSafe();
    // the focus goes back to the player character; with restoreCamera also the camera to
    // its kept path and walking on
    void LeaveSafe(bool restoreCamera);
    // the active camera and its path, axis and direction, to be put back when the lock is left
    void KeepCameraToComeBackTo();
    // the player's own way out of the lock (a click on the door off the wheels, Escape): the
    // safe left with the camera restored and the minigame ended; false, changing nothing, when
    // the lock is not being worked
    bool LeaveLock();
    // a right click on the safe, walked up to from elsewhere, asks to enter: see EnterSafe
    void CheckEnterSafe();
    // the safe has been closing for five frames: the safe "Closed" with its lock on it, the
    // camera and the focus back where the player entered from while the minigame ran, the
    // minigame ended, walking on, and the safe kept from being entered again
    void CloseSafe();
    // the handle and the wheels lifted back by what opening moved them out of sight (by the
    // game's opening or a saved game's; not at all when the story opened the door), the wheels
    // at the digits they stand at; nothing when the lock is not lowered
    void RaiseLock();
    // the global "SafeLockLowered"; false without the globals
    static bool IsLockLowered();
    static void SetLockLowered(bool lowered);
    // the action that puts the camera back on the path kept when the player asked to enter
    Ptr<Actions::SetCamActive> MakeCameraRestore() const;
    void ActivateSafeCamTrigger(bool on);
    void ExecuteChangeState(const zString& state, const zString& entityName);

    //--- read by others ------------------------------------------------------------
    // null until the focus was put on a live safe
    Game::Entity* GetSafeEntity() const;
    // the focus went back from the safe and movement is to be switched on again
    bool IsRestoreMovePending() const;
    // the combination that ends the minigame from the story was made; the minigame acts on it
    // in its next frame
    void SetExitRequested(bool b);
    bool IsExitRequested() const;
    // set by the safe's hotspot when it is activated
    void SetDoorOpen(bool b);
    bool IsDoorOpen() const;
    // whether the entity lies in the safe behind its shut door (the list, while the door is not
    // open): the door hides it, so nothing may point it out
    bool IsShutInside(const Game::Entity* entity) const;
    bool IsOpened() const;
    const zString& GetCombination() const;
    void SetCombination(const zString& s);
    const zArray<LockWheel>& GetWheels() const;
    const zArray<LockWheel>& GetInitialWheels() const;

protected:
    //--- the frame's mouse, as the world answers it; tests answer in its place -------------
    virtual Input2::Mouse* GetMouse() const;
    // the user interaction's entity under the mouse
    virtual Game::Entity* QueryEntityUnderMouse() const;
    // where the mouse ray meets the world
    virtual vector3 GetMouseWorldPosition() const;
    // a window of either GUI lies under the mouse
    virtual bool IsMouseOverWindow() const;
    // the cut-scene manager plays a cut-scene
    virtual bool IsCutscenePlaying() const;

private:
    static VekSafeMinigameManager* Singleton;

    // the frame's clicks and cursors while the lock is being worked
    void ActiveFrame(Game::Entity* underMouse, Game::Entity* focus);
    // ... and once the safe is open
    void OpenedFrame(Game::Entity* underMouse);
    // the examine window is open or a cut-scene plays: no click counts
    bool IsInputHeld() const;
    // the safe "Tresor" is in the state "Closing"
    static bool IsSafeClosing();
    // the lock's view back in the camera's attributes after a save that gave them the view
    // entered from
    void RestoreLockView();
    // an open safe is closing: the door was open (or the story took the player out) and the
    // safe is "Closing"
    bool IsShutting() const;
    static void SetCursor(int kind);
    // the frame's press was the minigame's: the input manager makes no click of it
    static void TakePress();
    // whether the entity has a "Name" and it is the one given
    static bool IsNamed(const Game::Entity* entity, const char* name);

    // the number a wheel's state shows ("State7" -> 7)
    static int StateNumber(const zString& state);
    // the first live entity of the name, null (logged) when there is none
    static Ptr<Game::Entity> FindNamed(const char* name);
    // an effect sound that plays to its end, not bound to an entity
    static void PlayEffect(const char* cue);
    // asks the entity to take its "Transform" moved by the offset
    static void MoveBy(Game::Entity* entity, const vector3& offset);
    // asks the entity to take the transform
    static void SendTransform(Game::Entity* entity, const matrix44& transform);
    // ground clicks send the player character walking or not
    static void SetWalking(bool on);

    Ptr<Game::Entity> safeEntity;
    Ptr<Game::Entity> camTrigger;
    Ptr<Game::Entity> handleEntity;
    zArray<Ptr<Game::Entity>> lockEntities;
    Ptr<Game::Entity> prevCamera;
    zString savedCameraPath;
    zString savedPathAxis;
    zString savedRotDirection;
    bool restoreMovePending;
    bool minigameActive;
    zArray<LockWheel> wheels;
    zArray<LockWheel> initialWheels;
    zString combination;
    bool doorOpen;
    bool opened;
    Ptr<Input2::Mouse> mouseHandler;
    // the camera's attributes of the lock's view, which a save replaced by the view the player
    // entered from, to be put back in the next frame
    zString lockViewPath;
    zString lockViewAxis;
    zString lockViewDirection;
    bool lockViewSaved;
    // frames counted while the safe is "Closing"
    int closingFrames;
    bool initialCaptured;
    bool aborted;
    bool exitRequested;
    bool exitHandled;
    // a combination of the wrong length was logged already
    bool badCombinationLogged;
};

//------------------------------------------------------------------------------
inline void VekSafeMinigameManager::SetExitRequested(bool b)
{
    this->exitRequested = b;
}

inline bool VekSafeMinigameManager::IsExitRequested() const
{
    return this->exitRequested;
}

inline void VekSafeMinigameManager::SetDoorOpen(bool b)
{
    this->doorOpen = b;
}

inline bool VekSafeMinigameManager::IsDoorOpen() const
{
    return this->doorOpen;
}

inline bool VekSafeMinigameManager::IsMinigameActive() const
{
    return this->minigameActive;
}

inline bool VekSafeMinigameManager::IsOpened() const
{
    return this->opened;
}

inline const zString& VekSafeMinigameManager::GetCombination() const
{
    return this->combination;
}

inline const zArray<VekSafeMinigameManager::LockWheel>& VekSafeMinigameManager::GetWheels() const
{
    return this->wheels;
}

inline const zArray<VekSafeMinigameManager::LockWheel>& VekSafeMinigameManager::GetInitialWheels() const
{
    return this->initialWheels;
}
}
FOUNDATION_REGISTER_CLASS(Managers::VekSafeMinigameManager);

//------------------------------------------------------------------------------
//  The safe's combination, a global of the world data: numbers separated by
//  "-", one per wheel in the wheels' name order.
//------------------------------------------------------------------------------
namespace Attr
{
extern const StringAttributeDefinition SafeCombination;
// on the player character: the safe was closed after its minigame and cannot be entered again
extern const BoolAttributeDefinition MinigameClosed;
// a global saved with the game: opening the safe moved its handle and wheels out of sight, and
// closing it puts them back (a door the story opened left the lock where it was)
extern const BoolAttributeDefinition SafeLockLowered;
}
