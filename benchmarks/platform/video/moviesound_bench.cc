// A movie's sound track: decoding its MP2 stereo stream and resampling it to the output's
// 16-bit stereo, per second of movie, at the output rate the sound device usually has and at
// one that needs no resampling.
#include "platform/video/moviesound.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "moviegen/moviewriter.h"

namespace
{
const int Seconds = 4;

// a small picture over four seconds of a 440 Hz tone at 44100 Hz
const std::string& MoviePath()
{
    static std::string path;
    if (path.empty())
    {
        moviewriter::MovieSpec spec;
        spec.width = 64;
        spec.height = 48;
        spec.frames = 25 * Seconds;
        spec.withSound = true;
        spec.toneHz = 440;
        const char* tmp = std::getenv("TMPDIR");
        path = std::string(tmp ? tmp : "/tmp") + "/brinholt_bench_sound.avi";
        if (!moviewriter::WriteFFmpegMovie(path, "avi", spec))
        {
            path.clear();
        }
    }
    return path;
}

void BM_SoundTrackPerSecondOfMovie(benchmark::State& state)
{
    const uint32_t rate = uint32_t(state.range(0));
    const std::string& path = MoviePath();
    if (path.empty())
    {
        state.SkipWithError("cannot write the movie");
        return;
    }
    std::vector<int16_t> block(2 * 2048);
    int64_t frames = 0;
    for (auto _ : state)
    {
        std::string error;
        auto sound = platform::video::MovieSound::Open(path.c_str(), rate, error);
        if (!sound)
        {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int got; (got = sound->Read(block.data(), 2048)) > 0;)
        {
            frames += got;
        }
        benchmark::DoNotOptimize(block.data());
    }
    // one iteration is Seconds of movie: report the time per second of it
    state.SetItemsProcessed(state.iterations() * Seconds);
    state.counters["frames"] = double(frames) / double(state.iterations());
}
BENCHMARK(BM_SoundTrackPerSecondOfMovie)->Arg(48000)->Arg(44100)->Unit(benchmark::kMicrosecond);
}
