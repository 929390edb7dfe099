#pragma once
//------------------------------------------------------------------------------
//  Managers::VekSafeMinigameManager: the safe's combination lock. What is
//  here so far is how it hears of the camera focus: every executed
//  Actions::SetFocus comes to its message handler after the focus moved.
//  A focus put on the safe ("Tresor") takes the safe entity; the focus
//  given back from the safe marks that the player character may walk again
//  once the minigame has let go. The wheels, the handle, the mouse and the
//  minigame's course come with the safe itself.
//
//  A singleton created with the other game managers. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/manager.h"

namespace Managers
{
class VekSafeMinigameManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(VekSafeMinigameManager);

public:
    // fatal when one exists already
    VekSafeMinigameManager();
    ~VekSafeMinigameManager() override;
    // fatal when none exists
    static VekSafeMinigameManager* Instance();
    static bool HasInstance();

    // Actions::SetFocus only; the base's messages are not wanted
    void SetupAcceptedMessages() override;
    // Actions::SetFocus on "Tresor": status true takes the safe, false marks the move restore;
    // any other name or message changes nothing
    void HandleMessage(Message::Msg* msg) override;

    // null until the focus was put on a live safe
    Game::Entity* GetSafeEntity() const;
    // the focus went back from the safe and movement is to be switched on again
    bool IsRestoreMovePending() const;
    // the combination that ends the minigame from the story was made; the minigame acts on it
    // in its next frame
    void SetExitRequested(bool b);
    bool IsExitRequested() const;

private:
    static VekSafeMinigameManager* Singleton;

    Ptr<Game::Entity> safeEntity;
    bool restoreMovePending;
    bool exitRequested;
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
}
FOUNDATION_REGISTER_CLASS(Managers::VekSafeMinigameManager);
