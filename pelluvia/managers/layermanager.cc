#include "managers/layermanager.h"

#include "application/app.h"
#include "application/statehandler.h"
#include "attr/frameworkattributes.h"
#include "db2/database.h"
#include "db2/factory.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "db2/writer.h"
#include "managers/setupmanager.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::LayerManager, "Managers::LayerManager", Game::Manager);

namespace Managers
{
LayerManager* LayerManager::Singleton = 0;

namespace
{
const char* const LevelsTable = "_Instance_Levels";
const char* const LayerSeparator = ";";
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
    Db2::Server* dbServer = Db2::Server::Instance();
    if (dbServer->IsOpen() && dbServer->GetDatabase()->HasTable(LevelsTable))
    {
        Ptr<Db2::Reader> reader = Db2::Factory::Instance()->CreateReader();
        reader->SetTableName(LevelsTable);
        reader->AddFilterAttribute(Attr::Attribute(Attr::Id, SetupManager::Instance()->GetCurrentLevel()));
        if (reader->Open())
        {
            if (reader->GetNumRows() > 0 && reader->HasAttr(Attr::Layers_))
            {
                reader->SetToRow(0);
                this->activeLayers = reader->GetString(Attr::Layers_).Tokenize(LayerSeparator);
            }
            reader->Close();
        }
    }
    this->dirty = false;
}

//------------------------------------------------------------------------------
//  The writer declares only the key and "_Layers", so the level's other
//  columns keep their stored values: the row is updated, not replaced.
//------------------------------------------------------------------------------
void LayerManager::OnSave()
{
    Game::Manager::OnSave();
    if (!this->dirty)
    {
        return;
    }
    zString layers;
    for (int i = 0; i < this->activeLayers.Size(); i++)
    {
        if (i > 0)
        {
            layers.Append(LayerSeparator);
        }
        layers.Append(this->activeLayers[i]);
    }
    Ptr<Db2::Writer> writer = Db2::Factory::Instance()->CreateWriter();
    writer->SetTableName(LevelsTable);
    writer->AddColumn(Db2::Column(Attr::Id, Db2::Column::Primary));
    writer->AddColumn(Db2::Column(Attr::Layers_, Db2::Column::Default));
    if (writer->Open())
    {
        writer->BeginRow();
        writer->SetString(Attr::Id, SetupManager::Instance()->GetCurrentLevel());
        writer->SetString(Attr::Layers_, layers);
        writer->EndRow();
        writer->Close();
    }
    this->dirty = false;
}

//------------------------------------------------------------------------------
void LayerManager::ApplyLayers()
{
}
}
