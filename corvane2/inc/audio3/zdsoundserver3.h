#pragma once
//------------------------------------------------------------------------------
//  zDSoundServer3: the DirectSound implementation of the audio server
//  (script class "zdsoundserver3"), over the buffers of platform/audio. Only
//  a script creates it; the program runs the XACT server.
//
//  Sounds are zDSound3 instances over shared zDSoundResource data. Streaming
//  sounds are serviced from EndScene at most every 0.02 s. Nothing is paused
//  (PauseSound keeps the base behaviour). Without a sound device the server
//  counts as open but silent.
//------------------------------------------------------------------------------
#include "audio3/zaudioserver3.h"
#include "kernel/zenv.h"
#include "kernel/zref.h"
#include "platform/audio/dsound.h"

class CSoundManager;

class zDSoundServer3 : public zAudioServer3
{
public:
    zDSoundServer3();
    ~zDSoundServer3() override;

    bool Open() override;
    void Close() override;
    bool BeginScene(double time) override;
    void UpdateListener(const zListener3D& listener) override;
    void StartSound(zSound3* sound) override;
    void UpdateSound(zSound3* sound) override;
    void StopSound(zSound3* sound) override;
    // nothing is paused; a silent server does not even check the frame bracket
    void PauseSound(zSound3* sound) override;
    void EndScene() override;
    zSound3* NewSound() override;
    zSoundResource* NewSoundResource(const char* name) override;

    CSoundManager* GetSoundManager() const;
    bool HasNoSoundDevice() const { return this->noSoundDevice; }
    const platform::Ds3DListener& GetListenerParams() const { return this->listenerParams; }

private:
    CSoundManager* soundManager;          // owned; null while closed
    zAutoRef<zEnv> refHwnd;               // "/sys/env/hwnd"
    platform::DsDevice* dsListener;       // the manager's device; null while closed
    platform::Ds3DListener listenerParams;
    double lastStreamUpdateTime;
    bool noSoundDevice;
};
