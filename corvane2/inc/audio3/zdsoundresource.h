#pragma once
//------------------------------------------------------------------------------
//  zDSoundResource: the DirectSound sample data of one sound file (script
//  class "zdsoundresource"): a static sound with numTracks buffers, or one
//  streaming sound. Sound instances of one file share it through the
//  resource server.
//------------------------------------------------------------------------------
#include "audio3/zsoundresource.h"
#include "kernel/zref.h"

class CStaticSound;
class CStreamingSound;
class zDSoundServer3;

class zDSoundResource : public zSoundResource
{
public:
    zDSoundResource();
    ~zDSoundResource() override;

    // makes the static or streaming sound from the file; a sound that cannot be made stops the program
    bool LoadResource() override;
    void UnloadResource() override;

    // owned by the resource; null while unloaded or of the other kind
    CStaticSound* GetStaticSound() const { return this->dsSound; }
    CStreamingSound* GetStreamingSound() const { return this->dsStreamingSound; }

private:
    zAutoRef<zDSoundServer3> refSoundServer;  // "/sys/servers/audio"
    CStaticSound* dsSound;
    CStreamingSound* dsStreamingSound;
};
