#pragma once
//------------------------------------------------------------------------------
//  Db2::Table: one table of a database, described by typed columns. The base
//  keeps the columns, the connection and the value table of a pending commit;
//  a back end derives it and reads, creates, alters and writes the table in
//  the file.
//
//  Rules:
//  - A table is connected to at most one database at a time; while connected
//    it may hold one value table, between SetValueTable and ReleaseValueTable.
//  - Columns added after the layout was read or created are uncommitted until
//    the back end writes them; they are always the last ones.
//  - A back end's destructor disconnects its own table first: the base
//    destructor can only do the base's part.
//------------------------------------------------------------------------------
#include "attr/attrid.h"
#include "db2/column.h"
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "util/zarray.h"
#include "util/zdictionary.h"
#include "util/zstring.h"

namespace Db2
{
class Database;
class Dataset;
class ValueTable;

class Table : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Table);

public:
    // what Connect does with the table in the file
    enum ConnectMode
    {
        ForceCreate = 0,       // must not exist yet; created
        AssumeExists = 1,      // exists; its layout is read
        CreateIfMissing = 2,   // read when it exists, else created
    };

    Table();
    // disconnects a still connected table, without dropping it
    ~Table() override;

    //--- virtual operations, in this order ------------------------------------
    virtual void SetName(const zString& name);
    // the base does nothing
    virtual void CreateMultiColumnIndex(const zArray<Attr::AttrId>& columnIds);
    // a new dataset of the factory over this table
    virtual Ptr<Dataset> CreateDataset();
    virtual void CommitChanges(bool resetModifiedState, bool useTransaction);
    virtual void CommitUncommittedColumns();
    virtual void CommitDeletedRows();
    virtual void Connect(Database* db, ConnectMode connectMode, bool ignoreUnknownColumns);
    virtual void Disconnect(bool dropTable);
    // the rows of the next commit; one at a time
    virtual void SetValueTable(ValueTable* valTable);
    virtual void ReleaseValueTable();

    //--- columns ----------------------------------------------------------------
    // a later primary column replaces an earlier one as the primary key
    void AddColumn(const Column& column);
    bool HasColumn(const Attr::AttrId& id) const;
    // the column record, for change (e.g. to mark it indexed); it must exist
    Column& GetColumn(const Attr::AttrId& id);
    int GetNumColumns() const;
    Column& GetColumn(int index);
    const Column& GetColumn(int index) const;
    bool HasPrimaryColumn() const;
    // fatal when the table has none
    const Column& GetPrimaryColumn() const;
    // the last column is not in the file yet
    bool HasUncommittedColumns() const;

    //--- state --------------------------------------------------------------------
    const zString& GetName() const;
    bool IsConnected() const;
    // null while disconnected
    Database* GetDatabase() const;
    // null outside SetValueTable..ReleaseValueTable
    ValueTable* GetValueTable() const;

protected:
    bool isConnected;
    Ptr<Database> database;
    Ptr<ValueTable> valueTable;
    zString name;

private:
    zArray<Column> columns;
    zDictionary<Attr::AttrId, int> indexMap;   // attribute to column index
    int primaryColumnIndex;                     // -1 without a primary column
};

//------------------------------------------------------------------------------
inline const Column& Table::GetPrimaryColumn() const
{
    z_assert(InvalidIndex != this->primaryColumnIndex);
    return this->columns[this->primaryColumnIndex];
}
}
