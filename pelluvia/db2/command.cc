/*
 * Keeps the storage-independent half of an SQL statement: its text, its last error and references
 * to the database and the result table. A derived class supplies Execute, Clear, the name lookup
 * and the binds by index, and the other overloads here funnel into those. The order is Compile,
 * then the binds, then Execute; CompileAndExecute leaves no room for binds.
 */
#include "db2/command.h"

#include "db2/database.h"
#include "db2/valuetable.h"

namespace Db2
{
Command::Command()
{
}

Command::~Command()
{
}

//------------------------------------------------------------------------------
bool Command::Compile(Database* db, const zString& sql, ValueTable* result)
{
    // A null database stops here, before anything from an earlier Compile has been replaced.
    z_assert(0 != db);
    this->database = db;
    this->SetSqlCommand(sql);
    // Null is stored too, so a statement without results also lets go of the table an earlier
    // Compile left here.
    this->valueTable = result;
    return true;
}

int Command::IndexOf(const Attr::AttrId& attrId) const
{
    return this->IndexOf(attrId.GetName());
}

bool Command::CompileAndExecute(Database* db, const zString& sql, ValueTable* result)
{
    // Both calls are virtual and reach the back end. Clear is not called afterwards, on success or
    // on failure.
    return this->Compile(db, sql, result) && this->Execute();
}

//------------------------------------------------------------------------------
//  Binding by attribute or by wildcard name goes to the wildcard's index.
//------------------------------------------------------------------------------
void Command::BindInt(const Attr::AttrId& attrId, int val)
{
    // The lookup runs again on every bind, here and in the overloads below; a loop over many rows
    // can call IndexOf once and bind by index instead.
    this->BindInt(this->IndexOf(attrId), val);
}

void Command::BindInt(const zString& name, int val)
{
    this->BindInt(this->IndexOf(name), val);
}

void Command::BindFloat(const Attr::AttrId& attrId, float val)
{
    this->BindFloat(this->IndexOf(attrId), val);
}

void Command::BindFloat(const zString& name, float val)
{
    this->BindFloat(this->IndexOf(name), val);
}

void Command::BindBool(const Attr::AttrId& attrId, bool val)
{
    this->BindBool(this->IndexOf(attrId), val);
}

void Command::BindBool(const zString& name, bool val)
{
    this->BindBool(this->IndexOf(name), val);
}

void Command::BindVector3(const Attr::AttrId& attrId, const vector3& val)
{
    this->BindVector3(this->IndexOf(attrId), val);
}

void Command::BindVector3(const zString& name, const vector3& val)
{
    this->BindVector3(this->IndexOf(name), val);
}

void Command::BindVector4(const Attr::AttrId& attrId, const vector4& val)
{
    this->BindVector4(this->IndexOf(attrId), val);
}

void Command::BindVector4(const zString& name, const vector4& val)
{
    this->BindVector4(this->IndexOf(name), val);
}

void Command::BindString(const Attr::AttrId& attrId, const zString& val)
{
    this->BindString(this->IndexOf(attrId), val);
}

void Command::BindString(const zString& name, const zString& val)
{
    this->BindString(this->IndexOf(name), val);
}

void Command::BindMatrix44(const Attr::AttrId& attrId, const matrix44& val)
{
    this->BindMatrix44(this->IndexOf(attrId), val);
}

void Command::BindMatrix44(const zString& name, const matrix44& val)
{
    this->BindMatrix44(this->IndexOf(name), val);
}

void Command::BindBlob(const Attr::AttrId& attrId, const zBlob& val)
{
    this->BindBlob(this->IndexOf(attrId), val);
}

void Command::BindBlob(const zString& name, const zBlob& val)
{
    this->BindBlob(this->IndexOf(name), val);
}

void Command::BindGuid(const Attr::AttrId& attrId, const zGuid& val)
{
    this->BindGuid(this->IndexOf(attrId), val);
}

void Command::BindGuid(const zString& name, const zGuid& val)
{
    this->BindGuid(this->IndexOf(name), val);
}

//------------------------------------------------------------------------------
const zString& Command::GetSqlCommand() const
{
    return this->sqlCommand;
}

const zString& Command::GetError() const
{
    return this->error;
}

void Command::SetError(const zString& err)
{
    // The text stays until the next SetError, and the base Compile does not reset it. The bool
    // results, not a non-empty text, tell whether a statement failed.
    this->error = err;
}

Database* Command::GetDatabase() const
{
    return this->database.get_unsafe();
}

ValueTable* Command::GetValueTable() const
{
    return this->valueTable.get_unsafe();
}
}
