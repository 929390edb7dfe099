/*
 * Decides what comes of using the held item on another one, from rows read out of two world
 * tables. A use starts with StartCombine, gets its target through SetCombineTarget and is resolved
 * when an Actions::Combine message arrives; IsCombinable may first make it wait for the target
 * entity's own message. Combine then looks the pair up and either applies a row (items hidden and
 * shown, actions run, a remark spoken) or answers with a locked or a general failure text. All
 * these ways finish in EndCombine, which clears the names and flags they share, so that the next
 * use can start.
 */
#include "managers/inventory/vekcombinemanager.h"

#include "actions/interaction/combine.h"
#include "actions/interaction/setnewgamestate.h"
#include "actions/sequenceaction.h"
#include "attr/frameworkattributes.h"
#include "db2/database.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "game/entity.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "locale/zlocaleserver.h"
#include "managers/audio/vekaudiomanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/minigame/veksafeminigamemanager.h"
#include "managers/player/vekpcmanager.h"
#include "managers/story/vekoffmanager.h"
#include "managers/dialogmanager.h"
#include "mathlib/zrandom.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekCombineManager, "Managers::VekCombineManager", Game::Manager);

namespace Attr
{
// The columns of the two tables. CombineTextId, ItemA and ItemB must exist in the combinations
// table; the others are asked for with HasAttr first, so a world may leave them out.
const StringAttributeDefinition CombineTextId("CombineTextId", ReadOnly, zString());
const StringAttributeDefinition ItemA("ItemA", ReadOnly, zString());
const StringAttributeDefinition ItemB("ItemB", ReadOnly, zString());
const BoolAttributeDefinition HideItemA("HideItemA", ReadOnly, false);
const BoolAttributeDefinition HideItemB("HideItemB", ReadOnly, false);
const StringAttributeDefinition ResultItems("ResultItems", ReadOnly, zString());
const StringAttributeDefinition CombineActions("CombineActions", ReadOnly, zString());
const StringAttributeDefinition CombineConditions("CombineConditions", ReadOnly, zString());
const StringAttributeDefinition CombineText("CombineText", ReadOnly, zString());
const StringAttributeDefinition CombineSoundId("CombineSoundId", ReadOnly, zString());
const StringAttributeDefinition CombineSoundDelay("CombineSoundDelay", ReadOnly, zString());
// The IsLocked columns become entry 0 of a row's locked lists and the IsStillLocked columns entry
// 1, which is how AnswerLocked tells the first refusal from later ones.
const StringAttributeDefinition CombineIsLockedText("CombineIsLockedText", ReadOnly, zString());
const StringAttributeDefinition CombineIsLockedSoundId("CombineIsLockedSoundId", ReadOnly, zString());
const StringAttributeDefinition CombineIsLockedSoundDelay("CombineIsLockedSoundDelay", ReadOnly, zString());
const StringAttributeDefinition CombineIsStillLockedText("CombineIsStillLockedText", ReadOnly, zString());
const StringAttributeDefinition CombineIsStillLockedSoundId("CombineIsStillLockedSoundId", ReadOnly, zString());
const StringAttributeDefinition CombineIsStillLockedSoundDelay("CombineIsStillLockedSoundDelay", ReadOnly,
                                                                zString());
}

namespace
{
// a table's columns may be missing: the sound id or delay of a locked text is then empty
zString ItemOf(const zArray<zString>& list, int i)
{
    return (i < list.Size()) ? list[i] : zString();
}
}

namespace Managers
{
VekCombineManager* VekCombineManager::Singleton = 0;
const char* const VekCombineManager::CombinesTable = "_Template_Combines";
const char* const VekCombineManager::CombineTextsTable = "_Template_CombineTexts";
// Names compared exactly by Succeed: the first against the held item and the second against the
// target, since Combine hands them on in that order. The third is compared with the first result
// item of the row.
const char* const VekCombineManager::SafeExitItemA = "c_schreibset";
const char* const VekCombineManager::SafeExitItemB = "lagerliste";
const char* const VekCombineManager::SafeExitResultItem = "c_lagerliste_kopie";

//------------------------------------------------------------------------------
int VekCombineManager::RandomRoll::Roll() const
{
    // Adds count throws of a die with the given sides to the offset; each throw is a remainder of
    // 0 to sides - 1, plus one. Count 1, sides 10, offset 0 gives 1 to 10; count 1, sides 2,
    // offset 10 gives 11 or 12. Zero sides would divide by zero, hence the assertion.
    z_assert(this->sides > 0);
    int sum = this->offset;
    for (int i = 0; i < this->count; i++)
    {
        sum += zRandom::Next() % this->sides + 1;
    }
    return sum;
}

//------------------------------------------------------------------------------
VekCombineManager::VekCombineManager() :
    pickupState(false),
    combineActiv(false),
    combinePending(false),
    useUnderWay(false)
{
    // One manager at a time: the old one must be destroyed, which clears the pointer, before
    // another is made.
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
VekCombineManager::~VekCombineManager()
{
    z_assert(Singleton == this);
    Singleton = 0;
}

//------------------------------------------------------------------------------
VekCombineManager* VekCombineManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool VekCombineManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void VekCombineManager::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::Combine::Id);
    Game::Manager::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
//  A pending combination waits for the entity the player character walks to:
//  another entity's combine message is not the one expected.
//------------------------------------------------------------------------------
void VekCombineManager::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (!msg->CheckId(Actions::Combine::Id))
    {
        Game::Manager::HandleMessage(msg);
        return;
    }
    // While the off-voice holds a look-at text the message is dropped, not kept for later. The
    // combination stays as it is, with the item still in hand, so another click can try again.
    if (VekOffManager::HasInstance() && (VekOffManager::LookAt == VekOffManager::Instance()->GetTextKind()))
    {
        return;
    }
    // A combine message is legal only between StartCombine and EndCombine; the names used below
    // are set in that span.
    z_assert(this->combineActiv);
    // Without a pending combination the message's own entity plays no part: the stored names are
    // combined at once.
    if (!this->combinePending)
    {
        this->Combine(this->heldItem, this->targetItem);
        return;
    }
    Actions::Combine* action = static_cast<Actions::Combine*>(msg);
    // The entity is optional in the message, and one without a name cannot be the target; in
    // either case the combination goes on waiting.
    Game::Entity* entity = action->HasEntity() ? action->GetEntity() : 0;
    if (entity && entity->HasAttr(Attr::Name) && (entity->GetString(Attr::Name) == this->targetItem))
    {
        this->Combine(this->heldItem, this->targetItem);
        this->combinePending = false;
    }
}

//------------------------------------------------------------------------------
void VekCombineManager::OnLoad()
{
    Game::Manager::OnLoad();
    // The combinations must be read first: ReadCombineTexts attaches its texts to rows already in
    // the list and would find none to fill.
    this->ReadCombines();
    this->ReadCombineTexts();
}

//------------------------------------------------------------------------------
//  A world without combinations is no reason to stop the game: logged.
//------------------------------------------------------------------------------
bool VekCombineManager::HasTable(const char* name)
{
    if (Db2::Server::Instance()->GetDatabase()->HasTable(name))
    {
        return true;
    }
    LogPrintf("VekCombineManager: the world has no table '%s': no combinations\n", name);
    return false;
}

//------------------------------------------------------------------------------
void VekCombineManager::ReadCombines()
{
    if (!HasTable(CombinesTable))
    {
        return;
    }
    Ptr<Db2::Reader> reader = Db2::Reader::Create();
    reader->SetTableName(CombinesTable);
    reader->Open();
    for (int row = 0; row < reader->GetNumRows(); row++)
    {
        reader->SetToRow(row);
        // Without these three columns a row could neither be found by its pair nor get its texts,
        // so their absence is fatal, unlike that of the columns below.
        z_assert(reader->HasAttr(Attr::CombineTextId));
        z_assert(reader->HasAttr(Attr::ItemA));
        z_assert(reader->HasAttr(Attr::ItemB));
        CombineEntry entry;
        entry.combineTextId = reader->GetString(Attr::CombineTextId);
        entry.itemA = reader->GetString(Attr::ItemA);
        entry.itemB = reader->GetString(Attr::ItemB);
        // A missing column counts as false: the item stays visible after the combination.
        entry.hideItemA = reader->HasAttr(Attr::HideItemA) && reader->GetBool(Attr::HideItemA);
        entry.hideItemB = reader->HasAttr(Attr::HideItemB) && reader->GetBool(Attr::HideItemB);
        if (reader->HasAttr(Attr::ResultItems))
        {
            // Several results are separated by semicolons: "a;b" gives the two names a and b. The
            // order matters to Succeed, which looks at the first.
            entry.resultItems = reader->GetString(Attr::ResultItems).Tokenize(";");
        }
        if (reader->HasAttr(Attr::CombineActions) && reader->GetString(Attr::CombineActions).IsValid())
        {
            // The text is kept beside the parsed list because RunCombineActions builds new actions
            // from it for each run; the parsed list tells whether the row has actions at all.
            entry.combineActionsText = reader->GetString(Attr::CombineActions);
            entry.combineActions = Actions::Action::CreateActionListFromString(entry.combineActionsText);
        }
        if (reader->HasAttr(Attr::CombineConditions) && reader->GetString(Attr::CombineConditions).IsValid())
        {
            entry.combineConditions =
                Conditions::Condition::CreateConditionListFromString(reader->GetString(Attr::CombineConditions));
        }
        // The position in this list is the index that FindCombines returns and the other methods
        // take, and rows for the same pair are tried in this order.
        this->combines.Append(entry);
    }
    reader->Close();
}

//------------------------------------------------------------------------------
//  A missing locked column shortens the list; an empty value is still an entry.
//------------------------------------------------------------------------------
void VekCombineManager::ReadCombineTexts()
{
    if (!HasTable(CombineTextsTable))
    {
        return;
    }
    Ptr<Db2::Reader> reader = Db2::Reader::Create();
    reader->SetTableName(CombineTextsTable);
    reader->Open();
    // The three arrays run in parallel: index 0 holds the columns for the first refusal, index 1
    // those for the later ones.
    const Attr::AttrId lockedTexts[] = {Attr::CombineIsLockedText, Attr::CombineIsStillLockedText};
    const Attr::AttrId lockedSounds[] = {Attr::CombineIsLockedSoundId, Attr::CombineIsStillLockedSoundId};
    const Attr::AttrId lockedDelays[] = {Attr::CombineIsLockedSoundDelay, Attr::CombineIsStillLockedSoundDelay};
    auto stringOf = [&reader](const Attr::AttrId& id) {
        return reader->HasAttr(id) ? reader->GetString(id) : zString();
    };
    for (int row = 0; row < reader->GetNumRows(); row++)
    {
        reader->SetToRow(row);
        const zString id = stringOf(Attr::Id);
        z_assert(id.IsValid());
        // No early exit: several combinations may share one text id, and each of them gets the
        // texts. A text row whose id no combination uses has no effect.
        for (int i = 0; i < this->combines.Size(); i++)
        {
            CombineEntry& entry = this->combines[i];
            if (entry.combineTextId != id)
            {
                continue;
            }
            entry.combineText = stringOf(Attr::CombineText);
            entry.combineSoundId = stringOf(Attr::CombineSoundId);
            entry.combineSoundDelay = stringOf(Attr::CombineSoundDelay);
            // Emptied first, so that a second text row with the same id replaces the earlier
            // answers. Otherwise the lists would grow to four entries and the draw in AnswerLocked
            // would mix both rows.
            entry.lockedTexts.Clear();
            entry.lockedSoundIds.Clear();
            entry.lockedSoundDelays.Clear();
            for (int k = 0; k < 2; k++)
            {
                // The test is for the column, not its content. With both text columns present the
                // list has two entries even when one is blank, with one column it has one, and
                // with neither AnswerLocked falls back to a general failure remark.
                if (reader->HasAttr(lockedTexts[k]))
                {
                    entry.lockedTexts.Append(reader->GetString(lockedTexts[k]));
                }
                if (reader->HasAttr(lockedSounds[k]))
                {
                    entry.lockedSoundIds.Append(reader->GetString(lockedSounds[k]));
                }
                if (reader->HasAttr(lockedDelays[k]))
                {
                    entry.lockedSoundDelays.Append(reader->GetString(lockedDelays[k]));
                }
            }
        }
    }
    reader->Close();
}

//------------------------------------------------------------------------------
void VekCombineManager::StartCombine(const zString& a)
{
    // The previous use must have gone through EndCombine; starting over an active one would swap
    // the held item under a combination still waiting for its target.
    z_assert(a.IsValid());
    z_assert(!this->combineActiv);
    this->heldItem = a;
    this->combineActiv = true;
}

//------------------------------------------------------------------------------
void VekCombineManager::SetCombineTarget(const zString& b)
{
    // Needs StartCombine first. The target may be set again while the use is active, and the last
    // one counts.
    z_assert(b.IsValid());
    z_assert(this->combineActiv);
    this->targetItem = b;
}

//------------------------------------------------------------------------------
void VekCombineManager::SetPickupState(bool b)
{
    this->pickupState = b;
    if (UI::Console::HasInstance())
    {
        UI::Console::Instance()->Printf("COMBINEMANAGER: Pickup state=%d", b ? 1 : 0);
    }
}

//------------------------------------------------------------------------------
zArray<int> VekCombineManager::FindCombines(const zString& a, const zString& b) const
{
    // The order of the pair does not matter: a row with itemA "x" and itemB "y" is found for (x,
    // y) and for (y, x). Every matching row is returned, in table order, so if rows 2 and 5 list
    // the pair the result is 2, 5. An empty result means the pair is not listed at all, which
    // Combine answers differently from a listed pair whose rows all refuse.
    z_assert(a.IsValid());
    z_assert(b.IsValid());
    zArray<int> found;
    for (int i = 0; i < this->combines.Size(); i++)
    {
        const CombineEntry& entry = this->combines[i];
        if (((entry.itemA == a) && (entry.itemB == b)) || ((entry.itemA == b) && (entry.itemB == a)))
        {
            found.Append(i);
        }
    }
    return found;
}

//------------------------------------------------------------------------------
bool VekCombineManager::IsCombinable(const zString& a, const zString& b)
{
    // More than a question: on success it also marks the combination as pending, so HandleMessage
    // then waits for the message of the target entity. A negative answer leaves that mark
    // unchanged. Combine checks the rows again, since conditions and inventory may have changed by
    // the time the message comes.
    const zArray<int> found = this->FindCombines(a, b);
    for (int i = 0; i < found.Size(); i++)
    {
        if (this->CheckConditions(found[i]) && this->CanGiveResult(found[i]))
        {
            this->combinePending = true;
            return true;
        }
    }
    return false;
}

//------------------------------------------------------------------------------
bool VekCombineManager::CheckConditions(int index)
{
    z_assert((index >= 0) && (index < this->combines.Size()));
    // a copy: a condition may run story code that reloads the tables
    const zArray<Ptr<Conditions::Condition>> conditions = this->combines[index].combineConditions;
    // All conditions must hold, and the first that fails ends the evaluation, so later ones are
    // not run. A row without conditions passes.
    for (int i = 0; i < conditions.Size(); i++)
    {
        if (!conditions[i]->Evaluate())
        {
            return false;
        }
    }
    return true;
}

//------------------------------------------------------------------------------
//  The result items are carried hidden, each in the level it was put in: one
//  left behind in another location cannot be shown here, and a combination
//  made without it would use up its items and give nothing, for good.
//------------------------------------------------------------------------------
bool VekCombineManager::CanGiveResult(int index) const
{
    z_assert((index >= 0) && (index < this->combines.Size()));
    const CombineEntry& entry = this->combines[index];
    for (int i = 0; i < entry.resultItems.Size(); i++)
    {
        const zString& name = entry.resultItems[i];
        if (name.IsEmpty())
        {
            // A blank name in the list stands for no item and does not block the combination; a
            // row without results passes too.
            continue;
        }
        // Without an inventory no named result can be given, so the row is refused here, before
        // ApplyCombineResult hides anything.
        if (!VekInventoryManager::HasInstance() || !VekInventoryManager::Instance()->FindItemByName(name))
        {
            LogPrintf("VekCombineManager: combination '%s' cannot give '%s' here, which is not carried in this "
                      "location: nothing is taken\n",
                      entry.combineTextId.Get(), name.Get());
            return false;
        }
    }
    return true;
}

//------------------------------------------------------------------------------
//  The combination's actions may drop the manager (a level change) or end the
//  combination themselves: the manager holds itself, and the names are copies,
//  not the held and target items they may be.
//------------------------------------------------------------------------------
void VekCombineManager::Combine(const zString& itemA, const zString& itemB)
{
    Ptr<VekCombineManager> self(this);
    const zString a = itemA;
    const zString b = itemB;
    // the use has come to its thing: what its actions start (a cut-scene putting the windows away)
    // no longer stops Tobin
    this->useUnderWay = false;
    z_assert(a.IsValid());
    z_assert(b.IsValid());
    if (a == b)
    {
        // the item used on itself goes back without a word
        this->EndCombine();
        return;
    }
    const zArray<int> found = this->FindCombines(a, b);
    if (found.IsEmpty())
    {
        // The pair is listed nowhere, so there is no row to take a text from: one of the numbered
        // general remarks is drawn.
        this->AnswerFailure(RandomRoll{1, 10, 0}.Roll());
    }
    else
    {
        // Stays -1 until a row passes; the loop then stops, so the earliest usable row in the
        // table wins and no conditions of later rows are evaluated.
        int match = -1;
        for (int i = 0; (i < found.Size()) && (match < 0); i++)
        {
            // nothing is taken before everything the row gives can be given
            if (this->CheckConditions(found[i]) && this->CanGiveResult(found[i]))
            {
                match = found[i];
            }
        }
        if (match >= 0)
        {
            this->Succeed(match, a, b);
        }
        else
        {
            // When every row refuses, the first one listed for the pair speaks for all of them.
            // Its refusal count therefore advances whichever condition or missing result was the
            // cause.
            this->AnswerLocked(this->combines[found[0]]);
        }
    }
    // Reached after success and refusal alike. It does not wait for a sequence started by
    // RunCombineActions: the hand is free while that may still be running.
    this->EndCombine();
}

//------------------------------------------------------------------------------
//  The remark waits for no dialog: over one the combination is made silently.
//------------------------------------------------------------------------------
void VekCombineManager::Succeed(int index, const zString& a, const zString& b)
{
    if ((a == SafeExitItemA) && (b == SafeExitItemB) && VekSafeMinigameManager::HasInstance())
    {
        VekSafeMinigameManager::Instance()->SetExitRequested(true);
    }
    // The inventory changes before the actions start, so an action that looks at the items finds
    // the result already in place.
    this->ApplyCombineResult(index);
    this->RunCombineActions(index);
    if (IsDialogRunning())
    {
        return;
    }
    // the actions may have reloaded the tables: the row is read again
    z_assert(index < this->combines.Size());
    const CombineEntry& entry = this->combines[index];
    SpeakCombineText(entry.combineText, VekOffManager::Combine, entry.combineSoundId, entry.combineSoundDelay);
    // Only the first result is compared, and the row must have one before it may be read. If
    // RunCombineActions has just pushed AnimPlays on top of SafeMinigameActive, this reset stays
    // pending until AnimPlays has been left.
    if (!entry.resultItems.IsEmpty() && (entry.resultItems[0] == SafeExitResultItem) &&
        UserInteraction::HasInstance())
    {
        UserInteraction::Instance()->ResetGameState(UserInteraction::Normal, UserInteraction::SafeMinigameActive);
    }
}

//------------------------------------------------------------------------------
bool VekCombineManager::IsDialogRunning()
{
    // Either sign is enough: the game state, or a dialog the dialog manager reports as active
    // while the state says something else.
    if (UserInteraction::HasInstance() && (UserInteraction::DialogRunning == UserInteraction::Instance()->GetGameState()))
    {
        return true;
    }
    return DialogManager::HasInstance() && DialogManager::Instance()->IsDialogActive();
}

//------------------------------------------------------------------------------
void VekCombineManager::CancelCombine()
{
    this->EndCombine();
}

//------------------------------------------------------------------------------
//  Left to walk on, Tobin would reach the thing and use an item no longer
//  held (a talk begun, a fetch's combine starting a combination with the
//  thing itself, which holds the menu and the bar from then on).
//------------------------------------------------------------------------------
void VekCombineManager::GiveUpHeldItem()
{
    // Read before letting go, because EndCombine clears this flag; asked afterwards it would be
    // false and the walk would not be given up.
    const bool useUnderWay = HasInstance() && Instance()->IsUseUnderWay();
    LetGoHeldItem();
    if (useUnderWay)
    {
        VekPcManager::GiveUpActionUnderWay();
    }
}

// Without a manager there is no combination to end and only the cursor has to be cleared;
// otherwise EndCombine clears the cursor as well.
void VekCombineManager::LetGoHeldItem()
{
    if (HasInstance())
    {
        Instance()->CancelCombine();
    }
    else if (MouseCursorManager::HasInstance())
    {
        MouseCursorManager::Instance()->ClearItemCursor();
    }
}

//------------------------------------------------------------------------------
void VekCombineManager::EndCombine()
{
    // Asks for no active combination, so it may be called when nothing is held or twice in a row.
    // Every flag and both names go together: a combineActiv left set would stop the next
    // StartCombine, and a combinePending left set would make the next use wait for an entity.
    if (MouseCursorManager::HasInstance())
    {
        MouseCursorManager::Instance()->ClearItemCursor();
    }
    this->combineActiv = false;
    this->combinePending = false;
    this->useUnderWay = false;
    this->heldItem = zString();
    this->targetItem = zString();
    if (VekInventoryManager::HasInstance())
    {
        VekInventoryManager::Instance()->SelectItem(zString());
    }
}

//------------------------------------------------------------------------------
//  Result items are carried hidden already: showing one that is not carried
//  does nothing.
//------------------------------------------------------------------------------
void VekCombineManager::ApplyCombineResult(int index)
{
    z_assert((index >= 0) && (index < this->combines.Size()));
    const CombineEntry& entry = this->combines[index];
    VekInventoryManager* inventory = VekInventoryManager::Instance();
    // Passes over blank names, items not found and items without the InventoryHide attribute. The
    // visible list is refreshed after each change, so it is current before the next item is
    // handled.
    auto setHidden = [inventory](const zString& name, bool hidden) {
        Game::Entity* item = name.IsValid() ? inventory->FindItemByName(name) : 0;
        if (item && item->HasAttr(Attr::InventoryHide))
        {
            item->SetBool(Attr::InventoryHide, hidden);
            inventory->UpdateVisibleItems();
        }
    };
    // The flags belong to the row's own columns, not to held and target item. If the row's itemB
    // is held and used on its itemA, hideItemA still hides itemA.
    if (entry.hideItemA)
    {
        setHidden(entry.itemA, true);
    }
    if (entry.hideItemB)
    {
        setHidden(entry.itemB, true);
    }
    // Results come after the hiding, so an item that is both used up and listed as a result ends
    // up visible.
    for (int i = 0; i < entry.resultItems.Size(); i++)
    {
        setHidden(entry.resultItems[i], false);
    }
}

//------------------------------------------------------------------------------
//  Copies, built from the row's text, go into the sequence (see the header).
//  The row's own actions stay unexecuted and are only checked.
//------------------------------------------------------------------------------
void VekCombineManager::RunCombineActions(int index)
{
    z_assert((index >= 0) && (index < this->combines.Size()));
    const CombineEntry& entry = this->combines[index];
    // A row without actions pushes no game state, so the player keeps control straight away.
    if (entry.combineActions.IsEmpty())
    {
        return;
    }
    const zArray<Ptr<Actions::Action>> actions = Actions::Action::CreateActionListFromString(entry.combineActionsText);
    Game::Entity* pc = VekPcManager::HasInstance() ? VekPcManager::Instance()->GetPcEntity() : 0;
    if (!pc)
    {
        // a level without a player character: the actions run on their own, as story actions
        // that find their entities by name do, and no game state waits for them
        LogPrintf("VekCombineManager: no player character for the actions of combination '%s'\n",
                  entry.combineTextId.Get());
        for (int i = 0; i < actions.Size(); i++)
        {
            actions[i]->AssertValid();
            actions[i]->Execute();
        }
        return;
    }
    // Pushed without the reset flag, so the state below stays on the stack and the last action of
    // the sequence can take AnimPlays off again.
    UserInteraction::Instance()->SetGameState(UserInteraction::AnimPlays, false);
    Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
    // The player character carries the sequence, which is why a level without one takes the direct
    // way above.
    sequence->SetEntity(pc);
    for (int i = 0; i < actions.Size(); i++)
    {
        actions[i]->AssertValid();
        sequence->AppendAction(actions[i].get_unsafe(), false);
    }
    // Has to be appended last: anything behind it would run after AnimPlays was already given up.
    // Leaving it out would keep the game in that state once the actions are through.
    Ptr<Actions::SetNewGameState> leave = Actions::SetNewGameState::Create();
    // This action takes state names, not codes, so the codes are turned into "Normal" and
    // "AnimPlays", the spellings GameStateFromString knows.
    leave->SetGameState(UserInteraction::GameStateToString(UserInteraction::Normal));
    leave->SetGameStateToReset(UserInteraction::GameStateToString(UserInteraction::AnimPlays));
    leave->SetReset(true);
    sequence->AppendAction(leave.get_unsafe(), false);
    sequence->Execute();
}

//------------------------------------------------------------------------------
void VekCombineManager::AnswerFailure(int n)
{
    zString textId;
    // The number picks both the text and its sound: 7 gives "combineConditionFailed7" and
    // "combineConditionFailed7Sound".
    textId.Format("combineConditionFailed%d", n);
    zString soundId = textId;
    soundId.Append("Sound");
    zLocaleServer* locale = zLocaleServer::Instance();
    // Without an open locale the id itself is shown, so a remark still appears and names the text
    // that was wanted.
    const zString text = (locale && locale->IsOpen()) ? locale->GetLocaleText(textId) : textId;
    // Sound id and delay are left blank here because the sound is started directly below, through
    // the audio manager and without the off-voice.
    SpeakCombineText(text, VekOffManager::Narrator, zString(), zString());
    if (VekAudioManager::HasInstance())
    {
        VekAudioManager::Instance()->PlaySound(VekAudioManager::DialogSubsystem, soundId, 0.0f, 0);
    }
}

//------------------------------------------------------------------------------
//  The first locked answer is the IsLocked text, every later one drawn from
//  the others (with the table's two columns: the IsStillLocked text).
//------------------------------------------------------------------------------
void VekCombineManager::AnswerLocked(CombineEntry& entry)
{
    const int num = entry.lockedTexts.Size();
    if (num > 1)
    {
        // Entry 0 is kept for the first refusal. Later ones draw from 1 to num - 1: with two texts
        // the remainder by 1 is 0, so the pick is 1 each time; with three it is 1 or 2. More than
        // one text is required, or the remainder would be taken by zero.
        const int pick = (0 == entry.lockedCount) ? 0 : 1 + zRandom::Next() % (num - 1);
        SpeakCombineText(entry.lockedTexts[pick], VekOffManager::Combine, ItemOf(entry.lockedSoundIds, pick),
                         ItemOf(entry.lockedSoundDelays, pick));
        // Counted in the row itself, which is why the entry comes as a changeable reference; on a
        // copy every refusal would sound like the first.
        entry.lockedCount++;
    }
    else if (1 == num)
    {
        // A single text serves for every refusal, so nothing needs counting. The sound lists may
        // be shorter than the text list, and ItemOf then gives a blank.
        SpeakCombineText(entry.lockedTexts[0], VekOffManager::Combine, ItemOf(entry.lockedSoundIds, 0),
                         ItemOf(entry.lockedSoundDelays, 0));
    }
    else
    {
        // The row brings no locked text, so a general remark is used. Read as count, sides and
        // offset, the rolls give numbers 1 to 10 for a row without actions and 11 or 12 for one
        // with actions, which keeps the two groups of remarks apart.
        const RandomRoll roll = entry.combineActions.IsEmpty() ? RandomRoll{1, 10, 0} : RandomRoll{1, 2, 10};
        this->AnswerFailure(roll.Roll());
    }
}

//------------------------------------------------------------------------------
void VekCombineManager::SpeakCombineText(const zString& text, int kind, const zString& soundId,
                                         const zString& delay)
{
    // An empty text shows nothing, so nothing would ever end the look-at kind and further
    // combinations would be ignored: it leaves the off-voice as it is.
    if (!text.IsEmpty() && VekOffManager::HasInstance())
    {
        // every answer first marks the remark as the kind the player reads as a look-at text
        VekOffManager* off = VekOffManager::Instance();
        // HandleMessage checks for this kind: as long as the off-voice reports it, further combine
        // messages are ignored.
        off->SetTextKind(VekOffManager::LookAt);
        off->ShowText(text, kind, soundId, delay);
    }
}
}
