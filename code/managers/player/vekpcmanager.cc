/*
 * Settles at level start which live entity is the player character, stops him, gives him the input
 * focus and fills in a default entry point if his is empty. When a second one is present, the
 * marked one wins and the other waits in a member until the next frame deletes it. The static
 * helpers stand apart from this: one breaks off what the player character is doing, another
 * searches a database for the level he stands in.
 */
#include "managers/player/vekpcmanager.h"

#include "application/vekgamestatehandler.h"
#include "attr/frameworkattributes.h"
#include "db2/database.h"
#include "db2/dataset.h"
#include "db2/table.h"
#include "db2/valuetable.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "managers/focusmanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/story/vekdialogmanager.h"
#include "message/movestop.h"
#include "msg/behaviour/actionstop.h"
#include "physics/entity.h"
#include "properties/abstractphysicsproperty.h"
#include "properties/inputproperty.h"
#include "util/zarray.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekPcManager, "Managers::VekPcManager", Game::Manager);

namespace Attr
{
// Tells the player character who came from another level from the level's own; read from live
// entities in OnStart and from table rows in FindPcLevel.
const BoolAttributeDefinition TransferredPC("TransferredPC", ReadOnly, false);
const StringAttributeDefinition CurrentEntry("CurrentEntry", ReadOnly, zString());
}

namespace
{
// the story's first levels and the entry point a player character without one starts at
struct DefaultEntry
{
    const char* level;
    const char* entry;
};
// Names are compared whole, so "k4insel" does not catch "k4insel_intro" and the order of the rows
// does not matter.
const DefaultEntry DefaultEntries[] = {
    {"kestrel", "defaultSettings_kap1"},       {"portsend", "defaultSettings_kap2"},
    {"wendmoor_all", "defaultSettings_kap3"},  {"k4insel_intro", "captains_cabine"},
    {"k4insel", "defaultSettings_kap4"},       {"k5insel_fort", "defaultSettings_kap5"},
    {"k5insel_wendmoor", "Wendmoor"},          {"k6insel", "defaultSettings_kap6"},
    {"k6_abspann", "Ende"},
};

// an entity for the log: its name, when it has one, and its GUID, which tells two of a name apart
zString Describe(Game::Entity* entity)
{
    // An entity without a name still gives a usable text: empty quotes followed by the GUID.
    zString text("'");
    if (entity->HasAttr(Attr::Name))
    {
        text.Append(entity->GetString(Attr::Name));
    }
    text.Append("' (");
    text.Append(entity->GetGuid(Attr::Guid).AsString());
    text.Append(")");
    return text;
}
}

namespace Managers
{
// Serves both as the category of live entities in OnStart and as the key to the instance table in
// FindPcLevel, so the two must agree on it.
const char* const VekPcManager::PcCategory = "PC";
VekPcManager* VekPcManager::Singleton = 0;

//------------------------------------------------------------------------------
VekPcManager::VekPcManager()
{
    z_assert(0 == Singleton);
    Singleton = this;
}

VekPcManager::~VekPcManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

VekPcManager* VekPcManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool VekPcManager::HasInstance()
{
    return 0 != Singleton;
}

Game::Entity* VekPcManager::CurrentPcEntity()
{
    // Gives null without a manager, where Instance would assert, so static callers need no check
    // of their own.
    return Singleton ? Singleton->GetPcEntity() : nullptr;
}

//------------------------------------------------------------------------------
//  The action stops before the walk: a sequence stopped after its walk would
//  go on with its next step (the pick-up's animation, the talk's turn).
//------------------------------------------------------------------------------
void VekPcManager::GiveUpActionUnderWay()
{
    // The Ptr keeps the entity alive through both messages, even if handling the first one makes
    // others let go of it.
    Ptr<Game::Entity> pc = CurrentPcEntity();
    if (pc.isvalid())
    {
        Ptr<Message::ActionStop> stopAction = Message::ActionStop::Create();
        pc->HandleMessage(stopAction);
        Ptr<Message::MoveStop> stopMove = Message::MoveStop::Create();
        pc->HandleMessage(stopMove);
    }
    // From here on the resets run even when there is no player character; each manager is asked
    // for first because it may not exist.
    if (VekDialogManager::HasInstance())
    {
        VekDialogManager::Instance()->SetDialogStarting(false);
        VekDialogManager::Instance()->SetDialogStartCancelled(false);
    }
    if (VekCombineManager::HasInstance())
    {
        VekCombineManager::Instance()->SetPickupState(false);
    }
    // Only AnimPlays is taken back to Normal; another game state stays as it is.
    if (UserInteraction::HasInstance() && (UserInteraction::AnimPlays == UserInteraction::Instance()->GetGameState()))
    {
        UserInteraction::Instance()->SetGameState(UserInteraction::Normal, true);
    }
}

//------------------------------------------------------------------------------
//  The surplus one is deleted a frame after the start, not during it: the
//  start pass still walks the entity list.
//------------------------------------------------------------------------------
void VekPcManager::OnFrame()
{
    if (this->surplusPc.isvalid())
    {
        Ptr<Game::Entity> surplus = this->surplusPc;
        // Emptied before the delete request so that the request is made once; the local Ptr holds
        // the entity through the call.
        this->surplusPc = 0;
        EntityManager::Instance()->DeleteEntityDelayed(surplus);
    }
    Game::Manager::OnFrame();
}

//------------------------------------------------------------------------------
void VekPcManager::OnStart()
{
    zArray<Ptr<Game::Entity>> pcs;
    int transferred = -1;
    for (Game::Entity* entity : EntityManager::Instance()->GetEntities())
    {
        // Entities that are not live are passed over, so they neither count as a second player
        // character nor need physics below.
        if (!entity->IsLive() || entity->GetCategory() != PcCategory)
        {
            continue;
        }
        Properties::AbstractPhysicsProperty* physProp = Properties::AbstractPhysicsProperty::FindIn(entity);
        z_assert(physProp);
        Physics::Entity* physEntity = physProp->GetPhysicsEntity();
        z_assert(physEntity);
        if (entity->HasAttr(Attr::TransferredPC) && entity->GetBool(Attr::TransferredPC))
        {
            // The size before the append is the index this entity is about to get: 1 for the
            // second one found. If several are marked, the last one wins.
            transferred = pcs.Size();
        }
        pcs.Append(entity);
    }

    if (pcs.IsEmpty())
    {
        // Everything below indexes the list, so an empty one must not get past this point.
        FatalError("No pc in level %s", this->GetGameLevelName().Get());
    }
    if (1 == pcs.Size())
    {
        this->pcEntity = pcs[0];
        this->SetupPc(this->pcEntity);
    }
    else
    {
        // none marked is a level or save that should not be: nothing tells which one the
        // player was, so the first in the level's order is kept and the choice is logged
        const int kept = (transferred < 0) ? 0 : transferred;
        this->pcEntity = pcs[kept];
        // With two found and the second marked, kept is 1; erasing it leaves the other at index 0,
        // which is where the surplus one is taken from below.
        pcs.Erase(kept);
        if (this->pcEntity->HasAttr(Attr::TransferredPC))
        {
            // The mark has served its purpose once the choice is made; left on, it would count
            // again at a later start.
            this->pcEntity->SetBool(Attr::TransferredPC, false);
        }
        this->SetupPc(this->pcEntity);
        this->surplusPc = pcs[0];
        // Logged only after both members are set, since the text describes the two of them.
        if (transferred < 0)
        {
            LogPrintf("Managers::VekPcManager: level '%s' has player characters %s and %s, none marked "
                      "'%s'; the first is kept\n",
                      this->GetGameLevelName().Get(), Describe(this->pcEntity).Get(), Describe(this->surplusPc).Get(),
                      Attr::TransferredPC.GetName().Get());
        }
    }

    // An entry that is already set is respected; only an empty one is replaced, and a level
    // outside the table leaves it empty.
    if (this->pcEntity->HasAttr(Attr::CurrentEntry) && this->pcEntity->GetString(Attr::CurrentEntry).IsEmpty())
    {
        const zString entry = DefaultEntryOf(this->GetGameLevelName());
        if (!entry.IsEmpty())
        {
            this->pcEntity->SetString(Attr::CurrentEntry, entry);
        }
    }
    Game::Manager::OnStart();
}

//------------------------------------------------------------------------------
void VekPcManager::SetupPc(Game::Entity* pc)
{
    Ptr<Game::Entity> held = pc;
    Ptr<Message::MoveStop> stop = Message::MoveStop::Create();
    held->HandleMessage(stop);
    // Without an input property the entity is still the player character but is not given the
    // input focus.
    if (held->FindProperty(Properties::InputProperty::RTTI) && FocusManager::HasInstance())
    {
        FocusManager::Instance()->SetInputFocusEntity(held);
    }
}

//------------------------------------------------------------------------------
zString VekPcManager::DefaultEntryOf(const zString& levelName)
{
    for (const DefaultEntry& row : DefaultEntries)
    {
        if (levelName == row.level)
        {
            return row.entry;
        }
    }
    return zString();
}

//------------------------------------------------------------------------------
//  A file an older program left after a door can name the level the player
//  character had left, his row already in the next one beside that level's
//  own player character; the one who came is marked.
//------------------------------------------------------------------------------
zString VekPcManager::FindPcLevel(Db2::Database* db, const zString& savedLevel, zString& reason)
{
    // The saved level wins if any row stands in it, then the first marked row's level, then the
    // first row's. Saved "a" with rows "b" and marked "c" gives "c"; with a further row "a" it
    // gives "a".
    const zString tableName = CategoryManager::FindInstanceTable(db, PcCategory);
    if (tableName.IsEmpty())
    {
        reason.Format("it has no instance table of the player characters (category '%s')", PcCategory);
        return zString();
    }
    Db2::Table* table = db->GetTable(tableName);
    // The table may lack this column, so it is queried and read only when present.
    const bool marked = table->HasColumn(Attr::TransferredPC);
    Ptr<Db2::Dataset> rows = table->CreateDataset();
    rows->GetValueTable()->AddColumn(Attr::Level_, false);
    if (marked)
    {
        rows->GetValueTable()->AddColumn(Attr::TransferredPC, false);
    }
    rows->PerformQuery(false);
    const Db2::ValueTable* values = rows->GetValueTable();
    const int levelColumn = values->GetColumnIndex(Attr::Level_);
    zString first;
    zString transferred;
    for (int row = 0; row < values->GetNumRows(); row++)
    {
        const zString& level = values->GetString(levelColumn, row);
        // A row without a level cannot answer the question, and skipping it also keeps an empty
        // saved level from matching.
        if (level.IsEmpty())
        {
            continue;
        }
        if (level == savedLevel)
        {
            return savedLevel;
        }
        if (first.IsEmpty())
        {
            first = level;
        }
        // The test of marked must come first: without it the column is not in the value table and
        // has no index to read.
        if (marked && transferred.IsEmpty() && values->GetBool(values->GetColumnIndex(Attr::TransferredPC), row))
        {
            transferred = level;
        }
    }
    // The first level is empty only if no row named one, and then no marked level was found
    // either, so an empty result comes with a reason.
    if (first.IsEmpty())
    {
        reason.Format("no player character (category '%s') stands in any level", PcCategory);
    }
    return transferred.IsValid() ? transferred : first;
}

//------------------------------------------------------------------------------
zString VekPcManager::GetGameLevelName() const
{
    // The level's name comes from the game state handler, which therefore has to exist by the time
    // OnStart runs.
    Application::VekGameStateHandler* gameState = Application::VekGameStateHandler::FindGameState();
    z_assert(gameState);
    return gameState->GetLevelName();
}
}
