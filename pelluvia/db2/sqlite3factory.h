#pragma once
//------------------------------------------------------------------------------
//  Db2::Sqlite3Factory: the factory of the SQLite back end. It makes the
//  SQLite table, database, command, dataset and filter set, and keeps a slot of its
//  own beside the base factory's, for back-end code that needs the SQLite
//  classes themselves.
//------------------------------------------------------------------------------
#include "db2/factory.h"

namespace Db2
{
class Sqlite3Factory : public Factory
{
    FOUNDATION_DECLARE_CLASS(Sqlite3Factory);

public:
    Sqlite3Factory();
    ~Sqlite3Factory() override;

    // the SQLite factory; fatal when none exists
    static Sqlite3Factory* Instance();

    Ptr<Table> CreateTable() const override;
    Ptr<Database> CreateDatabase() const override;
    Ptr<Command> CreateCommand() const override;
    Ptr<Dataset> CreateDataset() const override;
    Ptr<FilterSet> CreateFilterSet() const override;

private:
    static Sqlite3Factory* Singleton;
};
}
