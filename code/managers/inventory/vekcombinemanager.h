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
//  character and its text is spoken. A row whose result items are not all
//  carried in the running location does not match there (it would take its
//  items and give nothing). A match whose conditions do not hold, or that
//  cannot give its result here, answers with its locked text; no match with a failure text
//  ("combineConditionFailed" + a number). Every attempt but a successful one
//  with actions still running ends idle: cursor empty, nothing selected.
//  While a dialog runs a combination is made without a word. The safe's
//  writing set used on its stock list ("c_schreibset" on "lagerliste") also
//  asks the safe minigame to end.
//
//  Actions::Combine is ignored while the off-voice shows a look-at text
//  (its kind 3), which blocks combining until it is over.
//
//  A row's actions run as one sequence of the player character inside the
//  game state AnimPlays, which the sequence's last step leaves for Normal.
//  Each run gets fresh copies of the row's actions, built again from its
//  command text: an action keeps what a run used up (a loop count played
//  down, a resolved entity), so the row's own objects would replay a spent
//  action on the second use.
//
//  The failure answers are the locale texts "combineConditionFailed1" to
//  "combineConditionFailed12" with their cues ("...Sound"), played on the
//  audio manager's dialog category.
//
//  A singleton. Main thread only.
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
        zString combineActionsText;   // "CombineActions" as read: the source of each run's copies
    };
    // the name the registrations know the row by
    using Combination = CombineEntry;

    // count draws of 1..sides added to offset; the failure answers roll 1 of 10 (1..10) or,
    // for a combination with actions, 1 of 2 plus 10 (11 or 12)
    struct RandomRoll
    {
        int count = 1;
        int sides = 1;
        int offset = 0;
        int Roll() const;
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
    void BeginCombination(const zString& a);
    // it is used on b; a combination must be in progress
    void SetCombineTarget(const zString& b);
    void SetSecondItem(const zString& b);
    // the player character is carrying out a pick-up
    void SetPickupState(bool b);
    // true for the first row of the pair (either order) whose conditions hold and whose result
    // can be given; then the next
    // Actions::Combine must come from that target
    bool IsCombinable(const zString& a, const zString& b);
    // the rows of the pair, either order, in table order
    zArray<int> FindCombines(const zString& a, const zString& b) const;
    // the row's conditions all hold (none: true)
    virtual bool CheckConditions(int index);
    // every result item of the row is carried in the running location, where it can be shown;
    // logged when one is not
    bool CanGiveResult(int index) const;
    // performs the combination of a with b
    void Combine(const zString& a, const zString& b);
    // drops the held item: idle, cursor empty, nothing selected, no target waited for
    void CancelCombine();
    // the item hung at the cursor given up by the player, wherever he does it (a right click, the
    // bar's key, Escape): the item goes back as LetGoHeldItem
    // lets it go, and a use of it under way (Tobin walking to the thing it was used on) ends where
    // he stands, so that nothing of the use comes after
    static void GiveUpHeldItem();
    // the item hung at the cursor goes back, the walk to its use being over (a talk begins, a
    // cut-scene, the in-game menu): the
    // combination called off when there is a manager, else the cursor cleared
    static void LetGoHeldItem();
    // hides the used items, shows the result items
    virtual void ApplyCombineResult(int index);
    // the row's actions, in order, as one sequence of the player character
    virtual void RunCombineActions(int index);

    bool IsCombineActive() const;
    bool IsCombinePending() const;
    // a combination found by IsCombinable waits for its target (cleared when it is given up)
    void SetCombinePending(bool b);
    // the held item was used on a thing the player clicked: what the click set going (a walk to
    // fetch the thing, to talk) is the item's use until the combination ends or the item goes back
    void SetUseUnderWay(bool b);
    bool IsUseUnderWay() const;
    bool GetPickupState() const;
    const zString& GetHeldItem() const;
    const zString& GetTargetItem() const;
    const zArray<CombineEntry>& GetCombines() const;

    // the tables
    static const char* const CombinesTable;
    static const char* const CombineTextsTable;
    // the one pair that ends the safe minigame, and the result item that leaves its game state
    static const char* const SafeExitItemA;
    static const char* const SafeExitItemB;
    static const char* const SafeExitResultItem;

private:
    // the row that won: its result, its actions, its remark
    void Succeed(int index, const zString& a, const zString& b);
    // the failure answer numbered n: its locale text and its cue
    void AnswerFailure(int n);
    // the row's locked answer
    void AnswerLocked(CombineEntry& entry);
    // the off-voice shows the ready-made text as the kind, with its speech cue and delay
    static void SpeakCombineText(const zString& text, int kind, const zString& soundId, const zString& delay);
    // a dialog runs: combinations say nothing then
    static bool IsDialogRunning();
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
    bool useUnderWay;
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

inline void VekCombineManager::SetCombinePending(bool b)
{
    this->combinePending = b;
}

inline void VekCombineManager::SetUseUnderWay(bool b)
{
    this->useUnderWay = b;
}

inline bool VekCombineManager::IsUseUnderWay() const
{
    return this->useUnderWay;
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

inline void VekCombineManager::BeginCombination(const zString& a)
{
    this->StartCombine(a);
}

inline void VekCombineManager::SetSecondItem(const zString& b)
{
    this->SetCombineTarget(b);
}
}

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
