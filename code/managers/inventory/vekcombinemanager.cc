#include "managers/inventory/vekcombinemanager.h"

#include "actions/interaction/combine.h"
#include "actions/sequenceaction.h"
#include "attr/frameworkattributes.h"
#include "db2/database.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "game/entity.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/player/vekpcmanager.h"
#include "managers/story/vekoffmanager.h"
#include "managers/dialogmanager.h"
#include "mathlib/zrandom.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekCombineManager, "Managers::VekCombineManager", Game::Manager);

namespace Attr
{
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
const StringAttributeDefinition CombineIsLockedText("CombineIsLockedText", ReadOnly, zString());
const StringAttributeDefinition CombineIsLockedSoundId("CombineIsLockedSoundId", ReadOnly, zString());
const StringAttributeDefinition CombineIsLockedSoundDelay("CombineIsLockedSoundDelay", ReadOnly, zString());
const StringAttributeDefinition CombineIsStillLockedText("CombineIsStillLockedText", ReadOnly, zString());
const StringAttributeDefinition CombineIsStillLockedSoundId("CombineIsStillLockedSoundId", ReadOnly, zString());
const StringAttributeDefinition CombineIsStillLockedSoundDelay("CombineIsStillLockedSoundDelay", ReadOnly,
                                                                zString());
}

namespace Managers
{
VekCombineManager* VekCombineManager::Singleton = 0;
const char* const VekCombineManager::CombinesTable = "_Template_Combines";
const char* const VekCombineManager::CombineTextsTable = "_Template_CombineTexts";

//------------------------------------------------------------------------------
VekCombineManager::VekCombineManager() :
    pickupState(false),
    combineActiv(false),
    combinePending(false)
{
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
    if (VekOffManager::HasInstance() && (VekOffManager::LookAt == VekOffManager::Instance()->GetTextKind()))
    {
        return;
    }
    z_assert(this->combineActiv);
    if (!this->combinePending)
    {
        this->Combine(this->heldItem, this->targetItem);
        return;
    }
    Actions::Combine* action = static_cast<Actions::Combine*>(msg);
    Game::Entity* entity = action->GetEntity();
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
        z_assert(reader->HasAttr(Attr::CombineTextId));
        z_assert(reader->HasAttr(Attr::ItemA));
        z_assert(reader->HasAttr(Attr::ItemB));
        CombineEntry entry;
        entry.combineTextId = reader->GetString(Attr::CombineTextId);
        entry.itemA = reader->GetString(Attr::ItemA);
        entry.itemB = reader->GetString(Attr::ItemB);
        entry.hideItemA = reader->HasAttr(Attr::HideItemA) && reader->GetBool(Attr::HideItemA);
        entry.hideItemB = reader->HasAttr(Attr::HideItemB) && reader->GetBool(Attr::HideItemB);
        if (reader->HasAttr(Attr::ResultItems))
        {
            entry.resultItems = reader->GetString(Attr::ResultItems).Tokenize(";");
        }
        if (reader->HasAttr(Attr::CombineActions) && reader->GetString(Attr::CombineActions).IsValid())
        {
            entry.combineActions = Actions::Action::CreateActionListFromString(reader->GetString(Attr::CombineActions));
        }
        if (reader->HasAttr(Attr::CombineConditions) && reader->GetString(Attr::CombineConditions).IsValid())
        {
            entry.combineConditions =
                Conditions::Condition::CreateConditionListFromString(reader->GetString(Attr::CombineConditions));
        }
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
            entry.lockedTexts.Clear();
            entry.lockedSoundIds.Clear();
            entry.lockedSoundDelays.Clear();
            for (int k = 0; k < 2; k++)
            {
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
    z_assert(a.IsValid());
    z_assert(!this->combineActiv);
    this->heldItem = a;
    this->combineActiv = true;
}

//------------------------------------------------------------------------------
void VekCombineManager::SetCombineTarget(const zString& b)
{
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
    const zArray<int> found = this->FindCombines(a, b);
    for (int i = 0; i < found.Size(); i++)
    {
        if (this->CheckConditions(found[i]))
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
void VekCombineManager::Combine(const zString& a, const zString& b)
{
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
        this->AnswerFailure(zRandom::Next() % 10 + 1);
    }
    else
    {
        int match = -1;
        for (int i = 0; (i < found.Size()) && (match < 0); i++)
        {
            if (this->CheckConditions(found[i]))
            {
                match = found[i];
            }
        }
        if (match >= 0)
        {
            this->ApplyCombineResult(match);
            this->RunCombineActions(match);
            // nothing is said over a dialog
            if (!(DialogManager::HasInstance() && DialogManager::Instance()->IsDialogActive()))
            {
                SpeakCombineText(this->combines[match].combineText, VekOffManager::Combine);
            }
        }
        else
        {
            this->AnswerLocked(this->combines[found[0]]);
        }
    }
    this->EndCombine();
}

//------------------------------------------------------------------------------
void VekCombineManager::CancelCombine()
{
    this->EndCombine();
}

//------------------------------------------------------------------------------
void VekCombineManager::EndCombine()
{
    if (MouseCursorManager::HasInstance())
    {
        MouseCursorManager::Instance()->ClearItemCursor();
    }
    this->combineActiv = false;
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
    auto setHidden = [inventory](const zString& name, bool hidden) {
        Game::Entity* item = name.IsValid() ? inventory->FindItemByName(name) : 0;
        if (item && item->HasAttr(Attr::InventoryHide))
        {
            item->SetBool(Attr::InventoryHide, hidden);
            inventory->UpdateVisibleItems();
        }
    };
    if (entry.hideItemA)
    {
        setHidden(entry.itemA, true);
    }
    if (entry.hideItemB)
    {
        setHidden(entry.itemB, true);
    }
    for (int i = 0; i < entry.resultItems.Size(); i++)
    {
        setHidden(entry.resultItems[i], false);
    }
}

//------------------------------------------------------------------------------
//  The row's action objects themselves go into the sequence, not copies.
//------------------------------------------------------------------------------
void VekCombineManager::RunCombineActions(int index)
{
    z_assert((index >= 0) && (index < this->combines.Size()));
    const zArray<Ptr<Actions::Action>> actions = this->combines[index].combineActions;
    if (actions.IsEmpty())
    {
        return;
    }
    Game::Entity* pc = VekPcManager::HasInstance() ? VekPcManager::Instance()->GetPcEntity() : 0;
    if (!pc)
    {
        // a level without a player character: the actions run on their own, as story actions
        // that find their entities by name do
        LogPrintf("VekCombineManager: no player character for the actions of combination '%s'\n",
                  this->combines[index].combineTextId.Get());
        for (int i = 0; i < actions.Size(); i++)
        {
            actions[i]->AssertValid();
            actions[i]->Execute();
        }
        return;
    }
    Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
    sequence->SetEntity(pc);
    for (int i = 0; i < actions.Size(); i++)
    {
        actions[i]->AssertValid();
        sequence->AppendAction(actions[i].get_unsafe(), false);
    }
    sequence->Execute();
}

//------------------------------------------------------------------------------
void VekCombineManager::AnswerFailure(int n)
{
    zString textId;
    textId.Format("combineConditionFailed%d", n);
    SpeakCombineText(textId, VekOffManager::Narrator);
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
        const int pick = (0 == entry.lockedCount) ? 0 : 1 + zRandom::Next() % (num - 1);
        SpeakCombineText(entry.lockedTexts[pick], VekOffManager::Combine);
        entry.lockedCount++;
    }
    else if (1 == num)
    {
        SpeakCombineText(entry.lockedTexts[0], VekOffManager::Combine);
    }
    else
    {
        this->AnswerFailure(entry.combineActions.IsEmpty() ? (zRandom::Next() % 10 + 1) : (zRandom::Next() % 2 + 11));
    }
}

//------------------------------------------------------------------------------
void VekCombineManager::SpeakCombineText(const zString& text, int kind)
{
    if (VekOffManager::HasInstance())
    {
        VekOffManager::Instance()->ShowText(text, kind);
    }
}
}
