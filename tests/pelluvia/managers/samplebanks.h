#pragma once
//------------------------------------------------------------------------------
//  The sample's sound banks, opened as the program opens them: the engine's
//  XACT server at "/sys/servers/audio" (made here unless the world has one),
//  the framework's audio server over it with the global settings, the wave
//  bank kept in memory and the sound bank, all read from the built data
//  folder. Close gives back what Open made. Header only: every test world
//  that plays the sample's cues shares it.
//------------------------------------------------------------------------------
#include <gtest/gtest.h>

#include "audio/server.h"
#include "foundation/ptr.h"
#include "kernel/zkernelserver.h"

namespace sampletest
{
class SampleBanks
{
public:
    // a failed open is a test failure; the caller checks HasFatalFailure
    void Open()
    {
        zKernelServer* ks = zKernelServer::Instance();
        if (0 == ks->Lookup("/sys/servers/resource"))
        {
            ks->New("zresourceserver", "/sys/servers/resource");
        }
        if (0 == ks->Lookup("/sys/servers/audio"))
        {
            this->engineAudio = ks->New("zxactsoundserver3", "/sys/servers/audio");
        }
        this->audio = Audio::Server::Create();
        this->audio->LoadGlobalSettings("export:audio/global.xgs");
        ASSERT_TRUE(this->audio->Open());
        this->audio->LoadWaveBank("export:audio/sample_static.xwb", false);
        this->audio->LoadSoundBank("export:audio/sample.xsb");
    }
    void Close()
    {
        if (this->audio.isvalid() && this->audio->IsOpen())
        {
            this->audio->Close();
        }
        this->audio = 0;
        if (this->engineAudio)
        {
            this->engineAudio->Release();
            this->engineAudio = nullptr;
        }
    }
    Audio::Server* GetServer() const { return this->audio.get_unsafe(); }

private:
    zRoot* engineAudio = nullptr;
    Ptr<Audio::Server> audio;
};
}
