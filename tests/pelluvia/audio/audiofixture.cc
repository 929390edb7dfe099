/*
 * Builds and takes down the audio test environment and offers the steps tests share: loading the
 * banks, running a frame and attaching an emitter. The kernel comes up first, then the engine's
 * servers and path assigns, then the audio server; teardown runs the other way round.
 */
#include "pelluvia/audio/audiofixture.h"

#include "audio3/zxactsoundserver3.h"
#include "file/zfileserver2.h"
#include "platform/sys/deviceprobe.h"

namespace audiotest
{
void AudioTest::SetUp()
{
    kerneltest::KernelTest::SetUp();
    this->ks->New("zresourceserver", "/sys/servers/resource");
    this->engine = static_cast<zXACTSoundServer3*>(this->ks->New("zxactsoundserver3", "/sys/servers/audio"));
    zFileServer2* fs = zFileServer2::Instance();
    fs->SetAssign("proj", BRINHOLT_DATA_DIR);
    fs->SetAssign("export", BRINHOLT_DATA_DIR "/export");
    this->server = Audio::Server::Create();
}

void AudioTest::TearDown()
{
    if (this->server.isvalid() && this->server->IsOpen())
    {
        this->server->Close();
    }
    // Released while the kernel still exists, because the base TearDown comes last.
    this->server = 0;
    platform::SetAudioProbe(nullptr);
    kerneltest::KernelTest::TearDown();
}

void AudioTest::OpenWithSampleBanks()
{
    zFileServer2* fs = zFileServer2::Instance();
    this->server->LoadGlobalSettings("export:audio/global.xgs");
    // A failed ASSERT leaves this helper only; the calling test goes on unless it checks for
    // failures itself.
    ASSERT_TRUE(this->server->Open());
    for (const zString& f : fs->ListMatchingFiles("export:audio", "*static*.xwb"))
    {
        // The flag tells static banks (false) from streaming ones (true).
        this->server->LoadWaveBank(f.Get(), false);
    }
    for (const zString& f : fs->ListMatchingFiles("export:audio", "*streaming*.xwb"))
    {
        this->server->LoadWaveBank(f.Get(), true);
    }
    for (const zString& f : fs->ListMatchingFiles("export:audio", "*.xsb"))
    {
        this->server->LoadSoundBank(f.Get());
    }
}

void AudioTest::Frame()
{
    this->time += 0.02;
    this->server->SetTime(this->time);
    this->server->BeginScene();
    this->server->EndScene();
}

Audio::Entity* AudioTest::AttachEntity(const char* cue, bool ambient)
{
    Ptr<Audio::Entity> e = this->server->CreateEntity();
    e->SetResourceName(cue);
    e->SetAmbient(ambient);
    this->server->AttachEntity(e);
    // The raw pointer gives the caller no reference of its own.
    return e;
}
}
