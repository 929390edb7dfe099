#pragma once
//------------------------------------------------------------------------------
//  Db2::Writer: writes rows of one table of the database the database server
//  holds open. The caller declares the columns it writes (the key column as
//  Column::Primary), fills rows between BeginRow and EndRow, and Close writes
//  them in one transaction, creating the table or its missing columns first.
//
//  Rules:
//  - A row whose key is stored already replaces that row's written columns;
//    columns the writer does not declare keep their stored values.
//  - A row with a new key is added; the columns it does not declare read as
//    their attributes' defaults.
//  - A table with columns the writer does not declare, but without a key the
//    writer writes, keeps its stored rows and gets none of the writer's (a
//    logged line names it): they could only be added again at every save.
//  - Destroying an open writer closes it, so its rows are written.
//------------------------------------------------------------------------------
#include "attr/attribute.h"
#include "db2/column.h"
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "util/zarray.h"
#include "util/zdictionary.h"
#include "util/zstring.h"

namespace Db2
{
class Table;
class ValueTable;

class Writer : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Writer);

public:
    Writer();
    // closes an open writer, writing its rows
    ~Writer() override;

    void SetTableName(const zString& name);
    // before Open; each attribute once
    void AddColumn(const Column& column);

    bool Open();
    // writes every row and closes the writer
    void Close();
    bool IsOpen() const;

    void BeginRow();
    void EndRow();

    void SetBool(const Attr::AttrId& attrId, bool val);
    void SetInt(const Attr::AttrId& attrId, int val);
    void SetFloat(const Attr::AttrId& attrId, float val);
    void SetVector3(const Attr::AttrId& attrId, const vector3& val);
    void SetVector4(const Attr::AttrId& attrId, const vector4& val);
    void SetMatrix44(const Attr::AttrId& attrId, const matrix44& val);
    void SetString(const Attr::AttrId& attrId, const zString& val);
    void SetBlob(const Attr::AttrId& attrId, const zBlob& val);
    void SetGuid(const Attr::AttrId& attrId, const zGuid& val);

private:
    // the writer's new rows whose keys are not stored yet, moved into a table of their own
    // (they are inserted); the others stay in valueTable and are written as updates
    Ptr<ValueTable> SplitRowsOfNewKeys(Table* table);
    // commits one value table to the table in a transaction
    static void Commit(Table* table, ValueTable* values);

    bool isOpen;
    bool inBeginRow;
    zString tableName;
    zArray<Column> columns;
    zDictionary<Attr::AttrId, int> columnMap;   // attribute to index into columns
    Ptr<ValueTable> valueTable;
    int curRowIndex;
};
}
