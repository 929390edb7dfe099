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

#include "managers/location/veklocationmanager.h"
#include "managers/location/veksavegamemanager.h"
#include "support/ratiomain.h"
#include "support/samplegame.h"

namespace
{
struct RunningGame : benchsupport::SampleGame
{
    RunningGame() :
        benchsupport::SampleGame("vek-savegame", "Larkspan Interactive", "Brinholt")
    {
        this->game->AttachManager(VekLocationManager::Create());
        this->slots = Managers::VekSaveGameManager::Create();
        this->game->AttachManager(this->slots);
        this->LoadCottage();
    }

    Ptr<Managers::VekSaveGameManager> slots;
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
        if (!benchsupport::CopyLikeCp(game.gamePath, game.copyPath))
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
