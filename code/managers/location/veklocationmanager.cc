/*
 * Reads one location record per row of the level table on activation, finds them by name and
 * writes them back on saving. The list that LoadLocations fills serves both FindLocation and
 * SaveLocations and lives until OnDeactivate. ChangeLocation loads nothing itself: it prepares the
 * game state handler, requests the state and remembers the level's name. The entry lookups do not
 * use the list; they query their own table whenever an entry name is given.
 */
#include "managers/location/veklocationmanager.h"

#include "application/app.h"
#include "application/gamestatehandler.h"
#include "attr/frameworkattributes.h"
#include "db2/column.h"
#include "db2/reader.h"
#include "db2/writer.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(VekLocationManager, "VekLocationManager", Game::Manager);

namespace Attr
{
const StringAttributeDefinition EntryName("EntryName", ReadOnly, zString());
}

namespace
{
const char* const LocationLevelsTable = "_Instance_Levels";
const char* const EntryTable = "_Instance_Entry";
}

VekLocationManager* VekLocationManager::Singleton = 0;

//------------------------------------------------------------------------------
VekLocationManager::VekLocationManager()
{
    z_assert(0 == Singleton);
    Singleton = this;
}

VekLocationManager::~VekLocationManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

VekLocationManager* VekLocationManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool VekLocationManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void VekLocationManager::OnActivate()
{
    Game::Manager::OnActivate();
    this->LoadLocations();
}

void VekLocationManager::OnDeactivate()
{
    this->ClearLocations();
    Game::Manager::OnDeactivate();
}

void VekLocationManager::OnFrame()
{
    Game::Manager::OnFrame();
}

void VekLocationManager::OnSave()
{
    this->SaveLocations();
}

//------------------------------------------------------------------------------
void VekLocationManager::LoadLocations()
{
    Ptr<Db2::Reader> reader = Db2::Reader::Create();
    reader->SetTableName(LocationLevelsTable);
    // Without the table the list stays empty: FindLocation then gives null, and SaveLocations
    // leaves before it makes a writer.
    if (!reader->Open())
    {
        return;
    }
    for (int row = 0; row < reader->GetNumRows(); row++)
    {
        Ptr<Location::VekLocation> location = Location::VekLocation::Create();
        location->Read(*reader, row);
        // Table order is kept, so of two rows with the same name FindLocation gives the earlier
        // one. Nothing is cleared first; the list is expected to be empty here, as OnDeactivate
        // leaves it.
        this->locations.Append(location);
    }
    reader->Close();
}

//------------------------------------------------------------------------------
//  The export keys its level rows by "Guid": written under "Id" as the key,
//  the writer would find no row of its key and write nothing. Rows read
//  without a guid (a table without the column) are keyed by "Id".
//------------------------------------------------------------------------------
void VekLocationManager::SaveLocations()
{
    if (this->locations.IsEmpty())
    {
        return;
    }
    // The first location decides the key for the whole table, so the list must not be empty here.
    // With guids, Guid is the primary column and Id an ordinary one; without them, Id is the
    // primary one.
    const bool byGuid = this->locations[0]->HasGuid();
    Ptr<Db2::Writer> writer = Db2::Writer::Create();
    writer->SetTableName(LocationLevelsTable);
    if (byGuid)
    {
        writer->AddColumn(Db2::Column(Attr::Guid, Db2::Column::Primary));
    }
    writer->AddColumn(Db2::Column(Attr::Id, byGuid ? Db2::Column::Default : Db2::Column::Primary));
    writer->AddColumn(Db2::Column(Attr::LocationLocked, Db2::Column::Default));
    writer->AddColumn(Db2::Column(Attr::LocationExplored, Db2::Column::Default));
    if (!writer->Open())
    {
        return;
    }
    for (int i = 0; i < this->locations.Size(); i++)
    {
        writer->BeginRow();
        this->locations[i]->Write(*writer);
        writer->EndRow();
    }
    writer->Close();
}

void VekLocationManager::ClearLocations()
{
    z_assert(this->locations.Size() > 0);
    this->locations.Clear();
}

//------------------------------------------------------------------------------
Location::VekLocation* VekLocationManager::FindLocation(const zString& name) const
{
    // The result is a plain pointer into the list's records; a caller that keeps it past
    // ClearLocations needs a Ptr of its own.
    for (int i = 0; i < this->locations.Size(); i++)
    {
        if (this->locations[i]->GetName() == name)
        {
            return this->locations[i];
        }
    }
    return 0;
}

//------------------------------------------------------------------------------
void VekLocationManager::ChangeLocation(const zString& locationName)
{
    z_assert(locationName.IsValid());
    Application::StateHandler* handler = Application::App::Instance()->FindStateHandlerByName("Game");
    // The type is checked before the cast, so a handler named "Game" of another class becomes null
    // and stops at the assert below.
    Application::GameStateHandler* locState = (handler && handler->IsA(Application::GameStateHandler::RTTI))
                                                  ? static_cast<Application::GameStateHandler*>(handler)
                                                  : 0;
    z_assert(locState);
    // Mode and level name are set before the state is requested, so the handler has both when the
    // state is entered. A second call before the switch replaces the level name and the pending
    // location together.
    locState->SetSetupMode(Application::GameStateHandler::LoadLevel);
    locState->SetLevelName(locationName);
    Application::App::Instance()->RequestState("Game");
    this->pendingLocation = locationName;
}

//------------------------------------------------------------------------------
matrix44 VekLocationManager::GetEntryTransform(const zString& locationName, const zString& entryName) const
{
    matrix44 result;
    this->FindEntryTransform(locationName, entryName, result);
    return result;
}

bool VekLocationManager::FindEntryTransform(const zString& locationName, const zString& entryName,
                                            matrix44& transform) const
{
    z_assert(locationName.IsValid());
    // Set before the first exit, so a false result leaves the identity and not the caller's old
    // matrix. GetEntryTransform relies on this when it ignores the result.
    transform = matrix44();
    if (entryName.IsEmpty())
    {
        return false;
    }
    bool found = false;
    Ptr<Db2::Reader> reader = Db2::Reader::Create();
    reader->SetTableName(EntryTable);
    reader->AddFilterAttribute(Attr::Attribute(Attr::Level_, locationName));
    reader->AddFilterAttribute(Attr::Attribute(Attr::EntryName, entryName));
    if (reader->Open())
    {
        // The query may give several rows for one level and entry name; the first one counts.
        if (reader->GetNumRows() > 0)
        {
            reader->SetToRow(0);
            transform = reader->GetMatrix44(Attr::Transform);
            found = true;
        }
        else
        {
            LogMessage("VekLocationManager::GetEntryTransform(): no entry '%s' in the location '%s' (%s), "
                       "the identity stands in!",
                       entryName.Get(), locationName.Get(), EntryTable);
        }
        reader->Close();
    }
    return found;
}
