/*
 * Gives ValueTable its runtime class record, with Attr::AttributeTable as parent.
 */
#include "db2/valuetable.h"

FOUNDATION_IMPLEMENT_CLASS(Db2::ValueTable, "Db2::ValueTable", Attr::AttributeTable);
