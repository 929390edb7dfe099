/*
 * Maps table names to opened script tables and passes block lookups on to the table found.
 * Activation runs the SetupTables hook, and AddTable can also fill the registry later, while a
 * database is open. Lookups only read the registry. Closing empties it, so a name has to be added
 * again before HasBlock or GetBlock may be asked about it.
 */
#include "managers/scripttemplatemanager.h"

#include "db2/database.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "kernel/zlog.h"
#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::ScriptTemplateManager, "Managers::ScriptTemplateManager", Game::Manager);

namespace Managers
{
ScriptTemplateManager* ScriptTemplateManager::Singleton = 0;

//------------------------------------------------------------------------------
ScriptTemplateManager::ScriptTemplateManager()
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
ScriptTemplateManager::~ScriptTemplateManager()
{
    // After a normal deactivation the registry is already empty and this does nothing; it matters
    // when the manager is destroyed while tables are still registered.
    this->CloseAllTables();
    z_assert(0 != Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
ScriptTemplateManager* ScriptTemplateManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool ScriptTemplateManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void ScriptTemplateManager::OnActivate()
{
    // A virtual call, so a derived manager's tables are registered before the base class
    // activates.
    this->SetupTables();
    Game::Manager::OnActivate();
}

//------------------------------------------------------------------------------
void ScriptTemplateManager::OnDeactivate()
{
    this->CloseAllTables();
    Game::Manager::OnDeactivate();
}

//------------------------------------------------------------------------------
bool ScriptTemplateManager::HasBlock(const zString& tableName, const zGuid& guid) const
{
    z_assert(this->reader.Contains(tableName));
    return this->reader[tableName]->HasBlock(guid);
}

//------------------------------------------------------------------------------
const Story::ScriptTable::Block& ScriptTemplateManager::GetBlock(const zString& tableName, const zGuid& guid) const
{
    z_assert(this->reader.Contains(tableName));
    // HasBlock is the way to ask first. The reference returned below belongs to the table's
    // current rows, so fetch it again after a reload.
    z_assert(this->reader[tableName]->blocks.Contains(guid));
    return this->reader[tableName]->GetBlock(guid);
}

//------------------------------------------------------------------------------
Db2::Reader* ScriptTemplateManager::GetReader(const zString& tableName) const
{
    const int index = this->reader.FindIndex(tableName);
    // Unlike HasBlock and GetBlock, an unknown name is an ordinary answer here: null, without an
    // assert.
    return (InvalidIndex == index) ? 0 : this->reader.ValueAtIndex(index)->GetReader();
}

//------------------------------------------------------------------------------
bool ScriptTemplateManager::HasTable(const zString& tableName) const
{
    return this->reader.Contains(tableName);
}

//------------------------------------------------------------------------------
//  The first registration wins: the tables are shared by every manager that
//  asks for them, so a second request must not throw away rows the first
//  one's users may hold indices into.
//------------------------------------------------------------------------------
void ScriptTemplateManager::AddTable(const zString& tableName, const Attr::AttrId& blockAttrId)
{
    // The block attribute is not compared: adding "A" grouped by X and then "A" grouped by Y
    // leaves it grouped by X.
    if (this->reader.Contains(tableName))
    {
        return;
    }
    // a manager activated before any game is open (in a menu) has nothing to read yet
    Db2::Database* db = Db2::Server::HasInstance() ? Db2::Server::Instance()->GetDatabase() : 0;
    if (0 == db)
    {
        LogPrintf("ScriptTemplateManager::AddTable(): no database is open, table '%s' is not registered\n",
                  tableName.Get());
        // Nothing is stored, so HasTable stays false and a later AddTable with the same name can
        // still succeed once a database is open.
        return;
    }
    z_assert(db->HasTable(tableName));
    Ptr<Story::ScriptTable> table = Story::ScriptTable::Create();
    // Name and block attribute are set before Open, which reads the rows by them.
    table->SetTableName(tableName);
    table->SetBlockAttrId(blockAttrId);
    table->Open();
    this->reader.Add(tableName, table);
}

//------------------------------------------------------------------------------
void ScriptTemplateManager::ReloadTable(const zString& tableName)
{
    z_assert(this->reader.Contains(tableName));
    Story::ScriptTable* table = this->reader[tableName];
    // The same table object is reopened, so the name and block attribute given in AddTable still
    // apply. Row indices taken earlier must be looked up again.
    table->Close();
    table->Open();
}

//------------------------------------------------------------------------------
void ScriptTemplateManager::SetupTables()
{
}

//------------------------------------------------------------------------------
void ScriptTemplateManager::CloseAllTables()
{
    for (int i = 0; i < this->reader.Size(); i++)
    {
        Story::ScriptTable* table = this->reader.ValueAtIndex(i);
        if (table->IsOpen())
        {
            table->Close();
        }
    }
    // Cleared only after the loop, so the indices stay valid while closing. Dropping the names
    // also lets AddTable open them afresh instead of returning early.
    this->reader.Clear();
}

//------------------------------------------------------------------------------
void ScriptTemplateManager::ReloadAllTables()
{
    this->CloseAllTables();
    // Runs on an empty registry, so each table it adds is read anew from the database open now.
    this->SetupTables();
}
}
