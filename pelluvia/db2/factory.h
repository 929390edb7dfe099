#pragma once
//------------------------------------------------------------------------------
//  Db2::Factory: makes every object of the database layer, so that code above
//  the layer works with the abstract classes and one back end decides what
//  they are.
//
//  Rules:
//  - One factory at a time: constructing one makes it the singleton (a second
//    is fatal), destroying it clears the slot. The database server makes the
//    back end's factory; everyone else asks Instance.
//  - The base makes what does not depend on the storage engine (relations,
//    value tables); asking it for an engine object stops the program.
//  - Every Create returns a new object held by the returned Ptr.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"

namespace Db2
{
class Command;
class Database;
class Dataset;
class FilterSet;
class Reader;
class Relation;
class Table;
class ValueTable;
class Writer;

class Factory : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Factory);

public:
    Factory();
    ~Factory() override;

    // the factory; fatal when none exists
    static Factory* Instance();
    static bool HasInstance();

    //--- virtual operations, in this order ------------------------------------
    virtual Ptr<Table> CreateTable() const;
    virtual Ptr<Database> CreateDatabase() const;
    virtual Ptr<Command> CreateCommand() const;
    virtual Ptr<Relation> CreateRelation() const;
    virtual Ptr<Reader> CreateReader() const;
    virtual Ptr<Writer> CreateWriter() const;
    virtual Ptr<Dataset> CreateDataset() const;
    virtual Ptr<ValueTable> CreateValueTable() const;
    virtual Ptr<FilterSet> CreateFilterSet() const;

private:
    static Factory* Singleton;
};
}
