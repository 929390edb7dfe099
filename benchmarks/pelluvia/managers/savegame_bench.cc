// Saving the running game against copying its file.
//
// The game is the sample's, as a new game starts it: the current game copied from the sample's
// world database, the category, global-attributes, entity, set-up and save-game managers on
// the game server, the cottage's instance rows loaded. A save is the save-game manager's whole
// sequence: the game server's save pass (every manager, the globals rewritten, the category
// datasets committed), the category manager's commit, then the database server's copy of the
// file to the save (beside the target, synced, renamed over it). The references copy the same
// file: in-process with copy_file_range, as "cp" does (nothing synced), and through the
// database server's copy alone; the save pass alone is measured too, so the split shows.
// The machine may be busy: the figures are printed in real and CPU time, the ratios in CPU
// time; the syncs wait for the disk, which only the real time shows.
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
        const std::string folder = platform::GetUserFolder(platform::UserFolder::State) + "/brinholt-bench-savegame/";
        fs->SetAssign("user", folder.c_str());
        fs->MakePath("user:");
        Loader::UserProfile::SetApplicationNames("Quayside", "Brinholt");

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
        this->saveGames = Managers::SaveGameManager::Create();
        this->game->AttachManager(this->saveGames);
        this->categories->LoadInstances("cottage");

        Loader::UserProfile* profile = this->loader->GetUserProfile();
        fs->MakePath(profile->GetSaveGameDirectory());
        this->gamePath = fs->ManglePath(profile->GetDatabasePath()).Get();
        this->copyPath = fs->ManglePath(profile->GetSaveGamePath("copy")).Get();
        this->fileSize = fs->GetFileSize(profile->GetDatabasePath());
    }

    zKernelServer* kernel;
    Ptr<Db2::Server> db;
    Ptr<Loader::Server> loader;
    Ptr<Game::Server> game;
    Ptr<Managers::CategoryManager> categories;
    Ptr<Managers::SaveGameManager> saveGames;
    std::string gamePath;
    std::string copyPath;
    long fileSize = 0;
};

RunningGame& Env()
{
    static RunningGame* game = new RunningGame;
    return *game;
}

void BM_SaveGame(benchmark::State& state)
{
    RunningGame& game = Env();
    for (auto _ : state)
    {
        if (!game.saveGames->SaveGame("slot"))
        {
            state.SkipWithError("the save failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * game.fileSize);
}

// the save without its copy: what the save adds to the file copy
void BM_SavePass(benchmark::State& state)
{
    RunningGame& game = Env();
    for (auto _ : state)
    {
        game.game->Save();
        game.categories->CommitChanges();
    }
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

// the database server's copy of the same file alone: beside the target, synced, renamed
void BM_DatabaseServerCopy(benchmark::State& state)
{
    RunningGame& game = Env();
    Loader::UserProfile* profile = game.loader->GetUserProfile();
    for (auto _ : state)
    {
        if (!Db2::Server::ReplaceFileWithCopy(profile->GetDatabasePath(), profile->GetSaveGamePath("server copy")))
        {
            state.SkipWithError("the copy failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * game.fileSize);
}

BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DatabaseServerCopy)->Unit(benchmark::kMillisecond);
}

// The save pass rewrites the globals table and commits the loaded datasets in transactions of
// their own, each synced; the bounds keep the save within a few file copies' cost.
BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS({"save game / plain copy", "BM_SaveGame", "BM_PlainCopy", benchratio::Slower, 10.0},
                                    {"save game / database server's copy", "BM_SaveGame", "BM_DatabaseServerCopy",
                                     benchratio::Slower, 3.0})
