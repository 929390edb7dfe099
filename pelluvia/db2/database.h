#pragma once
//------------------------------------------------------------------------------
//  Db2::Database: one database file with its list of tables and its
//  transactions. The base keeps the bookkeeping that does not depend on the
//  storage engine; a back end derives it and does the file work around the
//  base operations.
//
//  Rules:
//  - Open, use, Close, then destroy: destroying an open database is fatal.
//  - The tables of an open database are connected to it. Close disconnects
//    them and never drops one from the file; DeleteTable drops one.
//  - Table names are compared exactly; a name is in the list at most once.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Db2
{
class Table;

class Database : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Database);

public:
    // what Open does with the file
    enum AccessMode
    {
        ReadOnly = 0,
        ReadWriteExisting = 1,   // the file must exist
        ReadWriteCreate = 2,     // a missing file is created
    };

    Database();
    // fatal while open
    ~Database() override;

    //--- virtual operations, in this order ------------------------------------
    // marks the database open (fatal when it is); back ends open the file around it
    virtual bool Open();
    // disconnects every table without dropping it and empties the list
    virtual void Close();
    virtual bool AttachDatabase(const zString& filePath, const zString& dbName);
    virtual void DetachDatabase(const zString& dbName);
    // false once the transaction cannot be written (a write in it failed)
    virtual bool BeginTransaction();
    // false when the transaction was rolled back, a write in it having failed
    virtual bool EndTransaction();
    // every later write goes into a copy in memory, the file staying as it was; false where
    // the back end cannot (the base never can)
    virtual bool MoveIntoMemory();
    virtual bool IsInMemory() const;
    // the database written whole into the file at path; false where it cannot be (the base)
    virtual bool WriteCopy(const zString& path);
    // appends the table and connects it, creating it in the file; its name must be new
    virtual void AddTable(Table* table);
    // disconnects the named table, dropping it from the file, and forgets it
    virtual void DeleteTable(const zString& tableName);

    //--- tables (the database must be open) -----------------------------------
    int GetNumTables() const;
    Table* GetTableAt(int index) const;
    // the table's index, or -1; names compare exactly
    int FindTableIndex(const zString& tableName) const;
    bool HasTable(const zString& tableName) const;
    // the named table, which must exist (ask HasTable first)
    Table* GetTable(const zString& tableName) const;

    //--- settings and state ---------------------------------------------------
    bool IsOpen() const;
    void SetFilename(const zString& name);
    const zString& GetFilename() const;
    void SetAccessMode(int mode);
    int GetAccessMode() const;
    // skip columns whose names are not attributes instead of stopping
    void SetIgnoreUnknownColumns(bool b);
    bool GetIgnoreUnknownColumns() const;
    // the last error text the back end reported
    void SetError(const zString& err);
    const zString& GetError() const;

    //--- the attribute catalogue ----------------------------------------------
    // one row of the "_Attributes" table: defines the attribute at run time
    // unless the name is defined already (then the existing definition stays
    // as it is, and a row naming another type is logged). An empty name or an
    // unknown type text of a new attribute is fatal.
    static void DefineCatalogueAttribute(const zString& attrName, const zString& typeText, bool readWrite);

protected:
    // the back end adds the tables it finds in the file
    zArray<Ptr<Table>>& Tables();

private:
    bool ignoreUnknownColumns;
    zString filename;   // may start with a file-server assign
    zString error;
    int accessMode;
    bool isOpen;
    zArray<Ptr<Table>> tables;   // in the order found or added
};
}

//------------------------------------------------------------------------------
//  The columns of the world database's "_Attributes" catalogue, from whose rows
//  the database layer defines the dynamic attributes.
//------------------------------------------------------------------------------
namespace Attr
{
extern const StringAttributeDefinition AttrName;
extern const StringAttributeDefinition AttrType;
extern const BoolAttributeDefinition AttrReadWrite;
extern const BoolAttributeDefinition AttrDynamic;   // carried in the rows, read by nobody
}
