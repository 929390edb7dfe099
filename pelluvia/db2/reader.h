#pragma once
//------------------------------------------------------------------------------
//  Db2::Reader: reads the rows of one table of the database the database
//  server holds open, all of them or those whose cells equal the given
//  attribute values, and hands out their values by attribute.
//
//  Rules:
//  - SetTableName and AddFilterAttribute come before Open; a missing table
//    is fatal (callers that accept one ask the database's HasTable first).
//  - Rows come in the order the database delivers them; a NULL cell reads
//    as the attribute's default.
//  - Reading before SetToRow chose a row is the caller's error.
//------------------------------------------------------------------------------
#include "attr/attribute.h"
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Db2
{
class Dataset;
class ValueTable;

class Reader : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Reader);

public:
    Reader();
    // closes an open reader
    ~Reader() override;

    void SetTableName(const zString& name);
    // rows must hold this value in this attribute's column (all filters together)
    void AddFilterAttribute(const Attr::Attribute& attr);

    bool Open();
    void Close();
    bool IsOpen() const;

    int GetNumRows() const;
    void SetToRow(int rowIndex);
    // the result has a column for the attribute
    bool HasAttr(const Attr::AttrId& attrId) const;

    bool GetBool(const Attr::AttrId& attrId) const;
    int GetInt(const Attr::AttrId& attrId) const;
    float GetFloat(const Attr::AttrId& attrId) const;
    const zString& GetString(const Attr::AttrId& attrId) const;
    const vector3& GetVector3(const Attr::AttrId& attrId) const;
    const vector4& GetVector4(const Attr::AttrId& attrId) const;
    const matrix44& GetMatrix44(const Attr::AttrId& attrId) const;
    const zGuid& GetGuid(const Attr::AttrId& attrId) const;

private:
    zString tableName;
    zArray<Attr::Attribute> filterAttributes;
    Ptr<Dataset> dataset;
    Ptr<ValueTable> valueTable;
    int curRowIndex;
    bool isOpen;
};
}
