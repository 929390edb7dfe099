// The sample's places over the whole engine and the built data folder: Tobin goes through the
// cottage door by the story's transfer and stands in the garden at the door's entry; and a game
// saved into a slot with its screenshot, whose picture is the save screens' 256 x 192, comes
// back table for table when it is loaded.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "application/gamestatehandler.h"
#include "attr/frameworkattributes.h"
#include "file/zfileserver2.h"
#include "gamestateworld.h"
#include "managers/location/veklocationmanager.h"
#include "managers/location/veksavegamemanager.h"
#include "managers/player/vekpcmanager.h"
#include "managers/setupmanager.h"
#include "recordingconsole.h"
#include "story/action.h"
#include "support/testenv.h"

using gamestatetest::GameStateWorldTest;

namespace
{
using Strings = std::vector<std::string>;

// every table of a database file with its rows, in a fixed order, as text
Strings Dump(const std::string& path)
{
    // The listing has one "table" line for each table, followed by one line for each of its rows,
    // so two dumps can be compared line by line and the first difference points at a row.
    Strings out;
    sqlite3* db = nullptr;
    // Read-only keeps the dump from changing the file or creating one where none exists.
    EXPECT_EQ(SQLITE_OK, sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr)) << path;
    Strings tables;
    // sqlite calls this once per row through a plain function pointer, so it can't capture and
    // gets the list through the void pointer. Returning anything but 0 would abort the query.
    auto collect = [](void* to, int, char** values, char**) -> int {
        static_cast<Strings*>(to)->push_back(values[0] ? values[0] : "NULL");
        return 0;
    };
    sqlite3_exec(db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name", collect, &tables, nullptr);
    for (const std::string& table : tables)
    {
        out.push_back("table " + table);
        sqlite3_stmt* stmt = nullptr;
        // The quotes let a table name hold spaces or be a keyword. Without ORDER BY the row order
        // would not be guaranteed, and equal tables could compare as different.
        EXPECT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, ("SELECT * FROM '" + table + "' ORDER BY rowid").c_str(), -1,
                                                &stmt, nullptr))
            << table;
        // A failed prepare leaves stmt null: the table then adds no rows, and finalizing null does
        // nothing.
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
        {
            std::string row;
            for (int col = 0; col < sqlite3_column_count(stmt); col++)
            {
                // Reading a value as text may convert it, so its byte count is asked for only
                // afterwards. With that length, zero bytes inside a value are kept. Columns a = 1
                // and b = NULL give "a=1;b=NULL;".
                const unsigned char* text = sqlite3_column_text(stmt, col);
                row += std::string(sqlite3_column_name(stmt, col)) + "=" +
                       (text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, col))
                             : "NULL") +
                       ";";
            }
            out.push_back(row);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

// Reads four bytes as a little-endian number: C0 00 00 00 gives 192. The casts to unsigned char
// matter where char is signed, as C0 would otherwise widen to a negative number and fill the upper
// bits. The caller makes sure that at + 3 lies inside the string.
unsigned ReadU32(const std::string& bytes, size_t at)
{
    return unsigned(static_cast<unsigned char>(bytes[at])) | (unsigned(static_cast<unsigned char>(bytes[at + 1])) << 8) |
           (unsigned(static_cast<unsigned char>(bytes[at + 2])) << 16) |
           (unsigned(static_cast<unsigned char>(bytes[at + 3])) << 24);
}

class SamplePlacesGlTest : public GameStateWorldTest
{
protected:
    void SetUp() override
    {
        GameStateWorldTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it has to be asked
        // for here before its members are used.
        if (this->HasFatalFailure())
        {
            return;
        }
        this->console = new gametest::RecordingConsole;
        this->slots = Managers::VekSaveGameManager::Create();
        this->app->SetState("Game");
    }
    void TearDown() override
    {
        // Only tests that attach a location manager have one to remove, and it has to go while the
        // base's game still exists.
        if (this->locations.isvalid())
        {
            this->game->RemoveManager(this->locations);
            this->locations = 0;
        }
        GameStateWorldTest::TearDown();
        this->slots = 0;
        this->console = 0;
    }
    // the live entities of that name
    zArray<Ptr<Game::Entity>> Named(const char* name) const
    {
        zArray<Ptr<Game::Entity>> found;
        for (Game::Entity* entity : this->entities->GetEntities())
        {
            // The name is read only from entities that have the attribute.
            if (entity->HasAttr(Attr::Name) && (entity->GetString(Attr::Name) == name))
            {
                found.Append(entity);
            }
        }
        return found;
    }

    Ptr<gametest::RecordingConsole> console;
    Ptr<Managers::VekSaveGameManager> slots;
    Ptr<VekLocationManager> locations;
};

TEST_F(SamplePlacesGlTest, TobinGoesThroughTheCottageDoorAndStandsInTheGardenAtItsEntry)
{
    ASSERT_TRUE(this->saveGames->NewGame());
    this->locations = VekLocationManager::Create();
    this->game->AttachManager(this->locations);
    // The entry is asked for while the cottage is still the current level. The fourth matrix row
    // holds the position, with x at index 0 and z at index 2.
    const matrix44 doorstep = this->locations->GetEntryTransform("garden", "cottage_door");
    EXPECT_FLOAT_EQ(-3.4f, doorstep.m[3][0]);
    EXPECT_FLOAT_EQ(-0.6f, doorstep.m[3][2]);
    ASSERT_EQ(1, this->Named("Tobin").Size());

    Ptr<Actions::Action> transfer =
        Actions::Action::CreateActionFromString("TransferEntity entityName=Tobin locationName=garden entryPointName=cottage_door");
    ASSERT_TRUE(transfer.isvalid());
    transfer->Execute();
    // The transfer marks Tobin at once, before any level is loaded.
    Ptr<Game::Entity> tobin = this->Named("Tobin")[0];
    EXPECT_STREQ("garden", tobin->GetString(Attr::Level_).Get());
    EXPECT_TRUE(tobin->GetBool(Attr::TransferredPC));
    EXPECT_STREQ("cottage_door", this->slots->GetEntry().Get());
    // the switch waits for the state change: the game state goes to the garden's level
    EXPECT_STREQ("Game", this->app->GetRequestedState().Get());
    EXPECT_STREQ("garden", this->gameState->GetLevelName().Get());
    EXPECT_EQ(Application::GameStateHandler::LoadLevel, this->gameState->GetSetupMode());
    EXPECT_STREQ("cottage", Managers::SetupManager::Instance()->GetCurrentLevel().Get()) << "still the cottage";

    // the state change: the cottage is saved on leaving and the garden loaded
    Managers::SetupManager::Instance()->SetCurrentLevel("garden");
    gamestatetest::LeaveWorld();
    ASSERT_TRUE(this->saveGames->ContinueGame());
    // More than one Tobin may be found after loading, so the flag picks out the one who was
    // transferred. A count of 1 rules out both losing and doubling him.
    int transferred = 0;
    zArray<Ptr<Game::Entity>> tobins = this->Named("Tobin");
    for (int i = 0; i < tobins.Size(); i++)
    {
        if (tobins[i]->GetBool(Attr::TransferredPC))
        {
            transferred++;
            const matrix44& at = tobins[i]->GetMatrix44(Attr::Transform);
            EXPECT_FLOAT_EQ(-3.4f, at.m[3][0]);
            EXPECT_FLOAT_EQ(-0.6f, at.m[3][2]);
        }
    }
    EXPECT_EQ(1, transferred) << "the Tobin who came through the door is in the garden";
}

TEST_F(SamplePlacesGlTest, TobinIsSetOntoAMarkerOfHisLevel)
{
    // The override has to be set before NewGame, which starts in the level it names.
    this->saveGames->SetStartLevelOverride("garden");
    ASSERT_TRUE(this->saveGames->NewGame());
    this->locations = VekLocationManager::Create();
    this->game->AttachManager(this->locations);
    ASSERT_EQ(1, this->Named("FlowerBedKneelStart").Size());
    const matrix44 marker = this->Named("FlowerBedKneelStart")[0]->GetMatrix44(Attr::Transform);
    Ptr<Actions::Action> setTo =
        Actions::Action::CreateActionFromString("SetEntityTo entity=Tobin marker=FlowerBedKneelStart");
    ASSERT_TRUE(setTo.isvalid());
    setTo->Execute();
    Ptr<Game::Entity> tobin = this->Named("Tobin")[0];
    EXPECT_STREQ("garden", tobin->GetString(Attr::Level_).Get());
    EXPECT_NEAR(marker.m[3][0], tobin->GetMatrix44(Attr::Transform).m[3][0], 1e-4f);
    EXPECT_NEAR(marker.m[3][2], tobin->GetMatrix44(Attr::Transform).m[3][2], 1e-4f);
    EXPECT_STREQ("", this->app->GetRequestedState().Get()) << "a marker never changes the location";
    // Calling back() on an empty list is undefined, hence the ASSERT. The message has to be the
    // last line printed.
    ASSERT_FALSE(this->console->lines.empty());
    EXPECT_EQ("Set Entity=Tobin To Marker=FlowerBedKneelStart", this->console->lines.back());
}

TEST_F(SamplePlacesGlTest, ASlotKeepsItsScreenshotAndLoadingGivesEveryTableBack)
{
    ASSERT_TRUE(this->saveGames->NewGame());
    this->slots->TakeScreenshot();
    ASSERT_TRUE(this->slots->ScreenshotExists()) << "the level's camera shows the cottage";
    this->slots->CopyScreenshot("slot1.bh");
    ASSERT_TRUE(this->slots->SaveGame("slot1.bh"));
    const std::string picture = testenv::ReadFile(this->SavePath("screenshot/slot1.dds"));
    // A DDS file starts with 128 bytes of magic and header, so anything longer holds picture data.
    // Height comes before width in it, at offsets 12 and 16.
    ASSERT_GT(picture.size(), 128u);
    EXPECT_EQ("DDS ", picture.substr(0, 4));
    EXPECT_EQ(192u, ReadU32(picture, 12)) << "height";
    EXPECT_EQ(256u, ReadU32(picture, 16)) << "width";

    // The slot is dumped before the world is left, and compared with the user profile's database
    // after loading.
    const Strings saved = Dump(this->SavePath("slot1.bh"));
    gamestatetest::LeaveWorld();
    ASSERT_TRUE(this->saveGames->LoadGame("slot1.bh"));
    const Strings loaded =
        Dump(zFileServer2::Instance()->ManglePath(this->loader->GetUserProfile()->GetDatabasePath()).Get());
    // Equal sizes keep loaded[i] in range in the loop below.
    ASSERT_EQ(saved.size(), loaded.size());
    for (size_t i = 0; i < saved.size(); i++)
    {
        EXPECT_EQ(saved[i], loaded[i]);
    }

    // Deleting the slot has to take its picture along with the database.
    this->slots->DeleteSaveGame("slot1.bh");
    EXPECT_FALSE(std::filesystem::exists(this->SavePath("screenshot/slot1.dds")));
    EXPECT_FALSE(std::filesystem::exists(this->SavePath("slot1.bh")));
}
}
