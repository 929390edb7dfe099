// Listing a save folder of 100 saves with their thumbnails into the slot list (paired by name,
// each save's header checked for a whole game database, ordered by date) against reading the two
// folders' names alone, which any listing has to do. Their ratio is what the list adds to the
// file system's own work when the load/save screen opens.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "file/zfileserver2.h"
#include "kernel/zkernelserver.h"
#include "support/benchfolder.h"
#include "support/ratiomain.h"
#include "ui/ingame_menu/saveslotlist.h"

namespace
{
const int NumSaves = 100;

struct SaveFolder
{
    SaveFolder()
    {
        this->dir = benchsupport::MakeBenchFolder("saveslots");
        this->saves = this->dir + "/save";
        this->thumbnails = this->saves + "/screenshot";
        std::filesystem::create_directories(this->thumbnails);
        // a game database of one page of 4 KB, whose header counts it; a thumbnail's size
        std::string database = std::string("SQLite format 3\0", 16) + std::string(4080, '\0');
        database[16] = 0x10;  // the page size
        database[31] = 1;     // the pages, valid: the change counter and the number at 92 are both 0

        const std::string picture(256 * 192 * 4 + 128, '\x40');
        for (int i = 0; i < NumSaves; i++)
        {
            char base[64];
            snprintf(base, sizeof(base), "The_Cottage2008Mar_%02d_%02d_%02d_00", 1 + i % 28, i % 24, i % 60);
            Write(this->saves + "/" + base + ".bh", database);
            Write(this->thumbnails + "/" + base + ".dds", picture);
        }
        this->ks = new zKernelServer;
        this->ks->SetLogHandler(&this->quiet);
        this->list.SetFolders(this->saves.c_str(), this->thumbnails.c_str());
        this->list.SetLocaleText([](const zString& id, zString& text) {
            text = (id == "reserved20") ? zString("ENGLISH") : id;
            return true;
        });
    }
    static void Write(const std::string& path, const std::string& bytes)
    {
        FILE* f = fopen(path.c_str(), "wb");
        if (!f || (fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()))
        {
            fprintf(stderr, "could not write %s\n", path.c_str());
            exit(1);
        }
        fclose(f);
    }

    std::string dir;
    std::string saves;
    std::string thumbnails;
    benchsupport::QuietLog quiet;
    zKernelServer* ks = nullptr;
    UI::SaveSlotList list;
};

// made once, never taken down
SaveFolder& Folder()
{
    static SaveFolder* folder = new SaveFolder;
    return *folder;
}

void BM_ListSaveSlots(benchmark::State& state)
{
    SaveFolder& folder = Folder();
    for (auto _ : state)
    {
        folder.list.ListSaveGames();
        folder.list.SortSaveGames();
        if (folder.list.GetNumRecords() != NumSaves)
        {
            state.SkipWithError("not every save was listed");
            break;
        }
        folder.list.Reset();
    }
}
BENCHMARK(BM_ListSaveSlots)->Unit(benchmark::kMicrosecond);

void BM_ReadSaveFolders(benchmark::State& state)
{
    SaveFolder& folder = Folder();
    zFileServer2* fs = zFileServer2::Instance();
    for (auto _ : state)
    {
        zArray<zString> saves = fs->ListMatchingFiles(folder.saves.c_str(), "*.bh");
        zArray<zString> thumbnails = fs->ListMatchingFiles(folder.thumbnails.c_str(), "*.dds");
        benchmark::DoNotOptimize(saves.Size() + thumbnails.Size());
    }
}
BENCHMARK(BM_ReadSaveFolders)->Unit(benchmark::kMicrosecond);
}

BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS({"listing 100 save slots with thumbnails / reading the two folders",
                                     "BM_ListSaveSlots", "BM_ReadSaveFolders", benchratio::Slower, 6.0})
