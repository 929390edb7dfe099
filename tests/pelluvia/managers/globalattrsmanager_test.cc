/*
 * Tests how the global attributes held in memory travel to the "_Globals" table of the current
 * game database and back. Values set on the manager reach the table when the game server saves, as
 * one row with a column per attribute. They return when the manager is attached, since activation
 * replaces the container with what the open database holds. The tests therefore set, save, detach
 * and attach in a deliberate order, and some write the table straight into the database file to
 * give activation unusual input.
 */
#include "managers/globalattrsmanager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "db2/database.h"
#include "db2/sqlite3command.h"
#include "db2/valuetable.h"
#include "foundation/ptr.h"
#include "game/server.h"
#include "pelluvia/db2/serverfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace Attr
{
// a blob global; the framework defines no blob a game would keep globally
const BlobAttributeDefinition GlobalsTestBlob("GlobalsTestBlob", ReadWrite, zBlob());
}

namespace
{
using Managers::GlobalAttrsManager;

// The game server with the globals manager attached over a current game database.
class GlobalAttrsManagerTest : public db2test::ServerTest
{
protected:
    // The new game comes first because attaching the manager activates it, and activation reads
    // "_Globals" from the database open at that moment.
    void SetUp() override
    {
        db2test::ServerTest::SetUp();
        ASSERT_TRUE(this->server->NewGame(this->profile));
        this->gameServer = Game::Server::Create();
        this->gameServer->Open();
        this->globals = GlobalAttrsManager::Create();
        this->gameServer->AttachManager(this->globals);
    }
    // The server is closed while the database fixture still stands. Both references are then
    // dropped, because the next test's SetUp creates the manager again and Create asserts that no
    // other instance is alive.
    void TearDown() override
    {
        this->gameServer->Close();
        this->gameServer = 0;
        this->globals = 0;
        db2test::ServerTest::TearDown();
    }
    // what the save-game manager does around a database switch
    void Reactivate()
    {
        // Detaching does not save, so values set since the last save are lost here and the
        // container afterwards shows what the database holds.
        this->gameServer->RemoveManager(this->globals);
        this->gameServer->AttachManager(this->globals);
    }
    // the column names of the stored "_Globals" table, sorted
    std::vector<std::string> StoredColumns()
    {
        Ptr<Db2::ValueTable> rows = Db2::ValueTable::Create();
        Ptr<Db2::Sqlite3Command> cmd = Db2::Sqlite3Command::Create();
        EXPECT_TRUE(cmd->CompileAndExecute(this->server->GetDatabase(),
                                           "SELECT name FROM pragma_table_info('_Globals') ORDER BY name", rows))
            << cmd->GetError().Get();
        std::vector<std::string> names;
        for (int row = 0; row < rows->GetNumRows(); row++)
        {
            names.push_back(rows->GetString(0, row).Get());
        }
        return names;
    }
    // the number of stored "_Globals" rows (a command's result columns must be attributes)
    int StoredRowCount()
    {
        Ptr<Db2::ValueTable> rows = Db2::ValueTable::Create();
        Ptr<Db2::Sqlite3Command> cmd = Db2::Sqlite3Command::Create();
        EXPECT_TRUE(cmd->CompileAndExecute(this->server->GetDatabase(), "SELECT COUNT(*) AS \"TestIntAttr\" FROM \"_Globals\"",
                                           rows))
            << cmd->GetError().Get();
        // -1 cannot be a row count, so a query that gave no result is not mistaken for an empty
        // table.
        return rows->GetNumRows() == 1 ? rows->GetInt(0, 0) : -1;
    }

    Ptr<Game::Server> gameServer;
    Ptr<GlobalAttrsManager> globals;
};

TEST_F(GlobalAttrsManagerTest, ANewGameHasNoGlobals)
{
    // Activation over a new game neither creates the table nor fails for want of it.
    EXPECT_FALSE(this->server->GetDatabase()->HasTable("_Globals"));
    EXPECT_EQ(0, this->globals->GetAttrs().GetAttrs().Size());
}

TEST_F(GlobalAttrsManagerTest, EveryValueTypeSurvivesTheSavePassAndComesBackOnActivation)
{
    matrix44 transform;
    transform.set_translation(vector3(1.0f, 2.0f, 3.0f));
    zGuid guid;
    guid.Generate();
    // The zero byte at the front would cut the blob to nothing if it were stored as a terminated
    // string; 254 and 255 check bytes above the ASCII range.
    const unsigned char bytes[] = {0, 1, 254, 255};
    const Attr::Attribute values[] = {
        Attr::Attribute(Attr::CurrentLevel, zString("garden")),
        Attr::Attribute(Attr::TestIntAttr, -7),
        Attr::Attribute(Attr::TestFloatAttr, 2.5f),
        Attr::Attribute(Attr::TestBoolAttr, true),
        Attr::Attribute(Attr::TestVector3Attr, vector3(1.0f, -2.0f, 3.5f)),
        Attr::Attribute(Attr::TestVector4Attr, vector4(1.0f, 2.0f, 3.0f, 4.0f)),
        Attr::Attribute(Attr::Transform, transform),
        Attr::Attribute(Attr::Guid, guid),
        Attr::Attribute(Attr::GlobalsTestBlob, zBlob(bytes, sizeof(bytes))),
    };
    for (const Attr::Attribute& value : values)
    {
        this->globals->SetAttr(value);
    }
    this->gameServer->Save();
    // The nine values share one row, one column each.
    EXPECT_EQ(1, this->StoredRowCount());
    EXPECT_EQ(9u, this->StoredColumns().size());

    // Emptied first, so that a value found after the reactivation can only have come from the
    // database.
    this->globals->ClearAttrs();
    this->Reactivate();
    for (const Attr::Attribute& value : values)
    {
        SCOPED_TRACE(value.GetName().Get());
        ASSERT_TRUE(this->globals->HasAttr(value.GetAttrId()));
        const Attr::Attribute& loaded = this->globals->GetAttr(value.GetAttrId());
        // The blob is compared by its content, the other eight values by their text form, which
        // lets one loop serve all the types.
        if (Attr::BlobType == value.GetValueType())
        {
            EXPECT_TRUE(value.GetBlob() == loaded.GetBlob());
        }
        else
        {
            EXPECT_STREQ(value.AsString().Get(), loaded.AsString().Get());
        }
    }
}

TEST_F(GlobalAttrsManagerTest, CurrentLevelComesBackWithALoadedGame)
{
    this->globals->SetAttr(Attr::Attribute(Attr::CurrentLevel, zString("cottage")));
    this->gameServer->Save();
    ASSERT_TRUE(this->server->SaveGame(this->profile, "slot"));
    // The running game moves on to "garden" after the slot was made, so "cottage" at the end
    // proves that the slot's table was read and not the container or the earlier database.
    this->globals->SetAttr(Attr::Attribute(Attr::CurrentLevel, zString("garden")));
    this->gameServer->Save();

    // The manager is detached while the database is switched underneath it; attaching it
    // afterwards reads the globals of the loaded game.
    this->gameServer->RemoveManager(this->globals);
    ASSERT_TRUE(this->server->LoadGame(this->profile, "slot"));
    this->gameServer->AttachManager(this->globals);
    EXPECT_STREQ("cottage", this->globals->GetAttr(Attr::CurrentLevel).GetString().Get());
}

TEST_F(GlobalAttrsManagerTest, TheTableIsRebuiltFromTheContainerNotUpdated)
{
    this->globals->SetAttr(Attr::Attribute(Attr::CurrentLevel, zString("cottage")));
    this->globals->SetAttr(Attr::Attribute(Attr::TestIntAttr, 3));
    this->gameServer->Save();
    this->globals->ClearAttrs();
    this->globals->SetAttr(Attr::Attribute(Attr::TestBoolAttr, true));
    this->gameServer->Save();

    // An update in place would have left the columns "CurrentLevel" and "TestIntAttr" of the first
    // save behind.
    EXPECT_EQ((std::vector<std::string>{"TestBoolAttr"}), this->StoredColumns());
    EXPECT_EQ(1, this->StoredRowCount());
    this->Reactivate();
    EXPECT_FALSE(this->globals->HasAttr(Attr::CurrentLevel));
    EXPECT_TRUE(this->globals->GetAttr(Attr::TestBoolAttr).GetBool());
}

// Saving an empty container drops the table; the game saved so must still load.
TEST_F(GlobalAttrsManagerTest, AGameSavedWithoutGlobalsActivatesWithNone)
{
    this->globals->SetAttr(Attr::Attribute(Attr::CurrentLevel, zString("cottage")));
    this->gameServer->Save();
    this->globals->ClearAttrs();
    this->gameServer->Save();
    EXPECT_FALSE(this->server->GetDatabase()->HasTable("_Globals"));

    // This value is never saved, so the reactivation has to remove it even though there is no
    // table to read.
    this->globals->SetAttr(Attr::Attribute(Attr::TestIntAttr, 1));
    this->Reactivate();
    EXPECT_EQ(0, this->globals->GetAttrs().GetAttrs().Size()) << "activation mirrors the database";

    // The dropped table is created again by the next save that has something to store.
    this->globals->SetAttr(Attr::Attribute(Attr::CurrentLevel, zString("garden")));
    this->gameServer->Save();
    this->Reactivate();
    EXPECT_STREQ("garden", this->globals->GetAttr(Attr::CurrentLevel).GetString().Get());
}

TEST_F(GlobalAttrsManagerTest, ActivationWithoutAnOpenDatabaseStartsEmpty)
{
    // A leftover value makes the check meaningful: without a database the container must be
    // emptied, not left as it was.
    this->globals->SetAttr(Attr::Attribute(Attr::TestIntAttr, 1));
    this->gameServer->RemoveManager(this->globals);
    this->server->CloseDatabase();
    this->gameServer->AttachManager(this->globals);
    EXPECT_EQ(0, this->globals->GetAttrs().GetAttrs().Size());
}

TEST_F(GlobalAttrsManagerTest, ColumnsThatAreNoAttributesAreSkipped)
{
    // The table is written to the file by its path, not through the open database, so the database
    // is closed and opened again before the manager reads it. Of the two columns only
    // "CurrentLevel" names an attribute, hence the size of 1 below.
    db2test::ServerTest::RunOn(Native(this->server->GetDatabase()->GetFilename()),
                               {"CREATE TABLE \"_Globals\" (\"CurrentLevel\" TEXT, \"NoSuchGlobal\" INTEGER)",
                                "INSERT INTO \"_Globals\" VALUES ('cottage', 4)"});
    this->server->CloseDatabase();
    ASSERT_TRUE(this->server->OpenCurrentGame(this->profile));
    this->Reactivate();
    EXPECT_EQ(1, this->globals->GetAttrs().GetAttrs().Size());
    EXPECT_STREQ("cottage", this->globals->GetAttr(Attr::CurrentLevel).GetString().Get());
}

TEST_F(GlobalAttrsManagerTest, ATableOfOtherThanOneRowIsAnError)
{
    db2test::ServerTest::RunOn(Native(this->server->GetDatabase()->GetFilename()),
                               {"CREATE TABLE \"_Globals\" (\"CurrentLevel\" TEXT)",
                                "INSERT INTO \"_Globals\" VALUES ('cottage'), ('garden')"});
    this->server->CloseDatabase();
    ASSERT_TRUE(this->server->OpenCurrentGame(this->profile));
    // LoadGlobals is called directly so that the expected death covers the load alone. The
    // parentheses are escaped because the message is matched as a regular expression.
    EXPECT_ENGINE_DEATH(this->globals->LoadGlobals(), "1 == values->GetNumRows\\(\\)");
}

TEST_F(GlobalAttrsManagerTest, TheManagerIsASingleton)
{
    EXPECT_EQ(this->globals.get(), GlobalAttrsManager::Instance());
    EXPECT_ENGINE_DEATH(GlobalAttrsManager::Create(), "0 == Singleton");
}
}
