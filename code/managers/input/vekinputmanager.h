#pragma once
//------------------------------------------------------------------------------
//  Managers::VekInputManager: turns the mouse into the player's commands.
//
//  A press starts the click timer (clickTime, 0.2 s of system time): when it
//  runs out without a double click the press is a single click, acted on
//  with the entity that was under the mouse at the press; a left double click
//  inside the window replaces it. A single click on an entity becomes
//  Message::IsClicked (button flag: left) for the entity and for the
//  user-interaction path; a left click on the ground sends the player
//  character a walk target (Message::GotoPosition), a double click a run
//  target; holding the left button after a press that walked re-sends the
//  walk target every walkRepeatInterval of game time (a button held after a
//  press on a thing or a window takes nothing more). A press that another
//  of the game's mouse readers answered in the same frame (the safe's lock,
//  a close-up left by a click) is theirs alone: TakePress keeps it from
//  becoming a click here as well. The right button on the ground does
//  nothing, but with an item hung at the cursor a right click anywhere off
//  the game's windows gives the item up (the inventory bar does so for its
//  own), and starts no click.
//
//  It also keeps the mouse stifle (by flag, or for a time of game time), the
//  player's walk permission (mirroring the player character's "MoveState"),
//  the "i" key of the inventory bar, the physics entities the mouse ray must
//  ignore, and two probe queries of the exit and trigger properties.
//
//  A singleton, created for each game right before the user-interaction
//  manager. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/manager.h"
#include "input2/mouse.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "util/zarray.h"

namespace Message
{
class IsClicked;
}

namespace Managers
{
class VekInputManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(VekInputManager);

public:
    // the click timer's length, the double-click window (the single-precision 0.2 widened)
    static constexpr double DefaultClickTime = static_cast<double>(0.2f);
    // game time between two walk targets while the left button is held
    static constexpr double DefaultWalkRepeatInterval = 1.0;
    // a walk target nearer than this to a character is pulled back towards the player
    static constexpr float CharacterClearance = 0.7f;
    // the highest the point under the mouse may lie over its nearest navigation node and still
    // be ground to walk to (the floor, a fence's lower rail), not a wall or the ceiling
    static constexpr float GroundHeight = 0.5f;

    // fatal when one exists already
    VekInputManager();
    ~VekInputManager() override;
    // fatal when none exists
    static VekInputManager* Instance();
    static bool HasInstance();

    // attaches a mouse handler of its own to the input server (fatal without one)
    void OnActivate() override;
    // removes it
    void OnDeactivate() override;
    // the click timer, the stifle time, the inventory key and the mouse handling
    void OnFrame() override;
    // the ray exclusions of the level, and the walk permission from the player character
    void OnStart() override;

    //--- walk permission --------------------------------------------------------------------
    // the player may be sent walking
    bool IsWalkAllowed() const;
    // the permission, and the player character's "MoveState" when there is one
    void SetMoveState(bool canMove);

    //--- mouse stifle ---------------------------------------------------------------------
    // all mouse and key handling of this manager is off until cleared
    void SetMouseStifle(bool b);
    bool GetMouseStifle() const;
    // seconds of game time during which the mouse is not handled
    void SetStifleTime(double seconds);
    double GetStifleTime() const;

    // the press of this frame was answered by another mouse reader of the game before this
    // manager's frame: it becomes no click, double click or walk here, and holding the button
    // on walks nowhere. Forgotten at the end of the frame
    void TakePress();

    // the mouse handling runs this frame: no stifle (flag or time), no exit lock, neither the
    // journal nor the in-game menu open, and a player character free to act (not on the
    // stairs, in a dialog or in a cut-scene); a click made meanwhile is lost
    bool TakesClicks() const;

    //--- exit lock ------------------------------------------------------------------------
    // set by a click exit while it leads the player character out; the mouse is not handled
    // until a transfer of the player character clears it
    void SetExitLock(bool b);
    bool GetExitLock() const;

    //--- click timer (system time) ----------------------------------------------------------
    void StartClickTimer(double duration);
    bool IsClickTimerActive() const;
    void StopClickTimer();
    void SetClickTime(double seconds);
    double GetClickTime() const;
    void SetWalkRepeatInterval(double seconds);

    //--- mouse ray --------------------------------------------------------------------------
    // unique ids of the physics entities that mouse rays ignore
    const zArray<unsigned int>& GetRayExcludedIds() const;
    // one more physics entity that mouse rays ignore
    void AddRayExcludedId(unsigned int id);

    //--- walking targets --------------------------------------------------------------------
    // where a left click on the ground under the mouse walks the player character to: the
    // point the mouse ray meets, or the navigation node nearest to it where it lies off the
    // map; false where the click would not move it (walking forbidden, the ray meeting
    // nothing, no node near the point, the point more than GroundHeight over that node, the
    // node not reachable from where the character stands). The walk cursor shows where it
    // holds.
    bool FindWalkTarget(vector3& target);
    // the position of the navigation node nearest to the point, when a node lies under it
    vector3 NearestNavNode(const vector3& point);
    // the point pulled back towards the player while it is too near a character; the origin
    // when it stays blocked
    vector3 AdjustWalkTarget(const vector3& point);

    //--- probes of the exit and trigger properties ------------------------------------------
    // the live entities touching a box (edges scale, placed by transform) or a sphere; probe
    // shapes do not count
    zArray<Ptr<Game::Entity>> GetEntitiesInBox(const vector3& scale, const matrix44& transform) const;
    zArray<Ptr<Game::Entity>> GetEntitiesInSphere(const vector3& centre, float radius) const;

protected:
    //--- what the mouse handling asks of the world; the tests replace them ------------------
    // the mouse state of this frame; null without a handler
    virtual Input2::Mouse* GetMouse() const;
    // the entity a press captures
    virtual Game::Entity* QueryEntityUnderMouse();
    // the mouse lies over a framework or engine window
    virtual bool IsMouseOverWindow();
    // the contact of this frame's mouse ray with the world; false where the ray meets nothing
    // (the sky, or a ceiling the level only draws)
    virtual bool GetMouseWorldPosition(vector3& position);
    // the inventory key fired this frame
    virtual bool InventoryKeyFired();
    // the user-interaction path takes the click on the entity under the mouse
    virtual void HandClickToInteraction(Message::IsClicked* msg);

private:
    // the press, confirm and double-click machine and the held button
    void HandleMouse();
    // a handler ended this manager's game or the player character's level: the rest of the
    // frame's mouse handling is dropped
    bool WasEndedByHandler(bool wasActive) const;
    // the player character walks (or runs) to the walk target under the mouse, when there is one
    void SendWalkTarget(bool running);
    // the click or double click on an entity, with the dialog-start check
    void CancelDialogStartOnExit(Game::Entity* entity);
    void SendClick(Game::Entity* entity, bool leftButton);
    bool IsItemAtCursor() const;
    static double SystemTime();
    static double GameTime();
    // the player character, or null
    static Game::Entity* PlayerCharacter();
    // the journal or the in-game menu has the keys and the mouse
    static bool IsInputElsewhere();
    // a mouse-ray exclusion for the physics entity of the entity, when it has one
    void ExcludeFromRay(Game::Entity* entity);

    static VekInputManager* Singleton;

    double clickTimerStart;
    double clickTimerDuration;
    bool clickTimerActive;
    bool walkAllowed;
    bool clickConfirmed;
    bool pressPending;
    bool doubleClickPending;
    bool stifleReported;
    bool pressLeft;
    bool pressRight;
    bool mouseStifle;
    double mouseStifleTime;
    bool exitLock;
    bool leftHeld;
    // the left button's press walked (no entity, window or item at the cursor under it): holding
    // the button on walks on
    bool pressWalks;
    // TakePress was called this frame
    bool pressTaken;
    double walkRepeatInterval;
    double lastWalkRepeat;
    double clickTime;
    zArray<unsigned int> rayExcludedIds;
    Ptr<Input2::Mouse> mouseHandler;
    Ptr<Game::Entity> clickedEntity;
    int walkRetries;
};

//------------------------------------------------------------------------------
inline bool VekInputManager::IsWalkAllowed() const
{
    return this->walkAllowed;
}

inline void VekInputManager::SetMouseStifle(bool b)
{
    this->mouseStifle = b;
}

inline bool VekInputManager::GetMouseStifle() const
{
    return this->mouseStifle;
}

inline void VekInputManager::SetExitLock(bool b)
{
    this->exitLock = b;
}

inline bool VekInputManager::GetExitLock() const
{
    return this->exitLock;
}

inline void VekInputManager::SetStifleTime(double seconds)
{
    this->mouseStifleTime = seconds;
}

inline double VekInputManager::GetStifleTime() const
{
    return this->mouseStifleTime;
}

inline bool VekInputManager::IsClickTimerActive() const
{
    return this->clickTimerActive;
}

inline void VekInputManager::StopClickTimer()
{
    this->clickTimerActive = false;
}

inline void VekInputManager::SetClickTime(double seconds)
{
    this->clickTime = seconds;
}

inline double VekInputManager::GetClickTime() const
{
    return this->clickTime;
}

inline void VekInputManager::SetWalkRepeatInterval(double seconds)
{
    this->walkRepeatInterval = seconds;
}

inline const zArray<unsigned int>& VekInputManager::GetRayExcludedIds() const
{
    return this->rayExcludedIds;
}

inline void VekInputManager::AddRayExcludedId(unsigned int id)
{
    this->rayExcludedIds.Append(id);
}
}
FOUNDATION_REGISTER_CLASS(Managers::VekInputManager);

namespace Attr
{
// the player character may walk
extern const BoolAttributeDefinition MoveState;
}
