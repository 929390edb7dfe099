#include "managers/effects/vekeffectsmanager.h"

#include "application/vekgamestatehandler.h"
#include "attr/frameworkattributes.h"
#include "db2/column.h"
#include "db2/database.h"
#include "db2/factory.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "db2/writer.h"
#include "game/entity.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/entitymanager.h"
#include "vfx/guieffect.h"
#include "vfx/server.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekEffectsManager, "Managers::VekEffectsManager", Game::Manager);

namespace Attr
{
const StringAttributeDefinition EffectsName("EffectsName", ReadOnly, zString());
const StringAttributeDefinition EffectsTarget("EffectsTarget", ReadOnly, zString());
}

namespace Managers
{
namespace
{
const char* const EffectsTable = "EffectsTable";
// the target of an effect bound to no entity
const char* const NoTarget = "dummy";

// The world database is saved and loaded at every level change too: only a
// game loaded from a save, or the profile's game continued, is the game the
// table was written for. Without a game state (tools, tests) a load is one.
bool IsGameRestored()
{
    const Application::VekGameStateHandler* game = Application::VekGameStateHandler::FindGameState();
    if (0 == game)
    {
        return true;
    }
    const int mode = game->GetSetupMode();
    return (Application::GameStateHandler::LoadSaveGame == mode) || (Application::GameStateHandler::ContinueGame == mode);
}
}

VekEffectsManager* VekEffectsManager::Singleton = 0;

//------------------------------------------------------------------------------
VekEffectsManager::VekEffectsManager() : restorePending(true)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

VekEffectsManager::~VekEffectsManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

VekEffectsManager* VekEffectsManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool VekEffectsManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
//  Runs once, in the first frame: for a loaded game OnLoad has filled the
//  list by then, for a new game it is empty. The entries are handed over
//  first, so that the list is empty whatever making an effect sets off.
//------------------------------------------------------------------------------
void VekEffectsManager::OnFrame()
{
    if (!this->restorePending)
    {
        return;
    }
    this->restorePending = false;
    zArray<EffectRestoreEntry> entries = this->restoreEntries;
    this->restoreEntries.Clear();
    for (int i = 0; i < entries.Size(); i++)
    {
        if (entries[i].effectName.IsValid())
        {
            Restore(entries[i]);
        }
    }
}

//------------------------------------------------------------------------------
void VekEffectsManager::Restore(const EffectRestoreEntry& entry)
{
    if (!VFX::Server::HasInstance())
    {
        return;
    }
    VFX::Server* server = VFX::Server::Instance();
    Ptr<VFX::GraphicsEffect> effect = server->CreateEffect(entry.effectName, entry.transform);
    if (!effect.isvalid())
    {
        LogPrintf("VekEffectsManager: the effect bank has no effect '%s' (table '%s'); it is not restored\n",
                  entry.effectName.Get(), EffectsTable);
        return;
    }
    if (entry.target == NoTarget)
    {
        server->AttachEffect(effect);
        return;
    }
    Game::Entity* e = EntityManager::Instance()->FindLiveEntityByName(entry.target);
    if (0 == e)
    {
        // its entity lives in another level: the effect went with it
        return;
    }
    effect->SetEntity(e);
    server->AttachEffect(effect);
}

//------------------------------------------------------------------------------
//  The table is written anew, so that an effect that has finished since the
//  last save does not come back. The key is the name and the position: two
//  running effects of one name (two bells flashing) are two rows.
//------------------------------------------------------------------------------
void VekEffectsManager::OnSave()
{
    Db2::Database* db = Db2::Server::Instance()->GetDatabase();
    z_assert(0 != db);
    if (db->HasTable(EffectsTable))
    {
        db->DeleteTable(EffectsTable);
    }
    Ptr<Db2::Writer> dbWriter = Db2::Factory::Instance()->CreateWriter();
    dbWriter->SetTableName(EffectsTable);
    dbWriter->AddColumn(Db2::Column(Attr::Id, Db2::Column::Primary));
    dbWriter->AddColumn(Db2::Column(Attr::EffectsName, Db2::Column::Default));
    dbWriter->AddColumn(Db2::Column(Attr::EffectsTarget, Db2::Column::Default));
    dbWriter->AddColumn(Db2::Column(Attr::Transform, Db2::Column::Default));
    if (!dbWriter->Open())
    {
        FatalError("EffectsManager::Save(): failed to write counter table!");
    }
    if (VFX::Server::HasInstance())
    {
        const VFX::Server* server = VFX::Server::Instance();
        int row = 0;
        for (int i = 0; i < server->GetNumEffects(); i++)
        {
            const VFX::Effect* effect = server->GetEffectAt(i);
            if ((effect->GetName() == "blackscreen") || effect->IsA(VFX::GuiEffect::RTTI))
            {
                continue;
            }
            zString id;
            id.Format("%s#%d", effect->GetName().Get(), row++);
            const Game::Entity* target = effect->GetEntity();
            dbWriter->BeginRow();
            dbWriter->SetString(Attr::Id, id);
            dbWriter->SetString(Attr::EffectsName, effect->GetName());
            dbWriter->SetString(Attr::EffectsTarget,
                                (0 != target) ? target->GetString(Attr::Name) : zString(NoTarget));
            dbWriter->SetMatrix44(Attr::Transform, effect->GetLocalTransform());
            dbWriter->EndRow();
        }
    }
    dbWriter->Close();
    Game::Manager::OnSave();
}

//------------------------------------------------------------------------------
//  A table of a damaged save that lacks a column is logged and read as empty.
//------------------------------------------------------------------------------
void VekEffectsManager::OnLoad()
{
    Db2::Database* db = Db2::Server::Instance()->GetDatabase();
    z_assert(0 != db);
    if (!db->HasTable(EffectsTable))
    {
        return;
    }
    if (!IsGameRestored())
    {
        // a level change: the effects written as the last level was left stay behind with it
        db->DeleteTable(EffectsTable);
        return;
    }
    Ptr<Db2::Reader> dbReader = Db2::Factory::Instance()->CreateReader();
    dbReader->SetTableName(EffectsTable);
    if (!dbReader->Open())
    {
        FatalError("EffectsManager::Load(): failed to read counter table!");
    }
    const Attr::AttrId columns[] = {Attr::EffectsName, Attr::EffectsTarget, Attr::Transform};
    for (const Attr::AttrId& column : columns)
    {
        if (!dbReader->HasAttr(column))
        {
            LogPrintf("VekEffectsManager::OnLoad(): table '%s' lacks the column '%s'; no effect is read\n",
                      EffectsTable, column.GetName().Get());
            dbReader->Close();
            return;
        }
    }
    for (int row = 0; row < dbReader->GetNumRows(); row++)
    {
        dbReader->SetToRow(row);
        EffectRestoreEntry entry;
        entry.effectName = dbReader->GetString(Attr::EffectsName);
        entry.target = dbReader->GetString(Attr::EffectsTarget);
        entry.transform = dbReader->GetMatrix44(Attr::Transform);
        this->restoreEntries.Append(entry);
    }
    dbReader->Close();
}
}
