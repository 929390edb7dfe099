#pragma once
//------------------------------------------------------------------------------
//  Db2::ValueTable: the attribute table under the database layer's own name.
//  Datasets, readers, writers and commands exchange rows in value tables; the
//  factory makes them. It adds nothing to Attr::AttributeTable.
//------------------------------------------------------------------------------
#include "attr/attributetable.h"

namespace Db2
{
class ValueTable : public Attr::AttributeTable
{
    FOUNDATION_DECLARE_CLASS(ValueTable);
};
}
