/*
 * Turns instance rows into live game entities, category by category in the category manager's
 * order. Rows that pass the inherited layer test go to the factory, then the progress display
 * takes a step, and last the entity manager receives the new entity. The managers and the loader
 * server must exist before Load runs.
 */
#include "loader/entityloader.h"

#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "loader/server.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "managers/factorymanager.h"

FOUNDATION_IMPLEMENT_CLASS(Loader::EntityLoader, "EntityLoader", Foundation::RefCounted);

namespace Loader
{
//------------------------------------------------------------------------------
//  The row count is taken before the first entity is made: activating an
//  entity may add rows to its own table, and those are no level rows.
//------------------------------------------------------------------------------
bool EntityLoader::Load(const zArray<zString>& activeLayers)
{
    Managers::CategoryManager* categories = Managers::CategoryManager::Instance();
    Managers::FactoryManager* factory = Managers::FactoryManager::Instance();
    Managers::EntityManager* entities = Managers::EntityManager::Instance();
    for (int i = 0; i < categories->GetNumCategories(); i++)
    {
        const Managers::CategoryManager::Category& category = categories->GetCategoryAt(i);
        const zString categoryName = category.GetName();
        // A category without an instance dataset is passed over before its instance table is asked
        // for.
        if (!category.HasInstanceDataset() || categoryName == "Tree" || categoryName == "_Environment")
        {
            continue;
        }
        Attr::AttributeTable* table = categories->GetInstanceTable(categoryName);
        const int numRows = table->GetNumRows();
        for (int row = 0; row < numRows; row++)
        {
            if (IsInActiveLayers(table, row, activeLayers))
            {
                Game::Entity* gameEntity =
                    factory->CreateEntityByCategory(categoryName, table, row, Game::Entity::LivePool);
                UpdateProgressIndicator(gameEntity);
                entities->AttachEntity(gameEntity);
            }
        }
    }
    return true;
}

//------------------------------------------------------------------------------
void EntityLoader::UpdateProgressIndicator(Game::Entity* gameEntity)
{
    z_assert(gameEntity);
    // Id and graphics are both optional: an entity with the Id "door" and no graphics attribute
    // gives "Loading game entity 'door' (gfx=)...".
    const zString id = gameEntity->HasAttr(Attr::Id) ? gameEntity->GetString(Attr::Id) : zString();
    const zString gfx = gameEntity->HasAttr(Attr::Graphics) ? gameEntity->GetString(Attr::Graphics) : zString();
    zString text;
    text.Format("Loading game entity '%s' (gfx=%s)...", id.Get(), gfx.Get());
    // The count moves before the redraw, so the frame drawn by ProgressStep already includes this
    // entity.
    Server::Instance()->AdvanceProgress(1);
    Server::Instance()->ProgressStep(text);
}
}
