#pragma once
//------------------------------------------------------------------------------
//  Managers::VekCombineManager: carries out item combinations. The player
//  takes an item from the inventory (StartCombine: it hangs at the mouse
//  cursor) and uses it on another item or entity (SetCombineTarget); the
//  target's combine property then hands an Actions::Combine to this
//  manager, which combines the two.
//
//  The designers list every allowed pair in "_Template_Combines" (columns
//  "CombineTextId", "ItemA", "ItemB" needed; "HideItemA", "HideItemB",
//  "ResultItems" (names joined by ";"), "CombineActions", "CombineConditions"
//  (command texts joined by ";") optional) and its texts in
//  "_Template_CombineTexts" (by "Id": "CombineText", "CombineSoundId",
//  "CombineSoundDelay" and the IsLocked / IsStillLocked columns), read once
//  in OnLoad. A pair matches in either order. The first matching row whose
//  conditions hold wins: the used items are hidden, the result items shown
//  (they are carried hidden already), the row's actions run on the player
//  character and its text is spoken. A match whose conditions do not hold
//  answers with its locked text; no match with a failure text
//  ("combineConditionFailed" + a number). Every attempt but a successful one
//  with actions still running ends idle: cursor empty, nothing selected.
//
//  Actions::Combine is ignored while the off-voice shows a look-at text
//  (its kind 3), which blocks combining until it is over.
//
//  Game states around the combination actions come with the user
//  interaction. A singleton. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/manager.h"
#include "story/action.h"
#include "story/condition.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Managers
{
class VekCombineManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(VekCombineManager);

public:
    // one row of "_Template_Combines" with its texts
    struct CombineEntry
    {
        zString combineTextId;
        bool hideItemA = false;
        zString itemA;
        bool hideItemB = false;
        zString itemB;
        zArray<zString> resultItems;
        zString combineText;
        zString combineSoundId;
        zString combineSoundDelay;
        zArray<zString> lockedTexts;
        zArray<zString> lockedSoundIds;
        zArray<zString> lockedSoundDelays;
        int lockedCount = 0;
        zArray<Ptr<Actions::Action>> combineActions;
        zArray<Ptr<Conditions::Condition>> combineConditions;
    };

    // fatal when one exists already
    VekCombineManager();
    ~VekCombineManager() override;
    // fatal when none exists
    static VekCombineManager* Instance();
    static bool HasInstance();

    // Actions::Combine only
    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;
    // reads the two tables; a world without them (logged) has no combinations
    void OnLoad() override;

    //--- the combination -----------------------------------------------------------------------
    // the item a is taken; no combination may be in progress
    void StartCombine(const zString& a);
    // it is used on b; a combination must be in progress
    void SetCombineTarget(const zString& b);
    // the player character is carrying out a pick-up
    void SetPickupState(bool b);
    // true for the first row of the pair (either order) whose conditions hold; then the next
    // Actions::Combine must come from that target
    bool IsCombinable(const zString& a, const zString& b);
    // the rows of the pair, either order, in table order
    zArray<int> FindCombines(const zString& a, const zString& b) const;
    // the row's conditions all hold (none: true)
    virtual bool CheckConditions(int index);
    // performs the combination of a with b
    void Combine(const zString& a, const zString& b);
    // drops the held item: idle, cursor empty, nothing selected
    void CancelCombine();
    // hides the used items, shows the result items
    virtual void ApplyCombineResult(int index);
    // the row's actions, in order, as one sequence of the player character
    virtual void RunCombineActions(int index);

    bool IsCombineActive() const;
    bool IsCombinePending() const;
    bool GetPickupState() const;
    const zString& GetHeldItem() const;
    const zString& GetTargetItem() const;
    const zArray<CombineEntry>& GetCombines() const;

    // the tables
    static const char* const CombinesTable;
    static const char* const CombineTextsTable;

private:
    // the failure answer numbered n
    void AnswerFailure(int n);
    // the row's locked answer
    void AnswerLocked(CombineEntry& entry);
    // the off-voice shows the text as a combine text, blocking further combining
    static void SpeakCombineText(const zString& text, int kind);
    // back to idle after an attempt
    void EndCombine();
    // the world database has the table; logged when not
    static bool HasTable(const char* name);
    void ReadCombines();
    void ReadCombineTexts();

    static VekCombineManager* Singleton;

    zArray<CombineEntry> combines;   // table order
    bool pickupState;
    bool combineActiv;
    bool combinePending;
    zString heldItem;
    zString targetItem;
};

//------------------------------------------------------------------------------
inline bool VekCombineManager::IsCombineActive() const
{
    return this->combineActiv;
}

inline bool VekCombineManager::IsCombinePending() const
{
    return this->combinePending;
}

inline bool VekCombineManager::GetPickupState() const
{
    return this->pickupState;
}

inline const zString& VekCombineManager::GetHeldItem() const
{
    return this->heldItem;
}

inline const zString& VekCombineManager::GetTargetItem() const
{
    return this->targetItem;
}

inline const zArray<VekCombineManager::CombineEntry>& VekCombineManager::GetCombines() const
{
    return this->combines;
}
}
FOUNDATION_REGISTER_CLASS(Managers::VekCombineManager);

namespace Attr
{
// "_Template_Combines"
extern const StringAttributeDefinition CombineTextId;
extern const StringAttributeDefinition ItemA;
extern const StringAttributeDefinition ItemB;
extern const BoolAttributeDefinition HideItemA;
extern const BoolAttributeDefinition HideItemB;
extern const StringAttributeDefinition ResultItems;
extern const StringAttributeDefinition CombineActions;
extern const StringAttributeDefinition CombineConditions;
// "_Template_CombineTexts"
extern const StringAttributeDefinition CombineText;
extern const StringAttributeDefinition CombineSoundId;
extern const StringAttributeDefinition CombineSoundDelay;
extern const StringAttributeDefinition CombineIsLockedText;
extern const StringAttributeDefinition CombineIsLockedSoundId;
extern const StringAttributeDefinition CombineIsLockedSoundDelay;
extern const StringAttributeDefinition CombineIsStillLockedText;
extern const StringAttributeDefinition CombineIsStillLockedSoundId;
extern const StringAttributeDefinition CombineIsStillLockedSoundDelay;
}
