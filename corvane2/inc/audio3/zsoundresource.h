#pragma once
//------------------------------------------------------------------------------
//  zSoundResource: the sample data of one sound file that several sound
//  instances share (script class "zsoundresource"). It lives in the resource
//  server's sound-resource pool; its loading is the implementation's.
//------------------------------------------------------------------------------
#include "resource/zresource.h"

class zSoundResource : public zResource
{
public:
    zSoundResource();
    ~zSoundResource() override;

    void SetNumTracks(int n) { this->numTracks = n; }
    int GetNumTracks() const { return this->numTracks; }
    void SetAmbient(bool b) { this->ambient = b; }
    bool GetAmbient() const { return this->ambient; }
    void SetStreaming(bool b) { this->streaming = b; }
    bool GetStreaming() const { return this->streaming; }
    void SetLooping(bool b) { this->looping = b; }
    bool GetLooping() const { return this->looping; }

protected:
    int numTracks;   // copies of the sample that can play at once
    bool ambient;    // 2D, not positioned
    bool streaming;  // read from the file while it plays
    bool looping;
};
