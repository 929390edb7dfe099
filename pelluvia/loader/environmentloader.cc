/*
 * Walks the instance table of one fixed category and passes each row accepted by the inherited
 * layer test to the environment entity manager, with a progress step ahead of it.
 */
#include "loader/environmentloader.h"

#include "attr/frameworkattributes.h"
#include "loader/server.h"
#include "managers/categorymanager.h"
#include "managers/enventitymanager.h"

FOUNDATION_IMPLEMENT_CLASS(Loader::EnvironmentLoader, "EnvironmentLoader", Foundation::RefCounted);

namespace Loader
{
//------------------------------------------------------------------------------
bool EnvironmentLoader::Load(const zArray<zString>& activeLayers)
{
    const zString categoryName("_Environment");
    Managers::CategoryManager* categories = Managers::CategoryManager::Instance();
    z_assert2(categories->HasInstanceTable(categoryName), "this->HasInstanceTable(categoryName)");
    Attr::AttributeTable* table = categories->GetInstanceTable(categoryName);
    Managers::EnvEntityManager* envEntities = Managers::EnvEntityManager::Instance();
    Server* server = Server::Instance();
    // The count is fixed before the loop, so rows added while objects are being created would not
    // be visited.
    const int numRows = table->GetNumRows();
    // The column belongs to the table and not to a row, so one test serves the whole loop; without
    // it the line reads "Loading env object ''...".
    const bool hasGraphics = table->HasColumn(Attr::Graphics);
    for (int row = 0; row < numRows; row++)
    {
        if (IsInActiveLayers(table, row, activeLayers))
        {
            zString text;
            text.Format("Loading env object '%s'...",
                        hasGraphics ? table->GetString(table->GetColumnIndex(Attr::Graphics), row).Get() : "");
            server->AdvanceProgress(1);
            server->ProgressStep(text);
            envEntities->CreateEnvironmentObject(table, row);
        }
    }
    return true;
}
}
