#pragma once
//------------------------------------------------------------------------------
//  Managers::VekDialogManager: the game's dialog manager.
//
//  On top of the framework's it keeps the talk handshake (a talk announced
//  while the player character walks to the speaker, and its cancellation by
//  a click elsewhere), clears the off-voice text before a dialog starts,
//  holds back take actions marked "executeafter" until the dialog ends, and
//  unlocks one dialog of a speaker exclusively. Take actions are triggered
//  (one step), not executed. Neither the deferred actions nor the two flags
//  are saved.
//
//  Deferred actions run at the next EndDialog (the dialog's end, a cancel, or
//  the next start); actions they gather belong to the next dialog. A take's
//  action that runs over frames (a walk, an animation) is not stepped once
//  and dropped: it goes to its entity's action player, which steps it to
//  its end, so that a modal animation leaves the game state it set.
//
//  While the application is paused (the in-game menu is open) every message
//  is ignored. From its start on it shows the dialogs in the dialog bar
//  (UI::VekDialogUI); the framework's manager lets the window go when it is
//  deactivated.
//  A singleton. Main thread only.
//------------------------------------------------------------------------------
#include "managers/dialogmanager.h"
#include "story/action.h"
#include "util/zarray.h"

namespace Managers
{
class VekDialogManager : public DialogManager
{
    FOUNDATION_DECLARE_CLASS(VekDialogManager);

public:
    // fatal when one exists already
    VekDialogManager();
    ~VekDialogManager() override;
    // fatal when none exists
    static VekDialogManager* Instance();
    static bool HasInstance();

    // nothing while the application is paused; the three dialog messages, then the base's
    void HandleMessage(Message::Msg* msg) override;
    // the base's, then the dialog window (the dialog bar), whose choices come back here
    void OnStart() override;
    // the speaker's dialog unless the talk was cancelled; the inventory bar closed, an item hung
    // at the cursor given up and the off-voice text cleared first
    bool StartSpeakerDialog(const zString& speaker) override;
    // the deferred actions, then the base's
    void EndDialog() override;
    // "executeafter" game actions are deferred; actions running over frames with an entity
    // go to its action player; the others are triggered once
    void ExecuteTakeActions(Story::DialogTake* take) override;

    // a talk is on its way; prints its change on the console
    void SetDialogStarting(bool b);
    bool IsDialogStarting() const;
    // the talk on its way was cancelled; prints its change on the console
    void SetDialogStartCancelled(bool b);
    bool IsDialogStartCancelled() const;
    // locks every dialog of the named dialog's speaker, then unlocks the named one; fatal for
    // an unknown id
    void UnlockDialogExclusive(const zString& dialogId);

    // the deferred actions, in gathering order
    const zArray<Ptr<Actions::Action>>& GetDeferredActions() const;

private:
    static VekDialogManager* Singleton;

    zArray<Ptr<Actions::Action>> currentExecutedActions;
    bool dialogStarting;
    bool dialogStartCancelled;
};

//------------------------------------------------------------------------------
inline bool VekDialogManager::IsDialogStarting() const
{
    return this->dialogStarting;
}

inline bool VekDialogManager::IsDialogStartCancelled() const
{
    return this->dialogStartCancelled;
}

inline const zArray<Ptr<Actions::Action>>& VekDialogManager::GetDeferredActions() const
{
    return this->currentExecutedActions;
}
}
