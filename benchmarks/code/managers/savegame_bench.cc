// The game's save of the sample's game against copying its file.
//
// The game is the sample's, as a new game starts it in the cottage: the current game copied
// from the sample's world database, the category, global-attributes, entity, set-up and
// save-game managers and the game's location manager on the game server, the cottage's
// instance rows loaded. A save is the game's save-game manager's whole sequence: the game
// database copied into the slot in one read and one write, then the framework's save (every
// manager's save pass, among them the locations' flags, the category datasets committed, the
// file copied into the slot again, synced) and the temporary screenshot looked for. The
// reference copies the same file as "cp" does (copy_file_range, nothing synced). The machine
// may be busy: the ratio is taken in CPU time; the syncs wait for the disk, which only the real
// time shows.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "db2/server.h"
#include "file/zfileserver2.h"
#include "foundation/ptr.h"
#include "game/server.h"
#include "kernel/zkernelserver.h"
#include "loader/server.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "managers/globalattrsmanager.h"
#include "managers/location/veklocationmanager.h"
#include "managers/location/veksavegamemanager.h"
#include "managers/savegamemanager.h"
#include "managers/setupmanager.h"
#include "platform/sys/sysfolders.h"
#include "support/ratiomain.h"

namespace
{
struct RunningGame
{
    RunningGame()
    {
        this->kernel = new zKernelServer;
        zFileServer2* fs = zFileServer2::Instance();
        fs->SetAssign("export", BRINHOLT_DATA_DIR "/export/");
        fs->SetAssign("data", BRINHOLT_DATA_DIR "/data/");
        const std::string folder = platform::GetUserFolder(platform::UserFolder::State) + "/brinholt-bench-vek-savegame/";
        fs->SetAssign("user", folder.c_str());
        fs->MakePath("user:");
        Loader::UserProfile::SetApplicationNames("Larkspan Interactive", "Brinholt");

        this->db = Db2::Server::Create();
        this->loader = Loader::Server::Create();
        this->loader->Open();
        this->db->NewGame(this->loader->GetUserProfile());

        this->game = Game::Server::Create();
        this->game->Open();
        this->categories = Managers::CategoryManager::Create();
        this->game->AttachManager(this->categories);
        this->game->AttachManager(Managers::GlobalAttrsManager::Create());
        this->game->AttachManager(Managers::EntityManager::Create());
        this->game->AttachManager(Managers::SetupManager::Create());
        this->game->AttachManager(Managers::SaveGameManager::Create());
        this->game->AttachManager(VekLocationManager::Create());
        this->slots = Managers::VekSaveGameManager::Create();
        this->game->AttachManager(this->slots);
        this->categories->LoadInstances("cottage");

        Loader::UserProfile* profile = this->loader->GetUserProfile();
        fs->MakePath(profile->GetSaveGameDirectory());
        this->gamePath = fs->ManglePath(profile->GetDatabasePath()).Get();
        this->copyPath = fs->ManglePath(profile->GetSaveGamePath("copy.bh")).Get();
        this->fileSize = fs->GetFileSize(profile->GetDatabasePath());
    }

    zKernelServer* kernel;
    Ptr<Db2::Server> db;
    Ptr<Loader::Server> loader;
    Ptr<Game::Server> game;
    Ptr<Managers::CategoryManager> categories;
    Ptr<Managers::VekSaveGameManager> slots;
    std::string gamePath;
    std::string copyPath;
    long fileSize = 0;
};

RunningGame& Env()
{
    static RunningGame* game = new RunningGame;
    return *game;
}

void BM_VekSaveGame(benchmark::State& state)
{
    RunningGame& game = Env();
    for (auto _ : state)
    {
        if (!game.slots->SaveGame("slot.bh"))
        {
            state.SkipWithError("the save failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * game.fileSize);
}

// what "cp" does: the file's bytes into a truncated target, nothing synced
void BM_PlainCopy(benchmark::State& state)
{
    RunningGame& game = Env();
    for (auto _ : state)
    {
        const int from = open(game.gamePath.c_str(), O_RDONLY);
        const int to = open(game.copyPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ssize_t copied = 0;
        while ((copied = copy_file_range(from, nullptr, to, nullptr, 1 << 20, 0)) > 0)
        {
        }
        close(to);
        close(from);
        if (copied < 0)
        {
            state.SkipWithError("copy_file_range failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * game.fileSize);
}

BENCHMARK(BM_VekSaveGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);
}

// The game's save copies the file twice (its own copy, then the framework's synced one) around
// the framework's save pass: the bound keeps it within a dozen plain copies.
BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS({"game save / plain copy", "BM_VekSaveGame", "BM_PlainCopy", benchratio::Slower,
                                     12.0})
