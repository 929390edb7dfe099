#include "managers/layermanager.h"

#include "application/app.h"
#include "application/gamestatehandler.h"
#include "attr/frameworkattributes.h"
#include "db2/database.h"
#include "db2/factory.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "db2/table.h"
#include "db2/writer.h"
#include "kernel/zlog.h"
#include "managers/setupmanager.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::LayerManager, "Managers::LayerManager", Game::Manager);

namespace Managers
{
LayerManager* LayerManager::Singleton = 0;

namespace
{
const char* const LevelsTable = "_Instance_Levels";
const char* const LayerSeparator = ";";

// a reader open on the level's row of the open database; invalid when there is no such row
Ptr<Db2::Reader> OpenLevelRow(const zString& levelName)
{
    Db2::Server* dbServer = Db2::Server::Instance();
    if (!levelName.IsValid() || !dbServer->IsOpen() || !dbServer->GetDatabase()->HasTable(LevelsTable))
    {
        return Ptr<Db2::Reader>();
    }
    Ptr<Db2::Reader> reader = Db2::Factory::Instance()->CreateReader();
    reader->SetTableName(LevelsTable);
    reader->AddFilterAttribute(Attr::Attribute(Attr::Id, levelName));
    if (!reader->Open())
    {
        return Ptr<Db2::Reader>();
    }
    if (reader->GetNumRows() == 0)
    {
        reader->Close();
        return Ptr<Db2::Reader>();
    }
    return reader;
}
}

//------------------------------------------------------------------------------
LayerManager::LayerManager() :
    dirty(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
LayerManager::~LayerManager()
{
    z_assert(0 != Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
LayerManager* LayerManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool LayerManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
bool LayerManager::IsLayerActive(const zString& layerName) const
{
    z_assert(layerName.IsValid());
    return this->activeLayers.FindIndex(layerName) != -1;
}

//------------------------------------------------------------------------------
void LayerManager::ActivateLayer(const zString& layerName)
{
    z_assert(layerName.IsValid());
    if (this->activeLayers.FindIndex(layerName) == -1)
    {
        this->activeLayers.Append(layerName);
        this->dirty = true;
    }
}

//------------------------------------------------------------------------------
void LayerManager::DeactivateLayer(const zString& layerName)
{
    z_assert(layerName.IsValid());
    int index = this->activeLayers.FindIndex(layerName);
    if (index != -1)
    {
        this->activeLayers.Erase(index);
        this->dirty = true;
    }
}

//------------------------------------------------------------------------------
//  A level without a row, or a database without the table, has no layers: a
//  level built before layers existed loads only its rows without layers.
//------------------------------------------------------------------------------
void LayerManager::OnLoad()
{
    Game::Manager::OnLoad();
    this->activeLayers.Clear();
    Ptr<Db2::Reader> reader = OpenLevelRow(SetupManager::Instance()->GetCurrentLevel());
    if (reader.isvalid())
    {
        if (reader->HasAttr(Attr::Layers_))
        {
            reader->SetToRow(0);
            this->activeLayers = reader->GetString(Attr::Layers_).Tokenize(LayerSeparator);
        }
        reader->Close();
    }
    this->dirty = false;
}

//------------------------------------------------------------------------------
void LayerManager::OnSave()
{
    Game::Manager::OnSave();
    if (!this->dirty)
    {
        return;
    }
    this->dirty = false;
    zString layers;
    for (int i = 0; i < this->activeLayers.Size(); i++)
    {
        if (i > 0)
        {
            layers.Append(LayerSeparator);
        }
        layers.Append(this->activeLayers[i]);
    }
    WriteLevelLayers(SetupManager::Instance()->GetCurrentLevel(), layers);
}

//------------------------------------------------------------------------------
//  The writer declares only the key and "_Layers", so the level's other
//  columns keep their stored values: the row is updated, not replaced. The
//  writer finds the stored row by the table's own key: in an exported
//  database that is the row's "Guid" (an instance table's identity), keyed
//  by "Id" the row would not be found and a second, keyless row would be
//  added. A level without a row (or no level, in a menu's world) has nowhere
//  to keep its list, so the list is dropped with a note.
//------------------------------------------------------------------------------
bool LayerManager::WriteLevelLayers(const zString& levelName, const zString& layers)
{
    Ptr<Db2::Reader> levelRow = OpenLevelRow(levelName);
    if (!levelRow.isvalid())
    {
        LogPrintf("LayerManager: level '%s' has no row in %s, its layers are not kept\n", levelName.Get(),
                  LevelsTable);
        return false;
    }
    Db2::Table* table = Db2::Server::Instance()->GetDatabase()->GetTable(LevelsTable);
    const bool keyedByGuid = table->HasPrimaryColumn() && (table->GetPrimaryColumn().GetAttrId() == Attr::Guid) &&
                             levelRow->HasAttr(Attr::Guid);
    levelRow->SetToRow(0);
    const zGuid levelGuid = keyedByGuid ? levelRow->GetGuid(Attr::Guid) : zGuid();
    levelRow->Close();

    Ptr<Db2::Writer> writer = Db2::Factory::Instance()->CreateWriter();
    writer->SetTableName(LevelsTable);
    writer->AddColumn(Db2::Column(keyedByGuid ? Attr::AttrId(Attr::Guid) : Attr::AttrId(Attr::Id), Db2::Column::Primary));
    writer->AddColumn(Db2::Column(Attr::Layers_, Db2::Column::Default));
    if (!writer->Open())
    {
        LogPrintf("LayerManager: %s cannot be written, the layers of level '%s' are not kept\n", LevelsTable,
                  levelName.Get());
        return false;
    }
    writer->BeginRow();
    if (keyedByGuid)
    {
        writer->SetGuid(Attr::Guid, levelGuid);
    }
    else
    {
        writer->SetString(Attr::Id, levelName);
    }
    writer->SetString(Attr::Layers_, layers);
    writer->EndRow();
    writer->Close();
    return true;
}

//------------------------------------------------------------------------------
//  Layers change what a level loads, so they take effect by loading the level
//  anew: the game state is entered again in the mode that loads one level of
//  the open game. The switch is requested, not made, because the caller runs
//  inside that state's frame. Outside the game state (a menu) the change stays
//  pending and is written with the next save.
//------------------------------------------------------------------------------
void LayerManager::ApplyLayers()
{
    if (!this->dirty || !Application::App::HasInstance())
    {
        return;
    }
    Application::App* app = Application::App::Instance();
    Application::StateHandler* curStateHandler = app->FindStateHandlerByName(app->GetCurrentState());
    if ((0 == curStateHandler) || !curStateHandler->IsA(Application::GameStateHandler::RTTI))
    {
        return;
    }
    Application::GameStateHandler* gameState = static_cast<Application::GameStateHandler*>(curStateHandler);
    gameState->SetSetupMode(Application::GameStateHandler::LoadLevel);
    gameState->SetLevelName(SetupManager::Instance()->GetCurrentLevel());
    app->RequestState(gameState->GetName());
}
}
