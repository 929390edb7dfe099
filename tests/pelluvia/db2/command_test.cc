/*
 * Checks the parts of a command that do not depend on a database engine, using the fake backend. A
 * statement is compiled, its wildcards are looked up by attribute or name, and values are bound to
 * the indices found. The fake records bindings and executions, which the tests then read back.
 */
#include "db2/command.h"

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "fakebackendtest.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace Db2Test;

namespace
{
class CommandTest : public FakeBackendTest
{
protected:
    // The cast holds because the fixture's factory makes FakeCommand objects. The returned Ptr
    // takes its own reference before cmd lets go.
    Ptr<FakeCommand> MakeCommand()
    {
        Ptr<Db2::Command> cmd = Db2::Factory::Instance()->CreateCommand();
        return static_cast<FakeCommand*>(cmd.get());
    }
};

TEST_F(CommandTest, AnAttributesWildcardIsTheColonFollowedByItsName)
{
    Ptr<FakeDatabase> db = this->OpenDatabase();
    Ptr<FakeCommand> cmd = this->MakeCommand();
    ASSERT_TRUE(cmd->Compile(db, "UPDATE \"T\" SET \"Name\"=:Name, \"Time\"=:Time WHERE \"Guid\"=:Guid", nullptr));
    EXPECT_EQ(0, cmd->IndexOf(Attr::AttrId(Attr::Name)));
    EXPECT_EQ(1, cmd->IndexOf(Attr::AttrId(Attr::Time)));
    EXPECT_EQ(2, cmd->IndexOf(zString("Guid")));
    // The lookup adds the colon itself, so this one searches for "::Guid" and finds nothing.
    EXPECT_EQ(-1, cmd->IndexOf(zString(":Guid")));

    // by attribute and by name, each binding lands on its wildcard's index
    cmd->BindString(Attr::AttrId(Attr::Name), "Tobin");
    cmd->BindFloat(zString("Time"), 2.5f);
    cmd->BindInt(2, 7);
    ASSERT_EQ(3u, cmd->bindings.size());
    EXPECT_EQ(0, cmd->bindings[0].index);
    EXPECT_EQ("Tobin", cmd->bindings[0].value);
    EXPECT_EQ(1, cmd->bindings[1].index);
    EXPECT_EQ(2, cmd->bindings[2].index);
    EXPECT_STREQ("UPDATE \"T\" SET \"Name\"=:Name, \"Time\"=:Time WHERE \"Guid\"=:Guid", cmd->GetSqlCommand().Get());
    EXPECT_EQ(db.get(), cmd->GetDatabase());
    EXPECT_EQ(nullptr, cmd->GetValueTable());
    // Needed before db goes out of scope, as destroying an open database is fatal.
    db->Close();
}

TEST_F(CommandTest, CompileAndExecuteReportsAFailedExecution)
{
    Ptr<FakeDatabase> db = this->OpenDatabase();
    Ptr<FakeCommand> cmd = this->MakeCommand();
    Ptr<Db2::ValueTable> result = Db2::Factory::Instance()->CreateValueTable();
    EXPECT_TRUE(cmd->CompileAndExecute(db, "SELECT * FROM \"T\"", result));
    EXPECT_EQ(result.get(), cmd->GetValueTable());
    cmd->failExecute = true;
    EXPECT_FALSE(cmd->CompileAndExecute(db, "SELECT * FROM \"T\"", result));
    EXPECT_STREQ("execution refused", cmd->GetError().Get());
    // The refused execution counts too, because the fake counts before it decides to fail.
    EXPECT_EQ(2, cmd->executions);
    db->Close();
}

TEST_F(CommandTest, AnEmptyStatementOrNoDatabaseIsFatal)
{
    Ptr<FakeDatabase> db = this->OpenDatabase();
    Ptr<FakeCommand> cmd = this->MakeCommand();
    EXPECT_ENGINE_DEATH(cmd->SetSqlCommand(""), testenv::AssertionRegex("cmd.IsValid()", "db2/command.h"));
    EXPECT_ENGINE_DEATH(cmd->Compile(nullptr, "SELECT 1", nullptr), testenv::AssertionRegex("0 != db", "db2/command.cc"));
    db->Close();
}
}
