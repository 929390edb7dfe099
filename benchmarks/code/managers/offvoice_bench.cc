// A two-page narrator line's follow-up time: the off-voice manager asks the audio manager for the
// length of each page's cue, which makes a temporary engine sound of the cue (through the resource
// server and the XACT sound server over the sample's banks, silent under the dummy driver) and
// releases it, against the same sum over lengths already known. It runs once per narrator line
// that has follow-ups; the ratio says what asking the bank costs over adding up.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <string>

#include "audio/server.h"
#include "file/zfileserver2.h"
#include "kernel/zkernelserver.h"
#include "managers/audio/vekaudiomanager.h"
#include "managers/story/vekoffmanager.h"
#include "support/benchfolder.h"
#include "support/ratiomain.h"

namespace
{
const char* const Text = "An old oil can, dented at the spout.|There is still a little oil in it.";
const char* const Cues = "mara_says;bell";
const char* const Delays = "0.5;1";

// the sample's banks behind the game's audio manager
struct SampleSound
{
    SampleSound()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        this->kernel = new zKernelServer;
        this->log = new benchsupport::QuietLog;
        this->kernel->SetLogHandler(this->log);
        zFileServer2::Instance()->SetAssign("export", BRINHOLT_DATA_DIR "/export");
        this->kernel->New("zresourceserver", "/sys/servers/resource");
        this->kernel->New("zxactsoundserver3", "/sys/servers/audio");
        this->audio = Audio::Server::Create();
        this->audio->LoadGlobalSettings("export:audio/global.xgs");
        this->open = this->audio->Open();
        this->audio->LoadWaveBank("export:audio/sample_static.xwb", false);
        this->audio->LoadSoundBank("export:audio/sample.xsb");
        this->sounds = Managers::VekAudioManager::Create();
        this->sounds->OnActivate();
    }
    ~SampleSound()
    {
        this->sounds->OnDeactivate();
        this->sounds = 0;
        if (this->audio->IsOpen())
        {
            this->audio->Close();
        }
        this->audio = 0;
        // the kernel and its servers live until the process ends, as in the program
    }

    zKernelServer* kernel;
    benchsupport::QuietLog* log;
    Ptr<Audio::Server> audio;
    Ptr<Managers::VekAudioManager> sounds;
    bool open = false;
};

SampleSound& Sound()
{
    static SampleSound sound;
    return sound;
}

void BM_TwoPageLineByTemporaryCues(benchmark::State& state)
{
    if (!Sound().open)
    {
        state.SkipWithError("the sample's sound banks cannot be opened");
        return;
    }
    double seconds = 0.0;
    for (auto _ : state)
    {
        seconds = Managers::VekOffManager::SpokenSeconds(Text, Cues, Delays);
        benchmark::DoNotOptimize(seconds);
    }
    state.counters["seconds"] = seconds;
}
BENCHMARK(BM_TwoPageLineByTemporaryCues)->Unit(benchmark::kMicrosecond);

// The same pages over the cue lengths asked once beforehand, split and summed the same way.
void BM_TwoPageLineByKnownLengths(benchmark::State& state)
{
    if (!Sound().open)
    {
        state.SkipWithError("the sample's sound banks cannot be opened");
        return;
    }
    std::map<std::string, double> known;
    for (const char* cue : {"mara_says", "bell"})
    {
        known[cue] = Sound().sounds->GetCueDuration(cue) / 1000.0;
    }
    double seconds = 0.0;
    for (auto _ : state)
    {
        const zArray<zString> cueNames = zString(Cues).Tokenize(";");
        const zArray<zString> delays = zString(Delays).Tokenize(";");
        seconds = 0.0;
        for (int i = 0; i < cueNames.Size(); i++)
        {
            seconds += known[cueNames[i].Get()] + delays[i].AsFloat();
        }
        benchmark::DoNotOptimize(seconds);
    }
    state.counters["seconds"] = seconds;
}
BENCHMARK(BM_TwoPageLineByKnownLengths)->Unit(benchmark::kMicrosecond);
}

BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS({"a two-page narrator line, temporary cues vs known lengths",
                                     "BM_TwoPageLineByTemporaryCues", "BM_TwoPageLineByKnownLengths",
                                     benchratio::Slower, 20.0})
