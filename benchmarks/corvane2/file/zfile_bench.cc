// Reading a whole file through the file server, loose on disk and from a mounted archive,
// against plain reads of the same bytes with the system calls. The large cases read 4 MB,
// the small ones 4 KB, where opening the file costs more than moving its bytes.
#include "file/zfile.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "support/ratiomain.h"
#include "file/zzpkfileserver.h"
#include "fixtures/zpkwriter.h"
#include "kernel/zkernelserver.h"

namespace
{
const int LargeSize = 4 * 1024 * 1024;
const int SmallSize = 4096;

// One kernel with the archive server, a folder with the loose files under the assign
// "bench:" and an archive in it whose root directory "export" holds the same files.
class Env
{
public:
    Env()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zfile-bench-XXXXXX";
        this->dir = mkdtemp(pattern.data());
        std::filesystem::create_directories(this->dir + "/loose");
        fixtures::ZpkWriter writer;
        writer.BeginDir("export");
        for (int size : {LargeSize, SmallSize})
        {
            std::string bytes(static_cast<size_t>(size), '\0');
            for (size_t i = 0; i < bytes.size(); i++)
            {
                bytes[i] = static_cast<char>(i * 31 + 7);
            }
            const std::string name = (size == LargeSize) ? "large.bin" : "small.bin";
            writer.AddFile(name, bytes);
            FILE* f = std::fopen((this->dir + "/loose/" + name).c_str(), "wb");
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        writer.EndDir();
        writer.Write(this->dir + "/export.zpk");

        this->ks = new zKernelServer;
        this->ks->ReplaceFileServer("zzpkfileserver");
        zZpkFileServer* fs = zZpkFileServer::Instance();
        fs->SetAssign("bench", this->dir.c_str());
        fs->ParseArchive("bench:export.zpk");
    }
    ~Env()
    {
        delete this->ks;
        std::filesystem::remove_all(this->dir);
    }

    std::string dir;
    zKernelServer* ks;
};

Env& GetEnv()
{
    static Env env;
    return env;
}

std::string Buffer(int size)
{
    return std::string(static_cast<size_t>(size), '\0');
}

// open, size, read whole, close: plain system calls on the native path
void BM_PlainRead(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const std::string path = GetEnv().dir + "/loose/" + (size == LargeSize ? "large.bin" : "small.bin");
    std::string buf = Buffer(size);
    for (auto _ : state)
    {
        int fd = open(path.c_str(), O_RDONLY);
        off_t len = lseek(fd, 0, SEEK_END);
        lseek(fd, 0, SEEK_SET);
        benchmark::DoNotOptimize(read(fd, buf.data(), static_cast<size_t>(len)));
        close(fd);
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_PlainRead)->Arg(LargeSize)->Arg(SmallSize);

// the same through a file object of the file server, by a name with an assign
void ReadThroughServer(benchmark::State& state, const char* large, const char* small)
{
    const int size = static_cast<int>(state.range(0));
    const char* name = (size == LargeSize) ? large : small;
    zFileServer2* fs = zFileServer2::Instance();
    std::string buf = Buffer(size);
    for (auto _ : state)
    {
        zFile* file = fs->NewFileObject();
        if (!file->Open(name, "rb"))
        {
            state.SkipWithError("file did not open");
            file->Release();
            break;
        }
        benchmark::DoNotOptimize(file->Read(buf.data(), file->GetSize()));
        file->Close();
        file->Release();
    }
    state.SetBytesProcessed(state.iterations() * size);
}

void BM_FileServerLoose(benchmark::State& state)
{
    GetEnv();
    ReadThroughServer(state, "bench:loose/large.bin", "bench:loose/small.bin");
}
BENCHMARK(BM_FileServerLoose)->Arg(LargeSize)->Arg(SmallSize);

// a name written in another case: resolved folder by folder on the disk
void BM_FileServerLooseOtherCase(benchmark::State& state)
{
    GetEnv();
    ReadThroughServer(state, "bench:Loose\\Large.BIN", "bench:Loose\\Small.BIN");
}
BENCHMARK(BM_FileServerLooseOtherCase)->Arg(LargeSize)->Arg(SmallSize);

// from the archive: the disk is tried first, then the table of contents
void BM_FileServerArchive(benchmark::State& state)
{
    GetEnv();
    ReadThroughServer(state, "bench:export/large.bin", "bench:export/small.bin");
}
BENCHMARK(BM_FileServerArchive)->Arg(LargeSize)->Arg(SmallSize);
}

BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS(
    {"4 KB whole-file read, loose, vs read()", "BM_FileServerLoose/4096", "BM_PlainRead/4096",
     benchratio::Throughput, 0.8},
    {"4 KB whole-file read, from a ZPK, vs read()", "BM_FileServerArchive/4096", "BM_PlainRead/4096",
     benchratio::Throughput, 0.8})
