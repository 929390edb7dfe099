#pragma once
// A kernel with the resource server and the engine's XACT server at "/sys/servers/audio", and
// the framework's audio server over it. "proj:" and "export:" name the build's data folder, so
// the sample's banks in "export:audio" load as the application loads them.
#include <string>

#include "audio/server.h"
#include "corvane2/kernel/kernelfixture.h"
#include "foundation/ptr.h"
#include "support/realtime.h"

class zXACTSoundServer3;

namespace audiotest
{
class AudioTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // the application's start-up: global settings, Open, every static, streaming and sound bank
    void OpenWithSampleBanks();
    // one audio frame, the time advanced by 20 ms
    void Frame();
    // frames (10 ms apart) until the predicate holds or the seconds have passed
    template<class PRED> bool FramesUntil(PRED pred, double seconds)
    {
        return testenv::FramesUntil([this] { this->Frame(); }, pred, seconds);
    }
    // a new emitter for the cue, attached
    Audio::Entity* AttachEntity(const char* cue, bool ambient = false);

    zXACTSoundServer3* engine = nullptr;
    Ptr<Audio::Server> server;
    double time = 0.0;
};
}
