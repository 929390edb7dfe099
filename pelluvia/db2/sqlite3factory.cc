/*
 * Hands out the SQLite classes behind the base factory's interface. Construction fills the static
 * slot and destruction empties it, so the factory has to exist before Instance is called.
 */
#include "db2/sqlite3factory.h"

#include "db2/sqlite3command.h"
#include "db2/sqlite3database.h"
#include "db2/sqlite3dataset.h"
#include "db2/sqlite3filterset.h"
#include "db2/sqlite3table.h"

FOUNDATION_IMPLEMENT_CLASS(Db2::Sqlite3Factory, "Db2::Sqlite3Factory", Db2::Factory);

namespace Db2
{
Sqlite3Factory* Sqlite3Factory::Singleton = 0;

// A second factory is allowed only once the first is destroyed, since the slot must be empty here.
Sqlite3Factory::Sqlite3Factory()
{
    z_assert(0 == Singleton);
    Singleton = this;
}

Sqlite3Factory::~Sqlite3Factory()
{
    z_assert(Singleton);
    Singleton = 0;
}

Sqlite3Factory* Sqlite3Factory::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

Ptr<Table> Sqlite3Factory::CreateTable() const
{
    return Sqlite3Table::Create();
}

Ptr<Database> Sqlite3Factory::CreateDatabase() const
{
    return Sqlite3Database::Create();
}

Ptr<Command> Sqlite3Factory::CreateCommand() const
{
    return Sqlite3Command::Create();
}

Ptr<Dataset> Sqlite3Factory::CreateDataset() const
{
    return Sqlite3Dataset::Create();
}

Ptr<FilterSet> Sqlite3Factory::CreateFilterSet() const
{
    return Sqlite3FilterSet::Create();
}
}
