#pragma once
//------------------------------------------------------------------------------
//  Managers::ActionManager: runs the actions that belong to no entity of
//  their own (action scripts, an in-game cut-scene's timed sequence).
//
//  StartAction gives the action the hidden "ActionDummy" entity and triggers
//  it once; an action that is not done by then is kept and triggered once per
//  frame until it answers false. KeepAction keeps one untriggered, for what
//  must not run in a world being taken down. A finished action's place is taken by the
//  last one, which is triggered in the same pass: removal is constant time,
//  so the order is not the start order once an action has finished.
//
//  The running actions are saved in the global attribute
//  "ActionManagerActions" as action-reader text: their count, then each
//  action's record. That text comes from saved games on disk: the first
//  record that cannot be read is dropped with the ones after it (they can no
//  longer be told apart), with a logged line, and the game loads with the
//  actions read before it.
//
//  An action's step may start, finish or flush actions here, or remove the
//  manager: the pass holds the manager and the stepped action and finds the
//  stepped action again before removing it.
//
//  A singleton the game state handler creates for each game. Main thread
//  only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/entity.h"
#include "game/manager.h"
#include "story/action.h"
#include "util/zarray.h"

namespace Managers
{
class ActionManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(ActionManager);

public:
    // "0 == Singleton"
    ActionManager();
    // "Singleton"
    ~ActionManager() override;
    static ActionManager* Instance();
    static bool HasInstance();

    // triggers the running actions once each
    void OnFrame() override;
    // the base's load, then the actions of "ActionManagerActions"
    void OnLoad() override;
    // the running actions into "ActionManagerActions", then the base's save
    void OnSave() override;
    // the base's start, then the hidden "ActionDummy" entity
    void OnStart() override;

    //--- virtual operations after the manager's ------------------------------------------
    // executes every running action at once and drops it, first to last
    virtual void FlushActions();
    // executes the first running timed sequence (its remaining entries at once) and drops it
    virtual void FinishTimedSequence();

    // gives the action (not null) the hidden entity (before the game's start made it, the
    // action keeps its own) and triggers it; true when it is kept running here, false when it
    // was done at once
    bool StartAction(Actions::Action* action);
    // keeps the action (not null) with the running ones without triggering it: its first
    // trigger comes with the next frame's pass, or, when the game is being left, with the first
    // frame of the game taken up again, which loads it with the others
    void KeepAction(Actions::Action* action);
    // whether a running action is a timed sequence
    bool IsTimedSequenceRunning() const;

    const zArray<Ptr<Actions::Action>>& GetActions() const;
    // the hidden entity; null before OnStart
    Game::Entity* GetActionDummy() const;

private:
    // drops the action, when it is still held, by moving the last one into its place
    void Remove(Actions::Action* action);
    // index of the first running timed sequence; -1 when none
    int FindTimedSequence() const;

    static ActionManager* Singleton;
    zArray<Ptr<Actions::Action>> actions;
    Ptr<Game::Entity> actionDummy;
};

//------------------------------------------------------------------------------
inline const zArray<Ptr<Actions::Action>>& ActionManager::GetActions() const
{
    return this->actions;
}

inline Game::Entity* ActionManager::GetActionDummy() const
{
    return this->actionDummy.get_unsafe();
}
}

namespace Attr
{
// the action manager's running actions, as action-reader text (a global attribute)
extern const StringAttributeDefinition ActionManagerActions;
}
