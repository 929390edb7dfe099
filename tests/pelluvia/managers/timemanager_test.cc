/*
 * Checks how the time manager turns the engine clock into the times of the attached sources, and
 * how it keeps those times in the game database. The fixture stops the engine clock; Frame moves
 * it by hand and calls the manager's Update, which measures one frame time and passes it on to the
 * sources. Saving and loading go through the game server, and StoredRows reads the written table
 * directly with SQL. The sources accumulate time within a test, so expected values depend on the
 * frames run before them.
 */
#include "managers/timemanager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/server.h"
#include "db2/database.h"
#include "db2/sqlite3command.h"
#include "db2/valuetable.h"
#include "foundation/ptr.h"
#include "game/gametimesource.h"
#include "game/guitimesource.h"
#include "game/inputtimesource.h"
#include "game/server.h"
#include "game/systemtimesource.h"
#include "graphics/server.h"
#include "gui/zguiserver.h"
#include "kernel/ztimeserver.h"
#include "particle/zparticleserver2.h"
#include "pelluvia/db2/serverfixture.h"
#include "physics/server.h"
#include "support/capturinglog.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/server.h"
#include "vfx/server.h"

namespace
{
using Managers::TimeManager;

// A game's time set-up over a current game database: the game server with the time manager
// and the four framework sources attached in the application's order, the servers the system
// and GUI sources write, and the engine clock stopped so that each test sets the time.
class TimeManagerTest : public db2test::ServerTest
{
protected:
    // The order counts: first the database, then the servers the sources write to, then the
    // stopped clock, and last the game server, manager and sources.
    void SetUp() override
    {
        db2test::ServerTest::SetUp();
        ASSERT_TRUE(this->server->NewGame(this->profile));
        this->particles = this->ks->New("zparticleserver2", "/sys/servers/particle2");
        this->audio = Audio::Server::Create();
        this->graphics = Graphics::Server::Create();
        this->gui = this->ks->New("zguiserver", "/sys/servers/gui");
        this->ui = UI::Server::Create();
        this->physics = Physics::Server::Create();
        this->vfx = VFX::Server::Create();
        this->clock = zTimeServer::Instance();
        // Stopped and set before the manager exists, so the first frame is measured from 10.0 and
        // real time spent in a test adds nothing. The sources still start at 0.
        this->clock->StopTime();
        this->clock->SetTime(10.0);

        this->gameServer = Game::Server::Create();
        this->gameServer->Open();
        this->manager = TimeManager::Create();
        this->gameServer->AttachManager(this->manager);
        this->system = Game::SystemTimeSource::Create();
        this->game = Game::GameTimeSource::Create();
        this->input = Game::InputTimeSource::Create();
        this->guiSource = Game::GuiTimeSource::Create();
        // The manager must be attached before it is given sources. It shares ownership of them
        // with the fixture's pointers.
        for (Game::TimeSource* source : this->Sources())
        {
            this->manager->AttachTimeSource(source);
        }
    }
    void TearDown() override
    {
        // The game server closes first, while the sources and the servers they write to still
        // exist. The GUI and particle servers are plain pointers from the kernel, so they are
        // released by hand.
        this->gameServer->Close();
        this->gameServer = 0;
        this->manager = 0;
        this->system = 0;
        this->game = 0;
        this->input = 0;
        this->guiSource = 0;
        this->ui = 0;
        this->audio = 0;
        this->graphics = 0;
        this->physics = 0;
        this->vfx = 0;
        this->gui->Release();
        this->particles->Release();
        db2test::ServerTest::TearDown();
    }
    // The pointers are borrowed from the fixture. The fixed order lets a test compare the same
    // index before and after a frame.
    std::vector<Game::TimeSource*> Sources() const
    {
        return {this->system.get(), this->game.get(), this->input.get(), this->guiSource.get()};
    }
    // one frame that took the seconds on the engine clock
    void Frame(double seconds)
    {
        // The clock stands still, so the step is exactly the given seconds; a negative value turns
        // it back.
        this->clock->SetTime(this->clock->GetTime() + seconds);
        this->manager->Update();
    }
    // the stored "TimeSources" rows as "id time factor", in key order
    std::vector<std::string> StoredRows()
    {
        Ptr<Db2::ValueTable> rows = Db2::ValueTable::Create();
        Ptr<Db2::Sqlite3Command> cmd = Db2::Sqlite3Command::Create();
        // An EXPECT rather than an ASSERT, since a fatal assertion cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(cmd->CompileAndExecute(this->server->GetDatabase(),
                                           "SELECT \"TimeSourceId\",\"TimeSourceTime\",\"TimeSourceFactor\" FROM "
                                           "\"TimeSources\" ORDER BY \"TimeSourceId\"",
                                           rows))
            << cmd->GetError().Get();
        std::vector<std::string> result;
        for (int row = 0; row < rows->GetNumRows(); row++)
        {
            char line[256];
            // The %g format drops trailing zeros, so a time of 0.5 with a factor of 2 reads "0.5
            // 2".
            snprintf(line, sizeof(line), "%s %g %g", rows->GetString(0, row).Get(), rows->GetFloat(1, row),
                     rows->GetFloat(2, row));
            result.push_back(line);
        }
        return result;
    }

    zTimeServer* clock = nullptr;
    zRoot* particles = nullptr;
    Ptr<Audio::Server> audio;
    Ptr<Graphics::Server> graphics;
    Ptr<Physics::Server> physics;
    Ptr<VFX::Server> vfx;
    zRoot* gui = nullptr;
    Ptr<UI::Server> ui;
    Ptr<Game::Server> gameServer;
    Ptr<TimeManager> manager;
    Ptr<Game::SystemTimeSource> system;
    Ptr<Game::GameTimeSource> game;
    Ptr<Game::InputTimeSource> input;
    Ptr<Game::GuiTimeSource> guiSource;
};

// One step of the engine clock and the advance expected from it after limiting.
struct FrameCase
{
    const char* what;
    double engineSeconds;   // the frame's length on the engine clock
    double advance;         // what every running source advances by
};

TEST_F(TimeManagerTest, TheFrameTimeIsMeasuredOnceAndKeptAboveZeroAndAtMostAQuarterSecond)
{
    // The advance is held between 0.0001 and 0.25: 0.04 passes unchanged, 2.0 is cut to 0.25, and
    // both 0.0 and -1.0 are raised to 0.0001, so time never stands still or runs backwards for a
    // running source.
    const FrameCase cases[] = {
        {"an ordinary frame", 0.04, 0.04},
        {"a 2 s stall", 2.0, 0.25},
        {"exactly the limit", 0.25, 0.25},
        {"no engine time passed", 0.0, 0.0001},
        {"the engine clock went back", -1.0, 0.0001},
    };
    for (const FrameCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so times add up: after the second case a source stands at
        // 0.04 + 0.25 = 0.29. Only the difference to the time before the frame is compared.
        std::vector<double> before;
        for (Game::TimeSource* source : this->Sources())
        {
            before.push_back(source->GetTime());
        }
        this->Frame(c.engineSeconds);
        for (size_t i = 0; i < before.size(); i++)
        {
            EXPECT_NEAR(c.advance, this->Sources()[i]->GetTime() - before[i], 1e-9) << "source " << i;
            EXPECT_NEAR(c.advance, this->Sources()[i]->GetFrameTime(), 1e-9) << "source " << i;
        }
    }
}

TEST_F(TimeManagerTest, AfterAStallTheNextFrameMeasuresFromTheStallsEndNotItsStart)
{
    // The stall counts as 0.25 and the next frame as 0.04, giving 0.29. Were the rest of the 2
    // seconds carried over, the second frame would reach the limit too and the sum would be 0.5.
    this->Frame(2.0);
    this->Frame(0.04);
    EXPECT_NEAR(0.29, this->game->GetTime(), 1e-9) << "the stall is not caught up on later";
}

TEST_F(TimeManagerTest, PausingTheManagerStopsEverySourceButTheGuiSource)
{
    this->manager->Pause();
    this->Frame(0.1);
    EXPECT_EQ(0.0, this->system->GetTime());
    EXPECT_EQ(0.0, this->game->GetTime());
    EXPECT_EQ(0.0, this->input->GetTime());
    EXPECT_NEAR(0.1, this->guiSource->GetTime(), 1e-9);
    EXPECT_NEAR(0.1, this->ui->GetTime(), 1e-9) << "the interface keeps animating";

    this->manager->Continue();
    // The game time ends at 0.1, not 0.2: the frame that passed during the pause is not made up
    // for.
    this->Frame(0.1);
    EXPECT_NEAR(0.1, this->game->GetTime(), 1e-9);
}

TEST_F(TimeManagerTest, ResetRewindsAndUnpausesEverySource)
{
    this->Frame(0.2);
    // Paused twice on purpose, so that a reset has to clear the pause entirely and not just undo
    // one call.
    this->manager->Pause();
    this->manager->Pause();
    this->manager->Reset();
    for (Game::TimeSource* source : this->Sources())
    {
        EXPECT_EQ(0.0, source->GetTime());
        EXPECT_FALSE(source->IsPaused());
    }
}

TEST_F(TimeManagerTest, SavingWritesOneRowPerSourceKeyedByClassName)
{
    // Only the game source runs at double speed: a frame of 0.25 gives it 0.5 and the others 0.25.
    this->game->SetTimeFactor(2.0f);
    this->Frame(0.25);
    this->gameServer->Save();
    EXPECT_EQ((std::vector<std::string>{"Game::GameTimeSource 0.5 2", "Game::GuiTimeSource 0.25 1",
                                        "Game::InputTimeSource 0.25 1", "Game::SystemTimeSource 0.25 1"}),
              this->StoredRows());

    // The game source gains another 0.25 * 2, reaching 1. Four rows instead of eight show that the
    // first save was replaced.
    this->Frame(0.25);
    this->gameServer->Save();
    EXPECT_EQ(4u, this->StoredRows().size()) << "a second save replaces the rows";
    EXPECT_EQ("Game::GameTimeSource 1 2", this->StoredRows()[0]);
}

TEST_F(TimeManagerTest, AFactorOfTwoAndTheTimesSurviveASaveAndLoad)
{
    this->game->SetTimeFactor(2.0f);
    this->Frame(0.25);
    this->gameServer->Save();
    // The sources must be written to the current game before it is saved to the slot, otherwise
    // the slot would hold no times to restore.
    ASSERT_TRUE(this->server->SaveGame(this->profile, "slot"));

    // Factor, time and pause are all moved away from the saved state, so the checks below can pass
    // only through the load.
    this->game->SetTimeFactor(1.0f);
    this->manager->Reset();
    this->game->Pause();
    ASSERT_TRUE(this->server->LoadGame(this->profile, "slot"));
    this->gameServer->Load();

    EXPECT_EQ(2.0f, this->game->GetTimeFactor());
    EXPECT_DOUBLE_EQ(0.5, this->game->GetTime());
    EXPECT_DOUBLE_EQ(0.25, this->system->GetTime());
    EXPECT_FALSE(this->game->IsPaused()) << "loading clears the pause";
    for (Game::TimeSource* source : this->Sources())
    {
        EXPECT_EQ(0.0, source->GetFrameTime()) << "until the next update";
    }
    // The restored factor applies at once: 0.5 + 0.1 * 2 = 0.7.
    this->Frame(0.1);
    EXPECT_NEAR(0.7, this->game->GetTime(), 1e-6);
}

TEST_F(TimeManagerTest, LoadingLeavesSourcesWithoutARowAloneAndIgnoresRowsOfUnknownSources)
{
    // Saved before any frame, so every row holds time 0. After the frame of 0.2 below, a source at
    // 0 was restored and one at 0.2 was left alone.
    this->gameServer->Save();
    db2test::ServerTest::RunOn(Native(this->server->GetDatabase()->GetFilename()),
                               {"INSERT INTO TimeSources VALUES ('Game::CutsceneTimeSource', 7.0, 3.0)",
                                "DELETE FROM TimeSources WHERE TimeSourceId = 'Game::InputTimeSource'"});
    this->Frame(0.2);
    this->gameServer->Load();
    EXPECT_EQ(0.0, this->game->GetTime()) << "restored from its row";
    EXPECT_NEAR(0.2, this->input->GetTime(), 1e-9) << "no row: keeps its state";
    EXPECT_NEAR(0.2, this->input->GetFrameTime(), 1e-9);
}

TEST_F(TimeManagerTest, ADatabaseWithoutTheTableIsAFreshGame)
{
    // A new game has no such table until the first save, so loading must accept its absence.
    ASSERT_FALSE(this->server->GetDatabase()->HasTable("TimeSources"));
    this->Frame(0.2);
    this->gameServer->Load();
    EXPECT_NEAR(0.2, this->game->GetTime(), 1e-9);
}

TEST_F(TimeManagerTest, ADamagedTableIsLoggedAndTheSourcesKeepTheirState)
{
    // The first table lacks the factor column; the second has all columns but a row without an id.
    // Its time of 5.0 must not reach a source.
    const std::vector<std::string> damages[] = {
        {"CREATE TABLE TimeSources (\"TimeSourceId\" TEXT, \"TimeSourceTime\" REAL)"},
        {"CREATE TABLE TimeSources (\"TimeSourceId\" TEXT, \"TimeSourceTime\" REAL, \"TimeSourceFactor\" REAL)",
         "INSERT INTO TimeSources VALUES (NULL, 5.0, 1.0)"},
    };
    for (const std::vector<std::string>& damage : damages)
    {
        SCOPED_TRACE(damage.back());
        // Each round starts from a new game, where the table can be created without clashing with
        // the previous round's. The damage is written to the file, and the game is then reopened
        // on it.
        this->server->CloseDatabase();
        ASSERT_TRUE(this->server->NewGame(this->profile));
        db2test::ServerTest::RunOn(Native(this->server->GetDatabase()->GetFilename()), damage);
        this->server->CloseDatabase();
        ASSERT_TRUE(this->server->OpenCurrentGame(this->profile));
        // Takes the times back to 0, or the second round would end at 0.4.
        this->manager->Reset();
        this->Frame(0.2);

        testenv::CapturingLog log;
        // The handler is a local object, so it is taken out again before the round ends and the
        // object is destroyed.
        this->ks->SetLogHandler(&log);
        this->gameServer->Load();
        this->ks->SetLogHandler(nullptr);
        EXPECT_TRUE(log.Contains("Managers::TimeManager::OnLoad()")) << log.text;
        EXPECT_NEAR(0.2, this->game->GetTime(), 1e-9);
    }
}

TEST_F(TimeManagerTest, SourcesAreFoundByTheirExactClassName)
{
    // The match respects case; an unknown name gives null, while an empty one is an assertion.
    EXPECT_EQ(this->input.get(), this->manager->GetTimeSourceByClassName("Game::InputTimeSource"));
    EXPECT_EQ(nullptr, this->manager->GetTimeSourceByClassName("game::inputtimesource"));
    EXPECT_EQ(nullptr, this->manager->GetTimeSourceByClassName("Game::CutsceneTimeSource"));
    EXPECT_ENGINE_DEATH(this->manager->GetTimeSourceByClassName(""), "className.IsValid");
}

TEST_F(TimeManagerTest, AttachingTwiceOrRemovingAStrangerIsAProgrammingError)
{
    EXPECT_ENGINE_DEATH(this->manager->AttachTimeSource(this->game), "timeSourceArray.Find");
    // Removed for real this time, leaving three, so that the next removal looks for a source that
    // is no longer there.
    this->manager->RemoveTimeSource(this->game);
    EXPECT_EQ(3, this->manager->GetNumTimeSources());
    EXPECT_ENGINE_DEATH(this->manager->RemoveTimeSource(this->game), "-1 != index");
    EXPECT_ENGINE_DEATH(this->manager->AttachTimeSource(nullptr), "timeSource");
}

TEST_F(TimeManagerTest, RemovingTheManagerReleasesItsSources)
{
    this->gameServer->RemoveManager(this->manager);
    EXPECT_EQ(0, this->manager->GetNumTimeSources());
    // The one reference left is the fixture's own, so the manager has let go of the source.
    EXPECT_EQ(1, this->game->GetRefCount());
}
}
