#pragma once
//------------------------------------------------------------------------------
//  zDSound3: one DirectSound sound instance (script class "zdsound3"). Its
//  file name is the sound file's name; loading it shares (or loads) the
//  file's zDSoundResource. Starting it plays a free copy of the static sound
//  (or the streaming sound); volume changes reach the playing copy through
//  Update, placement and cone only at the next Start.
//------------------------------------------------------------------------------
#include "audio3/zsound3.h"
#include "kernel/zref.h"
#include "platform/audio/dsound.h"

class CStaticSound;
class zDSoundResource;
class zDSoundServer3;

class zDSound3 : public zSound3
{
public:
    zDSound3();
    ~zDSound3() override;

    bool LoadResource() override;
    void UnloadResource() override;
    void Start() override;
    void StopPlayback() override;
    void Update() override;
    bool IsPlaying() override;

    // volume times the category's master volume, as a DirectSound attenuation
    int GetDSVolume() const;
    // the 3D parameters, rebuilt when they changed (clears the dirty flag)
    const platform::Ds3DBuffer& GetDS3DBufferDesc();
    // the resource's streaming sound when streaming, else its static sound
    CStaticSound* GetStreamingOrStaticSound() const;
    // the buffer of the playing copy, -1 when not playing
    int GetSoundIndex() const { return this->soundIndex; }

private:
    zAutoRef<zDSoundServer3> refSoundServer;  // "/sys/servers/audio"
    zRef<zDSoundResource> refSoundResource;   // one reference held while loaded
    int soundIndex;
    platform::Ds3DBuffer ds3DBufferDesc;
};
