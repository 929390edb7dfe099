/*
 * Turns the filter's token tree into WHERE text by walking it depth first, and binds the filter's
 * values in a separate pass over the value array. The two passes meet only through order: the n-th
 * "?" written has to belong to the n-th value.
 */
#include "db2/sqlite3filterset.h"

#include "db2/command.h"
#include "db2/sqlite3database.h"
#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(Db2::Sqlite3FilterSet, "Db2::Sqlite3FilterSet", Db2::FilterSet);

namespace Db2
{
// The root token adds no text of its own, so an empty tree would give an empty condition; callers
// check IsEmpty first.
zString Sqlite3FilterSet::AsSqlWhere() const
{
    z_assert(!this->IsEmpty());
    zString sql;
    sql.Reserve(4096);
    this->RecurseBuildWhere(&this->GetRootToken(), sql);
    return sql;
}

void Sqlite3FilterSet::RecurseBuildWhere(const TokenTree::Node* curNode, zString& sql) const
{
    z_assert(0 != curNode);
    const Token& token = curNode->Value();
    switch (token.GetType())
    {
        case Token::Root:
            // Children are written in stored order with nothing put between them: the AND, OR and
            // NOT tokens are siblings of the comparisons they join.
            for (int i = 0; i < curNode->Size(); i++)
            {
                this->RecurseBuildWhere(&curNode->At(i), sql);
            }
            break;
        case Token::Block:
            sql.Append(" ( ");
            for (int i = 0; i < curNode->Size(); i++)
            {
                this->RecurseBuildWhere(&curNode->At(i), sql);
            }
            sql.Append(" ) ");
            break;
        case Token::And:
            sql.Append(" AND ");
            break;
        case Token::Or:
            sql.Append(" OR ");
            break;
        case Token::Not:
            sql.Append(" NOT ");
            break;
        case Token::Equal:
            // Only the name goes into the text, the value stays a wildcard. A block of Level equal
            // 3 and Name equal "x" gives " ( Level==? AND Name==? ) ", with 3 and "x" bound later.
            sql.Append(Sqlite3Database::SqlIdentifier(token.GetAttrId().GetName()));
            sql.Append("==");
            sql.Append("?");
            break;
        default:
            FatalError("Filter::RecurseBuildWhere(): invalid token type!");
    }
}

void Sqlite3FilterSet::BindValuesToCommand(Command* cmd, int firstWildcardIndex) const
{
    z_assert(0 != cmd);
    const zArray<Attr::Attribute>& values = this->GetValues();
    for (int i = 0; i < values.Size(); i++)
    {
        const Attr::Attribute& value = values[i];
        // With firstWildcardIndex 2, values 0 and 1 go to wildcards 2 and 3, which leaves 0 and 1
        // to wildcards earlier in the statement.
        int index = firstWildcardIndex + i;
        switch (value.GetValueType())
        {
            case Attr::IntType:
                cmd->BindInt(index, value.GetInt());
                break;
            case Attr::FloatType:
                cmd->BindFloat(index, value.GetFloat());
                break;
            case Attr::BoolType:
                cmd->BindBool(index, value.GetBool());
                break;
            case Attr::Vector3Type:
                cmd->BindVector3(index, value.GetVector3());
                break;
            case Attr::Vector4Type:
                cmd->BindVector4(index, value.GetVector4());
                break;
            case Attr::StringType:
                cmd->BindString(index, value.GetString());
                break;
            case Attr::Matrix44Type:
                cmd->BindMatrix44(index, value.GetMatrix44());
                break;
            case Attr::BlobType:
                cmd->BindBlob(index, value.GetBlob());
                break;
            case Attr::GuidType:
                cmd->BindGuid(index, value.GetGuid());
                break;
            default:
                break;
        }
    }
}
}
