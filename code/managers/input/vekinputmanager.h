#pragma once
//------------------------------------------------------------------------------
//  Managers::VekInputManager: the player's input, as far as walking and
//  turning need it: whether the player may walk (mirrored each frame from the
//  player character's "MoveState", so a script that forbids moving stops a
//  walk under way) and the time for which mouse input is stifled (a turn of
//  the player character blocks clicks while its clip plays). The mouse
//  handling itself comes with the rest of the input.
//  A singleton. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/manager.h"

namespace Managers
{
class VekInputManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(VekInputManager);

public:
    // fatal when one exists already
    VekInputManager();
    ~VekInputManager() override;
    // fatal when none exists
    static VekInputManager* Instance();
    static bool HasInstance();

    // copies the player character's "MoveState" into the walk permission
    void OnFrame() override;

    // the player may be sent walking
    bool IsWalkAllowed() const;
    // the permission, and the player character's "MoveState" when there is one
    void SetMoveState(bool canMove);
    // all mouse and key handling of the game is off until cleared (a script's SetInputStifle)
    void SetMouseStifle(bool b);
    bool IsMouseStifled() const;
    // seconds of stifled mouse input
    void SetStifleTime(double seconds);
    double GetStifleTime() const;

private:
    static VekInputManager* Singleton;

    bool walkAllowed;
    bool mouseStifle;
    double stifleTime;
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

inline bool VekInputManager::IsMouseStifled() const
{
    return this->mouseStifle;
}

inline void VekInputManager::SetStifleTime(double seconds)
{
    this->stifleTime = seconds;
}

inline double VekInputManager::GetStifleTime() const
{
    return this->stifleTime;
}
}
FOUNDATION_REGISTER_CLASS(Managers::VekInputManager);

namespace Attr
{
// the player character may walk
extern const BoolAttributeDefinition MoveState;
}
