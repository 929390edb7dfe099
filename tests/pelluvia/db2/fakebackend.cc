/*
 * A database backend that keeps everything in memory, so that the shared base classes can be
 * tested without an engine. The factory hands out the fake classes, tables log their connects and
 * disconnects, and commands find the wildcards in a statement and record what is bound to them.
 * Where a base method has work of its own, the fake calls it first and then records, so a call
 * that the base stops leaves no entry.
 */
#include "fakebackend.h"

#include "attr/attribute.h"

namespace Db2Test
{
Ptr<Db2::Table> FakeFactory::CreateTable() const
{
    // The new object goes straight into the returned Ptr, which owns it from then on; the other
    // create methods do the same.
    return new FakeTable;
}

Ptr<Db2::Database> FakeFactory::CreateDatabase() const
{
    return new FakeDatabase;
}

Ptr<Db2::Command> FakeFactory::CreateCommand() const
{
    return new FakeCommand;
}

Ptr<Db2::Dataset> FakeFactory::CreateDataset() const
{
    return new FakeDataset;
}

Ptr<Db2::FilterSet> FakeFactory::CreateFilterSet() const
{
    return new FakeFilterSet;
}

//------------------------------------------------------------------------------
void FakeDatabase::AddFoundTable(Db2::Table* table)
{
    // Appends directly instead of calling AddTable, which would connect with ForceCreate. The
    // caller must see to it that the name is not in the list yet.
    this->Tables().Append(table);
    table->Connect(this, Db2::Table::AssumeExists, false);
}

//------------------------------------------------------------------------------
void FakeTable::Connect(Db2::Database* db, ConnectMode connectMode, bool ignoreUnknownColumns)
{
    Db2::Table::Connect(db, connectMode, ignoreUnknownColumns);
    this->calls.push_back({"connect", static_cast<int>(connectMode)});
}

void FakeTable::Disconnect(bool dropTable)
{
    Db2::Table::Disconnect(dropTable);
    // Stores the flag as 1 or 0, in the same field that holds the connect mode for a connect
    // entry.
    this->calls.push_back({"disconnect", dropTable ? 1 : 0});
}

//------------------------------------------------------------------------------
bool FakeCommand::Compile(Db2::Database* db, const zString& sql, Db2::ValueTable* result)
{
    // The base checks its arguments and keeps the database, the statement and the result table. If
    // it refuses, the wildcards of the previous statement stay as they were.
    if (!Db2::Command::Compile(db, sql, result))
    {
        return false;
    }
    std::string text = sql.Get();
    // A command can be compiled again, and indices must then count from 0 for the new statement.
    this->wildcards.clear();
    for (size_t i = 0; i < text.size(); i++)
    {
        if (':' == text[i])
        {
            size_t end = i + 1;
            // A name runs over letters, digits and underscores: in "=:Name, " it stops at the
            // comma and gives ":Name". The cast is needed because isalnum is undefined for
            // negative values.
            while ((end < text.size()) && (std::isalnum(static_cast<unsigned char>(text[end])) || '_' == text[end]))
            {
                end++;
            }
            this->wildcards.push_back(text.substr(i, end - i));
            // Steps to the last character of the name, as the loop's own increment moves past it.
            i = end - 1;
        }
    }
    this->compiled = true;
    return true;
}

bool FakeCommand::Execute()
{
    // Counted before the failure check, so refused executions are included.
    this->executions++;
    if (this->failExecute)
    {
        this->SetError("execution refused");
        return false;
    }
    return true;
}

void FakeCommand::Clear()
{
    // Clears the compiled mark alone; recorded bindings and the execution count stay readable for
    // the test.
    this->compiled = false;
}

bool FakeCommand::IsValid() const
{
    return this->compiled;
}

int FakeCommand::IndexOf(const zString& name) const
{
    // Wildcards are stored with their colon, so it is added here and callers pass the bare name.
    // If a name occurs twice, the first index is returned.
    std::string wanted = std::string(":") + name.Get();
    for (size_t i = 0; i < this->wildcards.size(); i++)
    {
        if (this->wildcards[i] == wanted)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void FakeCommand::BindInt(int wildcardIndex, int val)
{
    // Values are kept as text in the order of the calls, so binding 7 to index 2 gives the entry
    // 2, "7". The index is not checked against the wildcards.
    this->bindings.push_back({wildcardIndex, std::to_string(val)});
}

void FakeCommand::BindFloat(int wildcardIndex, float val)
{
    this->bindings.push_back({wildcardIndex, zString::FromFloat(val).Get()});
}

void FakeCommand::BindBool(int wildcardIndex, bool val)
{
    this->bindings.push_back({wildcardIndex, val ? "true" : "false"});
}

void FakeCommand::BindVector3(int wildcardIndex, const vector3& val)
{
    this->bindings.push_back({wildcardIndex, zString::FromVector3(val).Get()});
}

void FakeCommand::BindVector4(int wildcardIndex, const vector4& val)
{
    this->bindings.push_back({wildcardIndex, zString::FromVector4(val).Get()});
}

void FakeCommand::BindString(int wildcardIndex, const zString& val)
{
    this->bindings.push_back({wildcardIndex, val.Get()});
}

void FakeCommand::BindMatrix44(int wildcardIndex, const matrix44& val)
{
    this->bindings.push_back({wildcardIndex, zString::FromMatrix44(val).Get()});
}

void FakeCommand::BindBlob(int wildcardIndex, const zBlob& val)
{
    // Records the size, not the content.
    this->bindings.push_back({wildcardIndex, "blob of " + std::to_string(val.Size())});
}

void FakeCommand::BindGuid(int wildcardIndex, const zGuid& val)
{
    this->bindings.push_back({wildcardIndex, val.AsString().Get()});
}

//------------------------------------------------------------------------------
namespace
{
// Writes the children of a node from left to right and goes into blocks by recursion. The node's
// own token is not written, so the caller has to deal with it.
void Write(const Db2::FilterSet::TokenTree::Node& node, std::string& out)
{
    for (int i = 0; i < node.Size(); i++)
    {
        const Db2::FilterSet::TokenTree::Node& child = node.At(i);
        // Separates tokens by one space and puts none at the very start. A block with Guid, And
        // and Name becomes "( Guid==? AND Name==? )".
        if (!out.empty())
        {
            out += " ";
        }
        switch (child.Value().GetType())
        {
            case Db2::FilterSet::Token::Equal:
                out += std::string(child.Value().GetAttrId().GetName().Get()) + "==?";
                break;
            case Db2::FilterSet::Token::And:
                out += "AND";
                break;
            case Db2::FilterSet::Token::Or:
                out += "OR";
                break;
            case Db2::FilterSet::Token::Not:
                out += "NOT";
                break;
            case Db2::FilterSet::Token::Block:
                out += "(";
                Write(child, out);
                out += " )";
                break;
            default:
                // Makes a token type without a case of its own visible in the text instead of
                // dropping it.
                out += "?";
                break;
        }
    }
}
}

zString FakeFilterSet::AsSqlWhere() const
{
    std::string out;
    // Starts at the root, which just holds the tokens; a filter without any gives an empty string.
    Write(this->GetRootToken(), out);
    return zString(out.c_str());
}
}
