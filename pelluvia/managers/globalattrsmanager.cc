#include "managers/globalattrsmanager.h"

#include "db2/database.h"
#include "db2/dataset.h"
#include "db2/factory.h"
#include "db2/server.h"
#include "db2/table.h"
#include "db2/valuetable.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::GlobalAttrsManager, "Managers::GlobalAttrsManager", Game::Manager);

namespace Managers
{
GlobalAttrsManager* GlobalAttrsManager::Singleton = 0;

namespace
{
const char* const GlobalsTable = "_Globals";

// the value types a global may have; a column of any other type is skipped
bool IsGlobalValueType(Attr::ValueType type)
{
    switch (type)
    {
        case Attr::IntType:
        case Attr::FloatType:
        case Attr::BoolType:
        case Attr::Vector3Type:
        case Attr::Vector4Type:
        case Attr::StringType:
        case Attr::Matrix44Type:
        case Attr::BlobType:
        case Attr::GuidType:
            return true;
        default:
            return false;
    }
}

// the whole "_Globals" table of a database, read
Ptr<Db2::Dataset> QueryGlobals(Db2::Database* db)
{
    Ptr<Db2::Dataset> dataset = db->GetTable(GlobalsTable)->CreateDataset();
    dataset->AddAllTableColumns();
    dataset->PerformQuery(false);
    return dataset;
}

// the globals of the table's first row, by the columns' own value types
void ReadGlobalsRow(const Db2::ValueTable* values, Attr::AttributeContainer& globals)
{
    for (int col = 0; col < values->GetNumColumns(); col++)
    {
        if (IsGlobalValueType(values->GetColumnValueType(col)))
        {
            globals.SetAttr(values->GetValue(values->GetColumnId(col), 0));
        }
    }
}

// the open database, or null
Db2::Database* OpenDatabase()
{
    if (Db2::Server::HasInstance() && Db2::Server::Instance()->IsOpen())
    {
        return Db2::Server::Instance()->GetDatabase();
    }
    return 0;
}
}

//------------------------------------------------------------------------------
GlobalAttrsManager::GlobalAttrsManager()
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
GlobalAttrsManager::~GlobalAttrsManager()
{
    z_assert(0 != Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
GlobalAttrsManager* GlobalAttrsManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool GlobalAttrsManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void GlobalAttrsManager::OnActivate()
{
    Game::Manager::OnActivate();
    this->attributes.Clear();
    if (0 != OpenDatabase())
    {
        this->LoadGlobals();
    }
}

//------------------------------------------------------------------------------
void GlobalAttrsManager::OnDeactivate()
{
    Game::Manager::OnDeactivate();
}

//------------------------------------------------------------------------------
bool GlobalAttrsManager::CheckTable(Db2::Database* db, Attr::AttributeContainer& globals, zString& reason)
{
    z_assert(0 != db);
    globals.Clear();
    if (!db->HasTable(GlobalsTable))
    {
        return true;
    }
    Ptr<Db2::Dataset> dataset = QueryGlobals(db);
    const Db2::ValueTable* values = dataset->GetValueTable();
    if (1 != values->GetNumRows())
    {
        reason.Format("table \"%s\" holds %d rows instead of one", GlobalsTable, values->GetNumRows());
        return false;
    }
    ReadGlobalsRow(values, globals);
    return true;
}

//------------------------------------------------------------------------------
//  The table is read whole, in column order, by the columns' own value types:
//  the globals are whatever the table holds, not a list known beforehand.
//  A database without the table holds no globals: saving an empty container
//  drops it, and that game must load again.
//------------------------------------------------------------------------------
void GlobalAttrsManager::LoadGlobals()
{
    this->attributes.Clear();
    Db2::Database* db = OpenDatabase();
    z_assert(db);
    if (!db->HasTable(GlobalsTable))
    {
        return;
    }
    Ptr<Db2::Dataset> dataset = QueryGlobals(db);
    Db2::ValueTable* values = dataset->GetValueTable();
    z_assert(1 == values->GetNumRows());
    ReadGlobalsRow(values, this->attributes);
}

//------------------------------------------------------------------------------
//  Dropping the old table, creating the new one and inserting its row happen
//  in one transaction: a program stopped between them leaves the previous
//  globals in the file, never a game without its "CurrentLevel".
//------------------------------------------------------------------------------
bool GlobalAttrsManager::SaveGlobals()
{
    Db2::Database* db = OpenDatabase();
    z_assert(db);
    const zDictionary<Attr::AttrId, Attr::Attribute>& attrs = this->attributes.GetAttrs();

    db->BeginTransaction();
    if (db->HasTable(GlobalsTable))
    {
        db->DeleteTable(GlobalsTable);
    }
    if (attrs.Size() > 0)
    {
        Db2::Factory* factory = Db2::Factory::Instance();
        Ptr<Db2::Table> table = factory->CreateTable();
        table->SetName(GlobalsTable);
        Ptr<Db2::ValueTable> values = factory->CreateValueTable();
        values->BeginAddColumns();
        for (int i = 0; i < attrs.Size(); i++)
        {
            table->AddColumn(Db2::Column(attrs.KeyAtIndex(i), Db2::Column::Default));
            values->AddColumn(attrs.KeyAtIndex(i), false);
        }
        values->EndAddColumns();
        db->AddTable(table);

        int row = values->AddRow();
        for (int i = 0; i < attrs.Size(); i++)
        {
            values->SetValue(attrs.ValueAtIndex(i), row);
        }
        table->SetValueTable(values);
        table->CommitChanges(true, false);
        table->ReleaseValueTable();
    }
    return db->EndTransaction();
}
}
