#pragma once
//------------------------------------------------------------------------------
//  Db2::Command: one SQL statement, compiled against a database, with values
//  bound to its wildcards and result rows delivered into a value table.
//
//  Rules:
//  - Values always reach a statement through wildcards, never pasted into
//    its text. A wildcard is named ":" followed by an attribute's (or any)
//    name; wildcard indices count from 0 in the order the wildcards appear.
//  - The base stores the statement and its targets; a back end compiles,
//    binds and runs it. Binding by attribute or by name finds the index with
//    IndexOf and binds there, so a back end only binds by index.
//  - The command has no type record of its own; the factory makes it.
//------------------------------------------------------------------------------
#include "attr/attrid.h"
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "util/zstring.h"

namespace Db2
{
class Database;
class ValueTable;

class Command : public Foundation::RefCounted
{
public:
    Command();
    ~Command() override;

    //--- virtual operations, in this order ------------------------------------
    // stores the database, the text and the result table (null for statements
    // without results); back ends compile after it
    virtual bool Compile(Database* db, const zString& sql, ValueTable* result);
    virtual bool Execute() = 0;
    // releases what Compile prepared
    virtual void Clear() = 0;
    // compiled and still usable
    virtual bool IsValid() const = 0;
    // the index of the wildcard ":" + the attribute's name
    virtual int IndexOf(const Attr::AttrId& attrId) const;
    // the index of the wildcard ":" + name
    virtual int IndexOf(const zString& name) const = 0;

    virtual void BindInt(const Attr::AttrId& attrId, int val);
    virtual void BindInt(const zString& name, int val);
    virtual void BindInt(int wildcardIndex, int val) = 0;
    virtual void BindFloat(const Attr::AttrId& attrId, float val);
    virtual void BindFloat(const zString& name, float val);
    virtual void BindFloat(int wildcardIndex, float val) = 0;
    virtual void BindBool(const Attr::AttrId& attrId, bool val);
    virtual void BindBool(const zString& name, bool val);
    virtual void BindBool(int wildcardIndex, bool val) = 0;
    virtual void BindVector3(const Attr::AttrId& attrId, const vector3& val);
    virtual void BindVector3(const zString& name, const vector3& val);
    virtual void BindVector3(int wildcardIndex, const vector3& val) = 0;
    virtual void BindVector4(const Attr::AttrId& attrId, const vector4& val);
    virtual void BindVector4(const zString& name, const vector4& val);
    virtual void BindVector4(int wildcardIndex, const vector4& val) = 0;
    virtual void BindString(const Attr::AttrId& attrId, const zString& val);
    virtual void BindString(const zString& name, const zString& val);
    virtual void BindString(int wildcardIndex, const zString& val) = 0;
    virtual void BindMatrix44(const Attr::AttrId& attrId, const matrix44& val);
    virtual void BindMatrix44(const zString& name, const matrix44& val);
    virtual void BindMatrix44(int wildcardIndex, const matrix44& val) = 0;
    virtual void BindBlob(const Attr::AttrId& attrId, const zBlob& val);
    virtual void BindBlob(const zString& name, const zBlob& val);
    virtual void BindBlob(int wildcardIndex, const zBlob& val) = 0;
    virtual void BindGuid(const Attr::AttrId& attrId, const zGuid& val);
    virtual void BindGuid(const zString& name, const zGuid& val);
    virtual void BindGuid(int wildcardIndex, const zGuid& val) = 0;

    //--- one-off statements ---------------------------------------------------
    // Compile, then Execute when that succeeded; false when either failed (the
    // reason is in GetError)
    bool CompileAndExecute(Database* db, const zString& sql, ValueTable* result);

    //--- state ----------------------------------------------------------------
    // an empty text is fatal
    void SetSqlCommand(const zString& cmd);
    const zString& GetSqlCommand() const;
    const zString& GetError() const;
    // null before Compile
    Database* GetDatabase() const;
    // null for statements without results
    ValueTable* GetValueTable() const;

protected:
    void SetError(const zString& err);

private:
    zString sqlCommand;
    zString error;
    Ptr<Database> database;
    Ptr<ValueTable> valueTable;
};

//------------------------------------------------------------------------------
inline void Command::SetSqlCommand(const zString& cmd)
{
    z_assert(cmd.IsValid());
    this->sqlCommand = cmd;
}
}
