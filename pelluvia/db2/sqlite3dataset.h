#pragma once
//------------------------------------------------------------------------------
//  Db2::Sqlite3Dataset: a dataset on SQLite. PerformQuery builds one SELECT
//  over its table from the columns of its value table (all columns, "*", when
//  it has none) and the WHERE text of its filter set, binds the filter's
//  values and reads the result rows into the value table. Commits go through
//  the table.
//
//  The query command exists only while the dataset is connected, so every
//  query is compiled anew. SQL errors while querying stop the program: the
//  tables and columns queried are the program's own.
//------------------------------------------------------------------------------
#include "db2/dataset.h"
#include "db2/sqlite3command.h"

namespace Db2
{
class Sqlite3Dataset : public Dataset
{
    FOUNDATION_DECLARE_CLASS(Sqlite3Dataset);

public:
    void PerformQuery(bool appendRows) override;
    void CommitChanges(bool resetModifiedState) override;
    void CommitDeletedRows() override;
    // also adds the value table's new columns to the table, uncommitted
    void Connect() override;
    void Disconnect() override;

    // the text of the query PerformQuery runs
    zString BuildQuery() const;

private:
    Ptr<Command> queryCommand;   // only while connected
};
}
