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

#include <string>

#include "support/ratiomain.h"
#include "support/samplegame.h"

namespace
{
benchsupport::SampleGame& Env()
{
    static benchsupport::SampleGame* game = [] {
        benchsupport::SampleGame* made = new benchsupport::SampleGame("savegame", "Quayside", "Brinholt");
        made->LoadCottage();
        return made;
    }();
    return *game;
}

void BM_SaveGame(benchmark::State& state)
{
    benchsupport::SampleGame& game = Env();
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
    benchsupport::SampleGame& game = Env();
    for (auto _ : state)
    {
        game.game->Save();
        game.categories->CommitChanges();
    }
}

// what "cp" does: the file's bytes into a truncated target, nothing synced
void BM_PlainCopy(benchmark::State& state)
{
    benchsupport::SampleGame& game = Env();
    for (auto _ : state)
    {
        if (!benchsupport::CopyLikeCp(game.gamePath, game.copyPath))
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
    benchsupport::SampleGame& game = Env();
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
