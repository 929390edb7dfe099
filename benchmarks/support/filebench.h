#pragma once
// What the loader benchmarks share: a file written to the temporary folder for the time of the
// run, and the reference they are measured against, reading the same file's bytes through the
// engine's file server.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "file/zfile.h"
#include "file/zfileserver2.h"

namespace benchsupport
{
// bytes written to "$TMPDIR/<name>" (or /tmp), removed again when the file goes
struct TempFile
{
    TempFile(const char* name, const std::string& bytes) : size(int(bytes.size()))
    {
        const char* tmp = getenv("TMPDIR");
        this->path = std::string(tmp ? tmp : "/tmp") + "/" + name;
        FILE* f = fopen(this->path.c_str(), "wb");
        if (!f || fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
        {
            std::fprintf(stderr, "could not write %s\n", this->path.c_str());
            std::exit(1);
        }
        fclose(f);
    }
    ~TempFile() { remove(this->path.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    std::string path;
    int size;
};

// the reference of a loader: opening the file and reading all of its bytes, each iteration
inline void ReadFileBytes(benchmark::State& state, const TempFile& file)
{
    std::vector<char> buffer(size_t(file.size));
    for (auto _ : state)
    {
        zFile* f = zFileServer2::Instance()->NewFileObject();
        f->Open(file.path.c_str(), "rb");
        benchmark::DoNotOptimize(f->Read(buffer.data(), file.size));
        f->Close();
        f->Release();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * file.size);
}
}
