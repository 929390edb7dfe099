// The script template manager on the game server, over the story fixture's script table in the
// world database of a current game.
#include "managers/scripttemplatemanager.h"

#include <gtest/gtest.h>

#include "foundation/ptr.h"
#include "game/server.h"
#include "pelluvia/story/scripttablefixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace scripttemplatetest
{
// a game's manager registering its table where the framework leaves room for it
class LinesManager : public Managers::ScriptTemplateManager
{
    FOUNDATION_DECLARE_CLASS(LinesManager);

public:
    // Called by the framework, not by the tests: once when the manager is attached, and again by
    // ReloadAllTables, which drops the tables first. It registers the table from scratch each
    // time.
    void SetupTables() override
    {
        this->setups++;
        this->AddTable("_Script_Lines", Attr::ScriptBlockGuid);
    }
    // Lets a test tell a real second set-up from tables that were merely left in place.
    int setups = 0;
};
}

FOUNDATION_IMPLEMENT_CLASS(scripttemplatetest::LinesManager, "scripttemplatetest::LinesManager",
                           Managers::ScriptTemplateManager);

namespace
{
using Managers::ScriptTemplateManager;
using scripttemplatetest::LinesManager;
using Strings = std::vector<std::string>;

// Opens a game server over the script tables but attaches no manager, so each test chooses between
// the plain manager and LinesManager and decides when activation happens.
class ScriptTemplateManagerTest : public scripttabletest::ScriptTableTest
{
protected:
    void SetUp() override
    {
        ScriptTableTest::SetUp();
        this->gameServer = Game::Server::Create();
        this->gameServer->Open();
    }
    void TearDown() override
    {
        // Some tests attach and remove the manager themselves, so it is removed here only while it
        // is still active.
        if (this->manager.isvalid() && this->manager->IsActive())
        {
            this->gameServer->RemoveManager(this->manager);
        }
        // Create() asserts that no other instance exists, so the fixture must not carry its
        // reference into the next test.
        this->manager = 0;
        this->gameServer->Close();
        this->gameServer = 0;
        ScriptTableTest::TearDown();
    }
    // the manager (or the derived one) attached, and so activated
    ScriptTemplateManager* Attach(ScriptTemplateManager* m = ScriptTemplateManager::Create())
    {
        // The default argument is evaluated at each call, so Attach() makes a new manager every
        // time; a test can therefore attach only one. The fixture's reference keeps it alive even
        // after the server has removed it.
        this->manager = m;
        this->gameServer->AttachManager(m);
        return m;
    }
    Strings BlockLines(const char* table, int block)
    {
        // Both the table and the block must exist: GetBlock asserts on an unknown table or block
        // instead of returning an empty one.
        return Lines(this->manager->GetReader(table), this->manager->GetBlock(table, Block(block)));
    }

    Ptr<Game::Server> gameServer;
    Ptr<ScriptTemplateManager> manager;
};

TEST_F(ScriptTemplateManagerTest, NoTableIsRegisteredBeforeAddTable)
{
    this->Attach();
    // Asking for an unregistered table by HasTable or GetReader is allowed and gives false or
    // null, whereas HasBlock and GetBlock stop the program.
    for (const char* name : {"_Script_Lines", "_Script_NoBlocks", "", "Missing"})
    {
        EXPECT_FALSE(this->manager->HasTable(name)) << name;
        EXPECT_EQ(nullptr, this->manager->GetReader(name)) << name;
    }
}

TEST_F(ScriptTemplateManagerTest, AnAddedTableServesItsBlocks)
{
    this->Attach();
    this->manager->AddTable("_Script_Lines", Attr::ScriptBlockGuid);
    EXPECT_TRUE(this->manager->HasTable("_Script_Lines"));
    EXPECT_FALSE(this->manager->HasTable("_Script_NoBlocks"));
    ASSERT_NE(nullptr, this->manager->GetReader("_Script_Lines"));
    EXPECT_TRUE(this->manager->HasBlock("_Script_Lines", Block(2)));
    EXPECT_FALSE(this->manager->HasBlock("_Script_Lines", Block(4)));
    EXPECT_EQ((Strings{"a", "c", "e"}), this->BlockLines("_Script_Lines", 1));
}

TEST_F(ScriptTemplateManagerTest, AddingATableTwiceKeepsTheFirstWithoutReadingAgain)
{
    this->Attach();
    this->manager->AddTable("_Script_Lines", Attr::ScriptBlockGuid);
    Db2::Reader* first = this->manager->GetReader("_Script_Lines");
    // The new row and the different key attribute would both show if the second AddTable did any
    // work. The reader stays the same object with 5 rows, and block 1 still lacks "f".
    this->AddLine(1, "f");
    this->manager->AddTable("_Script_Lines", Attr::ScriptLine);
    EXPECT_EQ(first, this->manager->GetReader("_Script_Lines"));
    EXPECT_EQ(5, first->GetNumRows());
    EXPECT_EQ((Strings{"a", "c", "e"}), this->BlockLines("_Script_Lines", 1));
}

TEST_F(ScriptTemplateManagerTest, ReloadingATableShowsTheNewRows)
{
    this->Attach();
    this->manager->AddTable("_Script_Lines", Attr::ScriptBlockGuid);
    // Three changes for one reload: "f" joins existing block 1, "g" opens block 4, and deleting
    // "d" takes away the last line of block 3, so that block itself disappears.
    this->AddLine(1, "f");
    this->AddLine(4, "g");
    this->Execute("DELETE FROM _Script_Lines WHERE ScriptLine = 'd'");
    this->manager->ReloadTable("_Script_Lines");
    EXPECT_EQ((Strings{"a", "c", "e", "f"}), this->BlockLines("_Script_Lines", 1));
    EXPECT_EQ((Strings{"g"}), this->BlockLines("_Script_Lines", 4));
    EXPECT_FALSE(this->manager->HasBlock("_Script_Lines", Block(3)));
}

TEST_F(ScriptTemplateManagerTest, ActivationSetsTheTablesUpAndDeactivationClosesThem)
{
    // Attach returns the pointer it was given, so casting back to the derived class is valid.
    LinesManager* lines = static_cast<LinesManager*>(this->Attach(LinesManager::Create()));
    EXPECT_EQ(1, lines->setups);
    ASSERT_TRUE(lines->HasTable("_Script_Lines"));

    // a reload of everything drops the tables and sets them up anew from the database
    this->AddLine(4, "g");
    lines->ReloadAllTables();
    EXPECT_EQ(2, lines->setups);
    EXPECT_EQ((Strings{"g"}), this->BlockLines("_Script_Lines", 4));

    // Closing does not run SetupTables again, so the table is gone until it is added by hand. It
    // is added here so that the removal below has an open table to close.
    lines->CloseAllTables();
    EXPECT_FALSE(lines->HasTable("_Script_Lines"));
    lines->AddTable("_Script_Lines", Attr::ScriptBlockGuid);
    this->gameServer->RemoveManager(lines);
    EXPECT_FALSE(lines->HasTable("_Script_Lines"));
    EXPECT_EQ(nullptr, lines->GetReader("_Script_Lines"));
}

TEST_F(ScriptTemplateManagerTest, AddingATableWithoutAnOpenDatabaseIsLoggedAndRegistersNothing)
{
    // The manager is activated while the database is still open; only the later AddTable meets the
    // closed one.
    this->Attach();
    this->server->CloseDatabase();
    std::string log =
        kerneltest::CaptureOutput([&] { this->manager->AddTable("_Script_Lines", Attr::ScriptBlockGuid); });
    EXPECT_NE(std::string::npos, log.find("no database is open, table '_Script_Lines' is not registered")) << log;
    EXPECT_FALSE(this->manager->HasTable("_Script_Lines"));
    EXPECT_EQ(nullptr, this->manager->GetReader("_Script_Lines"));
    // once a game is open the table registers as usual
    ASSERT_TRUE(this->server->OpenCurrentGame(this->profile));
    // The failed attempt left no entry behind, otherwise this call would count as a repeat and be
    // ignored.
    this->manager->AddTable("_Script_Lines", Attr::ScriptBlockGuid);
    EXPECT_EQ((Strings{"a", "c", "e"}), this->BlockLines("_Script_Lines", 1));
}

TEST_F(ScriptTemplateManagerTest, MisuseStops)
{
    this->Attach();
    this->manager->AddTable("_Script_Lines", Attr::ScriptBlockGuid);
    const std::string file = "managers/scripttemplatemanager.cc";
    const std::string registered = "this->reader.Contains(tableName)";
    EXPECT_ENGINE_DEATH(this->manager->HasBlock("Missing", Block(1)), testenv::AssertionRegex(registered, file));
    EXPECT_ENGINE_DEATH(this->manager->GetBlock("Missing", Block(1)), testenv::AssertionRegex(registered, file));
    EXPECT_ENGINE_DEATH(this->manager->ReloadTable("Missing"), testenv::AssertionRegex(registered, file));
    // Here the table is registered, so the first assertion passes and the one on the block is
    // reached.
    EXPECT_ENGINE_DEATH(this->manager->GetBlock("_Script_Lines", Block(9)),
                        testenv::AssertionRegex("this->reader[tableName]->blocks.Contains(guid)", file));
    EXPECT_ENGINE_DEATH(this->manager->AddTable("Missing", Attr::ScriptBlockGuid),
                        testenv::AssertionRegex("db->HasTable(tableName)", file));
    // The attached manager is the existing instance that makes a second Create() stop.
    EXPECT_ENGINE_DEATH(ScriptTemplateManager::Create(), testenv::AssertionRegex("0 == Singleton", file));
}
}
