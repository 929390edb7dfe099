#pragma once
//------------------------------------------------------------------------------
//  Db2::Dataset: a query over one table. It owns the value table that
//  receives the rows and the filter set that says which rows to fetch; after
//  the caller changed, added or deleted rows in the value table, the dataset
//  commits them to its table.
//
//  Rules:
//  - A dataset is connected only for the span of one back-end operation:
//    Connect hands the value table to the table, Disconnect takes it back.
//    Destroying a connected dataset is fatal.
//  - The value table and the filter set live as long as the dataset and keep
//    their contents between queries. A factory must exist to make them.
//------------------------------------------------------------------------------
#include "attr/attrid.h"
#include "foundation/ptr.h"
#include "foundation/refcounted.h"

namespace Db2
{
class FilterSet;
class Table;
class ValueTable;

class Dataset : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Dataset);

public:
    // makes the filter set and the value table through the factory
    Dataset();
    // fatal while connected
    ~Dataset() override;

    //--- virtual operations, in this order ------------------------------------
    // fetches the rows the filter selects (appended to the present ones when appendRows)
    virtual void PerformQuery(bool appendRows);
    virtual void CommitChanges(bool resetModifiedState);
    virtual void CommitDeletedRows();
    virtual void Connect();
    virtual void Disconnect();

    //--- set-up -----------------------------------------------------------------
    void SetTable(Table* t);
    // adds every column of the table to the value table (not as new), in table order
    void AddAllTableColumns();
    // adds the attribute to the value table as a new column; the back end adds
    // it to the table and the file at the next connect
    void AddColumn(const Attr::AttrId& attrId);

    //--- parts --------------------------------------------------------------------
    Table* GetTable() const;
    FilterSet* GetFilter() const;
    ValueTable* GetValueTable() const;
    bool IsConnected() const;

protected:
    bool isConnected;
    Ptr<Table> table;
    Ptr<FilterSet> filter;
    Ptr<ValueTable> values;
};
}
