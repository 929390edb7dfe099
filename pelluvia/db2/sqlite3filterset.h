#pragma once
//------------------------------------------------------------------------------
//  Db2::Sqlite3FilterSet: writes the filter's token tree as the WHERE text of
//  an SQLite query and binds the compared values to its wildcards.
//
//  Every comparison becomes "name==?", so the wildcards appear in the order
//  the comparisons were added, which is the order of the values. Blocks are
//  written " ( ... ) ", operators " AND ", " OR ", " NOT ". Attribute names
//  come from data: a plain name is written as it is, any other is quoted as
//  an identifier, so no name can change the statement.
//------------------------------------------------------------------------------
#include "db2/filterset.h"

namespace Db2
{
class Sqlite3FilterSet : public FilterSet
{
    FOUNDATION_DECLARE_CLASS(Sqlite3FilterSet);

public:
    // the WHERE text without "WHERE"; fatal for an empty filter
    zString AsSqlWhere() const override;
    // binds value i at wildcard firstWildcardIndex + i
    void BindValuesToCommand(Command* cmd, int firstWildcardIndex) const override;

private:
    void RecurseBuildWhere(const TokenTree::Node* curNode, zString& sql) const;
};
}
