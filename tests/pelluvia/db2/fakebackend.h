#pragma once
// A small in-memory back end for the database layer's tests: it derives every engine
// class, records what the base classes ask of it, and stores nothing in any file.
#include "db2/command.h"
#include "db2/database.h"
#include "db2/dataset.h"
#include "db2/factory.h"
#include "db2/filterset.h"
#include "db2/table.h"
#include "db2/valuetable.h"

#include <string>
#include <vector>

namespace Db2Test
{
class FakeFactory : public Db2::Factory
{
public:
    Ptr<Db2::Table> CreateTable() const override;
    Ptr<Db2::Database> CreateDatabase() const override;
    Ptr<Db2::Command> CreateCommand() const override;
    Ptr<Db2::Dataset> CreateDataset() const override;
    Ptr<Db2::FilterSet> CreateFilterSet() const override;
};

class FakeDatabase : public Db2::Database
{
public:
    // a table the back end found in the file: listed, connected, not created
    void AddFoundTable(Db2::Table* table);
};

// records every connect and disconnect
class FakeTable : public Db2::Table
{
public:
    struct Call
    {
        std::string what;   // "connect" or "disconnect"
        int mode;           // connect mode, or 1 for a drop
    };
    void Connect(Db2::Database* db, ConnectMode connectMode, bool ignoreUnknownColumns) override;
    void Disconnect(bool dropTable) override;

    std::vector<Call> calls;
};

// finds ":name" wildcards in its text and records every value bound by index
class FakeCommand : public Db2::Command
{
public:
    using Db2::Command::BindBlob;
    using Db2::Command::BindBool;
    using Db2::Command::BindFloat;
    using Db2::Command::BindGuid;
    using Db2::Command::BindInt;
    using Db2::Command::BindMatrix44;
    using Db2::Command::BindString;
    using Db2::Command::BindVector3;
    using Db2::Command::BindVector4;
    using Db2::Command::IndexOf;

    struct Binding
    {
        int index;
        std::string value;   // the value as text
    };

    bool Compile(Db2::Database* db, const zString& sql, Db2::ValueTable* result) override;
    bool Execute() override;
    void Clear() override;
    bool IsValid() const override;
    int IndexOf(const zString& name) const override;
    void BindInt(int wildcardIndex, int val) override;
    void BindFloat(int wildcardIndex, float val) override;
    void BindBool(int wildcardIndex, bool val) override;
    void BindVector3(int wildcardIndex, const vector3& val) override;
    void BindVector4(int wildcardIndex, const vector4& val) override;
    void BindString(int wildcardIndex, const zString& val) override;
    void BindMatrix44(int wildcardIndex, const matrix44& val) override;
    void BindBlob(int wildcardIndex, const zBlob& val) override;
    void BindGuid(int wildcardIndex, const zGuid& val) override;

    std::vector<std::string> wildcards;   // in the order they appear
    std::vector<Binding> bindings;
    bool compiled = false;
    bool failExecute = false;
    int executions = 0;
};

class FakeDataset : public Db2::Dataset
{
};

// writes the tokens back as text, for checking the tree the calls built
class FakeFilterSet : public Db2::FilterSet
{
public:
    zString AsSqlWhere() const override;
};
}
