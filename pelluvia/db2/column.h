#pragma once
//------------------------------------------------------------------------------
//  Db2::Column: how a table stores one attribute: the attribute, whether it is
//  the table's primary key or indexed, and whether the column already exists
//  in the database file (columns added later are committed by the back end).
//------------------------------------------------------------------------------
#include "attr/attrid.h"

namespace Db2
{
class Column
{
public:
    enum Type
    {
        Default = 0,
        Primary = 1,
        Indexed = 2,
    };

    // no attribute, Default, not committed
    Column();
    // not committed yet
    Column(const Attr::AttrId& id, Type type);

    const Attr::AttrId& GetAttrId() const;
    Type GetType() const;
    void SetType(Type t);
    bool IsCommitted() const;
    void SetCommitted(bool b);

private:
    Attr::AttrId attrId;
    Type type;
    bool committed;   // the column exists in the database file
};

//------------------------------------------------------------------------------
inline Column::Column() :
    type(Default),
    committed(false)
{
}

inline Column::Column(const Attr::AttrId& id, Type t) :
    attrId(id),
    type(t),
    committed(false)
{
}

inline const Attr::AttrId& Column::GetAttrId() const
{
    return this->attrId;
}

inline Column::Type Column::GetType() const
{
    return this->type;
}

inline void Column::SetType(Type t)
{
    this->type = t;
}

inline bool Column::IsCommitted() const
{
    return this->committed;
}

inline void Column::SetCommitted(bool b)
{
    this->committed = b;
}
}
