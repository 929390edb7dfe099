/*
 * Keeps the single slot through which the database layer finds its factory, and gives each Create
 * call a default. Relations, readers, writers and value tables are made here; tables, databases,
 * commands, datasets and filter sets depend on the storage engine, so their defaults end in
 * FatalError and a back end's subclass has to override them.
 */
#include "db2/factory.h"

#include "db2/command.h"
#include "db2/database.h"
#include "db2/dataset.h"
#include "db2/filterset.h"
#include "db2/reader.h"
#include "db2/relation.h"
#include "db2/table.h"
#include "db2/valuetable.h"
#include "db2/writer.h"
#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(Db2::Factory, "Db2::Factory", Foundation::RefCounted);

namespace Db2
{
Factory* Factory::Singleton = 0;

// A subclass runs this constructor too, so creating the back end's factory fills the slot, and
// callers of Instance reach its overrides through the virtual Create calls.
Factory::Factory()
{
    z_assert(0 == Singleton);
    Singleton = this;
}

Factory::~Factory()
{
    z_assert(Singleton);
    Singleton = 0;
}

Factory* Factory::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool Factory::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
Ptr<Table> Factory::CreateTable() const
{
    FatalError("Db2::Factory::CreateTable() called!");
}

Ptr<Database> Factory::CreateDatabase() const
{
    FatalError("Db2::Factory::CreateDatabase() called!");
}

Ptr<Command> Factory::CreateCommand() const
{
    FatalError("Db2::Factory::CreateCommand() called!");
}

Ptr<Relation> Factory::CreateRelation() const
{
    return Relation::Create();
}

Ptr<Reader> Factory::CreateReader() const
{
    return Reader::Create();
}

Ptr<Writer> Factory::CreateWriter() const
{
    return Writer::Create();
}

Ptr<Dataset> Factory::CreateDataset() const
{
    FatalError("Db2::Factory::CreateDataset() called!");
}

Ptr<ValueTable> Factory::CreateValueTable() const
{
    return ValueTable::Create();
}

Ptr<FilterSet> Factory::CreateFilterSet() const
{
    FatalError("Db2::Factory::CreateFilterSet() called!");
}
}
