/*
 * Reads one level's row from the world database and makes from it the current physics and graphics
 * levels, then the entities and the navigation map. Load drives this: it copies what it needs out
 * of the row, puts both levels in place, and only then has the instances read and the loaders run.
 * CheckLevelTable looks at the same table beforehand and gives a reason where Load would stop the
 * program. The loader, physics and graphics servers and the category and entity managers must
 * exist before Load is called.
 */
#include "loader/levelloader.h"

#include "attr/frameworkattributes.h"
#include "db2/database.h"
#include "db2/dataset.h"
#include "db2/filterset.h"
#include "db2/reader.h"
#include "db2/table.h"
#include "db2/valuetable.h"
#include "foundation/ptr.h"
#include "graphics/celltreebuilder.h"
#include "graphics/level.h"
#include "graphics/server.h"
#include "kernel/zlog.h"
#include "loader/server.h"
#include "game/entity.h"
#include "graphics/cameraentity.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "navigation/navmaploader.h"
#include "physics/level.h"
#include "physics/server.h"
#include "properties/cameraproperty.h"

namespace
{
// whether an entity of the level can take the camera focus
bool HasCameraEntity()
{
    // Looks through the entities attached so far, so the answer means something only after the
    // loaders have run.
    for (Game::Entity* entity : Managers::EntityManager::Instance()->GetEntities())
    {
        if (entity->FindProperty(Properties::CameraProperty::RTTI))
        {
            return true;
        }
    }
    return false;
}
}

namespace Loader
{
namespace
{
// one row per level: its box, layers and navigation mesh
const char* const LevelTable = "_Instance_Levels";
}

//------------------------------------------------------------------------------
matrix44 LevelLoader::DefaultView(const vector3& center)
{
    // The centre's height plays no part: for a centre of (10, 40, 20) the eye stands at (10, 1.7,
    // 25) and looks at (10, 0, 20).
    const vector3 lookAt(center.x, 0.0f, center.z);
    matrix44 view;
    view.translate(vector3(center.x, EyeHeight, center.z + DefaultViewDistance));
    view.lookat(lookAt, vector3(0.0f, 1.0f, 0.0f));
    return view;
}

//------------------------------------------------------------------------------
bbox3 LevelLoader::LevelBox(const vector3& center, const vector3& extents)
{
    bbox3 box(center, extents);
    // Whatever height the centre and extents gave is overwritten; x and z stay as the constructor
    // set them.
    box.vmin.y = -5000.0f;
    box.vmax.y = 5000.0f;
    return box;
}

//------------------------------------------------------------------------------
zArray<zString> LevelLoader::SplitLayers(const zString& layers)
{
    // "day;rain" gives the two names "day" and "rain". MatchLayerList splits a row's text at the
    // same separator, so both sides compare name by name.
    return layers.Tokenize(";");
}

//------------------------------------------------------------------------------
bool LevelLoader::CheckLevelTable(Db2::Database* db, const zString& levelName, zString& reason)
{
    z_assert(0 != db);
    if (!db->HasTable(LevelTable))
    {
        reason.Format("it has no table \"%s\"", LevelTable);
        return false;
    }
    Db2::Table* table = db->GetTable(LevelTable);
    // These are the columns Load reads without asking first. Layers and navigation mesh are
    // optional there, so they are not demanded here.
    for (const Attr::AttrId& column : {Attr::AttrId(Attr::Id), Attr::AttrId(Attr::Center), Attr::AttrId(Attr::Extents)})
    {
        if (!table->HasColumn(column))
        {
            reason.Format("table \"%s\" has no column \"%s\"", LevelTable, column.GetName().Get());
            return false;
        }
    }
    // Load stops the program on a level it cannot tell
    Ptr<Db2::Dataset> rows = table->CreateDataset();
    // The Id column alone is enough, because only the number of matching rows is wanted.
    rows->GetValueTable()->AddColumn(Attr::Id, false);
    rows->GetFilter()->AddEqualCheck(Attr::Attribute(Attr::Id, levelName));
    rows->PerformQuery(false);
    // None and several are both refused: two rows for "town" give the reason "the level 'town' has
    // 2 rows in table ...".
    if (1 != rows->GetValueTable()->GetNumRows())
    {
        reason.Format("the level '%s' has %d rows in table \"%s\" instead of one", levelName.Get(),
                      rows->GetValueTable()->GetNumRows(), LevelTable);
        return false;
    }
    return true;
}

//------------------------------------------------------------------------------
//  The progress maximum is the number of instance rows. A level without any
//  (not even its own row) would ask for a maximum of 0, which the progress
//  display refuses; it gets 1, and the bar simply never fills.
//------------------------------------------------------------------------------
bool LevelLoader::Load(const zString& levelName)
{
    Server* server = Server::Instance();
    server->ProgressStep("Query Database...");

    Ptr<Db2::Reader> reader = Db2::Reader::Create();
    reader->SetTableName(LevelTable);
    reader->AddFilterAttribute(Attr::Attribute(Attr::Id, levelName));
    bool success = reader->Open();
    z_assert(success);
    if (0 == reader->GetNumRows())
    {
        FatalError("LevelLoader::Load(): level '%s' not found in world database!", levelName.Get());
    }
    if (reader->GetNumRows() > 1)
    {
        FatalError("LevelLoader::Load(): more then one level '%s' in world database!", levelName.Get());
    }
    // Exactly one row is left at this point, so row 0 is the level's own.
    reader->SetToRow(0);

    // The physics level and the graphics level below become current before LoadEntities, so
    // entities are created with this level already in place.
    Physics::Server::Instance()->SetLevel(Physics::Level::Create());

    const vector3 center = reader->GetVector3(Attr::Center);
    const vector3 extents = reader->GetVector3(Attr::Extents);
    const bbox3 box = LevelBox(center, extents);
    Ptr<Graphics::Level> graphicsLevel = Graphics::Level::Create();
    Graphics::CellTreeBuilder builder;
    // The cells are built before the graphics server receives the level.
    builder.Build(graphicsLevel, CellTreeDepth, box);
    Graphics::Server::Instance()->SetLevel(graphicsLevel);

    // a level table without the column has no layers: only unlayered rows load
    zArray<zString> activeLayers;
    if (reader->HasAttr(Attr::Layers_))
    {
        activeLayers = SplitLayers(reader->GetString(Attr::Layers_));
    }
    zString navMesh;
    // Optional like the layers: without the column the name stays empty and is passed on to the
    // navigation map loader that way.
    if (reader->HasAttr(Attr::NavMesh))
    {
        navMesh = reader->GetString(Attr::NavMesh);
    }
    // The values needed later, among them the centre for the default view, have been copied out by
    // now, so the reader can go.
    reader->Close();

    Managers::CategoryManager* categories = Managers::CategoryManager::Instance();
    // This order matters: the instances must be read before they can be counted, and the maximum
    // must be set before the loaders advance the bar.
    categories->LoadInstances(levelName);
    const int numInstances = categories->GetNumInstances();
    server->SetMaxProgress(numInstances > 0 ? numInstances : 1);
    server->LoadEntities(activeLayers);
    // Asked only after LoadEntities, because the camera entities come from the level's instance
    // rows too.
    if (!HasCameraEntity())
    {
        LogPrintf("LevelLoader: level '%s' has no camera row; it is seen from the default view\n", levelName.Get());
        graphicsLevel->GetDefaultCamera()->SetTransform(DefaultView(center));
    }

    server->ProgressStep("Loading Navigation Map...");
    Navigation::NavMapLoader::Load(levelName, navMesh);

    server->ProgressStep("Level Loader Done...");
    // True is the only value returned; a missing or doubled level goes to FatalError above instead
    // of giving false.
    return true;
}
}
